#include "engine/fixer/parts/heading_format.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"
#include "engine/fixer/writers/table_gap.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::named_style;
using test::para;
using test::pstyle;
using test::run;
using test::xml;

const std::string STYLES = test::normal() + named_style("H1", "heading 1") + named_style("H2", "heading 2") +
                           named_style("H3", "heading 3");

std::string h(int level, const std::string& text) { return para(run(text), pstyle("H" + std::to_string(level))); }

int comment_count(docx::Document& doc) {
    int n = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) n += static_cast<int>(p.element().children(docx::w("commentRangeStart")).size());
    return n;
}

TEST(ApplyHeadingFormat, NoLevelsAndNoRulesLeaveTheDocumentAlone) {
    Doc d(h(1, "Introduction"), STYLES);
    const std::string before = xml(d.para().element());
    TargetProfile t;
    t.spec_key = "APA-Student";
    EXPECT_EQ(apply_heading_format(d.doc(), t, &specs::get_spec("APA-Student")), HeadingFormatResult{});
    EXPECT_EQ(xml(d.para().element()), before);
}

TEST(ApplyHeadingFormat, TheTargetsOwnRulesAloneDeeperLevelsTakeTheDeepest) {
    TargetProfile t;
    t.spec_key = "APA-Student";
    t.heading_formats[1] = mq::Map{{"alignment", "center"}};
    t.heading_formats[2] = mq::Map{{"alignment", "right"}};
    Doc d(h(1, "One") + h(2, "Two") + h(3, "Three"), STYLES);
    const HeadingFormatResult r = apply_heading_format(d.doc(), t, &specs::get_spec("APA-Student"));
    EXPECT_EQ(r, (HeadingFormatResult{3, 3, 0, true}));
    EXPECT_EQ(d.para(2).format().alignment(), docx::Align::Right) << "level 3 takes the level-2 rule";
    EXPECT_EQ(d.para(0).runs().at(0).font().bold(), std::nullopt) << "APA's bold is not lent to the target's rules";
    EXPECT_EQ(apply_heading_format(d.doc(), t, &specs::get_spec("APA-Student")), (HeadingFormatResult{0, 0, 0, true}));
    EXPECT_EQ(comment_count(d.doc()), 3);

    t.heading_formats = {};
    t.heading_formats[1] = mq::Map{{"alignment", "center"}};
    Doc e(h(1, "One") + h(2, "Two"), STYLES);
    EXPECT_EQ(apply_heading_format(e.doc(), t, nullptr).formatted, 1) << "a single rule stands in for no other level";
}

// APA has five levels: a sixth keeps the formatting its author gave it,
// with no period and no "Level 6" comment.
TEST(ApplyHeadingFormat, ALevelDeeperThanTheGuidesKeepsItsFormatting) {
    TargetProfile t;
    t.spec_key = "APA-Student";
    t.heading_levels = 5;
    Doc d(h(1, "One") + para(run("Deep"), pstyle("H6")), STYLES + named_style("H6", "heading 6"));
    const std::string before = xml(d.para(1).element());
    EXPECT_EQ(apply_heading_format(d.doc(), t, &specs::get_spec("APA-Student")).formatted, 1);
    EXPECT_EQ(xml(d.para(1).element()), before);
}

TEST(ApplyHeadingFormat, ScopeLimitsWritingButNotCountingOrTheHierarchyFlag) {
    TargetProfile t;
    t.heading_levels = 2;
    // The hand-made level-2 heading is bold but centred, so the flush-left rule has something to write.
    Doc d(h(1, "One") + para(run("Hand-made", "<w:b/><w:sz w:val=\"24\"/>"), "<w:jc w:val=\"center\"/>"), STYLES);
    HeadingLevelMap map{{d.para(0).element(), {1, false}}, {d.para(1).element(), {2, true}}};
    const std::set<int> none;
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr, &map, &none), (HeadingFormatResult{0, 0, 0, false}));
    const std::set<int> two{2};
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr, &map, &two), (HeadingFormatResult{1, 1, 1, false}));
}

TEST(ApplyHeadingFormat, WithTheLockOffNumbersAndCapitalsFollowTheWholeDocument) {
    TargetProfile t;
    t.heading_formats[1] = mq::Map{{"number_prefix", "roman"}, {"uppercase", true}, {"desc", "roman"}};
    t.heading_formats[2] = mq::Map{{"number_prefix", "upper_letter"}, {"desc", "letter"}};
    Doc d(h(1, "Intro") + h(2, "Scope") + h(2, "Aims") + h(1, "Method") + h(2, "Sample") + h(1, " references "),
          STYLES);
    const std::set<int> two{2};
    detail::apply_heading_format(d.doc(), t, nullptr, nullptr, &two, false);
    EXPECT_EQ(test::Doc::texts(d.paras()),
              (std::vector<std::string>{"Intro", "A. Scope", "B. Aims", "Method", "A. Sample", " references "}));
    detail::apply_heading_format(d.doc(), t, nullptr, nullptr, nullptr, false);
    const std::vector<std::string> want{"I. INTRO",  "A. Scope", "B. Aims", "II. METHOD", "A. Sample",
                                        " REFERENCES "};
    EXPECT_EQ(test::Doc::texts(d.paras()), want);
    const HeadingFormatResult again = detail::apply_heading_format(d.doc(), t, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(again.formatted, 0);
    EXPECT_EQ(test::Doc::texts(d.paras()), want);

    // The last comment written names what the transform did.
    Doc e(h(1, "Intro"), STYLES);
    detail::apply_heading_format(e.doc(), t, nullptr, nullptr, nullptr, false);
    const std::string comments = xml(e.doc().comments_part()->root());
    EXPECT_NE(comments.find("Custom Level 1 heading: roman. Applied. Uppercased. Numbered 'I.'."), std::string::npos)
        << comments;
}

TEST(ApplyHeadingFormat, WithTheLockOnIeeeHeadingsKeepEveryCharacter) {
    TargetProfile t;
    t.spec_key = "IEEE-Conference";
    t.heading_levels = 2;
    Doc d(h(1, "Introduction") + h(2, "Related work"), STYLES);
    const HeadingFormatResult r = apply_heading_format(d.doc(), t, &specs::get_spec("IEEE-Conference"));
    EXPECT_EQ(r.formatted, 2);
    EXPECT_EQ(test::Doc::texts(d.paras()), (std::vector<std::string>{"Introduction", "Related work"}));
    const std::string comments = xml(d.doc().comments_part()->root());
    EXPECT_NE(comments.find("IEEE-Conference Level 1 heading: centered, small caps (no bold). Applied. "
                            "Numbering/case left as-is on purpose: roman numeral."),
              std::string::npos)
        << comments;
    EXPECT_EQ(comments.find("Numbered"), std::string::npos);
}

// Where the writer moves a heading, its comment says so: a level whose
// text names its alignment says it already; one that does not ("indented,
// bold, ...") says where the heading now stands and where it stood.
TEST(ApplyHeadingFormat, AHeadingMovedByTheWriterIsSaidToBeMoved) {
    TargetProfile t;
    t.spec_key = "APA-Student";
    t.heading_levels = 4;
    const std::string centred = pstyle("H4") + "<w:jc w:val=\"center\"/>";
    Doc d(para(run("Centred Level Four"), centred) + h(4, "Left Level Four") +
              para(run("Centred Level Two"), pstyle("H2") + "<w:jc w:val=\"center\"/>"),
          STYLES + named_style("H4", "heading 4"));
    EXPECT_EQ(apply_heading_format(d.doc(), t, &specs::get_spec("APA-Student")).formatted, 3);
    EXPECT_EQ(d.para(0).format().alignment(), docx::Align::Left);
    std::vector<std::string> said;
    for (const docx::Element& c : d.doc().comments_part()->root().children(docx::w("comment"))) {
        std::string text;
        for (const docx::Element& e : c.descendants(docx::w("t"))) text += e.text().value_or("");
        said.push_back(text);
    }
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find(" Set flush left (it was centered)."), std::string::npos) << said[0];
    EXPECT_EQ(said[1].find(" Set "), std::string::npos) << "not moved: " << said[1];
    EXPECT_EQ(said[2].find(" Set "), std::string::npos) << "its level says flush-left: " << said[2];
}

TEST(ApplyHeadingFormat, AHeadingAboveATableKeepsTheTablesGapSoASecondFixAgrees) {
    TargetProfile t;
    t.heading_formats[1] = mq::Map{{"space_after_pt", 0.0}};
    t.table_gap_pt = 24.0;
    t.table_gap_min_pt = 12.0;
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + para(run("cell")) + "</w:tc></w:tr></w:tbl>";
    auto heading = [](const char* text, int after) {
        return para(run(text), pstyle("H1") + "<w:spacing w:after=\"" + std::to_string(after) + "\"/>");
    };
    // Above a table: 6 pt, 14 pt (meets the floor); elsewhere: 24 pt.
    Doc d(heading("Results", 120) + table + heading("Discussion", 280) + table + heading("Notes", 480) +
              para(run("Body text.")),
          STYLES);
    auto after = [&](std::size_t i) { return d.para(i).format().space_after().value_or(-1); };

    // A fix: the headings' rule, then the tables' gap.
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr).formatted, 2);
    apply_table_gap(d.doc(), Value(24.0), Value(12.0));
    EXPECT_EQ(after(0), 24 * docx::EMU_PER_PT) << "the gap step raises what the heading rule took back";
    EXPECT_EQ(after(1), 14 * docx::EMU_PER_PT) << "a gap the floor accepts stays";
    EXPECT_EQ(after(2), 0) << "a heading no table follows takes its rule";

    // A second fix finds nothing to write.
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr), (HeadingFormatResult{0, 0, 0, true}));
    EXPECT_EQ(apply_table_gap(d.doc(), Value(24.0), Value(12.0))["changed"], Value(false));
    EXPECT_EQ(after(0), 24 * docx::EMU_PER_PT);

    // Without a gap rule the heading's own rule holds everywhere.
    t.table_gap_pt.reset();
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr).formatted, 2);
    EXPECT_EQ(after(0), 0);
}

// A heading right under a table, and an appendix's heading standing for
// the number of its one table over it, hold the table's gap in their space
// before: the heading's rule does not take it back, or every fix sets 0 and
// the gap step 24 again.
TEST(ApplyHeadingFormat, AHeadingHoldingATablesGapInItsSpaceBeforeKeepsItSoASecondFixAgrees) {
    TargetProfile t;
    t.heading_formats[1] = mq::Map{{"space_before_pt", 0.0}};
    t.table_gap_pt = 24.0;
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + para(run("cell")) + "</w:tc></w:tr></w:tbl>";
    Doc d(para(run("Body text.")) + table + para(run("Discussion"), pstyle("H1")) + para(run("Body text.")) +
              para(run("Notes"), pstyle("H1") + "<w:spacing w:before=\"480\"/>") + para(run("Body text.")) +
              para(run("Appendix"), pstyle("H1")) + para(run("Sample Items Rephrased")) + table,
          STYLES);
    auto before = [&](std::size_t i) { return d.para(i).format().space_before().value_or(-1); };
    apply_heading_format(d.doc(), t, nullptr);
    apply_table_gap(d.doc(), Value(24.0), Value());
    EXPECT_EQ(before(1), 24 * docx::EMU_PER_PT);
    EXPECT_EQ(before(3), 0) << "a heading under no table takes its rule";
    EXPECT_EQ(before(5), 24 * docx::EMU_PER_PT) << "the appendix's heading opens its table's block";

    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr), (HeadingFormatResult{0, 0, 0, true}));
    EXPECT_EQ(apply_table_gap(d.doc(), Value(24.0), Value())["changed"], Value(false));
    EXPECT_EQ(before(1), 24 * docx::EMU_PER_PT);
    EXPECT_EQ(before(5), 24 * docx::EMU_PER_PT);
}

// A heading the writer formats keeps with what it heads: text, a table or
// a picture. One over an empty paragraph or a section's end heads nothing
// there (a cover's or title page's last line read as a heading), and
// keep-with-next written on it would tie it to the next page in the flow
// the next fix reads.
TEST(ApplyHeadingFormat, AFormattedHeadingKeepsWithWhatItHeadsAndNothingElse) {
    TargetProfile t;
    t.heading_formats[1] = mq::Map{{"bold", true}};
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + para(run("cell")) + "</w:tc></w:tr></w:tbl>";
    Doc d(h(1, "Method") + para(run("Body text.")) + h(1, "Results") + table + h(1, "Date") + para("") +
              para("", "<w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr>") + h(1, "Last"),
          STYLES);
    EXPECT_EQ(apply_heading_format(d.doc(), t, nullptr).formatted, 4);
    auto kept = [&](std::size_t i) { return static_cast<bool>(d.para(i).ppr().child(docx::w("keepNext"))); };
    EXPECT_TRUE(kept(0)) << "over text";
    EXPECT_TRUE(kept(2)) << "over a table";
    EXPECT_FALSE(kept(3)) << "over an empty paragraph";
    EXPECT_FALSE(kept(6)) << "at the end of the body";
}

}  // namespace
}  // namespace mq::engine::fixer
