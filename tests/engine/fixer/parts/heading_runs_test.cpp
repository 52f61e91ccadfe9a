/*
 * Checks the helpers that work on a heading's runs and on the list of headings. apply_tri_state
 * and ensure_trailing_period write into the document in place and return whether they did, so
 * their tables compare the XML or text and then call again to require false. run_in_sep supplies
 * the separator for a run-in heading, and has_pseudo_heading looks through a heading list; both
 * only read.
 */
#include "engine/fixer/parts/heading_runs.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// Works on the run's own w:b or w:i. On is written as the bare element and off as an explicit 0,
// since dropping the element would let a style decide. An unset want leaves the run alone.
TEST(ApplyTriState, WritesAnExplicitValueOnlyWhereTheRunsOwnValueDiffers) {
    struct Case {
        const char* name;
        std::string rpr;  // the run's own properties, "" for none
        const char* attr;
        std::optional<bool> want;
        bool changed;
        const char* after;  // the run's w:rPr afterwards
    };
    // Spellings that already mean the wanted value, such as 1 or off, are not normalised. New
    // elements go in at the place the schema's order gives them: italic after w:b and w:bCs but
    // before w:sz, bold before italic. An attribute name other than the two handled here, like
    // underline, gives false and creates nothing.
    const Case cases[] = {
        {"unset want creates nothing", "", "bold", std::nullopt, false, ""},
        {"no rPr, want true", "", "bold", true, true, "<w:rPr><w:b/></w:rPr>"},
        {"val 1 is already true", "<w:b w:val=\"1\"/>", "bold", true, false, "<w:rPr><w:b w:val=\"1\"/></w:rPr>"},
        {"val 1, want false", "<w:b w:val=\"1\"/>", "bold", false, true, "<w:rPr><w:b w:val=\"0\"/></w:rPr>"},
        {"val 0, want true drops the val", "<w:b w:val=\"0\"/>", "bold", true, true, "<w:rPr><w:b/></w:rPr>"},
        {"off already", "<w:i w:val=\"off\"/>", "italic", false, false, "<w:rPr><w:i w:val=\"off\"/></w:rPr>"},
        {"unreadable val", "<w:i w:val=\"maybe\"/>", "italic", true, false,
         "<w:rPr><w:i w:val=\"maybe\"/></w:rPr>"},
        {"italic after bold and bCs", "<w:rFonts w:ascii=\"A\"/><w:b/><w:bCs/><w:sz w:val=\"24\"/>", "italic", false,
         true, "<w:rPr><w:rFonts w:ascii=\"A\"/><w:b/><w:bCs/><w:i w:val=\"0\"/><w:sz w:val=\"24\"/></w:rPr>"},
        {"bold before italic", "<w:i/>", "bold", true, true, "<w:rPr><w:b/><w:i/></w:rPr>"},
        {"other attribute", "", "underline", true, false, ""},
    };
    for (const Case& c : cases) {
        Doc d(para(run("Method", c.rpr)), "<w:style w:type=\"paragraph\" w:styleId=\"H\"><w:rPr><w:b/></w:rPr></w:style>");
        const docx::Run r = d.para().runs().at(0);
        EXPECT_EQ(apply_tri_state(r, c.attr, c.want), c.changed) << c.name;
        EXPECT_EQ(xml(r.rpr()), c.after) << c.name;
        EXPECT_FALSE(apply_tri_state(r, c.attr, c.want)) << c.name << ": a second call writes nothing";
    }
}

// An empty, missing or null separator falls back to a period, so a caller cannot use an empty
// string to ask for no mark.
TEST(RunInSep, ReadsRecordsAndDictionariesAlike) {
    specs::HeadingLevelFormat f;
    f.run_in_sep = ":";
    EXPECT_EQ(run_in_sep(f), ":");
    f.run_in_sep = "";
    EXPECT_EQ(run_in_sep(f), ".");
    EXPECT_EQ(run_in_sep(mq::Map{{"run_in_sep", ":"}}), ":");
    EXPECT_EQ(run_in_sep(mq::Map{{"run_in", true}}), ".");
    EXPECT_EQ(run_in_sep(mq::Map{{"run_in_sep", mq::Value()}}), ".");
}

// The mark belongs after the last word, not at the end of the last run, and it is followed by a
// blank unless one is there already: "Prior work" becomes "Prior work: ", while "Method " becomes
// "Method. " with its single blank. An existing closing mark counts even when it is not the one
// asked for, so "Prior work." gets no colon. A footnote callout ends the words, and there the mark
// goes in without a blank.
TEST(EnsureTrailingPeriod, AddsTheMarkOnceAfterTheWordsAndNothingElse) {
    struct Case {
        const char* name;
        std::string content;
        const char* sep;
        const char* after;  // the paragraph text afterwards
        const char* last;   // the last run afterwards, when checked
    };
    const Case cases[] = {
        {"colon", run("Prior work"), ":", "Prior work: ", nullptr},
        {"already a period", run("Prior work."), ":", "Prior work.", nullptr},
        {"question mark, trailing blanks", run("Why now?  "), ".", "Why now?  ", nullptr},
        {"the mark goes before the blanks", run("Method "), ".", "Method. ",
         "<w:r><w:t xml:space=\"preserve\">Method. </w:t></w:r>"},
        {"blanks and a tab after the words stay", run("Method  ") + "<w:r><w:tab/></w:r>", ":", "Method:  \t",
         nullptr},
        {"only a space", run("Method") + run(" "), ".", "Method. ", nullptr},
        {"a mark before blanks of their own", run("Method.") + run(" "), ".", "Method. ", nullptr},
        {"a colon before blanks of their own", run("Goal: ") + run(" ", "<w:b/>"), ":", "Goal:  ", nullptr},
        {"a heading of blanks gets no mark", run(" ", "<w:b/>") + run(" "), ":", "  ", nullptr},
        {"empty sep means period", run("Method"), "", "Method. ", nullptr},
        {"a mark in an earlier run does not count", run("Method.") + run("Two", "<w:b/>"), ".", "Method.Two. ",
         nullptr},
        {"the mark goes before a footnote callout", run("Method") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>",
         ".", "Method.", "<w:r><w:footnoteReference w:id=\"1\"/></w:r>"},
        {"a comment mark is not the heading's end",
         run("Method") + "<w:r><w:commentReference w:id=\"4\"/></w:r>", ".", "Method. ",
         "<w:r><w:commentReference w:id=\"4\"/></w:r>"},
        {"no runs", "<w:bookmarkStart w:id=\"0\" w:name=\"_Toc1\"/>", ".", "", nullptr},
    };
    for (const Case& c : cases) {
        Doc d(para(c.content));
        // Read before the call, because the paragraph is changed in place and the old text would
        // be gone.
        const std::string before = d.para().text();
        const bool changed = ensure_trailing_period(d.para(), c.sep);
        // The expected flag is derived from the texts, so a row cannot claim a change that its own
        // strings do not show.
        EXPECT_EQ(changed, before != c.after) << c.name;
        EXPECT_EQ(d.para().text(), c.after) << c.name;
        if (c.last) {
            EXPECT_EQ(xml(d.para().runs().back().element()), c.last) << c.name;
        }
        EXPECT_FALSE(ensure_trailing_period(d.para(), c.sep)) << c.name << ": second call";
    }
}

TEST(PseudoHeadingScan, FindsAnyHandMadeHeading) {
    Doc d(para(run("a")) + para(run("b")) + para(run("c")));
    const auto ps = d.paras();
    // An entry pairs a paragraph element with its level and a flag that marks a hand-made heading.
    // Both flags are false here, so the level alone does not count.
    HeadingLevelMap styled{{ps[0].element(), {1, false}}, {ps[1].element(), {2, false}}};
    EXPECT_FALSE(has_pseudo_heading(styled));
    EXPECT_FALSE(has_pseudo_heading({}));
    // The flagged entry goes last, so the scan has to read past the styled ones to find it.
    styled.push_back({ps[2].element(), {1, true}});
    EXPECT_TRUE(has_pseudo_heading(styled));
}

}  // namespace
}  // namespace mq::engine::fixer
