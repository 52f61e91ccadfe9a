#include "engine/fixer/parts/page_breaks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer {

namespace {

bool reads_on(const docx::Paragraph& para) {
    try {
        return para.format().page_break_before().value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

Map new_page_record(bool new_page) {
    Map r;
    r["changed"] = false;
    r["new_page"] = new_page;
    r["anchor"] = Value();
    return r;
}

// Writes the property on the paragraph at `index` and comments the write.
void break_at(docx::Document& doc, Map& record, int index, bool new_page, const char* on_text,
              const char* off_text) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    if (index < 0 || static_cast<std::size_t>(index) >= paras.size()) return;
    const docx::Paragraph& p = paras[static_cast<std::size_t>(index)];
    if (!write_new_page(paras, static_cast<std::size_t>(index), new_page)) return;
    record["changed"] = true;
    record["anchor"] = index;
    comments::add_comment(doc, p, new_page ? on_text : off_text);
}

}  // namespace

bool set_page_break_before(const docx::Paragraph& para, bool want) {
    if (reads_on(para) == want) return false;
    // A new-page section break already starts it here.
    if (want && locators::starts_section_on_new_page(para)) return false;
    try {
        para.format().set_page_break_before(want);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// A frame (w:framePr) is drawn with the paragraph that follows it.
bool follows_frame(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    return i > 0 && paras[i - 1].element().child(docx::w("pPr")).child(docx::w("framePr"));
}

// A page-break run opening the paragraph's content, after its properties.
void open_with_page_break(const docx::Paragraph& para) {
    docx::Element p = para.element();
    docx::Element run = p.make(docx::w("r"));
    run.append_new(docx::w("br")).set_attr(docx::w("type"), "page");
    if (docx::Element ppr = p.child(docx::w("pPr")))
        ppr.insert_after(run);
    else
        p.insert(0, run);
}

}  // namespace

bool write_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool want) {
    if (i >= paras.size()) return false;
    const docx::Paragraph& para = paras[i];
    const bool in_effect = locators::page_break_before_in_effect(para);
    try {
        if (want) {
            if (in_effect || locators::page_break_written_at(paras, i)) return false;
            // A break before the paragraph under frames would carry them
            // onto the new page with it (a title set in frames would leave
            // its page): there the break opens the paragraph's text, and
            // the frames stay on the page above.
            if (follows_frame(paras, i))
                open_with_page_break(para);
            else
                para.format().set_page_break_before(true);
            return true;
        }
        if (!in_effect) return false;
        // Off over an own "on", and over a style's "on" too.
        para.format().set_page_break_before(false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool write_new_page(const docx::Paragraph& para, bool want) {
    try {
        docx::Element parent = para.element().parent();
        if (parent.is(docx::w("body"))) {
            const std::vector<docx::Paragraph> paras = docx::paragraphs_in(parent, para.part());
            for (std::size_t i = 0; i < paras.size(); ++i)
                if (paras[i].element() == para.element()) return write_new_page(paras, i, want);
        }
        return write_new_page(std::vector<docx::Paragraph>{para}, 0, want);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<int> tp_block_last_index(const docx::Document& doc) {
    try {
        if (const std::optional<structure::TitlePageBlock> block = structure::read_title_page_block(doc))
            return block->last;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Map apply_title_page_new_page(docx::Document& doc, bool new_page) {
    Map record = new_page_record(new_page);
    const std::optional<int> end = tp_block_last_index(doc);
    if (!end) return record;
    // The author's own break under a note's closing lines already ends the
    // title page: a break above them would set them alone on a page.
    if (new_page && *end >= 0 &&
        locators::block_page_ends_at_written_break(doc.paragraphs(), static_cast<std::size_t>(*end)))
        return record;
    break_at(doc, record, *end + 1, new_page,
             "Title page kept on its own page: a page break starts at this paragraph.",
             "Page break after the title page removed: the next section may continue on the title page.");
    return record;
}

Map apply_title_page_flow_break(docx::Document& doc) {
    Map record = new_page_record(true);
    const std::optional<int> end = tp_block_last_index(doc);
    if (!end) return record;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::size_t last = static_cast<std::size_t>(*end);
    if (last + 1 >= paras.size()) return record;
    const std::size_t next = locators::next_text_paragraph(paras, last + 1);
    // A written break needs no second one, nor one under a note's closing
    // lines that stand on the title page.
    if (next >= paras.size() || locators::starts_new_page(paras, next, false) ||
        locators::block_page_ends_at_written_break(paras, last))
        return record;
    // The page begins at the text, where the empty paragraphs fill the
    // first page. Where by the estimated heights they overflow it by more
    // than the estimate's own error (two of them), the page begins that
    // error before the first one that no longer fits: a break on the text,
    // or one below the first empty paragraph that does not fit as drawn,
    // would leave those that overflow alone on a page, while one two lines
    // early only carries two empty lines over to the top of the next.
    double used = locators::estimated_run_pt(paras, 0, last + 1);
    const double room = locators::text_height_pt(paras[last]);
    std::size_t anchor = next;
    std::optional<std::size_t> overflow;
    double slack = 0.0;
    constexpr std::size_t ESTIMATE_ERROR_LINES = 2;
    for (std::size_t k = last + 1; k < next; ++k) {
        const double h = locators::estimated_height_pt(paras[k]) - locators::shared_space_pt(paras[k - 1], paras[k]);
        if (!overflow && used + h > room) overflow = k;
        used += h;
        slack = static_cast<double>(ESTIMATE_ERROR_LINES) * h;
    }
    if (overflow && used - room > slack)
        anchor = *overflow >= last + 1 + ESTIMATE_ERROR_LINES ? *overflow - ESTIMATE_ERROR_LINES : last + 1;
    // What filled the page: the empty paragraphs under the title page, or
    // where none stand there, the space of its own lines.
    const bool empties = next > last + 1;
    break_at(doc, record, static_cast<int>(anchor), true,
             empties ? "Title page kept on its own page: it reached its own page only through empty paragraphs, "
                       "which the changed spacing no longer guarantees; a page break now starts at this paragraph."
                     : "Title page kept on its own page: it reached its own page only through the spacing of its "
                       "lines, which the changed spacing no longer guarantees; a page break now starts at this "
                       "paragraph.",
             "");
    if (record["changed"].truthy())
        record["reason"] = empties
                               ? "the title page, on its own page only through empty paragraphs, is kept there by a page break"
                               : "the title page, on its own page only through the spacing of its lines, is kept there by "
                                 "a page break";
    return record;
}

Map apply_text_new_page(docx::Document& doc, bool new_page) {
    Map record = new_page_record(new_page);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::optional<std::size_t> start = structure::body_start_after_abstract(paras);
    if (!start) return record;
    // The break goes on the body's first line of text, as the check reads
    // it: blank lines under the abstract stay at the foot of its page, not
    // at the head of the next.
    const std::size_t at = locators::next_text_paragraph(paras, *start);
    if (at >= paras.size()) return record;
    break_at(doc, record, static_cast<int>(at), new_page,
             "Body text starts on a new page after the abstract.",
             "Page break after the abstract removed: the body may continue on the abstract page.");
    return record;
}

bool apply_abstract_new_page(const docx::Document& doc, bool new_page) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || *loc.heading < 0 || static_cast<std::size_t>(*loc.heading) >= paras.size()) return false;
    const auto heading = static_cast<std::size_t>(*loc.heading);
    if (!new_page) return write_new_page(paras, heading, false);
    // The page begins with what heads the abstract (a thesis's title over
    // its second-language abstract), never inside the title page.
    const std::optional<int> tp_end = tp_block_last_index(doc);
    const std::size_t floor = tp_end && *tp_end >= 0 ? static_cast<std::size_t>(*tp_end) + 1 : 0;
    return write_new_page(paras, locators::page_top_for(paras, heading, floor), true);
}

}  // namespace mq::engine::fixer
