// The abstract body and heading, the keywords line and the page breaks
// between title page, abstract and body.
#include <gtest/gtest.h>

#include "engine/fixer/parts/abstract.h"
#include "engine/fixer/parts/keywords.h"
#include "engine/fixer/parts/page_breaks.h"
#include "engine/locators/page_breaks.h"
#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

const char* CENTRE = "<w:jc w:val=\"center\"/>";

std::string texts(const docx::Document& doc) {
    std::string out;
    for (const docx::Paragraph& p : doc.paragraphs()) out += p.text() + "\n";
    return out;
}

// The texts of the tool's comments, in order.
std::vector<std::string> comments_of(docx::Document& doc) {
    std::vector<std::string> out;
    for (docx::Part* part : doc.package().parts())
        if (part->name() == "/word/comments.xml")
            for (docx::Element t : part->root().descendants(docx::w("t"))) out.push_back(t.text().value_or(""));
    return out;
}

// Title, author, the Abstract heading directly after them, two body
// paragraphs, the keywords line (`keywords` as its runs), then body text.
std::string paper(const std::string& keywords, const std::string& kw_ppr = {}) {
    return para(run("A Study of Things"), CENTRE) + para(run("Jane Doe"), CENTRE) +
           para(run("Abstract") + run(" "), "<w:pStyle w:val=\"Heading1\"/>") + para(run("We study things.")) +
           para(run("We found some."), "<w:ind w:firstLineChars=\"200\" w:firstLine=\"720\"/>") +
           para(keywords, kw_ppr) + para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>");
}
const std::string STYLES = test::normal() + test::named_style("Heading1", "heading 1");

TEST(AbstractParts, LocatorsLeaveTheKeywordsLineOutOfTheBody) {
    Doc d(paper(run("Keywords: a, b")), STYLES);
    EXPECT_EQ(abstract_section(d.doc()).heading, 2);
    EXPECT_EQ(abstract_section(d.doc()).body, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(abstract_body_style_indices(d.doc()), (std::vector<int>{3, 4}));
    EXPECT_EQ(abstract_body_paragraphs(d.doc()).size(), 2u);
    EXPECT_EQ(abstract_body_indices(d.doc()), (std::unordered_set<int>{3, 4}));
}

TEST(AbstractParts, IndentClearsCharacterUnitsAndSpacingTouchesOnlyTheGivenSide) {
    Doc d(paper(run("Keywords: a, b")), STYLES);
    EXPECT_FALSE(apply_abstract_indent(d.doc(), Value("abc")));
    EXPECT_TRUE(apply_abstract_indent(d.doc(), Value("0")));
    EXPECT_EQ(xml(d.para(3).ppr()), "");  // no indent anywhere: Word already shows 0
    EXPECT_EQ(xml(d.para(4).ppr()), "<w:pPr><w:ind w:firstLine=\"0\"/></w:pPr>");
    EXPECT_EQ(xml(d.para(5).ppr()), "");  // the keywords line is not abstract body
    EXPECT_FALSE(apply_abstract_indent(d.doc(), Value(0.0)));
    EXPECT_TRUE(apply_abstract_indent(d.doc(), Value(-0.5)));
    EXPECT_EQ(xml(d.para(3).ppr()), "<w:pPr><w:ind w:hanging=\"720\"/></w:pPr>");

    EXPECT_TRUE(apply_abstract_spacing_pt(d.doc(), 6.0, std::nullopt));
    EXPECT_EQ(xml(d.para(4).ppr().child(docx::w("spacing"))), "<w:spacing w:before=\"120\"/>");
    EXPECT_FALSE(apply_abstract_spacing_pt(d.doc(), std::nullopt, std::nullopt));
}

TEST(AbstractParts, HeadingGetsAlignmentBoldAndItalicOnItsVisibleRuns) {
    Doc d(paper(run("Keywords: a")), STYLES);
    EXPECT_FALSE(apply_abstract_heading(d.doc(), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(apply_abstract_heading(d.doc(), "center", true, false));
    EXPECT_EQ(xml(d.para(2).ppr()), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:jc w:val=\"center\"/></w:pPr>");
    EXPECT_EQ(xml(d.para(2).runs()[0].rpr()), "<w:rPr><w:b/><w:i w:val=\"0\"/></w:rPr>");
    EXPECT_EQ(xml(d.para(2).runs()[1].rpr()), "");  // blank run
    EXPECT_FALSE(apply_abstract_heading(d.doc(), "center", true, false));
    EXPECT_TRUE(apply_abstract_heading(d.doc(), "justify", std::nullopt, std::nullopt));
    EXPECT_FALSE(apply_abstract_heading(d.doc(), "centre", true, std::nullopt));
}

TEST(AbstractParts, RunInAbstractKeepsItsAlignmentAndItsLabelAloneTakesBoldAndItalic) {
    // One paragraph holds the label and the abstract: centring it would
    // centre the whole abstract.
    Doc d(para(run("A Study of Things"), CENTRE) +
              para(run("Abstract\u2014We study things and found some."), "<w:pStyle w:val=\"Abstract\"/>") +
              para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>"),
          STYLES + test::named_style("Abstract", "Abstract"));
    ASSERT_TRUE(abstract_is_run_in(abstract_section(d.doc())));
    EXPECT_FALSE(apply_abstract_heading(d.doc(), "center", std::nullopt, std::nullopt));
    EXPECT_TRUE(apply_abstract_heading(d.doc(), "center", true, std::nullopt));
    EXPECT_EQ(xml(d.para(1).ppr()), "<w:pPr><w:pStyle w:val=\"Abstract\"/></w:pPr>");
    // The label alone takes the bold: the abstract's text after it does not.
    ASSERT_EQ(d.para(1).runs().size(), 2u);
    EXPECT_EQ(d.para(1).runs()[0].text(), "Abstract\u2014");
    EXPECT_EQ(xml(d.para(1).runs()[0].rpr()), "<w:rPr><w:b/></w:rPr>");
    EXPECT_FALSE(d.para(1).runs()[1].font().bold().value_or(false));
    EXPECT_FALSE(apply_abstract_heading(d.doc(), "center", true, std::nullopt));

    // A label in a run of its own is set without cutting anything.
    Doc own(para(run("Abstract:") + run(" We study things and found some."), "<w:pStyle w:val=\"Abstract\"/>") +
                para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>"),
            STYLES + test::named_style("Abstract", "Abstract"));
    EXPECT_TRUE(apply_abstract_heading(own.doc(), "center", true, true));
    ASSERT_EQ(own.para(0).runs().size(), 2u);
    EXPECT_TRUE(own.para(0).runs()[0].font().bold().value_or(false));
    EXPECT_TRUE(own.para(0).runs()[0].font().italic().value_or(false));
    EXPECT_FALSE(own.para(0).runs()[1].font().bold().value_or(false));

    Doc separate(paper(run("Keywords: a")), STYLES);
    EXPECT_FALSE(abstract_is_run_in(abstract_section(separate.doc())));
}

TEST(KeywordsLine, LabelSharingARunWithAPictureAndANoteIsCutAndEverythingStays) {
    const std::string line = "<w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t>Keywords: trees,</w:t>"
                             "<w:drawing><wp:inline/></w:drawing><w:footnoteReference w:id=\"1\"/>"
                             "<w:t xml:space=\"preserve\"> roots</w:t></w:r>";
    Doc d(paper(line), STYLES);
    const std::string before = texts(d.doc());
    EXPECT_TRUE(apply_keywords_format(d.doc(), true, 0.5));
    const docx::Paragraph kw = d.para(5);
    EXPECT_EQ(xml(kw.ppr()), "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>");
    auto runs = kw.runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(xml(runs[0].element()), "<w:r><w:rPr><w:i/><w:sz w:val=\"24\"/></w:rPr><w:t>Keywords:</w:t></w:r>");
    EXPECT_EQ(xml(runs[1].element()),
              "<w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\"> trees,</w:t><w:drawing>"
              "<wp:inline/></w:drawing><w:footnoteReference w:id=\"1\"/><w:t xml:space=\"preserve\"> roots</w:t>"
              "</w:r>");
    EXPECT_EQ(texts(d.doc()), before);
    EXPECT_EQ(comments_of(d.doc()), (std::vector<std::string>{
                                        "Keywords line formatted: label italic, first-line indent 0.5 in."}));
    EXPECT_FALSE(apply_keywords_format(d.doc(), true, 0.5));
    EXPECT_EQ(comments_of(d.doc()).size(), 1u);
}

TEST(KeywordsLine, LabelItalicAcrossRunsAndTheCommentTexts) {
    struct Case {
        const char* name;
        std::string line;
        std::optional<bool> italic;
        std::optional<double> indent;
        std::vector<std::string> rprs;  // per run afterwards
        const char* comment;
    };
    const Case cases[] = {
        {"label in three runs", run("Key") + run("words:") + run(" a, b"), true, std::nullopt,
         {"<w:rPr><w:i/></w:rPr>", "<w:rPr><w:i/></w:rPr>", ""}, "Keywords line formatted: label italic."},
        {"label not italic", run("关键词：甲", "<w:i/>"), false, std::nullopt, {"<w:rPr><w:i w:val=\"0\"/></w:rPr>", "<w:rPr><w:i/></w:rPr>"},
         "Keywords line formatted: label not italic."},
        {"label with tab", "<w:r><w:t>Keywords:</w:t><w:tab/><w:t>a</w:t></w:r>", true, 0.0,
         {"<w:rPr><w:i/></w:rPr>", ""}, "Keywords line formatted: label italic, first-line indent 0 in."},
    };
    for (const Case& c : cases) {
        Doc d(paper(c.line), STYLES);
        const std::string before = texts(d.doc());
        EXPECT_TRUE(apply_keywords_format(d.doc(), c.italic, c.indent)) << c.name;
        auto runs = d.para(5).runs();
        ASSERT_EQ(runs.size(), c.rprs.size() + 1) << c.name;  // the comment's reference run last
        for (std::size_t i = 0; i < c.rprs.size(); ++i) EXPECT_EQ(xml(runs[i].rpr()), c.rprs[i]) << c.name << i;
        EXPECT_EQ(comments_of(d.doc()), std::vector<std::string>{c.comment}) << c.name;
        EXPECT_EQ(texts(d.doc()), before) << c.name;
    }
    Doc hyphen(paper(run("Key-words: a")), STYLES);
    EXPECT_FALSE(apply_keywords_format(hyphen.doc(), true, 0.5));
}

TEST(PageBreaks, AbstractDirectlyAfterTheTitlePage) {
    Doc d(paper(run("Keywords: a")), STYLES);
    EXPECT_EQ(tp_block_last_index(d.doc()), 1);
    Map tp = apply_title_page_new_page(d.doc(), true);
    EXPECT_TRUE(tp.find("changed")->truthy());
    EXPECT_EQ(tp.find("anchor")->as_number(), 2.0);  // the abstract heading
    EXPECT_EQ(xml(d.para(2).ppr()), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/></w:pPr>");
    EXPECT_FALSE(apply_abstract_new_page(d.doc(), true));  // the same property, already on

    Map text = apply_text_new_page(d.doc(), true);
    EXPECT_EQ(text.find("anchor")->as_number(), 6.0);  // after the keywords line
    EXPECT_EQ(comments_of(d.doc()), (std::vector<std::string>{
                                        "Title page kept on its own page: a page break starts at this paragraph.",
                                        "Body text starts on a new page after the abstract."}));
    EXPECT_FALSE(apply_title_page_new_page(d.doc(), true).find("changed")->truthy());
    EXPECT_FALSE(apply_text_new_page(d.doc(), true).find("changed")->truthy());
    EXPECT_EQ(comments_of(d.doc()).size(), 2u);

    EXPECT_TRUE(apply_abstract_new_page(d.doc(), false));
    EXPECT_EQ(xml(d.para(2).ppr()),
              "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore w:val=\"0\"/></w:pPr>");
}

TEST(PageBreaks, OnlyTheOwnPropertyIsReadAndWritten) {
    struct Case {
        const char* name;
        std::string ppr, tail;
        bool want, wrote;
        const char* after;
    };
    const Case cases[] = {
        {"bare on, want on", "<w:pageBreakBefore/>", "", true, false, "<w:pPr><w:pageBreakBefore/></w:pPr>"},
        {"val 0, want on", "<w:pageBreakBefore w:val=\"0\"/>", "", true, true, "<w:pPr><w:pageBreakBefore/></w:pPr>"},
        {"typed break, want off", "", "<w:r><w:br w:type=\"page\"/></w:r>", false, false, ""},
        {"before keepLines and after framePr order", "<w:keepNext/><w:widowControl/>", "", true, true,
         "<w:pPr><w:keepNext/><w:pageBreakBefore/><w:widowControl/></w:pPr>"},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x") + c.tail, c.ppr));
        EXPECT_EQ(set_page_break_before(d.para(), c.want), c.wrote) << c.name;
        EXPECT_EQ(xml(d.para().ppr()), c.after) << c.name;
    }
}

// A title page the author ends with a typed page break: a paragraph that
// holds only the break, or the break at the start of the next paragraph's
// text. Page-break-before written there as well draws a blank page.
TEST(PageBreaks, NoneWhereATypedBreakAlreadyEndsTheTitlePage) {
    const std::string brk = "<w:r><w:br w:type=\"page\"/></w:r>";
    const std::string title = para(run("A Study of Things"), CENTRE) + para(run("Jane Doe"), CENTRE);
    const std::string body = para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>") + para(run("We study things."));
    for (const std::string& doc : {title + para(brk) + body, title + para(brk + run("We begin.")) + body}) {
        Doc d(doc, STYLES);
        ASSERT_EQ(tp_block_last_index(d.doc()), 1);
        EXPECT_FALSE(apply_title_page_new_page(d.doc(), true).find("changed")->truthy());
        for (const docx::Paragraph& p : d.doc().paragraphs())
            EXPECT_EQ(p.element().child(docx::w("pPr")).child(docx::w("pageBreakBefore")), docx::Element()) << p.text();
        EXPECT_TRUE(comments_of(d.doc()).empty());
    }
}

// A title and byline set in frames: Word and LibreOffice draw a frame with
// the paragraph after it, so page-break-before there would carry the title
// onto the abstract's page. The break opens the abstract's text instead; it
// starts the abstract's page and no other, so the text after the abstract
// still gets its own break, and a second fix writes nothing.
TEST(PageBreaks, UnderATitleInFramesTheBreakOpensTheNextText) {
    const std::string frame = "<w:framePr w:wrap=\"notBeside\"/>" + std::string(CENTRE);
    Doc d(para(run("A Study of Things"), frame) + para(run("Jane Doe"), frame) +
              para(run("Abstract"), "<w:pStyle w:val=\"Heading1\"/>") + para(run("We study things.")) +
              para(run("Keywords: a, b")) + para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>"),
          STYLES);
    ASSERT_EQ(tp_block_last_index(d.doc()), 1);
    EXPECT_TRUE(apply_title_page_new_page(d.doc(), true).find("changed")->truthy());
    EXPECT_EQ(d.ppr(2), "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>");
    EXPECT_EQ(xml(d.para(2).element().children(docx::w("r")).front()), "<w:r><w:br w:type=\"page\"/></w:r>");
    EXPECT_FALSE(locators::para_breaks_page_after_its_text(d.para(2)));
    Map text = apply_text_new_page(d.doc(), true);
    EXPECT_EQ(text.find("anchor")->as_number(), 5.0);
    EXPECT_EQ(d.ppr(5), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/></w:pPr>");
    EXPECT_FALSE(apply_title_page_new_page(d.doc(), true).find("changed")->truthy());
    EXPECT_FALSE(apply_abstract_new_page(d.doc(), true));
    EXPECT_FALSE(apply_text_new_page(d.doc(), true).find("changed")->truthy());
}

// A new-page section break already starts the paragraph: a page break on it
// too is a blank page, so none is written.
TEST(PageBreaks, NoneRightAfterANewPageSectionBreak) {
    const std::string section = "<w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr>";
    Doc d(para(run("Abstract text.")) + para("", section) + para(run("Introduction")) + section);
    EXPECT_FALSE(set_page_break_before(d.para(2), true));
    EXPECT_EQ(d.para(2).element().child(docx::w("pPr")).child(docx::w("pageBreakBefore")), docx::Element());
    EXPECT_TRUE(set_page_break_before(d.para(0), true));
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

// Every break Word draws is read before one is written: a page starts there
// already, so a written break would draw a blank page; and a break the style
// chain makes is switched off by the paragraph's own property.
TEST(PageBreaks, WrittenOnlyWhereNoBreakWordDrawsStartsThePage) {
    const std::string styles = test::normal() +
                               test::named_style("Chapter", "Chapter", "<w:pPr><w:pageBreakBefore/></w:pPr>") +
                               test::named_style("AbsTitle", "Abstract Title", "<w:basedOn w:val=\"Chapter\"/>");
    const std::string page_break = para("<w:r><w:br w:type=\"page\"/></w:r>");
    struct Case {
        const char* name;
        std::string above, ppr;
        bool want, wrote;
        const char* after;
    };
    const Case cases[] = {
        {"plain paragraph", "", "", true, true, "<w:pPr><w:pageBreakBefore/></w:pPr>"},
        {"its style's base breaks", "", test::pstyle("AbsTitle"), true, false,
         "<w:pPr><w:pStyle w:val=\"AbsTitle\"/></w:pPr>"},
        {"a page-break paragraph above", page_break, "", true, false, ""},
        {"a page break ending the text above", para(run("Text.") + "<w:r><w:br w:type=\"page\"/></w:r>"), "", true,
         false, ""},
        {"a column break in one column above", para("<w:r><w:br w:type=\"column\"/></w:r>"), "", true, false, ""},
        {"the style's break switched off", "", test::pstyle("AbsTitle"), false, true,
         "<w:pPr><w:pStyle w:val=\"AbsTitle\"/><w:pageBreakBefore w:val=\"0\"/></w:pPr>"},
        {"no break to switch off", "", "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(para(run("Before.")) + c.above + para(run("Here."), c.ppr), styles);
        const std::vector<docx::Paragraph> paras = d.paras();
        EXPECT_EQ(write_new_page(paras, paras.size() - 1, c.want), c.wrote);
        EXPECT_EQ(xml(d.paras().back().ppr()), c.after);
        EXPECT_FALSE(write_new_page(d.paras().back(), c.want)) << "a second write";
    }
}

// A thesis: its abstract, then the abstract in its other language (right
// under it, or on a page of its own under its title in that language),
// then the body. The body's page break goes on the body's first line of
// text, not on the second abstract nor on the blank lines above the body.
TEST(PageBreaks, TheBodyStartsAfterTheSecondLanguageAbstract) {
    const std::string h1 = test::pstyle("Heading1");
    const std::string first = para(run("摘要"), h1) + para(run("本文研究。")) + para(run("关键词：甲，乙"));
    const std::string second = para(run("Abstract"), h1) + para(run("We study things.")) + para(run("Keywords: a, b"));
    const std::string rest = para(run("Introduction"), h1) + para(run("Text."));
    struct Case {
        const char* name;
        std::string body;
        std::size_t heading;  // the second abstract's
        std::size_t anchor;
    };
    const Case cases[] = {
        {"right under the first", first + second + rest, 3, 6},
        {"under its title on a new page, blank lines above the body",
         first + para(run("A Study of Things"), "<w:pageBreakBefore/>") + second + para("") + para("") + rest, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body, STYLES);
        const Map r = apply_text_new_page(d.doc(), true);
        EXPECT_EQ(r.find("anchor")->as_number(), static_cast<double>(c.anchor));
        EXPECT_EQ(d.ppr(c.heading), "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>");
        EXPECT_EQ(d.ppr(c.anchor), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/></w:pPr>");
    }
}

// A title heads the abstract on its page: the abstract's break goes above
// the title, so the title does not stand alone at the foot of the page
// before; a second fix finds the page begun there and writes nothing.
TEST(PageBreaks, TheAbstractsPageBeginsWithTheTitleOverIt) {
    const std::string h1 = test::pstyle("Heading1");
    const std::string body = para(run("Preface"), h1) + para(run("We thank everyone.")) +
                             para(run("A Study of Things"), h1) + para("") + para(run("Abstract"), h1) +
                             para(run("We study things.")) + para(run("Keywords: a, b")) +
                             para(run("Introduction"), h1) + para(run("Text."));
    Doc d(body, STYLES);
    ASSERT_EQ(abstract_section(d.doc()).heading, 4);
    EXPECT_TRUE(apply_abstract_new_page(d.doc(), true));
    EXPECT_EQ(d.ppr(2), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/></w:pPr>");
    EXPECT_EQ(d.ppr(4), "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>");
    EXPECT_FALSE(apply_abstract_new_page(d.doc(), true)) << "a second fix";
}

// A title page filled to its foot with empty lines of 9 pt above and below,
// the text pushed to the next page. In a document with settings the space
// two lines share is drawn once, so the lines fit the first page and the
// break goes on the text: a break among them would carry the ones below it
// over the top of the next page, above the text. Without settings both
// sides are drawn, the lines run over, and the break goes where they do.
TEST(PageBreaks, TheTitlePageFlowBreakGoesWhereTheEmptyLinesRunOver) {
    std::string body = para(run("A Study of Things"), CENTRE) + para(run("Jane Doe"), CENTRE);
    for (int i = 0; i < 27; ++i) body += para("", "<w:spacing w:before=\"180\" w:after=\"180\"/>");
    body += para(run("We study things.")) + para(run("We found some."));
    const std::string styles = test::normal("<w:rPr><w:sz w:val=\"24\"/></w:rPr>");
    struct Case {
        const char* name;
        bool settings;
        double anchor;
    };
    // 12 pt lines: 31.8 pt each with both sides, 22.8 pt with one, on 648 pt.
    const Case cases[] = {{"settings: drawn once", true, 29.0}, {"no settings: drawn twice", false, 19.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        b.body(body).styles(styles);
        if (c.settings) b.settings("");
        docx::Document doc = docx::Document::open_bytes(b.bytes());
        ASSERT_EQ(tp_block_last_index(doc), 1);
        const Map r = apply_title_page_flow_break(doc);
        ASSERT_TRUE(r.find("changed")->truthy());
        EXPECT_EQ(r.find("anchor")->as_number(), c.anchor);
        EXPECT_FALSE(apply_title_page_flow_break(doc).find("changed")->truthy()) << "a second fix";
    }
}

}  // namespace
}  // namespace mq::engine::fixer
