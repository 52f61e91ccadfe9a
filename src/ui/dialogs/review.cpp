// The review dialog: the target of the coming check laid open before
// anything is measured. Page Layout is editable (twelve entries and three
// choosers); headings, references, the front matter and the style rules
// are read only.
// "Run check" writes the corrected page values into the target and starts
// the check; "Back" closes it and nothing runs. It never blocks the window.
#include "ui/dialogs/review.h"

#include <algorithm>
#include <cstdio>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/profile/paper_size.h"
#include "engine/questionnaire/overrides.h"
#include "engine/questionnaire/value_limits.h"
#include "engine/questionnaire/schema.h"
#include "engine/specs/lookup.h"
#include "ui/app/app.h"
#include "ui/services/questionnaire_labels.h"
#include "ui/workflow/failure_text.h"
#include "ui/workflow/workflow.h"

namespace mq::ui {

namespace {

// Lays out a target profile for confirmation and runs the check on it once the user agrees.
// App::_confirm_dialog moves the target into a shared ReviewDialog, builds the editable page
// section with one Tk variable per control, then adds the read-only sections through small
// formatting helpers. The primary action reads those variables back, refuses bad numbers, applies
// the edits to the dialog's own target and passes it to _execute_check. The function returns once
// the dialog is built, so state the action needs lives in ReviewDialog and not in locals.
tk::Obj s(std::string_view v) { return tk::Obj(v); }

// A value's plain text; empty when it cannot be shown, so that one odd
// value never stops the dialog from being built.
std::string echo(const Value& v) {
    if (v.is_none()) return {};
    try {
        return v.str();
    } catch (...) {
        return {};
    }
}

}  // namespace

// Labels both the entry and the warning about a bad number in it. A key with no label is shown as
// the key itself, so a new page key still gets a readable cell.
std::string review_page_label(std::string_view key) {
    static const std::pair<std::string_view, std::string_view> LABELS[] = {
        {"margin_top_in", "Top margin (in)"},
        {"margin_bottom_in", "Bottom margin (in)"},
        {"margin_left_in", "Left margin (in)"},
        {"margin_right_in", "Right margin (in)"},
        {"font_family", "Body font"},
        {"font_size_pt", "Body size (pt)"},
        {"line_spacing", "Line spacing (x)"},
        {"body_alignment", "Body align"},
        {"first_line_indent_in", "First-line indent (in)"},
        {"space_before_pt", "Space before (pt)"},
        {"space_after_pt", "Space after (pt)"},
        {"header_distance_in", "Header dist. (in)"},
    };
    for (const auto& [k, label] : LABELS)
        if (k == key) return std::string(label);
    return std::string(key);
}

// Returns the lines of the style section. A target that follows a built-in style lists that
// style's own rules; any other target gets two lines saying that the rules come from the user's
// inputs and which reference style applies.
std::vector<std::string> review_style_lines(const engine::TargetProfile& target, const std::string& on,
                                            const std::string& off, const std::string& missing) {
    static const std::string dash = "\u2014";
    std::vector<std::string> lines;
    // Looking up the style can fail, perhaps after some lines are in; the list is then replaced
    // whole, so a half-built one is never returned.
    const bool ok = guarded([&] {
        const specs::StyleSpec& spec = specs::resolve_spec(target);
        if (specs::spec_is_baseline(target)) {
            auto on_off = [&](bool b) { return b ? on : off; };
            const auto& pn = spec.page_number_position;
            lines.push_back("Running head: " + on_off(spec.running_head));
            lines.push_back("Page number: " + (pn && !pn->empty() ? *pn : dash));
            lines.push_back("References on new page: " + on_off(spec.reference_new_page));
            // A style that leaves the heading's weight open reads "Off".
            lines.push_back("Reference heading bold: " + on_off(spec.reference_heading_bold.value_or(false)));
            lines.push_back("Font allowlist: " +
                            (spec.font_allowlist.empty() ? dash : text::join(spec.font_allowlist, ", ")));
        } else {
            const auto& rs = target.reference_style;
            lines.push_back("Page / heading rules: from your own inputs (no built-in style)");
            lines.push_back("Reference list style: " + (rs && !rs->empty() ? *rs : dash) + " (references only)");
        }
    });
    if (!ok) lines = {missing};
    return lines;
}

// Unset is tested before truthiness, so that a rule nobody has set does not read as switched off.
std::string tri_text(const Value& v, const std::string& none, const std::string& on, const std::string& off) {
    if (v.is_none()) return none;
    return v.truthy() ? on : off;
}

// %g drops trailing zeros and keeps six significant digits: 12.0 with unit "pt" reads "12pt". A
// value that is not a number is shown as it stands, without the unit.
std::string num_text(const Value& v, const std::string& unit, const std::string& none) {
    if (v.is_none()) return none;
    const auto d = v.as_number(true);
    if (!d) return echo(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", *d);
    return buf + unit;
}

// Accepts a number or text. 2, 2.7 and "2" all read as two columns, since a fraction is cut off;
// any other number, 3 included, reads as one column, and text that is no whole number reads as
// unset.
std::string columns_display_value(const Value& columns, const std::string& none_txt, const std::string& one_txt,
                                  const std::string& two_txt) {
    if (columns.is_none()) return none_txt;
    std::optional<std::int64_t> n;
    if (columns.is_number())
        n = static_cast<std::int64_t>(*columns.as_number());
    else if (const std::string* t = columns.as_text())
        n = parse_int(*t);
    if (!n) return none_txt;
    return *n == 2 ? two_txt : one_txt;
}

// Turns the chooser's text into the edit value, with empty text for unset. It is not an exact
// inverse of columns_display_value: a target with 3 columns is shown as one column and comes back
// as "1".
std::string columns_edit_value(const std::string& display, const std::string& none_txt, const std::string& two_txt) {
    if (display == none_txt) return "";
    if (display == two_txt) return "2";
    return "1";
}

// pad is the space above the title; the space below stays at 4.
void App::_review_section(const std::string& parent, const std::string& title, int pad) {
    const std::string l = parent + "." + root.unique_name("section");
    root.call({"label", l, "-text", title, "-bg", s(SURFACE), "-fg", s(PRIMARY), "-font", (*F)[F_LABEL], "-anchor",
               "w"});
    root.call({"pack", l, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({pad, 4})});
}

// Takes the target by value and moves it into the dialog, so edits made here do not reach the
// caller's copy.
void App::_confirm_dialog(engine::TargetProfile target) {
    // Closed dialogs are dropped here, when the next one opens. The test dereferences win, so a
    // dialog may join the list only after its window has been made, as happens below.
    std::erase_if(_review_dialogs, [](const std::shared_ptr<ReviewDialog>& d) { return !d->win->exists(); });
    auto d = std::make_shared<ReviewDialog>();
    d->target = std::move(target);
    // The parameter has been moved from; everything below must read the target through this
    // reference, which stays valid as long as d does.
    const engine::TargetProfile& tg = d->target;
    ModalShellOptions mo;
    mo.width = 680;
    mo.height = 720;
    mo.sticky_actions = true;
    d->win = std::make_unique<ModalShell>(root, ".", tr("review_title"), mo);
    const std::string win = d->win->path();
    _track(win);
    _review_dialogs.push_back(d);
    const std::string body = d->win->content();
    auto label = [&](const std::string& parent, const std::string& text, std::string_view fg, std::string_view font) {
        const std::string l = parent + "." + root.unique_name("l");
        root.call({"label", l, "-text", text, "-bg", s(SURFACE), "-fg", s(fg), "-font", (*F)[font], "-anchor", "w",
                   "-justify", "left"});
        return l;
    };
    const std::string helper = label(body, tr("review_helper"), TEXT_2, F_SMALL);
    root.call({helper, "configure", "-wraplength", 620});
    root.call({"pack", helper, "-fill", "x", "-pady", tk::Obj::list({0, 8})});
    // Texts wrap to the dialog's width, whatever the scale and the screen.
    _auto_wrap(*this, helper, body, 0);

    // Page Layout
    _review_section(body, tr("review_page"), SECTION_GAP);
    const std::string grid = body + "." + root.unique_name("grid");
    root.call({"frame", grid, "-bg", s(SURFACE)});
    root.call({"pack", grid, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 8})});
    // Counts cells to fill a grid three wide, row by row: the fifth entry has i = 4 and lands in
    // row 1, column 1.
    int i = 0;
    for (std::string_view key : engine::PAGE_KEYS) {
        const std::string cell = grid + "." + root.unique_name("cell");
        root.call({"frame", cell, "-bg", s(SURFACE)});
        root.call({"grid", cell, "-row", i / 3, "-column", i % 3, "-sticky", "ew", "-padx", 4, "-pady", 3});
        root.call({"grid", "columnconfigure", grid, i % 3, "-weight", 1});
        root.call({"pack", label(cell, review_page_label(key), TEXT_2, F_FOOT), "-fill", "x"});
        const Value* v = tg.page.find(key);
        // A key the target does not hold and a value that cannot be turned into text both give an
        // empty entry.
        const std::string shown = v ? echo(*v) : std::string();
        tk::Var var = root.var(shown);
        const std::string entry = cell + ".e";
        // The text colour is picked once, from the starting value: an entry that begins empty uses
        // GOLD and keeps it while the user types.
        root.call({"entry", entry, "-textvariable", var.name(), "-font", (*F)[F_BODY], "-width", 14, "-bg",
                   s(SURFACE), "-fg", s(shown.empty() ? GOLD : TEXT), "-highlightthickness", 1,
                   "-highlightbackground", s(BORDER), "-relief", "flat"});
        root.call({"pack", entry, "-fill", "x"});
        // The variable moves into the dialog so that the confirm action can read it by key after
        // this function has returned; the entry is tied to it by name.
        d->page_vars.emplace_back(std::string(key), std::move(var));
        ++i;
    }
    d->one_txt = tr("review_one_column");
    d->two_txt = tr("review_two_column");
    d->none_txt = tr("q_none");
    // An absent column count becomes a none value, which columns_display_value shows as unset.
    const Value cols = tg.columns ? Value(*tg.columns) : Value();
    d->columns_var = root.var(columns_display_value(cols, d->none_txt, d->one_txt, d->two_txt));
    // An empty paper name counts as unset, just like an absent one; the page number position below
    // follows the same rule.
    d->paper_var = root.var(tg.paper_size && !tg.paper_size->empty() ? *tg.paper_size : d->none_txt);
    d->pn_var = root.var(tg.page_number_position && !tg.page_number_position->empty() ? *tg.page_number_position
                                                                                      : d->none_txt);
    // Binds the box by the variable's name, so var must be one of the dialog's members and not a
    // temporary. Being readonly, the box takes no typing, but a value from the target that is not
    // in the list is still shown until another is picked.
    auto chooser = [&](const std::string& row, const tk::Var& var, int width, std::vector<tk::Obj> values) {
        const std::string c = row + "." + root.unique_name("cb");
        root.call({"ttk::combobox", c, "-state", "readonly", "-textvariable", var.name(), "-width", width, "-values",
                   tk::Obj::list(values)});
        root.call({"pack", c, "-side", "left"});
    };
    const std::string row1 = body + "." + root.unique_name("row");
    root.call({"frame", row1, "-bg", s(SURFACE)});
    root.call({"pack", row1, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({4, 8})});
    root.call({"pack", label(row1, tr("review_columns"), TEXT_2, F_FOOT), "-side", "left", "-padx",
               tk::Obj::list({0, 8})});
    chooser(row1, d->columns_var, 18, {d->none_txt, d->one_txt, d->two_txt});
    root.call({"pack", label(row1, tr("review_paper_size"), TEXT_2, F_FOOT), "-side", "left", "-padx",
               tk::Obj::list({18, 8})});
    // The unset choice leads the list, so the user can return to it after picking a size.
    std::vector<tk::Obj> papers{d->none_txt};
    for (const auto& p : engine::PAPER_SIZES) papers.emplace_back(p.name);
    chooser(row1, d->paper_var, 14, papers);
    const std::string row2 = body + "." + root.unique_name("row");
    root.call({"frame", row2, "-bg", s(SURFACE)});
    root.call({"pack", row2, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 8})});
    root.call({"pack", label(row2, tr("review_page_number"), TEXT_2, F_FOOT), "-side", "left", "-padx",
               tk::Obj::list({0, 8})});
    std::vector<tk::Obj> positions{d->none_txt};
    for (auto p : engine::PAGE_NUMBER_POSITIONS) positions.emplace_back(p);
    chooser(row2, d->pn_var, 18, positions);

    // The read-only sections: every line its field's label, ": " and a
    // value text; a value that cannot be shown reads empty.
    const std::string none = d->none_txt, on = tr("review_enabled"), off = tr("review_disabled");
    // Adds one wrapped line of text to the body; the read-only sections are mostly built from it.
    auto line = [&](const std::string& text) {
        const std::string l = label(body, text, TEXT, F_SMALL);
        root.call({l, "configure", "-wraplength", 600});
        root.call({"pack", l, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 2})});
        _auto_wrap(*this, l, body, 12);
    };
    // Uses the questionnaire's own wording for a field, and the bare key when the schema does not
    // know it.
    auto field_label = [&](std::string_view key) {
        const engine::QuestionnaireField* f = engine::find_schema_field(key);
        if (!f) return std::string(key);
        return questionnaire_label(lang, *f);
    };
    auto field = [&](std::string_view key, char kind, const std::string& unit = {}) {
        std::string value;
        guarded([&] {
            const Value v = engine::get_field(tg, key);
            if (kind == 't')
                value = tri_text(v, none, on, off);
            else if (kind == 'n')
                value = num_text(v, unit, none);
            else
                value = v.is_none() || echo(v).empty() ? none : echo(v);
        });
        line(field_label(key) + ": " + value);
    };

    _review_section(body, tr("review_headings"), SECTION_GAP);
    // Sorted explicitly, so the rows run by level whatever order the map yields.
    std::vector<std::int64_t> levels;
    for (const auto& [lvl, rule] : tg.heading_formats) levels.push_back(lvl);
    std::sort(levels.begin(), levels.end());
    if (!levels.empty()) {
        const std::string table = body + "." + root.unique_name("headings");
        root.call({"frame", table, "-bg", s(SURFACE)});
        root.call({"pack", table, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 4})});
        // The nine titles and the nine cells below are matched by position; adding a column means
        // changing both arrays and both loop bounds.
        const char* titles[] = {"review_lvl", "q_h_font", "q_h_size", "q_h_bold", "q_h_italic",
                                "review_align", "q_h_indent", "q_h_num", "review_upper"};
        for (int c = 0; c < 9; ++c)
            root.call({"grid", label(table, tr(titles[c]), TEXT_2, F_FOOT), "-row", 0, "-column", c, "-sticky", "w",
                       "-padx", tk::Obj::list({0, 6})});
        // Rows follow the order of the levels and not their numbers: levels 1 and 3 fill rows 1
        // and 2, with no gap.
        int r = 1;
        for (std::int64_t lvl : levels) {
            // The result of find needs no end check, because lvl was taken from this same map and
            // nothing changes it in between.
            const engine::HeadingLevelRule& rule = tg.heading_formats.find(lvl)->second;
            auto get = [&](const char* k) {
                const Value* v = rule.find(k);
                return v ? *v : Value();
            };
            // A rule may carry only a yes/no "indent"; when it is truthy and no measure is given,
            // 0.5 is shown. An explicit indent_in of 0 is not none, so it stays 0.
            Value indent = get("indent_in");
            if (indent.is_none() && get("indent").truthy()) indent = Value(0.5);
            auto or_none = [&](const Value& v) { return v.is_none() || echo(v).empty() ? none : echo(v); };
            const std::string cells[] = {std::to_string(lvl),        or_none(get("font_family")),
                                         or_none(get("size_pt")),    tri_text(get("bold"), none, on, off),
                                         tri_text(get("italic"), none, on, off), or_none(get("alignment")),
                                         or_none(indent),            or_none(get("number_prefix")),
                                         tri_text(get("uppercase"), none, on, off)};
            for (int c = 0; c < 9; ++c)
                root.call({"grid", label(table, cells[c], TEXT, F_SMALL), "-row", r, "-column", c, "-sticky", "w",
                           "-padx", tk::Obj::list({0, 6})});
            ++r;
        }
    } else {
        // Stays null if the lookup fails; each later use tests it, and the note is then built from
        // the target alone.
        const specs::StyleSpec* spec = nullptr;
        guarded([&] { spec = &specs::resolve_spec(tg); });
        // The target's own level count wins; an absent, zero or negative one falls back to the
        // style's count.
        std::int64_t n = tg.heading_levels.value_or(0);
        if (n <= 0 && spec) n = spec->heading_levels;
        std::string name = spec ? spec->name : std::string();
        // A style without a name, or no style at all, falls back to the target's key, and to empty
        // text if that is absent too.
        if (name.empty()) name = tg.spec_key.value_or("");
        const bool baseline = specs::spec_is_baseline(tg);
        // Picks one of four notes for a target without heading formats. With a built-in style, n =
        // 0 says headings are not required and n = 3 states the levels, both in the quiet colour.
        // Without one, n = 3 says the levels have no formats and n = 0 keeps this default; both of
        // these stay in GOLD.
        std::string key = "review_headings_missing";
        std::string_view fg = GOLD;
        if (baseline && n <= 0) {
            key = "review_headings_not_required";
            fg = TEXT_2;
        } else if (n > 0 && baseline) {
            key = "review_headings_levels_only";
            fg = TEXT_2;
        } else if (n > 0) {
            key = "review_headings_levels_no_formats";
        }
        // The name and count are filled in by plain text replacement, so a translation may use
        // either placeholder or leave it out.
        std::string note = text::replace(tr(key), "{name}", name);
        note = text::replace(note, "{n}", std::to_string(n));
        const std::string l = label(body, note, fg, F_HELP);
        root.call({l, "configure", "-wraplength", 600});
        root.call({"pack", l, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 6})});
        _auto_wrap(*this, l, body, 12);
    }

    _review_section(body, tr("review_refs"), SECTION_GAP);
    // Written out rather than passed to field, because an absent style reads as the
    // "review_missing" text here and not as the usual unset text.
    line(field_label("reference_style") + ": " +
         (tg.reference_style && !tg.reference_style->empty() ? *tg.reference_style : tr("review_missing")));
    field("reference_hanging_indent_in", 'n', "\u2033");
    field("reference_numbered", 't');
    field("reference_font_family", 's');
    field("reference_size_pt", 'n', "pt");
    field("reference_line_spacing", 'n', "x");
    field("reference_new_page", 't');
    field("reference_heading_bold", 't');
    field("reference_heading_centered", 't');

    _review_section(body, tr("review_frontmatter"), SECTION_GAP);
    field("abstract_first_line_indent_in", 'n', "\u2033");
    field("abstract_new_page", 't');
    field("running_head_required", 't');
    field("page_number_include_author_name", 't');
    field("caption_font_size_pt", 'n', "pt");
    field("caption_line_spacing", 'n', "x");
    field("caption_position_table", 's');
    field("caption_position_figure", 's');
    field("table_lines", 's');
    field("equation_alignment", 's');
    field("equation_number_position", 's');
    field("equation_size_pt", 'n', "pt");
    field("equation_line_spacing", 'n', "x");
    field("equation_space_before_pt", 'n', "pt");
    field("equation_space_after_pt", 'n', "pt");

    // The style rules the check takes from the resolved built-in style, or
    // a word that there is none; built once, from the style's own values.
    _review_section(body, tr("review_style"), SECTION_GAP);
    for (const std::string& rule : review_style_lines(tg, on, off, tr("review_missing"))) line(rule);

    // The action is handed to the window, which the dialog owns. A shared pointer in the lambda
    // would make the dialog hold itself alive, so a weak one is captured.
    std::weak_ptr<ReviewDialog> weak = d;
    d->win->add_primary_action(tr("review_confirm"), [this, weak] {
        // From here on dlg keeps the dialog and its target alive until the action ends, even if
        // the window closes during the check.
        auto dlg = weak.lock();
        if (!dlg) return;
        // A numeric entry that is not a number is refused, never dropped.
        for (const auto& [key, var] : dlg->page_vars) {
            // Only the keys listed as numeric are parsed; entries such as the body font go through
            // as free text.
            if (std::find(engine::PAGE_FLOAT_KEYS.begin(), engine::PAGE_FLOAT_KEYS.end(), key) ==
                engine::PAGE_FLOAT_KEYS.end())
                continue;
            // A blank numeric entry is allowed and passes on as an empty edit. The first bad entry
            // ends the action with the dialog still open, so the user can correct it.
            const std::string typed = text::strip(var.get());
            if (!typed.empty() && !parse_float(typed)) {
                dialogs().show_warning(tr("q_bad_number_title"), tr("q_bad_number", review_page_label(key), typed));
                return;
            }
        }
        // Every page entry is sent, changed or not, as the raw text in its box; the stripping
        // above served the test alone.
        engine::PageEdits edits;
        for (const auto& [key, var] : dlg->page_vars) edits[key] = var.get();
        // The columns box holds a translated text, so it is converted to "1", "2" or empty before
        // it joins the edits.
        edits["columns"] = columns_edit_value(dlg->columns_var.get(), dlg->none_txt, dlg->two_txt);
        edits["paper_size"] = dlg->paper_var.get();
        edits["page_number_position"] = dlg->pn_var.get();
        // A value no page can hold is refused as the questionnaire refuses it.
        try {
            // Writes into the dialog's own target, the one the check receives below. A refused
            // value returns before the check starts and leaves the dialog open with the typed
            // texts in place.
            engine::apply_page_overrides(dlg->target, edits);
        } catch (const engine::TargetValueError& e) {
            dialogs().show_warning(tr("q_value_refused_title"), refused_value_text(e, lang));
            return;
        }
        _execute_check(dlg->target, dlg->win->path());
    });
    d->win->add_cancel_action(tr("review_back"));
    // Called last, when all the sections and both actions are in the window, so that it works on
    // the finished content.
    _fit_modal(*d->win, 680);
}

}  // namespace mq::ui
