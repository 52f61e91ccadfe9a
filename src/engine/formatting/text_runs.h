// The runs whose text a paragraph shows in the body: its direct w:r
// children and the runs inside its hyperlinks, tracked insertions and inline
// content controls, in document order, as the paragraph's text reads them
// (docx::for_each_shown_run). A paper whose sentences are links, or were
// typed with Track Changes on, still has a font and a size.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/qname.h"

namespace mq::engine::formatting {

// Calls `visit` with each of those runs, walking the tree in place.
template <class Visit>
void for_each_text_run(const docx::Paragraph& para, Visit&& visit) {
    docx::for_each_shown_run(para.element(), [&](const docx::Element& r) { visit(docx::Run(r, para.part())); });
}

inline std::vector<docx::Run> text_runs(const docx::Paragraph& para) {
    std::vector<docx::Run> out;
    for_each_text_run(para, [&](docx::Run run) { out.push_back(run); });
    return out;
}

}  // namespace mq::engine::formatting
