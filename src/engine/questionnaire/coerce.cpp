/*
 * Turns raw questionnaire answers into typed values, by schema entry for the main answers and by
 * key name for the rules of one heading level. coerce looks up each schema key, has wrong_kind
 * turn down answers of an unfit type, and then lets convert read the rest through answer_number,
 * answer_int and the text helpers. That order matters, because the converters alone would accept a
 * truth value as a number. An empty optional means "not readable" throughout: coerce turns it into
 * an error unless the answer is blank, while coerce_heading_level leaves the entry out.
 */
#include "engine/questionnaire/coerce.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/questionnaire/value_limits.h"

namespace mq::engine {

namespace {

using mq::Value;

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& items, std::string_view s) {
    return std::find(items.begin(), items.end(), s) != items.end();
}

std::string trimmed_text(const Value& answer) { return text::strip(answer_text(answer)); }

std::string lowered_text(const Value& answer) { return text::lower(trimmed_text(answer)); }

// A "bool" answer and a rule's truth keys: a text is true only as a yes word;
// anything else counts by its truth.
bool answer_truth(const Value& answer) {
    // Text needs its own test because a non-empty text such as "no" could otherwise count as true
    // merely for being there.
    if (answer.is_text()) return is_yes_word(lowered_text(answer));
    return answer.truthy();
}

// A "tri" answer: a truth value as it is, else a yes or no word.
std::optional<bool> answer_tri(const Value& answer) {
    if (answer.is_bool()) return *answer.as_bool();
    const std::string s = lowered_text(answer);
    if (is_yes_word(s)) return true;
    if (is_no_word(s)) return false;
    return std::nullopt;
}

std::optional<Value> answer_choice(const QuestionnaireField& field, const Value& answer) {
    const std::string s = trimmed_text(answer);
    // A choice field without options accepts the trimmed text as it is.
    if (field.options.empty()) return Value(s);
    const std::string wanted = text::lower(s);
    for (const auto& option : field.options)
        if (text::lower(option) == wanted) return Value(option);
    return std::nullopt;
}

// Expects an answer that wrong_kind has let through. An empty result means the text or number
// could not be read as the field's type.
std::optional<Value> convert(const QuestionnaireField& field, const Value& answer) {
    switch (field.type) {
        case FieldType::Tri:
            if (auto b = answer_tri(answer)) return Value(*b);
            return std::nullopt;
        case FieldType::Float:
            if (auto d = answer_number(answer)) return Value(*d);
            return std::nullopt;
        case FieldType::Int:
            // A count is whole: 2.5 columns is no answer, not 2.
            if (auto d = answer.as_float(); d && *d != std::trunc(*d)) return std::nullopt;
            // A float 3.0 passes the test above and becomes 3. Infinity passes too, as it equals
            // its own truncation, and is turned down here by answer_int; nan already fails above
            // because it differs from itself.
            if (auto i = answer_int(answer)) return Value(*i);
            return std::nullopt;
        case FieldType::Bool:
            // This case has no failing result: an unknown word would simply become false.
            // wrong_kind therefore has to refuse such words beforehand.
            return Value(answer_truth(answer));
        case FieldType::Choice:
            return answer_choice(field, answer);
        case FieldType::Str:
            break;
    }
    return Value(trimmed_text(answer));
}

// What a field of this type takes, for the error on an answer it cannot read.
std::string expected_of(const QuestionnaireField& field) {
    switch (field.type) {
        case FieldType::Tri:
        case FieldType::Bool:
            return "yes or no (true or false) is expected";
        case FieldType::Float:
            return "a number is expected";
        case FieldType::Int:
            return "a whole number is expected";
        case FieldType::Choice: {
            std::string out = "one of ";
            for (std::size_t i = 0; i < field.options.size(); ++i) out += (i ? ", " : "") + field.options[i];
            return out + " is expected";
        }
        case FieldType::Str:
            break;
    }
    // A Str field is known as a font field by the ending of its key alone, so a new font key needs
    // one of these endings to get the fitting message.
    if (field.key.ends_with("font_family") || field.key.ends_with("_font"))
        return "a font name is expected, such as Times New Roman";
    return "a text is expected";
}

// An answer of a type its field does not take: a list or a mapping
// anywhere, a number or truth value where a text goes, a word that is not
// yes or no where a truth value goes.
bool wrong_kind(const QuestionnaireField& field, const Value& answer) {
    // No field type takes a container, and convert would otherwise turn one into its text form for
    // a Str or Choice field.
    if (answer.is_list() || answer.is_map() || answer.is_set()) return true;
    switch (field.type) {
        case FieldType::Str:
            // A number is refused and not turned into text: 12 as a font name is an error, not the
            // font "12".
            return !answer.is_text();
        case FieldType::Float:
        case FieldType::Int:
            return answer.is_bool();  // YAML reads "yes" as true: no number was meant
        case FieldType::Bool: {
            if (answer.is_bool()) return false;
            // Of the numbers, just 0 and 1 stand for a truth value; 2 is refused although it would
            // count as true.
            if (const auto n = answer.as_number()) return *n != 0 && *n != 1;
            const std::string s = lowered_text(answer);
            return !s.empty() && !is_yes_word(s) && !is_no_word(s);
        }
        default:
            // Tri and Choice answers are judged by convert, which compares their text form. A
            // number can thus match an option: 2 fits an option spelled "2".
            return false;
    }
}

// Tests for none and the empty text, not for truth, so that false and 0 still count as answers.
bool skipped(const Value& answer) {
    if (answer.is_none()) return true;
    const std::string* s = answer.as_text();
    return s && s->empty();
}

constexpr std::array<std::string_view, 7> RULE_TRUTH_KEYS{
    "bold", "italic", "run_in", "indent", "uppercase", "page_break_before", "small_caps"};
constexpr std::array<std::string_view, 5> RULE_NUMBER_KEYS{"indent_in", "size_pt", "space_before_pt",
                                                           "space_after_pt", "line_spacing"};
constexpr std::array<std::string_view, 3> NO_PREFIX_WORDS{"none", "no", "false"};

// Picks the conversion by key name, as heading rules have no schema entry. An empty result drops
// this one rule, and a key without a branch here ends the same way.
std::optional<Value> convert_rule_value(std::string_view key, const Value& answer) {
    if (one_of(RULE_TRUTH_KEYS, key)) return Value(answer_truth(answer));
    if (one_of(RULE_NUMBER_KEYS, key)) {
        if (auto d = answer_number(answer)) return Value(*d);
        return std::nullopt;
    }
    if (key == "run_in_sep") {
        std::string s = trimmed_text(answer);
        if (s == "." || s == ":") return Value(std::move(s));
        return std::nullopt;
    }
    if (key == "alignment") {
        std::string s = lowered_text(answer);
        if (one_of(HEADING_ALIGN, s)) return Value(std::move(s));
        return std::nullopt;
    }
    if (key == "number_prefix") {
        std::string s = trimmed_text(answer);
        // These words are matched in any case and mean that no prefix is stated, so the key is
        // left out. The prefixes on the next line must match exactly.
        if (one_of(NO_PREFIX_WORDS, text::lower(s))) return std::nullopt;
        if (one_of(HEADING_PREFIX, s)) return Value(std::move(s));
        return std::nullopt;
    }
    if (key == "font_family") {
        std::string s = trimmed_text(answer);
        if (s.empty()) return std::nullopt;
        return Value(std::move(s));
    }
    return std::nullopt;
}

}  // namespace

std::string answer_text(const Value& answer) { return answer.str(); }

std::optional<double> answer_number(const Value& answer) {
    std::optional<double> out;
    if (const std::string* s = answer.as_text())
        out = parse_float(*s);
    else
        out = answer.as_number(/*accept_bool=*/true);
    // Nan and infinity would pass as numbers but make no usable setting, so they count as
    // unreadable.
    if (out && !std::isfinite(*out)) return std::nullopt;
    return out;
}

// A float loses its fraction here, so 2.7 gives 2 and -2.7 gives -2. The whole-number rule for Int
// fields is kept by convert, which tests for a fraction before it calls this.
std::optional<std::int64_t> answer_int(const Value& answer) {
    if (const std::string* s = answer.as_text()) return parse_int(*s);
    if (auto i = answer.as_int()) return *i;
    if (auto b = answer.as_bool()) return *b ? 1 : 0;
    if (auto d = answer.as_float()) {
        try {
            return trunc_to_int(*d);
        } catch (const Error&) {  // nan, infinite or beyond int64
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace detail {

// The loop runs over the schema and not over raw, which gives the result its schema order and
// passes over unknown keys without a test.
mq::Map coerce(const std::vector<QuestionnaireField>& schema, const mq::Map& raw) {
    mq::Map out;
    for (const auto& field : schema) {
        const Value* answer = raw.find(field.key);
        if (!answer || skipped(*answer)) continue;
        // wrong_kind goes first because answer_number and answer_int read true as 1: without it, a
        // "yes" that YAML parsed as true would become one column.
        std::optional<Value> converted = wrong_kind(field, *answer) ? std::nullopt : convert(field, *answer);
        if (!converted) {
            // White space alone is a blank field, as good as no answer.
            if (const std::string* t = answer->as_text(); t && text::strip(*t).empty()) continue;
            // The first unreadable answer ends the whole conversion; no partly filled map is
            // returned.
            throw TargetValueError(field.key, *answer, expected_of(field));
        }
        out.set(Value(field.key), std::move(*converted));
    }
    return out;
}

HeadingLevelRule coerce_heading_level(const mq::Map& raw) {
    HeadingLevelRule out;
    for (const auto& [key, answer] : raw) {
        const std::string* name = key.as_text();
        if (!name || !one_of(HEADING_LEVEL_KEYS, *name) || skipped(answer)) continue;
        // An unreadable rule is dropped without an error, unlike in coerce: with size_pt "big" and
        // bold true, just bold is kept.
        if (auto converted = convert_rule_value(*name, answer)) out.set(key, std::move(*converted));
    }
    return out;
}

}  // namespace detail

}  // namespace mq::engine
