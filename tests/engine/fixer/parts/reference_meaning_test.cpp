// Reference lists whose numbers mean something: the text cites them, or
// Word's list numbering draws some of them. The fix keeps what the text
// points at, numbers a list in one form or not at all, adds no marker to a
// line that is not an entry, and the check reads the list the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "docx/package.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "reference_papers.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using namespace test::refs;
using test::para;
using test::run;

std::string part_xml(const std::string& path, const std::string& name) {
    const docx::Document doc = docx::Document::open(path);
    const docx::Part* part = doc.package().part(name);
    return part ? part->bytes() : "";
}

// The texts of the paragraphs after the heading, as the copy holds them.
std::vector<std::string> texts_after(const std::string& path, const std::string& heading) {
    const docx::Document doc = docx::Document::open(path);
    std::vector<std::string> out;
    bool in_list = heading.empty();
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (!in_list) {
            in_list = p.text() == heading;
            continue;
        }
        if (!p.text().empty()) out.push_back(p.text());
    }
    return out;
}

const Finding* finding(const CheckResult& r, std::string_view dimension) {
    for (const Finding& f : r.findings)
        if (f.dimension == dimension) return &f;
    return nullptr;
}

std::string typed_list(const std::vector<std::string>& entries, const std::string& form) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string marker = form;
        marker.replace(marker.find('n'), 1, std::to_string(i + 1));
        out += para(run(marker + " " + entries[i]));
    }
    return out;
}

const std::vector<std::string> APA(std::begin(APA_ENTRIES), std::end(APA_ENTRIES));
constexpr const char* SUPERSCRIPT = "<w:vertAlign w:val=\"superscript\"/>";

struct CitedCase {
    std::string name;
    std::string guide;
    std::string entries;
    std::string citing_text;  // the runs of the paragraph that cites
    bool keeps;               // the text cites by number: the numbers stay
};

// Under guides that cite by author, a numbered list keeps its numbers where
// the text cites them, and loses them, saying why, where it does not.
TEST(ReferenceNumbers, NumbersTheTextCitesStayAndTheCheckSaysWhy) {
    const std::string listed_apa = listed(APA[0], 1) + listed(APA[1], 1) + listed(APA[2], 1);
    const std::vector<CitedCase> cases = {
        {"bracketed citations, Word numbering, APA", "APA-Student", listed_apa,
         run("Earlier work [1] and later work [2, 3] agree."), true},
        {"parenthesised ranges, typed numbers, MLA", "MLA", typed_list(APA, "n."),
         run("Several studies (1\u20133) agree, and one (2) does not."), true},
        {"superscript numbers, typed brackets, APA", "APA-Student", typed_list(APA, "[n]"),
         run("Earlier work") + run("1", SUPERSCRIPT) + run(" and later work") + run("2,3", SUPERSCRIPT) + run("."),
         true},
        {"no citation by number, Word numbering, APA", "APA-Student", listed_apa,
         run("Earlier work (Adams, 2019) agrees; one study (2) is not a citation here."), false},
        {"units and numbers out of range are no citations, MLA", "MLA", typed_list(APA, "n."),
         run("The field covers 40 km") + run("2", SUPERSCRIPT) + run(" and holds [12] plots (a) to (c), Equation (1).") ,
         false},
    };
    for (const CitedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPaper paper{c.name, target_from_spec(c.guide), c.entries};
        paper.citing = c.citing_text;
        const std::string in = testing::temp_path("paper.docx");
        paper.write(in);

        const CheckResult checked = run_check(in, paper.target);
        const Finding* f = finding(checked, "reference");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->message, c.keeps ? "Text cites references by number" : "Reference entries carry list numbers");
        EXPECT_EQ(f->fix.has_value(), !c.keeps) << f->actual;

        const std::string out = dirname(in) + "/fixed.docx";
        fix_docx(in, out, paper.target);
        const std::string comments = part_xml(out, "/word/comments.xml");
        const std::string document = part_xml(out, "/word/document.xml");
        if (c.keeps) {
            EXPECT_NE(comments.find("entries kept: the text cites them by number"), std::string::npos) << comments;
            EXPECT_NE(comments.find("change those citations to"), std::string::npos) << comments;
            EXPECT_EQ(document.find("<w:numId w:val=\"0\"/>"), std::string::npos);
            EXPECT_EQ(texts_after(in, "References"), texts_after(out, "References"));
        } else {
            EXPECT_NE(comments.find("(the text cites no entry by number)"), std::string::npos) << comments;
            EXPECT_EQ(texts_after(out, "References"), APA);
        }
    }
}

// A list numbered partly by Word's numbering and partly by typed markers is
// left as it is under a numbered guide, and the comment says why.
TEST(ReferenceNumbers, AListNumberedInTwoFormsIsLeftAsItIsAndTheCommentSaysWhy) {
    const std::string entries =
        listed(IEEE_ENTRIES[0], 2) + listed(IEEE_ENTRIES[1], 2) + para(run("[3] " + IEEE_ENTRIES[2]));
    const RefPaper paper{"Word numbering then typed", target_from_spec("IEEE-Conference"), entries};
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, paper.target);
    EXPECT_EQ(texts_after(out, "References"), texts_after(in, "References"));
    EXPECT_EQ(part_xml(out, "/word/numbering.xml"), part_xml(in, "/word/numbering.xml"));
    EXPECT_NE(part_xml(out, "/word/comments.xml").find("numbering left as it is"), std::string::npos);
}

// A Word list drawing "[1]" is in [n] form; a line under an entry's text and
// the template's notice after the list are no entries: none is counted
// unnumbered, and none gets a marker.
TEST(ReferenceNumbers, ContinuationsAndTemplateNoticesAreNoEntries) {
    const std::string notice =
        "IEEE conference templates contain guidance text for composing and formatting conference papers. Please "
        "ensure that all template text is removed from your conference paper prior to submission.";
    const std::string entries = listed(IEEE_ENTRIES[0], 2) +
                                para(run("Available online: https://example.org/a"), "<w:ind w:left=\"360\"/>") +
                                listed(IEEE_ENTRIES[1], 2) + listed(IEEE_ENTRIES[2], 2) +
                                para(run(notice), "<w:ind w:left=\"360\"/><w:jc w:val=\"both\"/>");
    const RefPaper paper{"IEEE list with a continuation and the notice", target_from_spec("IEEE-Conference"),
                         entries};
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);

    const CheckResult checked = run_check(in, paper.target);
    EXPECT_EQ(checked.profile.reference_entries.size(), 3u);
    const Finding* f = finding(checked, "reference");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->severity, Severity::pass) << f->message << ": " << f->actual;

    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, paper.target);
    EXPECT_EQ(texts_after(out, "References"), texts_after(in, "References"));
}

struct FoundCase {
    std::string name;
    std::string heading;
    std::string entries;
    std::string styles;
};

// Every list is found, with a heading or without one, and the check and the
// fix read the same entries: the check counts them, the fix hangs them.
TEST(ReferenceLists, EveryListIsFoundByTheCheckAndTheFixAlike) {
    auto styled = [](const std::string& style) {
        std::string out;
        for (const std::string& e : APA) out += para(run(e), test::pstyle(style));
        return out;
    };
    std::string plain;
    for (const std::string& e : APA) plain += para(run(e));
    const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">"
                              " ADDIN ZOTERO_BIBL {\"uncited\":[]} CSL_BIBLIOGRAPHY </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string zotero = para(begin + run(APA[0])) + para(run(APA[1])) +
                               para(run(APA[2]) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
    const std::string bib_style = test::named_style("Bibliography", "Bibliography");
    const std::string based = test::named_style("Bibliography", "Bibliography") +
                              test::named_style("MyRefs", "My refs", "<w:basedOn w:val=\"Bibliography\"/>");
    const std::vector<FoundCase> cases = {
        {"References Cited", "References Cited", plain, ""},
        {"References and Notes", "References and Notes", plain, ""},
        {"参考资料", "参考资料", plain, ""},
        {"引用文献", "引用文献", plain, ""},
        {"a Bibliography style, no heading", "", styled("Bibliography"), bib_style},
        {"a style based on Bibliography, no heading", "", styled("MyRefs"), based},
    };
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPaper paper{c.name, target_from_spec("APA-Student"), c.entries};
        paper.heading = c.heading;
        paper.extra_styles = c.styles;
        const std::string in = testing::temp_path("paper.docx");
        paper.write(in);
        const CheckResult checked = run_check(in, paper.target);
        EXPECT_EQ(checked.profile.reference_entries, APA);

        const std::string out = dirname(in) + "/fixed.docx";
        fix_docx(in, out, paper.target);
        const docx::Document doc = docx::Document::open(out);
        int hanging = 0;
        for (const docx::Paragraph& p : doc.paragraphs())
            if (p.format().first_line_indent().value_or(0) < 0) ++hanging;
        EXPECT_EQ(hanging, 3);
    }
    // The paragraphs a reference manager fills, with no heading over them.
    RefPaper paper{"a Zotero field, no heading", target_from_spec("APA-Student"), zotero};
    paper.heading = "";
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    EXPECT_EQ(run_check(in, paper.target).profile.reference_manager, "Zotero");
}

// The heading is kept with the first entry, so it never ends a page alone;
// a heading whose style keeps it already is left alone.
TEST(ReferenceLists, TheHeadingIsKeptWithItsFirstEntry) {
    const RefPaper paper{"APA list", target_from_spec("APA-Student"),
                         para(run(APA[0])) + para(run(APA[1])) + para(run(APA[2]))};
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, paper.target);
    const docx::Document doc = docx::Document::open(out);
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (p.text() == "References") {
            EXPECT_TRUE(p.ppr().child(docx::w("keepNext"))) << test::xml(p.element());
        }
    }
}


// In an annotated bibliography only the entries hang: an annotation set as
// a block, or in an annotation style, keeps its indent.
TEST(ReferenceLists, AnnotationsKeepTheirBlock) {
    const std::string block = "<w:ind w:left=\"720\" w:firstLine=\"720\"/>";
    const std::string note = "This study follows forty students through a year and finds what it set out to find.";
    const std::string entries = para(run(APA[0])) + para(run(note), block) + para(run(APA[1])) +
                                para(run(note), test::pstyle("Annot")) + para(run(APA[2]));
    RefPaper paper{"annotated", target_from_spec("APA-Student"), entries, run("Body text with no citations."),
                   "Annotated Bibliography",
                   test::named_style("Annot", "Annotation Text", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>")};
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    EXPECT_EQ(run_check(in, paper.target).profile.reference_entries, APA);
    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, paper.target);
    const docx::Document doc = docx::Document::open(out);
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (p.text() != note) continue;
        EXPECT_GE(p.format().first_line_indent().value_or(0), 0) << test::xml(p.element());
        if (p.format().left_indent()) {
            EXPECT_EQ(*p.format().left_indent(), 720 * docx::EMU_PER_TWIP);
        }
    }
}

// An annotated bibliography under no heading the check finds ("Part 1:
// ..." lines between its entries): the entries keep their hanging indent and
// the annotations their block, while the body text takes the guide's indent.
TEST(ReferenceLists, AnnotationsUnderNoFoundHeadingKeepTheirBlock) {
    const std::string hang = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string block = "<w:ind w:left=\"720\" w:firstLine=\"0\"/>";
    const std::string note = "This study follows forty students through a year and finds what it set out to find.";
    std::string entries;
    for (int part = 0; part < 3; ++part)
        entries += para(run("Part " + std::to_string(part + 1) + ": Reading at Home")) + para(run(APA[part]), hang) +
                   para(run(note), block) + para(run(note), block);
    RefPaper paper{"annotated, no heading", target_from_spec("APA-Student"), entries};
    paper.heading.clear();
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, paper.target);
    const docx::Document doc = docx::Document::open(out);
    int entries_seen = 0, notes_seen = 0, body_seen = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        const docx::Emu first = p.format().first_line_indent().value_or(0);
        const docx::Emu left = p.format().left_indent().value_or(0);
        if (p.text() == note) {
            ++notes_seen;
            EXPECT_EQ(left, 720 * docx::EMU_PER_TWIP) << test::xml(p.element());
            EXPECT_EQ(first, 0) << test::xml(p.element());
        } else if (std::find(APA.begin(), APA.end(), p.text()) != APA.end()) {
            ++entries_seen;
            EXPECT_EQ(left, 720 * docx::EMU_PER_TWIP) << test::xml(p.element());
            EXPECT_EQ(first, -720 * docx::EMU_PER_TWIP) << test::xml(p.element());
        } else if (p.text().starts_with("This is a sentence")) {
            ++body_seen;
            EXPECT_EQ(first, docx::EMU_PER_INCH / 2) << test::xml(p.element());
        }
    }
    EXPECT_EQ(entries_seen, 3);
    EXPECT_EQ(notes_seen, 6);
    EXPECT_GT(body_seen, 0);
}

// An annotated bibliography whose heading carries the paper's title before
// its name, with its entries in groups under bold centred "Part N:" lines:
// the check reads the entries, and the fix hangs only them (0.3 inch becomes
// 0.5), keeps the
// annotations' block and the group lines, and its comment says so.
TEST(ReferenceLists, GroupedBibliographyUnderATitledHeading) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string block = "<w:ind w:left=\"720\" w:firstLine=\"0\"/>";
    const std::string narrow = "<w:ind w:left=\"432\" w:hanging=\"432\"/>";  // 0.3 inch
    const std::string bold = "<w:b/>";
    const std::string title = "Reading at Home Paper: Bibliography";
    const std::string note = "This study follows forty students through a year and finds what it set out to find.";
    std::string body = para(run(title, bold), centred) + para(run("Jane Student"), centred) +
                       para(run("Lakeside University"), centred) + para(run(title, bold), centred);
    for (int part = 0; part < 3; ++part)
        body += para(run("Part " + std::to_string(part + 1) + ": Reading Together", bold), centred) +
                para(run(APA[part]), narrow) + para(run(note), block) + para(run(note), block);
    const std::string in = testing::temp_path("paper.docx");
    testing::DocxBuilder().body(body).styles(test::normal()).write(in);
    const TargetProfile target = target_from_spec("APA-Student");

    const CheckResult checked = run_check(in, target);
    EXPECT_EQ(checked.profile.reference_entries, APA);
    for (const Finding& f : checked.findings)
        EXPECT_EQ(f.message.find("No reference entries detected"), std::string::npos) << f.message;

    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, target);
    const docx::Document doc = docx::Document::open(out);
    int entries_seen = 0, notes_seen = 0, groups_seen = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        const docx::Emu first = p.format().first_line_indent().value_or(0);
        const docx::Emu left = p.format().left_indent().value_or(0);
        if (p.text() == note) {
            ++notes_seen;
            EXPECT_EQ(left, 720 * docx::EMU_PER_TWIP) << test::xml(p.element());
            EXPECT_EQ(first, 0) << test::xml(p.element());
        } else if (std::find(APA.begin(), APA.end(), p.text()) != APA.end()) {
            ++entries_seen;
            EXPECT_EQ(left, 720 * docx::EMU_PER_TWIP) << test::xml(p.element());
            EXPECT_EQ(first, -720 * docx::EMU_PER_TWIP) << test::xml(p.element());
        } else if (p.text().starts_with("Part ")) {
            ++groups_seen;
            EXPECT_EQ(left, 0) << test::xml(p.element());
            EXPECT_EQ(first, 0) << test::xml(p.element());
            EXPECT_EQ(p.format().alignment(), docx::Align::Center) << test::xml(p.element());
        }
    }
    EXPECT_EQ(entries_seen, 3);
    EXPECT_EQ(notes_seen, 6);
    EXPECT_EQ(groups_seen, 3);
    const std::string comments = part_xml(out, "/word/comments.xml");
    EXPECT_NE(comments.find("6 paragraph(s) under the entries (annotations, continued lines) and 3 group heading(s) "
                            "kept as they are"),
              std::string::npos)
        << comments;
}

// A list pasted as pictures under its heading is said to be pictures.
TEST(ReferenceLists, AListOfPicturesIsSaidToBePictures) {
    const std::string picture = para("<w:r><w:drawing/></w:r>");
    const RefPaper paper{"pictures", target_from_spec("IEEE-Conference"), picture + picture};
    const std::string in = testing::temp_path("paper.docx");
    paper.write(in);
    const CheckResult checked = run_check(in, paper.target);
    const Finding* f = finding(checked, "reference");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->message, "Reference entries are pictures");
    EXPECT_EQ(f->severity, Severity::info);
    EXPECT_NE(f->actual.find("2 picture(s)"), std::string::npos) << f->actual;
}

}  // namespace
}  // namespace mq::engine::fixer
