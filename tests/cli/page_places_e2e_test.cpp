// `check --json` on small papers whose parts are placed by the pages: an
// abstract under a plain title ends where its page or the next heading
// ends it, and a table the flow carries to the top of a page has no gap
// above it to judge.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_test_support.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& runs, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + runs + "</w:p>";
}
std::string centred_bold(const std::string& text) {
    return para(run(text, "<w:b/>"), "<w:jc w:val=\"center\"/>");
}
std::string empties(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "<w:p/>";
    return out;
}

const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
    "w:line=\"480\"/>"
    "</w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
    "w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/><w:outlineLvl "
    "w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>"
    "</w:style>";
const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

const char* const kSentence =
    "Students who sleep more than seven hours a night remember more of what they read, and the effect holds "
    "across every course that we observed during the two terms of the study. ";

std::string text_paras(int n, const std::string& ppr = "<w:ind w:firstLine=\"720\"/>") {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(run(std::string(kSentence) + kSentence), ppr);
    return out;
}

const std::string kTitlePage = centred_bold("Sleep and Memory in First-Year Students") +
                               para(run("Jane Doe"), "<w:jc w:val=\"center\"/>") +
                               para(run("PSY 101: Introduction to Psychology"), "<w:jc w:val=\"center\"/>") +
                               para(run("Dr. Alan Smith"), "<w:jc w:val=\"center\"/>") +
                               para(run("March 3, 2024"), "<w:jc w:val=\"center\"/>") + kPageBreak;
const std::string kAbstract =
    centred_bold("Abstract") +
    para(
        run("We asked one hundred and twenty students to keep a sleep diary and to take a short reading test "
            "each week, and the longer sleepers scored higher."));

class PagePlaces : public ::testing::Test {
protected:
    ordered_json check(const std::string& body, const std::string& spec = "APA-Student") {
        const std::string bytes = mq::testing::DocxBuilder().body(body + kSection).styles(kStyles).bytes();
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    testing::TempDir dir_;
};

ordered_json finding(const ordered_json& report, const std::string& dimension) {
    for (const auto& f : report["findings"])
        if (f["dimension"] == dimension) return f;
    return {};
}
std::string actual_of(const ordered_json& f) {
    return f.is_null() ? std::string("(no finding)") : f["actual"].get<std::string>();
}

// An abstract under a plain title with no keywords line is located where
// the page ends it: at a page break, at the next heading (bold by hand,
// under empty lines), at a "Keywords" heading over its line. Only where
// nothing ends it is it left unlocated.
TEST_F(PagePlaces, AnAbstractWithoutAKeywordsLineEndsWhereThePageEndsIt) {
    const std::string keywords_heading =
        para(run("Keywords"), "<w:pStyle w:val=\"Heading1\"/>") + para(run("sleep, memory, students"));
    struct Case {
        const char* label;
        std::string after;
        bool located;
        bool keywords;
        const char* text_page;  // text_new_page severity
    };
    const Case cases[] = {
        {"a page break", kPageBreak + centred_bold("Introduction") + text_paras(3), true, false, "pass"},
        {"a bold heading under empty lines", empties(2) + centred_bold("Introduction") + text_paras(3), true,
         false, "warn"},
        {"a keywords heading over its line",
         keywords_heading + kPageBreak + centred_bold("Introduction") + text_paras(3), true, true, "pass"},
        {"text that runs on", text_paras(3), false, false, "info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json report = check(kTitlePage + kAbstract + c.after);
        const std::string indent = actual_of(finding(report, "abstract_indent"));
        EXPECT_EQ(indent.find("cannot be located") == std::string::npos, c.located) << indent;
        const ordered_json keywords = finding(report, "keywords");
        if (c.located) {
            EXPECT_EQ(keywords["actual"].get<std::string>().find("no 'Keywords:' line") == std::string::npos,
                      c.keywords)
                << keywords.dump();
        }
        EXPECT_EQ(finding(report, "text_new_page")["severity"], c.text_page)
            << finding(report, "text_new_page").dump();
    }
}

// Lines of text at 12 pt, double-spaced, one line each.
std::string lines(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(run("Each student kept a sleep diary for ten weeks."));
    return out;
}

// A table whose header row is `header` lines high (a line a paragraph) and
// kept whole on a page, over three rows of one line; numbered and titled
// above it where `number` says so, the number and title kept with the
// table where `kept`; text under it set apart by its own space before.
std::string table_block(bool number, int header, bool kept) {
    const std::string keep = kept ? "<w:keepNext/>" : "";
    const char* const words[] = {"Hours", "of", "sleep", "each", "night"};
    std::string head;
    for (int i = 0; i < header; ++i) head += para(run(words[i % 5]));
    std::string rows = "<w:tr><w:trPr><w:cantSplit/></w:trPr><w:tc>" + head + "</w:tc><w:tc>" +
                       para(run("Score")) + "</w:tc></w:tr>";
    for (int i = 0; i < 3; ++i)
        rows += "<w:tr><w:tc>" + para(run(std::to_string(6 + i))) + "</w:tc><w:tc>" + para(run("71")) +
                "</w:tc></w:tr>";
    const std::string caption = number ? para(run("Table 1", "<w:b/>"), keep) +
                                             para(run("Reading Scores by Hours of Sleep", "<w:i/>"), keep)
                                       : std::string();
    return caption +
           "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol "
           "w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>" +
           rows + "</w:tbl>" +
           para(run("The longer sleepers scored higher."), "<w:spacing w:before=\"480\"/>");
}

// Where the flow carries a table with what is kept with its first row (its
// number and title, or nothing) to the top of the next page, no text
// stands above it on that page and no gap above it is judged. Where the
// number stays at the foot of the page, the block fits, or the page it
// falls on is too far below the last certain page start to tell, the gap
// above is judged.
TEST_F(PagePlaces, ATableTheFlowCarriesToThePageTopHasNoGapAboveIt) {
    struct Case {
        const char* label;
        std::string body;
        const char* severity;
        const char* actual;  // the start of the finding's actual
    };
    const Case cases[] = {
        {"a block that fits under the text", lines(10) + table_block(true, 3, true), "warn",
         "Table 1: above 0 pt"},
        {"kept with a header row too tall for the page's foot", lines(22) + table_block(true, 5, true),
         "pass", "1 table(s)"},
        {"a bare table whose first row is too tall for the page's foot",
         lines(22) + table_block(false, 5, true), "pass", "1 table(s)"},
        {"a number not kept with its table stays at the page's foot", lines(22) + table_block(true, 5, false),
         "warn", "Table 1: above 0 pt"},
        {"ten pages below the last certain page start", lines(23 * 10 + 22) + table_block(true, 5, true),
         "warn", "Table 1: above 0 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json gap = finding(check(c.body), "table_gap");
        EXPECT_EQ(gap["severity"], c.severity) << gap.dump();
        EXPECT_EQ(actual_of(gap).rfind(c.actual, 0), 0u) << gap.dump();
    }
}

}  // namespace
}  // namespace mq::cli
