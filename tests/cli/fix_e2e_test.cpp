// `fix`, run as a user runs it: the copy it writes and its name, the lines it
// prints, the JSON it prints, the one "Error: " line and status of every bad
// input. The paper is compared byte for byte after every run: fix never
// writes it, and no hidden or partial file is ever left beside a copy.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>

#include "support/programs.h"
#include "cli_test_support.h"
#include "core/regex.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "engine/docx_reader/read_docx.h"
#include "sample_paper.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::ProgramResult;
using testing::read_bytes;

const char* const kSameFile = "Error: output path points to the same file as the input (original is not overwritten).";
const char* const kNoop = "✓ This document already meets the target format. No corrected copy was generated.\n";
// A fix that writes no copy: the paper meets the target in all the fix can
// change; what still stands is listed after the first line.
bool says_noop(const std::string& out) {
    return out.rfind("✓ This document already meets the target format", 0) == 0 &&
           out.find("No corrected copy was generated.\n") != std::string::npos;
}

std::vector<std::string> keys_of(const ordered_json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

struct ToolComment {
    std::string author, initials, date, text;
};

// The comments of a copy, straight from its comments part.
std::vector<ToolComment> comments_of(const std::string& path) {
    docx::Document doc = docx::Document::open(path);
    docx::RelatedPart part = doc.package().find_related(doc.main_part(), docx::reltype::comments);
    std::vector<ToolComment> out;
    if (!part) return out;
    for (const docx::Element& c : part.part->root().children(docx::w("comment"))) {
        std::string text;
        for (const docx::Element& t : c.descendants(docx::w("t"))) text += t.text().value_or("");
        out.push_back({c.attr(docx::w("author")).value_or(""), c.attr(docx::w("initials")).value_or(""),
                       c.attr(docx::w("date")).value_or(""), text});
    }
    return out;
}

// One paragraph of plain text with the given paragraph properties.
std::string para(const std::string& text, const std::string& ppr = "") {
    return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

class Fix : public ::testing::Test {
protected:
    void SetUp() override {
        paper_ = mq::testing::sample_paper_docx();
        write("paper.docx", paper_);
    }
    void TearDown() override {
        EXPECT_EQ(read_bytes(dir_ / "paper.docx"), paper_) << "the paper was changed";
        for (const auto& e : fs::directory_iterator(dir_.path()))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << "left behind: " << e.path();
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string file(const std::string& name) const { return read_bytes(dir_ / name); }
    bool has(const std::string& name) const { return fs::exists(dir_ / name); }
    ProgramResult run(const std::string& args) { return testing::run_program(args, dir_.path()); }

    void expect_error(const ProgramResult& r, const std::string& line) {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, line + "\n");
    }

    testing::TempDir dir_;
    std::string paper_;
};

TEST_F(Fix, WritesTheCopyBesideThePaperAndSaysWhatChanged) {
    const ProgramResult r = run("fix paper.docx");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("✓ Fixed document generated: paper_fixed.docx\n  Applied this run:\n", 0), 0u) << r.out;
    // The sample paper's Calibri 11 is one of APA's fonts: its font stays.
    EXPECT_NE(r.out.find("\n    Line spacing → 2.0x\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Body font"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n    Headings excluded from body-text formatting (hierarchy preserved)\n"));

    // Every change is explained by the tool, in UTC: the summary at both ends
    // of the copy, and a comment on each heading it formatted.
    const std::vector<ToolComment> comments = comments_of((dir_ / "paper_fixed.docx"));
    int summaries = 0, headings = 0;
    for (const ToolComment& c : comments) {
        EXPECT_EQ(c.author, "Margent Quire");
        EXPECT_EQ(c.initials, "QRM");
        EXPECT_TRUE(Regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)").fullmatch(c.date)) << c.date;
        if (c.text.rfind("Margent Quire (APA-Student) — Format adjustments applied to this document:\n", 0) == 0) {
            ++summaries;
            EXPECT_NE(c.text.find("\n• Line spacing: 1.08x  →  double\n"), std::string::npos) << c.text;
        } else if (c.text.rfind("APA-Student Level 1 heading: ", 0) == 0) {
            ++headings;
        }
    }
    EXPECT_EQ(summaries, 2);
    EXPECT_EQ(headings, 3) << "Method, Results, Discussion";
}

TEST_F(Fix, DefaultNamesAreNumberedAndOutReplaces) {
    write("paper_fixed.docx", "earlier copy");
    write("paper_fixed-2.docx", "another earlier copy");
    const ProgramResult r = run("fix paper.docx");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("✓ Fixed document generated: paper_fixed-3.docx\n", 0), 0u) << r.out;
    EXPECT_EQ(file("paper_fixed.docx"), "earlier copy");
    EXPECT_EQ(file("paper_fixed-2.docx"), "another earlier copy");
    EXPECT_TRUE(has("paper_fixed-3.docx"));

    // --out is used as typed and replaces what is there.
    const ProgramResult out = run("fix paper.docx --out paper_fixed.docx");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out.rfind("✓ Fixed document generated: paper_fixed.docx\n", 0), 0u);
    EXPECT_NE(file("paper_fixed.docx"), "earlier copy");
    EXPECT_NO_THROW(docx::Document::open((dir_ / "paper_fixed.docx")));

    // A paper in a folder keeps its copy in that folder.
    fs::create_directory(dir_ / "a.dir");
    fs::copy_file(dir_ / "paper.docx", dir_ / "a.dir/thesis.final.docx");
    const ProgramResult nested = run("fix a.dir/thesis.final.docx");
    EXPECT_EQ(nested.out.rfind("✓ Fixed document generated: a.dir/thesis.final_fixed.docx\n", 0), 0u) << nested.out;
}

TEST_F(Fix, JsonDocumentOfACopy) {
    const ProgramResult r = run("fix paper.docx --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const ordered_json doc = ordered_json::parse(r.out);
    EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"ok", "mode", "output", "summary", "changes"}));
    EXPECT_EQ(doc["ok"], true);
    EXPECT_EQ(doc["mode"], "fix");
    EXPECT_EQ(doc["output"], "paper_fixed.docx");
    const std::vector<std::string> summary_keys = keys_of(doc["summary"]);
    EXPECT_EQ(summary_keys.front(), "page");
    EXPECT_EQ(std::vector<std::string>(summary_keys.end() - 5, summary_keys.end()),
              (std::vector<std::string>{"title_page_formatted", "comments_added", "applied", "headings_preserved",
                                        "changed_on"}));
    // Every comment the fix added is counted, the part fixers' own included.
    EXPECT_GE(doc["summary"]["comments_added"].get<int>(), 5);
    EXPECT_EQ(doc["summary"]["comments_added"].get<int>(), static_cast<int>(comments_of(dir_ / "paper_fixed.docx").size()));
    EXPECT_EQ(doc["summary"]["applied"]["line_spacing"], 2.0);
    ASSERT_TRUE(doc["changes"].is_array());
    EXPECT_EQ(doc["changes"].back(), "Headings excluded from body-text formatting (hierarchy preserved)");
}

TEST_F(Fix, NothingToChangeWritesNothing) {
    ASSERT_EQ(run("fix paper.docx --out fixed.docx").status, 0);
    const ProgramResult again = run("fix fixed.docx --out twice.docx");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, kNoop);
    EXPECT_FALSE(has("twice.docx"));
    EXPECT_FALSE(has("fixed_fixed.docx"));

    const ProgramResult json = run("fix fixed.docx --json");
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out,
              "{\n  \"ok\": true,\n  \"mode\": \"noop\",\n  \"output\": null,\n  \"changes\": [],\n  \"message\": "
              "\"This document already meets the target format. No corrected copy was generated.\"\n}\n");
    EXPECT_FALSE(has("fixed_fixed.docx"));
}

// Body text only in paragraphs that hold a page field, which the body
// writers leave alone: the paper reads as Comic Sans at 10 pt, yet a fix would
// change nothing, so the preview lists nothing and no copy is written.
TEST_F(Fix, BodyTextTheWritersLeaveIsNoChange) {
    const std::string body = mq::testing::body_the_writers_leave();
    write("marked.docx", mq::testing::DocxBuilder().body(body).bytes());
    const ProgramResult preview = run("fix marked.docx --preview");
    EXPECT_EQ(preview.status, 0);
    EXPECT_EQ(preview.out,
              "Format fixes to apply (preview — only the items that will actually change):\n"
              "  - This document already matches the target format — no changes needed.\n");
    const ProgramResult json = run("fix marked.docx --preview --json");
    EXPECT_EQ(json.out,
              "{\n  \"ok\": true,\n  \"mode\": \"preview\",\n  \"changes\": [\n    \"This document already matches "
              "the target format — no changes needed.\"\n  ]\n}\n");
    const ProgramResult fix = run("fix marked.docx");
    EXPECT_EQ(fix.status, 0);
    // Nothing the fix could write changes the pages: no copy, and what the
    // check still finds is named.
    EXPECT_EQ(fix.out,
              "✓ This document already meets the target format in everything the fix can change. No corrected copy "
              "was generated.\n  Left for you (the fix cannot change these):\n"
              "    No reference entries detected (missing References / Bibliography / Works Cited section): 0 entries "
              "(expected APA)\n"
              "    Page number: No page number found in the header or footer (expected Page number at top-right of the "
              "header)\n");
    EXPECT_FALSE(has("marked_fixed.docx"));
}

// A wholly bold line with no size of its own is body text to the check; the
// body size written on it would make it a pseudo heading for the next read,
// which would format it as a heading (IEEE: not bold) and the fix after
// that as body text again. It keeps its size, and fixing again writes nothing.
TEST_F(Fix, ABoldLineWithoutASizeStaysBodyTextAcrossFixes) {
    std::string body;
    const std::string sentence = "An ordinary sentence of the body that runs on for a while to read as text. ";
    for (int i = 0; i < 3; ++i) body += "<w:p><w:r><w:t>" + sentence + sentence + "</w:t></w:r></w:p>";
    body += "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Method</w:t></w:r></w:p>" + body;
    write("bold.docx", mq::testing::DocxBuilder().body(body).bytes());
    for (const char* spec : {"IEEE-Conference", "APA-Student"}) {
        SCOPED_TRACE(spec);
        fs::remove(dir_ / "once.docx");
        ASSERT_EQ(run(std::string("fix bold.docx --spec ") + spec + " --out once.docx").status, 0);
        const ProgramResult again = run(std::string("fix once.docx --spec ") + spec + " --out twice.docx");
        EXPECT_EQ(again.status, 0);
        EXPECT_TRUE(says_noop(again.out)) << again.out;
        EXPECT_FALSE(has("twice.docx"));
        docx::Document doc = docx::Document::open(dir_ / "once.docx");
        int bold = 0;
        for (const docx::Paragraph& p : doc.paragraphs())
            bold += p.text() == "Method" && p.runs().at(0).font().bold() == true;
        EXPECT_EQ(bold, 1);
    }
}

// A title page whose page 2 is reached only by empty paragraphs, some of
// them web paragraphs spaced automatically (14 pt a side, the larger of two
// neighbours' sides between them). The fix takes the author lines' space
// after away; the empty paragraphs still push the body to page 2, so the
// copy keeps its title page and fixing it again writes nothing.
TEST_F(Fix, ATitlePageEndedByEmptyParagraphsStaysATitlePage) {
    const std::string dbl = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
    const std::string web = "<w:pStyle w:val=\"NormalWeb\"/>" + dbl;
    auto text = [](const std::string& t, const std::string& ppr, const std::string& rpr = "") {
        return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:rPr>" + rpr + "</w:rPr><w:t xml:space=\"preserve\">" + t +
               "</w:t></w:r></w:p>";
    };
    auto empties = [](int n, const std::string& ppr) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "<w:p><w:pPr>" + ppr + "</w:pPr></w:p>";
        return out;
    };
    std::string body = empties(4, "<w:jc w:val=\"center\"/>") +
                       text("Cultural Humility in Community Nursing", web + "<w:jc w:val=\"center\"/>", "<w:b/>") +
                       empties(1, web);
    for (const char* line : {"Jordan A. Lee", "Northfield College", "NUR 310: Community Health Nursing", "Dr. Brock",
                             "April 30, 2025"})
        body += text(line, "<w:jc w:val=\"center\"/>");
    body += empties(6, web) + text("Part 1: Personal Reflection", "<w:ind w:firstLine=\"0\"/><w:jc w:val=\"center\"/>");
    for (int i = 0; i < 4; ++i)
        body += text("Nurses who reflect on their own assumptions describe their patients' needs more fully, and "
                     "the families they serve say they feel heard.",
                     "");
    body += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
            "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"480\" "
        "w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"NormalWeb\"><w:name w:val=\"Normal (Web)\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"100\" w:beforeAutospacing=\"1\" w:after=\"100\" "
        "w:afterAutospacing=\"1\" w:line=\"240\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"0\"/></w:pPr></w:style>";
    write("web.docx", mq::testing::DocxBuilder().body(body).styles(styles).bytes());

    auto title_page = [&](const std::string& name) {
        const ProgramResult r = run("check " + name + " --spec APA-Student --json");
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
        const ordered_json j = ordered_json::parse(r.out);
        for (const auto& f : j["findings"])
            if (f["dimension"] == "title_page") return f["actual"].get<std::string>();
        return std::string("no title_page finding");
    };
    const std::string found = "Center, bold, authors Center";
    ASSERT_EQ(title_page("web.docx"), found);
    const ProgramResult once = run("fix web.docx --out once.docx");
    ASSERT_EQ(once.status, 0) << once.err;
    ASSERT_NE(once.out.find("Title page"), std::string::npos) << once.out;  // the author spacing went
    EXPECT_EQ(title_page("once.docx"), found);
    const ProgramResult again = run("fix once.docx --out twice.docx");
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(says_noop(again.out)) << again.out;
    EXPECT_FALSE(has("twice.docx"));
}

// A thesis cover of label/value lines, its values in a bordered table, and
// an evaluation form to fill in: the check says the guide's title-page rule
// does not apply, and the fix leaves every paragraph and table of the cover
// pages as it was and says so on the cover.
TEST_F(Fix, ACoverOfLabelValueLinesIsLeftAsItIs) {
    const std::string centre = "<w:jc w:val=\"center\"/><w:spacing w:line=\"300\" w:lineRule=\"auto\"/>";
    const std::string under = "<w:tcPr><w:tcBorders><w:bottom w:val=\"single\" w:sz=\"4\"/></w:tcBorders></w:tcPr>";
    auto cell = [](const std::string& t, const std::string& tcpr = "") {
        return "<w:tc>" + tcpr + para(t) + "</w:tc>";
    };
    auto grid = "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
                "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/><w:insideH "
                "w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>";
    std::string cover = para("本科生毕业论文", centre) + "<w:p><w:pPr>" + centre + "</w:pPr></w:p>" + "<w:tbl><w:tblPr/>";
    for (const char* label : {"姓    名：", "学    号：", "导师姓名："})
        cover += "<w:tr>" + cell(label) + cell("", under) + "</w:tr>";
    cover += "</w:tbl>" + para("二〇二二年六月", centre) + "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>";
    cover += para("导师评阅表", centre) + std::string("<w:tbl>") + grid;
    for (const char* label : {"学生姓名", "论文成绩", "导师评语"})
        cover += "<w:tr>" + cell(label) + cell("") + cell("") + "</w:tr>";
    cover += "</w:tbl><w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    std::string body = cover + para("摘要", "<w:jc w:val=\"center\"/>");
    for (int i = 0; i < 4; ++i)
        body += para("本文研究了混合权重模型在奥运项目评估中的作用，并以历届赛事的数据检验了模型的预测能力。");
    body += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
            "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    write("cover.docx", mq::testing::DocxBuilder()
                            .body(body)
                            .styles("<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                                    "<w:name w:val=\"Normal\"/></w:style>")
                            .bytes());

    const ProgramResult check = run("check cover.docx --spec APA-Student --json");
    ASSERT_TRUE(check.status == 0 || check.status == 1) << check.err;
    std::vector<std::string> title_page;
    const ordered_json report = ordered_json::parse(check.out);
    for (const auto& f : report["findings"])
        if (f["dimension"].get<std::string>().rfind("title_page", 0) == 0)
            title_page.push_back(f["severity"].get<std::string>() + " " + f["actual"].get<std::string>());
    EXPECT_EQ(title_page, std::vector<std::string>{"info Not applicable: the paper opens with a cover in label/value "
                                                   "lines, not a paper's title page, so the title-page rule does not "
                                                   "apply and a fix leaves it as it is"});

    const ProgramResult fix = run("fix cover.docx --out copy.docx");
    ASSERT_EQ(fix.status, 0) << fix.err;
    // The cover pages' paragraph formats and tables, from the top of the
    // body to the page break, come through unchanged (their section's
    // header, where the page number goes, aside).
    auto cover_xml = [&](const std::string& name) {
        docx::Document doc = docx::Document::open(dir_ / name);
        std::string xml;
        for (const docx::Element& child : doc.body_children()) {
            if (child.is(docx::w("tbl"))) xml += docx::serialize_element(child);
            if (!child.is(docx::w("p"))) continue;
            if (const docx::Element ppr = child.child(docx::w("pPr")))
                xml += mq::Regex("<w:sectPr>.*</w:sectPr>").sub("<w:sectPr/>", docx::serialize_element(ppr));
            xml += "|";
            if (!child.descendants(docx::w("br")).empty()) break;
        }
        return xml;
    };
    EXPECT_EQ(cover_xml("copy.docx"), cover_xml("cover.docx"));
    bool said = false;
    for (const ToolComment& c : comments_of(dir_ / "copy.docx"))
        said = said || c.text.rfind("Cover left as it is: the paper opens with a cover in label/value lines", 0) == 0;
    EXPECT_TRUE(said);
}

// A step of a procedure typed after a tab ("<tab>2.1. Find ...") hangs from
// where the tab takes it, so that in the guide's font the lines it wraps
// onto stand in under it, not at the margin; the tab and the text stay, a
// comment says so, and a paragraph of text opened by a tab, no list item,
// keeps its tab as the indent of its first line alone.
TEST_F(Fix, AListItemTypedAfterATabHangsFromIt) {
    const std::string mono = "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/><w:sz w:val=\"20\"/>";
    auto line = [&](const std::string& text) {
        return "<w:p><w:r><w:rPr>" + mono + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    };
    auto tab_led = [&](const std::string& text) {
        return "<w:p><w:r><w:rPr>" + mono + "</w:rPr><w:tab/><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    };
    const std::string sentence =
        "The method fits a Voronoi diagram to a plane partition by moving its sites a little at a time, and it "
        "keeps each new diagram whose difference from the partition is smaller than the last one.";
    const std::string body =
        line(sentence) + line("The steps of the algorithm are these:") + line("1. Find a point in each region") +
        line("2. Find the Voronoi diagram of those points") +
        tab_led("2.1. Clip that diagram to the square we are working on, and keep only what falls inside it") +
        line("3. Measure the difference between the diagram and the partition") + tab_led(sentence) + line(sentence) +
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
        "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    write("steps.docx", mq::testing::DocxBuilder().body(body).bytes());
    const ProgramResult fix = run("fix steps.docx --spec APA-Student --out copy.docx");
    ASSERT_EQ(fix.status, 0) << fix.err;
    EXPECT_NE(fix.out.find("List items after a tab → 1 hung from the tab"), std::string::npos) << fix.out;
    const docx::Document copy = docx::Document::open(dir_ / "copy.docx");
    std::optional<docx::Paragraph> step, text;
    for (const docx::Paragraph& p : copy.paragraphs()) {
        if (p.text().rfind("\t2.1.", 0) == 0) step = p;
        if (p.text() == "\t" + sentence) text = p;
    }
    ASSERT_TRUE(step && text);
    const docx::Element ind = step->ppr().child(docx::w("ind"));
    EXPECT_EQ(ind.attr(docx::w("left")), std::optional<std::string>("720"));
    EXPECT_EQ(ind.attr(docx::w("hanging")), std::optional<std::string>("720"));
    EXPECT_FALSE(text->ppr().child(docx::w("ind")).attr(docx::w("hanging")));
    bool said = false;
    for (const ToolComment& c : comments_of(dir_ / "copy.docx"))
        said = said || c.text.rfind("Hanging indent set at the tab: this list item is set in by a tab", 0) == 0;
    EXPECT_TRUE(said);
}

TEST_F(Fix, RefixReplacesTheEarlierRunsComments) {
    ASSERT_EQ(run("fix paper.docx --out apa.docx").status, 0);
    ASSERT_EQ(run("fix apa.docx --spec MLA --out mla.docx").status, 0);
    const std::vector<ToolComment> comments = comments_of((dir_ / "mla.docx"));
    int summaries = 0;
    for (const ToolComment& c : comments) {
        if (c.text.rfind("Margent Quire (MLA) — ", 0) == 0) ++summaries;
        EXPECT_EQ(c.text.find("APA-Student"), std::string::npos) << c.text;
    }
    EXPECT_EQ(summaries, 2);
}

TEST_F(Fix, RefusesOutputsThatNameAnInput) {
    write("q.json", "{\"font_size_pt\": 11}");
    write("ai.yaml", "font_size_pt: 11\n");
    fs::create_symlink("paper.docx", dir_ / "alias.docx");
    for (const char* args : {"fix paper.docx --out paper.docx", "fix paper.docx --out ./paper.docx",
                             "fix paper.docx --out alias.docx", "fix paper.docx --json --out paper.docx",
                             "fix paper.docx --questionnaire q.json --out q.json",
                             "fix paper.docx --ai ai.yaml --out ai.yaml",
                             // Refused before any format source is read.
                             "fix paper.docx --questionnaire missing.json --out paper.docx"}) {
        SCOPED_TRACE(args);
        expect_error(run(args), kSameFile);
    }
    EXPECT_EQ(file("q.json"), "{\"font_size_pt\": 11}");
    EXPECT_EQ(file("ai.yaml"), "font_size_pt: 11\n");
}

TEST_F(Fix, ErrorLines) {
    write("notes.docx", "just some text\n");
    write("bad.json", "{");
    fs::create_directory(dir_ / "folder.docx");
    expect_error(run("fix missing.docx --json"), "Error: document not found: missing.docx");
    expect_error(run("fix folder.docx"), "Error: document not found: folder.docx (it is a folder, not a file)");
    expect_error(run("fix paper.docx --questionnaire missing.json"),
                 "Error: failed to build target profile: [Errno 2] No such file or directory: 'missing.json'");

    const ProgramResult bad_json = run("fix paper.docx --questionnaire bad.json --json");
    EXPECT_EQ(bad_json.status, 2);
    EXPECT_EQ(bad_json.out, "");
    EXPECT_EQ(bad_json.err.rfind("Error: failed to build target profile: ", 0), 0u) << bad_json.err;

    const ProgramResult unreadable = run("fix notes.docx");
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.err.rfind("Error: Cannot read the Word document: ", 0), 0u) << unreadable.err;
    EXPECT_FALSE(has("notes_fixed.docx"));

    expect_error(run("fix paper.docx --out nodir/copy.docx"),
                 "Error: Could not write output file: [Errno 2] No such file or directory: 'nodir/copy.docx'");
    EXPECT_FALSE(has("nodir"));
    // A folder in the way of the copy: the folder stays as it was.
    fs::create_directory(dir_ / "taken.docx");
    const ProgramResult taken = run("fix paper.docx --out taken.docx");
    EXPECT_EQ(taken.status, 2);
    EXPECT_EQ(taken.err.rfind("Error: Could not write output file: ", 0), 0u) << taken.err;
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.docx"));
}

TEST_F(Fix, OnlyAFileIsEverReplacedByTheCopy) {
    // A pipe, a link, a device: each stays what it is, with one error line.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.docx").c_str(), 0600), 0);
    write("target.docx", "someone else's file");
    fs::create_symlink("target.docx", dir_ / "link.docx");
    for (const std::string out : {"pipe.docx", "link.docx", "/dev/null"}) {
        SCOPED_TRACE(out);
        expect_error(run("fix paper.docx --out " + out),
                     "Error: Could not write output file: not a regular file: '" + out + "'");
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.docx"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.docx"));
    EXPECT_EQ(file("target.docx"), "someone else's file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    fs::remove(dir_ / "pipe.docx");
}

TEST_F(Fix, APaperThatIsNoFileIsRefusedBeforeACopyIsNamed) {
    // /dev/stdin leads to the paper here, but a copy beside it would be
    // /dev/stdin_fixed.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.docx").c_str(), 0600), 0);
    const struct {
        const char* args;
        const char* line;
    } cases[] = {
        {"fix pipe.docx", "Error: document not found: pipe.docx (it is a pipe, not a file)"},
        {"fix /dev/stdin < paper.docx", "Error: document not found: /dev/stdin (it is a device or stream name, not a file)"},
        {"check /dev/stdin < paper.docx", "Error: document not found: /dev/stdin (it is a device or stream name, not a file)"},
        {"fix /dev/null", "Error: document not found: /dev/null (it is a device, not a file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        expect_error(run(c.args), c.line);
    }
    EXPECT_FALSE(fs::exists("/dev/stdin_fixed"));
    EXPECT_FALSE(has("pipe_fixed.docx"));
    fs::remove(dir_ / "pipe.docx");
}

TEST_F(Fix, AWriteOverTheFileSizeLimitIsAnErrorLikeAFullDisk) {
    // Under `ulimit -f` a write past the limit raised SIGXFSZ, which killed
    // the run without a word and left its temporary file.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ProgramResult r = run("fix paper.docx");
    const ProgramResult out = run("fix paper.docx --out copy.docx");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    expect_error(r, "Error: Could not write output file: [Errno 27] File too large: 'paper_fixed.docx'");
    expect_error(out, "Error: Could not write output file: [Errno 27] File too large: 'copy.docx'");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"paper.docx"});
}

TEST_F(Fix, AMacroPapersCopyStaysAMacroPackage) {
    fs::copy_file(dir_ / "paper.docx", dir_ / "macro.docm");
    const ProgramResult r = run("fix macro.docm");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("✓ Fixed document generated: macro_fixed.docm\n", 0), 0u) << r.out;
    for (const std::string out : {"copy.DOCX", "copy.dotx", "copy"}) {
        SCOPED_TRACE(out);
        expect_error(run("fix macro.docm --out " + out),
                     "Error: the paper is a macro-enabled document (.docm) and its copy must keep that extension; "
                     "Word does not open a macro package under another name: " + out);
        EXPECT_FALSE(has(out));
    }
    EXPECT_EQ(run("fix macro.docm --out copy.DOCM").status, 0);
    fs::remove(dir_ / "macro.docm");
}

TEST_F(Fix, FixesStartedTogetherNeverShareADefaultName) {
    // Four fixes at once, each without --out: four copies under four names.
    std::string cmd = "cd '" + dir_.path() + "' && for i in 1 2 3 4; do '" MQ_RUNTIME_DIR
                      "/margentquire' fix paper.docx >/dev/null 2>&1 & done; wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* name : {"paper_fixed.docx", "paper_fixed-2.docx", "paper_fixed-3.docx", "paper_fixed-4.docx"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(docx::Document::open(dir_ / name));
    }
    EXPECT_FALSE(has("paper_fixed-5.docx"));
}

TEST_F(Fix, CopiesOpenInLibreOfficeAndReadBack) {
    const std::string soffice = ::mq::testing::program_on_path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH; fixed copies not converted";
    const std::vector<std::string> copies{"apa.docx", "mla.docx", "refixed.docx"};
    // APA accepts the sample paper's Calibri 11; MLA asks for 12 pt.
    const std::map<std::string, double> sizes{{"apa.docx", 11.0}, {"mla.docx", 12.0}, {"refixed.docx", 12.0}};
    ASSERT_EQ(run("fix paper.docx --out apa.docx").status, 0);
    ASSERT_EQ(run("fix paper.docx --spec MLA --out mla.docx").status, 0);
    ASSERT_EQ(run("fix apa.docx --spec MLA --out refixed.docx").status, 0);

    // One LibreOffice run converts every copy; the reader reads what it saved.
    const fs::path out = dir_ / "lo";
    std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice + "\" -env:UserInstallation=file://" +
                      (dir_ / "lo-profile") +
                      " --headless --convert-to docx:\"MS Word 2007 XML\" --outdir \"" + out.string() + "\"";
    for (const auto& c : copies) cmd += " \"" + (dir_ / c) + "\"";
    cmd += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const auto& c : copies) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(fs::exists(out / c));
        const engine::DocumentProfile prof = engine::read_docx((out / c).string());
        EXPECT_EQ(prof.font_size_pt, std::optional<double>(sizes.at(c)));
        EXPECT_EQ(prof.line_spacing, std::optional<double>(2.0));
        ASSERT_TRUE(prof.margins.contains("left"));
        EXPECT_EQ(prof.margins.at("left"), std::optional<double>(1.0));
        int ours = 0;
        for (const engine::TemplateComment& tc : prof.template_comments)
            if (tc.author == "Margent Quire") ++ours;
        // Every comment of the copy survives, an earlier run's stay removed.
        EXPECT_EQ(ours, static_cast<int>(comments_of(dir_ / c).size()));
        EXPECT_GE(ours, 2) << "the summary at both ends";
    }
    fs::remove_all(out);
    fs::remove_all(dir_ / "lo-profile");
}

}  // namespace
}  // namespace mq::cli

namespace mq::cli {
namespace {

// A two-column Letter paper whose reference list carries typed numbers,
// fixed to one column on A4 with author-year references: each of the three
// changes is in the copy, in its summary comment and in the lines printed.
TEST_F(Fix, PaperSizeColumnsAndReferenceNumbersAreExplainedWhereTheyChange) {
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += para("This paragraph of the body says something about the study and its results, number " +
                     std::to_string(i) + ".");
    body += para("References", "<w:pStyle w:val=\"Heading1\"/>");
    body += para("[1] Smith, J. (2020). A study of things. Journal of Studies, 4(2), 10-20.");
    body += para("[2] Jones, K. (2019). More about things. Journal of Studies, 3(1), 1-9.");
    body += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
            "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>"
            "<w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";
    write("two.docx", mq::testing::DocxBuilder()
                          .body(body)
                          .styles("<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                                  "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>")
                          .bytes());
    write("q.json", R"({"paper_size": "A4", "columns": 1, "reference_style": "APA", "reference_numbered": false})");
    const std::string before = file("two.docx");

    const ProgramResult r = run("fix two.docx --questionnaire q.json --out one.docx");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file("two.docx"), before);
    for (const char* line : {"\n    Paper size → A4\n", "\n    Text columns → 1\n",
                             "\n    Reference numbering → 2 typed number(s) removed (entry text otherwise unchanged)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;

    // The copy: A4, one column, the entries without their numbers.
    docx::Document copy = docx::Document::open(dir_ / "one.docx");
    const std::string xml = copy.main_part().bytes();
    EXPECT_EQ(engine::read_docx(dir_ / "one.docx").paper_size, "A4");
    EXPECT_EQ(xml.find("w:num=\"2\""), std::string::npos);
    EXPECT_EQ(xml.find("[1] Smith"), std::string::npos);
    EXPECT_NE(xml.find("Smith, J. (2020)"), std::string::npos);

    std::string summary;
    for (const ToolComment& c : comments_of(dir_ / "one.docx"))
        if (c.text.find("Format adjustments applied") != std::string::npos) summary = c.text;
    ASSERT_FALSE(summary.empty());
    // Headed by the sources the user chose: the default guide and the questionnaire.
    EXPECT_EQ(summary.rfind("Margent Quire (APA-Student + questionnaire) — ", 0), 0u) << summary;
    for (const char* bullet : {"\n• Paper size: Letter  →  A4", "\n• Text columns: 2  →  1",
                               "2 typed reference number(s) removed"})
        EXPECT_NE(summary.find(bullet), std::string::npos) << bullet << "\n" << summary;

    // The preview named the same three changes before anything was written.
    const ProgramResult preview = run("fix two.docx --questionnaire q.json --preview");
    EXPECT_EQ(preview.status, 0);
    for (const char* word : {"Paper size: Letter → A4", "2 → 1", "remove the leading list number from 2 entries"})
        EXPECT_NE(preview.out.find(word), std::string::npos) << word << preview.out;

    // As LibreOffice draws them, the copy keeps every word of the paper; only
    // what the fix reported differs (the numbers removed, one column).
    if (!mq::testing::render::available()) GTEST_SKIP() << mq::testing::render::unavailable_reason();
    const ProgramResult json = run("fix two.docx --questionnaire q.json --out drawn.docx --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto diffs = mq::testing::render::render_and_compare(
        {{dir_ / "two.docx", dir_ / "drawn.docx",
          mq::testing::render::Allowances::from_summary(ordered_json::parse(json.out)["summary"])}},
        dir_ / "render");
    EXPECT_TRUE(diffs[0].empty()) << diffs[0].describe();
    std::filesystem::remove_all(dir_ / "render");
}

}  // namespace
}  // namespace mq::cli

namespace mq::cli {
namespace {

// A stated value no page can hold stops check and fix alike: exit 2, one
// "Error: <key> = <value>: ..." line, nothing written.
TEST_F(Fix, ImpossibleValuesStopCheckAndFixWithOneLine) {
    const struct {
        const char* option;
        const char* file;
        const char* bytes;
        const char* error;
    } cases[] = {
        {"--questionnaire", "q.json", R"({"margin_left_in": 1e18})",
         "Error: margin_left_in = 1e+18: the left and right margins must leave at least 1 in of text width on "
         "Letter paper (8.5 in wide)"},
        {"--questionnaire", "q.json", R"({"font_size_pt": -5, "line_spacing": 2})",
         "Error: font_size_pt = -5: a size must be 1 pt or more and at most 200 pt"},
        {"--questionnaire", "q.json", "\xEF\xBB\xBF{\"columns\": 100000}",
         "Error: columns = 100000: the number of columns must be a whole number from 1 to 4"},
        {"--ai", "ai.yaml", "filled:\n  font_family: 5\n",
         "Error: font_family = 5: a font name is expected, such as Times New Roman"},
        {"--ai", "ai.yaml", "filled:\n  line_spacing: [2]\n", "Error: line_spacing = [2]: a number is expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        write(c.file, c.bytes);
        for (const std::string command : {"check paper.docx ", "fix paper.docx --out out.docx "}) {
            const ProgramResult r = run(command + c.option + " " + c.file);
            expect_error(r, c.error);
        }
        EXPECT_FALSE(has("out.docx"));
    }
}

}  // namespace
}  // namespace mq::cli

namespace mq::cli {
namespace {

// The reference heading's comment names what was written on it, as the
// other heading comments do, and so does the summary bullet.
TEST_F(Fix, TheReferenceHeadingsCommentAndPrintedLineNameWhatWasWritten) {
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += para("This paragraph of the essay reads the poem closely and says what it finds, number " +
                     std::to_string(i) + ".");
    body += para("Works Cited");
    body += para("Frost, Robert. \"Mending Wall.\" North of Boston, Henry Holt, 1915, pp. 11-13.");
    body += para("Oliver, Mary. Wild Geese. Bloodaxe Books, 2004.");
    write("essay.docx", mq::testing::DocxBuilder().body(body).bytes());

    const ProgramResult r = run("fix essay.docx --spec MLA --out fixed.docx");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(docx::Document::open(dir_ / "fixed.docx").paragraphs()[6].format().alignment(), docx::Align::Center);
    std::string heading, summary;
    for (const ToolComment& c : comments_of(dir_ / "fixed.docx")) {
        if (c.text.rfind("References formatted per MLA: ", 0) == 0) heading = c.text;
        if (c.text.find("Format adjustments applied") != std::string::npos) summary = c.text;
    }
    // Its runs had no bold of their own: MLA's plain heading is written as
    // explicit "not bold", and said.
    EXPECT_EQ(heading, "References formatted per MLA: heading centered, not bold; hanging indent applied; heading kept "
                       "with the first entry");
    EXPECT_NE(summary.find("reference list heading centered, not bold"), std::string::npos) << summary;
    // The printed line and the JSON say the same, not a bare "formatted".
    EXPECT_NE(r.out.find("\n    Reference heading \u2192 centered, not bold\n"), std::string::npos) << r.out;
    const ProgramResult json = run("fix essay.docx --spec MLA --out fixed.docx --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const ordered_json doc = ordered_json::parse(json.out);
    EXPECT_EQ(doc["summary"]["reference_heading_formatted"], 1);
    EXPECT_EQ(doc["summary"]["reference_heading_written"], "centered, not bold");
    EXPECT_NE(std::find(doc["changes"].begin(), doc["changes"].end(), "Reference heading \u2192 centered, not bold"),
              doc["changes"].end())
        << doc["changes"].dump();
}


// Equations keep their own font: a formula typed as runs in a math font and
// an Office Math zone are not body text in the wrong font to the check, and
// the fix sets the body font on the text around them only. A paragraph that
// is all math is no paragraph changed.
TEST_F(Fix, MathKeepsItsOwnFont) {
    auto fonted = [](const std::string& font, const std::string& t) {
        return "<w:r><w:rPr><w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font +
               "\"/></w:rPr><w:t xml:space=\"preserve\">" + t + "</w:t></w:r>";
    };
    const std::string sentence = "An ordinary sentence of the body that runs on for a while to read as text. ";
    std::string body;
    for (int i = 0; i < 3; ++i) body += "<w:p>" + fonted("Arial", sentence + sentence) + "</w:p>";
    const std::string zone = "<m:oMath><m:r><w:rPr><w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/>"
                             "</w:rPr><m:t>x</m:t></m:r></m:oMath>";
    body += "<w:p>" + fonted("Arial", "The loss ") + fonted("DejaVu Math TeX Gyre", "\xF0\x9D\x91\xA4") +
            fonted("Arial", " grows with ") + zone + fonted("Arial", " as the sentence says. " + sentence) + "</w:p>";
    body += "<w:p>" + fonted("Cambria Math", "\xF0\x9D\x90\xBF = \xE2\x88\x91 \xF0\x9D\x91\xA4\xF0\x9D\x91\x96") +
            "</w:p>";
    write("math.docx", mq::testing::DocxBuilder().body(body).bytes());

    const ProgramResult check = run("check math.docx --spec APA-Student --json");
    EXPECT_EQ(check.out.find("Math"), std::string::npos) << check.out;

    const ProgramResult fix = run("fix math.docx --spec IEEE-Conference --out fixed.docx --json");
    ASSERT_EQ(fix.status, 0) << fix.err;
    EXPECT_EQ(ordered_json::parse(fix.out)["summary"]["changed_on"]["font_family"]["count"], 4) << fix.out;
    docx::Document doc = docx::Document::open(dir_ / "fixed.docx");
    std::vector<std::string> fonts;
    for (const docx::Element& f : doc.main_part().root().descendants(docx::w("rFonts")))
        fonts.push_back(f.attr(docx::w("ascii")).value_or("") + "/" + f.attr(docx::w("hAnsi")).value_or(""));
    const std::string tnr = "Times New Roman/Times New Roman";
    EXPECT_EQ(fonts, (std::vector<std::string>{tnr, tnr, tnr, tnr, "DejaVu Math TeX Gyre/DejaVu Math TeX Gyre", tnr,
                                               "Cambria Math/Cambria Math", tnr, "Cambria Math/Cambria Math"}));
}

}  // namespace
}  // namespace mq::cli

namespace mq::cli {
namespace {

// A body font and size asked for by an AI file are in the copy when the fix
// says so, and its check finds them: also on a paper whose whole text is
// its reference list (an annotated bibliography, each entry with the
// annotation under it). A second fix of that copy writes nothing.
TEST_F(Fix, AReportedBodyFontIsInTheCopyAndReChecksAsConforming) {
    const std::string tnr = "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
                            "<w:sz w:val=\"24\"/></w:rPr>";
    auto line = [&](const std::string& text, const std::string& ppr = "") {
        return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r>" + tnr + "<w:t xml:space=\"preserve\">" + text +
               "</w:t></w:r></w:p>";
    };
    std::string body = line("Annotated Bibliography", "<w:jc w:val=\"center\"/>");
    const char* const authors[] = {"Adams, R.", "Baker, T.", "Chen, L.", "Diaz, M."};
    for (int i = 0; i < 4; ++i) {
        body += line(std::string(authors[i]) + " (202" + std::to_string(i) +
                         "). A study of care across cultures in clinical practice. Journal of Nursing, " +
                         std::to_string(10 + i) + "(2), 11-19.",
                     "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
        body += line("This source reviews how nurses meet patients of other cultures and what training helps them, "
                     "and it will support the part of my paper on the limits of what one course can teach.",
                     "<w:ind w:left=\"720\"/>");
    }
    write("annotated.docx", mq::testing::DocxBuilder().body(body).bytes());
    write("ai.yaml", "font_family: Arial\nfont_size_pt: 11\n");
    const std::string args = " --spec APA-Student --ai ai.yaml";

    const ProgramResult fixed = run("fix annotated.docx" + args + " --out copy.docx");
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    ASSERT_NE(fixed.out.find("\n    Body font \u2192 Arial 11.0pt\n"), std::string::npos) << fixed.out;

    const ProgramResult check = run("check copy.docx" + args + " --json");
    ASSERT_EQ(check.status, 0) << check.err;
    const ordered_json doc = ordered_json::parse(check.out);
    EXPECT_EQ(doc["profile"]["font_family"], "Arial");
    EXPECT_EQ(doc["profile"]["font_size_pt"], 11.0);
    for (const auto& f : doc["findings"]) {
        if (f["dimension"] == "font" || f["dimension"] == "font_size") {
            EXPECT_EQ(f["severity"], "pass") << f.dump();
        }
    }

    const ProgramResult again = run("fix copy.docx" + args + " --out again.docx");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(says_noop(again.out)) << again.out;
    EXPECT_FALSE(has("again.docx"));
}

// A paper whose name leaves no room for "_fixed" gets a copy whose stem is
// cut to fit the file system's limit, at a character boundary; "_fixed" and
// the extension stay whole, and a second copy is numbered within the limit.
TEST_F(Fix, ACopyNameTooLongForTheFileSystemIsShortened) {
    std::string stem;
    while (stem.size() < 249) stem += "\u00e9";  // two bytes each: 250 bytes
    const std::string paper = stem + ".docx";  // 255 bytes, the limit
    fs::copy_file(dir_ / "paper.docx", dir_ / paper);
    for (int run_no = 1; run_no <= 2; ++run_no) {
        SCOPED_TRACE(run_no);
        const ProgramResult r = run("fix " + paper);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string prefix = "✓ Fixed document generated: ";
        ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
        const std::string name = r.out.substr(prefix.size(), r.out.find('\n') - prefix.size());
        EXPECT_LE(name.size(), 255u) << name;
        EXPECT_TRUE(has(name)) << name;
        EXPECT_TRUE(name.ends_with(run_no == 1 ? "_fixed.docx" : "_fixed-2.docx")) << name;
        EXPECT_EQ(name.rfind(stem.substr(0, 200), 0), 0u) << "the stem is kept as far as it fits";
        EXPECT_TRUE(Regex("^(\u00e9)+_fixed(-2)?\\.docx$").fullmatch(name)) << "cut between characters: " << name;
    }
    fs::remove(dir_ / paper);
}

}  // namespace
}  // namespace mq::cli
