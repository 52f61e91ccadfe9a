// The last few answers a locator gave for body paragraph lists, each kept
// while its list holds the same paragraphs and their body, style sheet and
// numbering are unchanged (the body but for the formatting edits the
// locator passes over). The reader and the fix's steps ask the locators
// again and again of the same lists, in turn (the whole body, then the
// paragraphs one caller takes as heading candidates, then the whole body
// again); an edit of any of those trees makes every kept answer stale.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::structure {

// The versions an answer read at `before` is kept under, given the
// versions the read left (`after`): the numbering counts only once parsed,
// and a read may parse it, so the answer is kept under `after` when that is
// all the read changed (then the next ask finds it); nullopt when the trees
// are not counted or the read changed them.
inline std::optional<docx::ContentVersions> versions_to_keep(const docx::ContentVersions& before,
                                                             const docx::ContentVersions& after) {
    if (before.body.serial == 0 || !(after.body == before.body) || !(after.styles == before.styles)) return std::nullopt;
    if (!(after.numbering == before.numbering) && before.numbering.serial != 0) return std::nullopt;
    return after;
}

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
        if (versions.body.serial == 0) return locate(paras);
        // An answer of an older version of the trees can never be asked
        // for again.
        std::erase_if(kept_, [&](const Found& f) { return f.versions != versions; });
        for (std::size_t k = 0; k < kept_.size(); ++k)
            if (kept_[k].nodes == nodes) {
                // The most recent answer stays at the back.
                std::rotate(kept_.begin() + static_cast<std::ptrdiff_t>(k),
                            kept_.begin() + static_cast<std::ptrdiff_t>(k) + 1, kept_.end());
                return kept_.back().answer;
            }
        Answer answer = locate(paras);
        const std::optional<docx::ContentVersions> kept = versions_to_keep(
            versions, passed_over_ ? docx::content_versions(*part, *passed_over_) : docx::content_versions(*part));
        if (!kept) return answer;
        if (kept_.size() == MAX_KEPT) kept_.erase(kept_.begin());
        kept_.push_back(Found{*kept, std::move(nodes), answer});
        return answer;
    }

private:
    struct Found {
        docx::ContentVersions versions;
        std::vector<_xmlNode*> nodes;
        Answer answer;
    };
    // Enough for the lists one read or one fix step asks in turn.
    static constexpr std::size_t MAX_KEPT = 4;
    std::optional<docx::FormatEdits> passed_over_;
    std::vector<Found> kept_;  // the least recently asked first
};

// The last answer a reading gave of a whole document, kept while its body,
// style sheet and numbering are as they were. A failure keeps nothing and
// reaches the caller.
template <class Answer>
class DocumentMemo {
public:
    template <class Read>
    Answer operator()(const docx::Document& doc, Read&& read) {
        const docx::ContentVersions versions = doc.content_versions();
        if (last_ && versions.body.serial != 0 && last_->versions == versions) return last_->answer;
        last_.reset();
        Answer answer = read(doc);
        if (const std::optional<docx::ContentVersions> kept = versions_to_keep(versions, doc.content_versions()))
            last_ = Found{*kept, answer};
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
