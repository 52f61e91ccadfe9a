#include "engine/locators/page_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "docx/schema_order.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;

std::string section_break(std::string_view type) {
    std::string sect = "<w:sectPr>";
    if (!type.empty()) sect += "<w:type w:val=\"" + std::string(type) + "\"/>";
    return sect + "</w:sectPr>";
}

std::string empties(int n, std::string_view ppr = {}) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para("", ppr);
    return out;
}

// Double-spaced 12 pt lines on Letter with 1-inch margins: about 23 lines a page.
const std::string DOUBLE = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
const std::string STYLES = normal_style("<w:rPr><w:sz w:val=\"24\"/></w:rPr>") +
                           pstyle("Chapter", "Chapter", "<w:pPr><w:pageBreakBefore/></w:pPr>") +
                           pstyle("KeepNext", "Keep", "<w:pPr><w:keepNext/></w:pPr>") +
                           pstyle("Web", "Normal (Web)",
                                  "<w:pPr><w:spacing w:before=\"100\" w:beforeAutospacing=\"1\" w:after=\"100\" "
                                  "w:afterAutospacing=\"1\"/></w:pPr>");

const std::string WEB = "<w:pStyle w:val=\"Web\"/>";

struct FlowCase {
    const char* name;
    std::string body;  // the last paragraph is the one asked about
    bool new_page;
};

TEST(PageFlow, WhereTheLastParagraphStarts) {
    const std::string next = section_break("nextPage");
    const FlowCase cases[] = {
        {"plain text follows text", para("One.") + para("Two."), false},
        {"w:lastRenderedPageBreak is no break",
         para("One.") + para_xml("<w:r><w:lastRenderedPageBreak/><w:t>Two.</w:t></w:r>"), false},
        {"page break before, own", para("One.") + para("Two.", "<w:pageBreakBefore/>"), true},
        {"page break before from the style", para("One.") + para("Two.", "<w:pStyle w:val=\"Chapter\"/>"), true},
        {"own property switches the style's off",
         para("One.") + para("Two.", "<w:pStyle w:val=\"Chapter\"/><w:pageBreakBefore w:val=\"0\"/>"), false},
        {"page break in an empty paragraph between",
         para("One.") + para("") + para_xml("<w:r><w:br w:type=\"page\"/></w:r>") + para("") + para("Two."), true},
        {"page break before on an empty paragraph between",
         para("One.") + para("", "<w:pageBreakBefore/>") + para("Two."), true},
        {"section break, type absent", para("One.", section_break("")) + para("Two.") + next, true},
        {"section break, nextPage", para("One.", next) + para("Two.") + next, true},
        {"section break, oddPage", para("One.", section_break("oddPage")) + para("Two.") + next, true},
        {"section break, evenPage", para("One.", section_break("evenPage")) + para("Two.") + next, true},
        {"continuous section break", para("One.", next) + para("Two.") + section_break("continuous"), false},
        {"section break in an empty paragraph between",
         para("One.") + para("", section_break("")) + para("Two.") + next, true},
        {"empty paragraphs push the text to the next page",
         para("Title", DOUBLE) + empties(25, DOUBLE) + para("Abstract", DOUBLE), true},
        {"a few empty paragraphs do not", para("Title", DOUBLE) + empties(5, DOUBLE) + para("Abstract", DOUBLE),
         false},
        {"single spacing needs more of them", para("Title") + empties(25) + para("Abstract"), false},
        // 14 pt a side where spaced automatically, not the 5 pt written beside the flag...
        {"auto-spaced empty paragraphs push the text",
         para("Title", WEB) + empties(24, WEB) + para("Abstract", WEB), true},
        // ...and only the larger side between two neighbours.
        {"auto-spaced neighbours share their space", para("Title", WEB) + empties(20, WEB) + para("Abstract", WEB),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(c.body).styles(STYLES));
        const auto paras = doc.paragraphs();
        std::size_t last = paras.size() - 1;
        while (last > 0 && paras[last].text().empty()) --last;
        EXPECT_EQ(starts_new_page(paras, last), c.new_page);
    }
}

// Where a page break written on the paragraph would leave a blank page.
TEST(PageFlow, AParagraphRightAfterANewPageSectionBreakAlreadyStartsItsPage) {
    const std::string next = section_break("nextPage");
    const FlowCase cases[] = {
        {"right after a new-page section break", para("One.", next) + para("Two.") + next, true},
        {"type absent is a new page", para("One.", section_break("")) + para("Two.") + next, true},
        {"after an empty paragraph holding the break", para("One.") + para("", next) + para("Two.") + next, true},
        {"a continuous break", para("One.", next) + para("Two.") + section_break("continuous"), false},
        {"a paragraph between", para("One.", next) + para("Between.") + para("Two.") + next, false},
        {"no section break", para("One.") + para("Two."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(c.body).styles(STYLES));
        const auto paras = doc.paragraphs();
        EXPECT_EQ(starts_section_on_new_page(paras.back()), c.new_page);
    }
}

// A converter leaves the page's header line typed at the top of each new
// section: the heading under it still opens its page, a line of real text
// above it does not.
TEST(PageFlow, ARunningHeadTypedAtThePageTopIsNoContent) {
    const std::string head = "SHORT TITLE OF THE PAPER";
    struct Case {
        const char* name;
        std::string header;  // the header part's paragraphs
        std::string above;   // what stands between the section break and the heading
        std::string type;    // of the section after the break
        bool new_page;
    };
    const std::string tab_and_page = "<w:r><w:tab/></w:r>" + complex_field("PAGE", "27");
    const Case cases[] = {
        {"the header's text typed, a tab after it", para_xml(run(head) + tab_and_page),
         para_xml(run(head + " ") + "<w:r><w:tab/><w:t xml:space=\"preserve\"> </w:t></w:r>"), "nextPage", true},
        {"an empty paragraph under the typed line", para(head), para(head) + para(""), "", true},
        {"the title in other letters is content", para(head), para("Short Title of the Paper"), "nextPage", false},
        {"a sentence is content", para(head), para("This sentence stands above the heading."), "nextPage", false},
        {"the line and a sentence under it", para(head), para(head) + para("Text."), "nextPage", false},
        {"no page starts there", para(head), para(head), "continuous", false},
        {"no header", "", para(head), "nextPage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        std::string refs;
        if (!c.header.empty()) refs = "<w:headerReference w:type=\"default\" r:id=\"" + b.header(c.header) + "\"/>";
        const std::string first = "<w:sectPr>" + refs + "</w:sectPr>";
        std::string second = "<w:sectPr>" + refs;
        if (!c.type.empty()) second += "<w:type w:val=\"" + c.type + "\"/>";
        second += "</w:sectPr>";
        auto doc = open(b.body(para("Text of the paper.") + para("", first) + c.above + para("References") + second)
                            .styles(STYLES));
        const auto paras = doc.paragraphs();
        ASSERT_EQ(paras.back().text(), "References");
        EXPECT_EQ(starts_new_page(paras, paras.size() - 1), c.new_page);
        EXPECT_EQ(starts_new_page(paras, paras.size() - 1, false), c.new_page);
    }
}

// The page a heading opens may begin with what heads it: a thesis's title
// over its second-language abstract, a converted page's header line that
// repeats the heading. The break above them opens the heading's page, and
// a break for the heading belongs above them, never between.
TEST(PageFlow, HeadingsOverAHeadingOpenItsPage) {
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    const std::string styles = STYLES + pstyle("Heading1", "heading 1", "<w:pPr><w:keepNext/></w:pPr>");
    const std::string next = section_break("nextPage");
    struct Case {
        const char* name;
        std::string body;  // the last paragraph is the one asked about
        bool new_page;
        std::size_t top;  // where its page should begin
    };
    const Case cases[] = {
        {"a title with its break over the heading",
         para("Text.") + para("A Title", h1 + "<w:pageBreakBefore/>") + para("") + para("Abstract", h1), true, 1},
        {"a title over the heading, no break", para("Text.") + para("A Title", h1) + para("Abstract", h1), false, 1},
        {"a header line and a title at a section's top",
         para("Text.", next) + para("ABSTRACT") + para("") + para("A Title", h1) + para("") + para("Abstract", h1) +
             next,
         true, 1},
        {"text under a heading that opens a page does not open one",
         para("Text.") + para("Abstract", h1 + "<w:pageBreakBefore/>") + para("We study things."), false, 2},
        {"a sentence between", para("Text.") + para("A Title", h1 + "<w:pageBreakBefore/>") + para("A sentence.") +
                                   para("Abstract", h1),
         false, 3},
        {"a header line over two headings at a section's top",
         para("Text.", next) + para("ABSTRACT") + para("Part One", h1) + para("A Title", h1) + para("Abstract", h1) +
             next,
         true, 1},
        {"no more than two headings",
         para("Text.") + para("Part One", h1 + "<w:pageBreakBefore/>") + para("Chapter 1", h1) + para("A Title", h1) +
             para("Abstract", h1),
         false, 2},
        {"never the first text of the body", para("A Title", h1) + para("Abstract", h1), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(c.body).styles(styles));
        const auto paras = doc.paragraphs();
        std::size_t last = paras.size() - 1;
        while (last > 0 && paras[last].text().empty()) --last;
        EXPECT_EQ(starts_new_page(paras, last, false), c.new_page);
        EXPECT_EQ(page_top_for(paras, last), c.top);
    }
    // Never above the floor (the title page's end).
    auto doc = open(testing::DocxBuilder().body(para("Text.") + para("A Title", h1) + para("Abstract", h1)).styles(styles));
    EXPECT_EQ(page_top_for(doc.paragraphs(), 2, 2), 2u);
}

// Whether a line heads what follows is kept between the fix's writes: an
// edit of what it reads (alignment, the text, the runs' bold) changes the
// answer, one of what it does not read (spacing, the keep flags) keeps it.
TEST(PageFlow, HeadsTheNextFollowsEditsOfWhatItReads) {
    auto doc = open(testing::DocxBuilder()
                        .body(para_xml(run("Method", "<w:b/><w:sz w:val=\"24\"/>"), "<w:jc w:val=\"center\"/>") +
                              para("Text under it."))
                        .styles(STYLES));
    docx::Paragraph p = doc.paragraphs().at(0);
    docx::Run r = p.runs().at(0);
    auto ppr_child = [&](std::string_view name) { return p.get_or_add_ppr().get_or_add(docx::w(name), docx::order::ppr()); };
    struct Step {
        const char* name;
        std::function<void()> edit;
        bool heads;
    };
    const Step steps[] = {
        {"as written: short, bold, centred", [] {}, true},
        {"space after", [&] { ppr_child("spacing").set_attr(docx::w("after"), "240"); }, true},
        {"kept with the next", [&] { ppr_child("keepNext"); }, true},
        {"set left", [&] { ppr_child("jc").set_attr(docx::w("val"), "left"); }, false},
        {"centred again", [&] { ppr_child("jc").set_attr(docx::w("val"), "center"); }, true},
        {"a sentence's end", [&] { r.set_text("Method."); }, false},
        {"its own words again", [&] { r.set_text("Method"); }, true},
        {"bold taken off", [&] { r.rpr().child(docx::w("b")).remove(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        EXPECT_EQ(heads_the_next(p), step.heads);
    }
}

// The page-start answers are kept across the writers' edits of what they do
// not read (spacing, keep flags) and read again after those they do: the
// estimated flow after a spacing edit, the breaks after an edit of a break,
// a text or a style, whether of the paragraph asked about or of one above.
TEST(PageFlow, StartsNewPageFollowsEditsOfWhatItReads) {
    auto doc = open(testing::DocxBuilder()
                        .body(para("Title", DOUBLE) + empties(2, DOUBLE) + para("Abstract", DOUBLE))
                        .styles(STYLES));
    const auto paras = doc.paragraphs();
    ASSERT_EQ(paras.size(), 4u);
    docx::Paragraph title = paras[0], gap = paras[2], abstract = paras[3];
    auto ppr_child = [](docx::Paragraph p, std::string_view name) {
        return p.get_or_add_ppr().get_or_add(docx::w(name), docx::order::ppr());
    };
    struct Step {
        const char* name;
        std::function<void()> edit;
        bool by_flow;     // with the flow's estimate
        bool by_a_break;  // by the breaks written alone
    };
    const Step steps[] = {
        {"as written: two empty lines under the title", [] {}, false, false},
        // Ten inches under an empty line: it runs onto the next page.
        {"space after an empty line", [&] { ppr_child(gap, "spacing").set_attr(docx::w("after"), "14400"); }, true,
         false},
        {"kept with the next", [&] { ppr_child(abstract, "keepNext"); }, true, false},
        {"page break before", [&] { ppr_child(abstract, "pageBreakBefore"); }, true, true},
        {"page break before taken off", [&] { abstract.ppr().child(docx::w("pageBreakBefore")).remove(); }, true,
         false},
        {"space after taken off", [&] { gap.ppr().child(docx::w("spacing")).remove(); }, false, false},
        {"a page break at the title's end",
         [&] { title.element().append_new(docx::w("r")).append_new(docx::w("br")).set_attr(docx::w("type"), "page"); },
         true, true},
        // The break now stands inside the title's text.
        {"a word after the break", [&] { title.add_run("Note."); }, false, false},
        {"a style that breaks the page", [&] { ppr_child(abstract, "pStyle").set_attr(docx::w("val"), "Chapter"); },
         true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        EXPECT_EQ(starts_new_page(paras, 3), step.by_flow);
        EXPECT_EQ(starts_new_page(paras, 3, false), step.by_a_break);
    }
}

TEST(PageFlow, KeptHeadingMovesDownWhereItsTextWouldNotFit) {
    // Nearly a full page of empty lines: the heading fits, two lines of its
    // text do not, so Word moves a heading kept with its text down.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept with the next" : "not kept");
        const std::string ppr = (keep ? std::string("<w:pStyle w:val=\"KeepNext\"/>") : std::string()) + DOUBLE;
        auto doc = open(testing::DocxBuilder()
                            .body(para("Title", DOUBLE) + empties(21, DOUBLE) + para("Abstract", ppr) +
                                  para("Text.", DOUBLE))
                            .styles(STYLES));
        const auto paras = doc.paragraphs();
        ASSERT_EQ(paras[22].text(), "Abstract");
        EXPECT_EQ(starts_new_page(paras, 22), keep);
        EXPECT_FALSE(starts_new_page(paras, 22, false));  // only the breaks written count
    }
}

// A title page whose lines and spacing fill its page: the paragraph after
// it opens the next page by flow though no empty paragraph stands between.
// Below other text the same flow is no new page (any edit above moves it).
TEST(PageFlow, AfterABlockSetAsAPageTheFlowCountsWithoutEmptyParagraphs) {
    auto after = [](int pt) { return "<w:spacing w:after=\"" + std::to_string(pt * 20) + "\"/>"; };
    struct Case {
        const char* name;
        int title_after_pt;  // 12 pt single lines of 13.8 pt on a page of 648 pt
        std::string heading_ppr;
        bool new_page;
    };
    const Case cases[] = {
        {"the spacing fills the page", 400, "", true},
        {"room left for the heading", 300, "", false},
        {"room for the heading's line only", 380, "", false},
        {"a heading kept with its text needs two lines of it too", 380, "<w:pStyle w:val=\"KeepNext\"/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder()
                            .body(para("Title", after(c.title_after_pt)) + para("Jane Doe", after(200)) +
                                  para("Author note.") + para("Abstract", c.heading_ppr) + para("Text."))
                            .styles(STYLES));
        const auto paras = doc.paragraphs();
        ASSERT_EQ(paras[3].text(), "Abstract");
        EXPECT_EQ(starts_new_page_after_block(paras, 3), c.new_page);
        EXPECT_FALSE(starts_new_page(paras, 3));
    }
}

TEST(PageFlow, PageBoxAndHeights) {
    auto doc = open(testing::DocxBuilder()
                        .body(para("") + para(std::string(300, 'a'), DOUBLE) +
                              "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
                              "w:bottom=\"1440\" w:left=\"1440\" w:right=\"1440\"/></w:sectPr>")
                        .styles(STYLES));
    const auto paras = doc.paragraphs();
    EXPECT_NEAR(text_height_pt(paras[0]), 841.9 - 144.0, 0.1);  // A4 less two inches
    EXPECT_NEAR(estimated_height_pt(paras[0]), 12 * 1.15, 0.01);
    // 300 characters of 12 pt text run to four lines across 6.27 inches.
    EXPECT_NEAR(estimated_height_pt(paras[1]), 4 * 2 * 12 * 1.15, 0.01);
    EXPECT_EQ(next_text_paragraph(paras, 0), 1u);
    EXPECT_EQ(next_text_paragraph(paras, 2), 2u);
}

// Three 12 pt lines with 9 pt above and below: in a document with settings
// the space two lines share is drawn once, the larger side standing; one
// without settings, or whose settings turn web-style spacing off, draws both.
TEST(PageFlow, TheSpaceTwoParagraphsShare) {
    const std::string spaced = "<w:spacing w:before=\"180\" w:after=\"180\"/>";
    const std::string compat = "<w:compat><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>";
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        double run_pt;
    };
    const double line = 12 * 1.15;
    const Case cases[] = {
        {"settings: drawn once", std::string(), 3 * line + 4 * 9},
        {"no settings: drawn twice", std::nullopt, 3 * (line + 18)},
        {"web-style spacing off: drawn twice", compat, 3 * (line + 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        b.body(para("One.", spaced) + para("", spaced) + para("Three.", spaced)).styles(STYLES);
        if (c.settings) b.settings(*c.settings);
        auto doc = open(b);
        const auto paras = doc.paragraphs();
        EXPECT_NEAR(estimated_run_pt(paras, 0, 3), c.run_pt, 0.01);
        EXPECT_NEAR(estimated_run_pt(paras, 1, 2), line + 18, 0.01);  // one paragraph draws both its sides
    }
}

TEST(PageFlow, EmptyLeadAboveAParagraph) {
    const std::string exact = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>";
    struct Case {
        const char* name;
        std::string body;  // the last paragraph is the one asked about
        std::optional<double> lead;
    };
    const Case cases[] = {
        {"four empty lines at the top of the document", empties(4, exact) + para("Title"), 48.0},
        {"nothing above", para("Title"), std::nullopt},
        {"text above on the same page", para("Running head") + empties(2, exact) + para("Title"), std::nullopt},
        {"counted from the page break", para("Text.") + para_xml("<w:r><w:br w:type=\"page\"/></w:r>") +
                                            empties(3, exact) + para("Title"),
         36.0},
        {"the paragraph itself starts the page", empties(2, exact) + para("Title", "<w:pageBreakBefore/>"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        auto doc = open(testing::DocxBuilder().body(c.body).styles(STYLES));
        const auto paras = doc.paragraphs();
        const std::optional<double> got = empty_lead_pt(paras, paras.size() - 1);
        ASSERT_EQ(got.has_value(), c.lead.has_value()) << c.name;
        if (got) {
            EXPECT_NEAR(*got, *c.lead, 0.01) << c.name;
        }
    }
}

}  // namespace
}  // namespace mq::engine::locators
