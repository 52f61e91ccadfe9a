/*
 * Builds the fix summary by turning each step's loose result map into a fixed set of keys. The
 * record functions share no state except the summary passed in, and each one appends its keys, so
 * the order in which the driver calls them becomes the order of the printed JSON. Values pass
 * through small readers that supply a default, so a step may leave out what it did not do.
 */
#include "engine/fixer/driver/fix_summary.h"

#include <string>
#include <vector>

#include "core/soft_errors.h"

namespace mq::engine::fixer {
namespace {

// A key that holds none counts the same as a missing one; any other value is passed on as it is,
// without a check that it is a number.
Value count(const Map& record, std::string_view key) {
    const Value* v = record.find(key);
    return v && !v->is_none() ? *v : Value(0);
}

Value flag(const Map& record, std::string_view key) {
    const Value* v = record.find(key);
    return v && !v->is_none() ? *v : Value(false);
}

// An absent optional becomes none, so the target's reference keys appear in the summary even when
// the target rules nothing on them.
template <class T>
Value optional_value(const std::optional<T>& v) {
    return v ? Value(*v) : Value();
}

}  // namespace

Map heading_default_record() {
    return Map{{"formatted", 0}, {"pseudo_formatted", 0}, {"hierarchy_inferred", 0}, {"comments", 0}};
}

Map title_page_default_record() { return Map{{"title_formatted", 0}, {"comments", 0}}; }

void record_page(FixSummary& summary, const TargetProfile& target) {
    if (!target.page.empty()) summary["page"] = target.page;
}

// With a `ref_info` holding only "rewritten" = 3, "reference_entries_rewritten" is 3, the other
// counts are 0, the flags false and the two texts "".
void record_reference_step(FixSummary& summary, const TargetProfile& target, const Map& ref_info,
                           std::size_t ref_entry_count) {
    summary["reference_style"] = optional_value(target.reference_style);
    summary["reference_hanging_indent_in"] = optional_value(target.reference_hanging_indent_in);
    summary["reference_numbered"] = optional_value(target.reference_numbered);
    summary["reference_hanging_applied"] = flag(ref_info, "hanging_applied");
    summary["reference_numbering_added"] = count(ref_info, "numbering_added");
    summary["reference_numbering_normalized"] = count(ref_info, "numbering_normalized");
    summary["reference_numbering_stripped"] = count(ref_info, "numbering_stripped");
    summary["reference_entries_reformatted"] = count(ref_info, "entry_reformatted");
    summary["reference_heading_formatted"] = count(ref_info, "heading_formatted");
    // Tested for truth rather than presence: false, 0 or none would also become "", so the key
    // reads as text when nothing was written.
    const Value* written = ref_info.find("heading_written");
    summary["reference_heading_written"] = written && written->truthy() ? *written : Value("");
    summary["reference_new_page_applied"] = flag(ref_info, "new_page_applied");
    summary["reference_entries_spaced"] = count(ref_info, "entry_spacing_applied");
    summary["reference_entries_rewritten"] = count(ref_info, "rewritten");
    summary["reference_list_labels_bracketed"] = count(ref_info, "list_labels_bracketed");
    summary["reference_list_numbering_removed"] = count(ref_info, "list_numbering_removed");
    const Value* manager = ref_info.find("reference_manager");
    summary["reference_manager"] = manager && manager->truthy() ? *manager : Value("");
    summary["reference_entry_count"] = Value(static_cast<std::int64_t>(ref_entry_count));
}

void record_heading_step(FixSummary& summary, const Map& head_info) {
    summary["headings_formatted"] = count(head_info, "formatted");
    summary["headings_pseudo_formatted"] = count(head_info, "pseudo_formatted");
    summary["headings_hierarchy_inferred"] = count(head_info, "hierarchy_inferred");
}

void record_title_page_step(FixSummary& summary, const Map& tp_info) {
    summary["title_page_formatted"] = count(tp_info, "title_formatted");
}

// Must come last, since its keys close the record.
void complete_fix_summary(FixSummary& summary, std::int64_t comments_added, AppliedChanges applied,
                          Map changed_on) {
    summary["comments_added"] = comments_added;
    summary["applied"] = std::move(applied);
    summary["headings_preserved"] = true;
    if (!changed_on.empty()) summary["changed_on"] = std::move(changed_on);
    std::vector<std::string> soft = soft_errors();
    if (!soft.empty()) {
        List list;
        // The strings are moved out of the local vector, which is not read again.
        for (auto& s : soft) list.emplace_back(std::move(s));
        summary["soft_errors"] = std::move(list);
    }
}

}  // namespace mq::engine::fixer
