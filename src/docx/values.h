// Readers of the enumerations and on/off values of WordprocessingML, each in
// one place so that every caller reads a value the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/xml.h"

namespace mq::docx {

// Strict on/off reading of an element such as <w:b/>: element absent ->
// nullopt; no w:val, "1", "true", "on" -> true; "0", "false", "off" ->
// false; anything else (letter case included: "Off", "yes") raises
// ReadError(BadValue).
std::optional<bool> read_on_off(const Element& element);
// The same rule for a w:val text that is present.
bool parse_on_off(std::string_view value);
// Lenient reading (character styles): absent -> nullopt; the value trimmed
// and lower-cased; "0", "false", "off" -> false; anything else -> true.
std::optional<bool> read_on_off_lenient(const Element& element);
// The same lenient rule for a value that is present (an on/off attribute
// such as w:beforeAutospacing).
bool parse_on_off_lenient(std::string_view value);

// The nine paragraph alignments that read (w:jc/@w:val).
enum class Align { Left, Center, Right, Both, Distribute, LowKashida, MediumKashida, HighKashida, ThaiDistribute };

// The one reading of a w:jc value: the nine values above; the ISO values
// "start" and "end" read as Left and Right; every other value ("numTab",
// unknown words) reads as not set and never raises.
std::optional<Align> read_alignment(std::string_view value);
// The alignment of an element's own w:jc child (absent -> nullopt).
std::optional<Align> read_jc(const Element& jc);
// "left", "center", ... as written in w:jc.
std::string_view alignment_value(Align align);

// w:lineRule: absent or "auto" -> Auto (a multiple of 240ths); "exact" and
// "atLeast" -> a length; any other text (case-sensitive, "Auto" included)
// raises ReadError(BadValue).
enum class LineRule { Auto, Exact, AtLeast };
LineRule read_line_rule(const std::optional<std::string>& value);
std::string_view line_rule_value(LineRule rule);

// A soft line break: a w:cr, or a w:br whose w:type is absent or exactly
// "textWrapping".
bool is_soft_break(const Element& element);

// Header and footer types (w:type of w:headerReference / w:footerReference).
enum class HeaderFooterType { Default, First, Even };
std::string_view header_footer_type_value(HeaderFooterType type);

}  // namespace mq::docx
