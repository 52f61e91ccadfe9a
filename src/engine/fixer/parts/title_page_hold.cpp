#include "engine/fixer/parts/title_page_hold.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/padding.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;

// A picture is made at most this much smaller.
constexpr double SMALLEST_PICTURE = 0.5;

bool has_text(const docx::Paragraph& p) {
    try {
        return !text::strip(p.text()).empty();
    } catch (const std::exception&) {
        return true;
    }
}

// The lines of the content controls among the span's paragraphs (a
// template's "Your Name" field): drawn on the page as any other line,
// though no body paragraph holds them.
double lines_in_controls_pt(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span) {
    double pt = 0.0;
    const Element stop = span.end < paras.size() ? paras[span.end].element() : Element();
    docx::Part* part = paras[span.top].part();
    for (Element e = paras[span.top].element().next_sibling(); e && e != stop; e = e.next_sibling()) {
        if (!e.is(docx::w("sdt"))) continue;
        for (const Element& p : e.child(docx::w("sdtContent")).children(docx::w("p")))
            pt += locators::estimated_height_pt(docx::Paragraph(p, part));
    }
    return pt;
}

// What the span's lines need as the page draws them: its paragraphs and
// the lines of the content controls among them.
double span_pt(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span) {
    return locators::estimated_run_pt(paras, span.top, span.end) + lines_in_controls_pt(paras, span);
}

double overflow_pt(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span, double share) {
    return span_pt(paras, span) - share * locators::text_height_pt(paras[span.end - 1]);
}

// The runs of plain empty paragraphs on the page, as [first, last] pairs.
std::vector<std::pair<std::size_t, std::size_t>> empty_runs(const std::vector<docx::Paragraph>& paras,
                                                            const TitlePageSpan& span) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t k = span.top; k < span.end; ++k) {
        if (!is_plain_empty_paragraph(paras[k])) continue;
        if (!out.empty() && out.back().second + 1 == k) out.back().second = k;
        else out.emplace_back(k, k);
    }
    return out;
}

// Takes out one empty paragraph of the longest run of two or more under
// the title (those above it set the title's place, which the layout
// measured by them); false when no run has one to spare.
// A run under the block's last line, above a note's closing lines, keeps
// two, so that they still read apart from the block.
bool remove_one_empty(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span, std::size_t title,
                      std::size_t block_last) {
    std::optional<std::pair<std::size_t, std::size_t>> best;
    for (const auto& run : empty_runs(paras, span)) {
        const std::size_t length = run.second - run.first + 1;
        if (length < (run.first > block_last ? 3u : 2u) || run.first < title) continue;
        const std::size_t best_length = best ? best->second - best->first + 1 : 0;
        if (!best || length > best_length) best = run;
    }
    if (!best) return false;
    try {
        paras[best->second].element().remove();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The inline drawing that sets the tallest line of the page.
std::optional<Element> tallest_picture(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span) {
    std::optional<Element> out;
    double tallest = 0.0;
    for (std::size_t k = span.top; k < span.end; ++k)
        for (const Element& frame : paras[k].element().descendants({docx::ns::wp, "inline"})) {
            const std::optional<std::string> cy = frame.child({docx::ns::wp, "extent"}).attr({"", "cy"});
            const double h = cy ? std::atof(cy->c_str()) : 0.0;
            if (h > tallest) {
                tallest = h;
                out = frame;
            }
        }
    return out;
}

}  // namespace

std::optional<TitlePageSpan> title_page_span(const docx::Document& doc, bool ended_by_flow) {
    std::optional<structure::TitlePageBlock> block;
    try {
        block = structure::read_title_page_block(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!block) return std::nullopt;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const int title = block->title.value_or(block->location.title);
    if (title < 0 || block->last < title || static_cast<std::size_t>(block->last) >= paras.size()) return std::nullopt;
    TitlePageSpan span;
    // Up from the title to the written break above it (the empty lines
    // under that break place the title on the page).
    span.top = static_cast<std::size_t>(title);
    while (span.top > 0 && !locators::breaks_page_before(paras[span.top]) &&
           !locators::para_starts_with_page_break(paras[span.top]) && !locators::breaks_page_after(paras[span.top - 1]))
        --span.top;
    const std::size_t last = static_cast<std::size_t>(block->last);
    // A note's closing lines under the block (a dedication set at the
    // page's foot) stand on its page down to the author's break under them.
    const bool closing_lines = locators::block_page_ends_at_written_break(paras, last);
    for (std::size_t j = last + 1; j < paras.size(); ++j) {
        if (!has_text(paras[j])) {
            // An empty paragraph that holds the break (or ends the section)
            // ends the page below its own line, which the page then holds.
            if (locators::breaks_page_before(paras[j])) {
                span.end = j;
                return span;
            }
            if (locators::breaks_page_after(paras[j])) {
                span.end = j + 1;
                return span;
            }
            continue;
        }
        if (closing_lines && !locators::starts_new_page(paras, j, false)) continue;
        if (!locators::starts_new_page(paras, j, false)) {
            if (!ended_by_flow) return std::nullopt;
            // The fix's break goes in under the block, and the empty lines
            // before it go: the page holds the block's own lines.
            span.end = last + 1;
            return span;
        }
        span.end = j;
        return span;
    }
    return std::nullopt;
}

double title_page_share(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span) {
    if (span.end <= span.top || span.end > paras.size()) return 0.0;
    const double room = locators::text_height_pt(paras[span.end - 1]);
    return room > 0.0 ? span_pt(paras, span) / room : 0.0;
}

bool title_page_fits(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span, double share) {
    if (span.end <= span.top || span.end > paras.size()) return true;
    return overflow_pt(paras, span, share) <= 0.0;
}

TitlePageHeld hold_title_page(docx::Document& doc, double share) {
    TitlePageHeld held;
    std::optional<TitlePageSpan> span = title_page_span(doc);
    if (!span) return held;
    std::vector<docx::Paragraph> paras = doc.paragraphs();
    if (title_page_fits(paras, *span, share)) return held;
    Element title_element, last_element;
    try {
        if (const auto block = structure::read_title_page_block(doc)) {
            title_element = paras.at(static_cast<std::size_t>(block->title.value_or(block->location.title))).element();
            last_element = paras.at(static_cast<std::size_t>(block->last)).element();
        }
    } catch (const std::exception&) {
    }
    const auto index_of = [&](const Element& e, std::size_t none) {
        for (std::size_t k = span->top; k < span->end; ++k)
            if (paras[k].element() == e) return k;
        return none;
    };
    while (remove_one_empty(paras, *span, index_of(title_element, span->top), index_of(last_element, span->end))) {
        ++held.empties_removed;
        --span->end;
        paras = doc.paragraphs();
        if (title_page_fits(paras, *span, share)) return held;
    }
    if (const std::optional<Element> picture = tallest_picture(paras, *span)) {
        double size = 1.0;
        while (!title_page_fits(paras, *span, share) && size - 0.05 >= SMALLEST_PICTURE - 1e-9) {
            scale_drawing(doc, *picture, (size - 0.05) / size);
            size -= 0.05;
            held.picture_scaled = true;
        }
    }
    held.fits = title_page_fits(paras, *span, share);
    return held;
}

}  // namespace mq::engine::fixer
