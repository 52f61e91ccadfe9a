// The measuring steps one behaviour at a time, each on the smallest paper
// that shows it.
#include <gtest/gtest.h>

#include <string>

#include "docx/package.h"
#include "engine/docx_reader/read_docx.h"
#include "paper_fixtures.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

using fixtures::line;
using fixtures::p;
using fixtures::r;
using fixtures::style;
using testing::DocxBuilder;

// Each call writes its paper under the same temp name and reads it straight back with read_docx,
// so a test can call this many times and keep the returned profiles, but not the file itself.
// Papers that need headers, footers or a theme can't be made here, since it passes on nothing but
// body, styles and numbering; those tests drive DocxBuilder themselves.
DocumentProfile profile_of(const std::string& body, const std::string& styles = {},
                           const std::string& numbering = {}) {
    const std::string path = testing::temp_path("paper.docx");
    DocxBuilder b;
    b.body(body).styles(styles);
    // An empty string means that the test gives no numbering at all, so the builder isn't asked
    // for any. Styles are handed over even when empty.
    if (!numbering.empty()) b.numbering(numbering);
    docx::write_file_bytes(path, b.bytes());
    return read_docx(path);
}

// The default paragraph style, with no font, size, spacing or alignment of its own. Because of
// w:default it applies to each paragraph that names no style, so whatever a test then measures
// comes from the paragraph, its runs, another style or the document defaults.
const std::string NORMAL = style("paragraph", "Normal", "Normal", "", "w:default=\"1\"");

// Placed after the last paragraph, this gives the properties of the document's final section. The
// same element inside a paragraph's properties closes an earlier section, which is how section_end
// uses it.
std::string sect(const std::string& inner) { return "<w:sectPr>" + inner + "</w:sectPr>"; }
// Values are in twips, 1440 to the inch, so the fixed bottom margin is 1.0 inch. The top is taken
// as text rather than a number so that a test can also write a length with a unit, such as 54pt.
// One side value serves both left and right.
std::string pg_mar(const std::string& top, const std::string& side = "1440") {
    return "<w:pgMar w:top=\"" + top + "\" w:bottom=\"1440\" w:left=\"" + side + "\" w:right=\"" + side +
           "\"/>";
}
// A paragraph ending a section with these properties.
std::string section_end(const std::string& text, const std::string& sect_inner) {
    // The section properties go in as paragraph properties, which makes this paragraph the last
    // one of its section. It therefore counts among that section's own blocks: paras(39) plus one
    // section_end is a section of 40 blocks.
    return p(r(text), sect(sect_inner));
}
// Gives n identical paragraphs with no formatting of their own, so each adds one more vote for the
// values that hold when nothing is written: left alignment, no indent and the inherited size.
std::string paras(int n, const std::string& text = "Body text of the paper.") {
    std::string out;
    for (int i = 0; i < n; ++i) out += line(text);
    return out;
}
// The full stop sticks to the last word, so splitting at spaces still gives exactly n words:
// words(3) is "Word word word." The block quote test depends on this for its 49 and 50 word edge.
std::string words(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " word" : "Word");
    return out + ".";
}

// The body has no w:sectPr at all, neither in a paragraph nor at its end. Unknown must then stay
// unknown: no default page size, margin or column count is filled in.
TEST(MeasurePageSetup, WithoutAnySectionNothingIsKnown) {
    const DocumentProfile prof = profile_of(paras(2), NORMAL);
    // The whole map is compared, so all four sides have to be present as keys even when their
    // values are unknown. Other tests rely on that when they call margins.at for a side that may
    // have no value.
    const OrderedMap<std::string, std::optional<double>> none = {
        {"top", std::nullopt}, {"bottom", std::nullopt}, {"left", std::nullopt}, {"right", std::nullopt}};
    EXPECT_EQ(prof.margins, none);
    EXPECT_FALSE(prof.margins_inconsistent);
    EXPECT_EQ(prof.columns, std::nullopt);
    EXPECT_EQ(prof.paper_size, std::nullopt);
    EXPECT_EQ(prof.paper_width_in, std::nullopt);
    EXPECT_EQ(prof.body_section_count, 0);
}

// Width and height are reported as written, so the landscape page is the wider way round: 16838 /
// 1440 = 11.69 and 11906 / 1440 = 8.27 inches. The paper's name has to be matched whichever side
// is the longer one.
TEST(MeasurePageSetup, LandscapeA4IsStillA4) {
    const DocumentProfile prof = profile_of(
        paras(1) + sect("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>" + pg_mar("1440")),
        NORMAL);
    EXPECT_EQ(prof.paper_size, "A4");
    EXPECT_EQ(prof.paper_width_in, 11.69);
    EXPECT_EQ(prof.paper_height_in, 8.27);
}

// Three of the four sections have a top margin of 432 twips, 0.3 inch, so a plain vote by section
// would report 0.3. The section with the most blocks holds the body and replaces that with 1080 /
// 1440 = 0.75, and with its own two columns. The disagreement between sections is still reported.
TEST(MeasurePageSetup, TheBodySectionOverridesTheVote) {
    // Title (2 blocks), authors (3 blocks, three columns), body (40 blocks,
    // two columns, 1080 twips on top), closing (1 block).
    std::string body =
        line("Title") + section_end("Title end", "<w:type w:val=\"continuous\"/>" + pg_mar("432")) +
        paras(2, "Author") + section_end("Author end", pg_mar("432") + "<w:cols w:num=\"3\"/>") + paras(39) +
        section_end("Body end", pg_mar("1080") + "<w:cols w:num=\"2\" w:space=\"360\"/>") + line("Closing") +
        sect(pg_mar("432"));
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.columns, 2);
    EXPECT_EQ(prof.margins.at("top"), 0.75);
    EXPECT_TRUE(prof.margins_inconsistent);
    EXPECT_EQ(prof.body_section_count, 4);
}

TEST(MeasurePageSetup, BodySectionMarginsAreReadFromTheXmlAtFourDecimals) {
    const struct {
        const char* top;
        std::optional<double> expected;
    } cases[] = {{"1418", 0.9847}, {"54pt", 0.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        const DocumentProfile prof = profile_of(paras(1) + sect(pg_mar(c.top)), NORMAL);
        EXPECT_EQ(prof.margins.at("top"), c.expected);
    }
}

// Among the first four sections each top margin occurs twice, so the order of the document decides
// and 1.0 wins. The last section is the largest and so the body, but a value it doesn't write must
// not wipe out the one the vote found.
TEST(MeasurePageSetup, ATieGoesToTheFirstSectionAndAMissingBodyValueKeepsTheVote) {
    // Four one-block sections with tops 1.0, 0.75, 0.75, 1.0 inch, then the
    // body section (two blocks) without a top margin.
    std::string body;
    for (const char* top : {"1440", "1080", "1080", "1440"}) body += section_end("Part", pg_mar(top));
    // Written out by hand because pg_mar puts in a top margin every time, and this section must
    // lack one.
    body += paras(2) + sect("<w:pgMar w:bottom=\"1440\" w:left=\"1440\" w:right=\"1440\"/>");
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.margins.at("top"), 1.0);
    EXPECT_EQ(prof.body_section_count, 5);
}

// The paragraphs sit inside a block-level content control and not directly in the body, so no
// section is found to hold the body and the count is 0. Page size and margins still have to come
// through, from the vote over the section properties alone: 12240 by 15840 twips is 8.5 by 11
// inches.
TEST(MeasurePageSetup, ABodyInAContentControlHasNoBodySection) {
    const std::string body = "<w:sdt><w:sdtContent>" + paras(3) + "</w:sdtContent></w:sdt>" +
                             sect("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>" + pg_mar("1440"));
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.body_section_count, 0);
    EXPECT_EQ(prof.paper_size, "Letter");  // the vote
    EXPECT_EQ(prof.margins.at("top"), 1.0);
}

// Width and height must come from the same section. The first gives 12240 / 1440 = 8.5 inches and
// no height; borrowing the second section's 11.69 would describe a page that neither section has.
TEST(MeasurePageSetup, AFirstSectionWithoutHeightLeavesTheHeightUnknown) {
    const DocumentProfile prof = profile_of(section_end("Cover", "<w:pgSz w:w=\"12240\"/>") + paras(1) +
                                                sect("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"),
                                            NORMAL);
    EXPECT_EQ(prof.paper_width_in, 8.5);
    EXPECT_EQ(prof.paper_height_in, std::nullopt);
}

// The cases take away one source of the size after another. w:sz counts half points, so 24 is 12
// pt, 22 is 11 pt and 26 is 13 pt. The Quote style has no size itself and gets 11 pt from Normal
// through w:basedOn. With no size written anywhere the text is drawn at 10 pt, the format's own
// default, and that is reported rather than an unknown.
TEST(MeasureBody, TextSizeFollowsTheRunTheStyleChainAndTheDocumentDefaults) {
    const std::string based_on_normal = style("paragraph", "Quote", "Quote", "<w:basedOn w:val=\"Normal\"/>");
    const struct {
        const char* name;
        std::string styles;
        std::string body;
        double size;
    } cases[] = {
        {"document defaults",
         "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault>"
         "</w:docDefaults>" +
             NORMAL,
         paras(2), 12.0},
        {"base style of the paragraph style",
         style("paragraph", "Normal", "Normal", "<w:rPr><w:sz w:val=\"22\"/></w:rPr>", "w:default=\"1\"") +
             based_on_normal,
         line("Quoted text of the paper.", "<w:pStyle w:val=\"Quote\"/>"), 11.0},
        {"the run", NORMAL, p(r("Body text of the paper.", "<w:sz w:val=\"26\"/>")), 13.0},
        {"nothing anywhere", NORMAL, paras(2), 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(profile_of(c.body, c.styles).font_size_pt, c.size);
    }
}

TEST(MeasureBody, TableTextCountsOnlyWhenTheBodyHasNone) {
    // Builds a table of one cell with one paragraph, split into the given number of runs. The runs
    // are what could outvote the body, while the paragraph count stays at one for each table.
    auto table = [](int runs, const char* size) {
        std::string cell;
        for (int i = 0; i < runs; ++i) cell += r("cell ", std::string("<w:sz w:val=\"") + size + "\"/>");
        return "<w:tbl><w:tr><w:tc>" + p(cell) + "</w:tc></w:tr></w:tbl>";
    };
    // These 65 runs and the closing "end." make 66 body runs at 12 pt against 80 table runs at 10
    // pt. If table text went into the same pool, the table would win and the size would read 10.
    std::string body_runs;
    for (int i = 0; i < 65; ++i) body_runs += r("body ", "<w:sz w:val=\"24\"/>");
    const DocumentProfile both =
        profile_of(table(80, "20") + p(body_runs + r("end.", "<w:sz w:val=\"24\"/>")), NORMAL);
    EXPECT_EQ(both.font_size_pt, 12.0);
    EXPECT_EQ(both.table_paragraph_count, 1);

    // With no text outside the tables, the table runs are used after all. Three of the four runs
    // name no font, yet Arial is reported from the one that does. The sizes by family stay empty
    // even so, although that run writes both a font and a size.
    const DocumentProfile only_table = profile_of(
        table(3, "20") + "<w:tbl><w:tr><w:tc>" +
            p(r("more", "<w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"20\"/>")) + "</w:tc></w:tr></w:tbl>",
        NORMAL);
    EXPECT_EQ(only_table.font_size_pt, 10.0);
    EXPECT_EQ(only_table.font_family, "Arial");
    EXPECT_TRUE(only_table.font_size_by_family.empty());
}

TEST(MeasureBody, TextInsideLinksCountsAsBodyText) {
    // Paragraphs that are links from end to end (a list of references, a
    // contents page written by hand) still show their font and size.
    const std::string arial = "<w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"22\"/>";
    // Here the runs are children of w:hyperlink, not of the paragraph itself. Reading just the
    // paragraph's direct runs would find no text at all and miss the Arial at 11 pt that the page
    // shows.
    std::string body;
    for (int i = 0; i < 3; ++i)
        body += p("<w:hyperlink w:anchor=\"x\">" + r("A sentence of the paper that is a link.", arial) + "</w:hyperlink>");
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.font_family, "Arial");
    EXPECT_EQ(prof.font_size_pt, 11.0);
}

TEST(MeasureBody, SymbolFontsCountForTheFamilyOnlyWhenNothingElseIs) {
    // Five Symbol runs at 14 pt stand against a single Times New Roman run at 12 pt. Counted like
    // other text they would decide family and size alike, and add a Symbol entry to the map of
    // sizes by family.
    std::string content;
    for (int i = 0; i < 5; ++i)
        content += r("\xCE\xB1", "<w:rFonts w:ascii=\"Symbol\"/><w:sz w:val=\"28\"/>");
    content += r("Text of the paper.", "<w:rFonts w:ascii=\"Times New Roman\"/><w:sz w:val=\"24\"/>");
    const DocumentProfile prof = profile_of(p(content), NORMAL);
    EXPECT_EQ(prof.font_family, "Times New Roman");
    const OrderedMap<std::string, double> by_family = {{"Times New Roman", 12.0}};
    EXPECT_EQ(prof.font_size_by_family, by_family);
    EXPECT_EQ(prof.font_size_pt, 12.0);  // Symbol runs are outside the size pool

    // With no other font in the paper, the symbol font is reported rather than no family at all.
    const DocumentProfile symbols_only =
        profile_of(p(r("\xCE\xB1\xCE\xB2.", "<w:rFonts w:ascii=\"Symbol\"/>")), NORMAL);
    EXPECT_EQ(symbols_only.font_family, "Symbol");
}

TEST(MeasureBody, ParagraphsCarryingATableGapAreLeftOutOfTheSpacing) {
    // w:after is in twentieths of a point, so 240 is 12 pt.
    auto spaced = [](const char* after) {
        return line("Text of the paper.", std::string("<w:spacing w:after=\"") + after + "\"/>");
    };
    const std::string table = "<w:tbl><w:tr><w:tc>" + line("cell") + "</w:tc></w:tr></w:tbl>";
    // 12 pt (above the table), 0 pt, 12 pt: the last two tie, 0 pt is first.
    const DocumentProfile prof =
        profile_of(spaced("240") + table + spaced("0") + line("Filler.") + spaced("240"), NORMAL);
    // If the paragraph above the table were counted too, 12 pt would occur twice and also come
    // first, and the result would be 12. The reading of 0 shows that it was set aside and kept as
    // a table gap sample instead.
    EXPECT_EQ(prof.space_after_pt, 0.0);
    ASSERT_EQ(prof.table_gap_samples.size(), 1u);

    // When every body paragraph carries a gap, all of them count.
    const DocumentProfile all = profile_of(spaced("240") + table, NORMAL);
    // The one body paragraph stands right above the table. Leaving it out would leave nothing to
    // measure, so its 240 / 20 = 12 pt is used.
    EXPECT_EQ(all.space_after_pt, 12.0);
}

// Without a w:lineRule, w:line counts 240ths of a line, so 479 is 1.996 and 480 is 2.0; without a
// common value the two would split their votes. A hanging indent is a negative first line: -720 /
// 1440 = -0.5. The first two paragraphs write no alignment and count as left, which outvotes the
// one justified paragraph.
TEST(MeasureBody, IndentAlignmentAndLineSpacingOfBodyParagraphs) {
    const DocumentProfile prof =
        profile_of(line("First body paragraph.",
                        "<w:spacing w:line=\"479\"/><w:ind w:left=\"720\" w:hanging=\"720\"/>") +
                       line("Second body paragraph.",
                            "<w:spacing w:line=\"480\"/><w:ind w:left=\"720\" w:hanging=\"720\"/>") +
                       line("Exact body paragraph.",
                            "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/><w:jc w:val=\"both\"/>"),
                   NORMAL);
    EXPECT_EQ(prof.first_line_indent_in, -0.5);
    EXPECT_EQ(prof.line_spacing, 2.0);  // 1.996 and 2.0 both count as 2.0; exact gives no sample
    EXPECT_EQ(prof.body_alignment, "left");
}

// Headings typed as plain bold lines stand flush left, as the fix leaves
// them: the body's indent is read from the body, the first heading under
// the title included among the headings.
TEST(MeasureBody, TypedHeadingsDoNotCountForTheFirstLineIndent) {
    const std::string indented = "<w:ind w:firstLine=\"720\"/>";
    // Bold is the one mark that sets these lines apart, since they have no heading style. They
    // write no indent, so if counted they would vote for 0.
    auto heading = [](const char* text) { return p(r(text, "<w:b/>")); };
    auto text = [&](const std::string& which) {
        return line("The " + which + " paragraph of the body is long enough to be running text.", indented);
    };
    // The centred title and the three headings make four paragraphs without an indent, against
    // three indented by 720 twips. Counting the headings as body would turn 0.5 into 0, and so
    // would missing just one or two of them if the rest tied with the text and came first.
    const std::string body =
        p(r("Sleep and Memory in First-Year Students", "<w:b/><w:sz w:val=\"28\"/>"), "<w:jc w:val=\"center\"/>") +
        heading("Introduction:") + text("first") + heading("Method:") + text("second") + heading("Results:") +
        text("third");
    EXPECT_EQ(profile_of(body, NORMAL).first_line_indent_in, 0.5);
}

// 359.6 rounds to 360, and 360 / 1440 = 0.25 inch, so all three paragraphs agree. If the two
// decimal spellings were dropped as unreadable, they would count as no indent and outvote the
// third.
TEST(MeasureBody, ADecimalLengthReadsAsItsRoundedValue) {
    // Word and LibreOffice read w:firstLine="360.0" as 360 twips.
    const DocumentProfile prof = profile_of(line("First body paragraph.", "<w:ind w:firstLine=\"360.0\"/>") +
                                                line("Second body paragraph.", "<w:ind w:firstLine=\"359.6\"/>") +
                                                line("Third body paragraph.", "<w:ind w:firstLine=\"360\"/>"),
                                            NORMAL);
    EXPECT_EQ(prof.first_line_indent_in, 0.25);
}

// Heading1 is used three times and Heading2 twice, once on an empty line, yet each name is listed
// once, at the place where it first appears. The names come from the style's w:name and not its
// id, with the capital that Word puts on its built-in names.
TEST(MeasureBody, HeadingStylesInOrderOfFirstUse) {
    const std::string styles = NORMAL +
                               style("paragraph", "Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/>") +
                               style("paragraph", "Heading2", "heading 2", "<w:basedOn w:val=\"Normal\"/>");
    const DocumentProfile prof = profile_of(
        line("Introduction", "<w:pStyle w:val=\"Heading1\"/>") + paras(1) +
            line("Background", "<w:pStyle w:val=\"Heading2\"/>") +
            line("Method", "<w:pStyle w:val=\"Heading1\"/>") + line("", "<w:pStyle w:val=\"Heading2\"/>") +
            line("References", "<w:pStyle w:val=\"Heading1\"/>") + line("Doe, J. (2020). A book. Press."),
        styles);
    const std::vector<std::string> names = {"Heading 1", "Heading 2"};  // as Word shows them
    EXPECT_EQ(prof.heading_styles, names);
    EXPECT_EQ(prof.heading_levels_used, 2);
}

TEST(MeasureReferences, NarrowingToEntriesInAReferenceStyle) {
    const std::string styles = NORMAL + style("paragraph", "Bibliography", "Bibliography", "") +
                               style("paragraph", "Bibliography2", "Bibliography 2", "");
    const std::string entry = "Doe, J. (2020). A study of things. Press.";
    // Puts the same entry text in a given paragraph style, so that within this test the style is
    // the one thing that can tell two entries apart.
    auto in = [&](const char* id) { return line(entry, std::string("<w:pStyle w:val=\"") + id + "\"/>"); };

    // Seven entries follow the heading, five of them in the Bibliography style. The styled ones
    // are clearly the list, so the two plain paragraphs after them are dropped and five remain.
    std::string five = line("References");
    for (int i = 0; i < 5; ++i) five += in("Bibliography");
    five += line(entry) + line(entry);
    EXPECT_EQ(profile_of(five, styles).reference_entries.size(), 5u);

    // One styled entry, or entries in a style that only begins with a
    // reference style name: the located list stays.
    const std::string one = line("References") + in("Bibliography") + line(entry) + line(entry);
    EXPECT_EQ(profile_of(one, styles).reference_entries.size(), 3u);
    // Bibliography 2 has the name of a reference style as its beginning, not as its whole name. A
    // match on the beginning would narrow the list to the two styled entries; the expected three
    // show that the full name has to fit.
    const std::string variant = line("References") + in("Bibliography2") + in("Bibliography2") + line(entry);
    EXPECT_EQ(profile_of(variant, styles).reference_entries.size(), 3u);
}

TEST(MeasureReferences, NumberingItalicAndHeadingAreWhatTheDocumentWrites) {
    // Numbering reaches the entries by a long way round: RefEntry is based on ListBase, which
    // carries w:numId 3. The Emph character style brings the italic and Heading1 the bold and the
    // centring, so almost nothing this test measures is written on the paragraphs themselves.
    const std::string styles =
        NORMAL +
        style("paragraph", "ListBase", "List Base",
              "<w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr>") +
        style("paragraph", "RefEntry", "Ref Entry", "<w:basedOn w:val=\"ListBase\"/>") +
        style("character", "Emph", "Emphasis", "<w:rPr><w:i/></w:rPr>") +
        style("paragraph", "Heading1", "heading 1",
              "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    // The four entries after the heading each show one case, and the expected vectors follow their
    // order: a label through the base style, a number typed as plain text, numbering switched off
    // on the paragraph, and a level without a label.
    const std::string body =
        line("References", "<w:pStyle w:val=\"Heading1\"/>") +
        line("Doe, J. (2020). Numbered through the base style. Press.", "<w:pStyle w:val=\"RefEntry\"/>") +
        p(r("[2] Roe, R. (2021). Typed number, character style italic. ") +
          "<w:r><w:rPr><w:rStyle w:val=\"Emph\"/>"
          "</w:rPr><w:t>Title</w:t></w:r>") +
        line("Poe, E. (2019). Numbering zero draws no label. Press.",
             "<w:pStyle w:val=\"RefEntry\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>") +
        line("Loe, E. (2019). A level drawing nothing. Press.", "<w:numPr><w:numId w:val=\"4\"/></w:numPr>");
    // A w:numId leads through w:num to an abstract definition: 3 goes to the first, which draws
    // labels such as [1], and 4 to the second, whose format is none and whose text is empty.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"[%1]\"/></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"none\"/>"
        "<w:lvlText w:val=\"\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>";
    const DocumentProfile prof = profile_of(body, styles, numbering);
    // Numbered where Word draws a label: through the style chain, not where
    // w:numId 0 switches it off or the level draws nothing.
    const std::vector<bool> numbered = {true, false, false, false};
    // The second entry is expected to be false although its word "Title" is drawn italic through
    // the Emph character style: italic on that one run doesn't mark the entry.
    const std::vector<bool> italic = {false, false, false, false};
    EXPECT_EQ(prof.reference_entries_numbered, numbered);
    EXPECT_EQ(prof.reference_entries_italic, italic);
    EXPECT_EQ(prof.reference_entries_bold, (std::vector<bool>{false, false, false, false}));
    // The heading as drawn: bold and centred by its style.
    EXPECT_FALSE(prof.reference_heading_is_style);
    // The heading paragraph writes neither bold nor centring. Both must be looked up in Heading1,
    // which is why they are true here without any direct formatting.
    EXPECT_TRUE(prof.reference_heading_bold);
    EXPECT_TRUE(prof.reference_heading_centered);
}

// A heading style the paper defines is read as drawn: flush left, not bold
// for all its 36 pt.
TEST(MeasureReferences, TheHeadingFormatIsReadThroughItsStyle) {
    const std::string entries = line("Doe, J. (2020). A book. Press.") + line("Roe, R. (2021). B. Press.");
    // Neither this style nor Normal beneath it writes w:b or w:jc, so looking through the chain
    // ends with plain text at the left margin. The large size, 72 half points, must not be taken
    // as a sign of bold, and nor must the name of the style.
    const std::string big = style("paragraph", "Heading1", "heading 1",
                                  "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>"
                                  "<w:rPr><w:sz w:val=\"72\"/></w:rPr>");
    const DocumentProfile drawn =
        profile_of(line("4 References", "<w:pStyle w:val=\"Heading1\"/>") + entries, NORMAL + big);
    EXPECT_FALSE(drawn.reference_heading_is_style);
    EXPECT_FALSE(drawn.reference_heading_bold);
    EXPECT_FALSE(drawn.reference_heading_centered);
}

// A template's heading placeholder keeps its words in a content control: the
// runs there say whether it is drawn bold.
TEST(MeasureReferences, AHeadingInAContentControlIsReadFromItsRuns) {
    const std::string entries = line("Doe, J. (2020). A book. Press.") + line("Roe, R. (2021). B. Press.");
    // Both values are tried because one alone proves little: a reader that didn't look into the
    // content control would give the same answer for the bold and the plain heading, and one of
    // the two rounds would fail.
    for (const bool bold : {true, false}) {
        const std::string heading =
            "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:sdt><w:sdtPr><w:showingPlcHdr/></w:sdtPr><w:sdtContent>"
            "<w:r>" + std::string(bold ? "<w:rPr><w:b/></w:rPr>" : "") + "<w:t>Works Cited</w:t></w:r>"
            "</w:sdtContent></w:sdt></w:p>";
        const DocumentProfile prof = profile_of(heading + entries, NORMAL);
        EXPECT_EQ(prof.reference_heading_bold, bold);
        EXPECT_TRUE(prof.reference_heading_centered);
    }
}

// The list opens a page only by a break the document writes: Word's trace of
// its last layout and a list that starts mid-page do not count.
TEST(MeasureReferences, NewPageOnlyByAWrittenBreak) {
    const std::string entries = line("Doe, J. (2020). A book. Press.") + line("Roe, R. (2021). B. Press.");
    // Word starts a new page before each paragraph in this style, so a heading that uses it opens
    // a page without any break in its own XML.
    const std::string breaking = style("paragraph", "RefHead", "Ref Head",
                                       "<w:basedOn w:val=\"Normal\"/><w:pPr><w:pageBreakBefore/></w:pPr>");
    struct Case {
        const char* name;
        std::string heading;
        bool opens;
    } cases[] = {
        {"mid-page", line("References"), false},
        {"layout trace only", p("<w:r><w:lastRenderedPageBreak/><w:t>References</w:t></w:r>"), false},
        {"break through the style", line("References", "<w:pStyle w:val=\"RefHead\"/>"), true},
        {"typed break before", p("<w:r><w:br w:type=\"page\"/></w:r>" + r("References")), true},
    };
    for (const Case& c : cases) {
        // The three paragraphs in front matter: with the heading at the very start of the
        // document, the list would stand at the top of a page without any break. Here a new page
        // can come from the heading alone.
        const DocumentProfile prof = profile_of(paras(3) + c.heading + entries, NORMAL + breaking);
        EXPECT_EQ(prof.reference_new_page, c.opens) << c.name;
    }
}

// The first entry is split into two runs that are both bold, so the test can't be passed by an
// entry of one run alone. The second starts plain and turns bold later, and a single plain run is
// enough to make the entry not bold.
TEST(MeasureReferences, AnEntryIsBoldWhenAllItsTextIs) {
    const std::string body = line("References") +
                             p(r("Doe, J. (2020). ", "<w:b/>") + r("A study of things.", "<w:b/>")) +
                             p(r("Roe, R. (2021). ") + r("Partly bold.", "<w:b/>")) +
                             p(r("Poe, E. (2019). Plain. Press."));
    EXPECT_EQ(profile_of(body, NORMAL).reference_entries_bold, (std::vector<bool>{true, false, false}));
}

TEST(MeasureReferenceFormat, EntrySizesAreTheSizesTheirRunsDrawAndStyleHintsAreIgnored) {
    // Takes the place of the shared NORMAL because these entries need a size to inherit. Refs
    // writes none and passes on Normal's 24 half points, 12 pt.
    const std::string styles =
        style("paragraph", "Normal", "Normal", "<w:rPr><w:sz w:val=\"24\"/></w:rPr>", "w:default=\"1\"") +
        style("paragraph", "Refs", "Refs", "<w:basedOn w:val=\"Normal\"/>");
    const std::string ref_style = "<w:pStyle w:val=\"Refs\"/>";
    const std::string heading = line("References");
    const std::string entry = "Doe, J. (2020). A study of things. Press.";

    // No run here writes a size, so 12 can only come from following Refs to Normal.
    const DocumentProfile from_style =
        profile_of(heading + line(entry, ref_style) + line(entry, ref_style), styles);
    EXPECT_EQ(from_style.reference_size_pt, 12.0);

    // Runs that write their own size draw it; the others draw the style's.
    const DocumentProfile own_sizes =
        profile_of(heading + line(entry, ref_style) + p(r(entry, "<w:sz w:val=\"20\"/>"), ref_style) +
                       p(r(entry, "<w:sz w:val=\"20\"/>"), ref_style),
                   styles);
    // The three entries draw 12, 10 and 10 pt, so the runs that write a size win by two to one. In
    // the next paper the shares are reversed, 12, 12 and 10, and the inherited size wins by the
    // same rule: an inherited size counts as much as a written one.
    EXPECT_EQ(own_sizes.reference_size_pt, 10.0);
    const DocumentProfile inherited =
        profile_of(heading + line(entry, ref_style) + line(entry, ref_style) +
                       p(r(entry, "<w:sz w:val=\"20\"/>"), ref_style),
                   styles);
    EXPECT_EQ(inherited.reference_size_pt, 12.0);

    // In both entries the first run has a different font from the text that follows: Arial on the
    // style hint, Calibri on the year. Garamond is the font they share, so judging an entry by its
    // first run would give a wrong family.
    const DocumentProfile hint = profile_of(
        heading +
            p(r("(Reference Style)", "<w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"16\"/>") +
              r(entry, "<w:rFonts w:ascii=\"Garamond\"/>")) +
            p(r("(2020)", "<w:rFonts w:ascii=\"Calibri\"/>") + r(entry, "<w:rFonts w:ascii=\"Garamond\"/>")),
        styles);
    EXPECT_EQ(hint.reference_font_family, "Garamond");
    EXPECT_EQ(hint.reference_size_pt, 12.0);  // the hint's 8 pt is not sampled
}

// In the first list three of four entries hang by 720 twips, which gives 0.5. In the second, a
// first-line indent counts as no hanging indent, so 0.0 and 0.5 occur twice each and the tie goes
// to 0.0, the value of the first entry.
TEST(MeasureReferenceFormat, HangingIndentMode) {
    auto entry = [](const char* ind) { return line("Doe, J. (2020). A study of things. Press.", ind); };
    const char* hang = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const char* none = "";
    const char* first = "<w:ind w:firstLine=\"720\"/>";
    EXPECT_EQ(profile_of(line("References") + entry(hang) + entry(hang) + entry(hang) + entry(none), NORMAL)
                  .reference_hanging_indent_in,
              0.5);
    EXPECT_EQ(profile_of(line("References") + entry(none) + entry(hang) + entry(hang) + entry(first), NORMAL)
                  .reference_hanging_indent_in,
              0.0);
}

TEST(MeasureRendered, FontsAlignmentAndIndentsAsWordShowsThem) {
    // Word's own defaults: the theme names the fonts, the document defaults
    // justify; the reference style numbers its entries with a hanging level.
    const std::string theme =
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
        "<a:fontScheme><a:majorFont><a:latin typeface=\"Calibri Light\"/></a:majorFont><a:minorFont>"
        "<a:latin typeface=\"Calibri\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
    // The defaults point to the theme instead of naming a font: minorHAnsi stands for the theme's
    // minor font, here Calibri, and majorHAnsi in Heading1 for the major one, Calibri Light. No
    // size is written anywhere, which is why Calibri is expected at 10 pt.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
        "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:jc w:val=\"both\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
        NORMAL +
        style("paragraph", "Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\"/></w:rPr>") +
        style("paragraph", "Refs", "Refs",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr>");
    // The indent of the entries is written in the numbering level and nowhere else. It is reached
    // from the Refs style through w:numId 3, and 360 / 1440 gives the 0.25 inch expected below.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"7\"><w:lvl w:ilvl=\"0\"><w:pPr><w:ind w:left=\"360\" "
        "w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"3\"><w:abstractNumId w:val=\"7\"/></w:num>";
    const std::string refs = "<w:pStyle w:val=\"Refs\"/>";
    const std::string body =
        line("Introduction", "<w:pStyle w:val=\"Heading1\"/>") + paras(3) +
        line("References", "<w:pStyle w:val=\"Heading1\"/>") +
        // A typed marker in an East Asian font is no evidence; the entry text
        // shows in the theme's font.
        p(r("[1]", "<w:rFonts w:eastAsia=\"SimSun\"/>") + r(" A. Doe, \u201cA study,\u201d 2020."), refs) +
        line("B. Roe, \u201cAnother study,\u201d 2021.", refs);
    // The paper is put together here because profile_of has no way to add a part. The theme needs
    // its content type and its relationship as well as its XML, or the names in the styles would
    // lead to no font.
    DocxBuilder b;
    b.body(body).styles(styles).numbering(numbering);
    b.part("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", theme,
           "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme");
    const std::string path = testing::temp_path("rendered.docx");
    docx::write_file_bytes(path, b.bytes());
    const DocumentProfile prof = read_docx(path);
    EXPECT_EQ(prof.font_family, "Calibri");
    const OrderedMap<std::string, double> by_family = {{"Calibri", 10.0}};
    EXPECT_EQ(prof.font_size_by_family, by_family);
    EXPECT_EQ(prof.body_alignment, "justify");
    // Asserted rather than expected, since the lines below read the entry for level 1 and make no
    // sense without it.
    ASSERT_TRUE(prof.heading_formats.count(1));
    EXPECT_EQ(prof.heading_formats.at(1).font_family, "Calibri Light");
    // Neither the heading nor its style writes an alignment, so it takes the justification of the
    // document defaults, just as the body does.
    EXPECT_EQ(prof.heading_formats.at(1).alignment, "justify");
    EXPECT_EQ(prof.reference_font_family, "Calibri");
    EXPECT_EQ(prof.reference_hanging_indent_in, 0.25);
}

// Word draws Latin text from w:ascii / w:hAnsi: a w:rFonts naming only the
// East Asian or complex-script font leaves the Latin font to the next place
// of the chain; a character style gives font and size before the paragraph
// style; text in tracked insertions and content controls counts; runs of
// only symbols and code do not decide the family.
TEST(MeasureBody, TheBodyFontIsTheLatinFontWordShowsThroughTheWholeChain) {
    // Most cases build on these defaults of Times New Roman at 12 pt. A result that shows them
    // means the search went through every nearer place without finding a Latin font there.
    const std::string tnr_defaults =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>";
    const std::string cs_only =
        tnr_defaults + NORMAL + style("paragraph", "Body", "Body Text", "<w:basedOn w:val=\"Normal\"/><w:rPr><w:rFonts w:cs=\"Arial\"/></w:rPr>");
    const std::string simsun_normal =
        tnr_defaults + style("paragraph", "Normal", "Normal", "<w:rPr><w:rFonts w:eastAsia=\"SimSun\"/></w:rPr>",
                             "w:default=\"1\"");
    // Emph writes nothing itself and gets Georgia and 11 pt from Base, so a run in Emph shows
    // whether the chain of a character style is followed like that of a paragraph style.
    const std::string char_style =
        tnr_defaults + NORMAL +
        style("character", "Base", "Base Char", "<w:rPr><w:rFonts w:ascii=\"Georgia\" w:hAnsi=\"Georgia\"/><w:sz w:val=\"22\"/></w:rPr>") +
        style("character", "Emph", "Emph Char", "<w:basedOn w:val=\"Base\"/>");
    const std::string text = "A sentence of the body of this paper.";
    const std::string arial = "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>";
    const std::string two_char_styles =
        char_style + style("character", "Loud", "Loud Char", "<w:rPr>" + arial + "<w:sz w:val=\"28\"/></w:rPr>");
    // Six runs of one symbol each stand against a single run of text. Counting runs alone would
    // make Segoe UI Symbol the body font by six to one.
    std::string symbols;
    for (int i = 0; i < 6; ++i) symbols += r("\u2192", "<w:rFonts w:ascii=\"Segoe UI Symbol\"/>");
    struct Case {
        const char* name;
        std::string styles, body;
        std::optional<std::string> family;
        std::optional<double> size;
    };
    // Where a case mixes fonts, the expected one wins by two to one, or would lose if the special
    // runs were counted wrongly. The tracked insertion and the content control each hold two Arial
    // runs beside a plain "x": skipping what is inside them would leave just the "x" and give
    // Times New Roman. The two Consolas runs outnumber the text and must still lose.
    const Case cases[] = {
        {"a style naming only w:cs", cs_only, line(text, "<w:pStyle w:val=\"Body\"/>") + line(text, "<w:pStyle w:val=\"Body\"/>"), "Times New Roman", 12.0},
        {"Normal naming only SimSun", simsun_normal, paras(2, text), "Times New Roman", 12.0},
        {"a run naming only SimSun", tnr_defaults + NORMAL, p(r(text, "<w:rFonts w:eastAsia=\"SimSun\"/>")), "Times New Roman", 12.0},
        {"a character style through its base", char_style, p(r(text, "<w:rStyle w:val=\"Emph\"/>")), "Georgia", 11.0},
        {"runs of two character styles", two_char_styles,
         p(r(text, "<w:rStyle w:val=\"Emph\"/>") + r(text, "<w:rStyle w:val=\"Loud\"/>") +
           r(text, "<w:rStyle w:val=\"Loud\"/>")),
         "Arial", 14.0},
        {"a run's own font beside its character style's size", char_style,
         p(r(text, "<w:rStyle w:val=\"Emph\"/>" + arial) + r(text, "<w:rStyle w:val=\"Emph\"/>" + arial)),
         "Arial", 11.0},
        {"tracked insertions", tnr_defaults + NORMAL,
         p("<w:ins w:id=\"1\" w:author=\"A\">" + r(text, arial) + r(text, arial) + "</w:ins>" + r("x")), "Arial", 12.0},
        {"inline content controls", tnr_defaults + NORMAL,
         p("<w:sdt><w:sdtContent>" + r(text, arial) + r(text, arial) + "</w:sdtContent></w:sdt>" + r("x")), "Arial", 12.0},
        {"a handful of symbol runs", tnr_defaults + NORMAL, p(symbols + r(text)), "Times New Roman", 12.0},
        {"code beside the text", tnr_defaults + NORMAL,
         p(r("x = 1", "<w:rFonts w:ascii=\"Consolas\"/>") + r("y = 2", "<w:rFonts w:ascii=\"Consolas\"/>") + r(text)),
         "Times New Roman", 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentProfile prof = profile_of(c.body, c.styles);
        EXPECT_EQ(prof.font_family, c.family);
        EXPECT_EQ(prof.font_size_pt, c.size);
    }
}

// The first paragraph is centred too, but through its Title style, and it is passed over. The
// title is the later paragraph that writes w:jc itself. Its text is joined from all three runs,
// and one bold run among them is enough for title_bold.
TEST(MeasureTitlePage, CentredTitleIsTheParagraphsOwnCentring) {
    const std::string styles =
        NORMAL + style("paragraph", "Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    const std::string body =
        line("Centred by its style", "<w:pStyle w:val=\"Title\"/>") +
        line("Jane Doe", "<w:jc w:val=\"left\"/>") + line("Smith 101") +
        p(r("Plain ") + r("Bold", "<w:b/>") + r(" Underlined", "<w:u w:val=\"double\"/>"),
          "<w:jc w:val=\"center\"/>") +
        paras(2);
    const DocumentProfile prof = profile_of(body, styles);
    EXPECT_EQ(prof.title_text, "Plain Bold Underlined");
    EXPECT_TRUE(prof.title_bold);
    EXPECT_FALSE(prof.title_underline);  // a double underline is not the plain one
    // Above it: the Title paragraph is a heading and is not counted; the
    // line without any alignment counts as left.
    EXPECT_EQ(prof.first_page_left_lines, 2);
}

// Word justifies every line of a paragraph but its last, so a justified
// line too short to wrap stands flush left as a heading block's line does;
// a justified paragraph long enough to wrap is no such line.
TEST(MeasureTitlePage, AShortJustifiedLineAboveTheTitleIsDrawnFlushLeft) {
    const std::string justified = "<w:jc w:val=\"both\"/>";
    // Three short justified lines come first and count as flush left. The fourth has 90
    // characters, 70 of them in one long word, and would wrap, so its first line fills the width
    // and it isn't counted. The centred title ends the block.
    const std::string body = line("Hong Zhang", justified) + line("Monday, 9/27/10", justified) +
                             line("English 1101-657: Composition I", justified) +
                             line(std::string(70, 'x') + " runs on past a line", justified) +
                             line("A Job Fair", "<w:jc w:val=\"center\"/>") + paras(2);
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.title_text, "A Job Fair");
    EXPECT_EQ(prof.first_page_left_lines, 3);
}

// The three lines are so short that each could be a heading, and setting all of them aside would
// leave no body to measure. The looser list takes them back: the indents are 0.25, 0 and 0 inch,
// and an actual 0.0 is reported instead of an unknown.
TEST(MeasureTitlePage, AllHeadingShapedLinesFallBackToTheRelaxedBodyList) {
    const DocumentProfile prof = profile_of(
        line("First line", "<w:ind w:firstLine=\"360\"/>") + line("Second line") + line("Third line"),
        NORMAL);
    EXPECT_EQ(prof.first_line_indent_in, 0.0);  // two of three lines have no indent
    EXPECT_EQ(prof.body_alignment, "left");
}

TEST(MeasureDocTitle, SizeFromTheRunsOnlyWhenTheTitleIsFound) {
    const std::string styles =
        NORMAL + style("paragraph", "Big", "Big", "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>");
    const std::string after = paras(2, "A body paragraph of normal size.");
    // Bold, centring and size are all written on the title itself, so 32 half points are reported
    // as 16 pt.
    const DocumentProfile runs = profile_of(
        p(r("Sleep and Memory", "<w:b/><w:sz w:val=\"32\"/>"), "<w:jc w:val=\"center\"/>") + after, NORMAL);
    EXPECT_EQ(runs.doc_title_index, 0);
    EXPECT_EQ(runs.doc_title_size_pt, 16.0);

    // Here bold and size come from the Big style. The title is still found, at index 0, so the
    // missing size isn't due to a missing title: for this field a size in the style is not taken
    // up.
    const DocumentProfile style_only = profile_of(
        line("Sleep and Memory", "<w:pStyle w:val=\"Big\"/><w:jc w:val=\"center\"/>") + after, styles);
    EXPECT_EQ(style_only.doc_title_index, 0);
    EXPECT_EQ(style_only.doc_title_size_pt, std::nullopt);
}

TEST(MeasureBlockQuotes, EveryBodyParagraphOfFiftyWordsIsACandidate) {
    // The first paragraph has 49 words and falls just short, the second has 50 and just gets in,
    // so five of the six remain. The quotation marks touch their neighbouring words and add none
    // to the count, which is why the third paragraph still has 60.
    const DocumentProfile prof =
        profile_of(line(words(49)) + line(words(50)) +
                       line("\xE2\x80\x9C" + words(60) + "\xE2\x80\x9D", "<w:ind w:left=\"720\"/>") +
                       line("\"" + words(60) + " it's") + line("\"" + words(60) + ".\" (Hart 12).") +
                       line("\"A Raisin in the Sun\" by Lorraine Hansberry " + words(60)),
                   NORMAL);
    ASSERT_EQ(prof.block_quote_candidates.size(), 5u);
    // The first number is the paragraph's place in the document, counted from 0, so the dropped
    // paragraph still takes up a place. A paragraph that writes no left indent has none here, as
    // opposed to an indent of 0.
    EXPECT_EQ(prof.block_quote_candidates[0], (BlockQuoteCandidate{1, 50, std::nullopt, false}));
    EXPECT_EQ(prof.block_quote_candidates[1], (BlockQuoteCandidate{2, 60, 0.5, true}));
    // Quoted is a paragraph the quotation closes, a citation after it at most:
    // an apostrophe or a quoted title at its start makes none.
    EXPECT_FALSE(prof.block_quote_candidates[2].has_quote);
    EXPECT_TRUE(prof.block_quote_candidates[3].has_quote);
    EXPECT_FALSE(prof.block_quote_candidates[4].has_quote);
}

// The one paragraph in a heading style is the reference heading, which doesn't count, so the
// measuring turns to bold lines typed as headings. Introduction and Method are 28 half points, 14
// pt. The title at 18 pt looks just like them and would add a second format or distort this one.
TEST(MeasureHeadings, PseudoPassWhenNoStyledHeadingIsEligible) {
    const std::string styles = NORMAL + style("paragraph", "Heading1", "heading 1", "");
    const std::string body =
        p(r("Sleep and Memory", "<w:b/><w:sz w:val=\"36\"/>"), "<w:jc w:val=\"center\"/>") +
        p(r("Introduction", "<w:b/><w:sz w:val=\"28\"/>")) + paras(2) +
        p(r("Method", "<w:b/><w:sz w:val=\"28\"/>")) + paras(1) +
        line("References", "<w:pStyle w:val=\"Heading1\"/>") +
        line("Doe, J. (2020). A study of things. Press.");
    const DocumentProfile prof = profile_of(body, styles);
    EXPECT_EQ(prof.doc_title_index, 0);
    EXPECT_EQ(prof.heading_levels_used, 0);  // the reference heading is no level
    EXPECT_TRUE(prof.heading_formats_are_pseudo);
    ASSERT_EQ(prof.heading_formats.size(), 1u);  // the title is left out
    EXPECT_EQ(prof.heading_formats.at(1).size_pt, 14.0);
    EXPECT_EQ(prof.heading_formats.at(1).alignment, "left");
}

// AuthorName has an outline level of 0, the same as a first-level heading, and Title stands above
// everything else. If either were counted, level 1 would hold a left-aligned paragraph beside
// Method, the heading that is aligned right.
TEST(MeasureHeadings, StyledPassSkipsTheTitleAndFrontMatterStyles) {
    const std::string styles =
        NORMAL + style("paragraph", "Title", "Title", "") +
        style("paragraph", "AuthorName", "Author Name", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
        style("paragraph", "Heading2", "heading 2", "") + style("paragraph", "Heading1", "heading 1", "");
    const std::string body = line("The Paper", "<w:pStyle w:val=\"Title\"/>") +
                             line("Jane Doe", "<w:pStyle w:val=\"AuthorName\"/>") +
                             line("Background", "<w:pStyle w:val=\"Heading2\"/>") + paras(1) +
                             line("Method", "<w:pStyle w:val=\"Heading1\"/><w:jc w:val=\"right\"/>") +
                             paras(1);
    const DocumentProfile prof = profile_of(body, styles);
    EXPECT_FALSE(prof.heading_formats_are_pseudo);
    ASSERT_EQ(prof.heading_formats.size(), 2u);
    // Background, a second-level heading, comes first in the document, yet level 1 is the first
    // key: the formats are ordered by level and not by appearance.
    EXPECT_EQ(prof.heading_formats.begin()->first, 1);
    EXPECT_EQ(prof.heading_formats.at(1).alignment, "right");  // Method, not the Title
    EXPECT_EQ(prof.heading_levels_used, 2);
}

TEST(MeasureHeadersFooters, FieldsTypedNumbersAndHeaderDistance) {
    DocxBuilder b;
    // Adding a header or footer returns the relationship id that the section has to name, so both
    // must be added before the body text is put together, and to the same builder that later
    // writes the paper.
    const std::string typed = b.header(line("Page 3", "<w:jc w:val=\"center\"/>"));
    const std::string field = b.footer(p(fixtures::page_field("3"), "<w:jc w:val=\"both\"/>"));
    // The first section has margins but no header distance and no references. The distance must
    // then be looked for further on, where 720 / 1440 gives 0.5 inch.
    const std::string body = paras(1) + p(r("Body"), "<w:sectPr><w:pgMar w:top=\"1440\"/></w:sectPr>") +
                             paras(1) +
                             sect("<w:headerReference w:type=\"default\" r:id=\"" + typed +
                                  "\"/><w:footerReference w:type=\"default\" "
                                  "r:id=\"" +
                                  field + "\"/><w:pgMar w:top=\"1440\" w:header=\"720\"/>");
    const std::string path = testing::temp_path("hf.docx");
    docx::write_file_bytes(path, b.body(body).styles(NORMAL).bytes());
    const DocumentProfile prof = read_docx(path);
    EXPECT_TRUE(prof.page_number_present);
    EXPECT_EQ(prof.page_number_in, "footer");  // a field wins over a typed number
    // The alignment of the page number keeps the word written in the XML, "both", while
    // body_alignment reports the same setting as "justify". Code that compares the two has to
    // allow for this.
    EXPECT_EQ(prof.page_number_alignment, "both");
    EXPECT_EQ(prof.page_number_right_aligned, false);
    EXPECT_FALSE(prof.page_number_is_static);
    // The typed number is still recorded as text when the field decides where the page number is,
    // so both can be read side by side.
    EXPECT_EQ(prof.page_number_static_text, "Page 3");
    EXPECT_EQ(prof.header_text, "Page 3");
    EXPECT_EQ(prof.header_distance_in, 0.5);  // from the second section
}

// A page number after two tabs is pushed to the right margin unless the
// text before the tabs, as wide as its face draws it, carries the tabs past
// the line's end: fifty Times capitals draw 533 pt at 12 pt, where half an
// em a character would make them 300 pt.
TEST(MeasureHeadersFooters, TabsCarryThePageNumberAsFarAsTheTextBeforeThemIsDrawn) {
    struct Case {
        const char* label;
        std::string before;
        const char* alignment;
    };
    const Case cases[] = {
        {"a short running head", "SLEEP AND MEMORY", "right"},
        {"a running head wider than the stops leave", std::string(50, 'M'), "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new builder for each case, so that each paper has just the one header under test.
        DocxBuilder b;
        // Font and size are written on the run because the width of the text depends on both, and
        // NORMAL gives neither.
        const std::string times =
            "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/>";
        // The paragraph writes no alignment, so "right" can come from nothing but the two tabs
        // between the text and the number.
        const std::string header =
            b.header(p(r(c.before, times) + "<w:r><w:tab/><w:tab/></w:r>" + fixtures::page_field("2")));
        const std::string body =
            paras(1) + sect("<w:headerReference w:type=\"default\" r:id=\"" + header + "\"/>");
        const std::string path = testing::temp_path("tabbed-header.docx");
        docx::write_file_bytes(path, b.body(body).styles(NORMAL).bytes());
        EXPECT_EQ(read_docx(path).page_number_alignment, c.alignment);
    }
}

// The cover's own section keeps its headers, and they are not read: its
// centred number, its header text and its blank first page count for
// nothing; the text's right-aligned number is the paper's.
TEST(MeasureHeadersFooters, TheCoversOwnSectionIsNotRead) {
    DocxBuilder b;
    // The cover's default header carries both things that could leak into the result, a text and a
    // centred number. Its first-page header is blank, and the text's own header has a number at
    // the right and no words.
    const std::string cover_header =
        b.header(p(r("Northfield University") + fixtures::page_field("1"), "<w:jc w:val=\"center\"/>"));
    const std::string cover_first = b.header(line(""));
    const std::string text_header = b.header(p(fixtures::page_field("2"), "<w:jc w:val=\"right\"/>"));
    // A thesis cover with a centred line at top and bottom and label lines between them that end
    // in a colon. The section is recognised as a cover from lines like these, as no style marks
    // it.
    const std::string cover = line("本科生毕业论文", "<w:jc w:val=\"center\"/>") + line("姓    名：") +
                              line("学    号：") + line("导师姓名：") +
                              line("二〇二二年六月", "<w:jc w:val=\"center\"/>");
    // The empty paragraph closes the cover's section, and w:titlePg there makes its first page use
    // the blank header. If that section were read, the header text would be the university's name,
    // the alignment centred, and the number missing on the first page.
    const std::string body =
        cover +
        p("", "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + cover_header +
                  "\"/><w:headerReference w:type=\"first\" r:id=\"" + cover_first +
                  "\"/><w:titlePg/></w:sectPr>") +
        line("Students who read for pleasure at least one hour a week rated their own confidence higher.") +
        sect("<w:headerReference w:type=\"default\" r:id=\"" + text_header + "\"/>");
    const std::string path = testing::temp_path("cover-headers.docx");
    docx::write_file_bytes(path, b.body(body).styles(NORMAL).bytes());
    const DocumentProfile prof = read_docx(path);
    EXPECT_EQ(prof.cover_sections, 1);
    EXPECT_TRUE(prof.page_number_present);
    EXPECT_EQ(prof.page_number_alignment, "right");
    EXPECT_EQ(prof.header_text, "");
    EXPECT_FALSE(prof.page_number_missing_on_first_page);
}

TEST(MeasureAbstract, StyledHeadingBodyAndKeywords) {
    // AbsText is based on Heading1, which is based on Normal. Its paragraphs therefore get bold
    // from the middle of the chain and 11 pt from its end, so one paragraph shows that both are
    // followed all the way.
    const std::string styles =
        style("paragraph", "Normal", "Normal", "<w:rPr><w:sz w:val=\"22\"/></w:rPr>", "w:default=\"1\"") +
        style("paragraph", "Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/><w:rPr><w:b/></w:rPr>") +
        style("paragraph", "AbsText", "Abstract Text", "<w:basedOn w:val=\"Heading1\"/>");
    // The three abstract paragraphs disagree on purpose, so each measure is settled by two against
    // one: 12, 11 and 12 pt; not bold, bold and not bold; justified, left and justified. The
    // keywords line ends the abstract and is measured by itself, with italic read from its label
    // and not from the words after it.
    const std::string body =
        line("Title of the paper") +
        p(r("Abstract"), "<w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/><w:jc w:val=\"center\"/>") +
        p(r("First abstract paragraph.", "<w:sz w:val=\"24\"/>"), "<w:jc w:val=\"both\"/>") +
        p(r("Second abstract paragraph, its style bold through its base."), "<w:pStyle w:val=\"AbsText\"/>") +
        p(r("Third abstract paragraph.", "<w:sz w:val=\"24\"/>") + r(" bold later", "<w:b/>"),
          "<w:jc w:val=\"both\"/>") +
        p(r("Keywords:", "<w:i/>") + r(" sleep, memory")) +
        line("Introduction", "<w:pStyle w:val=\"Heading1\"/>") + paras(1);
    const DocumentProfile prof = profile_of(body, styles);
    EXPECT_TRUE(prof.has_abstract);
    EXPECT_EQ(prof.abstract_new_page, true);
    EXPECT_EQ(prof.abstract_heading_alignment, "center");
    EXPECT_EQ(prof.abstract_heading_bold, true);
    EXPECT_EQ(prof.abstract_font_size_pt, 12.0);  // 12, 11 (from the style chain), 12
    EXPECT_EQ(prof.abstract_bold, false);         // the first run of the third is not bold
    EXPECT_EQ(prof.abstract_alignment, "justify");
    EXPECT_EQ(prof.keywords_label_italic, true);
    EXPECT_EQ(prof.keywords_indent_in, 0.0);
    // The page break belongs to the abstract's heading. Introduction follows the keywords line
    // without a break, so the body doesn't start a page.
    EXPECT_EQ(prof.text_break_before, false);
}

// The abstract is found by its heading, but the next paragraph is a heading too, so there is no
// text to measure. The details stay unset, and that includes abstract_new_page: it is unknown
// here, not false.
TEST(MeasureAbstract, HeadingFollowedByAHeadingWritesNothing) {
    const std::string styles = NORMAL + style("paragraph", "Heading1", "heading 1", "");
    const DocumentProfile prof =
        profile_of(line("Abstract", "<w:pStyle w:val=\"Heading1\"/>") +
                       line("Introduction", "<w:pStyle w:val=\"Heading1\"/>") + paras(1),
                   styles);
    EXPECT_TRUE(prof.has_abstract);
    EXPECT_EQ(prof.abstract_font_size_pt, std::nullopt);
    EXPECT_EQ(prof.abstract_first_line_indent_in, std::nullopt);
    EXPECT_EQ(prof.abstract_new_page, std::nullopt);
}

// Where the body begins after the abstract, read as Word draws the page:
// the abstract block ends at its keywords line or at a page break, and a
// thesis's abstract in its other language is not the body.
TEST(MeasureAbstract, TheBodyStartsAfterTheAbstractBlock) {
    // H1Break carries its page break in the style, so the paragraph that uses it has no break of
    // its own to be found.
    const std::string styles = NORMAL + style("paragraph", "Heading1", "heading 1", "") +
                               style("paragraph", "H1Break", "h1-pagebreak",
                                     "<w:basedOn w:val=\"Heading1\"/><w:pPr><w:pageBreakBefore/></w:pPr>");
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    // A paragraph with a page break and no text. It is a paragraph of its own between the abstract
    // and the body, and must be taken neither for abstract text nor for the start of the body.
    const std::string page_break = p("<w:r><w:br w:type=\"page\"/></w:r>");
    struct Case {
        const char* name;
        std::string body;
        bool text_break_before;
    };
    // In the first four cases a break stands between the end of the abstract and the body, written
    // as a paragraph of its own or through H1Break. In the last, the break separates the Chinese
    // abstract from the English one, while Introduction follows its keywords line directly. Taking
    // the second abstract for the body would make that case true.
    const Case cases[] = {
        {"keywords line, page break, title over the text",
         line("Abstract", h1) + line("We study things.") + line("Keywords: a, b") + page_break +
             line("A Study of Things") + paras(2) + line("Method", h1) + paras(1),
         true},
        {"a page break with no keywords line",
         line("Abstract", h1) + line("We study things.") + page_break + paras(2) + line("Method", h1), true},
        {"a Keywords heading with its line",
         line("Abstract", h1) + line("We study things.") + line("Keywords", h1) + line("sleep, memory") +
             page_break + paras(2) + line("Method", h1),
         true},
        {"a word count closes the abstract's page, the body's style breaks the page",
         line("Abstract", h1) + line("We study things.") + line("Keywords: a, b") + line("Word count: 4683 words") +
             line("A Study of Things", "<w:pStyle w:val=\"H1Break\"/>") + paras(2),
         true},
        {"second-language abstract on a page of its own, the body not",
         line("摘要", h1) + line("本文研究。") + line("关键词：甲，乙") + page_break + line("Abstract", h1) +
             line("We study things.") + line("Keywords: a, b") + line("Introduction", h1) + paras(1),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentProfile prof = profile_of(c.body, styles);
        EXPECT_TRUE(prof.has_abstract);
        EXPECT_EQ(prof.text_break_before, c.text_break_before);
    }
}

// On this path a value that can't be read is not skipped: "maybe" is no on/off value, and the
// whole read ends with an exception. The length and header distance tests below show values that
// are passed over instead, so which of the two happens depends on where the value stands.
TEST(MeasureFailures, AnUnreadableValueOutsideAGuardEndsTheRead) {
    // The italic test of the reference entries is not guarded.
    const std::string body =
        line("References") + p(r("Doe, J. (2020). A study of things. Press.", "<w:i w:val=\"maybe\"/>"));
    try {
        // The result is dropped because the call is expected to throw. If it returns, the next
        // line fails the test, and an exception of another type gets past the catch and fails it
        // too.
        profile_of(body, NORMAL);
        FAIL() << "the read went on";
    } catch (const DocxReadError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Cannot parse the Word document content: "))
            << e.what();
    }
}

TEST(MeasureBody, AFirstLineIndentedByALeadingTabReadsAsIndented) {
    // No w:ind is written anywhere. The tab at the start moves the first line to the default tab
    // stop, half an inch in, and two such paragraphs outvote the flush one.
    const std::string tabbed = p("<w:r><w:tab/></w:r>" + r("A paragraph indented the way many students do it."));
    EXPECT_EQ(profile_of(tabbed + tabbed + line("One flush paragraph."), NORMAL).first_line_indent_in, 0.5);
}

// Three paragraphs of running text have to win against eight list items and nine appendix lines.
// The others have a line spacing of 276 / 240 = 1.15, so counting either group would be enough to
// lose the 480 / 240 = 2.0 and the half-inch first line.
TEST(MeasureBody, ListItemsAndAppendixItemsDoNotOutvoteTheBody) {
    const std::string body_ppr = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/>";
    const std::string single = "<w:spacing w:line=\"276\" w:lineRule=\"auto\"/>";
    std::string body;
    for (int k = 0; k < 3; ++k) body += line("A paragraph of the paper's running text, double-spaced and indented.", body_ppr);
    // Eight bullets drawn with a hanging indent.
    for (int k = 0; k < 8; ++k)
        body += line("A point made in a bulleted list.",
                     single + "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                              "<w:ind w:left=\"720\" w:hanging=\"360\"/>");
    // The reference heading and the appendix heading are plain lines without a style. They part
    // the running text from what follows it, and the nine questions after "Appendix" have to be
    // seen as lying outside the body.
    body += line("References") + line("Smith, J. (2019). A study of things. Journal of Things, 1(2), 3-4.");
    body += line("Appendix");
    for (int k = 0; k < 9; ++k) body += line("How often did you study during the lockdown period at home?", single);
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"o\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    const std::string path = testing::temp_path("paper.docx");
    docx::write_file_bytes(path, DocxBuilder().body(body).styles(NORMAL).numbering(numbering).bytes());
    const DocumentProfile prof = read_docx(path);
    EXPECT_EQ(prof.line_spacing, 2.0);
    EXPECT_EQ(prof.first_line_indent_in, 0.5);
}

// What the fix keeps its hands off is not measured for the body indents:
// list items (their hanging indent draws the label), quotes in a quote
// style, and, for the first line, rows laid out in columns with tabs.
TEST(MeasureBody, TheBodyIndentIsNotMeasuredFromWhatKeepsItsOwn) {
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"o\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    // The items have double spacing on purpose. They are left out for the indents but still used
    // for the line spacing, and the 2.0 expected below could come from nowhere else in a paper
    // made of items alone.
    const std::string item_ppr = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>"
                                 "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                                 "<w:ind w:left=\"720\" w:hanging=\"360\"/>";
    const std::string styles = NORMAL + style("paragraph", "Quote", "Quote", "<w:pPr><w:ind w:left=\"864\"/></w:pPr>");
    const std::string quote = line("A line quoted from another writer, set apart.", "<w:pStyle w:val=\"Quote\"/>");
    // The row begins with text and has its tabs between the cells, unlike a paragraph that a
    // leading tab indents. It writes no indent, so counted for the first line it would vote for 0.
    const std::string row = p(r("w") + "<w:r><w:tab/></w:r>" + r("10.0.0.40") + "<w:r><w:tab/></w:r>" + r("3.24"));
    const std::string body = line("Running text of the paper, indented.", "<w:ind w:firstLine=\"720\"/>");
    // Reads a body with the styles and numbering of this test, so that the three papers below
    // differ in nothing but their paragraphs.
    auto read = [&](const std::string& b) {
        const std::string path = testing::temp_path("kept.docx");
        docx::write_file_bytes(path, DocxBuilder().body(b).styles(styles).numbering(numbering).bytes());
        return read_docx(path);
    };
    std::string items;
    for (int k = 0; k < 4; ++k) items += line("A point made in a bulleted list.", item_ppr);
    const DocumentProfile only_items = read(items);
    // Unset and not 0: all paragraphs were left out, so nothing is known about the body's indent.
    // A 0 would claim that the body was seen to stand flush.
    EXPECT_EQ(only_items.first_line_indent_in, std::nullopt);
    EXPECT_EQ(only_items.body_left_indent_in, std::nullopt);
    EXPECT_EQ(only_items.line_spacing, 2.0);  // spacing is still read from them
    const DocumentProfile only_quotes = read(quote + quote);
    EXPECT_EQ(only_quotes.first_line_indent_in, std::nullopt);
    EXPECT_EQ(only_quotes.body_left_indent_in, std::nullopt);
    // For the first line a single paragraph is left, and its 0.5 stands against three rows that
    // would say 0. For the left indent the paragraph and the rows all say 0, while the items at
    // 0.5 and the quotes at 0.6 inch stay out.
    const DocumentProfile with_rows = read(body + items + quote + quote + row + row + row);
    EXPECT_EQ(with_rows.first_line_indent_in, 0.5);
    EXPECT_EQ(with_rows.body_left_indent_in, 0.0);  // the rows count for the left indent
}

// Paragraphs that are no running text keep their author's first line and the
// fix writes no body indent on them: they do not outvote the running text
// it indents, so a fixed copy reads as it was written.
TEST(MeasureBody, WhatIsNoRunningTextDoesNotOutvoteTheBodyIndent) {
    const std::string indented = "<w:ind w:firstLine=\"720\"/>";
    // Long enough to pass as running text, and the source of the half-inch indent that both cases
    // must report.
    const std::string running = line(
        "Running text of the paper, long enough to be read as a paragraph of the body rather than a short line of its "
        "opening block.",
        indented);
    struct Case {
        const char* name;
        std::string body;
    };
    // Set in from the left as a block with no first-line indent, so if measured it would count as
    // a vote for 0.
    const std::string block = line(
        "A passage quoted at length, set in from the left margin as a whole block by its author.",
        "<w:ind w:left=\"720\"/>");
    // In each case the flush paragraphs would win if all were counted. The first has three
    // indented paragraphs against four that start in lower case and carry on a sentence. The
    // second has four against three quotations and two flush paragraphs; without the quotations it
    // is four to two.
    const Case cases[] = {
        {"paragraphs that go on with the sentence above",
         running + line("where the sum runs over every student in the sample, and the weights are those of the first "
                        "survey, as set out above.") +
             running +
             line("which the second study confirms for every school it asked, with one exception that the last "
                  "section takes up.") +
             running +
             line("as the table shows, the answers of the first year and of the last differ most, and the others "
                  "lie between.") +
             line("and so the gap closes, as the figures of the next section show for every year that was asked.")},
        {"a few block quotations",
         running + block + running + block + running + block + running +
             line("A paragraph its author left flush, long enough to be running text of the paper and read as "
                  "such by the check.") +
             line("Another paragraph its author left flush, long enough to be running text of the paper and read "
                  "as such.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(profile_of(c.body, NORMAL).first_line_indent_in, 0.5);
    }
}

TEST(MeasureBody, AnswerScalesDoNotOutvoteTheBody) {
    const std::string body_ppr = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/>";
    const std::string single = "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"center\"/>";
    std::string body;
    for (int k = 0; k < 3; ++k) body += line("A paragraph of the paper's running text, double-spaced and indented.", body_ppr);
    // Each round adds three short centred lines, so the scales come to nine against three
    // paragraphs of text. Counted as body, they would change all three results: single spacing, no
    // first-line indent and centred. The kinds differ, with bare numbers, words around an ellipsis
    // and words parted by tabs, so that no single pattern covers them.
    for (int k = 0; k < 3; ++k) {
        body += line("1     2     3     4     5", single);
        body += line("Strongly disagree \u2026 Strongly agree", single);
        body += p(r("Never") + "<w:r><w:tab/></w:r>" + r("Sometimes") + "<w:r><w:tab/></w:r>" + r("Always"), single);
    }
    const DocumentProfile prof = profile_of(body, NORMAL);
    EXPECT_EQ(prof.line_spacing, 2.0);
    EXPECT_EQ(prof.first_line_indent_in, 0.5);
    EXPECT_EQ(prof.body_alignment, "left");
}

// Two of the three paragraphs are moved in by 720 twips, so the half inch wins. In the second
// paper no paragraph writes an indent and the result is 0.0, since body text was there to be
// measured; a paper of list items alone gives no value.
TEST(MeasureBody, TheLeftIndentOfBodyParagraphs) {
    const std::string block = "<w:ind w:left=\"720\"/>";
    EXPECT_EQ(profile_of(paras(1) + line("Moved in as a block.", block) + line("And so is this one.", block), NORMAL)
                  .body_left_indent_in,
              0.5);
    EXPECT_EQ(profile_of(paras(2), NORMAL).body_left_indent_in, 0.0);
}

TEST(MeasureAbstract, ALabelWithNoTextAfterIt) {
    const std::string styles = NORMAL + style("paragraph", "Heading1", "heading 1", "");
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    // The label can be a styled heading or a plain line, and what follows it can be another
    // heading or the keywords line. In both papers there is no text in between, which is what
    // makes the label stand alone.
    EXPECT_TRUE(profile_of(line("Abstract", h1) + line("Introduction", h1) + paras(1), styles).abstract_label_only);
    EXPECT_TRUE(profile_of(line("Abstract") + line("Keywords: a, b") + paras(1), styles).abstract_label_only);
    // Text after the label with no keywords line to end it: the keywords line is what is missing.
    const DocumentProfile unended = profile_of(line("Abstract") + paras(3), styles);
    EXPECT_TRUE(unended.has_abstract);
    EXPECT_FALSE(unended.abstract_label_only);
}

TEST(MeasureFailures, ALengthTooLargeForTheLayerIsNotSetAndTheReadGoesOn) {
    // Twenty digits, more than a signed 64-bit integer can hold. The top margin further down is a
    // smaller number that does fit in 64 bits but is just as unusable as a length, so both kinds
    // of excess are covered.
    const std::string huge = "12345678901234567890";
    const DocumentProfile prof = profile_of(
        line("First body paragraph.", "<w:ind w:firstLine=\"" + huge + "\"/>") +
            line("Second body paragraph.", "<w:ind w:firstLine=\"" + huge + "\"/>") +
            line("Third body paragraph.", "<w:ind w:firstLine=\"720\"/>") +
            sect("<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1000000000000000\" w:bottom=\"1440\" "
                 "w:left=\"1440\" w:right=\"" + huge + "\"/>"),
        NORMAL);
    EXPECT_EQ(prof.margins.at("top"), std::nullopt);
    EXPECT_EQ(prof.margins.at("right"), std::nullopt);
    // One bad side doesn't spoil the others: the left margin in the same element is still read, as
    // is the page size beside it.
    EXPECT_EQ(prof.margins.at("left"), 1.0);
    EXPECT_EQ(prof.first_line_indent_in, 0.0);  // two unset indents count 0.0
    EXPECT_EQ(prof.paper_size, "Letter");
}

// The header distance "abc" can't be read and stays unset. It stands in the same section
// properties as the header reference, so if the failure ended the whole step, the page number and
// its alignment would be lost with it.
TEST(MeasureFailures, AnUnreadableHeaderDistanceLeavesTheRestOfTheStep) {
    DocxBuilder b;
    const std::string header = b.header(p(fixtures::page_field("1"), "<w:jc w:val=\"right\"/>"));
    const std::string body = paras(1) + sect("<w:headerReference w:type=\"default\" r:id=\"" + header +
                                             "\"/><w:pgMar w:top=\"1440\" w:header=\"abc\"/>");
    const std::string path = testing::temp_path("bad-header-distance.docx");
    docx::write_file_bytes(path, b.body(body).styles(NORMAL).bytes());
    const DocumentProfile prof = read_docx(path);
    EXPECT_EQ(prof.header_distance_in, std::nullopt);
    EXPECT_TRUE(prof.page_number_present);
    EXPECT_EQ(prof.page_number_alignment, "right");
}

}  // namespace
}  // namespace mq::engine
