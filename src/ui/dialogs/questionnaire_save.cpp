// Saving the questionnaire: every control turned back into its answer,
// numbers refused when they do not read, values outside their usual range
// listed and confirmed, then the answers replace the window's whole.
#include <cmath>

#include "core/text.h"
#include "engine/questionnaire/value_limits.h"
#include "ui/app/app.h"
#include "ui/dialogs/questionnaire_dialog.h"
#include "ui/services/questionnaire_labels.h"
#include "ui/workflow/failure_text.h"

namespace mq::ui {

namespace {

// Reads every control into a new map, checks it, and replaces app.questionnaire_data in one step
// at the end. Schema fields come first, then a limit check over the collected answers, then the
// visible heading rows. A number that does not parse, or a value that engine::value_limit_problem
// rejects, shows a warning box and returns with the dialog open and the old answers untouched.
// Values merely outside a usual range, such as low to high here, collect in warnings and are put
// to the user in a single question.
struct HeadingNumber {
    std::string_view row_key, engine_key, label_key;
    double low, high;
    std::string_view range_text;
};
// Both bounds are inside the range: a size of 72 passes quietly and 73 adds a warning. range_text
// is what the user reads, so it must change together with the numbers.
constexpr HeadingNumber HEADING_NUMBERS[] = {
    {"size", "size_pt", "q_h_size", 6.0, 72.0, "6–72"},
    {"indent", "indent_in", "q_h_indent", 0.0, 3.0, "0–3"},
    {"space_before", "space_before_pt", "q_h_before", 0.0, 120.0, "0–120"},
    {"space_after", "space_after_pt", "q_h_after", 0.0, 120.0, "0–120"},
    {"line_spacing", "line_spacing", "q_h_lsp", 0.5, 5.0, "0.5–5"},
};

// Pairs the key stored for a level with the key of the row variable that holds its yes, no or
// unset text.
struct HeadingFlag {
    std::string_view engine_key, row_key;
};
constexpr HeadingFlag HEADING_FLAGS[] = {{"bold", "bold"},
                                         {"italic", "italic"},
                                         {"uppercase", "upper"},
                                         {"run_in", "runin"},
                                         {"page_break_before", "page_break_before"}};

// Written as a negated inside test so that NaN, which fails every comparison, counts as outside.
bool outside(double v, double low, double high) { return !(v >= low && v <= high); }

}  // namespace

void QuestionnaireDialog::_save() {
    // The dialog may close under this call; keep its state until the end.
    const auto keep = shared_from_this();
    const std::string& lang = app.lang;
    const std::string yes = app.tr("bool_yes"), no = app.tr("bool_no");
    auto bad_number = [&](const std::string& name, const std::string& text) {
        hooks.boxes->showwarning(app.tr("q_bad_number_title"), app.tr("q_bad_number", name, text), win->path());
    };
    // A value the check would refuse is refused here, by the same limits.
    auto refused = [&](const std::string& name, const std::string& text, const std::string& problem) {
        hooks.boxes->showwarning(app.tr("q_value_refused_title"),
                                 app.tr("q_value_refused", name, text, limit_text(problem, lang)), win->path());
    };

    // Starts empty rather than from the old answers, so a field the user has blanked loses its key
    // when this map takes over.
    Map data;
    std::vector<std::string> warnings;
    for (const auto& field : engine::questionnaire_schema()) {
        const std::string& key = field.key;
        auto it = vars_.find(key);
        // The columns answer comes from col_var, not vars_, and is stored as text; any other shown
        // text leaves it unset.
        if (key == "columns") {
            const std::string shown = col_var->get();
            if (shown == two_txt) data.set(key, "2");
            else if (shown == one_txt) data.set(key, "1");
            continue;
        }
        if (it == vars_.end()) continue;
        const std::string shown = it->second.get(tk);
        // An explicit no is stored as false, which stays distinct from a field left unset.
        if (field.type == engine::FieldType::Tri || field.type == engine::FieldType::Bool) {
            if (shown == yes) data.set(key, true);
            else if (shown == no) data.set(key, false);
            continue;
        }
        const std::string val = text::strip(shown);
        if (val.empty() || val == none_txt) continue;
        if (field.type == engine::FieldType::Choice) {
            Value v = _opt_val(choice_pairs(lang, field), val);
            if (!v.is_none()) data.set(key, std::move(v));
            continue;
        }
        if (field.type == engine::FieldType::Float || field.type == engine::FieldType::Int) {
            // A whole-number field takes only a whole number, as the engine
            // reads it.
            const std::optional<double> number = field.type == engine::FieldType::Int
                                                     ? (parse_int(val) ? parse_float(val) : std::nullopt)
                                                     : parse_float(val);
            if (!number) {
                bad_number(questionnaire_label(lang, field), val);
                return;
            }
            if (auto r = engine::field_ranges().find(key); r != engine::field_ranges().end()) {
                const engine::FieldRange& range = r->second;
                if (outside(*number, range.low.as_double(), range.high.as_double()))
                    warnings.push_back(py_format("%s = %s  (%s–%s)", questionnaire_label(lang, field), val,
                                                 range.low.str(), range.high.str()));
            }
        }
        // Plain fields keep the stripped text, not the parsed number: " 12 " is stored as "12".
        data.set(key, val);
    }
    // A second pass, because the limit check also receives the whole map and must see every
    // field's answer, not just those read so far.
    for (const auto& field : engine::questionnaire_schema()) {
        const Value* v = data.find(field.key);
        if (!v) continue;
        if (const std::optional<std::string> problem = engine::value_limit_problem(field.key, *v, data)) {
            const std::string* shown = v->as_text();
            refused(questionnaire_label(lang, field), shown ? *shown : v->str(), *problem);
            return;
        }
    }

    Map hf_out;
    if (heading_rows) {
        for (const HeadingTableRow& row : *heading_rows) {
            // What was typed into a row that is now hidden is not saved.
            if (!row.show) continue;
            Map item;
            // An unknown row_key gives empty text, which the callers treat as unset.
            auto text_of = [&](std::string_view row_key) {
                auto v = row.vars.find(std::string(row_key));
                return v == row.vars.end() ? std::string() : v->second->get();
            };
            if (std::string font = text::strip(text_of("font")); !font.empty()) {
                if (const std::optional<std::string> problem =
                        engine::value_limit_problem("font_family", Value(font), Map{})) {
                    refused(py_format("%s · %s", app.tr("q_h_lvl", row.lvl), app.tr("q_h_font")), font, *problem);
                    return;
                }
                item.set("font_family", font);
            }
            for (const HeadingNumber& col : HEADING_NUMBERS) {
                const std::string txt = text::strip(text_of(col.row_key));
                if (txt.empty()) continue;
                const std::optional<double> number = parse_float(txt);
                const std::string name = py_format("%s · %s", app.tr("q_h_lvl", row.lvl), app.tr(col.label_key));
                if (!number) {
                    bad_number(name, txt);
                    return;
                }
                if (const std::optional<std::string> problem =
                        engine::value_limit_problem(col.engine_key, Value(*number), Map{})) {
                    refused(name, txt, *problem);
                    return;
                }
                // Unlike plain fields, heading numbers are stored as numbers. The hard limits have
                // passed by now, so the range test below can only warn.
                item.set(std::string(col.engine_key), *number);
                if (outside(*number, col.low, col.high))
                    warnings.push_back(py_format("%s = %s  (%s)", name, txt, col.range_text));
            }
            if (hf_opts) {
                if (Value v = _opt_val(hf_opts->aligns, text_of("align")); !v.is_none()) item.set("alignment", v);
                if (Value v = _opt_val(hf_opts->prefixes, text_of("num")); !v.is_none()) item.set("number_prefix", v);
                for (const HeadingFlag& flag : HEADING_FLAGS)
                    if (Value v = _opt_val(hf_opts->tris, text_of(flag.row_key)); !v.is_none())
                        item.set(std::string(flag.engine_key), v);
            }
            // A level with nothing set gets no entry. The key is the level as text, such as "3",
            // which saved_level parses back when the table is next built.
            if (!item.empty()) hf_out.set(std::to_string(row.lvl), Value(std::move(item)));
        }
    }
    if (!hf_out.empty()) data.set("heading_formats", Value(std::move(hf_out)));

    if (!warnings.empty()) {
        std::string lines;
        for (std::size_t i = 0; i < warnings.size(); ++i) lines += (i ? "\n" : "") + warnings[i];
        // Answering no returns to the open dialog with nothing stored.
        if (!hooks.boxes->askyesno(app.tr("q_range_title"), app.tr("q_range_body", lines), win->path())) return;
    }

    // The first change outside the dialog; every refusal above returns before it.
    app.questionnaire_data = std::move(data);
    hooks.remember();
    hooks.boxes->showinfo(app.tr("q_saved_title"), app.tr("q_saved"), win->path());
    // Copied before the window closes, so the final call does not depend on what closing does to
    // the hooks.
    const auto input_changed = hooks.input_changed;
    app._close_one(win->path());
    input_changed();
}

}  // namespace mq::ui
