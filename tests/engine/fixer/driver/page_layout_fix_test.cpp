// Columns, headers and tables fixed as a careful editor would set them:
// small papers built here, fixed as `fix` fixes them (the fix's own check
// under a style guide), read back as XML, fixed a second time (nothing
// more to write), and drawn by LibreOffice beside their originals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;
namespace render = mq::testing::render;
using docx::w;

std::string p(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r></w:p>";
}
const std::string CENTRED = "<w:jc w:val=\"center\"/>";
const std::string BODY =
    "The body of this paper runs on for a while so that the page shows ordinary text in the usual way, "
    "sentence after sentence, with nothing unusual in it at all.";

std::string sect(const std::string& extra, const std::string& header = "720") {
    return "<w:sectPr>" + extra +
           "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
           "w:left=\"1440\" w:header=\"" + header + "\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

std::string grid_table(const std::vector<std::vector<std::string>>& rows) {
    const std::string edge = " w:val=\"single\" w:sz=\"4\"";
    std::string out = "<w:tbl><w:tblPr><w:tblBorders><w:top" + edge + "/><w:left" + edge + "/><w:bottom" + edge +
                      "/><w:right" + edge + "/><w:insideH" + edge + "/><w:insideV" + edge +
                      "/></w:tblBorders></w:tblPr>";
    for (const auto& row : rows) {
        out += "<w:tr>";
        for (const std::string& cell : row) out += "<w:tc>" + p(cell) + "</w:tc>";
        out += "</w:tr>";
    }
    return out + "</w:tbl>";
}

struct Paper {
    const char* name;
    const char* spec;
    const char* head_word;  // a word of the header line whose page number must end at the right margin
    std::function<std::string(mq::testing::DocxBuilder&)> body;  // fills headers, returns the body
    std::function<void(docx::Document& copy, const mq::Map& applied)> check;
};

const docx::Element last_sect(docx::Document& d) { return d.sections().back().element(); }

std::vector<Paper> papers() {
    return {
        {"title section keeps one column, the body gets two", "IEEE-Conference", nullptr,
         [](mq::testing::DocxBuilder&) {
             const std::string continuous = sect("<w:type w:val=\"continuous\"/>");
             return p("A Study of Column Layouts in Conference Papers", CENTRED) +
                    "<w:p><w:pPr>" + CENTRED + continuous + "</w:pPr><w:r><w:t>Jane Doe</w:t></w:r></w:p>" +
                    p("Abstract\u2014We study the layout of papers.") + p(BODY) + p(BODY) + p(BODY) +
                    sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             ASSERT_EQ(d.sections().size(), 2u);
             EXPECT_FALSE(d.sections()[0].element().child(w("cols")).attr(w("num")));
             EXPECT_EQ(last_sect(d).child(w("cols")).attr(w("num")), "2");
             EXPECT_TRUE(applied.contains("columns"));
         }},
        {"title sharing the body's section is not split", "IEEE-Conference", nullptr,
         [](mq::testing::DocxBuilder&) {
             return p("A Study of Column Layouts in Conference Papers", CENTRED) + p("Jane Doe", CENTRED) +
                    p("Abstract\u2014We study the layout of papers.") + p(BODY) + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_FALSE(last_sect(d).child(w("cols")).attr(w("num")));
             EXPECT_FALSE(applied.contains("columns"));
             const mq::Value* left = applied.find("left_undone");
             ASSERT_TRUE(left && left->is_map());
             EXPECT_TRUE(left->as_map()->contains("columns"));
         }},
        {"APA running head on A4 with no header room", "APA-Professional", "COASTAL",
         [](mq::testing::DocxBuilder&) {
             const std::string a4 = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
                                    "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"0\" "
                                    "w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) +
                    p(BODY) + p(BODY) + a4;
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(d.sections()[0].element().child(w("pgMar")).attr(w("header")), "720");
             EXPECT_TRUE(applied.contains("header_room_in"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             ASSERT_FALSE(paras.empty());
             std::vector<std::string> stops;
             for (const auto& t : paras[0].format().tab_stops())
                 stops.push_back(t.alignment.value_or("") + "@" + t.element.attr(w("pos")).value_or(""));
             // The copy is Letter now: the header style's right stop is the
             // text width and stays; its centre stop is cleared.
             EXPECT_EQ(stops, (std::vector<std::string>{"clear@4680", "right@9360"}));
         }},
        {"MLA header holding only its page number", "MLA", "Hart",
         [](mq::testing::DocxBuilder& b) {
             const std::string field =
                 "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE "
                 "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
             const std::string rid = b.header("<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + field + "</w:p>");
             return p("Reading Closely", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) + p(BODY) +
                    p(BODY) +
                    sect("<w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_TRUE(applied.contains("running_head"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             ASSERT_EQ(paras.size(), 1u);
             EXPECT_EQ(paras[0].text(), "Hart 1");
         }},
        {"header logo keeps its place", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder& b) {
             const std::string logo = "<w:r><w:pict><v:rect style=\"width:60pt;height:30pt\" fillcolor=\"#D00000\" "
                                      "stroked=\"f\"/></w:pict></w:r>";
             const std::string rid = b.header("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>" + logo + "</w:p>");
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) +
                    p(BODY) + sect("<w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_TRUE(applied.contains("page_number"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             ASSERT_EQ(paras.size(), 2u);
             EXPECT_EQ(paras[0].ppr().child(w("jc")).attr(w("val")), "left");
             EXPECT_TRUE(paras[0].element().descendants(w("instrText")).empty());
             EXPECT_EQ(paras[1].ppr().child(w("jc")).attr(w("val")), "right");
         }},
        {"rules only on the data table, its note kept close", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder&) {
             return p("Coastal Communities and Climate", CENTRED) +
                    grid_table({{"Lena Hart", "Sam Reed"}, {"University A", "University B"}}) +
                    p("Abstract", CENTRED) + p(BODY) + p("Table 1") + p("Results by Group") +
                    grid_table({{"Group", "Mean"}, {"A", "1.2"}, {"B", "3.4"}}) + p("Note. Values are means.") +
                    p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied.find("table_lines") ? *applied.find("table_lines") : mq::Value(),
                       mq::Value("three_line"));
             const auto tables = d.tables();
             ASSERT_EQ(tables.size(), 2u);
             EXPECT_EQ(tables[0].tbl_pr().child(w("tblBorders")).child(w("insideV")).attr(w("val")), "single");
             EXPECT_EQ(tables[1].tbl_pr().child(w("tblBorders")).child(w("insideV")).attr(w("val")), "nil");
             // The note keeps its place against the table; the gap is below it.
             for (const docx::Paragraph& para : d.paragraphs())
                 if (para.text().rfind("Note.", 0) == 0) {
                     const docx::Element spacing = para.ppr().child(w("spacing"));
                     EXPECT_FALSE(spacing.attr(w("before")));
                     EXPECT_EQ(spacing.attr(w("after")), "480");
                 }
         }},
    };
}

std::string dir_of(const std::string& path) { return fs::path(path).parent_path().string(); }

TEST(PageLayoutFix, EachPaperFixedOnceAndDrawnAsItsAuthorLaidItOut) {
    std::vector<render::Pair> pairs;
    std::vector<std::string> names;
    for (const Paper& paper : papers()) {
        SCOPED_TRACE(paper.name);
        mq::testing::DocxBuilder b;
        b.body(paper.body(b));
        const std::string in = mq::testing::temp_path("paper.docx");
        b.write(in);
        const TargetProfile target = build_target(TargetSources{.spec_key = paper.spec});
        const std::string first = dir_of(in) + "/first.docx";
        const mq::Map summary = fix_docx(in, first, target);
        const mq::Map& applied = *summary.find("applied")->as_map();
        if (std::getenv("MQ_SHOW_SUMMARY")) std::cerr << to_ordered_json(mq::Value(summary)).dump(1) << "\n";
        docx::Document copy = docx::Document::open(first);
        paper.check(copy, applied);

        // A second fix of the copy has nothing to write.
        const mq::Map again = fix_docx(first, dir_of(in) + "/second.docx", target);
        for (const auto& [key, value] : *again.find("applied")->as_map())
            EXPECT_EQ(key, mq::Value("left_undone")) << "written again: " << key.str();
        EXPECT_FALSE(summary_reports_a_change(again));

        pairs.push_back({in, first, render::Allowances::from_summary(to_ordered_json(mq::Value(summary)))});
        names.emplace_back(paper.name);
    }

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::string work = dir_of(mq::testing::temp_path("render"));
    const std::vector<render::Differences> diffs = render::render_and_compare(pairs, work);
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(diffs[i].count(render::Kind::words_lost), 0u) << diffs[i].describe();
        EXPECT_EQ(diffs[i].count(render::Kind::columns_changed), 0u) << diffs[i].describe();
        EXPECT_EQ(diffs[i].count(render::Kind::blank_pages), 0u) << diffs[i].describe();
    }
}

}  // namespace
}  // namespace mq::engine::fixer
