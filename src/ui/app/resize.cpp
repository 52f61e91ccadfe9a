// Size changes of the main window and the language switch that rebuilds
// the window around the same App.
#include <cmath>

#include "ui/app/app.h"
#include "ui/services/langs.h"
#include "ui/services/settings.h"

namespace mq::ui {

// Also called directly by _set_lang after a rebuild, so it reads the current width from Tk rather
// than relying on an event.
void App::_on_resize() {
    if (_closing) return;
    _place_backdrop();
    _place_header();
    int w = 0;
    try {
        w = static_cast<int>(root.call({"winfo", "width", "."}).as_int());
    } catch (...) {
        return;
    }
    // Tk reports a width of 1 until the window has been laid out. The flag is shared with
    // _schedule_first_layout, so whichever sees a real width first does the full relayout.
    if (!_first_layout_done && w > 2) {
        _first_layout_done = true;
        guarded([&] { _relayout_all(); });
    }
    const double factor = F->scale_for_width(w);
    // Compares with the last applied factor, not the last one seen, so small steps add up: from
    // 1.00, 1.01 is skipped and 1.03 is applied. An empty _last_scale always applies.
    if (!_last_scale || std::fabs(factor - *_last_scale) >= 0.02) {
        _last_scale = factor;
        F->apply_scale(factor);
    }
    guarded([&] {
        if (!_main_scroll) throw std::runtime_error("no main area yet");
        root.call({"pack", "configure", _main_scroll->path(), "-pady", tk::Obj::list({_top_gap(), 0})});
    });
}

std::string_view dialog_locale(std::string_view lang) { return lang == "zh" ? "zh_cn" : "en"; }

void App::_apply_dialog_locale() {
    // Tk's own boxes and file dialogs take their buttons and labels from
    // its message catalogue; without this they follow the system locale.
    guarded([&] { root.call({"::msgcat::mclocale", std::string(dialog_locale(lang))}); });
}

// An unknown or unchanged language leaves everything as it is. Otherwise `lang` and the fonts
// change before _build, because the new widgets take their texts and fonts from them.
void App::_set_lang(const std::string& new_lang) {
    if (new_lang == lang) return;
    if (!is_supported_lang(new_lang)) return;
    save_lang(new_lang);
    lang = new_lang;
    _apply_dialog_locale();
    F->rebuild(lang);
    _close_popups();

    // The geometry is read before the widgets go, as rebuilding can change the size the window
    // asks for. It stays empty if any of the four queries fails.
    std::optional<std::string> geo;
    guarded([&] {
        auto q = [&](const char* what) { return std::to_string(root.call({"winfo", what, "."}).as_int()); };
        const std::string x = q("x"), y = q("y"), w = q("width"), h = q("height");
        geo = w + "x" + h + "+" + x + "+" + y;
    });

    for (const tk::Obj& child : root.call({"winfo", "children", "."}).elements()) {
        const std::string path = child.str();
        // The list was taken before the loop, so a child may already have gone along with an
        // earlier one.
        if (root.call({"winfo", "exists", path}).as_bool()) root.call({"destroy", path});
    }
    // Forces _on_resize to apply the scale even if the factor is the same as before the switch.
    _last_scale.reset();
    _build();
    _on_resize();
    _relayout_all();
    guarded([&] { _sync_ui(); });
    guarded([&] { root.call({"update", "idletasks"}); });
    if (geo) {
        guarded([&] {
            root.call({"wm", "geometry", ".", *geo});
            _on_resize();
        });
        guarded([&] {
            // Sets the geometry once more when Tk is idle, after layout work queued by the
            // rebuild. The string is captured by value because `geo` is gone by then.
            keep_timer(root.after_idle([this, g = *geo] {
                guarded([&] { root.call({"wm", "geometry", ".", g}); });
                guarded([&] { _on_resize(); });
            }));
        });
    } else {
        guarded([&] { _on_resize(); });
    }
}

}  // namespace mq::ui
