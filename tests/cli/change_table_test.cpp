// Every change a fix can record is explained four times from the one table:
// a bullet of the summary comment, a line of the `fix` command, the same
// line under "changes" in its JSON, and a line of the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/fix_summary_lines.h"
#include "engine/fixer/driver/change_table.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/fixer/driver/summary_text.h"

namespace mq::cli {
namespace {

using engine::fixer::change_row;

// The key alone does not tell entries apart: "references" stands in the list eleven times, once
// for each way the reference list can change, so a failure has to be traced by key and summary
// together.
struct Recorded {
    const char* key;  // the row
    Map summary;      // a fix summary that records it, and nothing else
};

// Builds the nesting the driver's summary uses for most changes: applied("margins", 1.0) gives
// {"applied": {"margins": 1.0}}. A change recorded outside "applied" needs a summary of its own,
// as the references, headings and title_page entries have.
Map applied(const char* key, Value value) { return Map{{"applied", Map{{key, std::move(value)}}}}; }

// Reference changes are recorded at the top level of the summary and not under "applied". The
// style, hanging indent and numbering set first are the setting the change is described in, and
// `count_key` names the one change made, with a count such as 3 or a plain true.
Map references(const char* count_key, Value value) {
    Map s{{"reference_style", "APA"}, {"reference_hanging_indent_in", 0.5}, {"reference_numbered", false}};
    s[count_key] = std::move(value);
    // Present but empty, so a "references" row that reports itself recorded must have found the
    // top-level key and not an applied entry.
    s["applied"] = Map{};
    return s;
}

// The list is written by hand and the test walks it towards the table, so a row added to the table
// goes untested until an entry is added here. Several values are deliberately zero or false, such
// as space_after_pt 0.0 and abstract_new_page false: a recorded zero is still a change, and a row
// that tested the value for truth would fail.
std::vector<Recorded> every_change() {
    return {
        {"paragraphs_split", applied("paragraphs_split", 2)},
        {"margins", applied("margins", 1.0)},
        {"font_family", applied("font_family", "Times New Roman")},
        {"font_size_pt", applied("font_size_pt", 12.0)},
        {"line_spacing", applied("line_spacing", 2.0)},
        {"body_alignment", applied("body_alignment", "left")},
        {"first_line_indent_in", applied("first_line_indent_in", 0.5)},
        {"space_after_pt", applied("space_after_pt", 0.0)},
        {"space_before_pt", applied("space_before_pt", 0.0)},
        {"header_distance_in", applied("header_distance_in", 0.5)},
        {"block_quote_indent_in", applied("block_quote_indent_in", 0.5)},
        {"mla_title_format", applied("mla_title_format", Map{{"changed", true}})},
        {"caption_typography", applied("caption_typography", Map{{"changed", true}, {"labels", 2}, {"titles", 0}})},
        {"columns", applied("columns", 1)},
        {"columns_title_section", applied("columns_title_section", true)},
        {"paper_size", applied("paper_size", "A4")},
        {"tab_stops_moved", applied("tab_stops_moved", 40)},
        {"tables_fitted", applied("tables_fitted", 2)},
        {"tables_not_fitted", applied("tables_not_fitted", 1)},
        {"columns_scaled", applied("columns_scaled", 1)},
        {"list_items_hung", applied("list_items_hung", 2)},
        {"page_breaks_moved", applied("page_breaks_moved", 1)},
        {"section_ends_moved", applied("section_ends_moved", 1)},
        {"page_counts_resumed", applied("page_counts_resumed", 1)},
        {"pictures_fitted", applied("pictures_fitted", 2)},
        {"pictures_left", applied("pictures_left", 1)},
        {"pictures_cleared", applied("pictures_cleared", 1)},
        {"pictures_set_in_line", applied("pictures_set_in_line", 1)},
        {"figures_set_in_line", applied("figures_set_in_line", 2)},
        {"picture_captions_set_in_text", applied("picture_captions_set_in_text", 1)},
        {"picture_lines_single", applied("picture_lines_single", 1)},
        {"caption_boxes_widened", applied("caption_boxes_widened", 1)},
        {"boxed_floats_set_in_text", applied("boxed_floats_set_in_text", 1)},
        {"pictures_set_apart", applied("pictures_set_apart", 1)},
        {"captions_set_in_text_formatted", applied("captions_set_in_text_formatted", 1)},
        {"picture_caption_gaps_folded", applied("picture_caption_gaps_folded", 1)},
        {"break_tails_kept", applied("break_tails_kept", 1)},
        {"title_page_held", applied("title_page_held", Map{{"empties_removed", 2}, {"picture_scaled", false}})},
        {"running_head", applied("running_head", Map{{"running_head", "SHORT TITLE"}, {"kind", "apa"}})},
        {"page_number", applied("page_number", Map{{"removed_elsewhere", 1}})},
        {"title_page_new_page", applied("title_page_new_page", Map{{"changed", true}, {"new_page", false}})},
        {"title_page_layout", applied("title_page_layout", Map{{"changed", true}, {"zeroed", true}})},
        {"text_new_page", applied("text_new_page", Map{{"changed", true}, {"new_page", true}})},
        {"abstract", applied("abstract", Map{{"size_pt", 12.0}, {"bold", false}})},
        {"abstract_first_line_indent_in", applied("abstract_first_line_indent_in", 0.0)},
        {"abstract_new_page", applied("abstract_new_page", false)},
        {"abstract_heading", applied("abstract_heading", Map{{"alignment", "center"}, {"bold", true}, {"italic", Value()}})},
        {"keywords", applied("keywords", Map{{"label_italic", true}, {"indent_in", 0.5}})},
        {"abstract_space_before_pt", applied("abstract_space_before_pt", 0.0)},
        {"abstract_space_after_pt", applied("abstract_space_after_pt", 0.0)},
        {"caption_font_size_pt", applied("caption_font_size_pt", 10.0)},
        {"caption_line_spacing", applied("caption_line_spacing", 1.0)},
        {"caption_space_before_pt", applied("caption_space_before_pt", 6.0)},
        {"caption_space_after_pt", applied("caption_space_after_pt", 6.0)},
        {"table_space_before_pt", applied("table_space_before_pt", 0.0)},
        {"table_space_after_pt", applied("table_space_after_pt", 0.0)},
        {"table_lines", applied("table_lines", "three_line")},
        {"equation_alignment", applied("equation_alignment", "center")},
        {"equation_size_pt", applied("equation_size_pt", 12.0)},
        {"equation_space_before_pt", applied("equation_space_before_pt", 6.0)},
        {"equation_space_after_pt", applied("equation_space_after_pt", 6.0)},
        {"equation_line_spacing", applied("equation_line_spacing", 1.0)},
        {"equation_number_position", applied("equation_number_position", "right")},
        {"toc_heading_space_before_pt", applied("toc_heading_space_before_pt", 12.0)},
        {"toc_heading_space_after_pt", applied("toc_heading_space_after_pt", 12.0)},
        {"table_gap_pt", applied("table_gap_pt", Map{{"changed", true}, {"tables", 1}, {"paragraphs", 2}, {"gap_pt", 12.0}})},
        {"references", references("reference_hanging_applied", true)},
        {"references", references("reference_numbering_added", 3)},
        {"references", references("reference_numbering_normalized", 3)},
        {"references", references("reference_numbering_stripped", 3)},
        {"references", references("reference_entries_reformatted", 3)},
        {"references", references("reference_entries_spaced", 3)},
        {"references", references("reference_entries_rewritten", 3)},
        {"references", references("reference_heading_formatted", 1)},
        {"references", references("reference_new_page_applied", true)},
        {"references", references("reference_list_labels_bracketed", 3)},
        {"references", references("reference_list_numbering_removed", 3)},
        {"headings", Map{{"headings_formatted", 4}, {"headings_hierarchy_inferred", true}, {"applied", Map{}}}},
        {"title_page", Map{{"title_page_formatted", 1}, {"applied", Map{}}}},
    };
}

// Puts the whole summary behind the key, which is what separates one "references" entry from the
// next in a failure message.
std::string trace(const Recorded& r) { return std::string(r.key) + " " + Value(r.summary).repr(); }

// Compares whole lines: a line that merely contains the wanted text, or carries an extra count at
// its end, does not match.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The summary comment of a fix that recorded `summary`, as the driver builds it.
std::string comment_of(const Map& summary) {
    // Has to stay a named local: the addresses of its ref_info, tp_info and scope are passed to
    // build_summary_text below, and they must remain valid until the text is built.
    const engine::fixer::ChangeView view = engine::fixer::view_of_summary(summary);
    engine::TargetProfile target;
    // The target starts out default-constructed, so the style the summary names is carried over by
    // hand; without it the reference bullets would be built against a target that knows nothing of
    // "APA".
    target.reference_style = view.reference_style;
    return engine::fixer::build_summary_text(target, view.applied, nullptr, &view.ref_info, nullptr, view.head_info,
                                             &view.tp_info, &view.scope);
}

// For each entry the row is looked up by key, asked whether the summary records it, and then asked
// for its own bullets and lines. Those are compared with what the comment builder and the command
// produce from the same summary, so the wording itself is not pinned here, just that the outputs
// agree.
TEST(ChangeTable, EveryRecordedChangeHasABulletALineAJsonEntryAndAPreviewLine) {
    for (const Recorded& r : every_change()) {
        SCOPED_TRACE(trace(r));
        const engine::fixer::ChangeRow* row = change_row(r.key);
        // Fatal, because the row is dereferenced from here on.
        ASSERT_NE(row, nullptr) << "no row for a key the fix records";
        const engine::fixer::ChangeView view = engine::fixer::view_of_summary(r.summary);
        // A row that does not see its own change would have nothing true to say, so its bullets
        // and lines are not asked for.
        ASSERT_TRUE(row->recorded(view));

        std::vector<std::string> bullets, own_lines;
        row->bullets(view, bullets);
        row->lines(view, own_lines);
        // Must come before bullets.front() below, which is undefined on an empty vector.
        ASSERT_FALSE(bullets.empty());
        ASSERT_FALSE(own_lines.empty());
        // Looks for the first bullet with its mark and leaves open what follows it, so further
        // bullets of the same row are not checked against the comment.
        EXPECT_NE(comment_of(r.summary).find("• " + bullets.front()), std::string::npos);

        // The command prints these lines and its JSON lists them under "changes".
        const std::vector<std::string> printed = summary_lines(r.summary);
        // One direction only: the command may print more than the row's own lines, but it may not
        // drop one of them.
        for (const std::string& line : own_lines) EXPECT_TRUE(has(printed, line)) << line;

        // A preview whose planner has nothing to compare (no profile, no
        // target values) still names the change the trial fix recorded.
        // The split: the planner lists it from the profile; tab stops: the
        // paper size and margins that move them.
        if (row->dims.empty()) continue;
        // One warning for each dimension the row covers, each with a fix action of the same name,
        // stands in for the findings a check would have reported on a paper with this fault.
        std::vector<engine::Finding> findings;
        for (std::string_view dim : row->dims) {
            engine::Finding f;
            f.dimension = std::string(dim);
            f.severity = engine::Severity::warn;
            f.fix = engine::FixAction{std::string(dim)};
            findings.push_back(f);
        }
        // The path is not meant to exist and the profile and target are empty, so what the preview
        // can name has to come from the findings and from the trial summary passed last.
        const std::vector<std::string> preview = engine::fixer::planned_changes(
            "/nonexistent/paper.docx", engine::DocumentProfile{}, findings, engine::TargetProfile{}, "en", r.summary);
        // In the planner's words where its block lists the change, else the table's.
        EXPECT_FALSE(preview.empty());
    }
}

// What the driver read as drawn before and after the write: a change that
// reached only some paragraphs names how many, with the value they showed
// (not the body's usual value), in the comment and in the command's line.
TEST(ChangeTable, AChangeOnSomeParagraphsNamesHowManyAndWhatTheyDrew) {
    // `scope` is what the driver stores under "changed_on": how many were changed, out of how
    // many, the unit they are counted in, and the value seen before, which may be null. `bullet`
    // leaves out the mark and the line end, which the test adds; `line` is the complete line of
    // the command.
    struct Case {
        const char* key;
        Value value;
        Map scope;
        const char* bullet;
        const char* line;
    };
    // The cases cover the forms of the scope. With 12 of 40 changed the count is shown, with 40 of
    // 40 it is left out. A null "before" means no single old value is known: line spacing then
    // reads "set to double", and paper size shows "unknown" in the place of the old value.
    const Case cases[] = {
        {"space_after_pt", 0.0, Map{{"count", 12}, {"of", 40}, {"unit", "paragraphs"}, {"before", 8.0}},
         "Space after paragraph: 8.0 pt  →  0.0 pt (12 of 40 paragraphs)",
         "Space after paragraph → 0.0pt (12 of 40 paragraphs)"},
        {"font_size_pt", 12.0, Map{{"count", 40}, {"of", 40}, {"unit", "paragraphs"}, {"before", 11.0}},
         "Font size: 11.0 pt  →  12.0 pt", "Body font size → 12.0pt"},
        {"line_spacing", 2.0, Map{{"count", 3}, {"of", 40}, {"unit", "paragraphs"}, {"before", Value()}},
         "Line spacing: set to double (3 of 40 paragraphs)", "Line spacing → 2.0x (3 of 40 paragraphs)"},
        {"paper_size", "A4", Map{{"count", 1}, {"of", 2}, {"unit", "sections"}, {"before", Value()}},
         "Paper size: unknown  →  A4 (1 of 2 sections) (margins kept; the text reflows to the new page width)",
         "Paper size → A4 (1 of 2 sections)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Map summary = applied(c.key, c.value);
        // Sits beside "applied" and uses the same key, which is how a scope finds the change it
        // belongs to.
        summary["changed_on"] = Map{{c.key, c.scope}};
        // The closing line break makes the bullet end where the case says. Without it the font
        // size case would still pass if "(40 of 40 paragraphs)" were wrongly added after "12.0
        // pt".
        EXPECT_NE(comment_of(summary).find(std::string("• ") + c.bullet + "\n"), std::string::npos)
            << comment_of(summary);
        EXPECT_TRUE(has(summary_lines(summary), c.line));
    }
}

// The fallback turns the key into a label, columns_left_undone into "Columns left undone", and
// shows the "reason" as the value. It does so although "changed" is false, since a user should
// also learn what was left alone and why.
TEST(ChangeTable, AKeyWithoutARowIsStillExplained) {
    const Map summary = applied("columns_left_undone", Map{{"changed", false}, {"reason", "a table spans the page"}});
    // Guards the premise: if the table ever gains a row for this key, the test stops here and
    // needs another key, as it would no longer exercise the fallback.
    ASSERT_EQ(change_row("columns_left_undone"), nullptr);
    EXPECT_TRUE(has(summary_lines(summary), "Columns left undone → a table spans the page"));
    EXPECT_NE(comment_of(summary).find("• Columns left undone: a table spans the page"), std::string::npos);
}

// The finding and the trial summary both speak of the paper size, and the preview has to join them
// into one line.
TEST(ChangeTable, ThePreviewInChineseKeepsTheValueUnderAChineseLabel) {
    engine::Finding f;
    f.dimension = "paper_size";
    f.severity = engine::Severity::warn;
    f.fix = engine::FixAction{"paper_size"};
    const std::vector<std::string> zh = engine::fixer::planned_changes(
        "/nonexistent/paper.docx", engine::DocumentProfile{}, {f}, engine::TargetProfile{}, "zh",
        applied("paper_size", "A4"));
    // Fatal because zh[0] is read next, and exactly one because a second line would mean the same
    // change was listed twice.
    ASSERT_EQ(zh.size(), 1u);
    // Checks the full-width colon and the untranslated value at the end. The label before them is
    // free, so its translation can be reworded without touching this test.
    EXPECT_TRUE(zh[0].ends_with("：A4")) << zh[0];
}

}  // namespace
}  // namespace mq::cli
