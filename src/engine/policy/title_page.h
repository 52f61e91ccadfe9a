// Title-page support shared by the title-page checks and the fixer: the
// one computation of the expected spacing around the paper title, the
// content elements an APA student title page lacks, and the expected-text
// sentence of the title-page format finding.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::policy {

// The expected spacing around the title, in points. An absent `before` or
// `after` means the applicable rules do not regulate that distance: callers
// neither judge nor write it.
struct TitlePageSpacingPlan {
    // Points of one line as it is drawn: body size times Word's single line
    // (1.15 of the size) times the line spacing, two decimals.
    std::optional<double> unit_pt;
    // Allowed deviation, in lines.
    double tolerance_lines = 0.0;
    // The style guide's ranges apply.
    bool baseline = false;
    // Allowed space above the title, points (low, high), and the same in lines
    // without the tolerance.
    std::optional<std::pair<double, double>> before;
    std::optional<std::pair<double, double>> before_lines;
    // Allowed space between the title and the author names, points, and the
    // same in lines without the tolerance.
    std::optional<std::pair<double, double>> after;
    std::optional<double> after_lines;
    // No extra space between the other title-page elements.
    bool author_zero = false;

    friend bool operator==(const TitlePageSpacingPlan&, const TitlePageSpacingPlan&) = default;
};

// The plan for a target, its resolved spec and the paper. The ranges come
// from the spec's title-page rule and only with a style-guide baseline;
// without one the plan keeps its unit and tolerance but no ranges, and
// `author_zero` follows the target's `title_page_zero_extra_spacing`.
TitlePageSpacingPlan title_page_spacing_plan(const TargetProfile& target, const specs::StyleSpec& spec,
                                             const DocumentProfile& prof);

// The elements of an APA student title page the author block does not show,
// in the order "course number and name", "instructor name", "assignment due
// date"; empty for any other kind of title page and for an empty block.
std::vector<std::string> title_page_missing_elements(const DocumentProfile& prof, const specs::StyleSpec& spec);

// The title-page settings in words ("title centered, title not bold, title
// space before 72 pt"), one phrase per key of `vals` with a value, in the
// order of the seven settings; "" for an empty map.
std::string tp_expected_text(const mq::Map& vals);

}  // namespace mq::engine::policy
