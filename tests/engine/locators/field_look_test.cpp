/*
 * Checks two yes-or-no questions about a paragraph's field markup: whether it keeps the look of
 * its fields, and whether its direct children hold a field. Small helpers turn literals into XML
 * snippets, a case joins them into the content of one paragraph, and that paragraph is opened in a
 * document of its own and handed to the function under test. The two answers are independent: a
 * paragraph with an ordinary link has a field but does not keep its look.
 */
#include "engine/locators/field_look.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "support/field_xml.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

std::string bookmark(const char* name) { return testing::bookmark_xml(name); }
// The default anchor "x" makes an ordinary link; an anchor such as "_Toc12" makes a contents link,
// which gives the opposite answer in keeps_field_look.
std::string hyperlink(const char* text, const char* anchor = "x") {
    return testing::hyperlink_xml(run(text), anchor);
}
std::string fld(const char* type) { return testing::field_char_xml(type); }
std::string instr(const std::string& text) { return testing::instr_text_xml(text); }
// Hides the fixtures' function of the same name, because the using-directive makes that one
// visible only as if it stood in the enclosing namespace. This is what lets calls leave out the
// result.
std::string complex_field(const char* code, const char* result = "") {
    return testing::complex_field_xml(code, run(result));
}

docx::Document first_para_doc(const std::string& content) { return open(DocxBuilder().body(para_xml(content))); }

// Which field paragraphs keep their own look, and which are sentences that
// hold a citation, a cross-reference or a link.
TEST(KeepsFieldLook, ContentsCaptionsAndPageFieldsKeepTheirLookInlineReferencesDoNot) {
    struct Case {
        const char* label;
        std::string content;
        bool keeps;
    };
    // One field that keeps its look outweighs inline references beside it: a citation plus SEQ
    // gives true, while a REF nested in a citation stays false because both are inline. Field code
    // is joined across runs before it is judged, so " ADD" and "IN CSL_CITATION {}" read as one
    // citation. A field with just its begin or just its end in the paragraph gives true, as does a
    // note mark outside a run, even next to a link.
    const Case cases[] = {
        {"plain", run("x"), false},
        {"named bookmark", bookmark("Intro") + run("x"), false},
        {"citation", run("As shown ") + complex_field("ADDIN ZOTERO_ITEM CSL_CITATION {}", "(Doe, 2020)"), false},
        {"citation code over two runs", fld("begin") + instr(" ADD") + instr("IN CSL_CITATION {}") + fld("end"), false},
        {"bibliography of a reference manager", complex_field("ADDIN ZOTERO_BIBL {}", "Doe, J."), true},
        {"Mendeley bibliography", complex_field("ADDIN Mendeley Bibliography CSL_BIBLIOGRAPHY", "Doe"), true},
        {"cross-reference", run("See ") + complex_field("REF _Ref1 \\h", "Table 1"), false},
        {"note cross-reference", complex_field("NOTEREF _Ref2 \\h", "3"), false},
        {"index marker", run("French") + fld("begin") + instr(" XE \"French\" ") + fld("end"), false},
        {"the index itself", complex_field("INDEX \\* MERGEFORMAT", "French, 1"), true},
        {"link field", complex_field("HYPERLINK \"https://example.org\"", "site"), false},
        {"link field to a contents bookmark", complex_field("HYPERLINK \\l \"_Toc1\"", "Intro"), true},
        {"link", run("See ") + hyperlink("here"), false},
        {"contents link", hyperlink("Intro", "_Toc12"), true},
        {"page reference", run("Intro") + complex_field("PAGEREF _Toc12 \\h", "3"), true},
        {"caption number", run("Table ") + complex_field("SEQ Table \\* ARABIC", "1"), true},
        {"page field", complex_field("PAGE", "1"), true},
        {"citation beside a caption number", complex_field("ADDIN CSL_CITATION {}") + complex_field("SEQ Table"), true},
        {"cross-reference nested in a citation",
         fld("begin") + instr("ADDIN CSL_CITATION") + complex_field("REF _Ref1") + fld("end"), false},
        {"field begun here, ended further on", fld("begin") + instr("TOC \\o") + fld("separate") + run("x"), true},
        {"field ended here, begun earlier", run("x") + fld("end"), true},
        {"note mark straight in the paragraph", run("See ") + hyperlink("here") + "<w:footnoteReference w:id=\"1\"/>",
         true},
        {"link in a run", "<w:r><w:hyperlink/></w:r>", true},
    };
    for (const Case& c : cases) {
        docx::Document doc = first_para_doc(c.content);
        EXPECT_EQ(keeps_field_look(doc.paragraphs().at(0)), c.keeps) << c.label;
    }
    // A default-constructed paragraph is accepted and answers false.
    EXPECT_FALSE(keeps_field_look(docx::Paragraph()));
}

TEST(ParaHasField, LooksAtDirectChildrenOnly) {
    struct Case {
        const char* label;
        std::string content;
        bool expected;
    };
    // A run counts when it holds fldChar or instrText, and a hyperlink counts as it is. A footnote
    // mark counts directly under the paragraph but not inside a run. A w:fldSimple does not count,
    // nor does a field one level deeper, as in a tracked insertion.
    const Case cases[] = {
        {"plain", run("x"), false},
        {"hyperlink", hyperlink("x"), true},
        {"named bookmark", bookmark("Intro"), false},
        {"hidden _Toc and _Ref", bookmark("_Toc1") + bookmark("_Ref2"), false},
        {"bookmark end only", "<w:bookmarkEnd w:id=\"1\"/>", false},
        {"complex field in a run", complex_field("PAGE"), true},
        {"instrText alone in a run", "<w:r><w:instrText>REF x</w:instrText></w:r>", true},
        {"simple field", "<w:fldSimple w:instr=\"PAGE\">" + run("1") + "</w:fldSimple>", false},
        {"footnote mark in a run", "<w:r><w:footnoteReference w:id=\"1\"/></w:r>", false},
        {"footnote mark directly in the paragraph", "<w:footnoteReference w:id=\"1\"/>", true},
        {"field nested in a tracked insertion", "<w:ins w:id=\"1\">" + complex_field("PAGE") + "</w:ins>", false},
        {"bookmark nested in a smart tag", "<w:smartTag>" + bookmark("Intro") + "</w:smartTag>", false},
    };
    for (const Case& c : cases) {
        docx::Document doc = first_para_doc(c.content);
        EXPECT_EQ(para_has_field(doc.paragraphs().at(0)), c.expected) << c.label;
    }
    EXPECT_FALSE(para_has_field(docx::Paragraph()));
}

}  // namespace
}  // namespace mq::engine::locators
