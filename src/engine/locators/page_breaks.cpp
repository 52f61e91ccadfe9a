/*
 * Answers whether a page starts at, inside or after a paragraph, from the markup alone or together
 * with the flow code. The small helpers classify a single break or run, the paragraph tests scan
 * with them in document order, and the last functions combine those tests with the style chain and
 * with neighbouring paragraphs. Order matters in the scans, since text met before a break changes
 * the answer. Exceptions caught here become false, so a caller can't tell an unreadable paragraph
 * from one without a break.
 */
#include "engine/locators/page_breaks.h"

#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "docx/values.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/page_flow.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// The section `para` belongs to has a single column: its w:sectPr, the
// first at or after the paragraph, writes no w:num above 1.
bool in_one_column_section(const Element& para) {
    // The search starts at the paragraph itself because a section's properties stand at its end: a
    // paragraph holding its own w:sectPr is the last of that section, not the first of the next.
    for (Element e = para; e; e = e.next_sibling()) {
        // The properties are either a direct sibling, as for the body's last section, or sit
        // inside a paragraph's w:pPr. Siblings of other kinds, such as tables, are stepped over.
        Element sect = e.is(w("sectPr")) ? e : e.is(w("p")) ? e.child(w("pPr")).child(w("sectPr")) : Element();
        if (!sect) continue;
        const std::optional<std::string> num = sect.child(w("cols")).attr(w("num"));
        return !num || num->empty() || *num == "0" || *num == "1";
    }
    // No section properties at all: Word's one column, for a body paragraph;
    // elsewhere (a table cell) no evidence.
    return para.parent().is(w("body"));
}

// A page break, or a column break where there is only one column: Word then
// carries the text to the next page.
bool is_page_break(const Element& br, const Element& para) {
    // A w:br without a type is a plain line break; the empty optional equals neither string, so it
    // gives false.
    const std::optional<std::string> type = br.attr(w("type"));
    return type == "page" || (type == "column" && in_one_column_section(para));
}

bool holds_page_break(const Element& e, const Element& para) {
    for (const Element& br : e.descendants(w("br")))
        if (is_page_break(br, para)) return true;
    return false;
}

// White space counts as text here, unlike in para_rendered_at_page_top, so a run holding one space
// already ends the search for an opening break.
bool carries_text(const Element& run) {
    for (const Element& t : run.descendants(w("t")))
        if (!t.text().value_or("").empty()) return true;
    return false;
}

}  // namespace

bool para_page_break_before(const docx::Paragraph& para) {
    try {
        Element pbb = para.element().child(w("pPr")).child(w("pageBreakBefore"));
        return docx::read_on_off(pbb).value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

bool para_starts_with_page_break(const docx::Paragraph& para) {
    try {
        for (const Element& run : para.element().descendants(w("r"))) {
            // A run with text ends the search; its own breaks do not count.
            if (carries_text(run)) return false;
            if (holds_page_break(run, para.element())) return true;
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Blank text before the mark is tolerated: a run with two spaces and then the mark gives true, a
// run with "A" and then the mark gives false. The mark is looked for only among a run's direct
// children.
bool para_rendered_at_page_top(const docx::Paragraph& para) {
    try {
        for (const Element& run : para.element().descendants(w("r"))) {
            for (const Element& child : run.children()) {
                if (child.is(w("t"))) {
                    if (!text::strip(child.text().value_or("")).empty()) return false;
                } else if (child.is(w("lastRenderedPageBreak"))) {
                    return true;
                }
            }
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool para_ends_with_page_break(const docx::Paragraph& para) {
    try {
        return holds_page_break(para.element(), para.element());
    } catch (const std::exception&) {
        return false;
    }
}

// The last text or break met decides. Text then break gives true, break then text gives false, and
// text, break, text gives false again; a paragraph holding only a break gives true.
bool para_breaks_page_after_its_text(const docx::Paragraph& para) {
    try {
        bool ends = false;
        for (const Element& e : para.element().self_and_descendants()) {
            if (e.is(w("t")) && !e.text().value_or("").empty())
                ends = false;
            else if (e.is(w("br")) && is_page_break(e, para.element()))
                ends = true;
        }
        return ends;
    } catch (const std::exception&) {
        return false;
    }
}

bool reference_starts_new_page(const docx::Paragraph& prev_para, const docx::Paragraph& cur_para) {
    if (cur_para &&
        (para_page_break_before(cur_para) || para_starts_with_page_break(cur_para) || para_rendered_at_page_top(cur_para)))
        return true;
    return prev_para && para_ends_with_page_break(prev_para);
}

bool page_break_before_in_effect(const docx::Paragraph& para) {
    try {
        // An own property ends the search even when it is switched off, which lets a paragraph
        // cancel the page break its style asks for.
        if (Element own = para.element().child(w("pPr")).child(w("pageBreakBefore")))
            return docx::read_on_off(own).value_or(false);
        // The style chain's, remembered per style.
        thread_local docx::NodeMemo<bool> from_chain;
        // The inner catch makes an unreadable chain an ordinary false result of the lambda. The
        // memo is thread_local, so threads share no entries and need no lock.
        return formatting::detail::recall_for_chain(from_chain, para, [&] {
            try {
                for (const docx::Style& style : formatting::detail::style_chain(para))
                    if (Element e = style.ppr().child(w("pageBreakBefore")))
                        return docx::read_on_off(e).value_or(false);
            } catch (const std::exception&) {
            }
            return false;
        });
    } catch (const std::exception&) {
    }
    return false;
}

// The flow is asked with its estimate off, so that only written breaks count and a page that
// merely fills up does not.
bool page_break_written_at(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i >= paras.size()) return false;
    if (para_starts_with_page_break(paras[i]) || starts_new_page(paras, i, false)) return true;
    bool empty = false;
    try {
        empty = text::strip(paras[i].text()).empty();
    } catch (const std::exception&) {
        return false;
    }
    // A paragraph with text is finished here: a break after its text moves what follows, not the
    // paragraph itself.
    if (!empty) return false;
    if (breaks_page_after(paras[i])) return true;
    // Starting from an empty paragraph, this looks ahead to the text below it. The bound check
    // covers a list with no text left.
    const std::size_t next = next_text_paragraph(paras, i);
    return next < paras.size() && starts_new_page(paras, next, false);
}

}  // namespace mq::engine::locators
