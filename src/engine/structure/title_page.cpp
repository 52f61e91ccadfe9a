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

namespace mq::engine::structure {

namespace {

const LazyRegex numbered_heading_re{R"(^\s*\d+(\.\d+)*\s*[\.\)])"};
const LazyRegex signal_re{R"((?i)\babstract\b|\bkeywords\b)"};
const LazyRegex stop_re{R"((?i)\b(abstract|keywords)\b)"};

std::optional<std::string> style_name(const docx::Paragraph& para) {
    auto style = para.style();
    if (!style) return std::nullopt;
    return style->name();
}

bool in_paper_title_style(const docx::Paragraph& para) {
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

std::string signal_text(const docx::Document& doc, const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> lines;
    const std::size_t window = std::min(paras.size(), TITLE_PAGE_SIGNAL_WINDOW);
    for (std::size_t i = 0; i < window; ++i) lines.push_back(paras[i].text());
    std::string signal = text::join(lines, "\n");
    try {
        for (const docx::Table& table : doc.tables())
            for (const docx::Row& row : table.rows())
                for (const docx::Cell& cell : row.cells()) signal += "\n" + cell.text();
    } catch (const std::exception&) {
        // What was gathered so far stands.
    }
    return signal;
}

}  // namespace

std::optional<TitlePageLocation> detect_title_page(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < paras.size() && !found; ++i)
        if (!text::strip(paras[i].text()).empty()) found = i;
    if (!found) return std::nullopt;
    const std::size_t title = *found;
    const docx::Paragraph& cand = paras[title];

    if (formatting::heading_level(cand) && !formatting::is_doc_title_style_name(style_name(cand)))
        return std::nullopt;
    if (!in_paper_title_style(cand) && formatting::is_heading(cand)) {
        if (numbered_heading_re->match(cand.text())) return std::nullopt;
        if (!is_centred(cand)) return std::nullopt;
    }
    if (!signal_re->search(signal_text(doc, paras))) return std::nullopt;

    TitlePageLocation loc{static_cast<int>(title), {}};
    const std::size_t end = std::min(paras.size(), title + 1 + TITLE_PAGE_AUTHOR_WINDOW);
    for (std::size_t i = title + 1; i < end; ++i) {
        std::string t = text::strip(paras[i].text());
        if (t.empty()) continue;
        if (stop_re->search(t)) break;
        if (formatting::is_heading(paras[i])) break;
        if (text::length(t) > TITLE_PAGE_AUTHOR_MAX_CHARS) break;
        loc.authors.push_back(static_cast<int>(i));
    }
    return loc;
}

}  // namespace mq::engine::structure
