// The left card, "Your Documents": head, the paper drop zone with its hover
// look and clear mark, the format-source block, the advanced options and
// the AI-template export button, top to bottom.
#include "ui/panels/panel_util.h"

namespace mq::ui {

using panel::bind_on;
using panel::child;
using panel::pad;
using panel::s;

namespace {

// Where no native drop target is registered the hint promises no drag and
// drop.
std::string_view hint_key(bool drop_target, bool active) {
    // Without a drop target `active` changes nothing here, so hovering keeps the click hint and
    // only its colour changes in _set_drop_hover.
    if (!drop_target) return "drop_hint_click";
    return active ? "drop_active" : "drop_hint";
}

}  // namespace

// Builds the card from top to bottom: the order of the pack calls is the order on screen. The
// order of the steps matters as well, since _apply_source_mode reads the source map that
// _build_source_selector fills, and _sync_export_visible does nothing until the export button
// exists.
void App::_build_left(const std::string& parent) {
    // The card can be built again. _full_text and _chevron are keyed by widget path, and child()
    // gives new paths each time, so entries kept from an earlier build would name labels this
    // build does not use.
    _panel_badges.clear();
    _panel_buttons.clear();
    _full_text.clear();
    _chevron.clear();

    // Only the frame needs a fresh name; fixed suffixes such as ".txt" and ".title" are then
    // unique beneath it.
    const std::string head = child(root, parent, "head");
    root.call({"frame", head, "-bg", s(SURFACE)});
    root.call({"pack", head, "-fill", "x"});
    IconBadgeOptions badge;
    badge.size = BADGE_SIZE + 6;
    badge.bg = std::string(SURFACE);
    badge.icons = &icons;
    _panel_badges.push_back(std::make_unique<IconBadge>(root, head, "doc", badge));
    root.call({"pack", _panel_badges.back()->path(), "-side", "left"});
    const std::string htxt = head + ".txt";
    root.call({"frame", htxt, "-bg", s(SURFACE)});
    root.call({"pack", htxt, "-side", "left", "-padx", pad(10, 0), "-fill", "x", "-expand", 1});
    const std::string title = htxt + ".title";
    root.call({"label", title, "-text", tr("left_title"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
               (*F)[F_CARD_HDR], "-anchor", "w"});
    root.call({"pack", title, "-fill", "x"});
    const std::string desc = htxt + ".desc";
    root.call({"label", desc, "-text", tr("left_desc"), "-bg", s(SURFACE), "-fg", s(TEXT_2), "-font", (*F)[F_HELP],
               "-anchor", "w", "-justify", "left"});
    root.call({"pack", desc, "-fill", "x", "-pady", pad(2, 0)});
    _auto_wrap(*this, desc, htxt, 0);

    _spacer(parent);
    _field_label(parent, "row_paper_title", true);
    _helper(parent, "row_paper_helper");

    RoundCardOptions zone;
    zone.radius = 14;
    zone.fill = std::string(PRIMARY_SOFT);
    zone.border = std::string(BORDER);
    zone.shadow = false;
    zone.dashed = false;
    zone.padx = 16;
    zone.pady = 10;
    zone.min_height = 78;
    _paper_drop = std::make_unique<RoundCard>(root, parent, zone);
    // _paper_drop owns the card. _extra_cards gets a plain pointer, valid only while that card
    // lives.
    _extra_cards.push_back(_paper_drop.get());
    root.call({"pack", _paper_drop->path(), "-fill", "x", "-pady", pad(4, 0)});
    _paper_inner = _paper_drop->inner();

    const std::string vcol = _paper_inner + ".vcol";
    root.call({"frame", vcol, "-bg", s(PRIMARY_SOFT)});
    // -expand without -fill keeps the column at its own size, centred in whatever space the zone
    // has.
    root.call({"pack", vcol, "-expand", 1});
    _paper_name = vcol + ".name";
    root.call({"label", _paper_name, "-text", tr("btn_select_doc"), "-bg", s(PRIMARY_SOFT), "-fg", s(PRIMARY),
               "-font", (*F)[F_BODY], "-cursor", "hand2", "-anchor", "center"});
    root.call({"pack", _paper_name, "-fill", "x", "-pady", pad(2, 0)});
    _drop_hint = vcol + ".hint";
    root.call({"label", _drop_hint, "-text", tr(hint_key(_drop_target, false)), "-bg", s(PRIMARY_SOFT), "-fg",
               s(TEXT_2), "-font", (*F)[F_HELP], "-cursor", "hand2", "-anchor", "center"});
    root.call({"pack", _drop_hint, "-fill", "x", "-pady", pad(2, 0)});
    _paper_sub = vcol + ".sub";
    root.call({"label", _paper_sub, "-text", tr("paper_support"), "-bg", s(PRIMARY_SOFT), "-fg", s(TEXT_3), "-font",
               (*F)[F_HELP], "-cursor", "hand2", "-anchor", "center"});
    root.call({"pack", _paper_sub, "-fill", "x", "-pady", pad(1, 0)});
    _paper_clear = _paper_inner + ".clear";
    root.call({"label", _paper_clear, "-text", "✕", "-bg", s(PRIMARY_SOFT), "-fg", s(TEXT_3), "-font",
               (*F)[F_LABEL], "-cursor", "hand2"});
    // Placed, not packed, so the mark sits over the top right corner, 10 pixels in and 8 down, and
    // takes no room from the column. _set_clear_visible repeats these options to bring the mark
    // back, so change both together.
    root.call({"place", _paper_clear, "-relx", 1.0, "-rely", 0.0, "-x", -10, "-y", 8, "-anchor", "ne"});

    // The mark is left out of the loop below, so a click on it clears the paper and does not open
    // the file picker.
    bind_on(root, _paper_clear, "<Button-1>", [this](const tk::Event&) {
        _clear_input("paper");
        return tk::Flow::Break;
    });
    bind_on(root, _paper_clear, "<Enter>",
            [this](const tk::Event&) { root.call({_paper_clear, "configure", "-fg", s(ERROR)}); });
    bind_on(root, _paper_clear, "<Leave>",
            [this](const tk::Event&) { root.call({_paper_clear, "configure", "-fg", s(TEXT_3)}); });
    // Tk gives a pointer event to the widget under the pointer and not to the frames around it, so
    // each part of the zone needs its own bindings. Passing from one part to the next fires Leave
    // and then Enter, which ends in the hover look again.
    for (const std::string& w : {_paper_inner, vcol, _paper_name, _drop_hint, _paper_sub}) {
        bind_on(root, w, "<Button-1>", [this](const tk::Event&) { _pick_docx(); });
        bind_on(root, w, "<Enter>", [this](const tk::Event&) { _set_drop_hover(true); });
        bind_on(root, w, "<Leave>", [this](const tk::Event&) { _set_drop_hover(false); });
    }

    _spacer(parent);
    _hairline(parent);
    _build_source_selector(parent);
    _spacer(parent);
    _hairline(parent);
    _build_advanced(parent);
    // Runs after both builders, as it packs and unpacks what they made. With false it neither
    // clears an outcome nor refreshes the rows.
    _apply_source_mode(source_mode.get(), false);
    _spacer(parent);

    RoundButtonOptions bo;
    bo.style = "secondary";
    bo.font = tk::Obj((*F)[F_BTN_S]);
    bo.height = 42;
    bo.icons = &icons;
    _export_btn = std::make_unique<RoundButton>(root, parent, tr("btn_export_ai"), [this] { _export_template(); }, bo);
    _export_btn->pack({{"fill", tk::Obj("x")}});
    // The button was just packed whatever the source. This call takes it away again unless the
    // source is "src_ai"; the same call inside _apply_source_mode above came too early for the new
    // button.
    _sync_export_visible();
}

void App::_set_drop_hover(bool active) {
    if (!_paper_drop) return;
    guarded([&] {
        root.call({_drop_hint, "configure", "-text", tr(hint_key(_drop_target, active)), "-fg",
                   s(active ? PRIMARY : TEXT_2)});
        // An empty -cursor hands the frame back to the cursor of its parent.
        root.call({_paper_inner, "configure", "-cursor", active ? "hand2" : ""});
    });
}

}  // namespace mq::ui
