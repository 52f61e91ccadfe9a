// Table-to-text gap sampling.
#include "engine/samplers/table_gaps.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/spacing.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/page_heights.h"
#include "engine/samplers/layout_tables.h"
#include "engine/structure/cover.h"

namespace mq::engine::samplers {

using docx::w;

namespace {

const LazyRegex table_note_re{R"(^(?:note\.|source:)\s)", RegexFlag::ignorecase};
// "Appendix", "Appendix B", "APPENDIX 2": the label of an appendix whose one
// table takes the appendix's letter for its number.
const LazyRegex appendix_label_re{R"(^appendix(?:\s+[a-z0-9]{1,3})?$)", RegexFlag::ignorecase};

bool is_p(const docx::Element& el) { return el.is(w("p")); }

bool blank(const docx::Paragraph& para) { return text::strip(para.text()).empty(); }

docx::Paragraph as_paragraph(const docx::Element& el, const docx::Document& doc) {
    return docx::Paragraph(el, &doc.main_part());
}

bool is_appendix_label(const docx::Paragraph& para) {
    return appendix_label_re->match(text::strip(para.text())).has_value();
}

// "Table 2", "Figure 3": the label that heads the next table or figure.
const LazyRegex caption_label_re{R"(^(?:table|figure|fig\.|tab\.|表|图)\s*[0-9a-z]*\d)", RegexFlag::ignorecase};

// A paragraph under a table in a caption or note style that is no label of
// what follows: the table's note, whatever words it opens with.
bool is_styled_note(const docx::Paragraph& para) {
    try {
        return locators::is_caption_paragraph(para) && !caption_label_re->match(text::strip(para.text()));
    } catch (const std::exception&) {
        return false;
    }
}

// The caption at `j`, right under a table, is that table's: no table
// follows the caption lines it opens (a caption over the next table is
// that one's).
bool caption_set_under(const std::vector<docx::Element>& seq, std::ptrdiff_t j, const docx::Document& doc) {
    if (!locators::is_caption_paragraph(as_paragraph(seq[j], doc))) return false;
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    std::ptrdiff_t k = j + 1;
    while (k < n && is_p(seq[k]) && !blank(as_paragraph(seq[k], doc)) &&
           locators::is_caption_paragraph(as_paragraph(seq[k], doc)))
        ++k;
    return !(k < n && seq[k].is(w("tbl")));
}

// What stands at `k` beside a table's block: a text paragraph, a blank one,
// or nothing to judge (no element, a table).
enum class Beside { Text, Blank, None };

Beside beside(const std::vector<docx::Element>& seq, std::ptrdiff_t k, const docx::Document& doc) {
    if (k < 0 || k >= static_cast<std::ptrdiff_t>(seq.size()) || !is_p(seq[k])) return Beside::None;
    return blank(as_paragraph(seq[k], doc)) ? Beside::Blank : Beside::Text;
}

// The table begins a page of its own: the paragraph above it ends a
// section that starts the next on a new page, or the table's first
// paragraph has page-break-before in effect. No gap above it shows there.
bool table_opens_page(const std::vector<docx::Element>& seq, std::ptrdiff_t table, const docx::Document& doc) {
    try {
        if (table > 0 && is_p(seq[table - 1]) &&
            locators::ends_section_on_new_page(as_paragraph(seq[table - 1], doc)))
            return true;
        const std::vector<docx::Element> cells = seq[table].child(w("tr")).children(w("tc"));
        if (!cells.empty())
            if (const docx::Element first = cells.front().child(w("p")))
                return locators::page_break_before_in_effect(as_paragraph(first, doc));
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

bool TablePlaces::carried_to_page_top(const std::vector<docx::Element>& seq, std::ptrdiff_t table,
                                      std::ptrdiff_t top) {
    if (const auto known = known_.find(table); known != known_.end()) return known->second;
    bool carried = false;
    try {
        carried = place(seq, table, top);
    } catch (const std::exception&) {
        carried = false;
    }
    known_.emplace(table, carried);
    return carried;
}

bool TablePlaces::place(const std::vector<docx::Element>& seq, std::ptrdiff_t table, std::ptrdiff_t top) {
    if (!paras_) {
        paras_ = doc_.paragraphs();
        for (std::size_t k = 0; k < paras_->size(); ++k) index_.emplace((*paras_)[k].element().node(), k);
    }
    const std::vector<docx::Paragraph>& paras = *paras_;
    const docx::Element anchor = top < table ? seq[top] : seq[table - 1];
    const auto at = index_.find(anchor.node());
    if (at == index_.end()) return false;
    const std::size_t i = at->second;
    if (i == 0 && top < table) return false;  // nothing above the block to carry it from
    const double width = locators::detail::page_box(paras[i]).width;
    const double row = locators::detail::table_top_in(seq[table], &doc_.main_part(), width);
    locators::FlowPlace where = locators::FlowPlace::unsure;
    if (top == table) {
        where = locators::flow_place_below(paras, i, row);
    } else {
        // The lines from the top down that are kept with the next stand
        // together: down to the table's first row when each of them is.
        double lines = 0.0;
        bool kept = true;
        for (std::size_t k = i; kept && k < paras.size() && k < i + static_cast<std::size_t>(table - top);
             ++k) {
            lines += locators::detail::height_in(paras[k], width);
            if (k > i) lines -= locators::shared_space_pt(paras[k - 1], paras[k]);
            kept = locators::detail::keeps_with_next(paras[k]);
        }
        where = locators::flow_place(paras, i, kept ? lines + row : lines);
    }
    return where == locators::FlowPlace::written || where == locators::FlowPlace::next_page;
}

TableSide table_side(const std::vector<docx::Element>& seq, std::ptrdiff_t table, bool above,
                     const docx::Document& doc, TablePlaces& places) {
    TableSide out;
    const std::ptrdiff_t j = above ? table - 1 : table + 1;
    const Beside next = beside(seq, j, doc);
    if (next == Beside::None) return out;
    out.same_page = !starts_new_page(seq[j], doc) && !(above && table_opens_page(seq, table, doc));
    if (next == Beside::Blank) {
        out.blank = true;
        return out;
    }
    const docx::Paragraph near = as_paragraph(seq[j], doc);
    // The block's outer paragraph: the top of the number and title above
    // the table, or the note below it.
    std::optional<std::ptrdiff_t> outer;
    if (above) {
        const std::ptrdiff_t top = caption_block_top(seq, j, doc);
        if (top != j || locators::is_caption_paragraph(near) || is_appendix_label(near)) outer = top;
    } else if (is_table_note(near) || is_styled_note(near) || caption_set_under(seq, j, doc)) {
        // The table's caption set under it, and the notes under that.
        std::ptrdiff_t k = j;
        while (k + 1 < static_cast<std::ptrdiff_t>(seq.size()) && is_p(seq[k + 1])) {
            const docx::Paragraph next = as_paragraph(seq[k + 1], doc);
            if (blank(next) || starts_new_page(seq[k + 1], doc) ||
                !(is_table_note(next) || is_styled_note(next) || locators::is_caption_paragraph(next)) ||
                caption_label_re->match(text::strip(next.text())))
                break;
            ++k;
        }
        outer = k;
    }
    if (!outer) {
        // Text touches the table: its own spacing is the gap.
        const formatting::SpacingPair sp = formatting::spacing_pair_of_para(near);
        out.holder = seq[j];
        out.holder_before = !above;
        out.holder_pt = above ? sp.after : sp.before;
        out.gap = out.holder_pt;
        if (above && out.same_page && places.carried_to_page_top(seq, table, table)) out.same_page = false;
        return out;
    }
    const std::ptrdiff_t text_at = above ? *outer - 1 : *outer + 1;
    const Beside text = beside(seq, text_at, doc);
    if (text == Beside::Blank) {
        out.blank = true;
        return out;
    }
    if (!above) {
        if (text == Beside::None) return out;  // the note closes the body or meets a table
        if (starts_new_page(seq[text_at], doc)) {
            out.same_page = false;
            return out;
        }
    }
    const formatting::SpacingPair own = formatting::spacing_pair_of_para(as_paragraph(seq[*outer], doc));
    out.holder = seq[*outer];
    out.holder_before = above;
    out.holder_pt = above ? own.before : own.after;
    double text_pt = 0.0;
    if (text == Beside::Text) {
        const formatting::SpacingPair t = formatting::spacing_pair_of_para(as_paragraph(seq[text_at], doc));
        text_pt = above ? t.after : t.before;
    }
    out.gap = round_to(out.holder_pt + text_pt, 1);
    if (above && out.same_page && places.carried_to_page_top(seq, table, *outer)) out.same_page = false;
    return out;
}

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
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    int count = 0;
    TablePlaces places(doc);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!is_gap_table(seq[i], doc)) continue;
        const TableSide above = table_side(seq, i, true, doc, places);
        const TableSide below = table_side(seq, i, false, doc, places);
        if (above.holder && above.gap) out.adjacent.insert(above.holder);
        if (below.holder && below.gap) out.adjacent.insert(below.holder);
        TableGapSample s;
        s.index = ++count;
        s.before_pt = above.gap;
        s.before_blank = above.blank;
        s.after_pt = below.gap;
        s.after_blank = below.blank;
        s.before_same_page = i > 0 && above.same_page;
        s.after_same_page = i + 1 < n && below.same_page;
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
            const docx::Paragraph para = as_paragraph(seq[k], doc);
            return locators::is_caption_paragraph(para) || is_appendix_label(para);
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

bool is_gap_table(const docx::Element& el, const docx::Document& doc) {
    if (!el.is(w("tbl")) || lays_out_figures(el, doc)) return false;
    // A cover's tables lay out its lines: the cover keeps its spacing.
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc))
        if (std::find(cover->tables.begin(), cover->tables.end(), el) != cover->tables.end()) return false;
    return true;
}

bool is_gap_table(const docx::Element& el, const docx::Document& doc, const std::vector<docx::Element>& cover_tables) {
    if (!el.is(w("tbl")) || lays_out_figures(el, doc)) return false;
    return std::find(cover_tables.begin(), cover_tables.end(), el) == cover_tables.end();
}

bool starts_new_page(const docx::Element& el, const docx::Document& doc) {
    try {
        if (!el || !is_p(el)) return false;
        if (locators::page_break_before_in_effect(as_paragraph(el, doc))) return true;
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
