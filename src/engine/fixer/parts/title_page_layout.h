// The vertical layout of a title page, by paragraph spacing only: the space
// above the title (its distance from the top margin), one blank line after
// the title, and no extra spacing between the other title-page lines,
// which goes only together with the target's line spacing on the title
// page's lines (where it names none, neither is written). No
// paragraph is added or removed and no text changes. The wanted values come
// from the same plan the check judges by, so a fixed copy passes the check:
// a title already inside its range stays where it is, one outside goes to
// the low end (three lines, not four, for a three-to-four-line rule).
#pragma once

#include <optional>

#include "core/value.h"
#include "docx/document.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

struct TitlePageLayoutResult {
    bool changed = false;
    std::optional<double> want_pt;   // the title's distance below the top margin decided on, points
    std::optional<double> lines;     // the lines behind want_pt
    std::optional<double> after_pt;  // space after the title decided on, points
    bool zeroed = false;             // the author lines were set to no extra spacing
    std::optional<double> line_spacing;  // the line spacing written on the title page's lines
    friend bool operator==(const TitlePageLayoutResult&, const TitlePageLayoutResult&) = default;
};

// The record with its keys in field order, none for unset values.
Map to_map(const TitlePageLayoutResult& r);

// `prof` is the paper as the check read it (nullptr: unknown). On a change
// a comment explaining it is anchored on the title paragraph.
TitlePageLayoutResult apply_title_page_layout(docx::Document& doc, const TargetProfile& target,
                                              const DocumentProfile* prof, const specs::StyleSpec& spec);

}  // namespace mq::engine::fixer
