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

std::string bold_line(const std::string& text, int half_points) {
    return para(run(text, "<w:b/><w:sz w:val=\"" + std::to_string(half_points) + "\"/>"));
}

TargetProfile with_levels() {
    TargetProfile t;
    t.heading_levels = 3;
    return t;
}

// The level map as (paragraph index, level, pseudo), in body order.
std::vector<std::tuple<int, int, bool>> by_index(const Doc& d, const HeadingLevelMap& map) {
    std::vector<std::tuple<int, int, bool>> out;
    const auto paras = d.paras();  // a walk of its own: elements still find their entries
    for (std::size_t i = 0; i < paras.size(); ++i)
        for (const auto& [element, h] : map)
            if (element == paras[i].element()) out.emplace_back(static_cast<int>(i), h.level, h.is_pseudo);
    return out;
}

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
    const ElementSet excluded{d.para(12).element()};
    const ElementSet copy = excluded;
    const HeadingLevelMap map = assign_heading_levels(d.doc(), with_levels(), excluded);
    // The headings made by hand stand inside the section "Results" opens,
    // so below it.
    const std::vector<std::tuple<int, int, bool>> want = {
        {1, 1, false}, {3, 2, false}, {4, 1, false}, {5, 2, true},   {6, 3, true},
        {7, 2, false}, {8, 1, true},  {11, 3, false}, {14, 1, true}, {15, 1, true},
    };
    EXPECT_EQ(by_index(d, map), want);
    EXPECT_EQ(excluded, copy);
    EXPECT_EQ(assign_heading_levels(d.doc(), with_levels(), excluded), map) << "the same answer twice";
}

TEST(AssignHeadingLevels, NothingWithoutLevelsOrRulesAndRulesAloneSuffice) {
    Doc d(PAPER, STYLES);
    EXPECT_TRUE(assign_heading_levels(d.doc(), TargetProfile{}).empty());
    TargetProfile zero;
    zero.heading_levels = 0;
    EXPECT_TRUE(assign_heading_levels(d.doc(), zero).empty());
    TargetProfile rules;
    rules.heading_formats[1] = mq::Map{{"bold", true}};
    const HeadingLevelMap map = assign_heading_levels(d.doc(), rules);
    EXPECT_FALSE(map.empty());
    EXPECT_NE(std::find_if(map.begin(), map.end(), [](const auto& e) { return e.second.is_pseudo; }), map.end());
}

TEST(AssignHeadingLevels, NumberedSectionLinesAreHeadingsWithoutStylesOrBold) {
    Doc d(para(run("1. Introduction")) + para(run("Body text of the paper, with a sentence.")) +
              para(run("2. Method")) + para(run("2.1 Sample")) + para(run("Body text again, a sentence.")),
          STYLES);
    const std::vector<std::tuple<int, int, bool>> want = {{0, 1, true}, {2, 1, true}, {3, 2, true}};
    EXPECT_EQ(by_index(d, assign_heading_levels(d.doc(), with_levels())), want);
}

}  // namespace
}  // namespace mq::engine::fixer
