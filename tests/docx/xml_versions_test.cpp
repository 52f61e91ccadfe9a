// Which edits move the version that passes over formatting edits of a kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "docx/document.h"
#include "docx/edit_marks.h"
#include "docx/opc.h"
#include "docx/schema_order.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

Document doc_with(const std::string& body) {
    testing::DocxBuilder b;
    b.body(body);
    return Document::open_bytes(b.bytes());
}

Element para(const Document& doc, int i) { return doc.body().children(w("p"))[static_cast<std::size_t>(i)]; }
Element first_run(const Document& doc, int i) { return para(doc, i).child(w("r")); }

TEST(FormatVersion, MovesWithEveryEditButThoseOfTheKindsPassedOver) {
    // p[0]: spacing, indents, alignment, tabs and a style; its run formatted.
    // p[1]: no properties at all. Then a table and the body's section.
    const std::string body =
        "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:keepNext/><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>"
        "<w:spacing w:after=\"0\"/><w:ind w:left=\"0\"/><w:jc w:val=\"left\"/><w:outlineLvl w:val=\"1\"/>"
        "<w:rPr><w:sz w:val=\"24\"/></w:rPr></w:pPr>"
        "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>one</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>two</w:t></w:r></w:p>"
        "<w:tbl><w:tblPr/><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sectPr/>";
    using namespace format_edit;
    using Edit = void (*)(Document&);
    struct Case {
        const char* name;
        Edit edit;
        FormatEdits kind;  // the one kind whose version it leaves; 0 for none
    };
    const Case cases[] = {
        {"spacing attribute", [](Document& d) { para(d, 0).child(w("pPr")).child(w("spacing")).set_attr(w("line"), "480"); }, spacing},
        {"spacing added where none was",
         [](Document& d) { para(d, 1).get_or_add_first(w("pPr")).get_or_add(w("spacing"), order::ppr()).set_attr(w("after"), "0"); },
         spacing},
        {"spacing removed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("spacing")).remove(); }, spacing},
        {"indent attribute removed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("ind")).remove_attr(w("left")); }, indent},
        {"alignment", [](Document& d) { para(d, 0).child(w("pPr")).child(w("jc")).set_attr(w("val"), "both"); }, alignment},
        {"tab stop inside the tabs", [](Document& d) { para(d, 0).child(w("pPr")).child(w("tabs")).child(w("tab")).remove(); }, tabs},
        {"keep with next removed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("keepNext")).remove(); }, keep},
        {"keep lines added", [](Document& d) { para(d, 0).child(w("pPr")).get_or_add(w("keepLines"), order::ppr()); }, keep},
        {"widow control added", [](Document& d) { para(d, 1).get_or_add_first(w("pPr")).get_or_add(w("widowControl"), order::ppr()); }, keep},
        {"run fonts", [](Document& d) { first_run(d, 0).child(w("rPr")).child(w("rFonts")).set_attrs(ns::w, {"ascii", "hAnsi"}, "Times"); }, run_font},
        {"run fonts on a run without properties",
         [](Document& d) { first_run(d, 1).get_or_add_first(w("rPr")).get_or_add(w("rFonts"), order::rpr()).set_attr(w("ascii"), "Times"); },
         run_font},
        {"run size", [](Document& d) { first_run(d, 0).child(w("rPr")).child(w("sz")).set_attr(w("val"), "28"); }, run_size},
        {"paragraph mark's size", [](Document& d) { para(d, 0).child(w("pPr")).child(w("rPr")).child(w("sz")).remove(); }, run_size},
        {"empty run properties added", [](Document& d) { first_run(d, 1).get_or_add_first(w("rPr")); }, all},
        {"page break before", [](Document& d) { para(d, 1).get_or_add_first(w("pPr")).get_or_add(w("pageBreakBefore"), order::ppr()); }, page_break},
        {"numbering removed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("numPr")).remove(); }, numbering},
        {"page margins", [](Document& d) { d.body().child(w("sectPr")).get_or_add(w("pgMar"), order::sect_pr()).set_attr(w("top"), "1440"); }, section},
        {"cell borders", [](Document& d) { d.body().child(w("tbl")).child(w("tblPr")).append_new(w("tblBorders")).append_new(w("top")); }, table},
        {"comment anchored",
         [](Document& d) {
             Element p = para(d, 1);
             Element start = p.make(w("commentRangeStart"));
             start.set_attr(w("id"), "0");
             p.insert(0, start);
             p.append_new(w("commentRangeEnd")).set_attr(w("id"), "0");
             p.append_new(w("r")).append_new(w("commentReference")).set_attr(w("id"), "0");
         },
         marks},
        {"run properties added to the comment's run",
         [](Document& d) { para(d, 1).append_new(w("r")).append(para(d, 1).make(w("rPr"))).append_new(w("rStyle")); }, 0},
        {"section break added to a paragraph", [](Document& d) { para(d, 1).get_or_add_first(w("pPr")).append_new(w("sectPr")); }, 0},
        {"style changed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("pStyle")).set_attr(w("val"), "Heading1"); }, 0},
        {"outline level removed", [](Document& d) { para(d, 0).child(w("pPr")).child(w("outlineLvl")).remove(); }, 0},
        {"bold removed", [](Document& d) { first_run(d, 0).child(w("rPr")).child(w("b")).remove(); }, 0},
        {"run properties with children removed", [](Document& d) { first_run(d, 0).child(w("rPr")).remove(); }, 0},
        {"paragraph properties' own attribute", [](Document& d) { para(d, 0).child(w("pPr")).set_attr(w("rsidR"), "00AA"); }, 0},
        {"spacing moved to another paragraph",
         [](Document& d) { para(d, 1).get_or_add_first(w("pPr")).append(para(d, 0).child(w("pPr")).child(w("spacing"))); }, 0},
        {"text replaced", [](Document& d) { first_run(d, 1).child(w("t")).set_text("deux"); }, 0},
        {"empty run added", [](Document& d) { para(d, 1).append_new(w("r")); }, marks},
        {"run holding a comment's reference put in",
         [](Document& d) {
             Element run = para(d, 1).make(w("r"));
             run.append_new(w("commentReference")).set_attr(w("id"), "1");
             para(d, 1).append(run);
         },
         marks},
        {"run holding text put in",
         [](Document& d) {
             Element run = para(d, 1).make(w("r"));
             run.append_new(w("t")).set_text("three");
             para(d, 1).append(run);
         },
         0},
        {"paragraph added", [](Document& d) { d.body().insert(0, d.body().make(w("p"))); }, 0},
        {"marked dirty", [](Document& d) { para(d, 0).mark_dirty(); }, 0},
    };
    const FormatEdits kinds[] = {spacing,  indent,     alignment, tabs,    keep,  run_font,
                                 run_size, page_break, numbering, section, table, marks};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = doc_with(body);
        const Element root = doc.body();
        const TreeVersion whole = root.tree_version();
        std::vector<TreeVersion> before;
        for (FormatEdits k : kinds) before.push_back(root.version_without(k));
        const TreeVersion passing_all = root.version_without(all);
        c.edit(doc);
        EXPECT_NE(root.tree_version(), whole);
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            const bool kept = (c.kind & kinds[i]) != 0;
            EXPECT_EQ(root.version_without(kinds[i]) == before[i], kept) << "kind bit " << i;
        }
        EXPECT_EQ(root.version_without(all) == passing_all, c.kind != 0);
        // The paragraph's own handle answers for its tree.
        EXPECT_EQ(para(doc, 1).version_without(all), root.version_without(all));
    }
}

// A paragraph inside another's properties (not where Word writes one): its
// own spacing is a spacing edit, its text none, and the outer paragraph's
// spacing leaves nothing it holds.
TEST(FormatVersion, NestedParagraphsCountTheirOwnFormatting) {
    Document doc = doc_with(
        "<w:p><w:pPr><w:spacing w:after=\"0\"/><w:p><w:pPr><w:spacing/></w:pPr><w:r><w:t>inner</w:t></w:r></w:p>"
        "</w:pPr></w:p>");
    const Element root = doc.body();
    const Element inner = para(doc, 0).child(w("pPr")).child(w("p"));
    const TreeVersion start = root.version_without(format_edit::spacing);
    inner.child(w("pPr")).child(w("spacing")).set_attr(w("line"), "480");
    para(doc, 0).child(w("pPr")).child(w("spacing")).set_attr(w("line"), "480");
    EXPECT_EQ(root.version_without(format_edit::spacing), start);
    inner.child(w("r")).child(w("t")).set_text("changed");
    EXPECT_NE(root.version_without(format_edit::spacing), start);
    EXPECT_EQ(Element().version_without(format_edit::all), TreeVersion{});
}

// Which paragraphs an edit marks as edited: the paragraph it lies in and
// every paragraph around that one, both ends of a move, never the
// paragraphs beside it.
TEST(ParagraphEdits, MarkTheParagraphsAnEditLiesInAndNoOthers) {
    // p[0]: a run and a text box paragraph inside it; p[1]: two runs;
    // p[2]: empty. Then a table whose cell holds a paragraph.
    const std::string body =
        "<w:p><w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t>one</w:t></w:r>"
        "<w:r><w:pict><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p></w:txbxContent></w:pict></w:r></w:p>"
        "<w:p><w:r><w:t>two</w:t></w:r><w:r><w:t>three</w:t></w:r></w:p><w:p/>"
        "<w:tbl><w:tblPr/><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:sectPr/>";
    // The paragraphs looked at: the body's three, the text box's, the cell's.
    const auto paragraphs = [](const Document& d) {
        std::vector<Element> out = d.body().children(w("p"));
        out.push_back(para(d, 0).descendants(w("p")).front());
        out.push_back(d.body().child(w("tbl")).descendants(w("p")).front());
        return out;
    };
    using Edit = void (*)(Document&);
    struct Case {
        const char* name;
        Edit edit;
        std::vector<int> marked;  // indices into paragraphs()
    };
    const Case cases[] = {
        {"run size", [](Document& d) { first_run(d, 0).child(w("rPr")).child(w("sz")).set_attr(w("val"), "28"); }, {0}},
        {"run fonts added", [](Document& d) { first_run(d, 1).get_or_add_first(w("rPr")).append_new(w("rFonts")); }, {1}},
        {"text replaced", [](Document& d) { first_run(d, 1).child(w("t")).set_text("deux"); }, {1}},
        {"run removed", [](Document& d) { first_run(d, 1).remove(); }, {1}},
        {"run moved to another paragraph", [](Document& d) { para(d, 2).append(first_run(d, 1)); }, {1, 2}},
        {"paragraph's own attribute", [](Document& d) { para(d, 2).set_attr(w("rsidR"), "00AA"); }, {2}},
        {"text box's text", [](Document& d) { para(d, 0).descendants(w("t")).back().set_text("moved"); }, {0, 3}},
        {"cell's paragraph spacing",
         [](Document& d) {
             d.body().child(w("tbl")).descendants(w("p")).front().get_or_add_first(w("pPr")).append_new(w("spacing"));
         },
         {4}},
        {"table's properties", [](Document& d) { d.body().child(w("tbl")).child(w("tblPr")).append_new(w("tblW")); }, {}},
        {"paragraph added to the body", [](Document& d) { para(d, 2).insert_after(para(d, 2).make(w("p"))); }, {}},
        {"body's section", [](Document& d) { d.body().child(w("sectPr")).append_new(w("pgMar")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = doc_with(body);
        const std::vector<Element> ps = paragraphs(doc);
        para(doc, 2).set_attr(w("rsidP"), "0001");  // an edit before the mark is taken
        const std::uint64_t at = doc.body().tree_version().generation;
        c.edit(doc);
        ASSERT_GT(doc.body().tree_version().generation, at);
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), static_cast<int>(i)) != c.marked.end();
            EXPECT_EQ(paragraph_edited_at(ps[i]) > at, marked) << "paragraph " << i;
        }
    }
    EXPECT_EQ(paragraph_edited_at(doc_with(body).body()), 0u);  // no paragraph
}

// An edit of a kind passed over leaves the paragraph's mark where it was;
// an edit of another kind, or of none, moves it.
TEST(ParagraphEdits, PassOverTheKindsAskedFor) {
    Document doc = doc_with("<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:r><w:t>one</w:t></w:r></w:p>");
    const Element p = para(doc, 0);
    using namespace format_edit;
    const std::uint64_t at = doc.body().tree_version().generation;
    p.child(w("pPr")).child(w("spacing")).set_attr(w("line"), "480");
    first_run(doc, 0).get_or_add_first(w("rPr")).append_new(w("sz")).set_attr(w("val"), "24");
    EXPECT_LE(paragraph_edited_at(p, spacing | run_size), at);
    EXPECT_GT(paragraph_edited_at(p, spacing), at);
    EXPECT_GT(paragraph_edited_at(p, run_size), at);
    const std::uint64_t later = doc.body().tree_version().generation;
    p.child(w("pPr")).append_new(w("pStyle")).set_attr(w("val"), "Heading1");
    EXPECT_GT(paragraph_edited_at(p, all), later);
}

// The mark of the parts the body relates to by the types asked for moves
// with an edit of the style sheet, and with no edit of the body, the
// comments or a style sheet's neighbour of another type.
TEST(ParagraphEdits, TheMarkOfTheRelatedPartsMovesWithTheirEditsOnly) {
    testing::DocxBuilder b;
    b.body("<w:p><w:r><w:t>one</w:t></w:r></w:p>").styles("<w:style w:type=\"paragraph\" w:styleId=\"Normal\"/>");
    b.comments("<w:comment w:id=\"0\"><w:p/></w:comment>");
    Document doc = Document::open_bytes(b.bytes());
    Package& pkg = doc.package();
    const Part& main = doc.main_part();
    Part* styles = nullptr;
    Part* comments = nullptr;
    for (Part* p : pkg.parts()) {
        if (p->content_type() == ctype::styles) styles = p;
        if (p->content_type() == ctype::comments) comments = p;
    }
    ASSERT_NE(styles, nullptr);
    ASSERT_NE(comments, nullptr);
    const auto mark = [&] { return related_trees_mark(pkg, main, {reltype::styles, reltype::numbering}); };
    styles->root();
    comments->root();
    const std::vector<std::uint64_t> start = mark();
    doc.body().child(w("p")).append_new(w("r"));
    comments->root().append_new(w("comment")).set_attr(w("id"), "1");
    EXPECT_EQ(mark(), start);
    styles->root().child(w("style")).append_new(w("basedOn"));
    EXPECT_NE(mark(), start);
}

}  // namespace
}  // namespace mq::docx
