// An APA student paper read from a .docx built in code and checked against
// the APA-Student style guide, conforming and with deviations: every
// finding of the covered areas, field by field. The style guide is the
// baseline, so page values it alone requires are advisory ("info"), except
// alignment, first-line indent and headings, which keep a "warn".
#include <gtest/gtest.h>

#include "e2e_papers.h"
#include "e2e_support.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::e2e {
namespace {

// The full rule is the expected text of a heading level that matches. A level that deviates lists
// only the attributes it misses, so these constants do not appear in those findings.
const char* const LEVEL1_RULE = "centered, bold, no extra space above or below, 2x line spacing";
const char* const LEVEL2_RULE = "flush-left, bold, no extra space above or below, 2x line spacing";
// Stays the expected text whether the title page passes, deviates or is not detected; only the
// actual text tells those outcomes apart.
const char* const TITLE_PAGE_RULE = "title centered, title bold, author/affiliation centered";
const char* const LAYOUT_RULE =
    "Title 3-4 lines below the top margin; one blank line after the title; no extra paragraph spacing";
// Both the allowed fonts and the size paired with each are in this text, which is why the
// conforming paper's finding reports the font together with its size.
const char* const APA_FONTS =
    "One of: Times New Roman 12pt, Calibri 11pt, Arial 11pt, Georgia 11pt, Lucida Sans Unicode 10pt, "
    "Computer "
    "Modern 10pt";
const char* const SORTED = "Entries sorted alphabetically by first author's surname";
// Long sentences closed by a full stop, so that they count as running text. The heading tests need
// such paragraphs around a candidate line to give it something to stand out from.
const char* const APA_TEXT_FOR_HEADINGS[] = {
    "The films of the decade punished their women for desire, yet the same films let one of them fight back and "
    "survive the night.",
    "Laurie is quiet and studious, and when the killer comes for her she turns the coat hangers of a closet "
    "into weapons.",
    "Alice, too, seems far from the role at first, but she faces the killer at the lake and is the one who lives "
    "to tell of it.",
};

// Beyond the passes, this fixes which areas report at all on a clean paper: an additional finding
// in a covered area breaks the comparison just as a missing one does.
TEST(EndToEndApa, ConformingPaperPassesEveryCoveredArea) {
    const CheckResult result = check_paper(apa_conforming(), target_from_spec("APA-Student"));
    // F takes the severity before the dimension, unlike the field order of Finding itself; then
    // follow message, expected, actual and source. No fix is given in any row. The title sits 82.8
    // pt below the margin, which is three lines of 27.6 pt and so the lower end of the allowed 3-4
    // lines; the deviating paper's finding prints that range rounded, as 83-110 pt.
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "left margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        F(PASS, "font", "Body font", "Times New Roman", "Times New Roman", "spec"),
        // The body size is judged against the size APA pairs with the font.
        F(PASS, "line_spacing", "Line spacing", "2.0x", "2.0x", "spec"),
        F(PASS, "alignment", "Body alignment", "Left", "Left", "spec"),
        F(PASS, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22645 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        F(PASS, "heading", "Level 1 heading format", LEVEL1_RULE, "Matches", "spec"),
        F(PASS, "heading", "Level 2 heading format", LEVEL2_RULE, "Matches", "spec"),
        F(PASS, "title_page", "Title page format", TITLE_PAGE_RULE, "Center, bold, authors Center", "spec"),
        F(PASS, "title_page_new_page", "Title page on its own page", "The title page occupies its own page",
          "Matches", "spec"),
        F(PASS, "title_page_layout", "Title page position and spacing", LAYOUT_RULE,
          "title 82.8 pt below the top margin, blank line between the title and the author names, no extra "
          "paragraph spacing",
          "spec"),
        F(PASS, "text_new_page", "Text starts on a new page",
          "The body starts on a new page after the abstract", "Matches", "spec"),
        F(PASS, "title_page_content", "Title page content",
          "Course, instructor and due date are listed on the title page", "Matches", "spec"),
        F(PASS, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA", "2 entries",
          "spec"),
        F(PASS, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "reference_spacing", "Reference entry line spacing", "2x", "2.0x", "spec"),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(PASS, "reference_heading", "Reference heading format", "bold, centered", "Matches", "spec"),
        F(PASS, "page_number", "Page number", "top-right of the header", "Present at top-right of the header",
          "spec"),
        F(PASS, "font_allowlist", "Body font (APA allowlist)", APA_FONTS, "Times New Roman 12 pt", "spec"),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    // Only the result is narrowed to the covered areas, while both sides are turned into text. The
    // expected list must therefore hold nothing from an area that is not covered.
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

// Each deviation is read from the document, so one property of the paper can surface in several
// areas. Its single spacing appears in the body, both heading levels, the title page and the
// reference entries, each with its own finding.
TEST(EndToEndApa, DeviatingPaperGetsTheFindingsAndFixesOfThoseAreas) {
    const CheckResult result = check_paper(apa_deviating(), target_from_spec("APA-Student"));
    // The title-page fix carries the whole rule as a map, not just the part that deviates. Bold is
    // the only miss in this paper, but both centering values are included as well.
    mq::Map title_page_values;
    title_page_values.set(mq::Value("title_page_title_centered"), true);
    title_page_values.set(mq::Value("title_page_title_bold"), true);
    title_page_values.set(mq::Value("title_page_author_centered"), true);
    // Severity depends on the area and not just on the source. All but one of these findings have
    // source "spec", yet the margin is info, the alignment is warn and the reference indent is
    // fail. Fixes are likewise not tied to severity: the title page's line spacing warns without a
    // fix, and the missing instructor name has none because no text is ever added. The heading
    // fixes name their level, so {1} and {2} are repaired separately. Calibri at 12 pt against its
    // paired 11 pt takes the place of the allowlist pass seen in the conforming paper.
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(INFO, "margins", "left margin", "1.0\"", "1.5\" (deviation 0.50\")", "spec", fix("margins", 1.0)),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        // Calibri is on the APA list, so the font passes against the
        // required Times New Roman and its size goes to the per-font check.
        F(PASS, "font", "Body font", "Times New Roman", "Calibri", "spec"),
        F(INFO, "line_spacing", "Line spacing", "2.0x", "1.0x (deviation 1.00)", "spec",
          fix("line_spacing", 2.0)),
        F(WARN, "alignment", "Body alignment", "Left", "Justified", "spec", fix("alignment", "left")),
        F(WARN, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.0\u2033 (deviation 0.50)",
          "spec", fix("first_line_indent", 0.5)),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22645 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        // Single spacing reaches the headings too.
        F(WARN, "heading", "Level 1 heading format", "Center, bold, line spacing 2x",
          "Left, not bold, line spacing 1x", "spec", fix("heading", 5, {1})),
        F(WARN, "heading", "Level 2 heading format", "line spacing 2x", "line spacing 1x", "spec",
          fix("heading", 5, {2})),
        // The style guide's own title-page rule: the area's fix stays.
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE, "Title page: not bold", "spec",
          fix("title_page", title_page_values)),
        F(PASS, "title_page_new_page", "Title page on its own page", "The title page occupies its own page",
          "Matches", "spec"),
        F(WARN, "title_page_layout", "Title page position and spacing", LAYOUT_RULE,
          "Title page: title sits 0.0 pt below the top margin (expected 3-4 lines = 83-110 pt)", "spec",
          fix("title_page_layout", true)),
        // Single-spaced like the rest of this paper, the title page included.
        F(WARN, "title_page_line_spacing", "Title page line spacing",
          "Title-page lines double-spaced (2.0x), like the rest of the paper (APA 7th)", "Title-page lines at 1x",
          "spec"),
        F(PASS, "text_new_page", "Text starts on a new page",
          "The body starts on a new page after the abstract", "Matches", "spec"),
        F(INFO, "title_page_content", "Title page content",
          "An APA Style student title page also lists the course number and name, the instructor name, and "
          "the "
          "assignment due date",
          "Not found on the title page: instructor name. This tool never adds text, so please add these "
          "yourself",
          "spec"),
        F(PASS, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA", "2 entries",
          "spec"),
        // Two entries, the first without a hanging indent: the first wins.
        F(FAIL, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033",
          "0.0\u2033 (deviation 0.50\u2033)", "spec", fix("reference_hanging_indent", 0.5)),
        F(FAIL, "reference_spacing", "Reference entry line spacing", "2x", "1.0x (deviation 1.00)", "spec",
          fix("reference_spacing", 2.0)),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(PASS, "reference_heading", "Reference heading format", "bold, centered", "Matches", "spec"),
        F(WARN, "page_number", "Page number position", "top-right of the header",
          "Page number is placed in the footer and center-aligned", "spec", fix("page_number", "top-right")),
        F(INFO, "page_number", "Page number is typed, not automatic",
          "An automatic PAGE field (so Word renumbers every page by itself)",
          "Typed page number \"Page 1\" \u2014 the fix replaces only the digits with a PAGE field and keeps "
          "the "
          "surrounding text",
          "doc", fix("page_number", "top-right")),
        F(INFO, "font_size_by_font", "Body text size for this font", "Calibri 11 pt",
          "Calibri 12 pt (APA pairs each allowed font with a size, e.g. Times New Roman 12 pt / Calibri, "
          "Arial or "
          "Georgia 11 pt; switching font is an option too)",
          "spec"),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    // The passes are part of the comparison too, so a deviation that spills over into an unrelated
    // area is noticed.
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

// The paper has no heading styles, so levels have to be inferred from size and look. The 16 pt
// title must be set aside first; counted as a heading it would become level 1 and push the 14 and
// 12 pt lines down to levels 2 and 3.
TEST(EndToEndApa, HandMadeHeadingsAreRecognisedAndJudged) {
    const CheckResult result = check_paper(hand_made_headings(), target_from_spec("APA-Student"));
    // The title finding has source "document" and an empty expected text, as it reports an
    // observation and no requirement. Recognised levels are judged by the same format rules as
    // styled ones: level 2 misses only its alignment, so its texts name nothing else, and its fix
    // is limited to that level.
    const std::vector<Finding> want = {
        F(INFO, "doc_title", "Document title", "",
          "Found on page 1 (16pt, centered, bold) \u2014 it is the paper title, so it was not counted as a "
          "heading "
          "level",
          "document"),
        F(INFO, "heading", "Heading levels", "\u22645 levels",
          "No Heading styles; 2 levels recognised from manual bold headings and section numbering (levels "
          "are "
          "inferred)",
          "spec"),
        // The 14 pt lines are level 1, the 12 pt lines level 2.
        F(PASS, "heading", "Level 1 heading format", LEVEL1_RULE, "Matches", "spec"),
        F(WARN, "heading", "Level 2 heading format", "Left", "Center", "spec", fix("heading", 5, {2})),
        // Without an abstract or keywords line there is no title page.
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE,
          "No title page detected (the first page looks like body text)", "spec"),
    };
    // Narrowed to two areas, because this paper is built for its headings and makes no claim about
    // margins, references or the rest.
    EXPECT_EQ(texts(in_areas(result.findings, {HEADINGS, TITLE_PAGE})), texts(want));
}

// The heading-level count on papers that differ only in how the lines
// between their paragraphs are set: an essay whose text runs without
// sections needs no headings; one whose sections are typed as plain lines
// is told to use heading styles.
TEST(EndToEndApa, HeadingLevelsTellAnEssayFromSectionsTypedAsPlainLines) {
    // Builds one paragraph from text, paragraph properties and run properties. All three are
    // pasted into the XML unescaped, so the text must not contain an ampersand or an angle
    // bracket. Left at their defaults, the properties become empty elements and the paragraph
    // follows the default style.
    auto p = [](const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
        return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:rPr>" + rpr + "</w:rPr><w:t xml:space=\"preserve\">" +
               text + "</w:t></w:r></w:p>";
    };
    // Used for the title, for "References" and for candidate lines, so centering by itself cannot
    // be what separates a heading from the essay's fixed parts.
    const std::string center = "<w:jc w:val=\"center\"/>";
    // Sizes are in half-points: 24 makes the body 12 pt, and a run with 28 stands out at 14 pt.
    // Heading1 is a real heading style. Lead is an ordinary style that is bold, so a paragraph
    // using it has no bold mark of its own and the weight must be found through the style.
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Lead\"><w:name w:val=\"Lead\"/><w:rPr><w:b/></w:rPr></w:style>";
    // The essay: its title centred on top, running text, a centred
    // "References" and one entry; `between` goes between the paragraphs.
    auto essay = [&](const std::string& between) {
        // The inserted lines always have running text before and after them. The title and
        // "References" are short and centred as well, but neither may be taken for a section
        // heading: with nothing inserted the essay must count as having no sections.
        return testing::DocxBuilder()
            .styles(styles)
            .body(p("The Final Girl in the Horror Films of the 1980s", center) + p(APA_TEXT_FOR_HEADINGS[0]) +
                  between + p(APA_TEXT_FOR_HEADINGS[1]) + p(APA_TEXT_FOR_HEADINGS[2]) + p("References", center) +
                  p("Carpenter, J. (1978). Halloween [Film]. Compass International Pictures."))
            .bytes();
    };
    // The two outcomes without a recognised level. The first is informational, as an essay may run
    // without sections; the second warns, since the sections exist but are not marked by styles.
    const std::string none = "No headings: the text runs without sections";
    const std::string typed = "No Heading styles detected (manual bold may be used instead of styles)";
    // The middle member holds finished paragraph XML, not plain text, so a row can insert several
    // paragraphs or none.
    struct Case {
        const char* name;
        std::string between;
        Severity severity;
        std::string actual;
    };
    // The rows approach the limit from both sides. Words in sentence case, a figure caption and a
    // 56 pt dropped capital must not count as headings, though they are short lines. Bold at body
    // size, centering, title case or bold from a style are enough to suspect typed sections, but
    // not to assign levels. Two bold 14 pt lines with text between them confirm each other and
    // give one inferred level, while a single one stays a suspicion. A real heading style passes.
    const std::vector<Case> cases = {
        {"an essay without sections", "", INFO, none},
        {"a short line in sentence case is no heading", p("and then the night fell"), INFO, none},
        {"a caption is no heading", p("Figure 1", center), INFO, none},
        {"a dropped capital is no heading",
         p("T", "<w:framePr w:dropCap=\"drop\" w:lines=\"3\" w:wrap=\"around\"/>", "<w:sz w:val=\"112\"/>"), INFO,
         none},
        {"short bold lines at body size", p("Method", "", "<w:b/>"), WARN, typed},
        {"bold through the paragraph style", p("Results and what they mean", "<w:pStyle w:val=\"Lead\"/>"), WARN,
         typed},
        {"a bold label closed by a colon", p("The Original Film:", "", "<w:b/>"), WARN, typed},
        {"a centred plain line", p("what the films share", center), WARN, typed},
        {"a plain short line in title case", p("The Killer and the Final Girl"), WARN, typed},
        {"a heading and its subheading typed together", p("Method") + p("Participants"), WARN, typed},
        {"bold 14 pt lines are recognised",
         p("Method", "", "<w:b/><w:sz w:val=\"28\"/>") + p(APA_TEXT_FOR_HEADINGS[1]) +
             p("Results", "", "<w:b/><w:sz w:val=\"28\"/>"),
         INFO,
         "No Heading styles; 1 level recognised from manual bold headings and section numbering (levels are "
         "inferred)"},
        // One such line is one guess: its look alone sets it apart.
        {"a lone bold 14 pt line is not told a heading", p("Method", "", "<w:b/><w:sz w:val=\"28\"/>"), WARN,
         typed},
        {"styled headings", p("Method", "<w:pStyle w:val=\"Heading1\"/>"), PASS,
         "Detected 1 levels (styles: Heading 1)"},
    };
    for (const Case& c : cases) {
        // The document is built and read anew for each row, so the rows cannot influence one
        // another and the inserted lines are the only difference between them.
        const CheckResult result = check_paper(essay(c.between), target_from_spec("APA-Student"));
        std::vector<Finding> count;
        // Chosen by message, because the findings on the format of a level share the dimension
        // "heading" with the level count.
        for (const Finding& f : result.findings)
            if (f.message == "Heading levels") count.push_back(f);
        // One count per paper is expected, whichever outcome applies. The assertion also ends the
        // test before an empty list is indexed.
        ASSERT_EQ(count.size(), 1u) << c.name;
        // Severity and text are checked apart, since two different texts share info: the essay
        // without sections and the levels inferred from bold lines.
        EXPECT_EQ(count[0].severity, c.severity) << c.name;
        EXPECT_EQ(count[0].actual, c.actual) << c.name;
    }
}

}  // namespace
}  // namespace mq::engine::e2e
