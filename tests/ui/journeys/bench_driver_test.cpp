// The speed bench's window driver: it must bring the window up, check and
// fix a paper through the buttons and go round again, or the bench's
// figures mean nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/docx_builder.h"
#include "ui/display_env.h"
#include "ui/services/state_home.h"
#include "window_driver.h"

namespace mq::test {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(BenchWindowDriver, StartsThenChecksAndFixesTwiceThroughTheWindow) {
    if (!ensure_display()) GTEST_SKIP() << "no X display";
    ui::testing::reset_state_home();
    bench::use_private_state_files();
    const fs::path dir = fs::path(mq::testing::temp_path("paper.docx")).parent_path();
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz "
                "w:val=\"20\"/></w:rPr><w:t>Body paragraph of the paper with enough words to be read as body "
                "text.</w:t></w:r></w:p>";
    const std::string paper = (dir / "paper.docx").string();
    mq::testing::DocxBuilder().body(body).write(paper);
    const std::string original = bytes_of(paper);
    {
        bench::WindowDriver window(true);
        EXPECT_TRUE(window.app()._first_layout_flushed);
        EXPECT_GT(window.start_ms(), 0);
        // The second round is the bench's next iteration: the paper picked
        // again must bring the check back, and a new review dialog open.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            double review = -1;
            const double check = window.check(paper, &review);
            EXPECT_EQ(window.app()._phase, "results");
            EXPECT_GE(review, 0);
            EXPECT_GE(check, review);
            const fs::path out = dir / ("fixed" + std::to_string(round) + ".docx");
            EXPECT_GE(window.fix(out.string()), 0);
            EXPECT_EQ(bytes_of(out).substr(0, 2), "PK");
        }
    }
    EXPECT_EQ(bytes_of(paper), original);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ui::testing::reset_state_home();
}

}  // namespace
}  // namespace mq::test
