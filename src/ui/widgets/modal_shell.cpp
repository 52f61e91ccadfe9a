/*
 * Builds a dialog as a toplevel with a scrolling canvas whose window item holds the title, the
 * body and, unless sticky, the buttons. A <Configure> of the canvas runs draw, which repaints the
 * card and hands the size to sync_scroll; that measures the body, resizes the window item and
 * scroll region, and packs or forgets the scrollbar. A body changed later needs refresh_layout,
 * since the canvas may keep its size and then no <Configure> comes.
 */
#include "ui/widgets/modal_shell.h"

#include <stdexcept>

#include "ui/services/settings.h"
#include "ui/widgets/geometry.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/wheel.h"

namespace mq::ui {

namespace {

constexpr double CARD_R = 14;

// Rounds the quotient down, where C++ division rounds toward zero: -101 / 2 gives -50 with
// remainder -1, and the differing signs make it -51. placement needs this when the dialog is
// larger than its parent.
long floor_div(long a, long b) {
    long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

tk::Obj pair(int a, int b) { return tk::Obj::list({a, b}); }

// The font of `role` in the language in effect, read anew each time.
tk::Obj role_font(std::string_view role) {
    FontSpecMap table = resolve_font_spec(detect_lang());
    auto it = table.find(std::string(role));
    return it != table.end() ? font_desc(it->second) : tk::Obj("TkDefaultFont");
}

}  // namespace

// For width 600 and no height over an 800 x 600 parent at (100, 50), x is 100 + 200 / 2 = 200 and
// y is 50 + 600 / 4 = 200, giving "600x400+200+200". A negative x comes out as "+-51", which Tk
// reads as 51 pixels beyond the screen's left edge.
std::string ModalShell::placement(int width, std::optional<int> height, int px, int py, int pw, int ph) {
    long x = px + floor_div(static_cast<long>(pw) - width, 2);
    bool fixed = height && *height != 0;
    long y = fixed ? py + floor_div(static_cast<long>(ph) - *height, 2) : py + floor_div(ph, 4);
    return std::to_string(width) + "x" + std::to_string(fixed ? *height : 400) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
}

// The paths build on one another and are initialised in the order the header declares them, so cv_
// must stay declared before inner_, and inner_ before the three paths under it.
ModalShell::ModalShell(tk::Interp& tk, const std::string& parent, const std::string& title, ModalShellOptions o)
    : Widget(tk, parent, "modal"),
      sticky_(o.sticky_actions),
      width_(o.width),
      height_(o.height),
      parent_(parent),
      cv_(path_ + ".cv"),
      sb_(path_ + ".sb"),
      inner_(cv_ + ".inner"),
      title_lbl_(inner_ + ".title"),
      separator_(inner_ + ".sep"),
      content_(inner_ + ".content") {
    const std::string bg = o.bg && !o.bg->empty() ? *o.bg : std::string(BG);
    std::vector<tk::Obj> words{"toplevel", path_, "-bg", bg};
    for (const auto& [name, value] : o.extra) words.insert(words.end(), {tk::Obj(name), value});
    tk_.call(words);
    center();
    tk_.call({"wm", "resizable", path_, 0, 0});
    tk_.call({"wm", "title", path_, title});

    if (sticky_) {
        button_bar_ = path_ + ".bar";
        bar_pad_ = button_bar_ + ".pad";
        tk_.call({"frame", button_bar_, "-bg", SURFACE});
        // Packed before the canvas, so the packer reserves the bar's strip first; in the other
        // order a short dialog could squeeze the bar out.
        tk_.call({"pack", button_bar_, "-side", "bottom", "-fill", "x"});
        tk_.call({"frame", button_bar_ + ".rule", "-bg", BORDER, "-height", 1});
        tk_.call({"pack", button_bar_ + ".rule", "-fill", "x"});
        tk_.call({"frame", bar_pad_, "-bg", SURFACE});
        tk_.call({"pack", bar_pad_, "-fill", "x", "-padx", 24, "-pady", pair(10, 16)});
    }
    // 1 x 1 like every canvas of the toolkit: at Tk's default request the
    // canvas would crowd the scrollbar out of a narrow or scaled dialog.
    tk_.call({"canvas", cv_, "-bg", bg, "-highlightthickness", 0, "-bd", 0, "-yscrollincrement", 1, "-width", 1,
              "-height", 1});
    tk_.call({"pack", cv_, "-side", "left", "-fill", "both", "-expand", 1});
    tk_.call({"ttk::scrollbar", sb_, "-orient", "vertical", "-command", tk::Obj::list({cv_, "yview"})});
    const std::string& report = keep(tk_.command([this](const tk::Args& a) -> tk::Obj {
        on_scroll(a.size() > 0 ? a[0].str() : "", a.size() > 1 ? a[1].str() : "");
        return tk::Obj();
    }));
    tk_.call({cv_, "configure", "-yscrollcommand", report});
    bind(cv_, "<Configure>", [this](const tk::Event& e) {
        if (e.width && e.height) draw(std::pair{*e.width, *e.height});
    });
    bind_wheel(tk_, path_, [this](const tk::Event& e) { return on_wheel(e); });

    tk_.call({"frame", inner_, "-bg", SURFACE});
    win_ = tk_.call({cv_, "create", "window", 0, 0, "-window", inner_, "-anchor", "nw"}).str();
    relaying_ = false;

    tk_.call({"label", title_lbl_, "-text", title, "-bg", SURFACE, "-fg", TEXT, "-font", role_font(F_DIALOG_TITLE),
              "-anchor", "w"});
    tk_.call({"pack", title_lbl_, "-fill", "x", "-padx", 24, "-pady", pair(24, 0)});
    tk_.call({"frame", separator_, "-bg", BORDER, "-height", 1});
    tk_.call({"frame", content_, "-bg", SURFACE});
    tk_.call({"pack", content_, "-fill", "both", "-expand", 1, "-padx", 24, "-pady", pair(16, 16)});
    if (!sticky_) {
        button_bar_ = inner_ + ".bar";
        // Here the bar scrolls with the body and is itself the buttons' parent, so add_action can
        // use bar_pad_ in both layouts.
        bar_pad_ = button_bar_;
        tk_.call({"frame", button_bar_, "-bg", SURFACE});
        tk_.call({"pack", button_bar_, "-fill", "x", "-padx", 24, "-pady", pair(0, 24)});
    }
    tk_.call({"update", "idletasks"});
}

// Hides the toplevel while the parent is measured, so that it appears at its final place instead
// of jumping there. The idle pass comes first so that the parent's pending layout is counted.
void ModalShell::center() {
    tk_.call({"wm", "withdraw", path_});
    tk_.call({"update", "idletasks"});
    int pw = winfo("width", parent_), ph = winfo("height", parent_);
    int px = winfo("rootx", parent_), py = winfo("rooty", parent_);
    tk_.call({"wm", "geometry", path_, placement(width_, height_, px, py, pw, ph)});
    tk_.call({"wm", "deiconify", path_});
}

void ModalShell::draw(std::optional<std::pair<int, int>> size) {
    const auto drawable = drawable_size(cv_, size);
    if (!drawable) return;
    const auto [w, h] = *drawable;
    // Clears only the items tagged "modal"; the window item has no such tag and survives the
    // redraw.
    guarded([&] { tk_.call({cv_, "delete", "modal"}); });
    tk_.call({cv_, "create", "polygon", coords_obj(rounded_points(2, 3, w - 2, h + 1, CARD_R)), "-fill", SHADOW,
              "-outline", SHADOW, "-tags", "modal"});
    tk_.call({cv_, "create", "polygon", coords_obj(rounded_points(1, 1, w - 1, h - 1, CARD_R)), "-fill", SURFACE,
              "-outline", BORDER, "-width", 1, "-tags", "modal"});
    if (sticky_) {
        // Covers the card's bottom 16 pixels, more than its corner radius of 14, so the lower edge
        // is square where the pinned bar begins.
        tk_.call({cv_, "create", "rectangle", 0, h - 16, w, h, "-fill", SURFACE, "-outline", SURFACE, "-tags",
                  "modal"});
    }
    tk_.call({cv_, "lower", "modal"});
    sync_scroll(w, h);
}

// relaying_ stops re-entry: the idle pass below can deliver a canvas <Configure>, whose draw calls
// this method again, and that nested call returns at once. With h = 400, a body asking for 250 is
// stretched to 398, while one asking for 700 keeps its 700 and scrolls.
void ModalShell::sync_scroll(int w, int h) {
    if (relaying_) return;
    relaying_ = true;
    guarded([&] {
        tk_.call({"update", "idletasks"});
        int ih = winfo("reqheight", inner_);
        int inner_w = std::max(1, w - 2);
        int inner_h = std::max(ih, h - 2);
        tk_.call({cv_, "itemconfigure", win_, "-width", inner_w, "-height", inner_h});
        tk_.call({cv_, "configure", "-scrollregion", tk::Obj::list({0, 0, inner_w, inner_h})});
        // Whether the bar is packed, not whether it is already on screen:
        // a bar packed a moment ago is not mapped until the next idle pass.
        bool packed = tk_.call({"winfo", "manager", sb_}).str() == "pack";
        // With h = 300 the scrollbar appears above 302 and goes below 294; in between it stays as
        // it is, so a small change in the body's height cannot toggle it.
        if (ih > h + 2) {
            if (!packed) tk_.call({"pack", sb_, "-side", "right", "-fill", "y"});
        } else if (ih < h - 6) {
            if (packed) tk_.call({"pack", "forget", sb_});
        }
    });
    relaying_ = false;
}

void ModalShell::on_scroll(const std::string& first, const std::string& last) {
    guarded([&] { tk_.call({sb_, "set", first, last}); });
}

tk::Flow ModalShell::on_wheel(const tk::Event& e) {
    guarded([&] {
        int px = wheel_pixels(e);
        // The canvas has a -yscrollincrement of 1, so one unit is one pixel and px needs no
        // conversion.
        if (px != 0) tk_.call({cv_, "yview", "scroll", px, "units"});
    });
    return tk::Flow::Break;
}

void ModalShell::refresh_layout() {
    guarded([&] {
        tk_.call({"update", "idletasks"});
        sync_scroll(winfo("width", cv_), winfo("height", cv_));
    });
}

void ModalShell::show_separator() {
    if (separator_shown_) return;
    // The -after option puts the line between title and body although the body was packed earlier.
    tk_.call({"pack", separator_, "-after", title_lbl_, "-fill", "x", "-padx", 24, "-pady", pair(16, 0)});
    separator_shown_ = true;
}

// Packs from the right, so the first button added is the rightmost and later ones land to its
// left; pad_left is the gap towards the next one added. The returned pointer is the button's only
// owner, so the caller must store it.
std::unique_ptr<RoundButton> ModalShell::add_action(const std::string& text, RoundButton::Action command,
                                                    const char* style, std::string_view font_role, int pad_left) {
    RoundButtonOptions options;
    options.style = style;
    options.font = role_font(font_role);
    options.height = 52;
    auto button = std::make_unique<RoundButton>(tk_, bar_pad_, text, std::move(command), std::move(options));
    button->pack({{"side", tk::Obj("right")}, {"padx", pair(pad_left, 0)}});
    return button;
}

RoundButton& ModalShell::add_primary_action(const std::string& text, RoundButton::Action command) {
    if (primary_btn_) throw std::runtime_error("Modal already has a primary action");
    primary_btn_ = add_action(text, std::move(command), "primary", F_BTN, 0);
    return *primary_btn_;
}

RoundButton& ModalShell::add_secondary_action(const std::string& text, RoundButton::Action command) {
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // it grow.
    secondary_btns_.push_back(add_action(text, std::move(command), "secondary", F_BTN_S, 12));
    return *secondary_btns_.back();
}

RoundButton& ModalShell::add_cancel_action(const std::string& text, RoundButton::Action command) {
    if (!command) {
        command = [this] { guarded([&] { tk_.call({"destroy", path_}); }); };
    }
    secondary_btns_.push_back(add_action(text, std::move(command), "ghost", F_BTN_S, 12));
    return *secondary_btns_.back();
}

}  // namespace mq::ui
