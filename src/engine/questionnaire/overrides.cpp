/*
 * Applies the user's page edits to a target: each text is trimmed, sent by its key to the columns,
 * page or clearable-row handling, and stored with the origin "user" if it changes something. Text
 * that cannot be read is ignored, whereas a readable value beyond the limits makes
 * apply_page_overrides throw. The edits go to a copy that replaces the target after the limits are
 * checked, so an error leaves no half-applied edits.
 */
#include "engine/questionnaire/overrides.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/questionnaire/value_limits.h"
#include "engine/profile/paper_size.h"
#include "engine/questionnaire/schema.h"

namespace mq::engine {

namespace {

using mq::Value;

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& items, std::string_view s) {
    return std::find(items.begin(), items.end(), s) != items.end();
}

bool is_paper_size_name(std::string_view s) {
    return std::any_of(PAPER_SIZES.begin(), PAPER_SIZES.end(),
                       [&](const PaperSize& p) { return p.name == s; });
}

std::optional<bool> yes_no(std::string_view s) {
    const std::string lowered = text::lower(s);
    if (is_yes_word(lowered)) return true;
    if (is_no_word(lowered)) return false;
    return std::nullopt;
}

// Value and origin are written together, so that a stored field does not keep the tag of the
// source it replaced.
void store(TargetProfile& target, std::string_view key, const Value& value) {
    set_field(target, key, value);
    target.resolution[std::string(key)] = "user";
}

// Drops the origin along with the value, since a field without a value has no source to name. An
// already absent field is left alone.
void clear(TargetProfile& target, std::string_view key) {
    if (get_field(target, key).is_none()) return;
    set_field(target, key, Value());
    erase_resolution(target, key);
}

// With fold set, the text is lowered before the comparison and the lowered form is returned, so
// the allowed words must be in lower case. None stands for "not among them".
Value parse_choice(const std::string& s, std::initializer_list<std::string_view> allowed, bool fold) {
    const std::string v = fold ? text::lower(s) : s;
    for (auto a : allowed)
        if (a == v) return Value(v);
    return Value();
}

Value parse_float_text(const std::string& s) {
    if (auto d = parse_float(s)) return Value(*d);
    return Value();
}

Value parse_truth(const std::string& s) {
    if (auto b = yes_no(s)) return Value(*b);
    return Value();
}

// The clearable rows: how a text is read (none: ignore it) and when the
// value read counts as no change.
struct ClearableRow {
    // The name of a target field, used both to find the row and to read and write the field.
    std::string_view key;
    // Returns none for a text it cannot read, which apply_edits takes as no edit at all.
    Value (*parse)(const std::string&);
    // Decides whether the edit is dropped. This matters beyond the value, because storing an equal
    // one would still change its origin to "user".
    bool (*unchanged)(const Value& current, const Value& parsed);
};

// An absent field does not equal a parsed value, so the first value entered is stored.
bool same_value(const Value& current, const Value& parsed) { return current == parsed; }

// Absent counts as false.
bool same_truth(const Value& current, const Value& parsed) { return current.truthy() == parsed.truthy(); }

// Absent differs from false.
bool same_tri(const Value& current, const Value& parsed) { return current.is_bool() && current == parsed; }

Value parse_paper(const std::string& s) { return is_paper_size_name(s) ? Value(s) : Value(); }
Value parse_position(const std::string& s) { return one_of(PAGE_NUMBER_POSITIONS, s) ? Value(s) : Value(); }
Value parse_heading_alignment(const std::string& s) { return parse_choice(s, {"left", "center"}, true); }
Value parse_caption_position(const std::string& s) { return parse_choice(s, {"top", "bottom"}, true); }
// Case and hyphens are evened out first, so "Three-Line" gives "three_line"; parse_choice
// therefore need not fold again.
Value parse_table_lines(const std::string& s) {
    return parse_choice(text::replace(text::lower(s), "-", "_"), {"three_line", "boxed"}, false);
}

// The third column matters for a "no" on an absent field: same_truth treats it as no change and
// stores nothing, while same_tri stores false, which keeps "not wanted" apart from "not stated".
constexpr ClearableRow CLEARABLE_ROWS[] = {
    {"paper_size", parse_paper, same_value},
    {"page_number_position", parse_position, same_value},
    {"abstract_first_line_indent_in", parse_float_text, same_value},
    {"keywords_indent_in", parse_float_text, same_value},
    {"caption_font_size_pt", parse_float_text, same_value},
    {"caption_line_spacing", parse_float_text, same_value},
    {"abstract_new_page", parse_truth, same_truth},
    {"running_head_required", parse_truth, same_truth},
    {"page_number_include_author_name", parse_truth, same_truth},
    {"abstract_heading_bold", parse_truth, same_tri},
    {"abstract_heading_italic", parse_truth, same_tri},
    {"keywords_label_italic", parse_truth, same_tri},
    {"abstract_heading_alignment", parse_heading_alignment, same_value},
    {"caption_position_table", parse_caption_position, same_value},
    {"caption_position_figure", parse_caption_position, same_value},
    {"table_lines", parse_table_lines, same_value},
};

// Null means the key is not clearable; apply_edits then ignores the edit.
const ClearableRow* find_row(std::string_view key) {
    for (const auto& row : CLEARABLE_ROWS)
        if (row.key == key) return &row;
    return nullptr;
}

// Unreadable text and counts below 1 leave the columns as they are. There is no upper bound here,
// as the value limits are tested once all edits are in.
void apply_columns(TargetProfile& target, const std::string& s) {
    const auto n = parse_int(s);
    if (!n || *n < 1) return;
    // An unchanged count returns early so that its present origin is kept.
    if (target.columns && *target.columns == *n) return;
    store(target, "columns", Value(*n));
}

// Page keys do not clear: an empty text or a clear word leaves the value.
void apply_page_key(TargetProfile& target, std::string_view key, const std::string& s) {
    // Must come before the number parsing and the store: for a page key that holds text, a clear
    // word would otherwise be saved as the value itself.
    if (one_of(CLEAR_WORDS, s)) return;
    Value value(s);
    // Page keys outside PAGE_FLOAT_KEYS keep the text as typed; the listed ones must read as a
    // number or the edit is dropped.
    if (one_of(PAGE_FLOAT_KEYS, key)) {
        value = parse_float_text(s);
        if (value.is_none()) return;
    }
    const Value* current = target.page.find(key);
    const std::string current_text = current && !current->is_none() ? current->str() : std::string();
    // Compared with the printed form of the current value, an absent one counting as empty text. A
    // match leaves both value and origin alone.
    if (s == current_text) return;
    target.page.set(Value(key), std::move(value));
    target.resolution[std::string(key)] = "user";
}

void apply_edits(TargetProfile& target, const PageEdits& edits) {
    for (const auto& [key, raw] : edits) {
        // An absent edit is treated like an empty text.
        const std::string s = text::strip(raw.value_or(std::string()));
        if (key == "columns") {
            apply_columns(target, s);
        } else if (is_page_key(key)) {
            apply_page_key(target, key, s);
        } else if (const ClearableRow* row = find_row(key)) {
            // Tested before parsing, because parse would return none for an unreadable word and
            // the wish to clear the field would be lost.
            if (one_of(CLEAR_WORDS, s)) {
                clear(target, key);
                continue;
            }
            const Value parsed = row->parse(s);
            if (parsed.is_none()) continue;
            if (row->unchanged(get_field(target, key), parsed)) continue;
            store(target, key, parsed);
        }
    }
}

}  // namespace

void apply_page_overrides(TargetProfile& target, const PageEdits& edits) {
    // Edited on a copy: a value no page can hold leaves the target as it was.
    TargetProfile edited = target;
    apply_edits(edited, edits);
    const mq::Map before = stated_values(target);
    const mq::Map values = stated_values(edited);
    for (const auto& [key, raw] : edits) {
        // Looked up by the edited keys alone, so a value from another source that is beyond the
        // limits does not block an edit elsewhere. A key that was cleared has no value and needs
        // no check.
        const mq::Value* v = values.find(key);
        const mq::Value* was = before.find(key);
        if (!v || (was && *was == *v)) continue;  // only the values the user changed
        // Gets the full set of edited values as well, so a limit can be judged with all edits in
        // place and does not depend on their order.
        if (auto problem = value_limit_problem(key, *v, values))
            throw TargetValueError(key, *v, *problem);
    }
    target = std::move(edited);
}

}  // namespace mq::engine
