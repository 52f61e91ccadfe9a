// The runs whose text a paragraph shows in the body: its direct w:r
// children and the w:r children of its direct w:hyperlink children, in
// document order, as the paragraph's text reads them. A paper whose
// sentences are links still has a font and a size.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/qname.h"

namespace mq::engine::formatting {

inline std::vector<docx::Run> text_runs(const docx::Paragraph& para) {
    std::vector<docx::Run> out;
    for (const docx::Element& child : para.element().children()) {
        if (child.is(docx::w("r"))) {
            out.emplace_back(child, para.part());
        } else if (child.is(docx::w("hyperlink"))) {
            for (const docx::Element& r : child.children(docx::w("r"))) out.emplace_back(r, para.part());
        }
    }
    return out;
}

}  // namespace mq::engine::formatting
