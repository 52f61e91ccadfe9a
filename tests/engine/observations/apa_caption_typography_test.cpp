/*
 * Checks how the bold state of caption labels and the italic state of their titles are reduced to
 * one sample for a whole document. The pattern decides whether a text is a bare label. The sampler
 * then reads the formatting of each such paragraph and of the paragraph right after it. An
 * expected sample lists label boldness, title italics and the number of labels, where an empty
 * optional means there was nothing to judge.
 */
#include "engine/observations/apa_caption_typography.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

// "Caption" sets no formatting, so bold in those cases comes from the runs. "BoldPara" carries
// bold in the style itself, which tests that the sampler resolves styles.
const std::string CAPTION_STYLES =
    paragraph_style("Caption", "caption") + paragraph_style("BoldPara", "Bold Para", "<w:rPr><w:b/></w:rPr>");

std::string label(std::string_view text, std::string_view rpr = "") { return styled("Caption", text, rpr); }

TEST(CaptionPureLabel, OnlyTheLabelAndNumber) {
    for (const char* t : {"Table 3", "TABLE 3", "Table3", "Figure 2.", "Fig. 12", "  fig 4 "})
        EXPECT_TRUE(CAPTION_PURE_LABEL_RE->match(t)) << t;
    // Text after the number, a letter or Roman numeral in its place, and other label words all
    // rule out a bare label.
    for (const char* t : {"Table 1: Results", "Table A1", "Table I", "Tab. 1", "\u8868 1", "Table 1 Results"})
        EXPECT_FALSE(CAPTION_PURE_LABEL_RE->match(t)) << t;
}

// APA: "Table 1" in bold, then the title line in italics.
TEST(CaptionTypography, LabelBoldAndTitleItalic) {
    auto doc = document({para("Text."), label("Table 1", "<w:b/>"),
                         para("Results of the Survey", "", "<w:i/>"), para("More text.")},
                        CAPTION_STYLES);
    EXPECT_EQ(sample_caption_typography(doc), (CaptionTypographySample{true, true, 1}));
}

TEST(CaptionTypography, Verdicts) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        CaptionTypographySample expected;
    };
    // Half is enough for a verdict: two bold labels of four give true, one of three gives false. A
    // missing title leaves the italic field empty, while a plain title makes it false. Only the
    // very next paragraph can be the title, so an empty one in between hides "Results". One bold
    // run makes a label bold even if another run turns bold off.
    const Case cases[] = {
        {"no captions", {para("Text.")}, {std::nullopt, std::nullopt, 0}},
        {"label and title in one paragraph",
         {label("Table 1. Results of the survey", "<w:b/>")},
         {std::nullopt, std::nullopt, 0}},
        {"two of four bold is a majority",
         {label("Table 1", "<w:b/>"), label("Table 2", "<w:b/>"), label("Table 3"), label("Table 4")},
         {true, std::nullopt, 4}},
        {"one of three bold is not",
         {label("Figure 1", "<w:b/>"), label("Figure 2"), label("Figure 3", "<w:b w:val=\"0\"/>")},
         {false, std::nullopt, 3}},
        {"plain label text in a bold paragraph style",
         {styled("BoldPara", "Table 1")},
         {true, std::nullopt, 1}},
        {"bold in one run, off in another",
         {para_runs(run("Table", "<w:b/>") + run(" 1", "<w:b w:val=\"0\"/>"), style_ref("Caption"))},
         {true, std::nullopt, 1}},
        {"label as the last paragraph", {para("Text."), label("Table 1", "<w:b/>")}, {true, std::nullopt, 1}},
        {"empty paragraph before the title",
         {label("Table 1", "<w:b/>"), para(""), para("Results", "", "<w:i/>")},
         {true, std::nullopt, 1}},
        {"title in a caption style is no title",
         {label("Table 1", "<w:b/>"), styled("Caption", "Results", "<w:i/>")},
         {true, std::nullopt, 1}},
        {"plain title is not italic", {label("Table 1"), para("Results")}, {false, false, 1}},
        {"Fig 4 without its stop is a caption too",
         {para("Fig 4", "", "<w:b/>"), para("Results")},
         {true, false, 1}},
        {"Fig 4 in a caption style is", {label("Fig 4", "<w:b/>"), para("Results")}, {true, false, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body, CAPTION_STYLES);
        EXPECT_EQ(sample_caption_typography(doc), c.expected);
    }
}

}  // namespace
}  // namespace mq::engine::observations
