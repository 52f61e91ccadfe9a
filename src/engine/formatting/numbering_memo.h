// Answers about a paragraph that read its list numbering, remembered while
// the paragraph, the style sheet and the numbering are as they were. The
// lists, the labels, the indents and the heading maps ask them of every
// paragraph many times over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "docx/node_memo.h"
#include "docx/package.h"
#include "docx/paragraph.h"

namespace mq::engine::formatting {

namespace detail {

// What a paragraph's numbering reads beyond the paragraph and its style
// chain: the main part's relationships (which part is the numbering) and
// the numbering tree, when it has been parsed.
struct NumberingState {
    std::uint64_t rels_stamp = 0;
    std::size_t part_count = 0;
    _xmlNode* root = nullptr;
    docx::TreeVersion version;
    friend bool operator==(const NumberingState&, const NumberingState&) = default;
};

// nullopt for a numbering tree whose edits are not counted.
std::optional<NumberingState> numbering_state(docx::Package& package);

}  // namespace detail

template <class Value>
class NumberingMemo {
public:
    // The answer kept for `para`, else `compute()`, kept. A failure of
    // `compute` (or of reading the state) keeps nothing and reaches the
    // caller. Use one memo per thread.
    template <class Compute>
    Value operator()(const docx::Paragraph& para, Compute&& compute) {
        const std::optional<docx::MemoKey> key = para.part() ? docx::style_memo_key(para) : std::nullopt;
        const std::optional<detail::NumberingState> state =
            key ? detail::numbering_state(para.part()->package()) : std::nullopt;
        if (!state) return compute();
        if (const Known* known = memo_.lookup(*key); known && known->first == *state) return known->second;
        Value value = compute();
        // The parse the answer may have made is part of the state it read.
        if (const std::optional<detail::NumberingState> after = detail::numbering_state(para.part()->package()))
            memo_.store(*key, Known{*after, value});
        return value;
    }

private:
    using Known = std::pair<detail::NumberingState, Value>;
    docx::NodeMemo<Known> memo_;
};

}  // namespace mq::engine::formatting
