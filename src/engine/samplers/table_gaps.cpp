// Table-to-text gap sampling.
#include "engine/samplers/table_gaps.h"

#include <exception>
#include <optional>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/spacing.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_breaks.h"

namespace mq::engine::samplers {

using docx::w;

namespace {

const LazyRegex table_note_re{R"(^(?:note\.|source:)\s)", RegexFlag::ignorecase};

bool is_p(const docx::Element& el) { return el.is(w("p")); }

bool blank(const docx::Paragraph& para) { return text::strip(para.text()).empty(); }

docx::Paragraph as_paragraph(const docx::Element& el, const docx::Document& doc) {
    return docx::Paragraph(el, &doc.main_part());
}

// One side of a table: measured (gap and holder), blank, or not judged.
struct Side {
    std::optional<double> gap;
    bool blank = false;
    docx::Element holder;
};

class GapSampler {
public:
    GapSampler(const std::vector<docx::Element>& seq, const docx::Document& doc) : seq_(seq), doc_(doc) {}

    // The side whose neighbour is at `j`; `above` when the neighbour stands
    // above the table (its space after carries the gap).
    Side neighbour(std::ptrdiff_t j, bool above) const {
        if (j < 0 || j >= static_cast<std::ptrdiff_t>(seq_.size()) || !is_p(seq_[j])) return {};
        docx::Paragraph para = as_paragraph(seq_[j], doc_);
        if (blank(para)) return {std::nullopt, true, {}};
        if (above) {
            std::ptrdiff_t t = caption_block_top(seq_, j, doc_);
            if (t != j || locators::is_caption_paragraph(para)) {
                if (t - 1 >= 0 && is_p(seq_[t - 1]) && blank(as_paragraph(seq_[t - 1], doc_)))
                    return {std::nullopt, true, {}};
                return {formatting::spacing_pair_of_para(as_paragraph(seq_[t], doc_)).before, false, seq_[t]};
            }
        }
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(para);
        if (!above && is_table_note(para)) return {std::nullopt, true, {}};
        return {above ? sp.after : sp.before, false, seq_[j]};
    }

private:
    const std::vector<docx::Element>& seq_;
    const docx::Document& doc_;
};

}  // namespace

std::vector<docx::Element> body_sequence(const docx::Document& doc) {
    std::vector<docx::Element> seq;
    for (const docx::Element& el : doc.body_children())
        if (el.is(w("p")) || el.is(w("tbl"))) seq.push_back(el);
    return seq;
}

TableGaps table_gap_samples(const docx::Document& doc) {
    TableGaps out;
    std::vector<docx::Element> seq;
    try {
        seq = body_sequence(doc);
    } catch (const std::exception&) {
        return out;
    }
    GapSampler sampler(seq, doc);
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    int count = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!seq[i].is(w("tbl"))) continue;
        Side above = sampler.neighbour(i - 1, true);
        Side below = sampler.neighbour(i + 1, false);
        if (above.holder) out.adjacent.insert(above.holder);
        if (below.holder) out.adjacent.insert(below.holder);
        TableGapSample s;
        s.index = ++count;
        s.before_pt = above.gap;
        s.before_blank = above.blank;
        s.after_pt = below.gap;
        s.after_blank = below.blank;
        s.before_same_page = i > 0 && !starts_new_page(seq[i - 1]);
        s.after_same_page = i + 1 < n && !starts_new_page(seq[i + 1]);
        out.samples.push_back(s);
    }
    return out;
}

std::ptrdiff_t caption_block_top(const std::vector<docx::Element>& seq, std::ptrdiff_t j,
                                 const docx::Document& doc) {
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    auto cap = [&](std::ptrdiff_t k) {
        if (k < 0 || k >= n || !is_p(seq[k])) return false;
        try {
            return locators::is_caption_paragraph(as_paragraph(seq[k], doc));
        } catch (const std::exception&) {
            return false;
        }
    };
    auto top_from = [&](std::ptrdiff_t k) {
        while (cap(k - 1)) --k;
        return k;
    };
    if (cap(j)) return top_from(j);
    if (cap(j - 1)) {
        std::string t;
        try {
            if (j >= 0 && j < n && is_p(seq[j])) t = text::strip(as_paragraph(seq[j], doc).text());
        } catch (const std::exception&) {
            t.clear();
        }
        if (!t.empty() && text::length(t) <= CAPTION_CONTINUATION_MAX_CHARS) return top_from(j - 1);
    }
    return j;
}

bool starts_new_page(const docx::Element& el) {
    try {
        if (!el || !is_p(el)) return false;
        if (!el.child(w("pPr"))) return false;
        if (locators::para_page_break_before(docx::Paragraph(el, nullptr))) return true;
        for (const docx::Element& br : el.descendants(w("br")))
            if (br.attr(w("type")) == "page") return true;
    } catch (const std::exception&) {
    }
    return false;
}

bool is_table_note(const docx::Paragraph& para) {
    try {
        std::string t = text::strip(para.text());
        if (t.empty() || text::length(t) > TABLE_NOTE_MAX_CHARS) return false;
        return table_note_re->match(t).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

bool same_p(const docx::Element& el, const docx::Paragraph& para) {
    docx::Element own = para.element();
    return own && el == own;
}

}  // namespace mq::engine::samplers
