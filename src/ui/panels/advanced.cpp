// The collapsible "Advanced options" area and its three sub-panels: the
// school template with its reference style, the manual questionnaire and
// the AI import, each with its recent items.
#include "engine/specs/catalogue.h"
#include "ui/panels/panel_util.h"

namespace mq::ui {

using panel::bind_on;
using panel::child;
using panel::pad;
using panel::s;

// Builds the card, its clickable header and its body, with both sub-panels created at once.
// Toggling later only packs or unpacks the finished body, so what the user has entered there
// survives a collapse. The header parts keep their paths in members because _toggle_advanced and
// _paint_advanced_state reconfigure them.
void App::_build_advanced(const std::string& parent) {
    _adv_open = false;
    _spacer(parent);
    RoundCardOptions o;
    o.radius = CARD_RADIUS;
    o.fill = std::string(SURFACE);
    o.border = std::string(BORDER);
    o.shadow = false;
    o.padx = 12;
    o.pady = 6;
    _adv_card = std::make_unique<RoundCard>(root, parent, o);
    root.call({"pack", _adv_card->path(), "-fill", "x", "-pady", pad(FIELD_GAP, 0)});
    // This is a plain pointer to the card that _adv_card owns. The entry is valid only while that
    // card lives, so replacing _adv_card also means dropping the old entry.
    _extra_cards.push_back(_adv_card.get());

    const std::string header = _adv_card->inner() + ".header";
    root.call({"frame", header, "-bg", s(SURFACE), "-cursor", "hand2"});
    root.call({"pack", header, "-fill", "x"});
    _adv_chev = header + ".chev";
    root.call({"label", _adv_chev, "-text", "▸", "-bg", s(SURFACE), "-fg", s(SECONDARY), "-font", (*F)[F_LABEL],
               "-cursor", "hand2"});
    root.call({"pack", _adv_chev, "-side", "right"});
    IconBadgeOptions b;
    b.size = BADGE_SIZE;
    b.bg = std::string(SURFACE);
    b.icons = &icons;
    _panel_badges.push_back(std::make_unique<IconBadge>(root, header, "gear", b));
    root.call({"pack", _panel_badges.back()->path(), "-side", "left"});
    _adv_title = header + ".title";
    root.call({"label", _adv_title, "-text", tr("adv_label"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
               (*F)[F_LABEL], "-cursor", "hand2"});
    root.call({"pack", _adv_title, "-side", "left", "-padx", pad(8, 0)});
    _adv_body = _adv_card->inner() + ".body";
    // The body is created but not packed, which keeps it hidden and matches _adv_open being false
    // and the "▸" chevron. These three must agree at the start, since _toggle_advanced flips them
    // together.
    root.call({"frame", _adv_body, "-bg", s(SURFACE)});
    _build_adv_school(_adv_body);
    _build_adv_custom(_adv_body);
    // Tk sends a click to the widget under the pointer and not to the frame behind it, so the two
    // labels need the binding as well as the header.
    for (const std::string& w : {header, _adv_chev, _adv_title})
        bind_on(root, w, "<Button-1>", [this](const tk::Event&) { _toggle_advanced(); });
}

// Returns the open state after the call. While the area is disabled the click changes nothing: a
// body that is already open stays open, and the current state is returned.
bool App::_toggle_advanced() {
    if (!_adv_enabled) return _adv_open;
    {
        // The gate lives only to the end of this inner block. Packing and relayout happen while it
        // is held, and it is released before _flush_frame runs, so moving the flush inside would
        // change that order.
        auto gate = _paused_paint();
        _adv_open = !_adv_open;
        guarded([&] {
            if (_adv_open) {
                // Tk drops a widget's pack options on "pack forget", so the fill and the gap have
                // to be given again at each opening.
                root.call({"pack", _adv_body, "-fill", "x", "-pady", pad(SECTION_GAP, 0)});
                root.call({_adv_chev, "configure", "-text", "▾"});
            } else {
                root.call({"pack", "forget", _adv_body});
                root.call({_adv_chev, "configure", "-text", "▸"});
            }
        });
        // The body has just been added or removed, so the layout is redone after the pack call and
        // not before it.
        _relayout_all();
    }
    _flush_frame();
    return _adv_open;
}

void App::_paint_advanced_state() {
    // _build_advanced assigns _adv_title after the chevron has been created. An empty title path
    // therefore means there is nothing to recolour yet, and a filled one means the chevron exists
    // too.
    if (_adv_title.empty()) return;
    // Only the colours change here. The click itself is refused in _toggle_advanced, which reads
    // the same _adv_enabled flag.
    root.call({_adv_title, "configure", "-fg", s(_adv_enabled ? TEXT : TEXT_3)});
    root.call({_adv_chev, "configure", "-fg", s(_adv_enabled ? SECONDARY : TEXT_3)});
}

void App::_build_adv_school(const std::string& parent) {
    _school_frame = child(root, parent, "school");
    root.call({"frame", _school_frame, "-bg", s(SURFACE)});
    root.call({"pack", _school_frame, "-fill", "x", "-pady", pad(4, 10)});
    const std::string head = _school_frame + ".head";
    root.call({"frame", head, "-bg", s(SURFACE)});
    root.call({"pack", head, "-fill", "x"});
    IconBadgeOptions b;
    b.size = BADGE_SIZE;
    b.bg = std::string(SURFACE);
    b.icons = &icons;
    _panel_badges.push_back(std::make_unique<IconBadge>(root, head, "bank", b));
    root.call({"pack", _panel_badges.back()->path(), "-side", "left"});
    const std::string title = head + ".title";
    root.call({"label", title, "-text", tr("adv_school_title"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
               (*F)[F_SUBTITLE], "-anchor", "w"});
    root.call({"pack", title, "-side", "left", "-padx", pad(8, 0)});
    const std::string desc = _school_frame + ".desc";
    root.call({"label", desc, "-text", tr("adv_school_desc"), "-bg", s(SURFACE), "-fg", s(TEXT_2), "-font",
               (*F)[F_HELP], "-anchor", "w", "-justify", "left"});
    root.call({"pack", desc, "-fill", "x", "-pady", pad(1, 6)});
    // The pair comes back as text label first, clear mark second. The first callback runs on a
    // click on the field, the second on a click on its "✕".
    std::tie(_tpl_name, _tpl_clear) = _select_field(
        _school_frame, "row_template_placeholder", [this] { _pick_template(); },
        [this] { _clear_input("template"); });

    const std::string ref = _school_frame + ".ref";
    root.call({"frame", ref, "-bg", s(SURFACE)});
    root.call({"pack", ref, "-fill", "x", "-pady", pad(6, 0)});
    const std::string ref_lbl = ref + ".label";
    root.call({"label", ref_lbl, "-text", tr("school_ref_title"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
               (*F)[F_HELP], "-anchor", "w"});
    root.call({"pack", ref_lbl, "-side", "left"});
    // The variable holds the shown text itself. The first entry is the translated "none" text,
    // while the others are the untranslated style keys, so code reading school_ref_style has to
    // compare against tr("school_ref_none") to recognise no choice.
    std::vector<tk::Obj> values{tk::Obj(tr("school_ref_none"))};
    for (const auto& key : specs::REFERENCE_STYLE_KEYS) values.emplace_back(std::string(key));
    _school_ref_cb = ref + ".cb";
    root.call({"ttk::combobox", _school_ref_cb, "-textvariable", school_ref_style.name(), "-values",
               tk::Obj::list(values), "-state", "readonly", "-font", (*F)[F_BODY], "-width", 22});
    root.call({"pack", _school_ref_cb, "-side", "right"});
    // This has to be the same text as the first list entry, so that the initial value is one the
    // user can also pick again.
    school_ref_style.set(tr("school_ref_none"));
    // The combobox's own -font covers only its entry part; the drop-down list takes its font from
    // the option database. The pattern names the widget class, so it is not limited to this one
    // combobox.
    guarded([&] { root.call({"option", "add", "*TCombobox*Listbox.font", (*F)[F_BODY]}); });
    // Tk generates this event when the user picks from the list, not when code writes the
    // variable, so setting the default above does not run this handler.
    bind_on(root, _school_ref_cb, "<<ComboboxSelected>>", [this](const tk::Event&) { _on_input_changed(); });
}

namespace {

// Widget paths of one row as returned by the build lambda. `clear` stays empty for a row built
// without a clear mark.
struct CustomRow {
    std::string section, status, recent, clear;
};

}  // namespace

void App::_build_adv_custom(const std::string& parent) {
    // Both rows share this builder, which differs only by its arguments. It returns paths, and the
    // caller copies those it needs into members, because the handlers run long after the lambda
    // and its locals are gone.
    auto build = [&](std::string_view stem, int below, std::string_view button_key, std::function<void()> action,
                     bool with_clear, std::string_view icon, std::string_view title_key,
                     std::string_view recents_key) {
        CustomRow r;
        r.section = child(root, parent, stem);
        root.call({"frame", r.section, "-bg", s(SURFACE)});
        root.call({"pack", r.section, "-fill", "x", "-pady", pad(4, below)});
        const std::string row = r.section + ".row";
        root.call({"frame", row, "-bg", s(SURFACE)});
        root.call({"pack", row, "-fill", "x"});
        RoundButtonOptions bo;
        bo.style = "secondary";
        bo.font = tk::Obj((*F)[F_BTN_S]);
        bo.height = 28;
        bo.padx = 12;
        bo.icons = &icons;
        // The button is packed before the expanding column. Tk hands out space in packing order,
        // so in a narrow window the column shrinks first and the button keeps its width.
        _panel_buttons.push_back(std::make_unique<RoundButton>(root, row, tr(button_key), std::move(action), bo));
        _panel_buttons.back()->pack({{"side", tk::Obj("right")}, {"padx", pad(10, 0)}});
        if (with_clear) {
            // The mark is created without being packed, so a freshly built row does not show it.
            r.clear = row + ".clear";
            root.call({"label", r.clear, "-text", "✕", "-bg", s(SURFACE), "-fg", s(TEXT_3), "-font", (*F)[F_HELP],
                       "-cursor", "hand2"});
        }
        const std::string col = row + ".col";
        root.call({"frame", col, "-bg", s(SURFACE)});
        root.call({"pack", col, "-side", "left", "-fill", "x", "-expand", 1});
        IconBadgeOptions b;
        b.size = BADGE_SIZE;
        b.bg = std::string(SURFACE);
        b.icons = &icons;
        _panel_badges.push_back(std::make_unique<IconBadge>(root, col, std::string(icon), b));
        root.call({"pack", _panel_badges.back()->path(), "-side", "left"});
        const std::string title = col + ".title";
        root.call({"label", title, "-text", tr(title_key), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
                   (*F)[F_SUBTITLE], "-anchor", "w"});
        root.call({"pack", title, "-side", "left", "-padx", pad(8, 0), "-fill", "x", "-expand", 1});
        r.status = col + ".status";
        root.call({"label", r.status, "-text", "", "-bg", s(SURFACE), "-fg", s(TEXT_3), "-font", (*F)[F_HELP],
                   "-anchor", "w", "-justify", "left"});
        root.call({"pack", r.status, "-fill", "x", "-pady", pad(2, 0)});
        _auto_wrap(*this, r.status, col, 0);
        const std::string rec = r.section + ".recent";
        root.call({"frame", rec, "-bg", s(SURFACE)});
        root.call({"pack", rec, "-fill", "x", "-pady", pad(4, 0)});
        const std::string cap = rec + ".caption";
        root.call({"label", cap, "-text", tr(recents_key), "-bg", s(SURFACE), "-fg", s(TEXT_3), "-font",
                   (*F)[F_HELP], "-anchor", "w"});
        root.call({"pack", cap, "-side", "left", "-padx", pad(0, 6)});
        r.recent = rec + ".cb";
        root.call({"ttk::combobox", r.recent, "-state", "readonly", "-height", 6, "-width", 20, "-font",
                   (*F)[F_HELP]});
        root.call({"pack", r.recent, "-side", "left", "-fill", "x", "-expand", 1});
        return r;
    };

    // The manual row asks for no clear mark, so manual.clear is empty and is not stored.
    const CustomRow manual = build("manual", 10, "btn_questionnaire", [this] { _open_questionnaire(); }, false,
                                   "questionnaire", "row_questionnaire_title", "recents_manual_label");
    _manual_frame = manual.section;
    _q_name = manual.status;
    _manual_recent = manual.recent;
    bind_on(root, _manual_recent, "<<ComboboxSelected>>", [this](const tk::Event&) { _on_manual_recent_pick(); });

    const CustomRow ai = build("ai", 2, "btn_ai_import", [this] { _pick_ai_config(); }, true, "import_config",
                               "row_ai_title", "recents_ai_label");
    _ai_frame = ai.section;
    _ai_name = ai.status;
    _ai_recent = ai.recent;
    _ai_clear = ai.clear;
    // Under the file's name, across the row, what keeps the file from being
    // used (not packed while there is nothing to say).
    _ai_error = _ai_frame + ".error";
    root.call({"label", _ai_error, "-text", "", "-bg", s(SURFACE), "-fg", s(ERROR), "-font", (*F)[F_HELP], "-anchor",
               "w", "-justify", "left"});
    _auto_wrap(*this, _ai_error, _ai_frame, 0);
    bind_on(root, _ai_recent, "<<ComboboxSelected>>", [this](const tk::Event&) { _on_ai_recent_pick(); });
    // Break ends the handling of this click here, so bindings further along the label's tag list
    // do not see it as well.
    bind_on(root, _ai_clear, "<Button-1>", [this](const tk::Event&) {
        _clear_input("ai");
        return tk::Flow::Break;
    });
    // The hover handlers read _ai_clear when the event arrives, so the member must keep naming
    // this label. Leaving restores TEXT_3, the colour it was created with.
    bind_on(root, _ai_clear, "<Enter>",
            [this](const tk::Event&) { root.call({_ai_clear, "configure", "-fg", s(ERROR)}); });
    bind_on(root, _ai_clear, "<Leave>",
            [this](const tk::Event&) { root.call({_ai_clear, "configure", "-fg", s(TEXT_3)}); });
    // Comes last, once the paths of both recent lists have been assigned.
    _refresh_recent_combos();
}

// The dialog is reached through a callable member. While none is set the button does nothing,
// where calling an empty std::function would throw.
void App::_open_questionnaire() {
    if (_questionnaire_dialog) _questionnaire_dialog();
}

}  // namespace mq::ui
