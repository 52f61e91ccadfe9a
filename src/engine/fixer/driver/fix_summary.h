// The fix summary (FixSummary), the record fix_docx returns after saving,
// and its nested applied-changes record (AppliedChanges). Both are
// insertion-ordered maps of plain values; the order of their keys shows in
// the printed JSON and is part of the format:
//
//   "page"                          the target's page values (when any)
//   "reference_style" ... "reference_entry_count"
//                                   thirteen keys, only when the reference step ran
//   "headings_formatted", "headings_pseudo_formatted",
//   "headings_hierarchy_inferred", "title_page_formatted",
//   "comments_added", "applied", "headings_preserved" (true),
//   "changed_on"                    how far the drawn changes reached (when any key has one)
//   "soft_errors"                   only when any were recorded
//
// The steps of the fix write them in this order through the functions below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

using FixSummary = Map;
using AppliedChanges = Map;

// The reference dimensions whose fix actions run the reference step even
// when the target names no reference style.
inline constexpr std::array<std::string_view, 9> REFERENCE_DIMENSIONS{
    "reference_hanging_indent", "reference_numbered", "reference_font",
    "reference_size",           "reference_spacing",  "reference_new_page",
    "reference_heading",        "reference_space_before", "reference_space_after"};

// applied["left_undone"]: dimension -> why the fix did not make a change
// the check asks for. It explains; it is no change of the copy, so a fix
// that has only this to say writes no copy.
inline constexpr std::string_view LEFT_UNDONE = "left_undone";
inline constexpr std::string_view COLUMNS_LEFT_FOR_TITLE =
    "the column count was left as it is: the title and the body share one section, so setting columns there "
    "would split the title. Insert a continuous section break after the author block, then set the columns of "
    "the body section.";

// The heading step's result when it does not run: "formatted",
// "pseudo_formatted", "hierarchy_inferred" (the number 0, not false) and
// "comments", all 0.
Map heading_default_record();
// The title-page format step's result when it does not run:
// "title_formatted" and "comments", both 0.
Map title_page_default_record();

// "page": a copy of the target's page values, when it has any.
void record_page(FixSummary& summary, const TargetProfile& target);

// The seventeen reference keys, together and in order: the target's
// "reference_style", "reference_hanging_indent_in" and
// "reference_numbered"; whether the hanging indent was applied
// ("reference_hanging_applied"); the counts "reference_numbering_added",
// "reference_numbering_normalized", "reference_numbering_stripped",
// "reference_entries_reformatted", "reference_heading_formatted"; what
// was written on the reference heading ("reference_heading_written",
// such as "centered, bold"; "" when nothing);
// "reference_new_page_applied"; the counts "reference_entries_spaced" and
// "reference_entries_rewritten"; the counts of Word list labels made "[n]"
// ("reference_list_labels_bracketed") and of Word list numbering switched
// off ("reference_list_numbering_removed"); "reference_manager", the
// program whose field makes the list ("" when none); and
// "reference_entry_count", the entries located before any change. A key
// missing from `ref_info` counts as 0, false or "".
void record_reference_step(FixSummary& summary, const TargetProfile& target, const Map& ref_info,
                           std::size_t ref_entry_count);

// "headings_formatted", "headings_pseudo_formatted" and
// "headings_hierarchy_inferred" from the heading step's result (or the
// default record).
void record_heading_step(FixSummary& summary, const Map& head_info);

// "title_page_formatted" from the title-page format step's result.
void record_title_page_step(FixSummary& summary, const Map& tp_info);

// The closing keys: "comments_added", "applied", "headings_preserved",
// "changed_on" when any change reached only part of what its writer was
// given (applied key -> {"count", "of", "unit", "before"}, see
// ChangeView::scope) and, when the soft-error list is not empty,
// "soft_errors" (a copy of it).
void complete_fix_summary(FixSummary& summary, std::int64_t comments_added, AppliedChanges applied,
                          Map changed_on = {});

}  // namespace mq::engine::fixer
