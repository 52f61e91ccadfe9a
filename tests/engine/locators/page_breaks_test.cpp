/*
 * Checks the signals that tell whether a paragraph starts or ends a page, and how they combine for
 * a pair of neighbours. Four signals are read from single paragraphs: the paragraph property, a
 * break that opens the paragraph, the marker of the last rendering, and a break anywhere in it. A
 * separate function asks whether a break comes after the text. The last cases pass a previous and
 * a current paragraph to reference_starts_new_page, which draws on these signals.
 */
#include "engine/locators/page_breaks.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;

const std::string PAGE_BREAK_RUN = "<w:r><w:br w:type=\"page\"/></w:r>";

// One paragraph with the expected answer for each signal, in the order of the four calls in the
// loop. The signals are checked together so that a case also shows which ones must stay silent.
struct SignalCase {
    const char* name;
    // The cases about columns append a w:sectPr after the paragraph, since the number of columns
    // decides whether a column break counts.
    std::string paragraph;  // a whole w:p
    bool before, starts, top, ends;  // signals 1 to 4
};

TEST(PageBreakSignals, EachSignalOnOneParagraph) {
    const std::string marker_run = "<w:r><w:lastRenderedPageBreak/></w:r>";
    // The opening break is judged by runs: it needs a run without text, with no run before it, not
    // even one holding a space. The rendering marker is more lenient and may follow a blank run or
    // share a run with the text, as long as no visible text precedes it. The fourth signal is true
    // wherever the break stands, even between "a" and "b". A column break acts as a page break
    // unless the section has several columns; w:cols without w:num means one. For the paragraph
    // property, "yes" and "True" are not valid values and read as off.
    const SignalCase cases[] = {
        {"empty pageBreakBefore", para("Abstract", "<w:pageBreakBefore/>"), true, false, false, false},
        {"pageBreakBefore true", para("Abstract", "<w:pageBreakBefore w:val=\"true\"/>"), true, false, false, false},
        {"pageBreakBefore on", para("Abstract", "<w:pageBreakBefore w:val=\"on\"/>"), true, false, false, false},
        {"pageBreakBefore 0", para("Abstract", "<w:pageBreakBefore w:val=\"0\"/>"), false, false, false, false},
        {"pageBreakBefore off", para("Abstract", "<w:pageBreakBefore w:val=\"off\"/>"), false, false, false, false},
        {"pageBreakBefore yes is malformed", para("Abstract", "<w:pageBreakBefore w:val=\"yes\"/>"), false, false, false, false},
        {"pageBreakBefore True is malformed", para("Abstract", "<w:pageBreakBefore w:val=\"True\"/>"), false, false, false, false},
        {"break run before the text run", para_xml(PAGE_BREAK_RUN + run("References")), false, true, false, true},
        {"break and text in one run", para_xml("<w:r><w:br w:type=\"page\"/><w:t>References</w:t></w:r>"), false, false,
         false, true},
        {"space run before the break run", para_xml(run(" ") + PAGE_BREAK_RUN + run("Abstract")), false, false, false, true},
        {"space run before the marker", para_xml(run(" ") + marker_run + run("Abstract")), false, false, true, false},
        {"only a break run", para_xml(PAGE_BREAK_RUN), false, true, false, true},
        {"marker then text in one run", para_xml("<w:r><w:lastRenderedPageBreak/><w:t>Abstract</w:t></w:r>"), false, false,
         true, false},
        {"marker between two halves of the text", para_xml("<w:r><w:t>Abs</w:t><w:lastRenderedPageBreak/><w:t>tract</w:t></w:r>"),
         false, false, false, false},
        {"break inside a hyperlink", para_xml("<w:hyperlink>" + PAGE_BREAK_RUN + "</w:hyperlink>" + run("x")), false, true,
         false, true},
        {"text, page break, text", para_xml("<w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t></w:r>"), false, false,
         false, true},
        {"line break", para_xml("<w:r><w:br/></w:r>" + run("x")), false, false, false, false},
        {"column break in a single column", para_xml("<w:r><w:br w:type=\"column\"/></w:r>" + run("x")), false, true,
         false, true},
        {"column break in two columns",
         para_xml("<w:r><w:br w:type=\"column\"/></w:r>" + run("x")) + "<w:sectPr><w:cols w:num=\"2\"/></w:sectPr>",
         false, false, false, false},
        {"column break in a section of one column",
         para_xml("<w:r><w:br w:type=\"column\"/></w:r>" + run("x")) + "<w:sectPr><w:cols w:space=\"720\"/></w:sectPr>",
         false, true, false, true},
        {"type compared exactly", para_xml("<w:r><w:br w:type=\"Page\"/></w:r>" + run("x")), false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(c.paragraph));
        auto p = doc.paragraphs().at(0);
        EXPECT_EQ(para_page_break_before(p), c.before);
        EXPECT_EQ(para_starts_with_page_break(p), c.starts);
        EXPECT_EQ(para_rendered_at_page_top(p), c.top);
        EXPECT_EQ(para_ends_with_page_break(p), c.ends);
    }
}

// Whether the next paragraph starts a page: a break after the text does it,
// one that opens the text starts this paragraph's own page, and one inside
// the text breaks the paragraph itself.
TEST(PageBreakSignals, OnlyABreakAfterTheTextEndsThePage) {
    // This is stricter than the fourth signal above: a break followed by "Abstract" gives true
    // there but false here, because visible text comes after the break. An empty run after the
    // break is not text, so the answer stays true.
    const struct {
        const char* name;
        std::string paragraph;
        bool after;
    } cases[] = {
        {"only a break", para_xml(PAGE_BREAK_RUN), true},
        {"text, then a break", para_xml(run("References") + PAGE_BREAK_RUN), true},
        {"a break, then the text", para_xml(PAGE_BREAK_RUN + run("Abstract")), false},
        {"text, a break, text", para_xml("<w:r><w:t>a</w:t><w:br w:type=\"page\"/><w:t>b</w:t></w:r>"), false},
        {"a break, then an empty run", para_xml(run("x") + PAGE_BREAK_RUN + "<w:r><w:t></w:t></w:r>"), true},
    };
    for (const auto& c : cases) {
        auto doc = open(testing::DocxBuilder().body(c.paragraph));
        EXPECT_EQ(para_breaks_page_after_its_text(doc.paragraphs().at(0)), c.after) << c.name;
    }
}

TEST(PageBreakSignals, StyleBreakBeforeIsNotASignal) {
    // Both the heading style and its base ask for a break before, while the paragraph itself has
    // no such property. Only direct formatting counts, so neither level of the style may leak into
    // the result.
    auto doc = open(testing::DocxBuilder()
                        .styles(normal_style() + pstyle("Base", "Base", "<w:pPr><w:pageBreakBefore/></w:pPr>") +
                                pstyle("H1", "heading 1", "<w:basedOn w:val=\"Base\"/><w:pPr><w:pageBreakBefore/></w:pPr>"))
                        .body(styled("H1", "References")));
    auto p = doc.paragraphs().at(0);
    EXPECT_FALSE(para_page_break_before(p));
    EXPECT_FALSE(reference_starts_new_page(docx::Paragraph(), p));
}

TEST(PageBreakSignals, CombinationOverPreviousAndCurrent) {
    // Indices used below: 0 is plain text, 1 holds nothing but a break, 2 is plain text without
    // signals, 3 has the break-before property.
    auto doc = open(testing::DocxBuilder().body(para("Body text") + para_xml(PAGE_BREAK_RUN) + para("References") +
                                                para("Heading", "<w:pageBreakBefore/>")));
    auto ps = doc.paragraphs();
    // Stands for a missing neighbour; either argument, or both, may be such an empty paragraph.
    docx::Paragraph none;
    EXPECT_FALSE(reference_starts_new_page(none, none));
    // The arguments are the previous and the current paragraph, in this order. A page starts if
    // the previous one ends with a break or the current one brings its own signal; here neither
    // does.
    EXPECT_FALSE(reference_starts_new_page(ps[0], ps[2]));
    EXPECT_TRUE(reference_starts_new_page(ps[1], ps[2]));  // break in a paragraph of its own
    EXPECT_TRUE(reference_starts_new_page(ps[1], none));   // signal 4 alone
    EXPECT_FALSE(reference_starts_new_page(none, ps[2]));
    EXPECT_TRUE(reference_starts_new_page(none, ps[3]));
    EXPECT_TRUE(reference_starts_new_page(none, ps[1]));  // a lone break run is signal 2 too
}

}  // namespace
}  // namespace mq::engine::locators
