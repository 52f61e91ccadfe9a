#include "engine/locators/text_widths.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/locators/page_flow.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using detail::Face;

const char* const LOREM =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
    "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
    "aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum "
    "dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui "
    "officia deserunt mollit anim id est laborum.";

TEST(TextWidths, FacesByTheirNamesAndMetricTwins) {
    EXPECT_EQ(detail::face_of("Times New Roman"), Face::times);
    EXPECT_EQ(detail::face_of("Liberation Serif"), Face::times);
    EXPECT_EQ(detail::face_of("arial"), Face::arial);
    EXPECT_EQ(detail::face_of("Carlito"), Face::calibri);
    EXPECT_EQ(detail::face_of("Cambria"), Face::cambria);
    EXPECT_EQ(detail::face_of("Courier New"), Face::courier);
    EXPECT_EQ(detail::face_of("Garamond"), Face::unknown);
    EXPECT_EQ(detail::face_of("Cambria Math"), Face::unknown);
}

// Lines as the pages draw them (LibreOffice, the project's fonts): words
// that do not fit open the next line, in each face's own widths.
TEST(TextWidths, TextIsSetWordByWordInItsFace) {
    struct Case {
        const char* label;
        std::string text;
        Face face;
        double size, first, rest;
        double lines;
    };
    const Case cases[] = {
        // Drawn in five lines under a half-inch first-line indent; at the
        // average of 0.47 em a character it would take six.
        {"a paragraph of Times under a first-line indent", LOREM, Face::times, 12, 432, 468, 5},
        {"the same in Arial, wider", LOREM, Face::arial, 12, 432, 468, 6},
        {"a face whose widths are not known: the average", LOREM, Face::unknown, 12, 468, 468, 6},
        {"one short line", "Results", Face::times, 12, 468, 468, 1},
        {"a line break opens a line", "Jane Doe\nState University", Face::times, 12, 468, 468, 2},
        {"a word wider than the line is parted", std::string(200, 'm'), Face::courier, 12, 468, 468, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(detail::text_lines(c.text, c.face, c.size, c.first, c.rest), c.lines);
    }
}

// The paragraph's own face and indents set its lines: a hanging indent
// gives the first line more room, and the height follows the lines.
TEST(TextWidths, AParagraphIsSetInItsFaceWithinItsIndents) {
    const std::string times =
        "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/>";
    const std::string double_spaced = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
    auto doc = open(testing::DocxBuilder()
                        .body(para_xml(run(LOREM, times), double_spaced + "<w:ind w:firstLine=\"720\"/>") +
                              para_xml(run(LOREM, times), double_spaced + "<w:ind w:left=\"2880\"/>") +
                              para_xml(run(LOREM), double_spaced) + "<w:sectPr/>")
                        .styles(normal_style("<w:rPr><w:sz w:val=\"24\"/></w:rPr>")));
    const auto paras = doc.paragraphs();
    EXPECT_NEAR(estimated_height_pt(paras[0]), 5 * 27.6, 0.01);
    EXPECT_NEAR(estimated_height_pt(paras[1]), 7 * 27.6, 0.01);  // two inches in on the left
    EXPECT_NEAR(estimated_height_pt(paras[2]), 6 * 27.6, 0.01);  // no face named: the average
}

}  // namespace
}  // namespace mq::engine::locators
