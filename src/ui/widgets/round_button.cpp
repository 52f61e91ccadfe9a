/*
 * Draws a push button on a canvas inside a frame and turns pointer and key events on that canvas
 * into looks and actions. The setters and event handlers change the stored state and then call
 * draw, which rebuilds the picture from that state alone. Packing goes through the frame: pack
 * remembers its options, pack_anchor edits them, and set_visible uses them to put a hidden button
 * back.
 */
#include "ui/widgets/round_button.h"

#include <algorithm>

#include "ui/widgets/geometry.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/theme.h"

namespace mq::ui {

// "primary" must stay first: style() falls back to row 0, and the constructor replaces unknown
// names by "primary". The ghost row has no fill or border, so at rest only its caption and icon
// are drawn.
const std::array<ButtonStyle, 3> STYLES{{
    {"primary", PRIMARY, "#FFFFFF", PRIMARY, PRIMARY_HOVER},
    {"secondary", PRIMARY_SOFT, PRIMARY, PRIMARY_SOFT, SURFACE_SOFT},
    {"ghost", std::nullopt, PRIMARY, std::nullopt, PRIMARY_SOFT},
}};

namespace {

bool known_style(const std::string& name) {
    return std::any_of(STYLES.begin(), STYLES.end(), [&](const ButtonStyle& s) { return s.name == name; });
}

std::vector<tk::Obj> pack_words(const std::string& path, const PackOptions& options) {
    std::vector<tk::Obj> words{"pack", path};
    for (const auto& [name, value] : options) {
        words.emplace_back("-" + name);
        words.push_back(value);
    }
    return words;
}

}  // namespace

RoundButton::RoundButton(tk::Interp& tk, const std::string& parent, std::string text, Action command,
                         RoundButtonOptions o)
    : Widget(tk, parent, "btn"),
      style_(known_style(o.style) ? o.style : "primary"),
      radius_(o.radius),
      h_(o.height),
      padx_(o.padx),
      font_(std::move(o.font)),
      text_(std::move(text)),
      icon_(o.icon && !o.icon->empty() ? o.icon : std::nullopt),
      icons_(o.icons),
      command_(std::move(command)),
      cv_(path_ + ".cv") {
    std::string bg = resolve_bg(tk_, parent, o.bg);
    tk_.call({"frame", path_, "-bg", bg, "-highlightthickness", 0, "-bd", 0});
    tk_.call({"canvas", cv_, "-bg", bg, "-highlightthickness", 0, "-bd", 0, "-height", h_, "-width", fit_width(),
              "-takefocus", 1});
    tk_.call({"pack", cv_, "-fill", "both", "-expand", 1});
    bind(cv_, "<Configure>", [this](const tk::Event&) { draw(); });
    bind(cv_, "<Enter>", [this](const tk::Event&) { on_enter(); });
    bind(cv_, "<Leave>", [this](const tk::Event&) { on_leave(); });
    for (const char* seq : {"<Button-1>", "<Return>", "<space>"})
        bind(cv_, seq, [this](const tk::Event&) { on_click(); });
    // The idle flush never outlives the button's window.
    bind(path_, "<Destroy>", [this](const tk::Event&) { flush_.cancel(); }, true);
    draw();
}

const ButtonStyle& RoundButton::style() const {
    for (const ButtonStyle& s : STYLES)
        if (s.name == style_) return s;
    return STYLES[0];
}

// A caption measuring 80.6 with an icon and padx 20 asks for 80 + 26 + 40 = 146 pixels. The
// constructor, set_text and set_icon all request this width; the packer may still give the canvas
// another.
int RoundButton::fit_width() const {
    double tw = measure(font_, text_, 8.0);
    int icon_room = icon_ ? 26 : 0;
    return std::max(24, static_cast<int>(tw) + icon_room + 2 * padx_);
}

void RoundButton::pack(PackOptions options) {
    pack_opts_ = options;
    tk_.call(pack_words(path_, options));
}

// Changes only the remembered options; Tk sees them at the next set_visible(true) that follows a
// hide. An earlier "before" is dropped, so there is one anchor at most.
void RoundButton::pack_anchor(const std::optional<std::string>& widget) {
    if (!widget) return;
    PackOptions next;
    for (auto& opt : pack_opts_)
        if (opt.first != "before") next.push_back(opt);
    next.emplace_back("before", tk::Obj(*widget));
    pack_opts_ = std::move(next);
}

void RoundButton::set_text(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    guarded([&] { tk_.call({cv_, "configure", "-width", fit_width()}); });
    // Drawn explicitly, because a <Configure> comes only if the canvas really changes size.
    draw();
}

void RoundButton::set_icon(const std::optional<std::string>& icon) {
    std::optional<std::string> next = icon && !icon->empty() ? icon : std::nullopt;
    if (next == icon_) return;
    icon_ = std::move(next);
    // Lets go of the old picture; draw stores a new one only if the loader finds it, so with a
    // vector icon photo_ stays empty.
    photo_.reset();
    guarded([&] { tk_.call({cv_, "configure", "-width", fit_width()}); });
    draw();
}

void RoundButton::set_cursor(const char* cursor) {
    guarded([&] { tk_.call({cv_, "configure", "-cursor", cursor}); });
}

void RoundButton::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Entering a disabled button still sets hover_, so it is cleared here: a button enabled under
    // the pointer shows its resting look until the next <Enter>.
    hover_ = false;
    set_cursor(enabled ? "hand2" : "arrow");
    draw();
}

// Hiding makes the packer forget the frame's place, and packing it again without a "before" option
// puts it last among its siblings. visible_ starts true, so a button never packed is not packed by
// set_visible(true) alone.
void RoundButton::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    guarded([&] {
        if (visible)
            tk_.call(pack_words(path_, pack_opts_));
        else
            tk_.call({"pack", "forget", path_});
    });
    guarded([&] {
        flush_ = tk_.after_idle([this] { guarded([&] { tk_.call({"update", "idletasks"}); }); });
    });
}

void RoundButton::on_enter() {
    hover_ = true;
    set_cursor(enabled_ ? "hand2" : "arrow");
    draw();
}

void RoundButton::on_leave() {
    hover_ = false;
    draw();
}

void RoundButton::on_click() {
    if (!enabled_ || !command_) return;
    // Focus moves before the action runs, so an action that sets the focus elsewhere has the last
    // word.
    guarded([&] { tk_.call({"focus", cv_}); });
    Action run = command_;  // the action may replace or drop this button's own
    guarded(run);
}

void RoundButton::draw() {
    int w = 0, h = 0;
    try {
        tk_.call({cv_, "delete", "all"});
        w = winfo("width", cv_);
        h = winfo("height", cv_);
    } catch (...) {
        return;
    }
    if (w <= 2 || h <= 2) return;

    const ButtonStyle& row = style();
    std::optional<std::string_view> fill = row.fill, border = row.border;
    std::string_view fg = row.text;
    // Disabled wins over hover and drops the border, so the outline below takes the fill's colour.
    // Even a ghost button gets a filled shape here.
    if (!enabled_) {
        fill = BTN_DISABLED_BG;
        fg = BTN_DISABLED_FG;
        border.reset();
    } else if (hover_ && row.hover) {
        fill = row.hover;
    }
    const std::string color(fg);

    guarded([&] {
        tk::Obj outline = coords_obj(rounded_points(0.5, 0.5, w - 0.5, h - 0.5, radius_));
        if (fill) {
            tk_.call({cv_, "create", "polygon", outline, "-fill", *fill, "-outline", border.value_or(*fill),
                      "-width", 1});
        } else if (border) {
            tk_.call({cv_, "create", "polygon", outline, "-fill", "", "-outline", *border, "-width", 1});
        }
        double cx = w / 2.0, cy = h / 2.0;
        // The icon is placed from the centred caption's left edge, then the caption moves right.
        // With w = 200 and a caption 80 wide, a picture is centred at 100 - 40 - 12 = 48 and the
        // caption at 106; a vector icon goes to 45 and the caption to 108.
        if (icon_) {
            double tw = measure(font_, text_, 8.0);
            std::shared_ptr<tk::Photo> image;
            if (icons_) guarded([&] { image = icons_->load_icon(*icon_); });
            if (image) {
                // The member keeps the picture held after this local pointer is gone, while the
                // canvas still shows it.
                photo_ = image;
                tk_.call({cv_, "create", "image", cx - tw / 2 - 12, cy, "-image", image->name(), "-anchor", "center",
                          "-tags", "icon"});
                cx += 6;
            } else {
                draw_icon(tk_, cv_, *icon_, cx - tw / 2 - 15, cy, 16, color, 2);
                cx += 8;
            }
        }
        int nat = static_cast<int>(measure(font_, text_, 8.0));
        int wrap = w - 2 * padx_;
        // Keeps a caption on one line when it fits the button but not the padding: with w = 100,
        // padx 20 and a caption of 80, wrap goes from 60 to 82. At w = 80 it stays 40 and the
        // caption breaks.
        if (w >= nat + 4) wrap = std::max(wrap, nat + 2);
        std::vector<tk::Obj> words{cv_, "create", "text", cx, cy, "-text", text_, "-fill", color, "-width",
                                   std::max(40, wrap)};
        if (font_) words.insert(words.end(), {tk::Obj("-font"), *font_});
        tk_.call(words);
    });
}

}  // namespace mq::ui
