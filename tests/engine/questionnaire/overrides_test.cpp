/*
 * Checks how apply_page_overrides merges user-typed text into an existing TargetProfile. Each edit
 * goes through the same path: the text is read by the rules of its key, compared with the current
 * value, and on a real change stored and tagged "user" in the resolution map. Text that cannot be
 * read, or that matches the current value, leaves both value and tag as they were. The rules
 * differ by key, above all in what a clear word such as "-" does, so the tests are grouped by kind
 * of key. Edits in one test build on the same profile, so their order matters.
 */
#include "engine/questionnaire/overrides.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

// Copies the tag out of the pointer that find_resolution returns, so a missing tag becomes nullopt
// and can be checked like a value.
std::optional<std::string> origin(const TargetProfile& p, std::string_view key) {
    const std::string* tag = find_resolution(p, key);
    return tag ? std::optional<std::string>(*tag) : nullopt;
}

// Applies a one-key edit set to the profile in place. A nullopt text stands for an edit that
// carries no text at all, which is distinct from the empty string.
void edit(TargetProfile& p, std::string key, std::optional<std::string> text) {
    PageEdits edits;
    edits[key] = std::move(text);
    apply_page_overrides(p, edits);
}

// Value and tag live in separate maps, so both are set by hand to imitate a margin that came from
// a spec.
TargetProfile with_margin() {
    TargetProfile p;
    p.page.set(Value("margin_top_in"), Value(1.0));
    p.resolution["margin_top_in"] = "spec";
    return p;
}

TEST(PageOverrides, PageKeysCompareTheTextForm) {
    // "1.0" matches the text form of the stored float, and " 1.0 " matches it once trimmed. The
    // rest either fail to read as a number or are clear words, which do not remove a page key.
    for (const char* unchanged : {"1.0", " 1.0 ", "abc", "", "-", "none"}) {
        SCOPED_TRACE(unchanged);
        TargetProfile p = with_margin();
        edit(p, "margin_top_in", unchanged);
        EXPECT_EQ(*p.page.find("margin_top_in"), Value(1.0));
        EXPECT_EQ(origin(p, "margin_top_in"), "spec");
    }
    TargetProfile p = with_margin();
    // "1" equals 1.0 as a number but not as text, so it counts as a change: the value is stored
    // again as a float and the tag moves from "spec" to "user".
    edit(p, "margin_top_in", "1");
    EXPECT_TRUE(p.page.find("margin_top_in")->is_float());
    EXPECT_EQ(origin(p, "margin_top_in"), "user");

    TargetProfile q;
    edit(q, "space_before_pt", "6");
    EXPECT_EQ(*q.page.find("space_before_pt"), Value(6.0));
    EXPECT_TRUE(q.page.find("space_before_pt")->is_float());
    EXPECT_EQ(origin(q, "space_before_pt"), "user");
    edit(q, "font_family", " Arial ");
    edit(q, "body_alignment", "Justify");
    EXPECT_EQ(*q.page.find("font_family"), Value("Arial"));
    EXPECT_EQ(*q.page.find("body_alignment"), Value("Justify"));
    // Clear words are ignored for text page keys too, instead of being stored as a font name.
    for (const char* clear_word : {"-", "none", "\u2014", ""}) edit(q, "font_family", clear_word);
    EXPECT_EQ(*q.page.find("font_family"), Value("Arial"));
    edit(q, "header_distance_in", nullopt);
    EXPECT_FALSE(q.page.contains("header_distance_in"));
}

TEST(PageOverrides, PaperSizeClearsAndAcceptsExactNames) {
    // Paper size, unlike the page keys, can be cleared, and clearing removes the resolution tag
    // along with the value.
    for (const char* clear_word : {"-", "none", "None", "", "\u2014"}) {
        SCOPED_TRACE(clear_word);
        TargetProfile p;
        p.paper_size = "Letter";
        p.resolution["paper_size"] = "spec";
        edit(p, "paper_size", clear_word);
        EXPECT_FALSE(p.paper_size.has_value());
        EXPECT_FALSE(origin(p, "paper_size"));
    }
    TargetProfile p;
    p.paper_size = "Letter";
    p.resolution["paper_size"] = "spec";
    // Names must match exactly, so "letter" is ignored. The clear word is matched in the forms
    // "none" and "None", while "NONE" is ignored as well.
    edit(p, "paper_size", "letter");
    edit(p, "paper_size", "NONE");
    EXPECT_EQ(p.paper_size, "Letter");
    EXPECT_EQ(origin(p, "paper_size"), "spec");
    edit(p, "paper_size", "A4");
    EXPECT_EQ(p.paper_size, "A4");
    EXPECT_EQ(origin(p, "paper_size"), "user");

    // Clearing an absent value leaves an unrelated resolution entry alone.
    TargetProfile absent;
    absent.resolution["paper_size"] = "spec";
    edit(absent, "paper_size", "-");
    EXPECT_EQ(origin(absent, "paper_size"), "spec");
}

TEST(PageOverrides, Columns) {
    TargetProfile p;
    p.columns = 1;
    // Columns take plain positive integers: "2.0" is refused although it is whole, and clear words
    // do not clear. "1" is readable but equals the current value, so no tag is written.
    for (const char* ignored : {"0", "2.0", "two", "-", "", "1"}) edit(p, "columns", ignored);
    EXPECT_EQ(p.columns, 1);
    EXPECT_FALSE(origin(p, "columns"));
    edit(p, "columns", " 2 ");
    EXPECT_EQ(p.columns, 2);
    EXPECT_EQ(origin(p, "columns"), "user");
}

TEST(PageOverrides, TruthRows) {
    // Absent counts as false for these three.
    TargetProfile p;
    // Unset already counts as false here, so "no" is no change and the field stays unset. After
    // "Yes" has stored true, " N " is a real change and stores false.
    edit(p, "abstract_new_page", "no");
    EXPECT_FALSE(p.abstract_new_page.has_value());
    edit(p, "abstract_new_page", "Yes");
    EXPECT_EQ(p.abstract_new_page, true);
    EXPECT_EQ(origin(p, "abstract_new_page"), "user");
    edit(p, "abstract_new_page", " N ");
    EXPECT_EQ(p.abstract_new_page, false);
    edit(p, "running_head_required", "maybe");
    EXPECT_FALSE(p.running_head_required.has_value());

    // For these, absent differs from false.
    TargetProfile q;
    // An unset field and an explicit false are different states here, so "no" stores false and
    // tags it "user".
    edit(q, "abstract_heading_bold", "no");
    EXPECT_EQ(q.abstract_heading_bold, false);
    EXPECT_EQ(origin(q, "abstract_heading_bold"), "user");
    // The tag is put back to "spec" by hand so that the next edit can show that "0", read as the
    // false already stored, does not retag.
    q.resolution["abstract_heading_bold"] = "spec";
    edit(q, "abstract_heading_bold", "0");
    EXPECT_EQ(origin(q, "abstract_heading_bold"), "spec");
    edit(q, "abstract_heading_bold", "-");
    EXPECT_FALSE(q.abstract_heading_bold.has_value());
    EXPECT_FALSE(origin(q, "abstract_heading_bold"));
}

TEST(PageOverrides, WordAndNumberRows) {
    TargetProfile p;
    edit(p, "abstract_heading_alignment", "Center");
    EXPECT_EQ(p.abstract_heading_alignment, "center");
    // A word that the field does not offer keeps the earlier value; it neither clears nor replaces
    // it.
    edit(p, "abstract_heading_alignment", "right");
    EXPECT_EQ(p.abstract_heading_alignment, "center");
    edit(p, "caption_position_figure", "BOTTOM");
    EXPECT_EQ(p.caption_position_figure, "bottom");
    // Case is folded and the hyphen becomes an underscore, so "Three-Line" is stored as
    // "three_line".
    edit(p, "table_lines", "Three-Line");
    EXPECT_EQ(p.table_lines, "three_line");
    edit(p, "table_lines", "BOXED");
    EXPECT_EQ(p.table_lines, "boxed");
    edit(p, "table_lines", "\u2014");
    EXPECT_FALSE(p.table_lines.has_value());
    edit(p, "page_number_position", "bottom-center");
    EXPECT_EQ(p.page_number_position, "bottom-center");
    // Positions are matched exactly, without the case folding used for the alignment and table
    // words.
    edit(p, "page_number_position", "Top-Right");
    EXPECT_EQ(p.page_number_position, "bottom-center");

    p.caption_font_size_pt = 10.0;
    p.resolution["caption_font_size_pt"] = "spec";
    edit(p, "caption_font_size_pt", "10");  // equal by value
    EXPECT_EQ(origin(p, "caption_font_size_pt"), "spec");
    edit(p, "caption_font_size_pt", "1e1x");
    // Exponent notation is read as a number: 1.1e1 is 11.0, which differs from 10.0, so the value
    // and the tag change.
    edit(p, "caption_font_size_pt", "1.1e1");
    EXPECT_EQ(p.caption_font_size_pt, 11.0);
    EXPECT_EQ(origin(p, "caption_font_size_pt"), "user");
}

TEST(PageOverrides, KeysOutsideTheTableAndOrder) {
    TargetProfile p;
    PageEdits edits;
    // The first two keys are real profile fields but not ones that page overrides handle, so they
    // leave no value and no tag. Only the two page keys below them count towards the sizes of 2.
    edits["reference_style"] = "IEEE";
    edits["title_page_title_bold"] = "yes";
    edits["font_size_pt"] = "11";
    edits["margin_left_in"] = "1.25";
    apply_page_overrides(p, edits);
    EXPECT_FALSE(p.reference_style.has_value());
    EXPECT_FALSE(p.title_page_title_bold.has_value());
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(p.page.size(), 2u);
    EXPECT_EQ(p.page.entries()[0].first, Value("font_size_pt"));
    EXPECT_EQ(p.resolution.size(), 2u);
}

}  // namespace
}  // namespace mq::engine
