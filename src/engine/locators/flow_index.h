// What the page flow (page_flow.h) reads again and again of one body
// paragraph list: which paragraphs are empty, where the empty ones above
// each paragraph begin, the breaks written at each, the last certain page
// start above it and the estimated flow down from there.
//
// Each answer is worked out when first asked and kept while the list, the
// tree it lives in, the style sheet and the package's parts stay as they
// are; a list asked about after any change starts a fresh index. So a walk
// that asks of every paragraph in a run of thousands of empty ones costs
// one pass over the run, not one per paragraph. One index per thread.
//
// The answers about texts and breaks (which paragraphs are empty, the
// breaks written, the certain page starts) read no paragraph's spacing,
// indents, alignment, tab stops, keep flags, run fonts and sizes,
// numbering, table settings or comment marks: the fix's writers' edits of
// those keep them, and start over only the heights and the flow, which
// are kept across the edits of keep flags and comment marks alone. After
// any other edit of the same list's paragraphs, each paragraph's own
// answers (its text, its breaks) are kept where that paragraph was not
// edited since, and what spans paragraphs is read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "docx/paragraph.h"
#include "engine/locators/page_heights.h"

namespace mq::engine::locators::detail {

class FlowIndex {
public:
    // The index of `paras` (a body paragraph list, not empty).
    static FlowIndex& of(const std::vector<docx::Paragraph>& paras);

    bool blank(std::size_t k);
    // Page-break-before in effect.
    bool breaks_before(std::size_t k);
    // That, or a page break before the text.
    bool opens_page(std::size_t k);
    bool breaks_after(std::size_t k);
    // A page begins at `k` for certain: a break written at it or at the end
    // of the paragraph above it.
    bool hard_start(std::size_t k);
    // The first of the empty paragraphs right above `i` (`i` when none).
    std::size_t first_empty(std::size_t i);
    // A break written in the gap above `i`: after the text above it or on
    // one of the empty paragraphs between.
    bool break_in_gap(std::size_t i);
    // The nearest certain page start at or above `k` (0 when none).
    std::size_t last_hard_start(std::size_t k);
    // The first paragraph with text at or after `from`; size() when none.
    std::size_t next_text(std::size_t from);
    // The nearest paragraph at or above `k` that holds Word's trace of a
    // page it drew (w:lastRenderedPageBreak); NONE when none does.
    static constexpr std::size_t NONE = static_cast<std::size_t>(-2);
    std::size_t last_rendered_break(std::size_t k);
    // The estimated height of paragraph `k` on a page `box`.
    double height(std::size_t k, const PageBox& box);

    // Where the flow from the page start `start` stands after paragraph
    // `k` (start <= k): the height used on its page and how many pages it
    // has turned.
    struct Place {
        double y = 0.0;
        int page = 0;
    };
    Place flow_after(std::size_t start, const PageBox& box, std::size_t k);
    // The same, or nullopt once the flow from `start` has run over more than
    // `limit` points (its pages turned in full heights and the height used
    // on the last), at `k` or above it.
    std::optional<Place> flow_within(std::size_t start, const PageBox& box, std::size_t k, double limit);

private:
    // A w:br at any depth of paragraph `k`; read in one walk with whether it
    // holds a w:lastRenderedPageBreak.
    bool holds_break(std::size_t k);
    void read_marks(std::size_t k);
    struct Key {
        const void* first = nullptr;
        const void* last = nullptr;
        std::size_t size = 0;
        docx::TreeVersion tree;  // the tree's whole count
        docx::TreeVersion body;  // but for the edits the break answers pass over
        docx::TreeVersion flow;  // but for the edits the heights pass over
        const void* styles = nullptr;
        docx::TreeVersion styles_version;
        const void* package = nullptr;
        std::size_t parts = 0;
        std::uint64_t main_rels = 0;
        friend bool operator==(const Key&, const Key&) = default;
        // The same list in the same tree, style sheet and package, whatever
        // the edits of the tree.
        bool same_list(const Key& other) const;
        // The same but for `tree` and `flow`.
        bool same_breaks(const Key& other) const;
    };
    // The key of `paras` now; the counts but for some edits are those of
    // `last` where the tree's whole count has not moved since.
    static Key key_of(const std::vector<docx::Paragraph>& paras, const Key& last);
    void reset(const Key& key, const std::vector<docx::Paragraph>& paras);
    // Keeps each paragraph's own answers where it was not edited since
    // `since_`; forgets the rest.
    void carry_over(const Key& key, const std::vector<docx::Paragraph>& paras);
    // Forgets the heights and the flow alone.
    void reset_flow(const Key& key);

    static constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);
    const std::vector<docx::Paragraph>* paras_ = nullptr;
    Key key_;
    // The paragraphs the answers are of, and the tree's count when the
    // edits the answers read last moved.
    std::vector<const void*> nodes_;
    std::uint64_t since_ = 0;
    // Answers per paragraph: -1 while unknown, else 0 or 1.
    std::vector<std::int8_t> blank_, before_, opens_, after_, gap_break_;
    std::vector<std::int8_t> rendered_, holds_break_;
    std::vector<std::size_t> first_empty_, last_hard_, next_text_, last_rendered_;
    PageBox height_box_;
    std::vector<double> height_;  // NaN unknown, for height_box_
    struct Flow {
        PageBox box;
        std::vector<Place> places;  // after start, start + 1, ...
        bool steady = true;         // no height so far below zero
    };
    std::map<std::size_t, Flow> flows_;  // by page start
};

}  // namespace mq::engine::locators::detail
