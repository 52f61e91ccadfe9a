#include "engine/fixer/parts/title_page_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "../writers/fixture.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;

// Title, two author lines (or an empty line between title and authors),
// then the abstract that makes it a title page.
std::string paper(std::string_view title_ppr, std::string_view author_ppr, bool gap = false) {
    return para(run("A Study of Things"), title_ppr) + (gap ? para("") : "") + para(run("Jane Doe"), author_ppr) +
           para(run("University of Somewhere"), author_ppr) + para(run("Abstract")) + para(run("Body text."));
}

// The paper read with 12 pt double spacing: one line is 24 pt.
DocumentProfile profile(std::optional<int> gap = 0) {
    DocumentProfile p;
    p.font_size_pt = 12.0;
    p.line_spacing = 2.0;
    p.tp_author_gap_paragraphs = gap;
    return p;
}

std::string comments_xml(docx::Document& doc) {
    for (const docx::Part* part : doc.package().parts())
        if (part->name().find("comments") != std::string::npos) return part->bytes();
    return "";
}

TEST(TitlePageLayout, TitleRaisedOrLoweredToTheLowEndAndAuthorLinesZeroedOnce) {
    struct Case {
        const char* label;
        std::string title_ppr;
        bool gap;
        std::optional<double> want_pt, after_pt;
        std::optional<docx::Emu> before_after;  // the title's space before afterwards
    };
    const Case cases[] = {
        {"raised from the margin", "", false, 82.8, 27.6, 1656 * 635},
        {"lowered from 120 pt to the low end", "<w:spacing w:before=\"2400\" w:after=\"480\"/>", false, 82.8,
         std::nullopt, 1656 * 635},
        {"inside the range: left", "<w:spacing w:before=\"1800\" w:after=\"720\"/>", false, std::nullopt, 27.6,
         90 * 12700},
        {"an empty line already separates title and authors", "<w:spacing w:before=\"1800\"/>", true, std::nullopt,
         std::nullopt, 90 * 12700},
    };
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const TargetProfile target = target_from_spec("APA-Student");
    for (const Case& c : cases) {
        Doc d(paper(c.title_ppr, "<w:spacing w:before=\"120\" w:after=\"240\" w:afterLines=\"50\"/>", c.gap));
        const DocumentProfile prof = profile(c.gap ? 1 : 0);
        const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target, &prof, spec);
        EXPECT_TRUE(r.changed) << c.label;
        EXPECT_EQ(r.want_pt, c.want_pt) << c.label;
        EXPECT_EQ(r.after_pt, c.after_pt) << c.label;
        EXPECT_TRUE(r.zeroed) << c.label;
        EXPECT_EQ(d.para(0).format().space_before(), c.before_after) << c.label;
        const std::size_t author = c.gap ? 2 : 1;
        EXPECT_EQ(d.ppr(author),
                  "<w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>")
            << c.label;
        EXPECT_EQ(d.para(0).text(), "A Study of Things") << c.label;

        const std::string comments = comments_xml(d.doc());
        EXPECT_NE(comments.find("Title page layout per APA-Student: "), std::string::npos) << c.label;
        EXPECT_EQ(apply_title_page_layout(d.doc(), target, &prof, spec).changed, false) << c.label << " (second fix)";
        EXPECT_EQ(comments_xml(d.doc()), comments) << c.label << " (no second comment)";
    }
}

// Empty paragraphs above the title place it as much as its space before:
// the fix writes what they leave to reach the range, and a title they alone
// push past it stays where its author set it.
TEST(TitlePageLayout, EmptyParagraphsAboveTheTitleCount) {
    const std::string exact = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>";
    const std::string dbl = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/>"
                            "<w:rPr><w:sz w:val=\"24\"/></w:rPr>";
    struct Case {
        const char* label;
        int empties;
        std::string empty_ppr;
        std::optional<double> want_pt;
        std::optional<docx::Emu> before_after;
    };
    const Case cases[] = {
        {"three 12 pt lines: 46.8 pt more below them", 3, exact, 82.8, 936 * 635},
        {"three double-spaced lines: inside the range", 3, dbl, std::nullopt, std::nullopt},
        // Each empty line is drawn 27.6 pt high, and the range is counted in
        // lines of that height: four of them are four lines down.
        {"four double-spaced lines: inside the range", 4, dbl, std::nullopt, std::nullopt},
        {"five double-spaced lines: past the range, not moved", 5, dbl, std::nullopt, std::nullopt},
    };
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const TargetProfile target = target_from_spec("APA-Student");
    const DocumentProfile prof = profile();
    for (const Case& c : cases) {
        std::string body;
        for (int i = 0; i < c.empties; ++i) body += para("", c.empty_ppr);
        Doc d(body + paper("<w:spacing w:after=\"480\"/>", ""));
        const auto title = static_cast<std::size_t>(c.empties);
        const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target, &prof, spec);
        EXPECT_EQ(r.want_pt, c.want_pt) << c.label;
        EXPECT_EQ(d.para(title).format().space_before(), c.before_after) << c.label;
        if (c.want_pt) {
            EXPECT_NE(comments_xml(d.doc()).find("counting the empty paragraphs above it"), std::string::npos)
                << c.label;
        }
        EXPECT_FALSE(apply_title_page_layout(d.doc(), target, &prof, spec).changed) << c.label << " (second fix)";
    }
}

// The title's spacing is judged as the check reads it, style included: a
// title its style already places inside the range keeps its paragraph.
TEST(TitlePageLayout, TheTitlesStyleSpacingCountsAsItsOwn) {
    struct Case {
        const char* label;
        const char* style_before;  // twips
        std::optional<double> want_pt;
        const char* title_ppr;  // afterwards
    };
    const Case cases[] = {
        {"90 pt from the style: inside the range", "1800", std::nullopt,
         "<w:pPr><w:pStyle w:val=\"Title\"/><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>"},
        {"120 pt from the style: lowered", "2400", 82.8,
         "<w:pPr><w:pStyle w:val=\"Title\"/><w:spacing w:before=\"1656\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>"},
    };
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const TargetProfile target = target_from_spec("APA-Student");
    const DocumentProfile prof = profile();
    for (const Case& c : cases) {
        const std::string styles = test::named_style(
            "Title", "Title", "<w:pPr><w:spacing w:before=\"" + std::string(c.style_before) + "\" w:after=\"480\"/></w:pPr>");
        Doc d(paper(test::pstyle("Title"), ""), styles);
        const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target, &prof, spec);
        EXPECT_EQ(r.want_pt, c.want_pt) << c.label;
        EXPECT_EQ(r.after_pt, std::nullopt) << c.label;
        EXPECT_EQ(d.ppr(0), c.title_ppr) << c.label;
        EXPECT_FALSE(apply_title_page_layout(d.doc(), target, &prof, spec).changed) << c.label << " (second fix)";
    }
}

// Taking the spacing from between the lines goes with the guide's line
// spacing, or does not happen: lines at 1.1 with no spacing between them
// would stand in a cramped block.
TEST(TitlePageLayout, SpacingBetweenTheLinesGoesOnlyWithTheLineSpacing) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const DocumentProfile prof = profile();
    const std::string loose = "<w:spacing w:after=\"240\" w:line=\"264\" w:lineRule=\"auto\"/>";
    Doc d(paper(loose, loose));
    EXPECT_TRUE(apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec).changed);
    for (std::size_t i : {0u, 1u, 2u}) EXPECT_NE(d.ppr(i).find("w:line=\"480\""), std::string::npos) << d.ppr(i);
    EXPECT_EQ(d.ppr(1), "<w:pPr><w:spacing w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>");

    TargetProfile school;  // asks for no extra spacing, names no line spacing
    school.title_page_zero_extra_spacing = true;
    Doc e(paper(loose, loose));
    EXPECT_FALSE(apply_title_page_layout(e.doc(), school, &prof, spec).changed);
    EXPECT_EQ(e.ppr(1), "<w:pPr>" + loose + "</w:pPr>");
}

// What places the title page's parts on its page stays: the space under
// the last byline line that sets an author note low on the page, and the
// whole layout where the guide's spacing would push a title page that
// fills its page past the break after it.
TEST(TitlePageLayout, WhatPlacesTheTitlePageOnItsPageStays) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const DocumentProfile prof = profile();
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string low = "<w:spacing w:after=\"4000\"/>" + centre;
    Doc d(para(run("A Study of Things"), centre) + para(run("Jane Doe"), "<w:spacing w:after=\"400\"/>" + centre) +
          para(run("University of Somewhere"), low) + para(run("Author Note"), centre) +
          para(run("Correspondence concerning this article should be addressed to Jane Doe, jane@x.edu.")) +
          para(run("Abstract")) + para(run("Body text.")));
    EXPECT_TRUE(apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec).changed);
    EXPECT_NE(d.ppr(1).find("w:after=\"0\""), std::string::npos) << d.ppr(1);
    EXPECT_NE(d.ppr(2).find("w:after=\"4000\""), std::string::npos) << d.ppr(2);

    std::string full = para(run("A Study of Things")) + para(run("Jane Doe")) + para(run("University of Somewhere"));
    // So full that its lines alone, at the guide's spacing, run past the
    // break: the space above the title giving way is not enough.
    for (int i = 0; i < 44; ++i) full += para("");
    full += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + para(run("Abstract")) + para(run("Body text."));
    Doc e(full);
    const std::string before = e.ppr(0) + e.ppr(1) + e.ppr(2);
    EXPECT_EQ(apply_title_page_layout(e.doc(), target_from_spec("APA-Student"), &prof, spec), TitlePageLayoutResult{});
    EXPECT_EQ(e.ppr(0) + e.ppr(1) + e.ppr(2), before);
    EXPECT_NE(comments_xml(e.doc()).find("not applied: the title page fills its page down to the page break"),
              std::string::npos);
}

// A title page on a page of its own only by the height of what stands on
// it, with no break under it, which the fix will keep there by a break of
// its own, is held to that page as one ended by the author's break: the
// guide's spacing that would carry its last lines over is not applied.
// Read as sharing its page with the text, the layout is written.
TEST(TitlePageLayout, ATitlePageOnItsPageByItsLinesAloneIsHeldToIt) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    // A long list of affiliations fills the page, single-spaced.
    std::string full = para(run("A Study of Things")) + para(run("Jane Doe"));
    for (int i = 1; i <= 44; ++i) full += para(run(std::to_string(i) + " University of Somewhere"));
    full += para(run("Abstract")) + para(run("Body text."));
    for (const bool by_flow : {false, true}) {
        SCOPED_TRACE(by_flow ? "kept by the fix's break" : "sharing its page");
        DocumentProfile prof = profile();
        prof.tp_next_break_before = by_flow;
        Doc d(full);
        const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec);
        EXPECT_EQ(r.changed, !by_flow);
        EXPECT_EQ(comments_xml(d.doc()).find("not applied: the title page fills its page") != std::string::npos,
                  by_flow);
    }
}

// The space the fix would put above the title gives way first where the
// title page fills its page: its lines stay on the page, and the comment
// says the space was left out.
TEST(TitlePageLayout, TheSpaceAboveTheTitleGivesWayBeforeTheBlockLeavesItsPage) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const DocumentProfile prof = profile();
    const std::string dbl = "w:line=\"480\" w:lineRule=\"auto\"";
    const std::string centre = "<w:jc w:val=\"center\"/>";
    auto page = [&](int empties) {
        std::string out = para(run("A Study of Things"), "<w:spacing w:after=\"720\" " + dbl + "/>" + centre) +
                          para(run("Jane Doe"), "<w:spacing w:before=\"0\" w:after=\"0\" " + dbl + "/>" + centre) +
                          para(run("University of Somewhere"),
                               "<w:spacing w:before=\"0\" w:after=\"0\" " + dbl + "/>" + centre);
        for (int i = 0; i < empties; ++i) out += para("", "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>");
        return out + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + para(run("Abstract")) +
               para(run("Body text."));
    };
    // With room to spare the title is set 82.8 pt lower; on a fuller page that
    // space gives way and the rest of the layout (one blank line after the
    // title) stays.
    {
        Doc d(page(36));
        const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec);
        EXPECT_EQ(r.want_pt, 82.8);
        EXPECT_NE(d.ppr(0).find("w:before=\"1656\""), std::string::npos) << d.ppr(0);
    }
    Doc d(page(40));
    const TitlePageLayoutResult r = apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.want_pt, std::nullopt);
    EXPECT_EQ(r.after_pt, 27.6);
    EXPECT_EQ(d.ppr(0).find("w:before"), std::string::npos) << d.ppr(0);
    EXPECT_NE(d.ppr(0).find("w:after=\"552\""), std::string::npos) << d.ppr(0);
    EXPECT_NE(comments_xml(d.doc()).find("the space above the title that the guide asks for was left out"),
              std::string::npos);
}

TEST(TitlePageLayout, CommentTextAndTheRequirementYouSet) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    Doc d(paper("", ""));
    const DocumentProfile prof = profile();
    apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec);
    EXPECT_NE(comments_xml(d.doc()).find("Title page layout per APA-Student: title 3 lines (82.8 pt) below the top "
                                         "margin; one blank line (27.6 pt) kept after the title; extra paragraph "
                                         "spacing between the remaining title page elements set to 0; title page "
                                         "lines set to 2x line spacing."),
              std::string::npos);

    // A school template's wish without a built-in guide: only the lines'
    // spacing, together with the template's line spacing.
    TargetProfile school;
    school.title_page_zero_extra_spacing = true;
    school.page["line_spacing"] = 1.5;
    Doc e(paper("", "<w:spacing w:after=\"240\"/>"));
    const TitlePageLayoutResult r = apply_title_page_layout(e.doc(), school, &prof, spec);
    EXPECT_EQ(r, (TitlePageLayoutResult{true, std::nullopt, std::nullopt, std::nullopt, true, 1.5}));
    EXPECT_EQ(e.ppr(0), "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/></w:pPr>");
    EXPECT_NE(comments_xml(e.doc()).find("Title page layout per the requirement you set: extra paragraph spacing "
                                         "between the remaining title page elements set to 0; title page lines set "
                                         "to 1.5x line spacing."),
              std::string::npos);

    // No title page, nothing regulated: nothing at all.
    Doc f(para(run("Introduction")) + para(run("Body.")));
    EXPECT_EQ(apply_title_page_layout(f.doc(), target_from_spec("APA-Student"), &prof, spec), TitlePageLayoutResult{});
    EXPECT_EQ(apply_title_page_layout(e.doc(), TargetProfile{}, &prof, specs::get_spec("Other")),
              TitlePageLayoutResult{});
}

// The blank line goes after the whole title: under its subtitle, or under
// the second line of a bold title, never between its lines. The author
// note's lines take the line spacing the title page's other lines take.
TEST(TitlePageLayout, TheBlankLineGoesAfterTheWholeTitleAndTheAuthorNoteSharesTheLineSpacing) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Professional");
    const DocumentProfile prof = profile();
    const std::string bold_centre = "<w:jc w:val=\"center\"/>";
    const std::string single = "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>";
    Doc d(para(run("Sleep and Memory:", "<w:b/>"), "<w:spacing w:after=\"480\"/>" + bold_centre) +
          para(run("A Study of First-Year Students", "<w:b/>"), bold_centre) +
          para(run("Jane Doe"), bold_centre) + para(run("University of Somewhere"), bold_centre) +
          para(run("Author Note"), bold_centre) +
          para(run("Jane Doe https://orcid.org/0000-0000-0000-0000"), single) +
          para(run("Correspondence concerning this article should be addressed to Jane Doe, Department of "
                   "Psychology, University of Somewhere, jane@x.edu."),
               single) +
          para(run("Abstract")) + para(run("Body text.")));
    EXPECT_TRUE(apply_title_page_layout(d.doc(), target_from_spec("APA-Professional"), &prof, spec).changed);
    EXPECT_NE(d.ppr(0).find("w:after=\"0\""), std::string::npos) << "no blank line inside the title: " << d.ppr(0);
    EXPECT_NE(d.ppr(1).find("w:after=\"552\""), std::string::npos) << "the blank line under it: " << d.ppr(1);
    for (std::size_t i : {5u, 6u}) EXPECT_NE(d.ppr(i).find("w:line=\"480\""), std::string::npos) << d.ppr(i);
    EXPECT_FALSE(apply_title_page_layout(d.doc(), target_from_spec("APA-Professional"), &prof, spec).changed)
        << "a second pass writes nothing";

    // A plain title over a plain name line: the name is no part of it.
    Doc e(paper(bold_centre, bold_centre));
    apply_title_page_layout(e.doc(), target_from_spec("APA-Student"), &prof, specs::get_spec("APA-Student"));
    EXPECT_NE(e.ppr(0).find("w:after=\"552\""), std::string::npos) << e.ppr(0);
}

// Every line of the title page's block loses its extra spacing, also one
// that the author-line reading passes over (a long byline holding an
// e-mail): once a break ends the title page, the next read takes every line
// above it for the title page's, and a second fix would zero it then.
TEST(TitlePageLayout, EveryLineOfTheBlockLosesItsExtraSpacingAtTheFirstFix) {
    const specs::StyleSpec& spec = specs::get_spec("APA-Student");
    const DocumentProfile prof = profile();
    const std::string spaced = "<w:spacing w:before=\"100\" w:after=\"200\"/>";
    Doc d(para(run("A Study of Things")) + para(run("Jane Doe"), spaced) +
          para(run("Jane Doe, Department of Electrical Engineering and Computer Science, University of Somewhere, "
                   "jane@x.edu"),
               spaced) +
          para(run("Abstract")) + para(run("Body text.")));
    EXPECT_TRUE(apply_title_page_layout(d.doc(), target_from_spec("APA-Student"), &prof, spec).changed);
    EXPECT_NE(d.ppr(2).find("w:before=\"0\""), std::string::npos) << d.ppr(2);
    EXPECT_NE(d.ppr(2).find("w:after=\"0\""), std::string::npos) << d.ppr(2);
}

}  // namespace
}  // namespace mq::engine::fixer
