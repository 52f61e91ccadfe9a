// The paragraph scope of a fix: which paragraphs each body writer is given,
// decided once before the first writer runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/fs.h"
#include "driver_fixtures.h"
#include "engine/fixer/driver/fix_docx.h"

namespace mq::engine::fixer {
namespace {

using namespace testing;
using Texts = std::vector<std::string>;

std::string long_quote() {
    std::string text = "\"";
    for (int i = 0; i < 60; ++i) text += "word ";
    return text + "end.\"";
}

const std::string TABLE = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>"
                          "<w:tr><w:tc><w:p><w:r><w:t>Cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";

// Title page, abstract, a numbered section line, a table, a block quote and
// a reference list.
std::string scoped_paper() {
    return para("A Study of Things") + para("Jane Doe") + para("Abstract") + para("This abstract text is here.") +
           para("Keywords: a, b") + para("Body one.") + para("1. Introduction") + para("Before table.") + TABLE +
           para("After table.") + para(long_quote()) + para("Far body.") + para("References") +
           para("Smith, J. (2020). A title of a study. Journal of Things, 1(2), 3-4.") +
           para("Doe, J. (2019). Another study. Journal of Things, 2(1), 5-6.");
}

TargetProfile body_target() {
    TargetProfile t;
    t.page = mq::Map{{"font_size_pt", 12},       {"line_spacing", 2.0}, {"body_alignment", "left"},
                     {"first_line_indent_in", 0.5}, {"space_after_pt", 0}};
    return t;
}

std::vector<Finding> body_findings() {
    std::vector<Finding> out;
    for (const char* d : {"font_size", "line_spacing", "alignment", "first_line_indent", "space_after", "block_quote"})
        out.push_back(finding_for(d));
    return out;
}

// The real paragraph selection and exemption tests, recording writers.
FixCallees scoped_callees(CallLog& log) {
    FixCallees c = recording_callees(log);
    const FixCallees& real = default_callees();
    c.select_paragraphs = real.select_paragraphs;
    c.is_block_quote = real.is_block_quote;
    c.toc_heading_paragraph = real.toc_heading_paragraph;
    c.abstract_section = real.abstract_section;
    c.assign_heading_levels = nullptr;
    c.abstract_body_indices = [](const Doc&) { return IndexSet{3}; };
    return c;
}

TEST(FixScope, EachBodyWriterGetsItsOwnParagraphs) {
    CallLog log;
    const std::string in = write_paper(scoped_paper());
    const std::vector<Finding> findings = body_findings();
    fix_docx_with(scoped_callees(log), in, dirname(in) + "/o.docx", body_target(), &findings);

    const Texts all_but_byline = {"A Study of Things", "Abstract", "This abstract text is here.", "Keywords: a, b",
                                  "Body one.", "1. Introduction", "Before table.", "After table.", long_quote(),
                                  "Far body.", "References",
                                  "Smith, J. (2020). A title of a study. Journal of Things, 1(2), 3-4.",
                                  "Doe, J. (2019). Another study. Journal of Things, 2(1), 5-6."};
    // The title takes the body's font, but never its size: in a call of its own.
    Texts font_and_size(all_but_byline.begin() + 1, all_but_byline.end());
    font_and_size.push_back("A Study of Things");
    EXPECT_EQ(log.paras["apply_font_and_size"], font_and_size);

    Texts line_spacing = all_but_byline;
    line_spacing.push_back("Jane Doe");  // the author line joins, once
    EXPECT_EQ(log.paras["apply_line_spacing"], line_spacing);

    // The title, the abstract heading and the reference heading keep their own.
    Texts alignment(all_but_byline.begin() + 2, all_but_byline.end());
    alignment.erase(std::find(alignment.begin(), alignment.end(), "References"));
    EXPECT_EQ(log.paras["apply_alignment"], alignment);

    // Not the title page, the abstract body or heading, the section line,
    // the table's neighbours, the block quote or the reference list.
    const Texts indent = {"Keywords: a, b", "Body one.", "Far body."};
    EXPECT_EQ(log.paras["apply_first_line_indent"], indent);
    EXPECT_EQ(log.paras["apply_space_after"], indent);

    EXPECT_EQ(log.paras["apply_block_quote_indent"], Texts{long_quote()});
}

TEST(FixScope, TheHeadingSetKeepsHeadingsOutOfEveryBodyList) {
    CallLog log;
    FixCallees c = scoped_callees(log);
    c.assign_heading_levels = [](const Doc& doc, const Target&, const ElementSet&) {
        return HeadingLevelMap{{doc.paragraphs()[5].element(), {1, true}}};  // "Body one."
    };
    const std::string in = write_paper(scoped_paper());
    const std::vector<Finding> findings = body_findings();
    fix_docx_with(c, in, dirname(in) + "/o.docx", body_target(), &findings);
    for (const char* writer : {"apply_font_and_size", "apply_line_spacing", "apply_alignment", "apply_first_line_indent"}) {
        SCOPED_TRACE(writer);
        const Texts& got = log.paras[writer];
        EXPECT_FALSE(got.empty());
        EXPECT_EQ(std::count(got.begin(), got.end(), "Body one."), 0);
    }
}

TEST(FixScope, AHeadingTypedAsAPlainParagraphKeepsItsPlace) {
    // "Method:" in bold between two paragraphs is a heading its author set
    // flush left; the body indent passes over it, as the check's reading
    // does, but not over the running text around it.
    const std::string running = "We asked forty students about their habits, and most of them answered at length.";
    const std::string bold_line = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Method:</w:t></w:r></w:p>";
    std::string body;
    for (const char* n : {" One.", " Two.", " Three."}) body += para(running + n);
    CallLog log;
    const std::string in = write_paper(para("A Study of Things") + para("Jane Doe") + body + bold_line +
                                       para(running + " Four.") + para(running + " Five."));
    const std::vector<Finding> findings = body_findings();
    FixCallees c = scoped_callees(log);
    c.abstract_body_indices = [](const Doc&) { return IndexSet{}; };
    fix_docx_with(c, in, dirname(in) + "/o.docx", body_target(), &findings);
    const Texts& indent = log.paras["apply_first_line_indent"];
    EXPECT_EQ(std::count(indent.begin(), indent.end(), "Method:"), 0);
    EXPECT_EQ(std::count(indent.begin(), indent.end(), running + " Three."), 1);
    EXPECT_EQ(std::count(indent.begin(), indent.end(), running + " Four."), 1);
}

TEST(FixScope, TheReferenceStepOwnsItsHeadingOnlyWhenItFormatsIt) {
    struct Case {
        const char* name;
        std::optional<bool> heading_bold;
        std::optional<bool> heading_centered;
        bool heading_excluded;
    };
    const Case cases[] = {
        {"no reference heading requirement", std::nullopt, std::nullopt, false},
        {"bold required", true, std::nullopt, true},
        {"centring set to false still counts", std::nullopt, false, true},
    };
    const std::string in = write_paper(scoped_paper());
    const std::vector<Finding> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts excluded;
        FixCallees callees;
        callees.assign_heading_levels = [&](const Doc& doc, const Target&, const ElementSet& exclude) {
            for (const docx::Paragraph& p : doc.paragraphs())
                if (exclude.count(p.element())) excluded.push_back(p.text());
            return HeadingLevelMap{};
        };
        TargetProfile target;
        target.reference_heading_bold = c.heading_bold;
        target.reference_heading_centered = c.heading_centered;
        fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &none);
        // The abstract's keywords line is never a heading of the text.
        Texts expected = {"A Study of Things", "Jane Doe", "Keywords: a, b"};
        if (c.heading_excluded) expected.push_back("References");
        expected.push_back("Smith, J. (2020). A title of a study. Journal of Things, 1(2), 3-4.");
        expected.push_back("Doe, J. (2019). Another study. Journal of Things, 2(1), 5-6.");
        EXPECT_EQ(excluded, expected);
    }
}

TEST(FixScope, ProfileCandidatesNearHalfAnInchAreNoBlockQuotes) {
    struct Case {
        const char* ind;  // w:left in twips, or none
        bool quote;
    };
    const Case cases[] = {{nullptr, true}, {"0", true}, {"432", true}, {"576", false},
                          {"720", false},  {"864", false}, {"1008", true}};
    const std::vector<Finding> findings = body_findings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ind ? c.ind : "none");
        CallLog log;
        const std::string ppr = c.ind ? std::string("<w:ind w:left=\"") + c.ind + "\"/>" : std::string();
        const std::string in = write_paper(para("Body one.") + para(long_quote(), ppr) + para("Body two."));
        fix_docx_with(scoped_callees(log), in, dirname(in) + "/o.docx", body_target(), &findings);
        EXPECT_EQ(log.paras["apply_block_quote_indent"].size(), c.quote ? 1u : 0u);
        // One near half an inch already sits where a block quote belongs:
        // the body's first-line indent does not undo it.
        const Texts& indent = log.paras["apply_first_line_indent"];
        EXPECT_EQ(std::count(indent.begin(), indent.end(), long_quote()), 0);
    }
}

// A long paragraph drawn as a block among text that is not keeps its
// indent, quoted or not; where the text is mostly drawn so, the body's
// indent is what is off, and every paragraph takes the first-line indent;
// one set in further than such a body keeps its own.
TEST(FixScope, ALongParagraphDrawnAsABlockAmongTheTextKeepsItsIndent) {
    std::string unquoted = "Word";
    for (int i = 0; i < 60; ++i) unquoted += " word";
    unquoted += " end.";
    const std::string block = "<w:ind w:left=\"720\" w:firstLine=\"0\"/>";
    const std::vector<Finding> findings = body_findings();
    struct Case {
        const char* name;
        std::string body;
        bool kept;
    };
    const Case cases[] = {
        {"one block among the text", para("Body one.") + para(unquoted, block) + para("Body two."), true},
        {"a hanging paragraph keeps its own left edge",
         para("Body one.") + para(unquoted, "<w:ind w:left=\"720\" w:hanging=\"720\"/>") + para("Body two."), true},
        {"the text drawn as blocks", para("Body one.", block) + para(unquoted, block) + para("Body two.", block), false},
        {"a block set in further than a body its author set in",
         para("Body one.", block) + para("Body two.", block) + para(unquoted, "<w:ind w:left=\"1080\"/>") +
             para("Body three.", block),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        const std::string in = write_paper(c.body);
        fix_docx_with(scoped_callees(log), in, dirname(in) + "/o.docx", body_target(), &findings);
        const Texts& indent = log.paras["apply_first_line_indent"];
        EXPECT_EQ(std::count(indent.begin(), indent.end(), unquoted), c.kept ? 0 : 1);
        EXPECT_TRUE(log.paras["apply_block_quote_indent"].empty());
    }
}

// A short line broken off by hand, its sentence going on in the paragraph
// under it (a term, then its meaning), stays flush as its author set it; a
// long paragraph whose sentence runs on is running text.
TEST(FixScope, AShortLineBrokenOffByHandTakesNoFirstLineIndent) {
    std::string long_start = "Block ciphers";
    for (int i = 0; i < 20; ++i) long_start += " take bits";
    const std::string term = "Key in a transposition cipher, the key is a mapping between the symbols";
    struct Case {
        const char* name;
        std::string first;
        bool indented;
    };
    const Case cases[] = {
        {"a term line", term, false},
        {"a term line in quotes, closed", "\u201cKey is the mapping.\u201d", true},
        {"a long paragraph", long_start, true},
    };
    const std::vector<Finding> findings = body_findings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        const std::string in =
            write_paper(para("Body one.") + para(c.first) + para("in the plaintext and cipher text.") + para("Body two."));
        fix_docx_with(scoped_callees(log), in, dirname(in) + "/o.docx", body_target(), &findings);
        const Texts& indent = log.paras["apply_first_line_indent"];
        EXPECT_EQ(std::count(indent.begin(), indent.end(), c.first), c.indented ? 1 : 0);
        EXPECT_EQ(std::count(indent.begin(), indent.end(), "in the plaintext and cipher text."), 0);
    }
}

TEST(FixScope, TableNeighboursAreFoundAcrossOtherBodyElements) {
    CallLog log;
    // A bookmark between paragraph and table; a table first; two tables in a row.
    const std::string in =
        write_paper(TABLE + para("After first.") + para("Middle.") + para("Before pair.") +
                    "<w:bookmarkStart w:id=\"0\" w:name=\"x\"/>" + TABLE + TABLE + para("After pair.") + para("Last."));
    const std::vector<Finding> findings = body_findings();
    fix_docx_with(scoped_callees(log), in, dirname(in) + "/o.docx", body_target(), &findings);
    EXPECT_EQ(log.paras["apply_first_line_indent"], (Texts{"Middle.", "Last."}));
}

}  // namespace
}  // namespace mq::engine::fixer
