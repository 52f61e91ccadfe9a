// The panel's small builders: the field label row, the select field that
// looks like a drop-down but opens a file dialog, and the layout helpers
// (spacer, hairline, helper text).
#include <array>

#include "ui/panels/panel_util.h"

namespace mq::ui {

using panel::bind_on;
using panel::child;
using panel::pad;
using panel::s;

namespace {

// Field-label key -> its icon.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> _FIELD_ICONS{{
    {"source_title", "quote"},
    {"row_paper_title", "paper"},
    {"row_template_title", "bank"},
}};

// Searches the small table in order, so "row_paper_title" gives "paper". An unknown key gives an
// empty view, which _field_label takes as "no badge". The views point at string literals and stay
// valid after the return.
std::string_view field_icon(std::string_view key) {
    for (const auto& [k, icon] : _FIELD_ICONS)
        if (k == key) return icon;
    return {};
}

}  // namespace

// Returns the row's path, so that a caller can pack more widgets into the same line. `required`
// picks both the wording and the colour of the mark.
std::string App::_field_label(const std::string& parent, std::string_view key, bool required) {
    const std::string row = child(root, parent, "field");
    root.call({"frame", row, "-bg", s(SURFACE)});
    root.call({"pack", row, "-fill", "x", "-pady", pad(FIELD_GAP, 0)});
    if (const std::string_view icon = field_icon(key); !icon.empty()) {
        IconBadgeOptions o;
        // The badge of the source title is 4 smaller than the others.
        o.size = key == "source_title" ? BADGE_SIZE - 4 : BADGE_SIZE;
        o.bg = std::string(SURFACE);
        o.icons = &icons;
        _panel_badges.push_back(std::make_unique<IconBadge>(root, row, std::string(icon), o));
        root.call({"pack", _panel_badges.back()->path(), "-side", "left"});
    }
    const std::string name = row + ".name";
    root.call({"label", name, "-text", tr(key), "-bg", s(SURFACE), "-fg", s(TEXT), "-font", (*F)[F_LABEL]});
    root.call({"pack", name, "-side", "left", "-padx", pad(8, 0)});
    const std::string mark = row + ".mark";
    const std::string text = "  " + tr(required ? "mark_required" : "mark_optional") + "  ";
    root.call({"label", mark, "-text", text, "-bg", s(SURFACE_SOFT), "-fg", s(required ? TEXT_2 : TEXT_3), "-font",
               (*F)[F_HELP], "-padx", 5});
    root.call({"pack", mark, "-side", "left", "-padx", pad(6, 0)});
    return row;
}

// Builds the box and returns the paths of its text label and its clear mark. Without `on_clear` no
// mark is made and the second path is empty, so callers must check it before using it as a widget.
std::pair<std::string, std::string> App::_select_field(const std::string& parent, std::string_view placeholder_key,
                                                       std::function<void()> cmd, std::function<void()> on_clear) {
    const std::string box = child(root, parent, "select");
    // The one-pixel highlight ring serves as the border: Tk draws it in FIELD_BORDER without
    // keyboard focus and in PRIMARY with it.
    root.call({"frame", box, "-bg", s(BG), "-highlightthickness", 1, "-highlightbackground", s(FIELD_BORDER),
               "-highlightcolor", s(PRIMARY)});
    root.call({"pack", box, "-fill", "x"});
    const std::string inner = box + ".inner";
    root.call({"frame", inner, "-bg", s(SURFACE)});
    root.call({"pack", inner, "-fill", "x", "-padx", 10, "-pady", 3});
    // The marks' frame is packed first and the text's frame spans the rest
    // of the row, so the room a file name is fitted into never depends on
    // the name shown.
    const std::string right = inner + ".right";
    root.call({"frame", right, "-bg", s(SURFACE)});
    root.call({"pack", right, "-side", "right"});
    const std::string left = inner + ".left";
    root.call({"frame", left, "-bg", s(SURFACE)});
    root.call({"pack", left, "-side", "left", "-fill", "x", "-expand", 1});
    const std::string lbl = left + ".text";
    // With -width 1 the label requests room for a single character and is then stretched by -fill
    // and -expand. A long file name therefore cannot widen the row.
    root.call({"label", lbl, "-text", tr(placeholder_key), "-bg", s(SURFACE), "-fg", s(TEXT_3), "-font",
               (*F)[F_BODY], "-anchor", "w", "-cursor", "hand2", "-width", 1});
    root.call({"pack", lbl, "-side", "left", "-fill", "x", "-expand", 1, "-anchor", "w"});
    // An empty entry means no file is chosen. _fit_field_label then returns early and leaves the
    // placeholder text alone.
    _full_text[lbl] = "";
    // A resize changes the room for the name, so it is fitted again from the full text and not
    // from the shortened one. The path is captured by value because the local string is gone by
    // then.
    bind_on(root, lbl, "<Configure>", [this, lbl](const tk::Event&) { _fit_field_label(lbl); });

    std::string clear_btn;
    if (on_clear) {
        clear_btn = right + ".clear";
        // Like the mark of the AI row, this one is created unpacked; only the chevron is visible
        // at first.
        root.call({"label", clear_btn, "-text", "✕", "-bg", s(SURFACE), "-fg", s(TEXT_2), "-font", (*F)[F_HELP],
                   "-cursor", "hand2", "-highlightbackground", s(BORDER), "-highlightthickness", 1, "-padx", 3,
                   "-pady", 0});
        bind_on(root, clear_btn, "<Button-1>", [on_clear](const tk::Event&) {
            on_clear();
            return tk::Flow::Break;
        });
        bind_on(root, clear_btn, "<Enter>", [this, clear_btn](const tk::Event&) {
            root.call({clear_btn, "configure", "-bg", s(PRIMARY_SOFT), "-fg", s(ERROR)});
        });
        bind_on(root, clear_btn, "<Leave>", [this, clear_btn](const tk::Event&) {
            root.call({clear_btn, "configure", "-bg", s(SURFACE), "-fg", s(TEXT_2)});
        });
    }
    const std::string chevron = right + ".chevron";
    root.call({"label", chevron, "-text", "⌄", "-bg", s(SURFACE), "-fg", s(SECONDARY), "-font", (*F)[F_BODY],
               "-cursor", "hand2"});
    root.call({"pack", chevron, "-side", "left"});
    // Keyed by the clear mark's path, so code holding the mark can find the chevron beside it. A
    // field without a mark gets no entry.
    if (!clear_btn.empty()) _chevron[clear_btn] = chevron;
    // Each visible part needs its own binding for the whole box to act as one button. The clear
    // mark is left out, so clicking it does not also open the file dialog.
    for (const std::string& w : {box, inner, lbl, chevron})
        root.tie(w, root.bind(w, "<Button-1>", [cmd](const tk::Event&) {
            if (cmd) cmd();
        }, true));
    return {lbl, clear_btn};
}

void App::_spacer(const std::string& parent) {
    std::string bg(SURFACE);
    // If the parent has no -bg option, as with ttk widgets, the query throws before the assignment
    // and the SURFACE default stays.
    guarded([&] { bg = root.call({parent, "cget", "-bg"}).str(); });
    const std::string f = child(root, parent, "spacer");
    root.call({"frame", f, "-bg", bg, "-height", 0});
    // The frame asks for no height of its own, but -expand gives it a share of the height left
    // over in the parent.
    root.call({"pack", f, "-fill", "x", "-expand", 1});
}

// The line is a frame one pixel high whose background is the line colour; the gap goes above it
// only.
void App::_hairline(const std::string& parent) {
    const std::string f = child(root, parent, "hairline");
    root.call({"frame", f, "-bg", s(HAIRLINE), "-height", 1});
    root.call({"pack", f, "-fill", "x", "-pady", pad(HAIRLINE_PAD, 0)});
}

// Returns the label's path, so a caller can change the text later.
std::string App::_helper(const std::string& parent, std::string_view key) {
    const std::string l = child(root, parent, "helper");
    root.call({"label", l, "-text", tr(key), "-bg", s(SURFACE), "-fg", s(TEXT_2), "-font", (*F)[F_HELP], "-anchor",
               "w", "-justify", "left"});
    root.call({"pack", l, "-fill", "x", "-pady", pad(1, ROW_GAP)});
    _auto_wrap(*this, l, parent, CARD_PAD_X);
    return l;
}

}  // namespace mq::ui
