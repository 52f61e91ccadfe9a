/*
 * Builds small Word bodies from XML strings, runs sample_captions over them and compares the
 * caption fields of the resulting DocumentProfile with expected figures. The tests share one path,
 * sampled, which opens a body with kStyles and hands back a profile that started out default, so a
 * field that differs from the default was set by the sampling. The sized and line helpers write a
 * font size or a spacing directly on a caption, while the styled cases leave it to the style.
 */
#include "engine/structure/captions.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

const std::string kTable = tbl({tr({tc("a"), tc("b")}), tr({tc("c"), tc("d")})});
// Word writes w:sz in half points, so 19 is 9.5 pt and 30 is 15 pt. DerivedCaption has no size of
// its own; the 15 pt its case expects comes through basedOn.
const std::string kStyles =
    kLocatorStyles + para_style("SmallCaption", "caption small", "<w:rPr><w:sz w:val=\"19\"/></w:rPr>") +
    para_style("Sized", "Sized", "<w:rPr><w:sz w:val=\"30\"/></w:rPr>") +
    para_style("DerivedCaption", "Caption derived", "<w:basedOn w:val=\"Sized\"/>");

DocumentProfile sampled(const std::string& body) {
    auto doc = open(body, kStyles);
    DocumentProfile prof;
    sample_captions(doc, prof);
    return prof;
}

std::string sized(const std::string& text, int half_points, const std::string& ppr = {}) {
    return p(text, ppr, "<w:sz w:val=\"" + std::to_string(half_points) + "\"/>");
}

// w:before counts twentieths of a point, so 120 is 6 pt. w:line counts 240ths of a single line
// unless w:lineRule says otherwise.
std::string line(const std::string& text, const std::string& spacing) {
    return p(text, "<w:spacing " + spacing + "/>");
}

TEST(CaptionSampling, CaptionAboveAndBelowATable) {
    auto prof =
        sampled(p("Body text.") + p("Table 1. Results", "<w:spacing w:before=\"240\" w:after=\"120\"/>") +
                p("") + kTable + p("Table 1 shows the results.") + kTable +
                "<w:p><w:r><w:drawing/></w:r></w:p>" + p("Figure 1. Layout"));
    // The two are Table 1 and Figure 1. The sentence after the first table also starts with "Table
    // 1" but is running text.
    EXPECT_EQ(prof.caption_count, 2);
    // The figure caption under the picture below the second table is the picture's.
    EXPECT_EQ(prof.caption_table_positions, (std::vector<std::string>{"top"}));
    EXPECT_EQ(prof.caption_line_spacing, 1.0);
    EXPECT_EQ(prof.caption_space_before_pt, 12.0);  // equal counts: the first met
    EXPECT_EQ(prof.caption_space_after_pt, 6.0);
    EXPECT_EQ(prof.caption_font_size_pt, 10.0);  // no size written anywhere: Word's own
}

TEST(CaptionSampling, NoCaptionsWriteNothing) {
    EXPECT_EQ(sampled(p("Body.") + kTable + p("Table 2 lists the data.")), DocumentProfile{});
}

TEST(CaptionSampling, MostCommonValues) {
    struct Case {
        const char* name;
        std::string body;
        std::optional<double> size, line_spacing, before;
    };
    // 479 / 240 is 1.996, which counts with 480 / 240 as 2.0 and so outvotes the single 1.0. Under
    // the exact rule 240 is a height of 12 pt, and the expected 1.04 shows that it is not simply
    // divided by the font size, which would give 1.2. "Results" carries no label, so in the two
    // style cases the style makes it a caption.
    const Case cases[] = {
        {"sizes 10, 12, 12", sized("Table 1", 20) + sized("Table 2", 24) + sized("Table 3", 24), 12.0, 1.0,
         0.0},
        {"sizes 10, 12, 12, 10: the first met",
         sized("Table 1", 20) + sized("Table 2", 24) + sized("Table 3", 24) + sized("Table 4", 20), 10.0, 1.0,
         0.0},
        {"own style size", styled("Results", "SmallCaption"), 9.5, 1.0, 0.0},
        {"base style size", styled("Results", "DerivedCaption"), 15.0, 1.0, 0.0},
        {"line spacings 1.0, 2.0, 1.996",
         line("Table 1", "w:line=\"240\"") + line("Table 2", "w:line=\"480\"") +
             line("Table 3", "w:line=\"479\""),
         10.0, 2.0, 0.0},
        {"exact 12 pt lines at 10 pt", line("Table 1", "w:line=\"240\" w:lineRule=\"exact\""),
         10.0, 1.04, 0.0},
        {"space before 0 then 6", p("Table 1") + line("Table 2", "w:before=\"120\""), 10.0, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prof = sampled(c.body);
        EXPECT_GT(prof.caption_count, 0);
        EXPECT_EQ(prof.caption_font_size_pt, c.size);
        EXPECT_EQ(prof.caption_line_spacing, c.line_spacing);
        EXPECT_EQ(prof.caption_space_before_pt, c.before);
    }
}

TEST(CaptionSampling, TablePositions) {
    using Positions = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string body;
        Positions positions;
    };
    // An empty paragraph may stand between a caption and its table, as in the first test, but the
    // same paragraph inside a content control ends the search. In the last row Figure 2 alone
    // gives the position.
    const Case cases[] = {
        {"directly above", p("Table 1. Results") + kTable, {"top"}},
        {"between two tables", kTable + p("Table 2") + kTable, {}},
        {"no table nearby", p("Figure 1. Layout") + p("Text."), {}},
        {"label line and plain title line above", p("Table 1") + p("Results") + kTable, {}},
        {"label line and caption-style title line above",
         p("Table 1") + styled("Results", "Caption") + kTable,
         {"top"}},
        {"a content control stops the look",
         p("Table 1") + "<w:sdt><w:sdtContent>" + p("") + "</w:sdtContent></w:sdt>" + kTable,
         {}},
        {"a bookmark stops the look",
         kTable + "<w:bookmarkStart w:id=\"0\" w:name=\"b\"/>" + p("Table 3"),
         {}},
        {"captions in cells and controls are not counted",
         tbl({tr({tc("Table 9")})}) + "<w:sdt><w:sdtContent>" + p("Table 8") + "</w:sdtContent></w:sdt>" +
             kTable + p("Figure 2"),
         {"bottom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sampled(c.body).caption_table_positions, c.positions);
    }
    // An empty position list would not show whether the caption in the cell was counted, so the
    // count is checked by itself.
    EXPECT_EQ(sampled(tbl({tr({tc("Table 9")})}) + p("Text.")).caption_count, 0);
}

}  // namespace
}  // namespace mq::engine::structure
