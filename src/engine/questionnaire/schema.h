// The questionnaire schema: every target setting that a questionnaire (by
// hand, or filled in by an AI assistant) can answer, with what the manual
// questionnaire form needs to draw it (label, section, unit, starting value,
// help text, choice options, plausible range), and the vocabulary of one
// heading level's rule.
//
// The engine never clamps an answer to a range and never applies a starting
// value; the ranges are for the form's warnings only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/value.h"
#include "core/ordered_map.h"

namespace mq::engine {

// Value type and conversion rule of an entry.
enum class FieldType { Float, Int, Str, Bool, Tri, Choice };

// "float", "int", "str", "bool", "tri", "choice".
std::string_view field_type_name(FieldType type) noexcept;

// Lowest and highest plausible answer; ints for the "int" entries.
struct FieldRange {
    mq::Number low;
    mq::Number high;
    friend bool operator==(const FieldRange&, const FieldRange&) = default;
};

struct QuestionnaireField {
    std::string key;    // a TargetProfile field name or a page key
    std::string label;  // Chinese display label
    std::string group;  // form section: "page", "table", "heading", "reference", "equation"
    FieldType type = FieldType::Str;
    std::vector<std::string> options;  // "choice" entries only, in display order
    mq::Value default_value;           // the form's starting value; "" means no answer
    std::optional<std::string> unit;  // "英寸", "磅", "倍", "级", "pt" or ""; absent for table_gap_ratio
    std::optional<FieldRange> range;  // the 42 numeric entries
    std::string help;                 // Chinese help line
};

// QUESTIONNAIRE_SCHEMA: the 74 entries, in form order. The options of
// `paper_size`, `page_number_position` and `reference_style` are copied from
// PAPER_SIZES, PAGE_NUMBER_POSITIONS and REFERENCE_STYLE_CHOICES.
const std::vector<QuestionnaireField>& questionnaire_schema();

// The entry of `key`, or nullptr.
const QuestionnaireField* find_schema_field(std::string_view key);

// FIELD_RANGES: key -> range of every entry that has one, in schema order
// (42 rows).
const OrderedMap<std::string, FieldRange>& field_ranges();

// Answer words, compared with the trimmed, lower-cased text form of an answer.
inline constexpr std::array<std::string_view, 4> YES_WORDS{"1", "true", "yes", "y"};
inline constexpr std::array<std::string_view, 4> NO_WORDS{"0", "false", "no", "n"};
bool is_yes_word(std::string_view lowered) noexcept;
bool is_no_word(std::string_view lowered) noexcept;

// HEADING_LEVEL_KEYS: the keys a per-level heading rule may hold, in order.
inline constexpr std::array<std::string_view, 16> HEADING_LEVEL_KEYS{
    "alignment",
    "bold",
    "italic",
    "run_in",
    "indent",
    "indent_in",
    "font_family",
    "size_pt",
    "number_prefix",
    "uppercase",
    "page_break_before",
    "space_before_pt",
    "space_after_pt",
    "line_spacing",
    "small_caps",
    "run_in_sep",
};

// Allowed heading alignments and number prefixes.
inline constexpr std::array<std::string_view, 4> HEADING_ALIGN{"left", "center", "right", "justify"};
inline constexpr std::array<std::string_view, 6> HEADING_PREFIX{
    "number", "roman", "upper_letter", "lower_letter", "lower_roman", "number_paren"};

}  // namespace mq::engine
