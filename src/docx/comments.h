// Taking a comment out of a document: its entry in the comments part and
// the marks that anchor it in the main part,
//
//   <w:commentRangeStart w:id="5"/> ... <w:commentRangeEnd w:id="5"/>
//   <w:r><w:commentReference w:id="5"/></w:r>
//
// leaving the text they span as it was.
#pragma once

#include <functional>
#include <string_view>

#include "docx/document.h"

namespace mq::docx {

// Removes, under `within`, every w:commentRangeStart, w:commentRangeEnd and
// w:commentReference that `matches`; a run that held a reference goes with
// it when nothing but its w:rPr is left, so no text is lost. Returns the
// number of marks removed.
int remove_comment_marks(const Element& within, const std::function<bool(const Element& mark)>& matches);

// Removes the comment whose w:id is `id`: its w:comment entries in the
// comments part the main part relates, and its marks in the main part.
// `near` (the paragraph the comment spans, say) is searched for the marks
// first; the main part's whole tree only when the range's start, end and
// reference are not all there. Returns whether the comments part held the
// comment; without one nothing changes.
bool remove_comment(Document& document, std::string_view id, const Element& near = {});

}  // namespace mq::docx
