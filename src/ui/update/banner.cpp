// The update banner: a frameless, topmost strip over the main window's
// top edge naming the new and the running version, with Update (opens the
// download page) and Later (remembers the version and closes the banner).
// It reports no error of its own.
#include "ui/app/app.h"
#include "ui/widgets/round_button.h"

namespace mq::ui {

namespace {

// Only none and zero-length text count as empty; a value of another type does not.
bool empty_text(const Value& v) { return v.is_none() || (v.as_text() && v.as_text()->empty()); }

std::string text_of(const Value& v) { return v.as_text() ? *v.as_text() : v.str(); }

}  // namespace

void App::_show_update_banner(const Value& latest, const Value& url) {
    if (empty_text(latest)) return;
    // Only the version put off stays hidden; a different one brings the banner back.
    if (const auto dismissed = _dismissed_version(); dismissed && *dismissed == latest) return;
    guarded([&] {
        const std::string win = "." + root.unique_name("update_banner");
        root.call({"toplevel", win});
        // The window stays hidden until it is laid out and placed, so it never flashes at a
        // default position. The frameless flag also has to be set before the window is first
        // mapped.
        root.call({"wm", "withdraw", win});
        root.call({"wm", "overrideredirect", win, 1});
        root.call({"wm", "attributes", win, "-topmost", 1});
        root.call({win, "configure", "-bg", std::string(SURFACE)});

        root.call({"label", win + ".title", "-text", "\u2B06  " + tr("upd_title"), "-bg", std::string(SURFACE), "-fg",
                   std::string(PRIMARY), "-font", (*F)[F_LABEL]});
        // The pair is a single word to Tk: 12 pixels above and 2 below.
        root.call({"pack", win + ".title", "-side", "top", "-anchor", "w", "-padx", 12, "-pady", tk::Obj::list({12, 2})});
        root.call({"label", win + ".body", "-text", tr("upd_body", text_of(latest), version), "-bg",
                   std::string(SURFACE), "-fg", std::string(TEXT_2), "-font", (*F)[F_SUBTITLE], "-anchor", "w",
                   "-justify", "left", "-wraplength", 360});
        root.call({"pack", win + ".body", "-side", "top", "-anchor", "w", "-padx", 12, "-pady", tk::Obj::list({0, 8})});
        const std::string row = win + ".row";
        root.call({"frame", row, "-bg", std::string(SURFACE)});
        root.call({"pack", row, "-side", "top", "-anchor", "w", "-padx", 12, "-pady", tk::Obj::list({0, 12})});

        RoundButtonOptions opts;
        opts.style = "primary";
        opts.font = tk::Obj((*F)[F_BTN_S]);
        opts.height = 30;
        opts.padx = 14;
        // The click comes after this function has returned, so url is captured by value.
        auto update = std::make_shared<RoundButton>(root, row, tr("upd_btn"), [this, url] { _open_update(url); }, opts);
        update->pack({{"side", "left"}});
        // The local shared_ptr ends with this block, so the button object needs another holder
        // tied to the window.
        root.tie(win, std::static_pointer_cast<void>(update));

        tk::Command later = root.command([this, win, latest] { _dismiss_update(win, latest); });
        root.call({"button", row + ".later", "-text", tr("upd_later"), "-bg", std::string(SURFACE), "-fg",
                   std::string(TEXT_3), "-font", (*F)[F_FOOT], "-bd", 0, "-command", later.name()});
        root.call({"pack", row + ".later", "-side", "left", "-padx", tk::Obj::list({10, 0})});
        // The command moves away only now, because its name was still needed for the button above.
        root.tie(win, std::move(later));

        // Tk computes requested sizes when idle. Without this pass reqwidth would not yet reflect
        // the packed content.
        root.call({"update", "idletasks"});
        auto q = [&](const char* what, const std::string& of) {
            return static_cast<int>(root.call({"winfo", what, of}).as_int());
        };
        const int rx = q("rootx", "."), ry = q("rooty", "."), rw = q("width", ".");
        const int ww = q("reqwidth", win);
        // Centres the banner on the main window: with rx 100, rw 1000 and ww 400, x is 400. A
        // banner wider than the window gives a negative difference, which is raised to 0 so that
        // it starts at the window's left edge.
        const int x = rx + std::max(0, (rw - ww) / 2);
        const int y = ry + 8;
        // The plus sign is literal even for negative positions: -50 becomes "+-50", which Tk reads
        // as 50 pixels beyond the left screen edge.
        root.call({"wm", "geometry", win, "+" + std::to_string(x) + "+" + std::to_string(y)});
        root.call({"wm", "deiconify", win});
    });
}

void App::_open_update(const Value& url) {
    // A missing, empty or non-text url falls back to the built-in address.
    const std::string target = url.as_text() && !url.as_text()->empty() ? *url.as_text() : std::string(BRAND_BUY_URL);
    guarded([&] { services.opener->open(target); });
}

void App::_dismiss_update(const std::string& win, const Value& latest) {
    guarded([&] {
        // Storing nullopt writes a JSON null, which _dismissed_version() reads as nothing
        // dismissed.
        if (latest.is_none())
            _set_dismissed_version(std::nullopt);
        else
            _set_dismissed_version(text_of(latest));
    });
    // Guarded apart from the save, so the two steps do not share one failure.
    guarded([&] { root.call({"destroy", win}); });
}

}  // namespace mq::ui
