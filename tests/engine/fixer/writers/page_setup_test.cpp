/*
 * Drives the page writers for margins, header distance, paper size and columns over small
 * documents, and compares the section properties they leave behind as exact XML. A test builds a
 * body string, opens it as a Doc, runs a writer and reads the sections back in order, so child
 * order and attribute order count as much as values. A writer reports whether it changed anything,
 * and the tables for margins, paper size and column counts call it again on the same document to
 * prove that a second run finds nothing to do. The later column tests turn to which sections may
 * take a new count, and when one section is parted in two.
 */
#include "engine/fixer/writers/page_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// A body whose sections are the given w:sectPr contents: all but the last
// end a paragraph, the last is the body's own.
std::string sections(const std::vector<std::string>& inners) {
    // Needs at least one entry, because back() on an empty vector is undefined. With {A, B} the
    // result is a paragraph "s" whose properties hold A, then a paragraph "last", then B as the
    // body's own w:sectPr: two sections, in the order given.
    std::string body;
    // Written as i + 1 < size() because size() is unsigned: size() - 1 would wrap to a huge bound
    // for an empty list.
    for (std::size_t i = 0; i + 1 < inners.size(); ++i)
        body += para(run("s"), "<w:sectPr>" + inners[i] + "</w:sectPr>");
    return body + para(run("last")) + "<w:sectPr>" + inners.back() + "</w:sectPr>";
}
// The result has one string per section in document order, so comparing it with an expected vector
// checks the number of sections as well as their content.
std::vector<std::string> sect_xml(Doc& d) {
    std::vector<std::string> out;
    for (const auto& s : d.doc().sections()) out.push_back(xml(s.element()));
    return out;
}
std::string sect(const std::string& inner) { return "<w:sectPr>" + inner + "</w:sectPr>"; }

// Sizes are in twentieths of a point, 1440 to the inch: 8.5 x 1440 = 12240 and 11 x 1440 = 15840.
const std::string LETTER = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>";

TEST(ApplyMargins, OnlyTheGivenSidesInEverySection) {
    struct Case {
        const char* label;
        std::vector<std::string> before;
        Map page;
        std::vector<std::string> expected;
        bool changed;
    };
    // None of these values equals a default the writer fills in (1440, 720, 0), so a side or
    // distance overwritten by mistake shows up in the comparison.
    const std::string mar = "<w:pgMar w:top=\"1000\" w:right=\"1000\" w:bottom=\"1000\" w:left=\"1000\" "
                            "w:header=\"700\" w:footer=\"700\" w:gutter=\"5\"/>";
    // Inches become twentieths of a point: 1.25 gives 1800, and 0.984 gives 1416.96, which rounds
    // to the 1417 already stored, so nothing is written. A null value counts as a side not given,
    // while 0 is written as 0. A missing w:pgMar is made whole, with 1440 for the other sides, 720
    // for header and footer and 0 for the gutter. In the last row "1in" already satisfies a target
    // of 1.0 and stays; only "1440,0" is rewritten.
    const Case cases[] = {
        {"left only, two sections",
         {LETTER + mar, LETTER + "<w:pgMar w:left=\"1440\"/>"},
         Map{{"margin_left_in", 1.0}},
         {sect(LETTER + "<w:pgMar w:top=\"1000\" w:right=\"1000\" w:bottom=\"1000\" w:left=\"1440\" w:header=\"700\" "
                        "w:footer=\"700\" w:gutter=\"5\"/>"),
          sect(LETTER + "<w:pgMar w:left=\"1440\"/>")},
         true},
        {"already 1 inch", {"<w:pgMar w:top=\"1440\"/>"}, Map{{"margin_top_in", 1.0}, {"margin_bottom_in", Value()}},
         {sect("<w:pgMar w:top=\"1440\"/>")}, false},
        {"created pgMar carries all seven attributes, before cols",
         {LETTER + "<w:cols w:space=\"720\"/><w:docGrid w:linePitch=\"360\"/>"},
         Map{{"margin_top_in", 1.25}},
         {sect(LETTER + "<w:pgMar w:top=\"1800\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
                        "w:footer=\"720\" w:gutter=\"0\"/><w:cols w:space=\"720\"/><w:docGrid w:linePitch=\"360\"/>")},
         true},
        {"0 is a value", {"<w:pgMar w:right=\"1440\"/>"}, Map{{"margin_right_in", 0}},
         {sect("<w:pgMar w:right=\"0\"/>")}, true},
        {"0.984 in is stored once", {"<w:pgMar w:left=\"1417\"/>"}, Map{{"margin_left_in", 0.984}},
         {sect("<w:pgMar w:left=\"1417\"/>")}, false},
        {"unreadable margin replaced", {"<w:pgMar w:bottom=\"1in\" w:left=\"1440,0\"/>"},
         Map{{"margin_bottom_in", 1.0}, {"margin_left_in", 1.0}}, {sect("<w:pgMar w:bottom=\"1in\" w:left=\"1440\"/>")},
         true},
    };
    // The first call's result is checked before the XML, and the second call comes last, on the
    // document the first one left. A writer that rewrites equal values, or that rounds differently
    // when reading and writing, fails there.
    for (const Case& c : cases) {
        Doc d(sections(c.before));
        EXPECT_EQ(apply_margins(d.doc(), c.page), c.changed) << c.label;
        EXPECT_EQ(sect_xml(d), c.expected) << c.label;
        EXPECT_FALSE(apply_margins(d.doc(), c.page)) << c.label << " (second call)";
    }
    // Text in place of a number is an error for margins, whereas the header distance writer just
    // returns false for it.
    Doc d(sections({"<w:pgMar w:left=\"1440\"/>"}));
    EXPECT_THROW(apply_margins(d.doc(), Map{{"margin_left_in", "wide"}}), ValueError);
}

TEST(ApplyHeaderDistance, WritesHeaderOnly) {
    // 0.5 inch is 720, which the first section already has, so the true result comes from the
    // second section alone. That one has no w:pgMar and gets a complete one; the first section's
    // footer distance of 500 must survive.
    Doc d(sections({"<w:pgMar w:header=\"720\" w:footer=\"500\"/>", LETTER}));
    const Map page{{"header_distance_in", 0.5}};
    EXPECT_TRUE(apply_header_distance(d.doc(), page));
    EXPECT_EQ(sect_xml(d), (std::vector<std::string>{
                               sect("<w:pgMar w:header=\"720\" w:footer=\"500\"/>"),
                               sect(LETTER + "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                                             "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>")}));
    EXPECT_FALSE(apply_header_distance(d.doc(), page));
    // A value that is not a number, a missing key and a negative distance are all passed over
    // without an exception.
    EXPECT_FALSE(apply_header_distance(d.doc(), Map{{"header_distance_in", "near"}}));
    EXPECT_FALSE(apply_header_distance(d.doc(), Map{}));
    EXPECT_FALSE(apply_header_distance(d.doc(), Map{{"header_distance_in", -0.5}}));
}

TargetProfile paper(const std::optional<std::string>& name) {
    TargetProfile t;
    // Without a name the field keeps its default state, which is a different input from an empty
    // name; both must leave the paper alone.
    if (name) t.paper_size = *name;
    return t;
}
TargetProfile columns(std::optional<std::int64_t> n) {
    TargetProfile t;
    t.columns = n;
    return t;
}

TEST(ApplyPaperSize, KeepsOrientation) {
    struct Case {
        const char* label;
        std::string before;
        const char* name;
        std::string expected;
        bool changed;
    };
    // The longer edge goes where the section had it: 15840 x 12240 turns into 16838 x 11906 and
    // keeps w:orient. Equal edges, or a missing height, give portrait. A size close enough to the
    // target is left as it is: 11909 x 16834 is off A4's 11906 x 16838 by 3 and 4 units, under the
    // 20 that make a point. Names are matched with their case, and one that is not known changes
    // nothing.
    const Case cases[] = {
        {"portrait Letter to Word's A4", LETTER, "A4", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>", true},
        {"landscape stays landscape", "<w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/>", "A4",
         "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>", true},
        {"A5", LETTER, "A5", "<w:pgSz w:w=\"8391\" w:h=\"11906\"/>", true},
        {"square is portrait", "<w:pgSz w:w=\"12000\" w:h=\"12000\"/>", "Letter",
         "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>", true},
        {"within a point of A4", "<w:pgSz w:w=\"11909\" w:h=\"16834\"/>", "A4",
         "<w:pgSz w:w=\"11909\" w:h=\"16834\"/>", false},
        {"Word's A4 is kept", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>", "A4",
         "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>", false},
        {"missing height", "<w:pgSz w:w=\"15840\"/>", "Legal", "<w:pgSz w:w=\"12240\" w:h=\"20160\"/>", true},
        {"lower-case name unknown", LETTER, "a4", LETTER, false},
        {"B5 unknown", LETTER, "B5", LETTER, false},
        {"empty name", LETTER, "", LETTER, false},
    };
    for (const Case& c : cases) {
        // The w:pgMar after the size is there to show that a change of paper leaves the rest of
        // the section's properties untouched.
        Doc d(sections({c.before + "<w:pgMar w:left=\"1440\"/>"}));
        const TargetProfile t = paper(c.name);
        EXPECT_EQ(apply_paper_size(d.doc(), t), c.changed) << c.label;
        EXPECT_EQ(sect_xml(d), (std::vector<std::string>{sect(c.expected + "<w:pgMar w:left=\"1440\"/>")})) << c.label;
        EXPECT_FALSE(apply_paper_size(d.doc(), t)) << c.label << " (second call)";
    }
    Doc d(sections({LETTER}));
    EXPECT_FALSE(apply_paper_size(d.doc(), paper(std::nullopt)));
}

// A cover of label/value lines in a section of its own keeps its paper and
// margins under every page writer; a cover that shares its section with the
// text takes the guide's page with it.
TEST(PageWriters, ACoverInASectionOfItsOwnKeepsItsPage) {
    // The margins and both distances differ from the guide's values, so any writer that touches
    // the cover's section is caught. The text's section starts from the same settings.
    const std::string a4 = "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" "
                           "w:bottom=\"1418\" w:left=\"1134\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/>";
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string cover = para(run("本科生毕业论文"), centre) + para("") + para(run("姓    名：")) +
                              para(run("学    号：")) + para(run("导师姓名：")) + para(run("二〇二二年六月"), centre);
    const std::string text =
        para(run("Students who read for pleasure at least one hour a week rated their own confidence higher.")) +
        para(run("The survey ran over two terms at three schools of the district."));
    // One map serves both writers: the margin writer reads the four sides and the header writer
    // reads the distance.
    const Map page{{"margin_top_in", 1.0},    {"margin_bottom_in", 1.0},   {"margin_left_in", 1.0},
                   {"margin_right_in", 1.0},  {"header_distance_in", 0.5}};
    // The footer distance stays at the 992 it had, since none of the three writers is asked to set
    // it; the header goes from 851 to 720.
    const std::string letter = LETTER + "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                                        "w:header=\"720\" w:footer=\"992\" w:gutter=\"0\"/>";
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> expected;
    };
    // The two bodies differ only in the empty paragraph that carries a w:sectPr after the cover.
    // With it there are two sections and the first must come back unchanged; without it the single
    // section takes the new page.
    const Case cases[] = {
        {"its own section", cover + para("", sect(a4)) + text + sect(a4), {sect(a4), sect(letter)}},
        {"the text's section", cover + text + sect(a4), {sect(letter)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body);
        // The writers run one after another on one document, so the cover must still be recognised
        // after the earlier ones have changed the text's section. Each returns true in both cases
        // because the text's section always needs the change.
        EXPECT_TRUE(apply_margins(d.doc(), page));
        EXPECT_TRUE(apply_header_distance(d.doc(), page));
        EXPECT_TRUE(apply_paper_size(d.doc(), paper("Letter")));
        EXPECT_EQ(sect_xml(d), c.expected);
    }
}

TEST(ApplyColumns, NumAndSpace) {
    struct Case {
        const char* label;
        std::string before;
        std::int64_t target;
        std::string expected;
        bool changed;
    };
    // A target below 1 is treated as 1, and a single column is expressed by removing w:num, not by
    // writing 1; a w:num of 1 already there is left. An unreadable count reads as one column, so
    // it stays for a target of 1 and is replaced for 2. With several columns a missing w:space
    // becomes 425, but an existing one is kept. Changing the count from 3 to 2 drops w:equalWidth
    // and the w:col children, whose widths described three columns. A new w:cols has to land
    // before w:titlePg and w:docGrid, as the schema's order requires.
    const Case cases[] = {
        {"space kept, num added", "<w:cols w:space=\"720\"/>", 2, "<w:cols w:num=\"2\" w:space=\"720\"/>", true},
        {"count right, space added", "<w:cols w:num=\"2\"/>", 2, "<w:cols w:num=\"2\" w:space=\"425\"/>", true},
        {"all in place", "<w:cols w:num=\"2\" w:space=\"708\"/>", 2, "<w:cols w:num=\"2\" w:space=\"708\"/>", false},
        {"back to one column", "<w:cols w:num=\"2\" w:space=\"425\"/>", 1, "<w:cols w:space=\"425\"/>", true},
        {"one column, no cols: nothing created", "", 1, "", false},
        {"one column written as 1 stays", "<w:cols w:num=\"1\"/>", 1, "<w:cols w:num=\"1\"/>", false},
        {"0 and below act as 1", "<w:cols w:num=\"2\"/>", -3, "<w:cols/>", true},
        {"three columns", "", 3, "<w:cols w:num=\"3\" w:space=\"425\"/>", true},
        {"unreadable num is one column", "<w:cols w:num=\"abc\"/>", 1, "<w:cols w:num=\"abc\"/>", false},
        {"unreadable num replaced", "<w:cols w:num=\"abc\" w:sep=\"1\"/>", 2,
         "<w:cols w:num=\"2\" w:sep=\"1\" w:space=\"425\"/>", true},
        {"a new count drops the old column widths",
         "<w:cols w:num=\"3\" w:space=\"300\" w:equalWidth=\"0\"><w:col w:w=\"2000\" w:space=\"300\"/>"
         "<w:col w:w=\"4000\"/></w:cols>",
         2, "<w:cols w:num=\"2\" w:space=\"300\"/>", true},
        {"the right count keeps its own widths", "<w:cols w:num=\"2\" w:space=\"300\" w:equalWidth=\"0\"/>", 2,
         "<w:cols w:num=\"2\" w:space=\"300\" w:equalWidth=\"0\"/>", false},
        {"created before titlePg", "<w:titlePg/><w:docGrid w:linePitch=\"360\"/>", 2,
         "<w:cols w:num=\"2\" w:space=\"425\"/><w:titlePg/><w:docGrid w:linePitch=\"360\"/>", true},
    };
    for (const Case& c : cases) {
        Doc d(sections({LETTER + c.before}));
        const TargetProfile t = columns(c.target);
        EXPECT_EQ(apply_columns(d.doc(), t).changed, c.changed) << c.label;
        EXPECT_EQ(sect_xml(d), (std::vector<std::string>{sect(LETTER + c.expected)})) << c.label;
        EXPECT_FALSE(apply_columns(d.doc(), t).changed) << c.label << " (second call)";
    }
    // A profile that gives no count is not the same as a count of one: nothing is changed.
    Doc d(sections({LETTER}));
    EXPECT_FALSE(apply_columns(d.doc(), columns(std::nullopt)).changed);
}

// An IEEE layout: a one-column title section (title, author), an empty
// author section and the body. Only the body section is given the count.
const std::string ABSTRACT_P = para(run("Abstract\u2014This paper studies things."));
// Shared by the tests below as the running text that marks a section as the body.
const std::string BODY_P = para(run("The body text of the paper runs on here."));

TEST(ApplyColumns, OnlySectionsHoldingBodyText) {
    const std::string one = "<w:sectPr>" + LETTER + "<w:type w:val=\"continuous\"/></w:sectPr>";
    // Section 0 holds the title and author, section 1 just an empty paragraph, and section 2 the
    // abstract and body, closed by the body's own w:sectPr.
    Doc d(para(run("A Study of Things")) + para(run("Jane Doe"), one) + para({}, one) + ABSTRACT_P + BODY_P +
          "<w:sectPr>" + LETTER + "</w:sectPr>");
    const ColumnsResult r = apply_columns(d.doc(), columns(2));
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.title_shares_body);
    const auto xml_of = sect_xml(d);
    // Must stop the test on failure, because the indexing below would read past the end of a
    // shorter vector.
    ASSERT_EQ(xml_of.size(), 3u);
    // Looks for the element itself, not a count, so even an empty w:cols added to the title's
    // section fails.
    EXPECT_EQ(xml_of[0].find("w:cols"), std::string::npos) << xml_of[0];
    EXPECT_EQ(xml_of[1].find("w:cols"), std::string::npos) << xml_of[1];
    EXPECT_NE(xml_of[2].find("<w:cols w:num=\"2\" w:space=\"425\"/>"), std::string::npos) << xml_of[2];
}

TEST(ApplyColumns, TitleSharingTheBodySectionKeepsItsCount) {
    Doc d(para(run("A Study of Things")) + para(run("Jane Doe")) + ABSTRACT_P + BODY_P + "<w:sectPr>" + LETTER +
          "</w:sectPr>");
    // Two columns here would also split the title and author, so the writer leaves the section as
    // it is and reports the reason through title_shares_body, with changed still false.
    const ColumnsResult two = apply_columns(d.doc(), columns(2));
    EXPECT_FALSE(two.changed);
    EXPECT_TRUE(two.title_shares_body);
    EXPECT_EQ(sect_xml(d), (std::vector<std::string>{sect(LETTER)}));
    // One column never splits a title.
    Doc wide(para(run("A Study of Things")) + para(run("Jane Doe")) + ABSTRACT_P + BODY_P + "<w:sectPr>" + LETTER +
             "<w:cols w:num=\"2\"/></w:sectPr>");
    // The same layout with a target of one is changed, and title_shares_body stays false because
    // nothing was held back.
    const ColumnsResult one = apply_columns(wide.doc(), columns(1));
    EXPECT_TRUE(one.changed);
    EXPECT_FALSE(one.title_shares_body);
}

// An IEEE byline set one author a column, in a section of its own above
// the abstract, keeps its columns when the guide asks for one: one column
// would stack the author blocks and move their lines across the page.
TEST(ApplyColumns, ABylineInColumnsAboveTheAbstractKeepsThem) {
    const std::string title_section = "<w:sectPr>" + LETTER + "<w:type w:val=\"continuous\"/></w:sectPr>";
    const std::string byline_section =
        "<w:sectPr>" + LETTER + "<w:type w:val=\"continuous\"/><w:cols w:num=\"3\" w:space=\"720\"/></w:sectPr>";
    // Three sections: the title, the byline in three columns, and the abstract with the body in
    // two. Only the last may be brought down to one.
    Doc d(para(run("A Study of Things")) + para({}, title_section) +
          para(run("Jane Doe, Department of Computer Science, University of Georgia, Athens, GA, jane.doe@uga.edu")) +
          para(run("John Roe, Department of Computer Science, University of Georgia, Athens, GA, john.roe@uga.edu")) +
          para({}, byline_section) + para(run("Abstract")) + para(run("This paper studies things.")) +
          para(run("Keywords: things, studies")) + BODY_P + "<w:sectPr>" + LETTER + "<w:cols w:num=\"2\"/></w:sectPr>");
    const ColumnsResult r = apply_columns(d.doc(), columns(1));
    EXPECT_TRUE(r.changed);  // the body's two columns go
    const auto xml_of = sect_xml(d);
    ASSERT_EQ(xml_of.size(), 3u);
    // The byline must keep its count and its spacing of 720 exactly, while the body's count of 2
    // must be gone.
    EXPECT_NE(xml_of[1].find("<w:cols w:num=\"3\" w:space=\"720\"/>"), std::string::npos) << xml_of[1];
    EXPECT_EQ(xml_of[2].find("w:num=\"2\""), std::string::npos) << xml_of[2];
}

// A paper without a title page whose title, set apart, heads its byline
// and the text in one section: the byline's last line (the empty line under
// it too) ends a one-column section with the section's own settings, and
// only the text below takes the columns. The title area then stays as it
// is, and a second call writes nothing.
TEST(ApplyColumns, FrontMatterSharingTheBodySectionEndsItsOwnSection) {
    // The header reference, page number start, column spacing and w:titlePg give the section
    // settings that can be followed into both halves once it is parted.
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string hdr = "<w:headerReference w:type=\"default\" r:id=\"rId9\"/>";
    const std::string numbering = "<w:pgNumType w:start=\"1\"/>";
    const std::string small = "<w:sz w:val=\"24\"/>";
    std::string body = para(run("Data Essay for Politics", "<w:b/><w:sz w:val=\"32\"/>"), centre) +
                       para(run("Jane Doe", small), centre) + para(run("23/11/2019", small), centre) + para({}) +
                       para(run("Introduction", "<w:b/>" + small));
    for (int i = 0; i < 3; ++i)
        body += para(run("The body text of the paper runs on here, sentence after sentence, as text does.", small));
    Doc d(body + sect(hdr + LETTER + numbering + "<w:cols w:space=\"708\"/><w:titlePg/>"));
    const ColumnsResult two = apply_columns(d.doc(), columns(2));
    EXPECT_TRUE(two.changed);
    EXPECT_TRUE(two.title_section_ended);
    EXPECT_FALSE(two.title_shares_body);
    // The title's section keeps the original settings unchanged. The text's section is a copy with
    // three differences: it is continuous, so it begins on the same page; its w:pgNumType has lost
    // w:start, so pages count on instead of starting again at 1; and w:cols has gained w:num="2"
    // beside the old spacing of 708.
    EXPECT_EQ(sect_xml(d), (std::vector<std::string>{
                               sect(hdr + LETTER + numbering + "<w:cols w:space=\"708\"/><w:titlePg/>"),
                               sect(hdr + "<w:type w:val=\"continuous\"/>" + LETTER +
                                    "<w:pgNumType/><w:cols w:num=\"2\" w:space=\"708\"/><w:titlePg/>")}));
    // The empty line under the date ends the title's section.
    const auto paras = d.doc().body().children(docx::w("p"));
    // Counting from 0, paragraph 2 is the date and 3 the empty line. The size is asserted first
    // because both are indexed below.
    ASSERT_GE(paras.size(), 4u);
    EXPECT_FALSE(paras[2].child(docx::w("pPr")).child(docx::w("sectPr")));
    EXPECT_TRUE(paras[3].child(docx::w("pPr")).child(docx::w("sectPr")));
    // The document now has a title section of its own, so a further call must neither part it
    // again nor report that it did.
    const ColumnsResult again = apply_columns(d.doc(), columns(2));
    EXPECT_FALSE(again.changed);
    EXPECT_FALSE(again.title_section_ended);
    EXPECT_EQ(d.doc().sections().size(), 2u);
}

// The front matter as read before the fix changed the paper stands, though
// the copy no longer shows a title page; a section already in the count is
// never parted.
TEST(ApplyColumns, FrontMatterReadBeforeTheFixEndsTheSection) {
    Doc d(para(run("Horror Criticism")) + para(run("Hunter Carver")) + para(run("ENGL-2316")) + BODY_P + BODY_P +
          sect(LETTER));
    // The third paragraph is the last line of the front matter. It is passed in as the place to
    // end the title's section, and it has to be taken from the same document the writer works on.
    const docx::Element end = d.doc().body().children(docx::w("p"))[2];
    const ColumnsResult two = apply_columns(d.doc(), columns(2), end);
    EXPECT_TRUE(two.title_section_ended);
    ASSERT_EQ(d.doc().sections().size(), 2u);
    // The title's half must not receive a column count; the section had no w:cols before it was
    // parted.
    EXPECT_EQ(xml(d.doc().sections()[0].element()).find("w:num"), std::string::npos);

    // Here the section already has the two columns asked for. Although an end paragraph is passed,
    // there is no count to change, so the document must keep its single section.
    Doc set(para(run("Horror Criticism")) + para(run("Hunter Carver")) + BODY_P + BODY_P +
            sect(LETTER + "<w:cols w:num=\"2\"/>"));
    const ColumnsResult kept = apply_columns(set.doc(), columns(2), set.doc().body().children(docx::w("p"))[1]);
    EXPECT_FALSE(kept.title_section_ended);
    EXPECT_EQ(set.doc().sections().size(), 1u);
}

}  // namespace
}  // namespace mq::engine::fixer
