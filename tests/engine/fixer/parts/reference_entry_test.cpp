/*
 * Checks the formatting of a reference entry (font, size, line spacing, space before and after)
 * and the test for a run that holds just a page break. The two writers take optional targets,
 * change the paragraph in place and return whether they wrote anything. Their cases compare the
 * resulting XML as text and then repeat the call with the same arguments, which must return false.
 * A fix that is run again on its own output relies on that.
 */
#include "engine/fixer/parts/reference_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// Holds the eastAsia slot as well, which must survive the call. The Arial cases show that the
// writer fills ascii, hAnsi and cs but does not add eastAsia where it is absent.
const std::string TNR4 =
    "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\" "
    "w:eastAsia=\"Times New Roman\"/>";

// A target that is nullopt leaves its property alone, and so do an empty font name and a size of
// zero. Sizes are stored in half-points and automatic line spacing in 240ths of a line: 12 pt is
// 24, 2.0 lines is 480 and 1.15 lines is 276. With lineRule "exact" the same 480 means a fixed 24
// pt, so the rule must change although the number does not.
TEST(FormatReferenceEntry, WritesWhatDiffersAndNothingOnASecondCall) {
    struct Case {
        const char* label;
        std::string entry;
        std::optional<std::string_view> font;
        std::optional<double> size;
        std::optional<double> line;
        bool changed;
        std::string expected;  // the whole paragraph after the call
    };
    const Case cases[] = {
        {"already in place", para(run("A", TNR4 + "<w:sz w:val=\"24\"/>"), "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>"),
         "Times New Roman", 12.0, 2.0, false,
         para(run("A", TNR4 + "<w:sz w:val=\"24\"/>"), "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>")},
        {"only the missing slots", para(run("A", "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>")), "Arial",
         std::nullopt, std::nullopt, true,
         para(run("A", "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"))},
        {"theme attribute dropped, else Word keeps the theme font",
         para(run("A", "<w:rFonts w:asciiTheme=\"minorHAnsi\"/>")), "Arial", std::nullopt, std::nullopt, true,
         para(run("A", "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"))},
        {"exact spacing becomes a multiple", para(run("A"), "<w:spacing w:line=\"480\" w:lineRule=\"exact\"/>"),
         std::nullopt, std::nullopt, 2.0, true, para(run("A"), "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>")},
        {"1.15 lines", para(run("A")), std::nullopt, std::nullopt, 1.15, true,
         para(run("A"), "<w:spacing w:line=\"276\" w:lineRule=\"auto\"/>")},
        {"11.25 pt stored as whole half-points", para(run("A")), std::nullopt, 11.25, std::nullopt, true,
         para(run("A", "<w:sz w:val=\"22\"/>"))},
        {"empty font and zero size write nothing", para(run("A")), "", 0.0, std::nullopt, false, para(run("A"))},
        {"a comment mark keeps its run, a link (the entry's DOI) takes the entry's size",
         para("<w:hyperlink r:id=\"rId1\">" + run("H") + "</w:hyperlink>" + run("A") +
              "<w:r><w:commentReference w:id=\"1\"/></w:r>"),
         std::nullopt, 10.0, std::nullopt, true,
         para("<w:hyperlink r:id=\"rId1\">" + run("H", "<w:sz w:val=\"20\"/>") + "</w:hyperlink>" +
              run("A", "<w:sz w:val=\"20\"/>") + "<w:r><w:commentReference w:id=\"1\"/></w:r>")},
    };
    for (const Case& c : cases) {
        Doc d(c.entry);
        EXPECT_EQ(format_reference_entry(d.para(), c.font, c.size, c.line), c.changed) << c.label;
        EXPECT_EQ(xml(d.para().element()), c.expected) << c.label;
        // The comparison has to use the value as stored: 11.25 pt is 22.5 half-points and is
        // written as 22, so comparing 22 with the unrounded target would report a change on each
        // call.
        EXPECT_FALSE(format_reference_entry(d.para(), c.font, c.size, c.line)) << c.label << " (second call)";
    }
}

// Word lets beforeLines and afterLines override the values in points, so a line-unit attribute
// must go even when the points already match: before="120" is the wanted 6 pt at 20 twips a point,
// yet the call counts as a change. A side with no target keeps its line units, as afterLines does
// in the last case. 7.33 pt is 146.6 twips and is stored as 147.
TEST(ApplyEntrySpacing, LineUnitsGoFirstAndOnlyGivenSidesCount) {
    struct Case {
        const char* label;
        std::string ppr;
        std::optional<double> before, after;
        bool changed;
        std::string expected;
    };
    const Case cases[] = {
        {"before lines dropped, points in place", "<w:spacing w:beforeLines=\"100\" w:before=\"120\"/>", 6.0,
         std::nullopt, true, "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>"},
        {"only after, an absent value", "<w:spacing w:before=\"240\"/>", std::nullopt, 6.0, true,
         "<w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/></w:pPr>"},
        {"an absent value already shows 0", "<w:spacing w:before=\"240\"/>", std::nullopt, 0.0, false,
         "<w:pPr><w:spacing w:before=\"240\"/></w:pPr>"},
        {"7.33 pt as whole twips", "", std::nullopt, 7.33, true, "<w:pPr><w:spacing w:after=\"147\"/></w:pPr>"},
        {"nothing given", "<w:spacing w:afterLines=\"50\"/>", std::nullopt, std::nullopt, false,
         "<w:pPr><w:spacing w:afterLines=\"50\"/></w:pPr>"},
    };
    for (const Case& c : cases) {
        Doc d(para(run("A"), c.ppr));
        EXPECT_EQ(apply_entry_spacing(d.para(), c.before, c.after), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        // The second call also covers the case where only the line-unit attribute was removed,
        // which must not be reported again.
        EXPECT_FALSE(apply_entry_spacing(d.para(), c.before, c.after)) << c.label << " (second call)";
    }
}

// Run properties, a rendered-page-break hint and blank text may stand beside the break, since
// removing them loses no content. A w:br without a type is a line break and does not count, nor
// does a column break. Visible text or a drawing makes the answer false, and so does an empty run,
// because a page break must actually be present.
TEST(IsPageBreakOnly, OnlyARunThatLosesNothingButTheBreak) {
    struct Case {
        const char* run;
        bool expected;
    };
    const Case cases[] = {
        {"<w:r><w:br w:type=\"page\"/></w:r>", true},
        {"<w:r><w:rPr><w:b/></w:rPr><w:lastRenderedPageBreak/><w:br w:type=\"page\"/><w:t> </w:t></w:r>", true},
        {"<w:r><w:br/></w:r>", false},
        {"<w:r><w:br w:type=\"column\"/></w:r>", false},
        {"<w:r><w:br w:type=\"page\"/><w:t>References</w:t></w:r>", false},
        {"<w:r></w:r>", false},
        {"<w:r><w:br w:type=\"page\"/><w:drawing/></w:r>", false},
    };
    for (const Case& c : cases) {
        Doc d(para(c.run));
        EXPECT_EQ(is_page_break_only(d.para().runs().at(0)), c.expected) << c.run;
    }
}

}  // namespace
}  // namespace mq::engine::fixer
