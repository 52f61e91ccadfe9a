// The right card, "Review & Fix": title row, description, guidance strip,
// the three-step guide, progress bar, status row, summary lines, the two
// action buttons and the trust card, with two spacers sharing any spare
// height. Built anew at every build of the window; what the workflow
// drives is kept on the App.
#include "ui/app/app.h"

namespace mq::ui {

namespace {

// Makes a Tcl value of a theme colour, so that it can stand in one braced word list beside strings
// and numbers.
tk::Obj s(std::string_view v) { return tk::Obj(v); }

// A frame of no natural height that shares the parent's spare height.
void spacer(tk::Interp& root, const std::string& parent) {
    // The spacer takes the parent's own colour so that it does not show. The assignment happens
    // only after the query returns, so SURFACE stays when the query throws.
    std::string bg(SURFACE);
    guarded([&] { bg = root.call({parent, "cget", "-bg"}).str(); });
    const std::string f = parent + "." + root.unique_name("spacer");
    root.call({"frame", f, "-height", 0, "-bg", bg});
    // The packer shares spare height equally among the children packed with -expand: with 60
    // pixels to spare and two spacers, each parcel gets 30. Packing anything else in the same
    // parent with a vertical -expand would change that split.
    root.call({"pack", f, "-fill", "x", "-expand", 1});
}

}  // namespace

// Packing order is the order on screen, so each piece must be built at its place. Pieces that come
// and go are created here and unpacked at once; _sync_ui_state puts them back with -before
// _status_row or -before _ops_group. Those two rows must therefore stay packed, because pack
// refuses to place a widget before one that is not.
void App::_build_right(const std::string& parent) {
    // The vector owns its badges: clearing it destroys those of the previous build before this one
    // adds its own.
    _right_badges.clear();
    auto child = [&](const std::string& in, std::string_view stem) { return in + "." + root.unique_name(stem); };

    const std::string head = child(parent, "head");
    root.call({"frame", head, "-bg", s(SURFACE)});
    root.call({"pack", head, "-fill", "x"});
    const std::string trow = child(head, "trow");
    root.call({"frame", trow, "-bg", s(SURFACE)});
    root.call({"pack", trow, "-side", "left"});
    IconBadgeOptions badge;
    badge.size = BADGE_SIZE + 6;
    badge.bg = std::string(SURFACE);
    badge.icons = &icons;
    _right_badges.push_back(std::make_unique<IconBadge>(root, trow, "sliders", badge));
    root.call({"pack", _right_badges.back()->path(), "-side", "left"});
    const std::string title = child(trow, "title");
    root.call({"label", title, "-text", tr("right_title"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font",
               (*F)[F_CARD_HDR], "-anchor", "w"});
    root.call({"pack", title, "-side", "left", "-padx", tk::Obj::list({10, 0})});

    // A Tk label breaks lines at its -wraplength, which does not follow the width of the window,
    // so each of these labels is also handed to _auto_wrap. The path is returned for callers that
    // change the text or visibility later.
    auto wrapped_label = [&](std::string_view stem, const std::string& text, std::string_view bg, std::string_view fg,
                             tk::Obj pady, int wrap_pad) {
        const std::string l = child(parent, stem);
        root.call({"label", l, "-text", text, "-bg", s(bg), "-fg", s(fg), "-font", (*F)[F_HELP], "-anchor", "w",
                   "-justify", "left"});
        root.call({"pack", l, "-fill", "x", "-pady", pady});
        _auto_wrap(*this, l, parent, wrap_pad);
        return l;
    };
    wrapped_label("desc", tr("right_desc"), SURFACE, TEXT_2, tk::Obj::list({2, 0}), CARD_PAD_X);
    // Starts empty because the line depends on the phase: _update_guidance writes it at every
    // sync.
    _guide_lbl = wrapped_label("guide", "", SURFACE_SOFT, PRIMARY, tk::Obj::list({8, 0}), CARD_PAD_X);
    spacer(root, parent);

    // The step guide is not tied to an empty card: _sync_ui_state packs it again in every phase if
    // it finds it unpacked. An empty path here tells that method that the card has not been built.
    _empty_state = child(parent, "steps");
    root.call({"frame", _empty_state, "-bg", s(SURFACE)});
    root.call({"pack", _empty_state, "-fill", "x", "-pady", tk::Obj::list({SECTION_GAP, 0})});
    const std::string how = child(_empty_state, "how");
    root.call({"label", how, "-text", tr("how_title"), "-bg", s(SURFACE), "-fg", s(TEXT), "-font", (*F)[F_LABEL],
               "-anchor", "w"});
    root.call({"pack", how, "-fill", "x"});
    // Raised before each use, so the badges count from 1.
    int index = 0;
    for (const TextPair& step : t_list(lang, "how_steps")) _build_step_row(_empty_state, ++index, step.title, step.text);

    _build_progress(parent);
    // _build_progress packs the bar; it is taken off again because it shows only while the paper's
    // path names a file. Forgetting a widget keeps it and its labels, so the sync only has to pack
    // it.
    root.call({"pack", "forget", _progress->path()});

    _status_row = child(parent, "status");
    root.call({"frame", _status_row, "-bg", s(SURFACE)});
    root.call({"pack", _status_row, "-fill", "x", "-pady", tk::Obj::list({SECTION_GAP, 0})});
    status_dot = child(_status_row, "dot");
    root.call({"label", status_dot, "-text", "\u25cf", "-bg", s(SURFACE), "-fg", s(TEXT_3), "-font", (*F)[F_HELP]});
    root.call({"pack", status_dot, "-side", "left", "-padx", tk::Obj::list({0, 7})});
    status_lbl = child(_status_row, "text");
    root.call({"label", status_lbl, "-text", "", "-bg", s(SURFACE), "-fg", s(TEXT), "-font", (*F)[F_STAT], "-anchor",
               "w", "-justify", "left"});
    root.call({"pack", status_lbl, "-side", "left", "-fill", "x", "-expand", 1});
    // The wrap allowance is 16 pixels larger than that of the other labels, because the dot and
    // the 7 pixels after it share this row.
    _auto_wrap(*this, status_lbl, parent, CARD_PAD_X + 16);

    // The summary and its hint are made now, so that their paths exist for later text changes, but
    // they show only in the results, fixing and fixed phases.
    summary_lbl = wrapped_label("summary", "", SURFACE, TEXT_2, tk::Obj::list({3, 0}), CARD_PAD_X);
    root.call({"pack", "forget", summary_lbl});
    summary_hint = wrapped_label("hint", tr("report_summary_hint"), SURFACE, TEXT_3, tk::Obj::list({0, 0}), CARD_PAD_X);
    root.call({"pack", "forget", summary_hint});

    _ops_group = child(parent, "ops");
    root.call({"frame", _ops_group, "-bg", s(SURFACE)});
    root.call({"pack", _ops_group, "-fill", "x", "-pady", tk::Obj::list({0, 8})});
    RoundButtonOptions primary;
    primary.style = "primary";
    primary.font = tk::Obj((*F)[F_BTN]);
    primary.height = 50;
    primary.icon = "search";
    primary.icons = &icons;
    _check_btn = std::make_unique<RoundButton>(root, _ops_group, tr("btn_check"), [this] { _run(); }, primary);
    _check_btn->pack({{"fill", tk::Obj("x")}, {"pady", tk::Obj::list({0, 8})}});
    // Must name the action the button was just built with. _sync_ui_state calls set_action only
    // when the wanted action differs from this one: if a rebuild after a check left "fix" here,
    // the new button would read as a fix and still run a check.
    _primary_action = "run";
    RoundButtonOptions secondary;
    secondary.style = "secondary";
    secondary.font = tk::Obj((*F)[F_BTN_S]);
    secondary.height = 42;
    // Created but not packed: _sync_ui_state shows it once there is a result or a failure text to
    // save. It is then packed last in the group, which puts it under the main button.
    _save_btn = std::make_unique<RoundButton>(root, _ops_group, tr("btn_save_report"), [this] { _save_report(); },
                                              secondary);

    // The twin of the spacer above the steps. Together they keep the middle of the card centred
    // and push the trust card to the bottom.
    spacer(root, parent);
    _build_trust_card(parent);
}

// Only the row needs a unique name; its children can have fixed ones, since a Tk path includes the
// parent's.
void App::_build_step_row(const std::string& parent, int index, const std::string& title, const std::string& body) {
    const std::string row = parent + "." + root.unique_name("step");
    root.call({"frame", row, "-bg", s(SURFACE)});
    root.call({"pack", row, "-fill", "x", "-pady", tk::Obj::list({12, 0})});
    const std::string badge = row + ".n";
    root.call({"canvas", badge, "-width", 24, "-height", 24, "-bg", s(SURFACE), "-highlightthickness", 0, "-bd", 0});
    root.call({"pack", badge, "-side", "left", "-padx", tk::Obj::list({0, 10})});
    // The circle runs from 1 to 23 in a canvas of 24. Its outline of 1.5 straddles that edge by
    // 0.75 on each side, so the margin of 1 keeps it from being cut off; the number is centred at
    // 12, 12.
    root.call({badge, "create", "oval", 1, 1, 23, 23, "-fill", s(PRIMARY_SOFT), "-outline", s(PRIMARY), "-width", 1.5});
    root.call({badge, "create", "text", 12, 12, "-text", std::to_string(index), "-fill", s(PRIMARY), "-font",
               (*F)[F_STEP_N]});
    const std::string col = row + ".col";
    root.call({"frame", col, "-bg", s(SURFACE)});
    root.call({"pack", col, "-side", "left", "-fill", "x", "-expand", 1});
    root.call({"label", col + ".t", "-text", title, "-bg", s(SURFACE), "-fg", s(TEXT), "-font", (*F)[F_LABEL],
               "-anchor", "w"});
    root.call({"pack", col + ".t", "-fill", "x"});
    root.call({"label", col + ".b", "-text", body, "-bg", s(SURFACE), "-fg", s(TEXT_2), "-font", (*F)[F_HELP],
               "-anchor", "w", "-justify", "left"});
    root.call({"pack", col + ".b", "-fill", "x"});
    // Wrapped to the column and not to the card: the badge and its gap take 24 + 10 = 34 pixels of
    // the row, which the column's width already leaves out.
    _auto_wrap(*this, col + ".b", col, 0);
}

void App::_build_progress(const std::string& parent) {
    ProgressBarOptions o;
    // Must agree with the three labels set below and with _set_step, which limits its index to 0
    // through 3.
    o.steps = 3;
    o.bg = std::string(SURFACE);
    o.font = tk::Obj((*F)[F_HELP]);
    o.height = 46;
    _progress = std::make_unique<ProgressBar>(root, parent, o);
    root.call({"pack", _progress->path(), "-fill", "x", "-pady", tk::Obj::list({SECTION_GAP, 0})});
    _progress->set_labels({tr("step1_title"), tr("step2_title"), tr("step3_title")});
}

void App::_build_trust_card(const std::string& parent) {
    RoundCardOptions o;
    o.radius = 12;
    o.fill = std::string(SURFACE_SOFT);
    o.border = std::string(INFO_BORDER);
    o.shadow = false;
    o.padx = 14;
    o.pady = 10;
    _trust_card = std::make_unique<RoundCard>(root, parent, o);
    // The list only borrows the card, which _trust_card owns. Assigning a new card destroys the
    // old one, so an entry must not be used after that.
    _extra_cards.push_back(_trust_card.get());
    root.call({"pack", _trust_card->path(), "-fill", "x", "-pady", tk::Obj::list({SECTION_GAP, 0})});
    // Contents belong in the card's inner frame, so the paths below are built on it and not on the
    // card's own path.
    const std::string inner = _trust_card->inner();
    const std::string head = inner + ".head";
    root.call({"frame", head, "-bg", s(SURFACE_SOFT)});
    root.call({"pack", head, "-fill", "x"});
    IconBadgeOptions badge;
    badge.bg = std::string(SURFACE_SOFT);
    badge.fill = std::string(PRIMARY_SOFT);
    badge.icons = &icons;
    _right_badges.push_back(std::make_unique<IconBadge>(root, head, "built_academic", badge));
    root.call({"pack", _right_badges.back()->path(), "-side", "left"});
    root.call({"label", head + ".t", "-text", tr("trust_title"), "-bg", s(SURFACE_SOFT), "-fg", s(TEXT_2), "-font",
               (*F)[F_LABEL], "-anchor", "w"});
    root.call({"pack", head + ".t", "-side", "left", "-padx", tk::Obj::list({8, 0})});
    const std::string body = inner + ".body";
    root.call({"label", body, "-text", tr("trust_body"), "-bg", s(SURFACE_SOFT), "-fg", s(TEXT_2), "-font",
               (*F)[F_HELP], "-anchor", "w", "-justify", "left"});
    // The left indent lines the text up under the title, which begins 8 pixels after the badge.
    // The wrap allowance below includes the same indent; change both together, or the lines break
    // at the wrong width.
    root.call({"pack", body, "-fill", "x", "-pady", tk::Obj::list({3, 0}), "-padx", tk::Obj::list({BADGE_SIZE + 8, 0})});
    _auto_wrap(*this, body, inner, BADGE_SIZE + 8 + 38);
}

}  // namespace mq::ui
