/*
 * Checks how page geometry is read from a document's sections: lengths in inches, column counts,
 * paper names, and which section holds the body or a cover. A w:sectPr inside a paragraph closes
 * the section that ends there, and the one at the end of the body closes the last. The small
 * readers are tested on a w:sectPr parsed alone, the others on whole documents built from a body
 * fragment. The last test carries the result through read_docx, whose profile has to describe the
 * paper and not its cover.
 */
#include "engine/docx_reader/section_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/qname.h"
#include "engine/docx_reader/read_docx.h"
#include "support/docx_builder.h"

namespace mq::engine::detail {
namespace {

using docx::w;
using testing::DocxBuilder;

docx::Document doc_with_body(const std::string& body) {
    return docx::Document::open_bytes(DocxBuilder().body(body).bytes());
}

// The w:sectPr of `body` parsed on its own.
docx::XmlDocument sect_pr_of(const std::string& inner) {
    // Declares a second prefix, x, bound to a foreign namespace, so that a case can hold an
    // attribute such as x:num.
    return docx::XmlDocument::parse(std::string("<w:sectPr xmlns:w=\"") + std::string(docx::ns::w) +
                                    "\" xmlns:x=\"urn:x\">" + inner + "</w:sectPr>");
}

TEST(SectionGeometry, TwipsToInchForms) {
    struct Case {
        // An absent attribute is kept apart from an empty one, though both have to give no length.
        std::optional<std::string> raw;
        std::optional<double> inches;
    };
    // A bare number is in twips, 1440 to the inch, and the result is rounded to four places: 1418
    // / 1440 = 0.98472 gives 0.9847. With pt the divisor is 72, so 54pt gives 0.75. The unit may
    // be in either case and have spaces around it; cm, a unit without a number and plain words
    // give nothing.
    const Case cases[] = {
        {"1440", 1.0},          {"1418", 0.9847},
        {"54pt", 0.75},         {"54PT", 0.75},
        {" 54pt ", 0.75},       {"54 pt", 0.75},
        {"1.5in", 1.5},         {"1.5In", 1.5},
        {"-720", -0.5},         {"2.54cm", std::nullopt},
        {"", std::nullopt},     {"pt", std::nullopt},
        {"wide", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw.value_or("<absent>"));
        // The doubles are compared exactly, so the rounding to four places is part of what is
        // checked.
        EXPECT_EQ(twips_to_inch(c.raw), c.inches);
    }
}

TEST(SectionGeometry, ColumnsFromTheColsChild) {
    struct Case {
        const char* inner;
        int columns;
    };
    // What is not a positive whole number falls back to one column: 0, -3, "2.0", no w:num and no
    // w:cols at all. Spaces around the number are accepted.
    const Case cases[] = {
        {R"(<w:cols w:num="2"/>)", 2},  {R"(<w:cols w:num=" 3 "/>)", 3}, {R"(<w:cols w:num="0"/>)", 1},
        {R"(<w:cols w:num="-3"/>)", 1}, {R"(<w:cols w:num="2.0"/>)", 1}, {R"(<w:cols/>)", 1},
        {R"(<w:pgSz w:w="1"/>)", 1},    {R"(<w:cols x:num="4"/>)", 4},  // the key is the local name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        auto xml = sect_pr_of(c.inner);
        EXPECT_EQ(sect_columns(xml.root()), c.columns);
    }
    // An empty handle stands for a section without properties: it gives one column and no
    // attributes, and must not throw.
    EXPECT_EQ(sect_columns(docx::Element{}), 1);
    EXPECT_TRUE(sect_attr(docx::Element{}, w("pgMar")).empty());
}

TEST(SectionGeometry, BlocksPerSectionAndTheBodySection) {
    struct Case {
        const char* name;
        const char* body;
        // Blocks per section in document order. The paragraph that carries the w:sectPr belongs to
        // the section it closes, so the first case has two paragraphs, then a table and a
        // paragraph: 2 and 2. Without any w:sectPr there are no records.
        std::vector<int> counts;
        // The section with the most blocks is chosen, the later one on a tie: {1, 1, 0} gives
        // index 1 and {3, 1} index 0. A lone section with no blocks is not chosen.
        int body_record;  // index of the body section's record, -1 for none
    };
    const Case cases[] = {
        {"TieGoesToTheLaterSection",
         R"(<w:p/><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:tbl/><w:p/><w:sectPr/>)",
         {2, 2},
         1},
        {"ConsecutiveBreaks",
         R"(<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:sectPr/>)",
         {1, 1, 0},
         1},
        {"MostBlocksWins",
         R"(<w:p/><w:p/><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/><w:sectPr/>)",
         {3, 1},
         0},
        {"ContentControlCountsNothing",
         R"(<w:sdt><w:sdtContent><w:p/><w:p/></w:sdtContent></w:sdt><w:sectPr/>)",
         {0},
         -1},
        {"NoSection", R"(<w:p/>)", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = doc_with_body(c.body);
        const auto records = body_sections(doc);
        std::vector<int> counts;
        for (const auto& r : records) counts.push_back(r.second);
        EXPECT_EQ(counts, c.counts);
        const docx::Element chosen = body_section(doc);
        if (c.body_record < 0) {
            EXPECT_FALSE(chosen);
        } else {
            ASSERT_TRUE(chosen);
            // Handles are compared, not contents, since several of these sections are an identical
            // empty w:sectPr.
            EXPECT_EQ(chosen, records.at(static_cast<std::size_t>(c.body_record)).first);
        }
    }
}

// A paragraph is body text when one of its text pieces, at any depth, holds
// more than white space.
TEST(SectionGeometry, BodyParagraphsAreTheOnesWithText) {
    const std::string sect = "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>";
    // The no-break space U+00A0 and the ideographic space U+3000 count as white space, so the
    // first section has no body paragraph. The second has one because of the x inside the link. In
    // the third, a tab with an empty text does not count, and "a" and "b" in one paragraph count
    // once.
    auto doc = doc_with_body(
        "<w:p><w:r><w:t xml:space=\"preserve\">  </w:t><w:t>\u00a0\u3000</w:t></w:r></w:p>" + sect +
        "<w:p><w:r><w:t> </w:t></w:r><w:hyperlink><w:r><w:t>x</w:t></w:r></w:hyperlink></w:p>" + sect +
        "<w:p><w:r><w:tab/><w:t></w:t></w:r></w:p><w:p><w:r><w:t>a</w:t></w:r><w:r><w:t>b</w:t></w:r></w:p><w:sectPr/>");
    std::vector<int> counts;
    for (const SectionText& s : section_texts(doc)) counts.push_back(s.body_paragraphs);
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1}));
}

// A conference-style fixture: a one-column title section with a small top
// margin, then a two-column A4 body section whose margins Strict writes in pt.
TEST(SectionGeometry, FixturePageSetupAndPaperSize) {
    auto doc = doc_with_body(
        R"(<w:p><w:r><w:t>Title</w:t></w:r></w:p>)"
        R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="12240" w:h="15840"/>)"
        R"(<w:pgMar w:top="432" w:bottom="1440" w:left="1440" w:right="1440" w:header="720"/></w:sectPr></w:pPr></w:p>)"
        R"(<w:p><w:r><w:t>Body one</w:t></w:r></w:p><w:p><w:r><w:t>Body two</w:t></w:r></w:p><w:tbl/>)"
        R"(<w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"
        R"(<w:pgMar w:top="1418" w:bottom="54pt" w:left="1in" w:right="1440"/><w:cols w:num="2"/></w:sectPr>)");
    const auto sections = doc.sections();
    ASSERT_EQ(sections.size(), 2u);
    // 12240 by 15840 twips is 8.5 by 11 inches.
    EXPECT_EQ(section_paper_size(sections[0]), "Letter");
    EXPECT_EQ(section_paper_size(sections[1]), "A4");  // landscape
    EXPECT_EQ(section_columns(sections[0]), 1);
    EXPECT_EQ(section_columns(sections[1]), 2);

    const docx::Element body = body_section(doc);
    // The second section wins by three blocks, two paragraphs and a table, against the two
    // paragraphs of the first.
    ASSERT_EQ(body, sections[1].element());
    const auto margins = sect_attr(body, w("pgMar"));
    EXPECT_EQ(twips_to_inch(margins.at("top")), 0.9847);
    EXPECT_EQ(twips_to_inch(margins.at("bottom")), 0.75);
    EXPECT_EQ(twips_to_inch(margins.at("left")), 1.0);
    EXPECT_EQ(twips_to_inch(margins.at("right")), 1.0);
    // Only the title section has a header distance, so finding one here would mean that the
    // attributes came from the wrong section.
    EXPECT_FALSE(margins.contains("header"));
    EXPECT_EQ(sect_columns(body), 2);
    const auto size = sect_attr(body, w("pgSz"));
    // Width and height are given as written, not turned for landscape: 16838 / 1440 = 11.69306 and
    // 11906 / 1440 = 8.26806, each rounded to four places.
    EXPECT_EQ(twips_to_inch(size.at("w")), 11.6931);
    EXPECT_EQ(twips_to_inch(size.at("h")), 8.2681);
}

TEST(SectionGeometry, UnreadablePageSizeGivesNoPaper) {
    // One side that is no number, or is absent as in the second document, is enough to give no
    // paper name.
    auto doc = doc_with_body(R"(<w:p/><w:sectPr><w:pgSz w:w="6,5" w:h="15840"/></w:sectPr>)");
    EXPECT_EQ(section_paper_size(doc.sections().at(0)), std::nullopt);
    auto no_height = doc_with_body(R"(<w:p/><w:sectPr><w:pgSz w:w="12240"/></w:sectPr>)");
    EXPECT_EQ(section_paper_size(no_height.sections().at(0)), std::nullopt);
}

// A cover of label/value lines in sections of its own, on A4 with its own
// header distance, over the text on Letter: the cover's sections are its
// own only while no text shares them, and the paper's geometry is read
// without them.
TEST(SectionGeometry, ACoversOwnSectionsAndThePaperPastThem) {
    const std::string a4 = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" "
                           "w:right=\"1134\" w:bottom=\"1418\" w:left=\"1134\" w:header=\"851\"/></w:sectPr>";
    const std::string letter = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" "
                               "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\"/></w:sectPr>";
    // ppr is what goes inside w:pPr, and when it is empty the element is left out. Both strings
    // are pasted in as they are, so they have to be valid XML text.
    auto p = [](const std::string& t, const std::string& ppr = {}) {
        return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t>" + t +
               "</w:t></w:r></w:p>";
    };
    const std::string cover = p("本科生毕业论文", "<w:jc w:val=\"center\"/>") + p("姓    名：") + p("学    号：") +
                              p("导师姓名：") + p("二〇二二年六月", "<w:jc w:val=\"center\"/>");
    const std::string text = p("Students who read for pleasure at least one hour a week rated their own confidence higher.") +
                             p("The survey ran over two terms at three schools of the district.");
    {
        SCOPED_TRACE("its own section");
        // The A4 properties sit in an extra paragraph after the cover lines and close its section
        // there; the text then falls to the Letter section at the end of the body.
        docx::Document doc = doc_with_body(cover + "<w:p><w:pPr>" + a4 + "</w:pPr></w:p>" + text + letter);
        const std::vector<docx::Element> covers = cover_sections(doc);
        ASSERT_EQ(covers.size(), 1u);
        EXPECT_EQ(covers[0], doc.sections().front().element());
        EXPECT_EQ(sections_past_cover(doc, doc.sections()).size(), 1u);
        const DocumentProfile prof = read_docx(doc);
        // 12240 / 1440 = 8.5 and 720 / 1440 = 0.5 are the Letter values. The cover's A4 section
        // would give 8.2681 and about 0.59.
        EXPECT_EQ(prof.paper_width_in, 8.5);
        EXPECT_EQ(prof.header_distance_in, 0.5);
        EXPECT_EQ(prof.cover_sections, 1);
    }
    {
        SCOPED_TRACE("the text's section");
        // With no break between them, cover lines and text share the single section. It is then
        // not a cover section and stays in the list, so the 1 below means that nothing was taken
        // out.
        docx::Document doc = doc_with_body(cover + text + letter);
        EXPECT_TRUE(cover_sections(doc).empty());
        EXPECT_EQ(sections_past_cover(doc, doc.sections()).size(), 1u);
    }
}

}  // namespace
}  // namespace mq::engine::detail
