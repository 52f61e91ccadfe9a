// Pictures set in the line given a line as tall as they are.
//
// A picture set in the line of a paragraph that holds nothing else is
// drawn in that paragraph's line: a line of less than single spacing (a
// template's 0.95) lifts it by what the line falls short, over the
// descenders of the line above. While the line above is as tight as the
// picture's, the two meet as their author left them; once the fix makes
// the line above taller (its spacing another multiple), the picture is
// drawn up into it. Such a paragraph takes single automatic spacing, which
// draws the picture at its own height under the line above. A paragraph
// with text, one of single spacing or more or of a height in points
// (exact or at least), one under a table or a line of a set height, and
// the cover's are left. A second fix finds them single and writes nothing.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// The paragraphs given single spacing, in body order; the paragraphs of
// `keep` (the cover's) are passed over.
std::vector<docx::Paragraph> give_line_pictures_their_height(docx::Document& doc, const ElementSet& keep);

}  // namespace mq::engine::fixer
