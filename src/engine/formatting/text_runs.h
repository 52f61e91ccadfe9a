// The runs whose text a paragraph shows in the body: its direct w:r
// children and the w:r children of its direct w:hyperlink children, in
// document order, as the paragraph's text reads them. A paper whose
// sentences are links still has a font and a size.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/qname.h"

namespace mq::engine::formatting {

// Calls `visit` with each of those runs, walking the tree in place.
template <class Visit>
void for_each_text_run(const docx::Paragraph& para, Visit&& visit) {
    for (docx::Element child = para.element().first_child(); child; child = child.next_sibling()) {
        if (child.is(docx::w("r"))) {
            visit(docx::Run(child, para.part()));
        } else if (child.is(docx::w("hyperlink"))) {
            for (docx::Element r = child.first_child(); r; r = r.next_sibling())
                if (r.is(docx::w("r"))) visit(docx::Run(r, para.part()));
        }
    }
}

inline std::vector<docx::Run> text_runs(const docx::Paragraph& para) {
    std::vector<docx::Run> out;
    for_each_text_run(para, [&](docx::Run run) { out.push_back(run); });
    return out;
}

}  // namespace mq::engine::formatting
