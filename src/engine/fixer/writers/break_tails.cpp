#include "engine/fixer/writers/break_tails.h"

#include <exception>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/schema_order.h"
#include "docx/values.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/padding.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/captions.h"
#include "engine/locators/field_look.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/toc.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// The lines a page before a break must hold at the least.
constexpr double TAIL_LINES = 3.0;
// The empty paragraphs in a row the walk passes between two of them: more
// part what they stand between.
constexpr std::size_t MAX_GAP = 2;

bool has_text(const docx::Paragraph& para) {
    try {
        return !text::strip(para.text()).empty();
    } catch (const std::exception&) {
        return false;
    }
}

// Body text of a tail: a paragraph of the body with text, no heading,
// caption or picture. One that keeps with the paragraph under it ends no
// section.
bool tail_text(const docx::Paragraph& para, const formatting::ElementSet& keep, bool above = true) {
    try {
        const Element p = para.element();
        if (!p.parent().is(w("body")) || keep.contains(p) || (above && p.child(w("pPr")).child(w("sectPr"))))
            return false;
        // Contents entries are a field's lines, which the field lays out.
        return has_text(para) && !formatting::is_heading(para) && !locators::heads_the_next(para) &&
               !locators::is_caption_paragraph(para) && !holds_picture(para) && !locators::keeps_field_look(para) &&
               !locators::toc_entry_level(para);
    } catch (const std::exception&) {
        return false;
    }
}

bool switch_on(const docx::Paragraph& para, const char* name) {
    try {
        docx::Paragraph target = para;
        Element e = target.get_or_add_ppr().get_or_add(w(name), docx::order::ppr());
        e.remove_attr(w("val"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The paragraph right above `para` in the body, past marks between them
// (a bookmark): nothing else stands between them.
bool right_above(const docx::Paragraph& above, const docx::Paragraph& para) {
    Element e = para.element().previous_sibling();
    while (e && (e.is(w("bookmarkStart")) || e.is(w("bookmarkEnd")) || e.is(w("proofErr")))) e = e.previous_sibling();
    return e == above.element();
}

bool keep_widow_control(const docx::Paragraph& para) { return !widow_control_on(para) && switch_on(para, "widowControl"); }

}  // namespace

bool widow_control_on(const docx::Paragraph& para) {
    try {
        if (Element own = para.element().child(w("pPr")).child(w("widowControl")))
            return docx::read_on_off(own).value_or(true);
        for (const docx::Style& style : formatting::detail::style_chain(para))
            if (Element e = style.ppr().child(w("widowControl"))) return docx::read_on_off(e).value_or(true);
        if (Element defaults = formatting::detail::ppr_default_owner(para))
            if (Element e = defaults.child(w("pPr")).child(w("widowControl")))
                return docx::read_on_off(e).value_or(true);
    } catch (const std::exception&) {
    }
    return true;
}

std::vector<docx::Paragraph> keep_tails_before_breaks(docx::Document& doc, const formatting::ElementSet& keep) {
    std::vector<docx::Paragraph> written;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (std::size_t i = 1; i < paras.size(); ++i) {
        if (!has_text(paras[i]) || !locators::starts_new_page(paras, i, false)) continue;
        // Up past the empty paragraphs under the text and those that hold
        // the break.
        std::size_t last = i;
        while (last > 0 && !has_text(paras[last - 1])) --last;
        if (last == 0) continue;
        --last;
        if (!tail_text(paras[last], keep, false)) continue;
        const double own = locators::estimated_lines(paras[last]);
        double lines = own;
        std::vector<docx::Paragraph> joined;
        for (std::size_t k = last; lines < TAIL_LINES && k > 0; --k) {
            // A line or two left empty between the tail's paragraphs (the
            // space an author sets between parts) keeps with the text
            // under it, and the walk goes on above it; it adds no line.
            std::size_t top = k;
            while (top > 0 && k - top < MAX_GAP && is_plain_empty_paragraph(paras[top - 1]) &&
                   right_above(paras[top - 1], paras[top]) && !locators::starts_new_page(paras, top, false) &&
                   !locators::breaks_page_after(paras[top - 1]))
                --top;
            if (top == 0) break;
            const docx::Paragraph& above = paras[top - 1];
            if (!right_above(above, paras[top]) || !tail_text(above, keep) ||
                locators::starts_new_page(paras, top, false) || locators::breaks_page_after(above))
                break;
            for (std::size_t e = k; e > top; --e) joined.push_back(paras[e - 1]);
            joined.push_back(above);
            lines += locators::estimated_lines(above);
            k = top;
        }
        // A short last paragraph with nothing to keep with is left.
        if (own < TAIL_LINES && joined.empty()) continue;
        bool wrote = keep_widow_control(paras[last]);
        for (const docx::Paragraph& above : joined) {
            wrote = keep_with_next(above) || wrote;
            if (has_text(above)) wrote = keep_widow_control(above) || wrote;
        }
        if (wrote) written.push_back(paras[last]);
    }
    return written;
}

}  // namespace mq::engine::fixer
