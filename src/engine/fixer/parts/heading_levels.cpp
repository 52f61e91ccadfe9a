#include "engine/fixer/parts/heading_levels.h"

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/structural_map.h"
#include "engine/locators/title.h"

namespace mq::engine::fixer {

HeadingLevelMap assign_heading_levels(const docx::Document& doc, const TargetProfile& target,
                                      const ElementSet& exclude_ps) {
    const bool levels_set = target.heading_levels && *target.heading_levels != 0;
    if (!levels_set && target.heading_formats.empty()) return {};
    return heading_level_map(doc, exclude_ps);
}

HeadingLevelMap heading_level_map(const docx::Document& doc, const ElementSet& exclude_ps) {
    HeadingLevelMap map;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    ElementSet excluded = exclude_ps;
    if (const std::optional<int> title = locators::doc_title_index(doc);
        title && *title >= 0 && static_cast<std::size_t>(*title) < paras.size())
        excluded.insert(paras[static_cast<std::size_t>(*title)].element());

    // Levels as the check reads them: headings drawn alike at one level.
    const std::vector<std::optional<int>> levels = formatting::drawn_heading_levels(paras);
    std::vector<docx::Paragraph> candidates;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        if (para_has_field(p) || excluded.contains(p.element())) continue;
        // Text in a heading style is no heading, unless it opens with one run in.
        if (formatting::is_long_heading_styled(p) && !formatting::run_in_heading_runs(p)) continue;
        // A heading needs text: an empty paragraph in a heading style (often
        // the one carrying a section break) is left exactly as it is.
        if (text::strip(p.text()).empty()) continue;
        if (const std::optional<int> level = levels[i])
            map.push_back({p.element(), {*level, false}});
        else
            candidates.push_back(p);
    }
    if (candidates.empty()) return map;

    const formatting::LevelMap pseudo = formatting::structural_heading_map(candidates, std::nullopt, excluded);
    for (const docx::Paragraph& p : candidates) {
        if (const std::optional<int> level = pseudo.find(p.element()))
            map.push_back({p.element(), {*level, true}});
        else if (FORMATTABLE_MATTER_TITLES.contains(formatting::norm_matter_title(p.text())))
            map.push_back({p.element(), {1, true}});
    }
    return map;
}

}  // namespace mq::engine::fixer
