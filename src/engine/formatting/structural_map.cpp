#include "engine/formatting/structural_map.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "engine/formatting/heading_levels.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/section_lines.h"

namespace mq::engine::formatting {

namespace {

bool is_matter_title(std::string_view paragraph_text) {
    const std::string norm = norm_matter_title(paragraph_text);
    return std::find(std::begin(MATTER_TITLES), std::end(MATTER_TITLES), norm) != std::end(MATTER_TITLES);
}

struct NumberedRow {
    docx::Element element;
    SectionNumber number;
};

// Neighbouring top-level numbers must count up by one or restart at 1.
bool top_sequence_holds(const std::vector<std::int64_t>& tops) {
    if (tops.size() < 2 || tops.front() != 1) return false;
    for (std::size_t i = 1; i < tops.size(); ++i) {
        const std::int64_t a = tops[i - 1];
        const std::int64_t b = tops[i];
        const bool next = a != std::numeric_limits<std::int64_t>::max() && b == a + 1;
        if (b != 1 && !next) return false;
    }
    return true;
}

}  // namespace

LevelMap structural_heading_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt,
                                const ElementSet& exclude_ps) {
    const LevelMap pseudo = pseudo_heading_level_map(paras, min_pt, exclude_ps);

    // Every entry is one of `paras`; its text is read from its element.
    std::vector<LevelMap::Entry> kept;
    std::set<int> levels;
    for (const LevelMap::Entry& e : pseudo) {
        if (is_matter_title(docx::paragraph_text(e.element))) continue;
        kept.push_back(e);
        levels.insert(e.level);
    }
    std::map<int, int> renumbered;
    for (int level : levels) renumbered.emplace(level, static_cast<int>(renumbered.size()) + 1);

    LevelMap map;
    for (const LevelMap::Entry& e : kept) map.set(e.element, renumbered[e.level]);
    const int base = static_cast<int>(renumbered.size());

    std::vector<NumberedRow> rows;
    for (const docx::Paragraph& para : paras) {
        const docx::Element el = para.element();
        if (exclude_ps.count(el) || map.contains(el)) continue;
        if (!is_section_heading_line(para)) continue;
        auto number = parse_section_number(para.text());
        if (!number) continue;
        rows.push_back({el, std::move(*number)});
    }
    if (rows.empty()) return map;

    std::map<std::size_t, std::vector<const NumberedRow*>> by_depth;
    for (const NumberedRow& row : rows) by_depth[row.number.size()].push_back(&row);

    std::vector<std::int64_t> tops;
    for (const NumberedRow* row : by_depth[1]) tops.push_back(row->number.front());
    if (!top_sequence_holds(tops)) return map;

    for (const NumberedRow* row : by_depth[1]) map.set(row->element, std::min(NUMBERED_LINE_MAX_LEVEL, base + 1));
    const std::set<std::int64_t> top_numbers(tops.begin(), tops.end());
    for (const auto& [depth, group] : by_depth) {
        if (depth < 2) continue;
        // Levels are capped at 5, so a large depth cannot overflow the sum.
        const int level = static_cast<int>(std::min<std::size_t>(NUMBERED_LINE_MAX_LEVEL, base + depth));
        for (const NumberedRow* row : group)
            if (top_numbers.count(row->number.front())) map.set(row->element, level);
    }
    return map;
}

}  // namespace mq::engine::formatting
