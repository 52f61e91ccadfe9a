// Title page detection.
#include "engine/structure/title_page.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/toc.h"
#include "engine/structure/cover.h"
#include "engine/structure/document_memo.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::structure {

namespace {

const LazyRegex numbered_heading_re{R"(^\s*\d+(\.\d+)*\s*[\.\)])"};
const LazyRegex signal_re{R"((?i)\babstract\b|\bkeywords\b)"};
const LazyRegex stop_re{R"((?i)\b(abstract|keywords)\b)"};
// The heading that opens a paper's text, never its title.
const LazyRegex opening_heading_re{
    R"((?i)^(?:(?:\d+(?:\.\d+)*|[ivx]+)[.)]?\s*)?(?:introduction|background|overview|preface|literature review|methods?|(?:table of )?contents|chapter\b.*|acknowledge?ments?|declaration|dedication)[.:]?$)"};
// The same names in Chinese, read with their spaces taken out ("致 谢").
const LazyRegex opening_heading_cjk_re{R"(^(?:致谢|目录|目次|前言|绪论|引言)$)"};
// The abstract opening with its label ("Abstract—Chronic disease ..."):
// never a title.
const LazyRegex abstract_label_re{R"((?i)^\s*abstract\s*[-–—:.])"};
// A heading's name set in a heading style under a converter's title: the
// text begins, and no title page holds it.
const LazyRegex text_heading_re{
    R"((?i)^(?:(?:\d+(?:\.\d+)*|[ivx]+)[.)]?\s*)?(?:introduction|background|methods?|results|discussion|conclusions?|literature review)[.:]?$)"};



std::optional<std::string> style_name(const docx::Paragraph& para) {
    auto style = para.style();
    if (!style) return std::nullopt;
    return style->name();
}

// A first line that names itself the title: "Title: ...".
const LazyRegex title_label_re{R"((?i)^\s*title\s*[:：])"};

bool in_paper_title_style(const docx::Paragraph& para) {
    if (title_label_re->search(para.text())) return true;
    std::string name;
    try {
        name = text::lower(text::strip(style_name(para).value_or("")));
    } catch (const std::exception&) {
        name.clear();
    }
    return text::contains(name, "paper title") || name == "papertitle" || name == "title";
}

bool is_centred(const docx::Paragraph& para) {
    return formatting::align_word(formatting::declared_alignment(para)) == "center";
}

bool in_title_or_subtitle_style(const docx::Paragraph& para) {
    std::string name;
    try {
        name = text::lower(text::strip(style_name(para).value_or("")));
    } catch (const std::exception&) {
        return false;
    }
    return name == "title" || name == "subtitle" || formatting::is_doc_title_style_name(name);
}

// The paragraphs above `end` fit on about one page by their estimated
// heights; the estimate may overshoot by a good part of a page where empty
// lines fill it to the bottom.
bool fits_one_page(const std::vector<docx::Paragraph>& paras, std::size_t top, std::size_t end) {
    return end > top && locators::estimated_run_pt(paras, top, end) <= 1.5 * locators::text_height_pt(paras[end - 1]);
}

// The first paragraph of the page after the title page, when only centred
// short lines (at least two) and empty paragraphs come before a new page:
// a page break or section break within the first paragraphs, or empty
// paragraphs that push the next text down to the second page. Under a
// converter's title (a Title or Subtitle style) neither it nor the name
// lines need be centred; list items are never title-page lines.
std::optional<std::size_t> title_page_end(const std::vector<docx::Paragraph>& paras, std::size_t top,
                                          std::size_t title, bool converter_title) {
    std::size_t lines = 0;
    bool cued = false;  // a front-matter cue ("Author Note", "Correspondence") stood above
    for (std::size_t k = title; k < paras.size(); ++k) {
        const std::string t = text::strip(paras[k].text());
        if (t.empty()) continue;
        if (k > title) {
            // A written break counts within the first paragraphs, or, under
            // a title and at most seven more lines, where everything above
            // it fits on about one page by the estimated heights (a page
            // its author filled with empty lines and then broke, or one a
            // fix kept with a break).
            const bool written = locators::starts_new_page(paras, k, false);
            const bool near = k - top <= TITLE_PAGE_BREAK_WINDOW ||
                              (written && lines <= TITLE_PAGE_AUTHOR_WINDOW + 1 && fits_one_page(paras, top, k));
            if ((written && near) || (!written && locators::starts_new_page(paras, k)))
                return lines >= 2 ? std::optional<std::size_t>(k) : std::nullopt;
            if (written) return std::nullopt;
        }
        if (text::length(t) > TITLE_PAGE_LINE_MAX_CHARS) return std::nullopt;
        if (formatting::numbering_level(paras[k])) return std::nullopt;  // a list item
        if (locators::toc_entry_level(paras[k])) return std::nullopt;     // a contents line
        if (!is_centred(paras[k]) && !converter_title) return std::nullopt;
        if (converter_title && k > title) {
            // Under a converter's title, the text's first heading or its
            // running text ends any title page: the page runs on into the
            // paper. An author note's sentences, under its cue, are front
            // matter.
            if (formatting::heading_level(paras[k]) && text_heading_re->match(t)) return std::nullopt;
            if (names_front_matter(t)) cued = true;
            if (!cued && reads_as_running_text(t)) return std::nullopt;
        }
        ++lines;
    }
    return std::nullopt;
}

// The first line with text after the title reads as a person's name, with
// or without a superscript affiliation mark.
bool names_follow(const std::vector<docx::Paragraph>& paras, std::size_t title) {
    for (std::size_t k = title + 1; k < paras.size(); ++k) {
        const std::string t = text::strip(paras[k].text());
        if (t.empty()) continue;
        if (formatting::is_heading(paras[k])) return false;
        return reads_as_person_name(person_name_text(t));
    }
    return false;
}

std::string signal_text(const docx::Document& doc, const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> lines;
    const std::size_t window = std::min(paras.size(), TITLE_PAGE_SIGNAL_WINDOW);
    for (std::size_t i = 0; i < window; ++i) lines.push_back(paras[i].text());
    std::string signal = text::join(lines, "\n");
    try {
        for (const docx::Table& table : doc.tables())
            for (const std::vector<docx::Cell>& cells : table.cell_rows())
                for (const docx::Cell& cell : cells) signal += "\n" + cell.text();
    } catch (const std::exception&) {
        // What was gathered so far stands.
    }
    return signal;
}

// The title in a heading style over its name lines: the name and
// affiliation lines of at most 90 characters among the 7 paragraphs
// after it, up to a heading or an Abstract/Keywords line; a title page
// when the front-matter block reads that line as its title and an
// Abstract or Keywords line stands among the first paragraphs.
std::optional<TitlePageLocation> heading_title_over_names(const docx::Document& doc,
                                                          const std::vector<docx::Paragraph>& paras,
                                                          std::size_t title) {
    TitlePageLocation loc{static_cast<int>(title), {}};
    const std::size_t window_end = std::min(paras.size(), title + 1 + TITLE_PAGE_AUTHOR_WINDOW);
    for (std::size_t i = title + 1; i < window_end; ++i) {
        const std::string t = text::strip(paras[i].text());
        if (t.empty()) continue;
        if (stop_re->search(t)) break;
        // An affiliation or a name set in the heading's style is a byline line.
        if (formatting::is_heading(paras[i]) && !names_affiliation(t) && !reads_as_signed_name(t))
            break;
        if (text::length(t) > TITLE_PAGE_AUTHOR_MAX_CHARS) break;
        loc.authors.push_back(static_cast<int>(i));
    }
    if (loc.authors.empty()) return std::nullopt;
    const std::optional<TitlePageBlock> block = read_title_page_block(paras, loc);
    if (!block || block->title != loc.title) return std::nullopt;
    if (!signal_re->search(signal_text(doc, paras))) return std::nullopt;
    return loc;
}

}  // namespace

namespace {

// The title page that opens the paper at body paragraph `top` (0, or the
// first after a cover of pictures alone).
std::optional<TitlePageLocation> locate_title_page(const docx::Document& doc, std::size_t top) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::optional<std::size_t> found;
    for (std::size_t i = top; i < paras.size() && !found; ++i)
        if (!text::strip(paras[i].text()).empty()) found = i;
    if (!found) return std::nullopt;
    const std::size_t title = *found;
    const docx::Paragraph& cand = paras[title];

    const std::string cand_text = text::strip(cand.text());
    if (opens_a_section(cand_text)) return std::nullopt;
    // The abstract, or a paragraph of running text, heads the paper: the
    // title, if any, stands elsewhere (a header, a text box).
    if (abstract_label_re->search(cand_text)) return std::nullopt;
    if (text::length(cand_text) > TITLE_PAGE_LINE_MAX_CHARS && reads_as_running_text(cand_text)) return std::nullopt;
    const bool chapter_style =
        formatting::heading_level(cand) && !formatting::is_doc_title_style_name(style_name(cand));
    // A title in a heading style: name lines under it, then a written new
    // page; or, with the sign of a paper's front matter (an abstract), the
    // title over its name and affiliation lines, up to the first heading
    // (an author note's). Whether the block fills its own page is asked
    // apart.
    if (chapter_style && !numbered_heading_re->match(cand.text()) && names_follow(paras, title)) {
        if (const auto end = title_page_end(paras, top, title, true);
            end && locators::starts_new_page(paras, *end, false)) {
            TitlePageLocation loc{static_cast<int>(title), {}};
            for (std::size_t i = title + 1; i < *end; ++i)
                if (!text::strip(paras[i].text()).empty()) loc.authors.push_back(static_cast<int>(i));
            return loc;
        }
        if (std::optional<TitlePageLocation> loc = heading_title_over_names(doc, paras, title)) return loc;
    }
    if (!in_paper_title_style(cand) && formatting::is_heading(cand)) {
        if (numbered_heading_re->match(cand.text())) return std::nullopt;
        if (!is_centred(cand)) return std::nullopt;
    }
    const bool converter_title = in_title_or_subtitle_style(cand);
    TitlePageLocation loc{static_cast<int>(title), {}};
    if (const auto end = title_page_end(paras, top, title, converter_title)) {
        // Every line before the new page belongs to the title page.
        for (std::size_t i = title + 1; i < *end; ++i)
            if (!text::strip(paras[i].text()).empty()) loc.authors.push_back(static_cast<int>(i));
        return loc;
    }
    if (chapter_style) return std::nullopt;
    if (!signal_re->search(signal_text(doc, paras))) return std::nullopt;
    const std::size_t window_end = std::min(paras.size(), title + 1 + TITLE_PAGE_AUTHOR_WINDOW);
    for (std::size_t i = title + 1; i < window_end; ++i) {
        std::string t = text::strip(paras[i].text());
        if (t.empty()) continue;
        if (stop_re->search(t)) break;
        if (formatting::is_heading(paras[i])) break;
        if (text::length(t) > TITLE_PAGE_AUTHOR_MAX_CHARS) break;
        if (leaves_centred_title(cand, paras[i])) break;
        loc.authors.push_back(static_cast<int>(i));
    }
    return loc;
}

}  // namespace

bool opens_a_section(const std::string& text) {
    const std::string t = text::strip(text);
    if (opening_heading_re->match(t)) return true;
    std::string compact;
    for (const std::string& w : text::split(t)) compact += w;
    return opening_heading_cjk_re->match(compact).has_value();
}

std::optional<TitlePageLocation> detect_title_page(const docx::Document& doc) {
    // Asked by many steps of one read and one fix.
    thread_local DocumentMemo<std::optional<TitlePageLocation>> memo;
    return memo(doc, [&]() -> std::optional<TitlePageLocation> {
        // A cover that opens the paper is no paper's title page; one of
        // pictures alone names no title, and the title page may follow it.
        const std::optional<Cover> cover = read_cover(doc);
        if (!cover) return locate_title_page(doc, 0);
        if (cover->kind == PICTURES_ALONE) return locate_title_page(doc, static_cast<std::size_t>(cover->last) + 1);
        return std::nullopt;
    });
}

}  // namespace mq::engine::structure
