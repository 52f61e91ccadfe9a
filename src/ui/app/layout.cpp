// Label wrapping that follows a container's width, and scrollable dialog
// bodies. Both are cosmetic: their callbacks drop every toolkit error.
#include "ui/app/app.h"
#include "ui/widgets/wheel.h"

namespace mq::ui {

namespace {

struct WrapState {
    std::optional<int> wl;
    bool busy = false;
    tk::Timer first;
};

}  // namespace

void App::_refresh_card(const std::string& widget) {
    RoundCard* card = nullptr;
    bool area = false;
    guarded([&] {
        std::string w = widget;
        while (!w.empty() && !(card && area)) {
            if (!card) {
                for (RoundCard* c : _extra_cards)
                    if (c && c->path() == w) card = c;
                if (!card && _left_card && _left_card->path() == w) card = _left_card.get();
                if (!card && _right_card && _right_card->path() == w) card = _right_card.get();
            }
            if (!area && _main_scroll && _main_scroll->path() == w) area = true;
            w = root.call({"winfo", "parent", w}).str();
        }
    });
    if (card) guarded([&] { card->refresh(); });
    if (area) guarded([&] { _main_scroll->refresh_layout(); });
}

void _auto_wrap(App& app, const std::string& label, const std::string& container, int padx) {
    tk::Interp& tk = app.root;
    auto state = std::make_shared<WrapState>();
    auto apply = [&app, &tk, label, container, padx, weak = std::weak_ptr<WrapState>(state)] {
        auto st = weak.lock();
        if (!st || st->busy) return;
        try {
            if (!tk.call({"winfo", "viewable", container}).as_bool()) return;
        } catch (...) {
        }
        try {
            const int w = static_cast<int>(tk.call({"winfo", "width", container}).as_int()) - 2 * padx;
            if (w <= 80 || (st->wl && *st->wl == w)) return;
            st->wl = w;
            tk.call({label, "configure", "-wraplength", w});
        } catch (...) {
            return;
        }
        st->busy = true;
        guarded([&] { app._refresh_card(label); });
        st->busy = false;
    };
    // The container's binding holds the state for the container's life.
    tk.tie(container, state);
    tk.tie(container, tk.bind(container, "<Configure>", [apply](const tk::Event&) { apply(); }, true));
    state->first = tk.after(30, apply);
    // The label's own ties go before its <Destroy> binding runs, so the
    // container keeps that binding's command.
    tk.tie(container, tk.bind(label, "<Destroy>", [weak = std::weak_ptr<WrapState>(state)](const tk::Event&) {
        if (auto st = weak.lock()) st->first.cancel();
    }, true));
}

std::string _scroll_frame(tk::Interp& tk, const std::string& parent, std::string_view bg) {
    const std::string base = (parent == "." ? std::string() : parent) + ".";
    const std::string cv = base + tk.unique_name("body");
    const std::string sb = base + tk.unique_name("bodybar");
    tk.call({"canvas", cv, "-bg", tk::Obj(bg), "-highlightthickness", 0, "-yscrollincrement", 1});
    tk.call({"ttk::scrollbar", sb, "-orient", "vertical", "-command", tk::Obj::list({cv, "yview"})});
    const std::string inner = cv + ".inner";
    tk.call({"frame", inner, "-bg", tk::Obj(bg)});
    const std::string item = tk.call({cv, "create", "window", 0, 0, "-window", inner, "-anchor", "nw"}).str();
    tk.tie(inner, tk.bind(inner, "<Configure>", [&tk, cv](const tk::Event&) {
        guarded([&] { tk.call({cv, "configure", "-scrollregion", tk.call({cv, "bbox", "all"})}); });
    }, true));
    tk.tie(cv, tk.bind(cv, "<Configure>", [&tk, cv, item](const tk::Event& e) {
        guarded([&] {
            if (e.width) tk.call({cv, "itemconfigure", item, "-width", *e.width});
        });
    }, true));
    tk.call({cv, "configure", "-yscrollcommand", tk::Obj::list({sb, "set"})});
    tk.call({"pack", cv, "-side", "left", "-fill", "both", "-expand", 1});
    tk.call({"pack", sb, "-side", "right", "-fill", "y"});
    guarded([&] {
        const std::string top = tk.call({"winfo", "toplevel", cv}).str();
        bind_wheel(tk, top, [&tk, cv](const tk::Event& e) {
            bool mapped = false;
            guarded([&] { mapped = tk.call({"winfo", "ismapped", cv}).as_bool(); });
            if (!mapped) return tk::Flow::Continue;
            guarded([&] {
                const int px = wheel_pixels(e);
                if (px != 0) tk.call({cv, "yview", "scroll", px, "units"});
            });
            return tk::Flow::Continue;
        });
    });
    return inner;
}

}  // namespace mq::ui
