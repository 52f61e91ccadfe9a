/*
 * Checks how page number fields are written into a paragraph, how typed numbers turn into such
 * fields, and how run formatting is put back. Most tests build a document whose footer is a single
 * paragraph, fetch that paragraph, edit it in place and compare the outcome. shape_of gives the
 * short form for that, with text in quotes and FIELD or LOGO for the rest; where the exact markup
 * matters the element is serialized instead.
 */
#include "engine/fixer/writers/page_field.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;
using docx::w;

// Takes the document by non-const reference, so a temporary does not bind and the caller has to
// hold the document in a variable while it works on the paragraph.
docx::Paragraph first_footer_paragraph(docx::Document& doc) {
    return doc.sections().at(0).footer().paragraphs().at(0);
}

// The argument is the markup inside the footer paragraph, so a case can choose how its text is
// split into runs; an empty string gives a paragraph without any.
docx::Document footer_doc(const std::string& paragraph_inner) {
    testing::DocxBuilder b;
    const std::string rid = b.footer(para_xml(paragraph_inner));
    b.body(para("Body") + sect_pr(footer_ref(rid)));
    return open(b);
}

TEST(PageField, OneRunHoldingTheWholeField) {
    auto doc = footer_doc(run("Confidential"));
    auto p = first_footer_paragraph(doc);
    docx::Run r = write_page_field(p);
    EXPECT_EQ(shape_of(p.element()), "'Confidential' FIELD");
    // The whole field sits in one run: begin, instruction, separator, a stored result of 1 and
    // end. xml:space keeps the blanks around the instruction.
    EXPECT_EQ(docx::serialize_element(r.element()),
              "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText xml:space=\"preserve\"> PAGE  \\* "
              "MERGEFORMAT </w:instrText><w:fldChar w:fldCharType=\"separate\"/><w:t>1</w:t>"
              "<w:fldChar w:fldCharType=\"end\"/></w:r>");
    // A second call adds a second field. The function does not look for an existing one, so a
    // caller that wants just one has to check first.
    write_page_field(p);
    EXPECT_EQ(shape_of(p.element()), "'Confidential' FIELD FIELD");
}

TEST(PageField, TypedNumbersBecomeFieldsInTheirOwnWords) {
    struct Case {
        const char* name;
        std::string inner;
        std::string shape;
    };
    // Only the digits give way to the field, and the words, blanks and dashes around them stay as
    // typed: "- 1 -" becomes '- ' FIELD ' -'. When the text is spread over "Page", " 1" and a tab
    // run, it ends as one text run and one field.
    const Case cases[] = {
        {"page word", run("Page 1"), "'Page ' FIELD"},
        {"chinese", run("第 1 页"), "'第 ' FIELD ' 页'"},
        {"dashes", run("- 1 -"), "'- ' FIELD ' -'"},
        {"p. prefix", run("p. 12"), "'p. ' FIELD"},
        {"lone number", run("7"), "FIELD"},
        {"capitals kept", run("PAGE 3"), "'PAGE ' FIELD"},
        {"spread over runs, tab run too", run("Page", "<w:b/>") + run(" 1") + "<w:r><w:tab/></w:r>", "'Page ' FIELD"},
        {"logo before the number stays", logo_run() + run("Page 3"), "LOGO 'Page ' FIELD"},
        {"logo after the number stays", run("- 3 -") + logo_run(), "'- ' FIELD ' -' LOGO"},
        {"bookmark stays", "<w:bookmarkStart w:id=\"0\" w:name=\"b\"/>" + run("4"), "bookmarkStart FIELD"},
        {"picture in the same run keeps its run",
         "<w:r><w:pict><v:rect style=\"width:9pt;height:9pt\"/></w:pict><w:t>Page 2</w:t></w:r>",
         "LOGO 'Page ' FIELD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = footer_doc(c.inner);
        auto p = first_footer_paragraph(doc);
        EXPECT_TRUE(replace_static_page_number(p));
        EXPECT_EQ(shape_of(p.element()), c.shape);
        EXPECT_EQ(p.element().descendants(w("instrText")).size(), 1u);
    }
}

TEST(PageField, OtherTextIsLeftAlone) {
    // Left alone are a number with a total, four digits, a word other than a page word, and
    // paragraphs with no text or only blanks.
    const std::string cases[] = {
        run("Page 1 of 10"), run("1234"), run("Chapter 1"), "", run("   "),
        // The digits are another field's cached result, not typed.
        run("Page ") + complex_field(" SECTION ", "2"),
    };
    for (const std::string& inner : cases) {
        SCOPED_TRACE(inner);
        auto doc = footer_doc(inner);
        auto p = first_footer_paragraph(doc);
        // Kept as markup and compared in full, so an edit made before the function gives up would
        // show even though it returns false.
        const std::string before = docx::serialize_element(p.element());
        EXPECT_FALSE(replace_static_page_number(p));
        EXPECT_EQ(docx::serialize_element(p.element()), before);
    }
}

TEST(PageField, NewRunsCarryTheFirstVisibleRunsFormatting) {
    const std::string rpr = "<w:rFonts w:ascii=\"Arial\" w:eastAsia=\"SimSun\"/><w:b/><w:sz w:val=\"21\"/>";
    // The first run is only a blank, so the formatting has to come from the second. The loop below
    // asks the same of all runs left, which also means that the unformatted blank run is gone.
    auto doc = footer_doc("<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>" + run("Page 1", rpr));
    auto p = first_footer_paragraph(doc);
    ASSERT_TRUE(replace_static_page_number(p));
    for (const docx::Run& r : p.runs()) {
        const docx::Element fonts = r.rpr().child(w("rFonts"));
        EXPECT_EQ(fonts.attr(w("ascii")), "Arial");
        EXPECT_EQ(fonts.attr(w("eastAsia")), "Arial");  // a new run has no East Asian font of its own
        EXPECT_EQ(r.rpr().child(w("sz")).attr(w("val")), "21");
        EXPECT_EQ(r.font().bold(), true);
    }

    // A font from a style only, and no w:b: nothing carried, no empty w:rPr.
    auto plain = footer_doc(run("Page 1", "<w:rStyle w:val=\"X\"/>"));
    // The character style on the old run is not carried over either: the new runs have no w:rPr at
    // all.
    auto q = first_footer_paragraph(plain);
    ASSERT_TRUE(replace_static_page_number(q));
    for (const docx::Run& r : q.runs()) EXPECT_FALSE(r.rpr());

    // An unreadable size keeps the name and drops size and bold.
    auto odd = footer_doc(run("3", "<w:rFonts w:ascii=\"Arial\"/><w:b/><w:sz w:val=\"big\"/>"));
    auto o = first_footer_paragraph(odd);
    ASSERT_TRUE(replace_static_page_number(o));
    const docx::Run field = o.runs().at(0);
    EXPECT_EQ(field.font().name(), "Arial");
    EXPECT_FALSE(field.rpr().child(w("sz")));
    EXPECT_FALSE(field.rpr().child(w("b")));
}

TEST(PageField, RestoreKeepsAnEastAsianFontAndOrdersProperties) {
    auto doc = footer_doc(run("x", "<w:rFonts w:eastAsia=\"SimSun\"/><w:sz w:val=\"20\"/>"));
    auto p = first_footer_paragraph(doc);
    docx::Run r = p.runs().at(0);
    // The size is given in EMU, here 11.25 points. That is 22.5 half-points, and w:sz holds whole
    // ones.
    restore_run_fmt(r, std::string("Times New Roman"), 11 * docx::EMU_PER_PT + docx::EMU_PER_PT / 4, false);
    const docx::Element fonts = r.rpr().child(w("rFonts"));
    EXPECT_EQ(fonts.attr(w("ascii")), "Times New Roman");
    EXPECT_EQ(fonts.attr(w("hAnsi")), "Times New Roman");
    EXPECT_EQ(fonts.attr(w("cs")), "Times New Roman");
    // The new name goes to the other three font slots, while an East Asian font the run already
    // has is left as it was.
    EXPECT_EQ(fonts.attr(w("eastAsia")), "SimSun");
    EXPECT_EQ(r.rpr().child(w("sz")).attr(w("val")), "22");  // 11.25 pt -> 22 half-points
    EXPECT_FALSE(r.rpr().child(w("szCs")));
    // Bold given as false is written out as 0 rather than left away, so it also overrides a style
    // that is bold.
    EXPECT_EQ(r.rpr().child(w("b")).attr(w("val")), "0");
    EXPECT_EQ(r.rpr().child(w("b")).index(), 1);  // after w:rFonts, before w:sz

    docx::Run untouched = p.add_run("y");
    // A missing value means leave that property alone, and three of them must not even create an
    // empty w:rPr.
    restore_run_fmt(untouched, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(untouched.rpr());
}

}  // namespace
}  // namespace mq::engine::fixer
