// The section headings of the copy, formatted level by level.
//
// The rules per level are the target's own when it has any (never
// completed from the style guide), else the chosen style guide's when it is
// the baseline of the whole document, else generic rules for the declared
// number of levels. A level without a rule of its own takes the deepest
// rule, unless there is only one rule. Only the levels in scope (those the
// check reported) are written; every heading changed gets one comment:
//
//   "APA-Student Level 2 heading: flush left, bold, title case. Applied."
//
// Numbered levels keep counters over the whole document, in scope or not.
// While the text lock holds, numbers and capitals are neither written nor
// named in the comment.
#pragma once

#include <set>

#include "docx/document.h"
#include "engine/fixer/common/types.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// Headings changed, comments added, changed pseudo headings, and false
// when the level map holds a pseudo heading.
struct HeadingFormatResult {
    int formatted = 0;
    int comments = 0;
    int pseudo_formatted = 0;
    bool hierarchy_inferred = true;
    friend bool operator==(const HeadingFormatResult&, const HeadingFormatResult&) = default;
};

// `level_map` null: computed here without exclusions. `only_levels` null:
// every level in scope; empty: none. `spec` may be null. Errors of the
// layer and of add_comment reach the caller.
HeadingFormatResult apply_heading_format(docx::Document& doc, const TargetProfile& target,
                                         const specs::StyleSpec* spec, const HeadingLevelMap* level_map = nullptr,
                                         const std::set<int>* only_levels = nullptr);

namespace detail {
// The same with the text lock given, so that numbering and capitals can be
// exercised.
HeadingFormatResult apply_heading_format(docx::Document& doc, const TargetProfile& target,
                                         const specs::StyleSpec* spec, const HeadingLevelMap* level_map,
                                         const std::set<int>* only_levels, bool text_locked);
}  // namespace detail

}  // namespace mq::engine::fixer
