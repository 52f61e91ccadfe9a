// Each writer's fixture, written, opens in LibreOffice: one headless run
// converts every written copy back to .docx, and the reader measures the
// written values in what LibreOffice saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/programs.h"
#include "docx/document.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/fixer/writers/captions.h"
#include "engine/fixer/writers/cell_toc_spacing.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/page_setup.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/run_font.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Each sentence ends with its own number, so no two paragraphs of one call are alike.
std::string body_text(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += para(run("This is a sentence of the body text of the paper, long enough to be body text. " +
                        std::to_string(i)));
    return out;
}

// There is no w:pgMar here, so the margin writer has to create one; the bottom margin of 1.0 in
// checked below comes from that.
const std::string SECTION = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>";

// One round trip: write changes the document made from body and styles, and check sees the copy
// LibreOffice saved, once as the reader's profile and once as an opened document. The name is also
// the file's name, which links the two steps.
struct Fixture {
    std::string name;
    std::string body, styles;
    std::function<void(docx::Document&)> write;
    std::function<void(const DocumentProfile&, docx::Document&)> check;
    // LibreOffice keeps a header distance only for a section with a header.
    bool with_header = false;
};

std::vector<Fixture> fixtures() {
    return {
        {"page_setup", body_text(4) + SECTION, "",
         [](docx::Document& doc) {
             // In twentieths of a point 1.25 in is 1800 and 0.4 in is 576, both whole numbers, so
             // the check can ask for exact equality.
             const Map page{{"margin_top_in", 1.25}, {"margin_left_in", 1.0}, {"header_distance_in", 0.4}};
             TargetProfile t;
             t.paper_size = "A4";
             t.columns = 2;
             EXPECT_TRUE(apply_margins(doc, page));
             EXPECT_TRUE(apply_header_distance(doc, page));
             EXPECT_TRUE(apply_columns(doc, t).changed);
             EXPECT_TRUE(apply_paper_size(doc, t));
         },
         [](const DocumentProfile& p, docx::Document&) {
             EXPECT_EQ(p.margins.at("top"), 1.25);
             EXPECT_EQ(p.margins.at("left"), 1.0);
             EXPECT_EQ(p.margins.at("bottom"), 1.0);  // Word's default in the created w:pgMar
             EXPECT_EQ(p.header_distance_in, 0.4);
             EXPECT_EQ(p.paper_size, "A4");
             EXPECT_EQ(p.columns, 2);
         },
         true},
        {"body", body_text(6) + SECTION, "",
         [](docx::Document& doc) {
             // In the XML these are a size of 24 half-points, a line of 480 (240 to a single
             // line), an indent of 720, and spaces of 200 and 120.
             const Map page{{"font_family", "Times New Roman"}, {"font_size_pt", 12},
                            {"line_spacing", 2.0},             {"body_alignment", "justify"},
                            {"first_line_indent_in", 0.5},     {"space_after_pt", 10},
                            {"space_before_pt", 6}};
             // One selection serves all six writers, so each adds its property to the same
             // paragraphs and none may undo what an earlier one wrote.
             const auto paras = select_paragraphs(doc, {});
             EXPECT_TRUE(apply_font_and_size(page, paras));
             EXPECT_TRUE(apply_line_spacing(page, paras));
             EXPECT_TRUE(apply_alignment(page, paras));
             EXPECT_TRUE(apply_first_line_indent(page, paras));
             EXPECT_TRUE(apply_space_after(page, paras));
             EXPECT_TRUE(apply_space_before(page, paras));
         },
         [](const DocumentProfile& p, docx::Document&) {
             EXPECT_EQ(p.font_family, "Times New Roman");
             EXPECT_EQ(p.font_size_pt, 12.0);
             EXPECT_EQ(p.line_spacing, 2.0);
             EXPECT_EQ(p.body_alignment, "justify");
             EXPECT_EQ(p.first_line_indent_in, 0.5);
             EXPECT_EQ(p.space_after_pt, 10.0);
             EXPECT_EQ(p.space_before_pt, 6.0);
         }},
        {"captions_tables_quotes",
         body_text(3) + para(run("Table 1 Results"), "<w:spacing w:line=\"360\" w:lineRule=\"exact\"/>") +
             "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + para(run("Cell text")) +
             "</w:tc></w:tr></w:tbl>" + para(run("A long quotation set apart."), pstyle("Quote")) + body_text(2) +
             SECTION,
         named_style("Quote", "Quote"),
         [](docx::Document& doc) {
             EXPECT_TRUE(apply_caption_size(doc, 10.0));
             // The caption starts with an exact line height of 360, or 18 pt. The writer has to
             // replace the rule as well as the number, or single spacing would not read back as
             // 1.0.
             EXPECT_TRUE(apply_caption_spacing(doc, 1.0));
             EXPECT_TRUE(apply_table_spacing_pt(doc, 3.0, 3.0));
             // Gathered first, since the indent writer takes a list of paragraphs; the fixture's
             // quotation is recognised with the help of is_block_quote.
             std::vector<docx::Paragraph> quotes;
             for (const auto& p : doc.paragraphs())
                 if (is_block_quote(p)) quotes.push_back(p);
             EXPECT_TRUE(apply_block_quote_indent(quotes));
         },
         [](const DocumentProfile& p, docx::Document& doc) {
             EXPECT_EQ(p.caption_font_size_pt, 10.0);
             EXPECT_EQ(p.caption_line_spacing, 1.0);
             EXPECT_EQ(p.table_space_before_pt, 3.0);
             EXPECT_EQ(p.table_space_after_pt, 3.0);
             for (const auto& para : doc.paragraphs()) {
                 // Found by its text, not by its position, so the check does not depend on how the
                 // saved copy numbers its paragraphs.
                 if (para.text() != "A long quotation set apart.") continue;
                 EXPECT_EQ(para.format().left_indent(), BLOCK_QUOTE_LEFT);
                 // A missing first-line indent and an explicit 0 mean the same, so either passes.
                 EXPECT_EQ(para.format().first_line_indent().value_or(0), 0);
             }
         }},
    };
}

TEST(WrittenCopies, OpenInLibreOfficeAndReadBack) {
    const std::string soffice = ::mq::testing::program_on_path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH; round trip not tried";
    const fs::path dir = fs::path(testing::temp_path("writers")).parent_path();
    const fs::path out = dir / "out";
    std::string files;
    // Made once and used by both loops, so the checks run against the same fixtures that were
    // written.
    const std::vector<Fixture> all = fixtures();
    for (const Fixture& f : all) {
        SCOPED_TRACE(f.name);
        testing::DocxBuilder builder;
        std::string body = f.body;
        if (f.with_header) {
            const std::string rid = builder.header(para(run("Running head")));
            // The header is added first because its id is needed here. The search runs from the
            // end to find the document's final section; 10 is the length of the opening w:sectPr
            // tag, which is put back with the reference right after it.
            body.replace(body.rfind("<w:sectPr>"), 10,
                         "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
        }
        docx::Document doc = docx::Document::open_bytes(builder.body(body).styles(f.styles).bytes());
        f.write(doc);
        const fs::path file = dir / (f.name + ".docx");
        doc.save(file.string());
        files += " \"" + file.string() + "\"";
    }
    // A profile directory of its own keeps the run apart from the user's LibreOffice settings and
    // from an instance already open, which could otherwise take over the call.
    const std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice +
                            "\" -env:UserInstallation=file://" + (dir / "lo-profile").string() +
                            " --headless --convert-to docx:\"MS Word 2007 XML\" --outdir \"" + out.string() +
                            "\"" + files + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const Fixture& f : all) {
        SCOPED_TRACE(f.name);
        const fs::path copy = out / (f.name + ".docx");
        // The exit status speaks for the whole batch, so each copy is looked for by name before it
        // is read.
        ASSERT_TRUE(fs::exists(copy)) << copy;
        const DocumentProfile profile = read_docx(copy.string());
        docx::Document doc = docx::Document::open(copy.string());
        f.check(profile, doc);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
