/*
 * Checks which paragraphs count as headings by their bold type and size, and how the sizes found
 * are ranked into levels. Most tests walk a table: each row is turned into a small document by the
 * fixture, and the engine's answers about its paragraphs are compared with the row. One test
 * instead edits a single paragraph step by step and asks again after each edit, so the order of
 * its statements matters. The level tests look paragraphs up in the map by element, not by text.
 */
#include "engine/formatting/pseudo_headings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docx/schema_order.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/sizes.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

std::string bold(double pt) { return "<w:b/><w:sz w:val=\"" + std::to_string(static_cast<int>(pt * 2)) + "\"/>"; }

// Each row is asked at both thresholds, so it shows whether size or something else decides. A row
// with false, true fails on size alone, as bold 12 pt does between 10 and 13. A row with false,
// false is turned away for its text, its font or its missing bold, whatever the threshold.
TEST(PseudoHeadings, GatesAndTheTwoThresholds) {
    struct Case {
        const char* label;
        std::string body;
        bool protection;   // default threshold, 13 pt
        bool recognition;  // 10 pt
    };
    // Eighty characters is the longest text that still passes. The next row adds one more and
    // fails at both thresholds.
    const std::string eighty(80, 'x');
    const Case cases[] = {
        {"bold 14 pt", para(run("Results", bold(14))), true, true},
        {"bold 12 pt", para(run("Results", bold(12))), false, true},
        {"bold 13 pt passes exactly", para(run("Results", bold(13))), true, true},
        {"80 characters", para(run(eighty, bold(14))), true, true},
        {"81 characters", para(run(eighty + "x", bold(14))), false, false},
        {"ends with a colon", para(run("Method:", bold(14))), false, false},
        {"ends with a full-width colon", para(run("Method：", bold(14))), false, false},
        {"ends with a dash", para(run("Method —", bold(14))), true, true},
        {"ends with a parenthesis", para(run("Method)", bold(14))), true, true},
        {"regression equation", para(run("Y = α + βX + ε", bold(14))), false, false},
        {"equals sign without Greek", para(run("E = mc²", bold(14))), true, true},
        {"Greek without equals sign", para(run("α and β", bold(14))), true, true},
        {"a bold caption label", para(run("Table 1", bold(14))), false, false},
        {"a bold figure caption", para(run("Figure 2", bold(14)) + run(" Layout", bold(14))), false, false},
        {"a line that only mentions a table", para(run("Table 1 shows the results", bold(14))), true, true},
        {"one run not bold", para(run("Res", bold(14)) + run("ults", "<w:sz w:val=\"28\"/>")), false, false},
        {"the only plain run holds spaces", para(run("Results", bold(14)) + run("  ", "<w:sz w:val=\"28\"/>")), true,
         true},
        {"bold only through the style", para(run("Results", "<w:sz w:val=\"28\"/>"), pstyle("Bold")), false, false},
        {"size only from the style", para(run("Results", "<w:b/>"), pstyle("Big")), true, true},
        {"bold at the text's size, left to the style", para(run("Results", "<w:b/>"), pstyle("Text")), false, true},
        {"blank 16 pt run makes the size", para(run("Results", bold(12)) + run(" ", "<w:sz w:val=\"32\"/>")), true,
         true},
        {"symbol font", para(run("Results", bold(14) + "<w:rFonts w:ascii=\"Symbol\"/>")), false, false},
        {"unreadable bold", para(run("Results", "<w:b w:val=\"yes\"/><w:sz w:val=\"28\"/>")), false, false},
        {"empty", para(run("   ", bold(14))), false, false},
    };
    // Each style supplies one property. "Bold" gives bold without a size, and its row fails,
    // because bold must be written on the runs. "Big" gives 16 pt and "Text" 12 pt, and those rows
    // show that a size may come from the style: 12 pt misses the default threshold but reaches the
    // lower one.
    const std::string styles = normal() + style("Bold", "<w:rPr><w:b/></w:rPr>") +
                               style("Big", "<w:rPr><w:sz w:val=\"32\"/></w:rPr>") +
                               style("Text", "<w:rPr><w:sz w:val=\"24\"/></w:rPr>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body, styles);
        EXPECT_EQ(is_pseudo_heading(d.para()), c.protection);
        EXPECT_EQ(is_pseudo_heading(d.para(), PSEUDO_HEADING_FORMAT_MIN_PT), c.recognition);
    }
    // The run is 1 pt high. A threshold of 0.0 takes size out of the question, so a bold line with
    // acceptable text passes however small it is.
    Doc any_size(para(run("Results", "<w:b/><w:sz w:val=\"2\"/>")), styles);
    EXPECT_TRUE(is_pseudo_heading(any_size.para(), 0.0));
}

// A label line: wholly bold and closed by a colon, measured as a heading's
// line is; any other line is none.
TEST(PseudoHeadings, LabelLinesAreBoldLinesClosedByAColon) {
    struct Case {
        const char* label;
        std::string body;
        // In points; nullopt means the paragraph is no label line.
        std::optional<double> size;
    };
    // The closing colon that bars a line from being a pseudo heading is required here: bold
    // "Method:" at 14 pt is refused in the table above and measured as 14.0 in this one. The colon
    // itself must be bold too, so a plain run holding only ":" is enough to fail the line.
    const Case cases[] = {
        {"bold, closed by a colon", para(run("Method:", bold(14))), 14.0},
        {"a full-width colon", para(run("方法：", bold(12))), 12.0},
        {"no colon", para(run("Method", bold(14))), nullopt},
        {"not bold throughout", para(run("Method", bold(14)) + run(":", "<w:sz w:val=\"28\"/>")), nullopt},
        {"a sentence before the colon", para(run("The steps were these.:", bold(14))), nullopt},
        {"a caption's label", para(run("Table 1:", bold(14))), nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body, normal());
        EXPECT_EQ(label_line_size(d.para()), c.size);
    }
}

// The answers of one paragraph are remembered between calls (both
// thresholds share one); an edit of its runs or its text made after an
// earlier call must show in the next answer, and in the run size and the
// numbered-line test that share the paragraph.
TEST(PseudoHeadings, AnswersFollowEditsOfTheParagraph) {
    // 12 pt lies between the two thresholds, so the first two answers must differ although they
    // concern the same unedited paragraph.
    Doc d(para(run("Results", bold(12))), normal());
    docx::Paragraph p = d.para();
    EXPECT_FALSE(is_pseudo_heading(p));
    EXPECT_TRUE(is_pseudo_heading(p, PSEUDO_HEADING_FORMAT_MIN_PT));
    EXPECT_EQ(max_run_size_pt(p), 12.0);

    // The run is a handle on the paragraph's own markup, so each edit made through r is seen by
    // the later questions about p.
    docx::Run r = p.runs().at(0);
    // 28 half points are 14 pt, which lifts the paragraph over the default threshold of 13.
    r.rpr().child(docx::w("sz")).set_attr(docx::w("val"), "28");
    EXPECT_TRUE(is_pseudo_heading(p));
    EXPECT_EQ(max_run_size_pt(p), 14.0);

    // Spacing and alignment are not read; the run's font is.
    p.get_or_add_ppr().get_or_add(docx::w("jc"), docx::order::ppr()).set_attr(docx::w("val"), "center");
    EXPECT_TRUE(is_pseudo_heading(p));
    docx::Element fonts = r.rpr().get_or_add(docx::w("rFonts"), docx::order::rpr());
    fonts.set_attr(docx::w("ascii"), "Symbol");
    EXPECT_FALSE(is_pseudo_heading(p));
    // Taking the font away must bring the earlier answer back, so a refusal may not be remembered
    // past the edit either.
    fonts.remove();
    EXPECT_TRUE(is_pseudo_heading(p));

    // The size stays at 14 pt. Only the bold goes, and that fails both thresholds.
    r.rpr().child(docx::w("b")).remove();
    EXPECT_FALSE(is_pseudo_heading(p));
    EXPECT_FALSE(is_pseudo_heading(p, PSEUDO_HEADING_FORMAT_MIN_PT));

    // The run is no longer bold, so from here the text alone decides: "Results" has no number,
    // "3.2 Results" has one, and a closing full stop makes the line running text again.
    EXPECT_FALSE(is_section_heading_line(p));
    r.set_text("3.2 Results");
    EXPECT_TRUE(is_section_heading_line(p));
    r.set_text("3.2 Results.");
    EXPECT_FALSE(is_section_heading_line(p));
}

// Gives one level for each paragraph, in document order. Levels start at 1, which leaves 0 free to
// mean that the map has no entry.
std::vector<int> levels_of(const std::vector<docx::Paragraph>& paras, const LevelMap& map) {
    std::vector<int> out;
    for (const auto& p : paras) out.push_back(map.find(p.element()).value_or(0));
    return out;
}

TEST(PseudoHeadings, LevelMapBySizeTier) {
    struct Case {
        const char* label;
        std::vector<double> sizes;  // 0: a plain body line
        std::vector<int> levels;    // 0: not in the map
    };
    // Each distinct size is a tier, ranked from the largest: 16, 14, 14, 12 gives 1, 2, 2, 3. The
    // 11 and 12 pt lines get levels although the map is built without a size argument, so its
    // default floor is lower than the 13 pt default of is_pseudo_heading; 9 pt falls below it.
    const Case cases[] = {
        {"three tiers", {16, 14, 14, 12}, {1, 2, 2, 3}},
        {"one tier", {14, 14, 14}, {1, 1, 1}},
        {"five tiers", {18, 16, 14, 12, 11}, {1, 2, 3, 4, 5}},
        {"half points share a tier after rounding", {12.5, 12.5, 11}, {1, 1, 2}},
        {"below the recognition threshold", {9, 14, 0}, {0, 1, 0}},
        {"none at all", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string body;
        for (double s : c.sizes) body += s == 0 ? para(run("Body text.")) : para(run("Heading", bold(s)));
        Doc d(body, normal());
        const auto paras = d.paras();
        const LevelMap map = pseudo_heading_level_map(paras);
        EXPECT_EQ(levels_of(paras, map), c.levels);
    }
    EXPECT_TRUE(pseudo_heading_level_map({}).empty());
}

// The 18 pt title must not use up level 1. With it excluded, the 14 pt line moves to 1 and the 12
// pt line to 2, where they would otherwise be 2 and 3.
TEST(PseudoHeadings, ExcludedElementsAreLeftOutOfTheTiers) {
    Doc d(para(run("Paper Title", bold(18))) + para(run("Method", bold(14))) + para(run("Sample", bold(12))), normal());
    const auto paras = d.paras();
    const LevelMap map = pseudo_heading_level_map(paras, nullopt, ElementSet{paras[0].element()});
    EXPECT_EQ(levels_of(paras, map), (std::vector<int>{0, 1, 2}));
    // An excluded paragraph leaves no entry at all, not one with level 0, so the first entry is
    // "Method".
    EXPECT_EQ(map.entries().front().element, paras[1].element());
    // The map is keyed by element: a fresh walk finds the same entries.
    EXPECT_EQ(map.find(d.paras()[2].element()), 2);
}

}  // namespace
}  // namespace mq::engine::formatting
