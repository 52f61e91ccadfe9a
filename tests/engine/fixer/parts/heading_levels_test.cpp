/*
 * Builds small Word documents from XML snippets and checks which paragraphs assign_heading_levels
 * takes for headings, at what level, and whether each is flagged pseudo. A test joins paragraph
 * strings into a body, wraps it with a style sheet in a Doc, and passes the document with a
 * profile to the function. The resulting map is keyed by element, so by_index and levels_of
 * flatten it into body order before it is compared with a literal list. Those lists are compared
 * whole, so a paragraph missing from the expectation must be missing from the map too.
 */
#include "engine/fixer/parts/heading_levels.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::named_style;
using test::para;
using test::pstyle;
using test::run;

const std::string STYLES = test::normal() + named_style("Title", "Title") + named_style("H1", "heading 1") +
                           named_style("H2", "heading 2");

// The paragraph gets no style and no outline level, so only the run's bold and size, or its text,
// can mark it as a heading. w:sz counts half-points: 28 is 14 pt and 24 is 12 pt.
std::string bold_line(const std::string& text, int half_points) {
    return para(run(text, "<w:b/><w:sz w:val=\"" + std::to_string(half_points) + "\"/>"));
}

// Sets a level count and no format rules. The 3 is no ceiling on the levels in the map: tests
// below expect 4 and 5 with this same profile.
TargetProfile with_levels() {
    TargetProfile t;
    t.heading_levels = 3;
    return t;
}

// The level map as (paragraph index, level, pseudo), in body order.
std::vector<std::tuple<int, int, bool>> by_index(const Doc& d, const HeadingLevelMap& map) {
    std::vector<std::tuple<int, int, bool>> out;
    const auto paras = d.paras();  // a walk of its own: elements still find their entries
    // Paragraphs drive the outer loop so that the output follows the body whatever order the map
    // iterates in. A paragraph without an entry adds nothing, but its index is still used up.
    for (std::size_t i = 0; i < paras.size(); ++i)
        for (const auto& [element, h] : map)
            if (element == paras[i].element()) out.emplace_back(static_cast<int>(i), h.level, h.is_pseudo);
    return out;
}

// The trailing numbers are the indices the expectations use, and paragraph 12 is also picked out
// by index for exclusion. A paragraph inserted here shifts every later one, so append at the end
// or renumber both.
const std::string PAPER =
    para(run("A Study of Things", "<w:b/><w:sz w:val=\"40\"/>"), pstyle("Title") + "<w:jc w:val=\"center\"/>") +  // 0
    para(run("Introduction"), pstyle("H1")) +                                                                   // 1
    para(run("Body text of the paper, with a sentence.")) +                                                    // 2
    para("<w:bookmarkStart w:id=\"1\" w:name=\"_Toc12\"/>" + run("Method") + "<w:bookmarkEnd w:id=\"1\"/>",
         pstyle("H2")) +                                                                                        // 3
    para("<w:bookmarkStart w:id=\"2\" w:name=\"results\"/>" + run("Results"), pstyle("H1")) +                  // 4
    bold_line("Hand-made Top", 28) +                                                                            // 5
    bold_line("Hand-made Second", 24) +                                                                         // 6
    para(run("Styled Two", "<w:b/><w:sz w:val=\"32\"/>"), pstyle("H2")) +                                      // 7
    para(run("References:")) +                                                                                  // 8
    para(run("Abstract")) + para(run("Keywords")) +                                                              // 9, 10
    para(run("Outlined"), "<w:outlineLvl w:val=\"2\"/>") +                                                      // 11
    para(run("Left out by the caller"), pstyle("H1")) +                                                         // 12
    para("<w:hyperlink w:anchor=\"x\">" + run("Linked") + "</w:hyperlink>", pstyle("H1")) +                   // 13
    para(run("Works Cited")) + para(run("参考文献")) +                                                          // 14, 15
    para(run("More body text follows here."));

TEST(AssignHeadingLevels, StylesOutlinesPseudoHeadingsAndMatterTitlesByPrecedence) {
    Doc d(PAPER, STYLES);
    // Paragraph 12 carries H1 like paragraphs 1 and 4, so its absence from the expected list shows
    // the exclusion at work.
    const ElementSet excluded{d.para(12).element()};
    const ElementSet copy = excluded;
    const HeadingLevelMap map = assign_heading_levels(d.doc(), with_levels(), excluded);
    // The headings made by hand stand inside the section "Results" opens,
    // so below it.
    const std::vector<std::tuple<int, int, bool>> want = {
        {1, 1, false}, {3, 2, false}, {4, 1, false}, {5, 2, true},   {6, 3, true},
        {7, 2, false}, {8, 1, true},  {11, 3, false}, {14, 1, true}, {15, 1, true},
    };
    // Absent on purpose are the title (0), "Abstract" and "Keywords" (9, 10) and the heading whose
    // text sits in a hyperlink (13). w:outlineLvl counts from zero, so the value 2 on paragraph 11
    // gives level 3. Paragraph 7 is drawn larger than the hand-made headings, yet its H2 style
    // decides.
    EXPECT_EQ(by_index(d, map), want);
    EXPECT_EQ(excluded, copy);
    EXPECT_EQ(assign_heading_levels(d.doc(), with_levels(), excluded), map) << "the same answer twice";
}

TEST(AssignHeadingLevels, NothingWithoutLevelsOrRulesAndRulesAloneSuffice) {
    Doc d(PAPER, STYLES);
    EXPECT_TRUE(assign_heading_levels(d.doc(), TargetProfile{}).empty());
    // An explicit zero must act like a profile that sets no levels at all.
    TargetProfile zero;
    zero.heading_levels = 0;
    EXPECT_TRUE(assign_heading_levels(d.doc(), zero).empty());
    TargetProfile rules;
    rules.heading_formats[1] = mq::Map{{"bold", true}};
    const HeadingLevelMap map = assign_heading_levels(d.doc(), rules);
    EXPECT_FALSE(map.empty());
    // A non-empty map could come from the styled headings alone; this makes sure the unstyled ones
    // are found as well when only rules are given.
    EXPECT_NE(std::find_if(map.begin(), map.end(), [](const auto& e) { return e.second.is_pseudo; }), map.end());
}

// Depth comes from the number: "2." gives level 1 and "2.1" level 2. All three are pseudo, having
// no heading style.
TEST(AssignHeadingLevels, NumberedSectionLinesAreHeadingsWithoutStylesOrBold) {
    Doc d(para(run("1. Introduction")) + para(run("Body text of the paper, with a sentence.")) +
              para(run("2. Method")) + para(run("2.1 Sample")) + para(run("Body text again, a sentence.")),
          STYLES);
    const std::vector<std::tuple<int, int, bool>> want = {{0, 1, true}, {2, 1, true}, {3, 2, true}};
    EXPECT_EQ(by_index(d, assign_heading_levels(d.doc(), with_levels())), want);
}


// Filler that separates the headings and must itself never be taken for one.
const std::string TEXT = para(run("The text under the heading runs on for a sentence or two, as a section's text does."));

// One size and weight for every heading (20 half-points, 10 pt), so the look cannot tell levels
// apart and only the text can.
std::string bold10(const std::string& text) { return bold_line(text, 20) + TEXT; }

// Levels of the map in body order, headings only.
std::vector<int> levels_of(const Doc& d, const HeadingLevelMap& map) {
    std::vector<int> out;
    for (const auto& [i, level, pseudo] : by_index(d, map)) out.push_back(level);
    return out;
}

TEST(AssignHeadingLevels, HandSetHeadingsOfOneLookNestByTheKindOfTheirNumber) {
    // Roman over capital letter over arabic, and unnumbered capitals over a
    // Roman count that starts again under each of them; "C." after "B." is
    // a letter, "V." after "C." a numeral.
    Doc nested(bold10("INTRODUCTION") + bold10("I. CLASSIFICATION") + bold10("BACKGROUND STUDY") +
                   bold10("I. MACHINE LEARNING") + bold10("A. STATISTICS") + bold10("B. HUMAN LEARNING") +
                   bold10("1. Supervised learning") + bold10("C. DECISION TREE") + bold10("V. APPLICATIONS") +
                   bold10("METHODOLOGY") + bold10("Training Datasets"),
               STYLES);
    // "I." occurs under both INTRODUCTION and BACKGROUND STUDY, which puts the capitals at 1 and
    // the Roman headings at 2. "Training Datasets" has no number and is not in capitals, so it
    // falls below METHODOLOGY, at 2.
    EXPECT_EQ(levels_of(nested, assign_heading_levels(nested.doc(), with_levels())),
              (std::vector<int>{1, 2, 1, 2, 3, 3, 4, 3, 2, 1, 2}));
    // Without the restarting count, unnumbered headings stand with the
    // Roman ones.
    Doc plain(bold10("I. INTRODUCTION") + bold10("A. Scope") + bold10("1) Detail") + bold10("II. METHOD") +
                  bold10("CONCLUSION"),
              STYLES);
    EXPECT_EQ(levels_of(plain, assign_heading_levels(plain.doc(), with_levels())),
              (std::vector<int>{1, 2, 3, 1, 1}));
    // One kind of number alone splits nothing.
    Doc one(bold10("1. Introduction") + bold10("2. Method") + bold10("Conclusion"), STYLES);
    EXPECT_EQ(levels_of(one, assign_heading_levels(one.doc(), with_levels())), (std::vector<int>{1, 1, 1}));
}

TEST(AssignHeadingLevels, StyledHeadingsDrawnAsAHandSetLevelTakeIt) {
    const std::string styles = STYLES + named_style("H3", "heading 3") + named_style("H4", "heading 4");
    const std::string body = bold_line("Introduction", 32) + TEXT + bold_line("Method", 32) + TEXT +
                             bold_line("1. Setup", 24) + TEXT +
                             para(run("Model Two", "<w:b/><w:sz w:val=\"32\"/>"), pstyle("H3")) + TEXT +
                             para(run("1. Layers", "<w:sz w:val=\"24\"/>"), pstyle("H4")) + TEXT;
    Doc d(body, styles);
    // "Model Two" is Heading 3 but drawn at 16 pt bold like "Introduction", so it takes 1. "1.
    // Layers" is Heading 4 and takes 2 from "1. Setup", matching its 12 pt size though its run
    // sets no bold.
    EXPECT_EQ(levels_of(d, assign_heading_levels(d.doc(), with_levels())), (std::vector<int>{1, 1, 2, 1, 2}));
    // A paper whose top level is styled keeps its styles' levels.
    Doc styled_top(para(run("Overview"), pstyle("H1")) + TEXT + body, styles);
    // Only the last entry is checked: "1. Layers" now stays at its style's level, 4, instead of 2.
    EXPECT_EQ(levels_of(styled_top, assign_heading_levels(styled_top.doc(), with_levels())).back(), 4);
}

TEST(AssignHeadingLevels, AChainNumberingAStyledLevelUnderAnotherStyleTakesThatLevel) {
    // "A." numbers a Heading 2 and the list paragraphs drawn as its
    // siblings, under Heading 1 sections: all of them stand at level 2.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
        "w:val=\"upperLetter\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"0\"/></w:num>";
    const std::string styles = STYLES + named_style("LP", "List Paragraph");
    // Sharing numId 5 makes the three paragraphs one list. Its ilvl is 0 while the expected
    // heading level is 2, so list depth does not give the level.
    const std::string numbered = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"5\"/></w:numPr>";
    Doc d(para(run("LITERATURE REVIEW"), pstyle("H1")) + TEXT + para(run("Risk Factors"), pstyle("H2") + numbered) +
              TEXT + para(run("Machine Learning", "<w:i/>"), pstyle("LP") + numbered) + TEXT +
              para(run("Imaging Tools", "<w:i/>"), pstyle("LP") + numbered) + TEXT +
              para(run("METHOD"), pstyle("H1")) + TEXT,
          styles, numbering);
    EXPECT_EQ(levels_of(d, assign_heading_levels(d.doc(), with_levels())), (std::vector<int>{1, 2, 2, 2, 1}));
}

TEST(AssignHeadingLevels, AnAcknowledgmentInAStyleOfItsOwnStandsAtTheTop) {
    const std::string styles = STYLES + named_style("H5", "heading 5");
    const std::string closing = para(run("Acknowledgment"), pstyle("H5")) + TEXT + para(run("References"), pstyle("H5"));
    Doc own(para(run("Method"), pstyle("H1")) + TEXT + para(run("Sample"), pstyle("H2")) + TEXT + closing, styles);
    // Only the acknowledgment rises to 1; "References" keeps 5 although it has the same style.
    EXPECT_EQ(levels_of(own, assign_heading_levels(own.doc(), with_levels())), (std::vector<int>{1, 2, 1, 5}));
    // A style the text's headings use too keeps its level.
    Doc shared(para(run("Method"), pstyle("H1")) + TEXT + para(run("Sample"), pstyle("H5")) + TEXT + closing, styles);
    // "Sample" now uses H5 within the text, so the acknowledgment stays at 5. The jump from 1 to 5
    // is not closed up.
    EXPECT_EQ(levels_of(shared, assign_heading_levels(shared.doc(), with_levels())), (std::vector<int>{1, 5, 5, 5}));
}

}  // namespace
}  // namespace mq::engine::fixer
