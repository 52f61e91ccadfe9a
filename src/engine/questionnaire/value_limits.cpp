/*
 * Holds the stated formatting values against the limits a document can carry, and words the error
 * when one falls outside them. The rule for a value is chosen from its key, mostly by the suffix,
 * so page, caption and heading keys share the same checks. value_limit_problem judges one value
 * and returns a message or nothing; check_value_limits runs it over the page map, then over each
 * heading level, and throws TargetValueError at the first problem. stated_values flattens a target
 * into the kind of map these checks take.
 */
#include "engine/questionnaire/value_limits.h"

#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/profile/paper_size.h"

namespace mq::engine {

namespace {

// Sizes are written in half points and line spacing in 240ths of a line: a
// value is held against what will be written, so that nothing below one
// point, and no line spacing that writes as 0, reaches a page.
constexpr double MIN_SIZE_PT = 1;
constexpr double MAX_SIZE_PT = 200;
// In 240ths of a line, 0.01 is 2.4, so the smallest accepted spacing still writes as a non-zero
// whole number.
constexpr double MIN_LINE_SPACING = 0.01;
constexpr double MAX_LINE_SPACING = 10;
constexpr double MIN_TEXT_IN = 1;
constexpr std::int64_t MAX_COLUMNS = 4;
constexpr double MAX_LENGTH_IN = 22;  // Word's largest page side
constexpr std::size_t MAX_FONT_NAME_CHARS = 31;  // Word's longest font name
// A stated text longer than this is shown cut short in the error line.
constexpr std::size_t MAX_SHOWN_CHARS = 40;

// Reads text as well as numbers, so a stated "12" is held to the same limits as 12. Booleans are
// turned away first, so that true is not measured as a number.
std::optional<double> number_of(const mq::Value& v) {
    if (v.is_bool()) return std::nullopt;
    if (const std::string* s = v.as_text()) return parse_float(*s);
    return v.as_number();
}

bool is_size_key(std::string_view key) { return key.ends_with("size_pt"); }
bool is_line_spacing_key(std::string_view key) { return key.ends_with("line_spacing"); }
bool is_spacing_key(std::string_view key) {
    return key.ends_with("space_before_pt") || key.ends_with("space_after_pt") || key.ends_with("gap_pt") ||
           key.ends_with("gap_min_pt");
}
bool is_font_key(std::string_view key) { return key.ends_with("font_family") || key.ends_with("_font"); }
bool is_margin_key(std::string_view key) { return key.starts_with("margin_") && key.ends_with("_in"); }

// A paper size that is absent, not text or not in the table falls back to the first table entry,
// so the margin and header checks have a page to measure against.
const PaperSize& paper_of(const mq::Map& values) {
    if (const mq::Value* p = values.find("paper_size"))
        if (const std::string* name = p->as_text())
            if (const PaperSize* found = find_paper_size(*name)) return *found;
    return PAPER_SIZES[0];
}

double margin_of(const mq::Map& values, std::string_view key) {
    const mq::Value* v = values.find(key);
    const auto n = v ? number_of(*v) : std::nullopt;
    return n && std::isfinite(*n) ? *n : 1.0;  // a margin left unstated stays at Word's 1 inch
}

std::string inches(double v) { return format_g(v) + " in"; }

std::optional<std::string> margin_problem(std::string_view key, double v, const mq::Map& values) {
    if (v < 0) return "a margin must be 0 in or more";
    const PaperSize& paper = paper_of(values);
    const bool across = key == "margin_left_in" || key == "margin_right_in";
    const std::string other = across ? (key == "margin_left_in" ? "margin_right_in" : "margin_left_in")
                                     : (key == "margin_top_in" ? "margin_bottom_in" : "margin_top_in");
    const double side = across ? paper.width_in : paper.height_in;
    if (side - v - margin_of(values, other) >= MIN_TEXT_IN) return std::nullopt;
    return std::string(across ? "the left and right margins must leave at least 1 in of text width"
                              : "the top and bottom margins must leave at least 1 in of text height") +
           " on " + std::string(paper.name) + " paper (" + inches(side) + (across ? " wide" : " high") + ")";
}

}  // namespace

std::string shown_value_text(const mq::Value& value) {
    if (const auto n = value.is_bool() ? std::nullopt : value.as_number()) return format_g(*n);
    if (value.is_text())
        return text::length(*value.as_text()) > MAX_SHOWN_CHARS ? text::slice(*value.as_text(), 0, MAX_SHOWN_CHARS) + "…"
                                                                 : *value.as_text();
    if (value.is_bool()) return value.truthy() ? "true" : "false";
    return value.repr();
}

// Gives a line such as "columns = 7: the number of columns must be a whole number from 1 to 4".
std::string value_error_text(std::string_view key, const mq::Value& value, std::string_view allowed) {
    return std::string(key) + " = " + shown_value_text(value) + ": " + std::string(allowed);
}

TargetValueError::TargetValueError(std::string_view key, const mq::Value& value, std::string_view allowed)
    : ValueError(value_error_text(key, value, allowed)), key_(key), shown_(shown_value_text(value)),
      allowed_(allowed) {}

// The order of the tests matters: a key can match several suffixes, and the first failing rule
// supplies the message. A font size of 2000 pt is thus reported against the 200 pt limit, not the
// general 1584 pt one. An unstated value (none) is no problem.
std::optional<std::string> value_limit_problem(std::string_view key, const mq::Value& value, const mq::Map& values) {
    if (value.is_none()) return std::nullopt;
    if (is_font_key(key)) {
        const std::string* name = value.as_text();
        if (name && text::length(text::strip(*name)) > MAX_FONT_NAME_CHARS)
            return "a font name is at most 31 characters, as in Word";
        // Text that reads as a number, such as "12", falls through to the error below; blank text
        // is accepted by the next test.
        if (name && !number_of(*name) && !text::strip(*name).empty()) return std::nullopt;
        if (name && text::strip(*name).empty()) return std::nullopt;
        return "a font name is expected, such as Times New Roman";
    }
    const bool numeric = key.ends_with("_in") || key.ends_with("_pt") || is_line_spacing_key(key) || key == "columns";
    if (!numeric) return std::nullopt;
    const auto n = number_of(value);
    if (!n) return std::nullopt;  // the type check names it
    const double v = *n;
    // This has to precede the range tests: comparisons with NaN are false, so a NaN size or
    // spacing would otherwise pass them.
    if (!std::isfinite(v)) return "a finite number is expected";
    if (is_size_key(key) && (v < MIN_SIZE_PT || v > MAX_SIZE_PT)) return "a size must be 1 pt or more and at most 200 pt";
    if (is_line_spacing_key(key) && (v < MIN_LINE_SPACING || v > MAX_LINE_SPACING))
        return "line spacing must be 0.01 or more and at most 10 (a multiple of single spacing)";
    if (is_spacing_key(key) && v < 0) return "spacing must be 0 pt or more";
    if (key == "header_distance_in" && (v < 0 || v > paper_of(values).height_in / 2))
        return "the header distance must be 0 in or more and within the upper half of the page";
    if (key == "columns" && (v < 1 || v > MAX_COLUMNS || v != std::floor(v)))
        return "the number of columns must be a whole number from 1 to 4";
    if (is_margin_key(key)) return margin_problem(key, v, values);
    // Lengths without a stricter rule above may be negative, hence the absolute value: -0.5 in
    // passes, -23 in does not.
    if (key.ends_with("_in") && std::fabs(v) > MAX_LENGTH_IN) return "a length must lie within 22 in, the largest page";
    if (key.ends_with("_pt") && std::fabs(v) > MAX_LENGTH_IN * 72)
        return "a length must lie within 1584 pt (22 in), the largest page";
    return std::nullopt;
}

// Returns quietly when everything fits, empty maps included. The whole map goes along with each
// value because a margin depends on its opposite and on the paper size. Entries whose key is not
// text are skipped.
void check_value_limits(const mq::Map& values, const HeadingFormats& headings) {
    for (const auto& [key, value] : values) {
        const std::string* name = key.as_text();
        if (!name) continue;
        if (auto problem = value_limit_problem(*name, value, values))
            throw TargetValueError(*name, value, *problem);
    }
    for (const auto& [level, rule] : headings)
        for (const auto& [key, value] : rule) {
            const std::string* name = key.as_text();
            if (!name) continue;
            // Related values are looked up in the heading's own rule here, not in the page map.
            // The level goes into the reported key, as in "heading level 2 font_size_pt".
            if (auto problem = value_limit_problem(*name, value, rule))
                throw TargetValueError("heading level " + std::to_string(level) + " " + *name, value, *problem);
        }
}

// Works on a copy of the page map, so the target stays unchanged. A field that is set replaces a
// page entry of the same key; an unset one leaves that entry as it was.
mq::Map stated_values(const TargetProfile& target) {
    mq::Map out = target.page;
    if (target.paper_size) out["paper_size"] = *target.paper_size;
    if (target.columns) out["columns"] = *target.columns;
    if (target.caption_font_size_pt) out["caption_font_size_pt"] = *target.caption_font_size_pt;
    if (target.caption_line_spacing) out["caption_line_spacing"] = *target.caption_line_spacing;
    return out;
}

}  // namespace mq::engine
