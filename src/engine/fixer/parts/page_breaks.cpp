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

// A break the document already writes starts a page at paragraph `i`: a
// typed page break before its text or in the paragraphs right above it, an
// empty paragraph above it with page-break-before, or, for an empty
// paragraph, a page break it holds itself or one that starts the text after
// it. A second break written there would draw a blank page.
bool page_already_starts(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i >= paras.size()) return false;
    if (locators::para_starts_with_page_break(paras[i]) || locators::starts_new_page(paras, i, false)) return true;
    if (!is_blank(paras[i])) return false;
    if (locators::breaks_page_after(paras[i])) return true;
    const std::size_t text = locators::next_text_paragraph(paras, i);
    return text < paras.size() && locators::starts_new_page(paras, text, false);
}

// The property at paragraph `i`, where no written break starts that page
// already.
bool set_break_at(const std::vector<docx::Paragraph>& paras, std::size_t i, bool new_page) {
    if (new_page && !reads_on(paras[i]) && page_already_starts(paras, i)) return false;
    return set_page_break_before(paras[i], new_page);
}

// Writes the property on the paragraph at `index` and comments the write.
void break_at(docx::Document& doc, Map& record, int index, bool new_page, const char* on_text,
              const char* off_text) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    if (index < 0 || static_cast<std::size_t>(index) >= paras.size()) return;
    const docx::Paragraph& p = paras[static_cast<std::size_t>(index)];
    if (!set_break_at(paras, static_cast<std::size_t>(index), new_page)) return;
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
    const structure::AbstractSection loc = abstract_section(doc);
    if (loc.body.empty()) return record;
    break_at(doc, record, *std::max_element(loc.body.begin(), loc.body.end()) + 1, new_page,
             "Body text starts on a new page after the abstract.",
             "Page break after the abstract removed: the body may continue on the abstract page.");
    return record;
}

bool apply_abstract_new_page(const docx::Document& doc, bool new_page) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || *loc.heading < 0 || static_cast<std::size_t>(*loc.heading) >= paras.size()) return false;
    return set_break_at(paras, static_cast<std::size_t>(*loc.heading), new_page);
}

}  // namespace mq::engine::fixer
