// On/off values and enumerations.
#include "docx/values.h"

#include <array>

#include "docx/errors.h"

namespace mq::docx {

// The text is compared as it stands, with no trimming or case folding, so " 1" and "True" raise
// too.
bool parse_on_off(std::string_view v) {
    if (v == "1" || v == "true" || v == "on") return true;
    if (v == "0" || v == "false" || v == "off") return false;
    throw ReadError(ReadErrorCode::BadValue, "invalid on/off value '" + std::string(v) + "'");
}

std::optional<bool> read_on_off(const Element& element) {
    if (!element) return std::nullopt;
    auto val = element.attr(w("val"));
    // The bare element switches the property on; only a missing element leaves it unset.
    if (!val) return true;
    return parse_on_off(*val);
}

bool parse_on_off_lenient(std::string_view value) {
    std::string v;
    for (char c : value) {
        // White space is dropped wherever it stands, so " Off" is compared as "off". Only ASCII
        // letters are lower-cased, whatever the locale.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        v += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return !(v == "0" || v == "false" || v == "off");
}

std::optional<bool> read_on_off_lenient(const Element& element) {
    if (!element) return std::nullopt;
    auto val = element.attr(w("val"));
    if (!val) return true;
    return parse_on_off_lenient(*val);
}

namespace {

// Read in both directions, by read_alignment and alignment_value, so each Align needs exactly one
// row. A new alignment needs a row here and a larger array size.
constexpr std::array<std::pair<std::string_view, Align>, 9> ALIGN_VALUES = {{
    {"left", Align::Left},
    {"center", Align::Center},
    {"right", Align::Right},
    {"both", Align::Both},
    {"distribute", Align::Distribute},
    {"lowKashida", Align::LowKashida},
    {"mediumKashida", Align::MediumKashida},
    {"highKashida", Align::HighKashida},
    {"thaiDistribute", Align::ThaiDistribute},
}};

}  // namespace

std::optional<Align> read_alignment(std::string_view value) {
    for (const auto& [text, align] : ALIGN_VALUES)
        if (text == value) return align;
    // These two stay out of the table so that Left and Right are always written back as "left" and
    // "right".
    if (value == "start") return Align::Left;
    if (value == "end") return Align::Right;
    return std::nullopt;
}

std::optional<Align> read_jc(const Element& jc) {
    if (!jc) return std::nullopt;
    auto val = jc.attr(w("val"));
    // A w:jc without a value reads as not set, unlike an on/off element, where a missing value
    // means true.
    return val ? read_alignment(*val) : std::nullopt;
}

std::string_view alignment_value(Align align) {
    for (const auto& [text, a] : ALIGN_VALUES)
        if (a == align) return text;
    // Reached only by an Align that has no row in the table.
    return "left";
}

LineRule read_line_rule(const std::optional<std::string>& value) {
    // An absent attribute and "auto" mean the same, so line_rule_value writes "auto" for both.
    if (!value || *value == "auto") return LineRule::Auto;
    if (*value == "exact") return LineRule::Exact;
    if (*value == "atLeast") return LineRule::AtLeast;
    throw ReadError(ReadErrorCode::BadValue, "invalid w:lineRule value '" + *value + "'");
}

std::string_view line_rule_value(LineRule rule) {
    switch (rule) {
        case LineRule::Exact: return "exact";
        case LineRule::AtLeast: return "atLeast";
        default: return "auto";
    }
}

bool is_soft_break(const Element& e) {
    // A w:cr is a line break whatever its attributes; a w:br of type "page" or "column" is not.
    if (e.is(w("cr"))) return true;
    if (!e.is(w("br"))) return false;
    auto type = e.attr(w("type"));
    return !type || *type == "textWrapping";
}

std::string_view header_footer_type_value(HeaderFooterType type) {
    switch (type) {
        case HeaderFooterType::First: return "first";
        case HeaderFooterType::Even: return "even";
        // Default shares this branch with any value outside the enumeration, so some text is
        // always returned.
        default: return "default";
    }
}

}  // namespace mq::docx
