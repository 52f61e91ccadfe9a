// Heading numbers, capitals and the comment that explains a formatted
// heading.
//
//   to_roman(14)                          "XIV"
//   section_number_prefix("roman", 4)     "IV. "
//   section_number_prefix("lower_letter", 2)  "b) "
//   heading_comment_text(APA-Student, 1, rule, nullopt)
//     "APA-Student Level 1 heading: centered, bold, .... Applied."
//
// Numbering and capitals change the characters of a heading, so the heading
// formatter applies them (apply_heading_text_transform) only while the text
// lock is off; with the lock on, the comment names neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/paragraph.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// The prefix of the n-th heading of a level, separator and one space
// included, for the numbering styles "roman", "upper_letter", "number",
// "number_paren", "lower_letter" and "lower_roman" (exact match); nullopt
// for any other kind. Letters past the 26th follow on in the character
// table, as no style guide defines them.
std::optional<std::string> section_number_prefix(std::string_view kind, long long n);

// True when both are non-empty and `text` begins with `prefix`, case
// ignored (the prefix's trailing space counts).
bool already_has_prefix(std::string_view text, std::string_view prefix);

// Capitals (when f.uppercase) on every non-comment run, then `prefix` in
// front of the first such run unless it already begins with it. Only the
// characters of w:t elements change. True when any run changed.
bool apply_heading_text_transform(const docx::Paragraph& para, const specs::HeadingLevelFormat& f,
                                  const std::optional<std::string>& prefix);

// "<label> Level <lvl> heading: <desc>. Applied." and, for a prefix that
// was applied, " Uppercased." (when f.uppercase) and " Numbered '<prefix
// trimmed>'.". `spec` may be null.
//
// With `text_locked` the comment claims only what formatting applied: the
// phrases of the description that ask for other characters (title case,
// uppercase, a numbering) move to a closing sentence that leaves them to
// the author, as the check's numbering/case note does:
//   "IEEE-Conference Level 1 heading: centered, small caps (no bold).
//    Applied. Numbering/case left as-is on purpose: roman numeral."
// With `ends_with_mark` false (the heading's words do not end with the
// level's end mark, which the writer never adds), the phrase that asks for
// the mark ("ending with a period (run-in)") moves to a sentence of its
// own: " End mark left as-is on purpose: ending with a period (run-in)."
std::string heading_comment_text(const specs::StyleSpec* spec, int lvl, const specs::HeadingLevelFormat& f,
                                 const std::optional<std::string>& prefix, bool text_locked = false,
                                 std::optional<bool> ends_with_mark = std::nullopt);

}  // namespace mq::engine::fixer
