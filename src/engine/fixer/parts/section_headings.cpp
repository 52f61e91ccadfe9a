/*
 * Builds the comment text from the style's label and the rule's description, without touching the
 * document.
 */
#include "engine/fixer/parts/section_headings.h"

#include "engine/fixer/common/labels.h"

namespace mq::engine::fixer {

std::string section_heading_comment(const specs::StyleSpec* spec, const specs::HeadingLevelFormat& rule) {
    return spec_label(spec) + " section heading: " + rule.desc + ". Applied.";
}

}  // namespace mq::engine::fixer
