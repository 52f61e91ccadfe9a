#include "engine/observations/byline.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "docx/paragraph.h"
#include "docx/qname.h"
#include "engine/formatting/sizes.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::observations {

namespace {

bool is_blank(std::string_view t) { return text::strip(t).empty(); }

constexpr std::size_t SENTENCE_MIN_WORDS = 8;
const LazyRegex lower_word_re{R"(^\p{Ll})"};

std::vector<docx::Paragraph> byline_paragraphs_by_style(const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> taken;
    for (const auto& p : paras) {
        std::string name;
        try {
            auto style = p.style();
            if (!style) continue;
            name = style->name().value_or("");
        } catch (const std::exception&) {
            continue;
        }
        if (is_blank(p.text())) continue;
        if (is_byline_style_name(name)) taken.push_back(p);
    }
    return taken;
}

// The lines of the detected title page's block under its title (names,
// affiliations, addresses), taken as they are.
std::vector<docx::Paragraph> byline_paragraphs_of_title_page(docx::Document& doc,
                                                             const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> taken;
    try {
        auto block = structure::read_title_page_block(doc);
        if (!block) return taken;
        for (int i : block->lines)
            if (i >= 0 && static_cast<std::size_t>(i) < paras.size() && (!block->title || i != *block->title))
                taken.push_back(paras[static_cast<std::size_t>(i)]);
    } catch (const std::exception&) {
        taken.clear();
    }
    return taken;
}

// Without a title page, the lines under the paper's title on page 1.
std::vector<docx::Paragraph> byline_paragraphs_of_front_matter(docx::Document& doc,
                                                               const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> taken;
    try {
        if (structure::detect_title_page(doc)) return taken;
        const auto span = structure::read_front_matter_span(doc);
        if (!span) return taken;
        for (int i = span->first + 1; i <= span->last && static_cast<std::size_t>(i) < paras.size(); ++i)
            if (!is_blank(paras[static_cast<std::size_t>(i)].text())) taken.push_back(paras[static_cast<std::size_t>(i)]);
    } catch (const std::exception&) {
        taken.clear();
    }
    return taken;
}

// A first page whose body opens with the abstract ("Abstract—...",
// "摘要") sets its title and byline elsewhere: in the header Word shows on
// that page.
const LazyRegex opens_with_abstract_re{R"(^\s*(?:abstract|摘要)(?:\b|\s|[-—–:：.])?)", RegexFlag::ignorecase};

// Where page 1's body opens with the abstract, the paragraphs of the header
// Word draws on that page (the first section's first-page header when it
// has a different first page, else its main one) under their first line
// with text, the title: the author lines.
std::vector<docx::Paragraph> byline_paragraphs_of_first_page_header(const docx::Document& doc,
                                                                    const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> taken;
    try {
        const auto first_text = std::find_if(paras.begin(), paras.end(),
                                             [](const docx::Paragraph& p) { return !is_blank(p.text()); });
        if (first_text == paras.end() || !opens_with_abstract_re->search(first_text->text())) return taken;
        docx::HeaderFooter main;
        docx::HeaderFooter first;
        int mains = 0;
        for (const locators::RenderedPart& part : locators::iter_header_footer_parts(doc)) {
            if (part.kind != "header") continue;
            if (part.scope == "main" && ++mains > 1) break;  // the second section's
            if (part.scope == "main") main = part.part;
            if (part.scope == "first" && !first) first = part.part;
        }
        const docx::HeaderFooter shown = first ? first : main;
        if (!shown) return taken;
        bool title_seen = false;
        for (const docx::Paragraph& p : locators::header_text_paragraphs(shown)) {
            if (is_blank(p.text())) continue;
            if (!title_seen) {
                title_seen = true;
                continue;
            }
            taken.push_back(p);
        }
    } catch (const std::exception&) {
        taken.clear();
    }
    return taken;
}

// A run set as superscript or subscript (an affiliation mark, or a whole
// line so set) is drawn smaller than its size says: its size is not the
// one the page shows.
bool raised_or_lowered(const docx::Run& run) {
    const std::optional<std::string> v =
        run.element().child(docx::w("rPr")).child(docx::w("vertAlign")).attr(docx::w("val"));
    return v == "superscript" || v == "subscript";
}

// A line of eight words or more, most of them in lower case, is a subtitle
// or a sentence set in the author style, not an author line.
bool reads_as_author_line(const std::string& line) {
    const std::vector<std::string> words = text::split(line);
    if (words.size() < SENTENCE_MIN_WORDS || line.find('@') != std::string::npos) return true;
    std::size_t lower = 0;
    for (const std::string& word : words)
        if (lower_word_re->match(word)) ++lower;
    return 2 * lower <= words.size();
}

// The author lines one byline paragraph draws: its lines parted by line
// breaks, empty ones aside; a line of author blocks set side by side with
// tabs holds one author line in each of its cells. A paragraph of one line
// may be a subtitle set in the author style; a line among the block's other
// lines is one of the block's, however many words in lower case it holds
// ("dept. name of organization (of Affiliation)").
int author_lines(const std::string& text) {
    std::vector<std::string> drawn;
    for (const std::string& raw : text::split(text, "\n"))
        if (std::string line = text::strip(raw); !line.empty()) drawn.push_back(std::move(line));
    if (drawn.size() == 1 && !reads_as_author_line(drawn.front())) return 0;
    int lines = 0;
    for (const std::string& line : drawn) {
        for (const std::string& cell : text::split(line, "\t"))
            if (!text::strip(cell).empty()) ++lines;
    }
    return lines;
}

}  // namespace

bool is_byline_style_name(std::string_view name) {
    std::string low = text::lower(text::strip(name));
    return std::any_of(BYLINE_STYLE_KEYWORDS.begin(), BYLINE_STYLE_KEYWORDS.end(),
                       [&](std::string_view key) { return text::startswith(low, key); });
}

BylineSample sample_byline(docx::Document& doc) {
    std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<docx::Paragraph> byline = byline_paragraphs_by_style(paras);
    if (byline.empty()) byline = byline_paragraphs_of_title_page(doc, paras);
    if (byline.empty()) byline = byline_paragraphs_of_front_matter(doc, paras);
    if (byline.empty()) byline = byline_paragraphs_of_first_page_header(doc, paras);
    if (byline.empty()) return {};

    // The size each author line's text is drawn at, and its lines.
    Tally<double> sizes;
    BylineSample sample;
    for (const auto& p : byline) {
        const int lines = author_lines(p.text());
        if (lines == 0) continue;
        sample.line_count += lines;
        for (const auto& run : p.runs())
            if (const std::string t = run.text(); !is_blank(t) && !raised_or_lowered(run))
                sizes.add(formatting::drawn_run_size_pt(run, p), text::length(text::strip(t)));
    }
    sample.size_pt = sizes.most_common();
    std::vector<std::pair<double, std::size_t>> others;
    for (const auto& [size, count] : sizes.entries())
        if (size != sample.size_pt) others.emplace_back(size, count);
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [size, count] : others) sample.other_sizes_pt.push_back(size);
    return sample;
}

}  // namespace mq::engine::observations
