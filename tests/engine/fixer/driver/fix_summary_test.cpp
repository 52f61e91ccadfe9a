/*
 * Runs the record calls of the fix summary in the order a fix would and compares the keys, their
 * order and some values. Each call appends its own keys to one shared map that keeps insertion
 * order, so the order of calls is the order of the JSON, and complete_fix_summary has to come
 * last. One test records steps that did nothing, the other gives each step a result. Soft errors
 * are held outside the summary, which is why both tests clear them first.
 */
#include "engine/fixer/driver/fix_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/soft_errors.h"

namespace mq::engine::fixer {
namespace {

std::vector<std::string> keys_of(const Map& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k.str());
    return keys;
}

TEST(FixSummaryRecord, NothingChangedKeepsTheKeyOrder) {
    clear_soft_errors();
    TargetProfile target;
    // Set out of alphabetical order on purpose of the expected text: the page values come out in
    // the order they were set, not sorted.
    target.page["margin_top_in"] = 1.0;
    target.page["font_family"] = "Times New Roman";
    FixSummary summary;
    record_page(summary, target);
    // A default record reports 0 for headings_hierarchy_inferred, a number, where the next test's
    // record gives a bool.
    record_heading_step(summary, heading_default_record());
    record_title_page_step(summary, title_page_default_record());
    complete_fix_summary(summary, 0, AppliedChanges{});
    EXPECT_EQ(dump_json(summary, JsonStyle::one_line()),
              R"({"page": {"margin_top_in": 1.0, "font_family": "Times New Roman"}, "headings_formatted": 0, )"
              R"("headings_pseudo_formatted": 0, "headings_hierarchy_inferred": 0, "title_page_formatted": 0, )"
              R"("comments_added": 0, "applied": {}, "headings_preserved": true})");
}

TEST(FixSummaryRecord, ReferenceKeysComeTogetherAndSoftErrorsLast) {
    clear_soft_errors();
    // Recorded before any other key exists, yet expected as the last key, since soft errors are
    // added only on completion.
    soft_fail("page_number:read_header_paragraphs", ValueError("bad header"));
    TargetProfile target;  // no page values, no reference style
    FixSummary summary;
    record_page(summary, target);
    // Two results are given and the other reference keys are still expected, filled with defaults
    // such as 0 for reference_numbering_normalized.
    record_reference_step(summary, target, Map{{"hanging_applied", true}, {"numbering_added", 3}}, 7);
    Map head{{"formatted", 2}, {"pseudo_formatted", 1}, {"hierarchy_inferred", false}, {"comments", 2}};
    record_heading_step(summary, head);
    record_title_page_step(summary, Map{{"title_formatted", 1}, {"comments", 1}});
    complete_fix_summary(summary, 5, AppliedChanges{{"margins", Value()}});
    EXPECT_EQ(keys_of(summary),
              (std::vector<std::string>{"reference_style", "reference_hanging_indent_in", "reference_numbered",
                                        "reference_hanging_applied", "reference_numbering_added",
                                        "reference_numbering_normalized", "reference_numbering_stripped",
                                        "reference_entries_reformatted", "reference_heading_formatted",
                                        "reference_heading_written",
                                        "reference_new_page_applied", "reference_entries_spaced",
                                        "reference_entries_rewritten", "reference_list_labels_bracketed",
                                        "reference_list_numbering_removed", "reference_manager",
                                        "reference_entry_count", "headings_formatted",
                                        "headings_pseudo_formatted", "headings_hierarchy_inferred",
                                        "title_page_formatted", "comments_added", "applied", "headings_preserved",
                                        "soft_errors"}));
    // With no reference style in the target the key stays and holds none.
    EXPECT_TRUE(summary.find("reference_style")->is_none());
    EXPECT_EQ(*summary.find("reference_hanging_applied"), Value(true));
    EXPECT_EQ(*summary.find("reference_numbering_normalized"), Value(0));
    EXPECT_TRUE(summary.find("reference_new_page_applied")->is_bool());
    EXPECT_EQ(*summary.find("reference_entry_count"), Value(7));
    // A heading step that ran reports a truth value, not a number.
    EXPECT_TRUE(summary.find("headings_hierarchy_inferred")->is_bool());
    EXPECT_EQ(dump_json(*summary.find("soft_errors")), R"(["page_number:read_header_paragraphs: ValueError: bad header"])");
    // Keeps this test's error out of the summaries of tests that run later in the same process.
    clear_soft_errors();
}

}  // namespace
}  // namespace mq::engine::fixer
