// The rule for an unnumbered section heading (References, Acknowledgment(s),
// an appendix label, the guide's reference heading), whatever level its
// style gives it (the IEEE template puts "References" and "Acknowledgment"
// in Heading 5, a run-in level):
//
//   IEEE  centred, small caps, not bold, not italic, unnumbered
//   APA   centred, bold
//   MLA   centred, plain
//
// None of them is run in, so none gains an end mark. Other targets keep
// their level's rule without its run-in mark.
#pragma once

#include <string_view>

#include "engine/specs/records.h"

namespace mq::specs {

// The heading fix's scope names these headings as level 0: they are no level.
inline constexpr int SECTION_HEADINGS = 0;
// The message of the check's finding on such a heading.
inline constexpr std::string_view SECTION_HEADING_MESSAGE = "Section heading format";

// The rule for such a heading under `spec` (null: no guide), made from the
// rule its level would have given it (an empty rule when it has none).
HeadingLevelFormat section_heading_rule(const StyleSpec* spec, const HeadingLevelFormat& level_rule = {});

// True when `spec` names a guide that sets its own section headings.
bool guide_sets_section_headings(const StyleSpec* spec);

}  // namespace mq::specs
