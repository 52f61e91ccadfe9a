#include "engine/locators/page_flow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/locators/captions.h"
#include "engine/locators/flow_index.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_heights.h"
#include "engine/locators/text_widths.h"
#include "engine/locators/typed_running_head.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

using detail::blank;
using detail::FlowIndex;
using detail::height_in;
using detail::keeps_with_next;
using detail::line_height_pt;
using detail::page_box;
using detail::PageBox;
using detail::size_of;

}  // namespace

double estimated_run_pt(const std::vector<docx::Paragraph>& paras, std::size_t from, std::size_t to) {
    to = std::min(to, paras.size());
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k) {
        sum += estimated_height_pt(paras[k]);
        if (k > from) sum -= shared_space_pt(paras[k - 1], paras[k]);
    }
    return sum;
}

bool ends_section_on_new_page(const docx::Paragraph& para) {
    try {
        Element own = para.element().child(w("pPr")).child(w("sectPr"));
        if (!own) return false;
        Element following;
        for (Element e = para.element().next_sibling(); e && !following; e = e.next_sibling()) {
            if (e.is(w("sectPr"))) following = e;
            else if (e.is(w("p"))) following = e.child(w("pPr")).child(w("sectPr"));
        }
        if (!following) return false;
        const std::optional<std::string> type = following.child(w("type")).attr(w("val"));
        return !type || *type == "nextPage" || *type == "evenPage" || *type == "oddPage";
    } catch (const std::exception&) {
        return false;
    }
}

bool starts_section_on_new_page(const docx::Paragraph& para) {
    try {
        Element prev = para.element().previous_sibling();
        while (prev && !prev.is(w("p")) && !prev.is(w("tbl"))) prev = prev.previous_sibling();
        if (!prev || !prev.is(w("p"))) return false;
        return ends_section_on_new_page(docx::Paragraph(prev, para.part()));
    } catch (const std::exception&) {
        return false;
    }
}

bool breaks_page_before(const docx::Paragraph& para) { return page_break_before_in_effect(para); }

bool breaks_page_after(const docx::Paragraph& para) {
    return para_breaks_page_after_its_text(para) || ends_section_on_new_page(para);
}

double estimated_height_pt(const docx::Paragraph& para) { return height_in(para, page_box(para).width); }

double estimated_lines(const docx::Paragraph& para) { return detail::lines_in(para, page_box(para).width); }

double text_height_pt(const docx::Paragraph& para) { return page_box(para).height; }

namespace {

// The paragraphs with text of a block the body paragraph list does not
// hold (a content control, a table) that stands right above `para` in the
// body; empty when a paragraph, or nothing, stands there.
std::vector<docx::Paragraph> block_lines_above(const docx::Paragraph& para) {
    std::vector<docx::Paragraph> out;
    try {
        Element prev = para.element().previous_sibling();
        while (prev && !prev.is(w("p")) && !prev.is(w("sdt")) && !prev.is(w("tbl"))) prev = prev.previous_sibling();
        if (!prev || prev.is(w("p"))) return out;
        for (const Element& e : prev.descendants(w("p"))) {
            docx::Paragraph line(e, para.part());
            if (!blank(line)) out.push_back(line);
        }
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

}  // namespace

std::optional<docx::Paragraph> line_of_a_block_above(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i >= paras.size()) return std::nullopt;
    for (std::size_t k = i;; --k) {
        if (breaks_page_before(paras[k]) || para_starts_with_page_break(paras[k])) return std::nullopt;
        if (const std::vector<docx::Paragraph> block = block_lines_above(paras[k]); !block.empty()) return block.front();
        if (k == 0 || !blank(paras[k - 1]) || breaks_page_after(paras[k - 1])) return std::nullopt;
    }
}

std::optional<double> empty_lead_pt(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i == 0 || i >= paras.size()) return std::nullopt;
    if (breaks_page_before(paras[i]) || para_starts_with_page_break(paras[i])) return std::nullopt;
    FlowIndex& fx = FlowIndex::of(paras);
    std::size_t first = i;
    // What stands above the empty paragraphs outside the list. A block right
    // above `i` itself is passed over: it holds what the list lacks of the
    // lines `i` goes on with (a title set in a control).
    std::vector<docx::Paragraph> block;
    while (first > 0 && fx.blank(first - 1) && !fx.hard_start(first)) {
        if (first < i) block = block_lines_above(paras[first]);
        if (!block.empty()) break;
        --first;
    }
    if (first == i) return std::nullopt;
    if (block.empty()) block = block_lines_above(paras[first]);
    const double width = page_box(paras[i]).width;
    const double page = page_box(paras[i]).height;
    // The empty paragraphs below a block the list does not hold (a contents
    // control) start where it ends: only those the flow carries onto the
    // next page stand above the paragraph at its top; with none carried
    // over, the block stands above it on its page.
    double y = 0.0;
    if (!block.empty()) {
        if (first > 0) y = fx.flow_after(fx.last_hard_start(first - 1), page_box(paras[i]), first - 1).y;
        for (std::size_t k = 0; k < block.size(); ++k) {
            y += height_in(block[k], width);
            if (k > 0) y -= shared_space_pt(block[k - 1], block[k]);
        }
        while (y > page) y -= page;
    } else if (first > 0 && !fx.hard_start(first)) {
        return std::nullopt;
    }
    bool turned = block.empty();
    double lead = y;
    for (std::size_t k = first; k < i; ++k) {
        double h = height_in(paras[k], width);
        // The title's own space before is the caller's: only the space the
        // empty paragraphs share among themselves is drawn once.
        if (k > first) h -= shared_space_pt(paras[k - 1], paras[k]);
        if (!block.empty() && lead + h > page) {
            lead = h;  // the one that does not fit opens the next page
            turned = true;
            continue;
        }
        lead += h;
    }
    if (!turned) return std::nullopt;
    return lead;
}

std::size_t next_text_paragraph(const std::vector<docx::Paragraph>& paras, std::size_t from) {
    if (from >= paras.size()) return from;
    return FlowIndex::of(paras).next_text(from);
}

namespace {

// The most headings read as heading the paragraph under them at a page's
// top: a title over a heading, a chapter's number over its name.
constexpr int HEADINGS_OVER_A_PAGE_TOP = 2;

// A running head typed at a page's top over `heading`: one that a header
// of its section shows, or a line that repeats the heading's own words (a
// converted page's header line, "ABSTRACT" over "Abstract").
bool running_head_over(const docx::Paragraph& line, const docx::Paragraph& heading) {
    if (is_typed_running_head(line)) return true;
    try {
        const auto words = [](const docx::Paragraph& p) { return text::lower(text::join(text::split(p.text()), " ")); };
        const std::string own = words(line);
        return !own.empty() && text::length(own) <= 100 && own == words(heading);
    } catch (const std::exception&) {
        return false;
    }
}

// The nearest paragraph with text above `i`, or none.
std::optional<std::size_t> text_above(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    const std::size_t above = FlowIndex::of(paras).first_empty(i);
    if (above == 0) return std::nullopt;
    return above - 1;
}

// With `gap` false the estimated flow counts even where no empty
// paragraph stands between the text above and `i`.
bool starts_by_flow(const std::vector<docx::Paragraph>& paras, std::size_t i, bool estimate, bool gap = true) {
    FlowIndex& fx = FlowIndex::of(paras);
    if (fx.opens_page(i)) return true;
    const std::size_t first_empty = fx.first_empty(i);
    // A break after the text above or on an empty paragraph between (one on
    // the new page).
    if (fx.break_in_gap(i)) return true;
    // Nothing pushes, or nothing above to push from: text that merely runs
    // over the page is left alone, since an edit above moves it.
    if (!estimate || (gap && first_empty == i) || first_empty == 0) return false;

    // The flow from the last certain page start down to `i`.
    const std::size_t start = fx.last_hard_start(first_empty - 1);
    const PageBox box = page_box(paras[i]);
    const int text_page = fx.flow_after(start, box, first_empty - 1).page;
    const FlowIndex::Place end = fx.flow_after(start, box, i - 1);
    int page = end.page;
    // What must fit below the text above: the first line, or a heading
    // kept with the next paragraph together with two of its lines.
    double need = line_height_pt(paras[i], size_of(paras[i]));
    if (keeps_with_next(paras[i]) && i + 1 < paras.size())
        need = height_in(paras[i], box.width) + 2 * line_height_pt(paras[i + 1], size_of(paras[i + 1]));
    if (end.y > 0.0 && end.y + need > box.height) ++page;
    return page > text_page;
}

}  // namespace

namespace {

bool compute_heads_the_next(const docx::Paragraph& para) {
    try {
        if (blank(para) || is_caption_paragraph(para)) return false;
        // A short bold line centred over what follows ("Abstract", the
        // paper's title repeated over it) is set as a heading at any size.
        if (formatting::has_pseudo_heading_shape(para) &&
            formatting::effective_alignment(para) == docx::Align::Center)
            return true;
        return formatting::is_heading(para) && !formatting::is_text_in_heading_style(para);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool heads_the_next(const docx::Paragraph& para) {
    // The page-start tests ask it of a paragraph and of those above it, for
    // every paragraph, and the fix asks them again between its writes. It
    // reads the text, the style, the runs' own look (bold, italic, fonts,
    // sizes) and the alignment, so the writers' edits of spacing, indents,
    // tab stops, keep flags, page breaks, numbering, section and table
    // settings and comment marks keep the answer.
    namespace fe = docx::format_edit;
    constexpr docx::FormatEdits unread =
        fe::spacing | fe::indent | fe::tabs | fe::keep | fe::page_break | fe::numbering | fe::section | fe::table |
        fe::marks;
    thread_local docx::NodeMemo<bool> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para, unread),
                                   [&] { return compute_heads_the_next(para); });
}

namespace {

// Without the flow's estimate, whether a page can start at `i` at all: a
// page starts by a break at `i` or at one of the lines above it that the
// walk below may reach (the headings over it and a running head over
// those). Where none of them begins a page the walk's answer is no, and its
// dearer tests of each line (a heading, a running head) need not be asked.
bool hard_start_within_reach(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    std::size_t at = i;
    for (int headings = 0; headings <= HEADINGS_OVER_A_PAGE_TOP; ++headings) {
        const std::optional<std::size_t> above = text_above(paras, at);
        if (!above) return false;
        if (starts_by_flow(paras, *above, false)) return true;
        at = *above;
    }
    return false;
}

}  // namespace

bool starts_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool estimate) {
    if (i >= paras.size()) return false;
    if (starts_by_flow(paras, i, estimate)) return true;
    if (!estimate && !hard_start_within_reach(paras, i)) return false;
    // The page's content begins above it: with the headings that head a
    // heading, under a running head typed at its top.
    const bool heading = heads_the_next(paras[i]);
    std::size_t at = i;
    for (int headings = 0;; ++headings) {
        std::optional<std::size_t> above = text_above(paras, at);
        if (!above) return false;
        // Above a line that is no heading only a running head counts, and
        // only where it opens the page: without the flow's estimate, whether
        // it does is the quicker question, asked first.
        if (!heading && !estimate)
            return starts_by_flow(paras, *above, false) && running_head_over(paras[*above], paras[i]);
        if (running_head_over(paras[*above], paras[i])) return starts_by_flow(paras, *above, estimate);
        if (!heading || headings == HEADINGS_OVER_A_PAGE_TOP || !heads_the_next(paras[*above])) return false;
        if (starts_by_flow(paras, *above, estimate)) return true;
        at = *above;
    }
}

namespace {

// The text of `para` after the last w:lastRenderedPageBreak in it; nullopt
// when it holds none.
std::optional<std::string> text_after_rendered_break(const docx::Paragraph& para) {
    std::optional<std::string> after;
    try {
        for (const Element& run : para.element().descendants(w("r"))) {
            for (const Element& child : run.children()) {
                if (child.is(w("lastRenderedPageBreak")))
                    after.emplace();
                else if (child.is(w("t")) && after)
                    *after += child.text().value_or("");
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return after;
}

}  // namespace

namespace {

// Where the flow sets what stands from `first_empty` on (the empty
// paragraphs [first_empty, i) and then `need` points that must fit on one
// page) under the text at first_empty - 1, which exists.
FlowPlace place_under_text(const std::vector<docx::Paragraph>& paras, std::size_t first_empty, std::size_t i,
                           const PageBox& box, double need) {
    FlowIndex& fx = FlowIndex::of(paras);
    try {
        // Word's trace of its last layout is no certain page start (an edit
        // since moves the pages), but it is where Word drew one: the flow is
        // estimated from the nearest above the text, with what of its
        // paragraph Word set on that page.
        std::size_t start = fx.last_hard_start(first_empty - 1);
        double lead = 0.0;
        if (const std::size_t k = fx.last_rendered_break(first_empty - 1); k != FlowIndex::NONE && k > start) {
            if (const std::optional<std::string> rest = text_after_rendered_break(paras[k])) {
                const double size = size_of(paras[k]);
                const double lines = rest->empty() ? 0.0 : detail::paragraph_lines(paras[k], *rest, size, box.width);
                lead = lines * line_height_pt(paras[k], size);
                start = k + 1;
            }
        }
        const double empties = first_empty < i ? estimated_run_pt(paras, first_empty, i) : 0.0;
        // A place is certain only where the room left, or what overflows
        // it, is more than a tenth of the flow over it. The text ends at y
        // on the flow's last page, 0 <= y <= flowed, and y is at most a
        // page unless the text's own paragraph is taller: the room is at
        // most the page less the empties and the need, and what overflows
        // at most y less the page's room for them. A flow longer than ten
        // times either can only be unsure, and is not estimated to its end.
        const double rest = empties + need;
        FlowIndex::Place text{};
        if (start < first_empty) {
            const std::size_t above = first_empty - 1;
            double step = fx.height(above, box);
            if (above > start) step -= std::min(0.0, shared_space_pt(paras[above - 1], paras[above]));
            const double y_most = std::max(box.height, step);
            const double longest =
                std::max({box.height - rest, y_most + rest - box.height, 0.0}) / FLOW_ERROR_SHARE;
            const double limit = longest * (1.0 + 1e-9) + 1.0;
            const std::optional<FlowIndex::Place> within = fx.flow_within(start, box, first_empty - 1, limit);
            if (!within) return FlowPlace::unsure;
            text = *within;
        }
        if (lead > 0.0) {
            const double total = lead + text.page * box.height + text.y;
            text.page = static_cast<int>(total / box.height);
            text.y = total - text.page * box.height;
        }
        const double flowed = text.page * box.height + text.y;
        const double error = std::max(FLOW_ERROR_MIN_PT, FLOW_ERROR_SHARE * flowed);
        const double room = box.height - (text.y + empties + need);
        if (room > error) return FlowPlace::same_page;
        if (room < -error) return FlowPlace::next_page;
    } catch (const std::exception&) {
    }
    return FlowPlace::unsure;
}

}  // namespace

FlowPlace flow_place(const std::vector<docx::Paragraph>& paras, std::size_t i, std::optional<double> need) {
    if (i >= paras.size()) return FlowPlace::unsure;
    if (page_break_written_at(paras, i)) return FlowPlace::written;
    FlowIndex& fx = FlowIndex::of(paras);
    const std::size_t first_empty = fx.first_empty(i);
    if (first_empty == 0) return FlowPlace::written;  // the body's first text
    const PageBox box = page_box(paras[i]);
    if (!need) {
        try {
            need = line_height_pt(paras[i], size_of(paras[i]));
            if (keeps_with_next(paras[i]) && i + 1 < paras.size())
                need =
                    height_in(paras[i], box.width) + 2 * line_height_pt(paras[i + 1], size_of(paras[i + 1]));
        } catch (const std::exception&) {
            return FlowPlace::unsure;
        }
    }
    return place_under_text(paras, first_empty, i, box, *need);
}

FlowPlace flow_place_below(const std::vector<docx::Paragraph>& paras, std::size_t above, double need) {
    if (above >= paras.size()) return FlowPlace::unsure;
    if (FlowIndex::of(paras).breaks_after(above)) return FlowPlace::written;
    return place_under_text(paras, above + 1, above + 1, page_box(paras[above]), need);
}

bool starts_new_page_after_block(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i >= paras.size()) return false;
    return starts_new_page(paras, i) || starts_by_flow(paras, i, true, false);
}

bool block_page_ends_at_written_break(const std::vector<docx::Paragraph>& paras, std::size_t last) {
    // A note's closing lines: a paragraph or two of a few lines each,
    // among empty ones (as many as still leave them on the block's page: a
    // template sets a dedication at the page's foot with empty lines).
    constexpr std::size_t MOST_WITH_TEXT = 2;
    constexpr std::size_t MOST_CHARS = 400;
    std::size_t with_text = 0;
    double below = 0.0;
    for (std::size_t j = last + 1; j < paras.size(); ++j) {
        if (starts_new_page(paras, j, false)) return with_text > 0;
        below += estimated_height_pt(paras[j]);
        if (below > text_height_pt(paras[j])) return false;
        if (blank(paras[j])) continue;
        try {
            if (formatting::heading_level(paras[j]) || heads_the_next(paras[j]) ||
                text::length(text::strip(paras[j].text())) > MOST_CHARS || ++with_text > MOST_WITH_TEXT)
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::size_t page_top_for(const std::vector<docx::Paragraph>& paras, std::size_t i, std::size_t floor) {
    if (i >= paras.size()) return i;
    const bool heading = heads_the_next(paras[i]);
    std::size_t top = i;
    for (int headings = 0; headings < HEADINGS_OVER_A_PAGE_TOP; ++headings) {
        std::optional<std::size_t> above = text_above(paras, top);
        if (!above || *above < floor || !text_above(paras, *above)) break;
        if (running_head_over(paras[*above], paras[i])) return *above;
        if (!heading || !heads_the_next(paras[*above])) break;
        top = *above;
    }
    if (top == i) return i;
    // A running head typed over the headings begins the page.
    std::optional<std::size_t> above = text_above(paras, top);
    if (above && *above >= floor && text_above(paras, *above) && running_head_over(paras[*above], paras[i])) return *above;
    return top;
}

}  // namespace mq::engine::locators
