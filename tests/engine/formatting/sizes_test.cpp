/*
 * Checks the ways a paragraph's type size is read: the largest size on its runs, the hint that
 * starts from the runs and falls back on the style, the size from the style chain alone, and the
 * document default. Asking the first three about the same document shows where they part. Sizes
 * are written in half points and answered in points, and nullopt means that no usable size was
 * found, which differs from any fallback value.
 */
#include "engine/formatting/sizes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

// Takes text, not a number, so that the cases can write unreadable values such as "abc" or ones
// with a unit such as "11pt". A plain "24" means 12 pt.
std::string sz(const char* half_points) { return std::string("<w:sz w:val=\"") + half_points + "\"/>"; }
// A style needs the w:rPr wrapper spelled out, while run() is handed the bare properties.
std::string style_sz(const char* half_points) { return "<w:rPr>" + sz(half_points) + "</w:rPr>"; }

TEST(FontSizes, RunsStyleChainAndHint) {
    struct Case {
        const char* label;
        std::string body;
        std::string styles;
        // The largest readable size on the paragraph's own runs, blank runs included; the style
        // plays no part.
        std::optional<double> max_run;
        // The size met first on the runs, or the style chain's when the runs give none.
        std::optional<double> hint;
        std::optional<double> chain;
    };
    // Only the last of the three styles writes a size, so 14 pt is found only by following
    // w:basedOn twice.
    const std::string three_deep = style("A", "<w:basedOn w:val=\"B\"/>") + style("B", "<w:basedOn w:val=\"C\"/>") +
                                   style("C", style_sz("28"));
    // An unreadable size is treated differently in each place. On a run, "abc" stops the hint's
    // scan, so the hint is the style's 10 pt though the next run writes 15, which max_run_size_pt
    // does find. In a style, "big" is skipped and the walk goes on to the parent's 11 pt. A style
    // cycle must end with nullopt, not loop.
    const Case cases[] = {
        {"blank 14 pt run between sized runs",
         para(run("Intro", sz("24")) + run("   ", sz("28")) + run("duction", sz("26"))), "", 14.0, 12.0, nullopt},
        {"size through a three-deep style chain", para(run("Text"), pstyle("A")), three_deep, nullopt, 14.0, 14.0},
        {"only the paragraph's own runs, not a hyperlink's",
         para(run("See", sz("24")) + "<w:bookmarkStart w:id=\"0\" w:name=\"x\"/><w:hyperlink w:anchor=\"x\">" +
              run("here", sz("40")) + "</w:hyperlink>" + run("now", sz("26"))),
         "", 13.0, 12.0, nullopt},
        {"w:szCs is not read", para(run("Text", R"(<w:szCs w:val="28"/>)")), "", nullopt, nullopt, nullopt},
        {"half points", para(run("Text", sz("21"))), "", 10.5, 10.5, nullopt},
        {"unit measure", para(run("Text", sz("11pt"))), "", 11.0, 11.0, nullopt},
        {"unreadable run size ends the hint scan",
         para(run("Text", sz("abc")) + run("more", sz("30")), pstyle("S")), style("S", style_sz("20")), 15.0, 10.0,
         10.0},
        {"no runs", para("", pstyle("S")), style("S", style_sz("20")), nullopt, 10.0, 10.0},
        {"style cycle writes no size", para(run("Text"), pstyle("A")),
         style("A", "<w:basedOn w:val=\"B\"/>") + style("B", "<w:basedOn w:val=\"A\"/>"), nullopt, nullopt, nullopt},
        {"unreadable style size is passed over", para(run("Text"), pstyle("A")),
         style("A", "<w:basedOn w:val=\"B\"/>" + style_sz("big")) + style("B", style_sz("22")), nullopt, 11.0, 11.0},
        {"numbering style ends the walk", para(run("Text"), pstyle("A")),
         style("A", "<w:basedOn w:val=\"N\"/>") + style("N", "<w:basedOn w:val=\"B\"/>", "numbering") +
             style("B", style_sz("22")),
         nullopt, nullopt, nullopt},
        {"default paragraph style", para(run("Text")), normal(style_sz("23")), nullopt, 11.5, 11.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body, c.styles);
        EXPECT_EQ(max_run_size_pt(d.para()), c.max_run);
        EXPECT_EQ(font_size_hint(d.para()), c.hint);
        EXPECT_EQ(style_chain_size_pt(d.para()), c.chain);
    }
}

TEST(FontSizes, DocumentDefaultSize) {
    struct Case {
        const char* label;
        std::string styles;
        std::optional<double> size;
    };
    // The default is read by stricter rules than a run's size: "12pt" gives nullopt here, while
    // "11pt" on a run is read as 11. Blanks around the value are allowed, and 24.5 half points,
    // which is 12.25 pt, comes out as 12.2. A size on Normal is not a document default.
    const Case cases[] = {
        {"only in w:rPrDefault", "<w:docDefaults><w:rPrDefault><w:rPr>" + sz("24") + "</w:rPr></w:rPrDefault></w:docDefaults>",
         12.0},
        {"fraction of a half point", "<w:docDefaults><w:rPrDefault><w:rPr>" + sz(" 24.5 ") + "</w:rPr></w:rPrDefault></w:docDefaults>",
         12.2},
        {"unit suffix", "<w:docDefaults><w:rPrDefault><w:rPr>" + sz("12pt") + "</w:rPr></w:rPrDefault></w:docDefaults>",
         nullopt},
        {"no w:rPrDefault, Normal sized", "<w:docDefaults/>" + normal(style_sz("24")), nullopt},
        {"no w:val", "<w:docDefaults><w:rPrDefault><w:rPr><w:sz/></w:rPr></w:rPrDefault></w:docDefaults>", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("x")), c.styles);
        EXPECT_EQ(doc_default_size_pt(d.doc()), c.size);
    }
}

TEST(FontSizes, RunInheritsOnlyFromTheDefaultsWhenNothingElseWrites) {
    // The run writes nothing and the chain writes nothing: only the document
    // default says 11 pt; the style chain stays silent instead of guessing.
    Doc d(para(run("Text"), pstyle("A")),
          "<w:docDefaults><w:rPrDefault><w:rPr>" + sz("22") + "</w:rPr></w:rPrDefault></w:docDefaults>" +
              style("A", "<w:name w:val=\"Body\"/>"));
    EXPECT_EQ(style_chain_size_pt(d.para()), nullopt);
    // The hint falls back on the style chain only, so it stays empty too. A caller that wants the
    // 11 pt must ask for the document default itself.
    EXPECT_EQ(font_size_hint(d.para()), nullopt);
    EXPECT_EQ(doc_default_size_pt(d.doc()), 11.0);
}

}  // namespace
}  // namespace mq::engine::formatting
