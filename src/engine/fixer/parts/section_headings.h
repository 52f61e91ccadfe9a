// Unnumbered section headings: References, Acknowledgment(s), an appendix
// label and the guide's own reference heading ("Works Cited") are set by
// the guide's rule for that heading, decided by their text, whatever level
// their style gives them (the IEEE template puts "References" and
// "Acknowledgment" in Heading 5, a run-in level):
//
//   IEEE  centred, small caps, not bold, not italic, unnumbered
//   APA   centred, bold
//   MLA   centred, plain
//
// None of them is run in, so none gains an end mark. Other targets keep
// their level's rule without its run-in mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/specs/records.h"

namespace mq::engine::fixer {

// True when the trimmed text, apart from end punctuation, names an
// unnumbered section ("REFERENCES", "Acknowledgments", "Appendix B").
bool is_section_heading_text(std::string_view text);

// The rule for such a heading under `spec` (null: no guide), made from the
// rule its level would have given it.
specs::HeadingLevelFormat section_heading_rule(const specs::StyleSpec* spec, const specs::HeadingLevelFormat& level_rule);

// "IEEE-Conference section heading: centered, small caps, not bold,
// unnumbered. Applied."
std::string section_heading_comment(const specs::StyleSpec* spec, const specs::HeadingLevelFormat& rule);

}  // namespace mq::engine::fixer
