// The last answer a locator gave for a document, kept while its body, style
// sheet and numbering are as they were. The reader's steps and the fix's
// ask the same locators of the same document in turn; any edit of one of
// those trees starts the answer over.
#pragma once

#include <optional>
#include <utility>

#include "docx/document.h"

namespace mq::engine::structure {

template <class Answer>
class DocumentMemo {
public:
    // The kept answer for `doc`, else `locate()`, kept when the body is of a
    // counted tree. A failure keeps nothing and reaches the caller.
    template <class Locate>
    Answer operator()(const docx::Document& doc, Locate&& locate) {
        const docx::ContentVersions versions = doc.content_versions();
        if (last_ && versions.body.serial != 0 && last_->versions == versions) return last_->answer;
        last_.reset();
        Answer answer = std::forward<Locate>(locate)();
        if (versions.body.serial != 0) last_ = Found{versions, answer};
        return answer;
    }

private:
    struct Found {
        docx::ContentVersions versions;
        Answer answer;
    };
    std::optional<Found> last_;
};

}  // namespace mq::engine::structure
