/*
 * Checks the writers that set line spacing, alignment and first-line indent on body paragraphs.
 * The table-driven tests build a one-paragraph document, pass the writer a settings map with one
 * key, and compare both the returned changed flag and the resulting w:pPr. What counts is the
 * value Word shows, taken from the paragraph itself, then its style and base styles, then the
 * document defaults, with numbering levels joining in for indents. A property is written only
 * where the shown value differs from the target. Each row calls the writer twice, and the second
 * call must report no change, so a writer has to recognise its own output.
 */
#include "engine/fixer/writers/body_paragraph.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Under the auto rule w:line counts 240ths of a line, so 480 / 240 = 2.0 is double spacing. Auto
// also applies where w:lineRule is absent, as here.
const std::string DOUBLE_NORMAL = normal("<w:pPr><w:spacing w:line=\"480\"/></w:pPr>");

// The setting is a multiple of single spacing, and it is written as that multiple of 240 together
// with an auto rule: 1.15 * 240 = 276. Where nothing sets a spacing, the paragraph counts as 1.0.
TEST(ApplyLineSpacing, ComparesWhatWordShowsAndWritesAuto) {
    struct Case {
        const char* label;
        std::string ppr, styles;
        double target;
        std::string expected;  // the w:pPr after the first call
        bool changed;
    };
    // The 362 and 363 rows pin the tolerance: 362 / 240 is about 1.508 and passes for 1.5, while
    // 363 / 240 = 1.5125 does not and becomes 360. An exact 240 is a fixed height of 12 points, so
    // it differs from single spacing although the number is the same, and w:before beside it must
    // survive the rewrite. The style based on itself must not trap the lookup; it yields no
    // spacing, so the paragraph counts as single and gets 480.
    const Case cases[] = {
        {"style already double", "", DOUBLE_NORMAL, 2.0, "", false},
        {"document defaults already double", "",
         "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:line=\"480\"/></w:pPr></w:pPrDefault></w:docDefaults>", 2.0,
         "", false},
        {"nothing anywhere is single", "", "", 1.0, "", false},
        {"own value beats the style", "<w:spacing w:line=\"240\"/>", DOUBLE_NORMAL, 2.0,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"362 counts as 1.5", "<w:spacing w:line=\"362\"/>", "", 1.5, "<w:pPr><w:spacing w:line=\"362\"/></w:pPr>",
         false},
        {"363 does not", "<w:spacing w:line=\"363\"/>", "", 1.5,
         "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"exact becomes auto", "<w:spacing w:before=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>", "", 1.0,
         "<w:pPr><w:spacing w:before=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"1.15", "", "", 1.15, "<w:pPr><w:spacing w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"basedOn itself ends the walk", pstyle("Loop"),
         named_style("Loop", "Loop", "<w:basedOn w:val=\"Loop\"/>"), 2.0,
         "<w:pPr><w:pStyle w:val=\"Loop\"/><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"unreadable rule replaced", "<w:spacing w:line=\"480\" w:lineRule=\"Auto\"/>", "", 2.0,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), c.styles);
        const Map page{{"line_spacing", c.target}};
        EXPECT_EQ(apply_line_spacing(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        // The first call's result has to read as matching. After the 363 row the paragraph holds
        // 360, exactly 1.5, so nothing is left to write.
        EXPECT_FALSE(apply_line_spacing(page, d.paras())) << c.label << " (second call)";
    }
    // A null setting is a quiet no-op, while a word where a number belongs throws. The closing
    // comparison shows that the throw leaves the paragraph without any half-written property.
    Doc d(para(run("x")));
    EXPECT_FALSE(apply_line_spacing(Map{{"line_spacing", Value()}}, d.paras()));
    EXPECT_THROW(apply_line_spacing(Map{{"line_spacing", "double"}}, d.paras()), ValueError);
    EXPECT_EQ(d.ppr(), "");
}

// The setting is a word that is translated to the stored w:jc value: "justify" is written as
// "both", and "both" itself is not accepted as a setting. Unlike a wrong line spacing, an unknown,
// capitalised or empty word does not throw; the call returns false and the paragraph stays as it
// was.
TEST(ApplyAlignment, ComparesTheAlignmentWordShows) {
    struct Case {
        const char* label;
        std::string ppr, styles;
        Value word;
        std::string expected;
        bool changed;
    };
    const std::string centred = named_style("C", "Centred", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    // "Body" takes its justification from its base style; Normal from the defaults.
    const std::string justified_base =
        named_style("Base", "Base", "<w:pPr><w:jc w:val=\"both\"/></w:pPr>") +
        named_style("Body", "Body", "<w:basedOn w:val=\"Base\"/>");
    const std::string justified_defaults =
        "<w:docDefaults><w:pPrDefault><w:pPr><w:jc w:val=\"both\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
        normal();
    // A left target needs an explicit w:jc where a base style or the defaults justify, because
    // without one the inherited "both" would still show. The value "start" counts as left, so a
    // left target keeps it, but "numTab" is replaced. In the last row w:jc has to land between
    // w:ind and w:rPr, since the schema fixes the order of the children of w:pPr.
    const Case cases[] = {
        {"justify writes both", "", "", "justify", "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", true},
        {"already both", "<w:jc w:val=\"both\"/>", "", "justify", "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", false},
        {"capitalised word is unknown", "", "", "Justify", "", false},
        {"the stored value is no word", "", "", "both", "", false},
        {"empty word", "", "", "", "", false},
        {"centred by its style", pstyle("C"), centred, "center", "<w:pPr><w:pStyle w:val=\"C\"/></w:pPr>", false},
        {"justified by a base style", pstyle("Body"), justified_base, "justify",
         "<w:pPr><w:pStyle w:val=\"Body\"/></w:pPr>", false},
        {"justified by a base style, target left", pstyle("Body"), justified_base, "left",
         "<w:pPr><w:pStyle w:val=\"Body\"/><w:jc w:val=\"left\"/></w:pPr>", true},
        {"justified by the defaults", "", justified_defaults, "justify", "", false},
        {"justified by the defaults, target left", "", justified_defaults, "left",
         "<w:pPr><w:jc w:val=\"left\"/></w:pPr>", true},
        {"nothing anywhere shows left", "", "", "left", "", false},
        {"own value beats the style", pstyle("C") + "<w:jc w:val=\"right\"/>", centred, "center",
         "<w:pPr><w:pStyle w:val=\"C\"/><w:jc w:val=\"center\"/></w:pPr>", true},
        {"start shows left", "<w:jc w:val=\"start\"/>", "", "left", "<w:pPr><w:jc w:val=\"start\"/></w:pPr>",
         false},
        {"start is not justified", "<w:jc w:val=\"start\"/>", "", "justify",
         "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", true},
        {"numTab counts as differing", "<w:jc w:val=\"numTab\"/>", "", "right",
         "<w:pPr><w:jc w:val=\"right\"/></w:pPr>", true},
        {"jc after ind", "<w:ind w:left=\"0\"/><w:rPr/>", "", "center",
         "<w:pPr><w:ind w:left=\"0\"/><w:jc w:val=\"center\"/><w:rPr/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), c.styles);
        const Map page{{"body_alignment", c.word}};
        EXPECT_EQ(apply_alignment(page, d.paras()), c.changed) << c.label;
        // Comparing the w:pPr in the unchanged rows too catches a writer that adds a redundant
        // w:jc and still returns false.
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_alignment(page, d.paras())) << c.label << " (second call)";
    }
}

// The calls share one paragraph, so their order matters: the stored "end" passes for right, then
// "center" replaces it, and from there on the same word changes nothing. An unknown word such as
// "middle" returns false rather than throwing.
TEST(SetParaAlign, OneParagraph) {
    Doc d(para(run("x"), "<w:jc w:val=\"end\"/>"));
    EXPECT_FALSE(set_para_align(d.para(), "right"));  // "end" shows right
    EXPECT_TRUE(set_para_align(d.para(), "center"));
    EXPECT_EQ(d.ppr(), "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    EXPECT_FALSE(set_para_align(d.para(), "center"));
    EXPECT_FALSE(set_para_align(d.para(), "middle"));
}

// Inches become twips at 1440 to the inch, so 0.5 gives 720. A positive value goes to w:firstLine,
// a negative one to w:hanging without its sign: -0.25 gives 360. The left indent must show as 0 as
// well, but w:left is added only where something else shows.
TEST(ApplyFirstLineIndent, WritesFirstLineAndZeroLeft) {
    struct Case {
        const char* label;
        std::string ppr;
        double inches;
        std::string expected;
        bool changed;
    };
    // 0.74 * 1440 = 1065.6 is rounded to 1066, and the second call must accept that as 0.74 in. An
    // old w:hanging has to go when w:firstLine is written, because hanging wins where both are
    // present. The Chars attributes likewise override their twip counterparts, so a leftover
    // w:firstLineChars would hide the 720. A nonzero w:start is replaced by w:left of 0, as both
    // describe the same edge in left-to-right text.
    const Case cases[] = {
        {"hanging becomes first line", "<w:ind w:left=\"360\" w:hanging=\"360\"/>", 0.5,
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/></w:pPr>", true},
        {"no indent anywhere shows 0", "", 0.0, "", false},
        {"left indent cleared", "<w:ind w:left=\"720\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/></w:pPr>", true},
        {"already in place", "<w:ind w:left=\"0\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/></w:pPr>", false},
        {"0.74 in is not whole twips", "", 0.74, "<w:pPr><w:ind w:firstLine=\"1066\"/></w:pPr>", true},
        {"w:start is the left indent", "<w:ind w:start=\"720\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
        {"w:start of 0 is in place", "<w:ind w:start=\"0\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:start=\"0\" w:firstLine=\"720\"/></w:pPr>", false},
        {"negative writes hanging", "<w:ind w:firstLine=\"720\" w:left=\"0\"/>", -0.25,
         "<w:pPr><w:ind w:left=\"0\" w:hanging=\"360\"/></w:pPr>", true},
        {"character units removed", "<w:ind w:firstLineChars=\"200\" w:firstLine=\"720\" w:leftChars=\"100\" w:left=\"0\"/>",
         0.5, "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
        {"unreadable values replaced", "<w:ind w:firstLine=\"360.0\" w:left=\"abc\"/>", 0.5,
         "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr));
        const Map page{{"first_line_indent_in", c.inches}};
        EXPECT_EQ(apply_first_line_indent(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_first_line_indent(page, d.paras())) << c.label << " (second call)";
    }
    // A missing key means no indent was asked for and changes nothing; a value that is not a
    // number throws ValueError.
    Doc d(para(run("x")));
    EXPECT_FALSE(apply_first_line_indent(Map{}, d.paras()));
    EXPECT_THROW(apply_first_line_indent(Map{{"first_line_indent_in", "half"}}, d.paras()), ValueError);
}

// Indents Word already shows from a numbering level or a base style get
// nothing written; a numbering level that shows another one is overridden on
// the paragraph.
TEST(ApplyFirstLineIndent, ComparesTheIndentWordShows) {
    // FirstParagraph reaches the 720 through two basedOn steps. Listed sets no indent itself: it
    // names numbering 1 without a w:ilvl, which means level 0.
    const std::string styles =
        named_style("Indented", "Indented", "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>") +
        named_style("BodyText", "Body Text", "<w:basedOn w:val=\"Indented\"/>") +
        named_style("FirstParagraph", "First Paragraph", "<w:basedOn w:val=\"BodyText\"/>") +
        named_style("Listed", "Listed", "<w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr>");
    // Numbering 1 takes its levels from the abstract definition: level 0 already shows the wanted
    // 720 with no left indent, level 1 hangs by 360. Numbering 2 shares that definition but
    // replaces level 0 with one whose left indent is 360, so reading the abstract level alone
    // would miss the difference.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/>"
        "</w:pPr></w:lvl><w:lvl w:ilvl=\"1\"><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\">"
        "<w:pPr><w:ind w:left=\"360\" w:firstLine=\"720\"/></w:pPr></w:lvl></w:lvlOverride></w:num>";
    const auto num_pr = [](const char* id, const char* ilvl) {
        return std::string("<w:numPr><w:ilvl w:val=\"") + ilvl + "\"/><w:numId w:val=\"" + id + "\"/></w:numPr>";
    };
    struct Case {
        const char* label;
        std::string ppr;
        std::string expected;
        bool changed;
    };
    // Only the part that differs is written. In the level override row the first line already
    // shows 720, so the paragraph gains w:left of 0 and nothing more; the hanging level differs in
    // both and gets both attributes. In the last row no left indent shows from anywhere, so just
    // the paragraph's own 360 becomes 720.
    const Case cases[] = {
        {"base style two levels up", pstyle("FirstParagraph"), "<w:pPr>" + pstyle("FirstParagraph") + "</w:pPr>",
         false},
        {"numbering level through the style", pstyle("Listed"), "<w:pPr>" + pstyle("Listed") + "</w:pPr>", false},
        {"numbering level on the paragraph", num_pr("1", "0"), "<w:pPr>" + num_pr("1", "0") + "</w:pPr>", false},
        {"hanging numbering level", num_pr("1", "1"),
         "<w:pPr>" + num_pr("1", "1") + "<w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
        {"level override with a left indent", num_pr("2", "0"),
         "<w:pPr>" + num_pr("2", "0") + "<w:ind w:left=\"0\"/></w:pPr>", true},
        {"own value beats the style", pstyle("BodyText") + "<w:ind w:firstLine=\"360\"/>",
         "<w:pPr>" + pstyle("BodyText") + "<w:ind w:firstLine=\"720\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), styles, numbering);
        const Map page{{"first_line_indent_in", 0.5}};
        EXPECT_EQ(apply_first_line_indent(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_first_line_indent(page, d.paras())) << c.label << " (second call)";
    }
}

}  // namespace
}  // namespace mq::engine::fixer
