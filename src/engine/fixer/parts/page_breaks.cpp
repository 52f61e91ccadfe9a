#include "engine/fixer/parts/page_breaks.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/title_page.h"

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

bool is_blank(const docx::Paragraph& para) {
    try {
        return text::strip(para.text()).empty();
    } catch (const std::exception&) {
        return false;
    }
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

bool write_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool want) {
    if (i >= paras.size()) return false;
    const docx::Paragraph& para = paras[i];
    const bool in_effect = locators::page_break_before_in_effect(para);
    try {
        if (want) {
            if (in_effect || locators::page_break_written_at(paras, i)) return false;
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
    std::optional<structure::TitlePageLocation> tp;
    try {
        tp = structure::detect_title_page(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!tp) return std::nullopt;
    int last = tp->title;
    for (int a : tp->authors) last = std::max(last, a);
    return last;
}

Map apply_title_page_new_page(docx::Document& doc, bool new_page) {
    Map record = new_page_record(new_page);
    const std::optional<int> end = tp_block_last_index(doc);
    if (!end) return record;
    break_at(doc, record, *end + 1, new_page,
             "Title page kept on its own page: a page break starts at this paragraph.",
             "Page break after the title page removed: the next section may continue on the title page.");
    return record;
}

Map apply_text_new_page(docx::Document& doc, bool new_page) {
    Map record = new_page_record(new_page);
    const std::optional<std::size_t> start = structure::body_start_after_abstract(doc.paragraphs());
    if (!start) return record;
    break_at(doc, record, static_cast<int>(*start), new_page,
             "Body text starts on a new page after the abstract.",
             "Page break after the abstract removed: the body may continue on the abstract page.");
    return record;
}

bool apply_abstract_new_page(const docx::Document& doc, bool new_page) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || *loc.heading < 0 || static_cast<std::size_t>(*loc.heading) >= paras.size()) return false;
    return write_new_page(paras, static_cast<std::size_t>(*loc.heading), new_page);
}

}  // namespace mq::engine::fixer
