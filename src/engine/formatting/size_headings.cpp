#include "engine/formatting/size_headings.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/paragraph.h"
#include "docx/qname.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/typed_lists.h"
#include "engine/locators/captions.h"

namespace mq::engine::formatting {

namespace {

// One sentence at most: no sentence closes before the line's end.
bool one_sentence_at_most(const std::string& t) {
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const char c = t[i];
        if ((c == '.' || c == '?' || c == '!') && t[i + 1] == ' ') return false;
    }
    for (std::string_view mark : {"。", "？", "！"}) {
        const std::size_t at = t.find(mark);
        if (at != std::string::npos && at + mark.size() < t.size()) return false;
    }
    return true;
}

// The smallest and the largest size the line's visible runs are drawn
// at, where none is in a symbol font (no smallest otherwise), remembered
// per paragraph: each heading map asks of every short line.
struct DrawnSizes {
    std::optional<double> smallest, largest;
};

// The smallest size alone, its fonts unread: most short lines are drawn
// at the running text's size and are ruled out by it.
std::optional<double> smallest_drawn_size(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&]() -> std::optional<double> {
        std::optional<double> smallest;
        RunSizes run_sizes(para);
        for (const docx::Run& run : para.runs()) {
            if (!run.has_visible_text()) continue;
            const double size = run_sizes.of(run);
            if (!smallest || size < *smallest) smallest = size;
        }
        return smallest;
    });
}

DrawnSizes drawn_sizes(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<DrawnSizes> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&]() -> DrawnSizes {
        for (const docx::Run& run : para.runs())
            if (run.has_visible_text() && is_symbol_font(run_font_name(run))) return {};
        const std::optional<double> smallest = smallest_drawn_size(para);
        if (!smallest) return {};
        return {smallest, max_drawn_size_pt(para)};
    });
}

// The size a line may head its section at: the size it is wholly drawn
// at, where it is short, one sentence at most, and no caption or typed
// equation.
std::optional<double> heading_size_or_throw(const docx::Paragraph& para, const std::string& t, double body_pt) {
    if (t.empty() || text::longer_than(t, SIZE_HEADING_MAX_LEN) || !one_sentence_at_most(t)) return std::nullopt;
    // A line that opens with a bullet typed by hand is a list's line set
    // large, or a heading whose mark a heading's format would take for its
    // number: left as it is.
    if (opens_with_typed_bullet(t)) return std::nullopt;
    if (!para.element().parent().is(docx::w("body"))) return std::nullopt;
    // A run in a symbol font leaves the line no smallest size: the size
    // first, the fonts of a line that is drawn large.
    if (const std::optional<double> least = smallest_drawn_size(para);
        !least || *least < body_pt + SIZE_HEADING_MIN_STEP_PT)
        return std::nullopt;
    const DrawnSizes sizes = drawn_sizes(para);
    if (!sizes.smallest || *sizes.smallest < body_pt + SIZE_HEADING_MIN_STEP_PT) return std::nullopt;
    if (looks_like_equation(t) || locators::is_caption_paragraph(para)) return std::nullopt;
    return round_to(sizes.largest.value_or(*sizes.smallest), 1);
}

// The body's next line with text after `at` (before it, where not
// `after`) is a line of the same heading size: the two run into each other.
bool same_size_beside(const docx::Element& at, const docx::Paragraph& like, double size, double body_pt, bool after) {
    for (docx::Element e = after ? at.next_sibling() : at.previous_sibling(); e;
         e = after ? e.next_sibling() : e.previous_sibling()) {
        if (e.is(docx::w("tbl"))) return false;
        if (!e.is(docx::w("p"))) continue;
        const docx::Paragraph p(e, like.part());
        const std::string t = text::strip(p.text());
        if (t.empty()) continue;
        try {
            return heading_size_or_throw(p, t, body_pt) == size;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::optional<double> running_text_size(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts) {
    std::map<double, std::size_t> weight;
    for (std::size_t i = 0; i < paras.size() && i < texts.size(); ++i) {
        if (!text::longer_than(texts[i], SIZE_HEADING_MAX_LEN)) continue;
        const std::size_t n = text::length(texts[i]);
        if (const std::optional<double> size = max_drawn_size_pt(paras[i])) weight[round_to(*size, 1)] += n;
    }
    if (weight.empty()) return std::nullopt;
    return std::max_element(weight.begin(), weight.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

ElementSet size_set_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                             const ElementSet& excluded) {
    ElementSet out;
    const std::optional<double> body_pt = running_text_size(paras, texts);
    if (!body_pt) return out;
    // Each line with text: the size it may head a section at, if any.
    std::vector<std::optional<double>> sizes(paras.size());
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (texts[i].empty()) continue;
        try {
            sizes[i] = heading_size_or_throw(paras[i], texts[i], *body_pt);
        } catch (const std::exception&) {
        }
    }
    struct Tier {
        std::vector<std::size_t> lines;
        bool shaped = false;  // one of them has a heading's shape
    };
    std::map<double, Tier> tiers;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!sizes[i] || excluded.count(paras[i].element())) continue;
        // The lines with text above and under it in the body (the caller
        // may pass a part of it) are of another size, or another part.
        const docx::Element at = paras[i].element();
        if (same_size_beside(at, paras[i], *sizes[i], *body_pt, true) ||
            same_size_beside(at, paras[i], *sizes[i], *body_pt, false))
            continue;
        Tier& tier = tiers[*sizes[i]];
        tier.lines.push_back(i);
        tier.shaped = tier.shaped || has_heading_line_shape(paras[i]);
    }
    for (const auto& [size, tier] : tiers)
        if (tier.lines.size() >= 2 && tier.shaped)
            for (std::size_t i : tier.lines) out.insert(paras[i].element());
    return out;
}

}  // namespace mq::engine::formatting
