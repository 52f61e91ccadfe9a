// Edit tracking and the reference-style pre-fill: picking APA, MLA or IEEE
// fills the reference and caption fields the user has not set from that
// style guide's target, and says so in a hint above the first section.
#include <algorithm>

#include "core/text.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/catalogue.h"
#include "ui/app/app.h"
#include "ui/dialogs/questionnaire_dialog.h"
#include "ui/services/questionnaire_labels.h"

namespace mq::ui {

namespace {

// A style value as an entry shows it: numbers in their shortest form with
// ".0" kept on whole values, texts as they are.
std::string prefill_text(const Value& v) {
    if (auto d = v.as_number()) return float_repr(*d);
    return v.str();
}

}  // namespace

void QuestionnaireDialog::_note_touch(const std::string& key) {
    if (!prefilling) touched.insert(key);
}

std::optional<std::string> QuestionnaireDialog::_ref_style_value() {
    auto it = vars_.find("reference_style");
    if (it == vars_.end()) return std::nullopt;
    OptPairs pairs;
    for (std::string_view v : specs::REFERENCE_STYLE_CHOICES)
        pairs.emplace_back(Value(v), questionnaire_option(app.lang, "reference_style", v));
    const Value value = _opt_val(pairs, text::strip(it->second.get(tk)));
    if (const std::string* s = value.as_text()) return *s;
    return std::nullopt;
}

void QuestionnaireDialog::_on_style_change() {
    if (prefilling) return;
    const auto style = _ref_style_value();
    if (style && std::find(specs::REFERENCE_STYLE_KEYS.begin(), specs::REFERENCE_STYLE_KEYS.end(), *style) !=
                     specs::REFERENCE_STYLE_KEYS.end())
        _apply_spec_defaults(*style);
}

void QuestionnaireDialog::_apply_spec_defaults(const std::string& style_key) {
    engine::TargetProfile t;
    try {
        t = engine::target_from_spec(style_key);
    } catch (...) {
        return;
    }
    const std::string yes = app.tr("bool_yes"), no = app.tr("bool_no");
    prefilling = true;
    try {
        for (const auto& field : engine::questionnaire_schema()) {
            if (field.group != "reference" || field.key == "reference_style") continue;
            auto it = vars_.find(field.key);
            if (it == vars_.end() || touched.count(field.key)) continue;
            const QField& entry = it->second;
            const Value val = engine::is_target_field(field.key) ? engine::get_field(t, field.key) : Value();
            // An untouched field is blank or holds an earlier style's value:
            // either way it now shows this style's value, or nothing.
            const std::string unset = entry.kind == "str" && field.options.empty() ? std::string() : none_txt;
            std::string text = unset;
            if (entry.kind == "tri") {
                if (!val.is_none()) text = val.truthy() ? yes : no;
            } else if (entry.kind == "bool") {
                if (val.is_bool()) text = *val.as_bool() ? yes : no;
            } else if (entry.kind == "str") {
                if (!val.is_none()) {
                    const std::string shown = prefill_text(val);
                    if (field.options.empty() ||
                        std::find(field.options.begin(), field.options.end(), shown) != field.options.end())
                        text = shown;
                }
            } else {
                continue;
            }
            entry.set(tk, text);
        }
    } catch (...) {
        prefilling = false;
        throw;
    }
    prefilling = false;
    _show_prefill_hint(style_key);
}

void QuestionnaireDialog::_show_prefill_hint(const std::string& style_key) {
    tk.call({prefill_lbl, "configure", "-text", app.tr("q_prefilled", style_key)});
    try {
        tk.call({"pack", prefill_lbl, "-fill", "x", "-pady", tk::Obj::list({4, 0}), "-before", first_wrap});
    } catch (...) {
        tk.call({"pack", prefill_lbl, "-fill", "x", "-pady", tk::Obj::list({4, 0})});
    }
}

}  // namespace mq::ui
