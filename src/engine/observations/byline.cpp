#include "engine/observations/byline.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/value.h"
#include "docx/paragraph.h"
#include "docx/units.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::observations {

namespace {

bool is_blank(std::string_view t) { return text::strip(t).empty(); }

// The paragraph's style, or absent when it has none or reading it fails.
std::optional<docx::Style> style_or_none(const docx::Paragraph& p) {
    try {
        return p.style();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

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

// The author lines of the detected title page, taken as they are.
std::vector<docx::Paragraph> byline_paragraphs_of_title_page(docx::Document& doc,
                                                             const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> taken;
    try {
        auto location = structure::detect_title_page(doc);
        if (!location) return taken;
        for (int i : location->authors)
            if (i >= 0 && static_cast<std::size_t>(i) < paras.size()) taken.push_back(paras[i]);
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

// The author blocks one byline paragraph draws: its lines (parted by line
// breaks) fall into blocks at an empty line, or at a person's name under a
// block that already gave an e-mail address; lines set side by side with
// tabs draw as many blocks as the most cells a line holds. A paragraph of
// one line is one.
int author_blocks(const std::string& text) {
    if (text::strip(text).find('\n') == std::string::npos) return 1;
    int stacked = 0, side_by_side = 1;
    bool in_block = false, mailed = false;
    for (const std::string& raw : text::split(text, "\n")) {
        const std::string line = text::strip(raw);
        if (line.empty()) {
            in_block = mailed = false;
            continue;
        }
        if (!in_block) {
            ++stacked;
            in_block = true;
        } else if (mailed && structure::reads_as_person_name(structure::person_name_text(line))) {
            ++stacked;
            mailed = false;
        }
        if (line.find('@') != std::string::npos) mailed = true;
        int cells = 0;
        for (const std::string& cell : text::split(line, "\t"))
            if (!text::strip(cell).empty()) ++cells;
        side_by_side = std::max(side_by_side, cells);
    }
    return std::max({1, stacked, side_by_side});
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
    if (byline.empty()) return {};

    Tally<double> style_sizes;
    Tally<double> run_sizes;
    for (const auto& p : byline) {
        if (auto style = style_or_none(p)) {
            if (auto size = style->font().size()) style_sizes.add(docx::to_points_rounded(*size, 1));
        }
        for (const auto& run : p.runs()) {
            if (is_blank(run.text())) continue;
            if (auto size = run.font().size()) run_sizes.add(docx::to_points_rounded(*size, 1));
        }
    }
    BylineSample sample;
    sample.size_pt = !style_sizes.empty() ? style_sizes.most_common() : run_sizes.most_common();
    // A paragraph of lines holding several author blocks counts each.
    for (const auto& p : byline) sample.line_count += author_blocks(p.text());
    return sample;
}

}  // namespace mq::engine::observations
