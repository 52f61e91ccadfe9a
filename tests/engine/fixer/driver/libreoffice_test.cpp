// Fixed copies are real only when LibreOffice opens them: one headless run
// converts every copy back to .docx, and the reader reads what it saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/programs.h"
#include "driver_fixtures.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/fix_docx.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;
using namespace testing;

TEST(FixedCopies, OpenInLibreOfficeAndReadBack) {
    const std::string soffice = ::mq::testing::program_on_path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH; fixed copies not converted";

    // The paper below misses these values on purpose, so the first fix has work to do: its type is
    // Arial at 11 pt (w:sz counts half points, 22 / 2) and its margins are 720 twips, half an
    // inch.
    TargetProfile target;
    target.page = mq::Map{{"font_family", "Times New Roman"}, {"font_size_pt", 12}, {"line_spacing", 2.0},
                          {"margin_top_in", 1.0}, {"margin_bottom_in", 1.0}, {"margin_left_in", 1.0},
                          {"margin_right_in", 1.0}};
    const std::string rpr = "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:sz w:val=\"22\"/></w:rPr>";
    std::string body;
    for (int i = 0; i < 4; ++i)
        body += "<w:p><w:r>" + rpr + "<w:t>Body paragraph " + std::to_string(i) +
                " of the paper, long enough to read as body text.</w:t><w:br/><w:t>Its second line.</w:t></w:r></w:p>";
    // The section properties have to be the last child of the body, so they are added after the
    // paragraphs.
    body += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"720\" w:bottom=\"720\" w:left=\"720\" "
            "w:right=\"720\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
    const std::string in = write_paper(body);
    const fs::path dir = fs::path(in).parent_path();
    const std::string once = (dir / "once.docx").string();
    const std::string twice = (dir / "twice.docx").string();
    // The check of each input decides what changes.
    fix_docx(in, once, target);
    // Takes the first copy as its input, so it meets a paper that already fits the target.
    fix_docx(once, twice, target);

    // The converted files keep their names, so they need a folder apart from the copies they are
    // made from.
    const fs::path out = dir / "lo";
    // A profile of its own keeps the run apart from the user's settings and from a LibreOffice
    // that is already open. Both copies go into one command, as each start is slow.
    const std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice +
                            "\" -env:UserInstallation=file://" + (dir / "lo-profile").string() +
                            " --headless --convert-to docx:\"MS Word 2007 XML\" --outdir \"" + out.string() +
                            "\" \"" + once + "\" \"" + twice + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The second fix changes nothing, so it explains nothing: the earlier
    // run's comments are gone and no new ones come.
    for (const auto& [name, expected_comments] : {std::pair<const char*, int>{"once.docx", 2}, {"twice.docx", 0}}) {
        SCOPED_TRACE(name);
        const fs::path copy = out / name;
        // The exit status covers the whole run, so each converted file is looked for by name
        // before it is read.
        ASSERT_TRUE(fs::exists(copy)) << copy;
        const DocumentProfile prof = read_docx(copy.string());
        EXPECT_EQ(prof.font_family, std::optional<std::string>("Times New Roman"));
        EXPECT_EQ(prof.font_size_pt, std::optional<double>(12.0));
        EXPECT_EQ(prof.line_spacing, std::optional<double>(2.0));
        ASSERT_TRUE(prof.margins.contains("top"));
        EXPECT_EQ(prof.margins.at("top"), std::optional<double>(1.0));
        // Counts by author, so comments from anyone else in the file would not upset the expected
        // number.
        int ours = 0;
        for (const TemplateComment& c : prof.template_comments)
            if (c.author == "Margent Quire") {
                ++ours;
                // Searching backwards from position 0 can match only at the start, so a result of
                // 0 means the text begins with this prefix.
                EXPECT_EQ(c.text.rfind("Margent Quire (", 0), 0u) << c.text;
            }
        EXPECT_EQ(ours, expected_comments);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
