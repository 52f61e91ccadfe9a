/*
 * Checks how a table of contents is recognised, in three steps: the entry level and title test of
 * single paragraphs, the place of the contents within a document, and the spacing sampled from it
 * into a DocumentProfile. Documents are built from XML fragments, with style ids chosen to sit on
 * either side of each rule. Answers about styles are remembered, so one test edits the style sheet
 * between calls. Another replaces the provider of default styles, which is not tied to one
 * document and must be put back before the test ends.
 */
#include "engine/locators/toc.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "docx/defaults.h"
#include "engine/locators/captions.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// The ids differ in case, inner and outer blanks, number of digits and style type, while most
// names say nothing useful: "toc 2" has a localised name and toc0 is called "x". A level found
// here must therefore come from the id. TOC5 is a character style, so it must not count for a
// paragraph until a test changes its type.
std::string toc_styles() {
    return normal_style() + pstyle("TOC1", "toc 1") + pstyle("toc 2", "目录 2") + pstyle("toc0", "x") +
           pstyle("toc10", "y") + pstyle("TOCHeading", "TOC Heading") + pstyle(" Toc3 ", "z") +
           "<w:style w:type=\"character\" w:styleId=\"TOC5\"><w:name w:val=\"c\"/></w:style>";
}

// An internal link: the target is a bookmark name in w:anchor, so the document needs no
// relationship entry for it. Word names the bookmarks its contents point to with the prefix _Toc.
std::string link(const std::string& anchor, const std::string& text) {
    return "<w:hyperlink w:anchor=\"" + anchor + "\">" + run(text) + "</w:hyperlink>";
}

// Level and title are separate answers, and a title-style paragraph holding a _Toc link gives
// both. A link or PAGEREF gives level 1, since neither tells the depth. The link's prefix is
// matched by case, the PAGEREF instruction is not. A TOC instruction makes an entry of a line like
// "Introduction", tab, "1", but not of a title with no tab and page number, nor of an otherwise
// empty line.
TEST(TocEntries, LevelFromStyleHyperlinkOrInstruction) {
    struct Case {
        const char* name;
        std::string paragraph;
        // Empty means no entry, which differs from level 0: style toc0 gives a real 0, so callers
        // must test for a value and not for a non-zero number.
        std::optional<int> level;
        bool heading;
    };
    const Case cases[] = {
        {"style TOC1", styled("TOC1", "Intro\t1"), 1, false},
        {"style toc 2, localised name", styled("toc 2", "Method"), 2, false},
        {"style toc0", styled("toc0", "x"), 0, false},
        {"style id trimmed", styled(" Toc3 ", "x"), 3, false},
        {"two digits", styled("toc10", "x"), std::nullopt, false},
        {"character style of that id", styled("TOC5", "x"), std::nullopt, false},
        {"title style", styled("TOCHeading", ""), std::nullopt, true},
        {"title style holding a _Toc link", para_xml("<w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr>" + link("_Toc1", "x")),
         1, true},
        {"cross-reference hyperlink", para_xml(link("_Toc123", "see 2")), 1, false},
        {"lower-case anchor", para_xml(link("_toc123", "see 2")), std::nullopt, false},
        {"hyperlink deep in a content control", para_xml("<w:sdt><w:sdtContent>" + link("_Toc9", "x") + "</w:sdtContent></w:sdt>"),
         1, false},
        {"hyperlink in a text box of a run, after the run's properties",
         para_xml("<w:r><w:rPr><w:b/></w:rPr><w:pict><w:txbxContent><w:p>" + link("_Toc4", "x") +
                  "</w:p></w:txbxContent></w:pict></w:r>"),
         1, false},
        {"pageref instruction in any case", para_xml(complex_field(" pageref _toc123 \\h ", "4")), 1, false},
        {"TOC field instruction on an entry line",
         para_xml(complex_field(" TOC \\o \"1-3\" \\h \\z \\u ", "") + "<w:r><w:t>Introduction</w:t><w:tab/><w:t>1</w:t></w:r>"), 1,
         false},
        // The field begun in the title, or in an empty line above the entries.
        {"TOC field instruction in the title",
         para_xml(complex_field(" TOC \\o \"1-3\" \\h \\z \\u ", "") +
                  "<w:r><w:t>Influence of the evolving car sector on climate change</w:t></w:r>"),
         std::nullopt, false},
        {"TOC field instruction alone", para_xml(complex_field(" TOC \\o \"1-3\" \\h \\z \\u ", "")), std::nullopt, false},
        {"other field", para_xml(complex_field(" PAGE ", "4")), std::nullopt, false},
        {"typed contents line", para("Introduction ........ 3"), std::nullopt, false},
        {"title text", para("  contents  "), std::nullopt, true},
        {"title upper case", para("CONTENTS"), std::nullopt, true},
        {"title words", para("Table  of\u00a0Contents"), std::nullopt, true},
        {"title with a colon", para("Table of Contents:"), std::nullopt, false},
        {"Chinese title with a blank", para("目 录"), std::nullopt, true},
        {"traditional title", para("目錄"), std::nullopt, true},
        // The titles of a list of figures or tables are no headings either.
        {"list of figures", para("List of Figures"), std::nullopt, true},
        {"table of illustrations", para("TABLE OF ILLUSTRATIONS"), std::nullopt, true},
        {"list of tables", para("List of  Tables"), std::nullopt, true},
        {"Chinese list of figures", para("图 目 录"), std::nullopt, true},
        {"a sentence naming the list", para("List of figures used in the study"), std::nullopt, false},
        {"list of abbreviations", para("List of Abbreviations"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(DocxBuilder().styles(toc_styles()).body(c.paragraph));
        // Paragraph 0 is the outer one even where the case nests another in a text box; the link
        // inside must be found from there.
        auto p = doc.paragraphs().at(0);
        EXPECT_EQ(toc_entry_level(p), c.level);
        EXPECT_EQ(is_toc_heading(p), c.heading);
    }
}

// A style id that is unknown, absent or of the wrong type ends at the default paragraph style. Ids
// come back in lower case, so they can be compared without regard to how the file writes them.
TEST(TocEntries, StyleIdOfFallsBackToTheDefaultStyle) {
    auto doc = open(DocxBuilder().styles(toc_styles()).body(styled("Missing", "x") + para("y") + styled("TOC5", "z")));
    auto ps = doc.paragraphs();
    EXPECT_EQ(style_id_of(ps[0]), "normal");
    EXPECT_EQ(style_id_of(ps[1]), "normal");
    EXPECT_EQ(style_id_of(ps[2]), "normal");  // a character style is no paragraph style
    EXPECT_EQ(toc_entry_level(ps[2]), std::nullopt);
    // Answers are remembered, but follow an edit of the style sheet.
    doc.styles().by_id("TOC5")->element().set_attr(docx::w("type"), "paragraph");
    // The paragraph object was fetched before the edit and is asked again without being fetched
    // anew. Its pStyle has said TOC5 all along; only the type of the style changed.
    EXPECT_EQ(style_id_of(ps[2]), "toc5");
    EXPECT_EQ(toc_entry_level(ps[2]), 5);
    // A default-constructed paragraph belongs to no document and gives an empty id.
    EXPECT_EQ(style_id_of(docx::Paragraph()), "");
    // Style A is not marked as the default, so a paragraph that names no style has nothing to fall
    // back on.
    auto bare = open(DocxBuilder().styles("<w:style w:type=\"paragraph\" w:styleId=\"A\"/>").body(para("x")));
    EXPECT_EQ(style_id_of(bare.paragraphs().at(0)), "");
}

// Without a style sheet, and none to be made, the paragraph's own XML still
// answers, as it did before answers were remembered.
TEST(TocEntries, AStyleSheetThatCannotBeMadeLeavesTheXmlTests) {
    auto doc = open(DocxBuilder().body(para_xml(link("_Toc7", "Intro")) + para("Figure 1. Layout")));
    // The provider throws whenever it is asked for a style sheet. It is set before the first
    // question about the paragraphs, so that no usable sheet has been made by then.
    docx::install_default_part_provider(docx::DefaultPart::Styles,
                                        []() -> std::string { throw_os_error(2, "/t/default-styles.xml"); });
    auto ps = doc.paragraphs();
    // The _Toc link is in the paragraph itself, so the level needs no style sheet.
    EXPECT_EQ(toc_entry_level(ps[0]), 1);
    EXPECT_EQ(style_id_of(ps[0]), "");
    EXPECT_TRUE(is_caption_paragraph(ps[1]));
    // Without this, later tests in the same process would still get the throwing provider. The
    // checks above are EXPECT and not ASSERT, so a failed one does not return before this line.
    docx::restore_builtin_providers();
}

// Each replacement must hold exactly one paragraph, or the indices expected by the cases would
// shift. Indices at or past the count are ignored, and if one is given twice the later XML is
// used.
std::string body_of(int count, const std::vector<std::pair<int, std::string>>& at) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string p = para("Body " + std::to_string(i));
        for (const auto& [idx, xml] : at)
            if (idx == i) p = xml;
        out += p;
    }
    return out;
}

// The title is sought upwards from the first entry, at most four paragraphs away: with the entry
// at 7, a title at 3 is found and one at 2 is not. With several in reach the nearest is taken, so
// 5 goes before 3. Entries themselves may lie any distance apart, as 9 and 40 do.
TEST(TocLocation, EntriesAnywhereAndTitleJustAbove) {
    const std::string entry = styled("TOC1", "Chapter\t3");
    struct Case {
        const char* name;
        std::string body;
        // Two kinds of absence: an empty outer value means no entry was found, while an empty
        // first member means there are entries without a title in reach.
        std::optional<TocLocation> expected;
    };
    const Case cases[] = {
        {"no signal, only a Contents line", body_of(4, {{0, para("Contents")}}), std::nullopt},
        {"one cross-reference", body_of(3, {{1, para_xml(link("_Toc5", "see"))}}), TocLocation{std::nullopt, {1}}},
        {"entries far apart, title too far up",
         body_of(41, {{2, para("Contents")}, {7, entry}, {8, entry}, {9, entry}, {40, entry}}),
         TocLocation{std::nullopt, {7, 8, 9, 40}}},
        {"title four above", body_of(10, {{3, para("Contents")}, {7, entry}}), TocLocation{3, {7}}},
        {"nearest title wins", body_of(10, {{3, para("Contents")}, {5, para("目录")}, {7, entry}}), TocLocation{5, {7}}},
        {"blank title-style paragraph counts", body_of(10, {{5, styled("TOCHeading", "")}, {6, para("")}, {7, entry}}),
         TocLocation{5, {7}}},
        {"first entry at 0", body_of(3, {{0, entry}}), TocLocation{std::nullopt, {0}}},
        {"first entry at 1", body_of(3, {{0, para("Contents")}, {1, entry}}), TocLocation{0, {1}}},
        {"no title above", body_of(6, {{3, entry}, {4, entry}}), TocLocation{std::nullopt, {3, 4}}},
        // The contents' title alone is the one found, not a list's.
        {"a list's title above", body_of(6, {{2, para("List of Figures")}, {3, entry}}), TocLocation{std::nullopt, {3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(DocxBuilder().styles(toc_styles()).body(c.body));
        EXPECT_EQ(detect_toc(doc), c.expected);
    }
}

// The only entry lies in a table cell and the title stands outside it. A title alone is no
// contents, so nothing is found.
TEST(TocLocation, TableParagraphsAreNotExamined) {
    auto doc = open(DocxBuilder().styles(toc_styles()).body(
        para("Contents") + "<w:tbl><w:tr><w:tc>" + styled("TOC1", "x\t1") + "</w:tc></w:tr></w:tbl>" + para("y")));
    EXPECT_EQ(detect_toc(doc), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::locators

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// Spacing is written in twips, 20 to the point: 120 gives 6 pt and 480 gives 24 pt.
std::string spaced(const std::string& style, const std::string& text, int before_twips, int after_twips) {
    return para(text, "<w:pStyle w:val=\"" + style + "\"/><w:spacing w:before=\"" + std::to_string(before_twips) +
                          "\" w:after=\"" + std::to_string(after_twips) + "\"/>");
}

// The two blank lines in the entry style are set to tip both results if they were counted. Before
// would then be 6 pt four times against 0 three times, giving 6 and not 0; after would be 0 four
// times against 3 three times, giving 0 and not 3.
TEST(TocSampling, TitleAndMostFrequentEntrySpacing) {
    auto doc = open(DocxBuilder()
                        .styles(normal_style() + pstyle("TOC1", "toc 1") + pstyle("TOCHeading", "TOC Heading"))
                        .body(para("Cover") + spaced("TOCHeading", "  Contents ", 480, 240) + spaced("TOC1", "A\t1", 120, 60) +
                              spaced("TOC1", "B\t2", 0, 60) + spaced("TOC1", "C\t3", 0, 60) + para("D\t4", "<w:pStyle w:val=\"TOC1\"/>") +
                              spaced("TOC1", "E\t5", 120, 0) + spaced("TOC1", "", 120, 0) + spaced("TOC1", " ", 120, 0)));
    DocumentProfile prof;
    sample_toc(doc, prof);
    EXPECT_TRUE(prof.toc_detected);
    // The empty lines left in the entry style are no entries.
    EXPECT_EQ(prof.toc_entry_count, 5);
    // The title is kept without the blanks around it; the paragraph holds "  Contents ".
    EXPECT_EQ(prof.toc_heading_text, "Contents");
    EXPECT_EQ(prof.toc_heading_space_before_pt, 24.0);
    EXPECT_EQ(prof.toc_heading_space_after_pt, 12.0);
    // Before: 6, 0, 0, 0 (nothing written), 6 -> 0. After: 3, 3, 3, 0, 0 -> 3.
    EXPECT_EQ(prof.toc_entry_space_before_pt, 0.0);
    EXPECT_EQ(prof.toc_entry_space_after_pt, 3.0);
}

// The values before are 6, 0, 0, 6, two of each. The 0 is the first to reach a count of two, at C,
// so taking the first value to reach the top count would give 0. The tie has to go by first
// appearance, which is 6 at A.
TEST(TocSampling, TiesGoToTheValueSeenFirst) {
    auto doc = open(DocxBuilder()
                        .styles(normal_style() + pstyle("TOC1", "toc 1"))
                        .body(spaced("TOC1", "A", 120, 0) + spaced("TOC1", "B", 0, 0) + spaced("TOC1", "C", 0, 0) +
                              spaced("TOC1", "D", 120, 0)));
    DocumentProfile prof;
    sample_toc(doc, prof);
    EXPECT_EQ(prof.toc_entry_space_before_pt, 6.0);
    EXPECT_EQ(prof.toc_heading_text, "");
    // A missing title leaves this empty and not 0, unlike an entry with no spacing written, which
    // counts as 0.
    EXPECT_EQ(prof.toc_heading_space_before_pt, std::nullopt);  // no title found
}

// A line reading "Contents" and a typed line with dots and a page number are no signal without a
// contents style, link or field.
TEST(TocSampling, NoSignalKeepsTheDefaults) {
    auto doc = open(DocxBuilder().styles(normal_style()).body(para("Contents") + para("Introduction ..... 1")));
    DocumentProfile prof;
    sample_toc(doc, prof);
    // Compared with a fresh profile, so the test holds whatever default the field has; sampling
    // must merely leave it alone.
    EXPECT_EQ(prof.toc_detected, DocumentProfile{}.toc_detected);
    EXPECT_EQ(prof.toc_entry_count, 0);
    EXPECT_EQ(prof.toc_heading_text, "");
    // Empty, not 0.0: with no entries there is no spacing to report.
    EXPECT_EQ(prof.toc_entry_space_before_pt, std::nullopt);
    EXPECT_EQ(prof.toc_entry_space_after_pt, std::nullopt);
}

}  // namespace
}  // namespace mq::engine::locators
