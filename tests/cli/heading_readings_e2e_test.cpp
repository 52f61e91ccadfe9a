// Which lines of a paper are headings, and at which level, through `check`
// and `fix` as a user runs them, on small papers built the way real ones
// are: a list item, a name line, a step of a procedure or a caption is no
// heading however it looks; a number Word draws is a heading's number where
// the headings use it; a typed number deeper than the one above, and a
// heading set by hand inside a styled section, stand below it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "docx/qname.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + run(text, rpr) + "</w:p>";
}
std::string bold(const std::string& text, const std::string& ppr = {}) { return para(text, ppr, "<w:b/>"); }
std::string pstyle(const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; }
std::string numbered(int num_id, int ilvl = 0) {
    return "<w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) + "\"/><w:numId w:val=\"" + std::to_string(num_id) +
           "\"/></w:numPr>";
}
std::string style(const std::string& id, const std::string& name, const std::string& inner) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + inner +
           "</w:style>";
}

const char* const kText[] = {
    "Students who sleep more than seven hours a night remember more of what they read, and the effect "
    "holds across every course that we observed during the two terms of the study.",
    "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test "
    "each week, and we compared the scores of those who slept longer with the others.",
    "The longer sleepers scored higher in nine weeks out of ten, by about one sixth of a grade, which "
    "is a difference that a teacher would notice in the marks at the end of the term.",
};
std::string text(int n = 2) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(kText[i % 3], "<w:ind w:firstLine=\"720\"/>");
    return out;
}

const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"480\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
    style("Normal", "Normal", "") + style("ListParagraph", "List Paragraph", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>") +
    style("Heading1", "heading 1",
          "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
    // A template's section heading: no heading name, numbered by its style.
    style("SectionHead", "Section Head",
          "<w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:smallCaps/></w:rPr>");

// numId 1: bullets; 2: decimal "1."; 3: upper roman "I." (the section heads').
const std::string kNumbering =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"upperRoman\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>";

const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

class HeadingReadings : public ::testing::Test {
protected:
    void write(const std::string& body) {
        mq::testing::DocxBuilder().body(body + kSection).styles(kStyles).numbering(kNumbering).write(dir_ / "paper.docx");
    }
    ordered_json check(const std::string& spec) {
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    // Fixes the paper and gives, for each paragraph of the copy, the level
    // its heading comment names ("APA 7 (Student) Level 2 heading: ..."),
    // 0 where the fix formatted no heading, by the paragraph's first words.
    std::vector<std::pair<std::string, int>> fix(const std::string& spec) {
        const ProgramResult r =
            testing::run_program("fix paper.docx --spec " + spec + " --out fixed.docx", dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        const docx::Document copy = docx::Document::open(dir_ / "fixed.docx");
        std::map<std::string, int> level_of_comment;
        if (docx::RelatedPart part = copy.package().find_related(copy.main_part(), docx::reltype::comments))
            for (const docx::Element& c : part.part->root().children(docx::w("comment"))) {
                std::string words;
                for (const docx::Element& t : c.descendants(docx::w("t"))) words += t.text();
                const std::size_t at = words.find(" Level ");
                if (at != std::string::npos && words.find(" heading:", at) != std::string::npos)
                    level_of_comment[c.attr(docx::w("id")).value_or("")] = std::atoi(words.c_str() + at + 7);
            }
        std::vector<std::pair<std::string, int>> out;
        for (const docx::Paragraph& p : copy.paragraphs()) {
            int level = 0;
            for (const docx::Element& ref : p.element().descendants(docx::w("commentReference")))
                if (auto it = level_of_comment.find(ref.attr(docx::w("id")).value_or("")); it != level_of_comment.end())
                    level = it->second;
            out.push_back({p.text(), level});
        }
        return out;
    }
    // The level the fix gave the paragraph that opens with `words`.
    static int level_given(const std::vector<std::pair<std::string, int>>& copy, const std::string& words) {
        for (const auto& [text, level] : copy)
            if (text.rfind(words, 0) == 0) return level;
        ADD_FAILURE() << "no paragraph opens with " << words;
        return -1;
    }
    mq::cli::testing::TempDir dir_;
};

}  // namespace
}  // namespace mq::cli
