// Document title and block-quote candidates.
//
// The paper's own title is the locator's document title; its size is the
// largest size its runs write (a size that only its style gives leaves it
// unknown). Without such a title, a title-page title that is centred or in a
// title style gives at least the size (runs, else its style chain), and no
// index.
//
// Every body paragraph of 50 words or more is a block-quote candidate, with
// its left indent and whether it opens with a quotation mark and closes one
// later; the fixer decides which candidates are quotes. The lines the page
// sets apart as block quotations (locators::block_quote_lines) give their
// count and most frequent line spacing for the check.
#include <exception>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/block_quotes.h"
#include "engine/locators/reference_tests.h"
#include "engine/locators/title.h"
#include "engine/structure/title_page.h"

namespace mq::engine::steps {

namespace {

constexpr int BLOCK_QUOTE_MIN_WORDS = 50;

// The title-page title counts as a title when it is centred (as Word shows
// it) or its style names a paper title.
bool is_title_like(const docx::Paragraph& para) {
    if (formatting::align_word(formatting::declared_alignment(para)) == "center")
        return true;
    std::optional<std::string> name;
    std::string key;
    if (const auto style = para.style()) {
        name = style->name();
        key = text::lower(text::strip(name.value_or("")));
    }
    if (text::contains(key, "paper title") || key == "papertitle" || key == "title") return true;
    return formatting::is_doc_title_style_name(name);
}

// The title as Word draws it, for the check to say: its largest drawn
// size, its alignment, and whether its text is bold throughout (none where
// neither its runs nor its styles say).
void note_drawn_look(const docx::Paragraph& title, DocumentProfile& prof) {
    try {
        prof.doc_title_drawn_size_pt = formatting::max_drawn_size_pt(title);
        prof.doc_title_alignment = formatting::align_word(formatting::effective_alignment(title));
        std::vector<docx::Run> visible;
        for (const docx::Run& r : title.runs())
            if (r.has_visible_text()) visible.push_back(r);
        prof.doc_title_bold = formatting::run_bool_throughout(visible, title, formatting::OnOffProp::Bold);
    } catch (const std::exception&) {
        prof.doc_title_drawn_size_pt.reset();
        prof.doc_title_alignment.reset();
        prof.doc_title_bold.reset();
    }
}

void measure_doc_title(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs) {
    std::optional<int> index;
    try {
        index = locators::doc_title_index(doc);
    } catch (const std::exception&) {
        index.reset();
    }
    if (index) {
        const docx::Paragraph& title = refs.paras.at(static_cast<std::size_t>(*index));
        prof.doc_title_index = index;
        prof.doc_title_size_pt = formatting::max_run_size_pt(title);
        note_drawn_look(title, prof);
        return;
    }
    std::optional<structure::TitlePageLocation> page;
    try {
        page = structure::detect_title_page(doc);
    } catch (const std::exception&) {
        page.reset();
    }
    if (!page) return;
    const docx::Paragraph& title = refs.paras.at(static_cast<std::size_t>(page->title));
    if (!is_title_like(title)) return;
    std::optional<double> size = formatting::max_run_size_pt(title);
    if (!size || *size == 0.0) size = formatting::style_chain_size_pt(title);
    if (size) prof.doc_title_size_pt = size;
}

// The number of pieces of `text` between runs of white space.
int word_count(std::string_view text) {
    int words = 0;
    bool in_word = false;
    for (std::size_t pos = 0; pos < text.size();) {
        // An ASCII byte is its own code point.
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool space = byte < 0x80 ? text::isspace(static_cast<char32_t>(text[pos++]))
                                       : text::isspace(text::decode_next(text, pos));
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return words;
}

void list_block_quote_candidates(DocumentProfile& prof, const ReferenceList& refs,
                                 const std::vector<int>& body_paras) {
    for (int i : body_paras) {
        // The trimmed text splits into the same words as the whole text.
        const std::string& content = refs.trimmed(static_cast<std::size_t>(i));
        const int words = word_count(content);
        if (words < BLOCK_QUOTE_MIN_WORDS) continue;
        BlockQuoteCandidate c;
        c.idx = i;
        c.words = words;
        c.left_indent_in =
            formatting::inch(formatting::effective_left_indent(refs.at(static_cast<std::size_t>(i))));
        c.has_quote = locators::is_quoted_throughout(content);
        prof.block_quote_candidates.push_back(c);
    }
}

// Over the text outside the title page, the reference list and the
// contents: short verse lines are no body sample, yet they are quotations.
void measure_block_quote_lines(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs) {
    std::vector<int> body;
    for (std::size_t i = 0; i < refs.paras.size(); ++i)
        if (!refs.skip.count(static_cast<int>(i)) && !refs.toc_entry_level(i)) body.push_back(static_cast<int>(i));
    const std::vector<int> lines = locators::block_quote_lines(
        refs.paras, body, formatting::default_tab_stop(doc),
        [&](std::size_t i) -> const std::string& { return refs.trimmed(i); },
        [&](std::size_t i) { return refs.is_heading(i); });
    Tally<double> spacings;
    for (int i : lines)
        if (auto spacing = formatting::line_spacing_of_para(refs.at(static_cast<std::size_t>(i))))
            spacings.add(round_to(*spacing, 2));
    prof.block_quote_line_count = static_cast<int>(lines.size());
    prof.block_quote_line_spacing = spacings.most_common();
}

}  // namespace

void measure_doc_title_and_block_quotes(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                                        const std::vector<int>& body_paras) {
    measure_doc_title(doc, prof, refs);
    list_block_quote_candidates(prof, refs, body_paras);
    try {
        measure_block_quote_lines(doc, prof, refs);
    } catch (const std::exception&) {
        prof.block_quote_line_count = 0;
        prof.block_quote_line_spacing = std::nullopt;
    }
}

}  // namespace mq::engine::steps
