// The titles over a thesis's abstracts.
#include "engine/structure/abstract_titles.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/sizes.h"
#include "engine/locators/toc.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/cover.h"
#include "engine/structure/list_memo.h"
#include "engine/structure/title_page.h"

namespace mq::engine::structure {

namespace {

// A chapter's or section's number typed before its name ("第1章", "1.1 ",
// "2、"): a heading of the text, never a title.
const LazyRegex typed_number_re{
    R"(^\s*(?:第\s*[0-9一二三四五六七八九十百零〇]+\s*[章节部篇]|\d+(?:\.\d+)*\s*[.、)）]?(?:\s|$)))"};
// A keywords line, which closes an abstract and heads none.
const LazyRegex keywords_re{R"((?i)^\s*(?:关\s*键\s*[词字]|key\s*words?|index terms)\s*[:：—-]?)"};

// A sentence's end: a title ends with none.
const LazyRegex sentence_end_re{R"([.?!。！？]["'”’)）]?$)"};

// The longest line read as a title.
constexpr std::size_t TITLE_MAX_CHARS = 150;

// Whether `p` is set apart as a title over text drawn at `text_size`:
// centred, and bold or larger than the text.
bool set_apart(const docx::Paragraph& p, std::optional<double> text_size) {
    if (formatting::effective_alignment(p) != docx::Align::Center) return false;
    std::vector<docx::Run> visible;
    for (const docx::Run& r : p.runs())
        if (r.has_visible_text()) visible.push_back(r);
    if (visible.empty()) return false;
    if (formatting::run_bool_with_style(visible, p, formatting::OnOffProp::Bold) == true) return true;
    const std::optional<double> size = formatting::max_drawn_size_pt(p);
    return size && text_size && *size > *text_size;
}

// The line reads as a title of its own: short, no sentence, no list item
// or contents line, no chapter's number, no section's name.
bool reads_as_title_line(const docx::Paragraph& p, const std::string& t) {
    if (text::length(t) > TITLE_MAX_CHARS || sentence_end_re->search(t)) return false;
    if (typed_number_re->search(t) || keywords_re->search(t) || opens_a_section(t)) return false;
    if (formatting::draws_list_label(p) || locators::toc_entry_level(p)) return false;
    return true;
}

// The title over the abstract whose heading is `heading`, or none.
std::optional<int> title_over(const std::vector<docx::Paragraph>& paras, const AbstractSection& abs, int cover_last) {
    if (!abs.heading || *abs.heading <= cover_last + 1) return std::nullopt;
    int k = *abs.heading - 1;
    while (k > cover_last && text::strip(paras[static_cast<std::size_t>(k)].text()).empty()) --k;
    if (k <= cover_last) return std::nullopt;
    const docx::Paragraph& cand = paras[static_cast<std::size_t>(k)];
    const std::string t = text::strip(cand.text());
    if (!reads_as_title_line(cand, t)) return std::nullopt;
    // The size of the abstract's text: its first paragraph under the heading.
    std::optional<double> text_size;
    for (int i : abs.body)
        if (i != *abs.heading && !text::strip(paras[static_cast<std::size_t>(i)].text()).empty()) {
            text_size = formatting::max_drawn_size_pt(paras[static_cast<std::size_t>(i)]);
            break;
        }
    if (!set_apart(cand, text_size)) return std::nullopt;
    return k;
}

std::vector<int> find_titles(const docx::Document& doc) {
    std::vector<int> out;
    const std::optional<Cover> cover = read_cover(doc);
    if (!cover || detect_title_page(doc)) return out;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (const AbstractSection& abs : {find_abstract_section(paras), find_other_abstract(paras)})
        if (const std::optional<int> title = title_over(paras, abs, cover->last)) out.push_back(*title);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<int> titles_over_abstracts(const docx::Document& doc) {
    thread_local DocumentMemo<std::vector<int>> memo;
    try {
        return memo(doc, [&](const docx::Document&) { return find_titles(doc); });
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace mq::engine::structure

