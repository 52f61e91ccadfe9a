// The last answer a locator gave for a body paragraph list, kept while the
// list holds the same paragraphs and their body, style sheet and numbering
// are unchanged (the body but for the formatting edits the locator passes
// over). The reader and the fix's steps ask the locators again and
// again of the same list; an edit of any of those trees starts over.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::structure {

template <class Answer>
class ListMemo {
public:
    // A memo that every edit of the body starts over; `passed_over` names
    // the formatting edits of the body that keep it, for a locator that
    // reads none of them (docx::Element::version_without).
    ListMemo() = default;
    explicit ListMemo(docx::FormatEdits passed_over) : passed_over_(passed_over) {}

    // The kept answer for `paras`, else `locate(paras)`, kept when the list
    // is of one counted tree. A failure keeps nothing and reaches the caller.
    template <class Locate>
    Answer operator()(const std::vector<docx::Paragraph>& paras, Locate&& locate) {
        docx::Part* part = paras.empty() ? nullptr : paras.front().part();
        if (!part) return locate(paras);
        const docx::ContentVersions versions =
            passed_over_ ? docx::content_versions(*part, *passed_over_) : docx::content_versions(*part);
        std::vector<_xmlNode*> nodes;
        nodes.reserve(paras.size());
        for (const docx::Paragraph& p : paras) {
            if (p.part() != part) return locate(paras);
            nodes.push_back(p.element().node());
        }
        if (last_ && versions.body.serial != 0 && last_->versions == versions && last_->nodes == nodes)
            return last_->answer;
        last_.reset();
        Answer answer = locate(paras);
        if (versions.body.serial != 0) last_ = Found{versions, std::move(nodes), answer};
        return answer;
    }

private:
    struct Found {
        docx::ContentVersions versions;
        std::vector<_xmlNode*> nodes;
        Answer answer;
    };
    std::optional<docx::FormatEdits> passed_over_;
    std::optional<Found> last_;
};

}  // namespace mq::engine::structure
