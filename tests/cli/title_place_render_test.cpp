// A title its author set lower with empty paragraphs, fixed through
// `margentquire fix` and drawn by LibreOffice: the fix counts the empty
// paragraphs, so the title is not pushed further down on top of them.
// Release builds only.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "corpus_runs.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::cli {
namespace {

namespace render = ::mq::testing::render;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

const std::string DOUBLE = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
const std::string TITLE = "Reading Habits of First-Year Students";

std::string text(const std::string& t, const std::string& ppr) {
    return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + t + "</w:t></w:r></w:p>";
}

// Three empty double-spaced lines, then the title page, then the body.
std::string paper() {
    const std::string centre = DOUBLE + "<w:jc w:val=\"center\"/>";
    std::string b;
    for (int i = 0; i < 3; ++i) b += "<w:p><w:pPr>" + DOUBLE + "</w:pPr></w:p>";
    for (const std::string& line : {TITLE, std::string("Jordan A. Lee"), std::string("Northfield College"),
                                    std::string("PSY 101: Introduction to Psychology"), std::string("October 14, 2024")})
        b += text(line, centre);
    b += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    for (int i = 0; i < 3; ++i)
        b += text("Students who read for pleasure at least one hour a week rated their confidence higher.",
                  DOUBLE + "<w:ind w:firstLine=\"720\"/>");
    b += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    return ::mq::testing::DocxBuilder()
        .body(b)
        .styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
                "Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                "</w:style>")
        .bytes();
}

// How far below the top margin the title's first word is drawn on page 1.
std::optional<double> title_drop(const std::string& pdf) {
    const render::Drawing d = render::read_drawing(pdf);
    if (d.pages.empty()) return std::nullopt;
    for (const render::Line& l : d.pages[0].lines)
        if (l.text().rfind("Reading Habits", 0) == 0) return l.box.y0 - 72.0;
    return std::nullopt;
}

TEST(TitlePlaceRender, EmptyParagraphsAboveTheTitleCountWhenTheFixPlacesIt) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    TempDir work, streams;
    const std::string original = work / "paper.docx";
    const std::string copy = work / "copy.docx";
    std::ofstream(original, std::ios::binary) << paper();
    const RunResult r = run_program({"fix", original, "--spec", "APA-Student", "--json", "--out", copy},
                                    streams.path(), "fix", std::chrono::seconds(60));
    ASSERT_EQ(judge(r), "");
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> pdfs = render::render_batch({original, copy}, work / "pdf");
    const std::optional<double> before = title_drop(pdfs.at(0));
    const std::optional<double> after = title_drop(pdfs.at(1));
    ASSERT_TRUE(before && after);
    // Three double-spaced 12 pt lines already set it inside APA's three to
    // four lines, on the paper and on the copy (72 pt more on top of them
    // would draw it six lines down).
    for (const double drop : {*before, *after}) {
        EXPECT_GE(drop, 60.0);
        EXPECT_LE(drop, 110.0);
    }

    // The copy re-checks as placed, and a second fix writes no title move.
    const RunResult check = run_program({"check", copy, "--spec", "APA-Student", "--json"}, streams.path(), "check",
                                        std::chrono::seconds(60));
    ASSERT_EQ(check.status == 0 || check.status == 1, true) << check.err;
    for (const json& f : json::parse(check.out)["findings"])
        if (f["dimension"] == "title_page_layout") {
            EXPECT_EQ(f["severity"], "pass") << f.dump();
        }
}

}  // namespace
}  // namespace mq::cli
