// The paper title on the first page, recognised on its own so that it stays
// out of heading recognition: in a paper without abstract or keywords (and
// so without a detected title page) the large, centred, bold title would
// otherwise take the top pseudo-heading tier and push the real level-1
// headings down. Conservative: every gate must hold, and in doubt there is
// no title.
#pragma once

#include <optional>
#include <string>

#include "docx/document.h"

namespace mq::engine::locators {

// The body index of the first non-empty paragraph when it is not a section
// heading (a heading level is allowed only with a document-title style
// name), its visible runs resolve bold, its own or its style's alignment is
// centred, it has a size (largest run size, else the style chain's), at
// least two non-empty paragraphs follow, and every later paragraph whose
// size is known is strictly smaller (in a document-title style, whatever
// their size). Where no title page is detected, the first line is the title
// too when it names itself ("Title: ..."), in any style, or when it is in a
// title style or set apart (bold, or larger than the line under it) over a
// line that opens with a person's name, however it is aligned. Nullopt
// otherwise. Errors of the layer
// propagate; the document is not changed.
std::optional<int> doc_title_index(const docx::Document& doc);

// The paper's title where the first page's header holds it over the
// byline, as a hand-formatted paper sets it: the header's first line with
// text, centred, bold or larger than the line under it, of three words or
// more, over a line that opens with a person's name (affiliation marks
// before or after it aside). Its text, else nullopt. Never fails.
std::optional<std::string> title_in_first_header(const docx::Document& doc);

}  // namespace mq::engine::locators
