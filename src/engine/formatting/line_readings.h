// What a reading asks of each paragraph of a part again and again, kept
// for the state of the document it was read in: the part's tree, the
// style sheet and the numbering (the numbering part the main part names
// and its tree). Any edit of one of them starts over, as the
// per-paragraph memos do (docx/node_memo.h, NumberingMemo); a part whose
// edits are not counted keeps nothing past one call.
//
// The heading maps run over several lists of the same paragraphs in turn
// (the body selection's, the heading levels', the observations'), and ask
// each paragraph the same questions in each: one lookup per paragraph
// gives them all, where each question would find its own key.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "core/pointer_map.h"
#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/formatting/numbering_memo.h"

namespace mq::engine::formatting {

// `Facts` is default-constructible; its answers are filled on first use by
// the caller (optional members, say). Use one per thread.
template <class Facts>
class LineReadings {
public:
    // Starts over unless `part` is in the state the kept facts were read
    // in. Call once before the facts of a list of paragraphs of `part` are
    // asked.
    void settle(docx::Part& part) {
        State now{&part, docx::content_versions(part), detail::numbering_state(part.package())};
        const bool counted = now.versions.body.serial != 0 && now.numbering;
        if (!counted || !state_ || !(*state_ == now)) {
            facts_.clear();
            index_.clear();
        }
        if (counted)
            state_ = now;
        else
            state_.reset();
    }

    // The facts of the paragraph `el` (of the part last settled), made
    // empty on first use. References stay valid until the next settle.
    Facts& at(const docx::Element& el) {
        if (std::size_t* k = index_.find(el.node())) return facts_[*k];
        facts_.emplace_back();
        if (el.node()) index_.insert_or_assign(el.node(), facts_.size() - 1);
        return facts_.back();
    }

    // The facts of each of `paras`, in order, after settling their part;
    // empty when they are not all of one part.
    std::vector<Facts*> of(const std::vector<docx::Paragraph>& paras) {
        std::vector<Facts*> out;
        if (paras.empty()) return out;
        docx::Part* part = paras.front().part();
        if (!part) return out;
        for (const docx::Paragraph& p : paras)
            if (p.part() != part) return out;
        settle(*part);
        out.reserve(paras.size());
        for (const docx::Paragraph& p : paras) out.push_back(&at(p.element()));
        return out;
    }

private:
    struct State {
        docx::Part* part = nullptr;
        docx::ContentVersions versions;
        std::optional<detail::NumberingState> numbering;
        friend bool operator==(const State&, const State&) = default;
    };
    std::optional<State> state_;
    std::deque<Facts> facts_;  // stable references
    PointerMap<_xmlNode, std::size_t> index_;
};

// The answer kept in `slot`, read into it on first use (a read that throws
// keeps nothing).
template <class Value, class Read>
const Value& known(std::optional<Value>& slot, Read&& read) {
    if (!slot) slot = read();
    return *slot;
}

}  // namespace mq::engine::formatting
