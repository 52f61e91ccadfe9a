// The comment on an unnumbered section heading (References,
// Acknowledgment(s), an appendix label) that the heading fix set by the
// guide's rule for that heading.
#pragma once

#include <string>

#include "engine/specs/records.h"

namespace mq::engine::fixer {

// "IEEE-Conference section heading: centered, small caps, not bold,
// unnumbered. Applied."
std::string section_heading_comment(const specs::StyleSpec* spec, const specs::HeadingLevelFormat& rule);

}  // namespace mq::engine::fixer
