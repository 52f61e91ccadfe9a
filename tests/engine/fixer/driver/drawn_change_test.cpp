// A fix names a change only where Word draws something otherwise: small
// papers whose writes are partly or wholly what the paragraphs showed
// already, through fix_docx, its summary and its comment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "driver_fixtures.h"
#include "docx/styles.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/drawn_change.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using mq::testing::DocxBuilder;
using test::para;
using test::run;
using testing::finding_for;

std::string sentence(int n) {
    return "This is sentence number " + std::to_string(n) +
           " of the body, long enough to be read as running text by any reader of the paper.";
}

// Normal: Times New Roman 12 pt.
const std::string NORMAL_12 =
    test::normal("<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr>");

struct Fixed {
    mq::Map summary;
    mq::Map applied;
    mq::Map scope;
    std::string out;
};

Fixed fix(const DocxBuilder& paper, const TargetProfile& target, const std::vector<Finding>& findings) {
    const std::string in = mq::testing::temp_path("paper.docx");
    paper.write(in);
    const std::string out = in + ".fixed.docx";
    Fixed f;
    f.summary = fix_docx(in, out, target, &findings);
    f.applied = *f.summary.find("applied")->as_map();
    if (const mq::Value* s = f.summary.find("changed_on")) f.scope = *s->as_map();
    f.out = out;
    return f;
}

TargetProfile page_target(mq::Map page) {
    TargetProfile t;
    t.page = std::move(page);
    return t;
}

// The summary comment of the copy, "" without one.
std::string summary_comment(const std::string& copy) {
    docx::Document doc = docx::Document::open(copy);
    for (docx::Part* part : doc.package().parts())
        if (part->name() == "/word/comments.xml")
            for (docx::Element t : part->root().descendants(docx::w("t")))
                if (t.text().value_or("").find("Format adjustments applied") != std::string::npos) return *t.text();
    return "";
}

// Compared again after later edits, the paragraphs are read as they are
// now: an edit that undoes a write, on the paragraph or through its style,
// counts, and the paragraphs nothing touched keep what they drew.
TEST(DrawnChange, AComparisonAfterLaterEditsReadsWhatTheyChanged) {
    DocxBuilder paper;
    paper.body(para(run(sentence(1))) + para(run(sentence(2))) + para(run(sentence(3))) + para(run(sentence(4))))
        .styles(NORMAL_12);
    docx::Document doc = docx::Document::open_bytes(paper.bytes());
    const Paras paras = doc.paragraphs();
    const auto size_of = [&](std::size_t i, const char* half_points) {
        docx::Element r = paras[i].element().child(docx::w("r"));
        docx::Element rpr = r.get_or_add_first(docx::w("rPr"));
        if (docx::Element sz = rpr.child(docx::w("sz")))
            sz.set_attr(docx::w("val"), half_points);
        else
            rpr.append_new(docx::w("sz")).set_attr(docx::w("val"), half_points);
    };
    const DrawnBefore before(paras, DrawnProp::size);
    size_of(0, "20");
    size_of(1, "20");
    EXPECT_EQ(before.compare().changed, 2);
    size_of(1, "24");  // drawn at 12 pt again, as before the write
    size_of(2, "24");  // what its style gives it: no change
    EXPECT_EQ(before.compare().changed, 1);
    // The style sheet's size moves every paragraph that takes it.
    for (docx::Element sz : docx::styles_root(doc.package()).descendants(docx::w("sz"))) sz.set_attr(docx::w("val"), "28");
    const DrawnChange change = before.compare();
    EXPECT_EQ(change.changed, 2) << "the first paragraph and the fourth";
    EXPECT_EQ(change.before, mq::Value(12.0));
}

// The size the paragraphs already draw through their style, written on
// each run: nothing changes on the page, so nothing is named, and a fix
// made for nothing else writes no copy.
TEST(DrawnChange, ADirectValueEqualToTheInheritedOneIsNoChange) {
    DocxBuilder paper;
    paper.body(para(run(sentence(1))) + para(run(sentence(2))) + para(run(sentence(3)))).styles(NORMAL_12);
    const Fixed f = fix(paper, page_target({{"font_size_pt", 12.0}}), {finding_for("font_size")});
    EXPECT_FALSE(f.applied.contains("font_size_pt")) << mq::Value(f.applied).repr();
    EXPECT_FALSE(summary_reports_a_change(f.summary));
}

// One paragraph of three drew 10 pt: the line names that one, and its 10 pt,
// not the body's usual 12.
TEST(DrawnChange, AChangeOnSomeParagraphsNamesHowManyAndTheirValue) {
    DocxBuilder paper;
    paper.body(para(run(sentence(1))) + para(run(sentence(2), "<w:sz w:val=\"20\"/>")) + para(run(sentence(3))))
        .styles(NORMAL_12);
    const Fixed f = fix(paper, page_target({{"font_size_pt", 12.0}}), {finding_for("font_size")});
    ASSERT_TRUE(f.applied.contains("font_size_pt"));
    const mq::Value* scope = f.scope.find("font_size_pt");
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(*scope->get("count"), mq::Value(1));
    EXPECT_EQ(*scope->get("of"), mq::Value(3));
    EXPECT_NE(summary_comment(f.out).find("• Font size: 10.0 pt  →  12.0 pt (1 of 3 paragraphs)"), std::string::npos)
        << summary_comment(f.out);
}

// Two sections, one already at the target's margins: the margins line
// names the one section that moved.
TEST(DrawnChange, AMarginChangeOnOneSectionOfTwoSaysSo) {
    const std::string at_one_inch =
        "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
        "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
    const std::string wider =
        "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"2160\" w:bottom=\"1440\" "
        "w:left=\"2160\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
    DocxBuilder paper;
    paper.body(para(run(sentence(1))) + para(run(sentence(2)), "<w:sectPr>" + at_one_inch + "</w:sectPr>") +
               para(run(sentence(3))) + "<w:sectPr>" + wider + "</w:sectPr>")
        .styles(NORMAL_12);
    const Fixed f = fix(paper,
                        page_target({{"margin_top_in", 1.0}, {"margin_bottom_in", 1.0}, {"margin_left_in", 1.0},
                                     {"margin_right_in", 1.0}}),
                        {finding_for("margins")});
    ASSERT_TRUE(f.applied.contains("margins"));
    EXPECT_NE(summary_comment(f.out).find("on all four sides (1 of 2 sections)"), std::string::npos)
        << summary_comment(f.out);
}

// The abstract already draws the size the check asks for; only its bold is
// wrong: the abstract line names the bold and no "9 pt → 9 pt".
TEST(DrawnChange, TheAbstractNamesOnlyThePartsThatMoved) {
    const std::string styles = NORMAL_12 + test::named_style("Heading1", "heading 1",
                                                             "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    struct Case {
        const char* label;
        std::string runs;
        bool named;
    };
    const Case cases[] = {
        {"size in place, bold removed", run(sentence(1), "<w:b/><w:sz w:val=\"18\"/>"), true},
        {"size in place through a direct value only", run(sentence(1), "<w:sz w:val=\"18\"/>"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DocxBuilder paper;
        paper.body(para(run("Abstract"), test::pstyle("Heading1")) + para(c.runs) +
                   para(run("Introduction"), test::pstyle("Heading1")) + para(run(sentence(2))))
            .styles(styles);
        Finding abstract = finding_for("abstract");
        abstract.fix->value = mq::Map{{"size_pt", 9.0}, {"bold", false}};
        const Fixed f = fix(paper, TargetProfile{}, {abstract});
        ASSERT_EQ(f.applied.contains("abstract"), c.named) << mq::Value(f.applied).repr();
        if (!c.named) continue;
        const mq::Value& record = *f.applied.find("abstract");
        EXPECT_EQ(record.get("size_pt"), nullptr) << record.repr();
        EXPECT_NE(record.get("bold"), nullptr);
        EXPECT_EQ(summary_comment(f.out).find("9.0 pt  →  9"), std::string::npos) << summary_comment(f.out);
    }
}

// The writers that choose their own paragraphs (captions, table cells,
// display equations, the contents heading) are held to what Word draws as
// the body's are: a value a style gives already is no change, and a change
// on one paragraph of two says so.
TEST(DrawnChange, CaptionCellEquationAndContentsWritersNameOnlyWhatTheyMoved) {
    // 12 pt after, double spacing and 10 pt, from the style.
    const std::string styles =
        NORMAL_12 + test::named_style("TOC1", "toc 1") +
        test::named_style("Spaced", "Spaced",
                          "<w:pPr><w:spacing w:after=\"240\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>"
                          "<w:rPr><w:sz w:val=\"20\"/></w:rPr>");
    const std::string math = "<m:oMathPara><m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath></m:oMathPara>";
    auto around = [](const std::string& inner) {
        return para(run(sentence(1))) + inner + para(run(sentence(2))) + para(run(sentence(3)));
    };
    auto captions = [&](const std::string& a, const std::string& b) {
        return around(para(run("Figure 1. Layout of the first room"), a) + para(run(sentence(4))) +
                      para(run("Figure 2. Layout of the second room"), b));
    };
    auto cells = [&](const std::string& a, const std::string& b) {
        return around("<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid><w:tr><w:tc>" + para(run("Cell one"), a) +
                      "</w:tc><w:tc>" + para(run("Cell two"), b) + "</w:tc></w:tr></w:tbl>");
    };
    auto equations = [&](const std::string& a, const std::string& b) {
        return around(para(math, a) + para(run(sentence(4))) + para(math, b));
    };
    auto contents = [&](const std::string& a, const std::string&) {
        return para(run("Contents"), a) + para(run("Introduction 1"), test::pstyle("TOC1")) +
               para(run("Method 2"), test::pstyle("TOC1")) + around("");
    };
    struct Case {
        const char* dim;
        const char* key;
        std::function<std::string(const std::string&, const std::string&)> paper;
        void (*want)(TargetProfile&);
        int of;  // the paragraphs the writer is given
    };
    const Case cases[] = {
        {"caption_space_after", "caption_space_after_pt", captions,
         [](TargetProfile& t) { t.caption_space_after_pt = 12.0; }, 2},
        {"caption_spacing", "caption_line_spacing", captions, [](TargetProfile& t) { t.caption_line_spacing = 2.0; },
         2},
        {"caption_size", "caption_font_size_pt", captions, [](TargetProfile& t) { t.caption_font_size_pt = 10.0; },
         2},
        {"table_space_after", "table_space_after_pt", cells, [](TargetProfile& t) { t.table_space_after_pt = 12.0; },
         2},
        {"equation_space_after", "equation_space_after_pt", equations,
         [](TargetProfile& t) { t.equation_space_after_pt = 12.0; }, 2},
        {"equation_line_spacing", "equation_line_spacing", equations,
         [](TargetProfile& t) { t.equation_line_spacing = 2.0; }, 2},
        {"toc_heading_space_after", "toc_heading_space_after_pt", contents,
         [](TargetProfile& t) { t.toc_heading_space_after_pt = 12.0; }, 1},
    };
    const std::string styled = test::pstyle("Spaced");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TargetProfile target;
        c.want(target);
        DocxBuilder in_place;
        in_place.body(c.paper(styled, styled)).styles(styles);
        const Fixed same = fix(in_place, target, {finding_for(c.dim)});
        EXPECT_FALSE(same.applied.contains(c.key)) << mq::Value(same.applied).repr();

        DocxBuilder partly;
        partly.body(c.paper(c.of == 1 ? "" : styled, "")).styles(styles);
        const Fixed moved = fix(partly, target, {finding_for(c.dim)});
        EXPECT_TRUE(moved.applied.contains(c.key)) << mq::Value(moved.applied).repr();
        const mq::Value* scope = moved.scope.find(c.key);
        EXPECT_NE(scope, nullptr);
        if (!scope) continue;
        EXPECT_EQ(*scope->get("count"), mq::Value(1));
        EXPECT_EQ(*scope->get("of"), mq::Value(c.of));
        if (c.of > 1) {
            EXPECT_NE(summary_comment(moved.out).find("(1 of 2 paragraphs)"), std::string::npos)
                << summary_comment(moved.out);
        }
    }
}

// A page's header line typed into the body after a new-page break stands
// where the header does: the body's spacing leaves it as it is.
TEST(DrawnChange, ATypedRunningHeadKeepsItsSpacing) {
    DocxBuilder paper;
    const std::string head = "SHORT TITLE OF THE PAPER";
    const std::string sect = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" +
                             paper.header(para(run(head))) + "\"/></w:sectPr>";
    const std::string typed_spacing = "<w:spacing w:after=\"453\" w:line=\"259\" w:lineRule=\"auto\"/>";
    paper.body(para(run(sentence(1))) + para(run(sentence(2))) + para("", sect) +
               para(run(head), typed_spacing) + para(run(sentence(3))) + para(run(sentence(4))) + sect)
        .styles(NORMAL_12);
    const Fixed f = fix(paper, page_target({{"space_after_pt", 0.0}, {"line_spacing", 2.0}}),
                        {finding_for("space_after"), finding_for("line_spacing")});
    docx::Document copy = docx::Document::open(f.out);
    bool seen = false;
    for (const docx::Paragraph& p : copy.paragraphs()) {
        if (p.text() != head) continue;
        seen = true;
        EXPECT_EQ(test::xml(p.ppr().child(docx::w("spacing"))),
                  "<w:spacing w:after=\"453\" w:line=\"259\" w:lineRule=\"auto\"/>");
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(f.applied.contains("line_spacing")) << "the body itself is spaced";
}

// "Introduction:" typed in bold right under the title is a heading like
// the ones further down: it keeps its flush-left start, and the check of
// the copy reads the body's indent from the body, not from the headings.
TEST(DrawnChange, TheFirstTypedHeadingUnderTheTitleTakesNoIndent) {
    DocxBuilder paper;
    const std::string bold = "<w:b/>";
    paper.body(para(run("Sleep and Memory in First-Year Students", bold + "<w:sz w:val=\"28\"/>"),
                    "<w:jc w:val=\"center\"/>") +
               para(run("Introduction:", bold)) + para(run(sentence(1))) + para(run("Method:", bold)) +
               para(run(sentence(2))) + para(run("Results:", bold)) + para(run(sentence(3))))
        .styles(NORMAL_12);
    const Fixed f = fix(paper, page_target({{"first_line_indent_in", 0.5}}), {finding_for("first_line_indent")});
    docx::Document copy = docx::Document::open(f.out);
    int indented = 0;
    for (const docx::Paragraph& p : copy.paragraphs()) {
        const bool first_line = p.ppr().child(docx::w("ind")).has_attr(docx::w("firstLine"));
        if (!p.text().ends_with(":")) {
            indented += first_line ? 1 : 0;
            continue;
        }
        SCOPED_TRACE(p.text());
        EXPECT_FALSE(first_line) << test::xml(p.element());
    }
    EXPECT_EQ(indented, 3);
    EXPECT_EQ(read_docx(f.out).first_line_indent_in, 0.5) << "the check of the copy agrees with the fix";
}

}  // namespace
}  // namespace mq::engine::fixer
