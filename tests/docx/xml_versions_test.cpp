// Which edits move the version that passes over formatting edits of a kind.
#include <gtest/gtest.h>

#include "docx/document.h"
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

}  // namespace
}  // namespace mq::docx
