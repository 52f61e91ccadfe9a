// An answer read from a document's body, style sheet and numbering alone,
// asked by several steps of one read or one fix, kept while those three
// trees stand as they were (Document::content_versions): any edit of one
// of them reads it afresh. One answer is kept, for the document last asked
// about; a body whose edits are not counted is always read afresh. Use one
// per thread. A failure of the reading keeps nothing and reaches the caller.
#pragma once

#include <optional>
#include <utility>

#include "docx/document.h"

namespace mq::docx {

template <class Value>
class ContentMemo {
public:
    template <class Compute>
    Value operator()(const Document& doc, Compute&& compute) {
        const ContentVersions versions = doc.content_versions();
        if (last_ && versions.body.serial != 0 && last_->first == versions) return last_->second;
        last_.reset();
        Value value = compute();
        if (versions.body.serial != 0) last_.emplace(versions, value);
        return value;
    }

private:
    std::optional<std::pair<ContentVersions, Value>> last_;
};

}  // namespace mq::docx
