/*
 * Runs whole user journeys against a real App window with scripted dialogs. SetUp() makes a folder
 * for the test's papers, open() shows the window, and the other helpers click widgets and let the
 * event loop settle before returning. They use the current App, so open() comes first.
 */
#include "ui/journeys/journey_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/docx_builder.h"
#include "ui/dialogs/review.h"
#include "support/corpus.h"

namespace mq::test {

void JourneyTest::SetUp() {
    PanelTest::SetUp();
    // Process id and test name keep parallel runs apart: process 4321 running Foo gets
    // mq_journey_4321_Foo.
    dir = std::filesystem::temp_directory_path() /
          ("mq_journey_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

void JourneyTest::TearDown() {
    PanelTest::TearDown();
    std::error_code ec;
    // A test may leave entries without access rights, so the folder is opened up first, then its
    // contents, or listing and removal could fail.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

ui::App& JourneyTest::open() {
    ui::App& a = make_app([this](ui::AppServices& s) {
        s.dialogs = &dialogs;
        s.workflow_dialogs = &boxes;
    });
    auto st = ui::show_window(a);
    // Stops as soon as the window is done, or after 100 rounds, and goes on either way.
    for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
    tk->pump_for(100);
    settle();
    return a;
}

void JourneyTest::press(const std::unique_ptr<ui::RoundButton>& b) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(b);
    tk->call({"event", "generate", b->canvas(), "<Button-1>", "-x", 5, "-y", 5});
    settle();
}

void JourneyTest::pick_paper(const std::string& path) {
    // The answer is queued before the click, because the click opens the file dialog that takes
    // it.
    dialogs.answers = {path};
    click(app->_paper_name);
}

void JourneyTest::check_through_review() {
    press(app->_check_btn);
    ASSERT_FALSE(app->_review_dialogs.empty()) << app->_status_spec.text;
    ASSERT_TRUE(app->_review_dialogs.back()->win->exists());
    auto& win = app->_review_dialogs.back()->win;
    tk->call({"event", "generate", win->primary_button()->canvas(), "<Button-1>", "-x", 5, "-y", 5});
    settle();
}

std::string JourneyTest::built_paper(const std::string& name) {
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r><w:rPr><w:rFonts "
                "w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz w:val=\"20\"/></w:rPr><w:t>Body "
                "paragraph of the paper with enough words to be read as body text.</w:t></w:r></w:p>";
    const std::string path = (dir / name).string();
    mq::testing::DocxBuilder().body(body).write(path);
    return path;
}

std::string JourneyTest::corpus_paper(const std::string& name) {
    const std::filesystem::path corpus = mq::testing::corpus_dir();
    const auto real = corpus / "docx__golden__headers.docx";
    // Without the corpus file the built paper takes the same name, so callers get a usable path
    // either way.
    if (!std::filesystem::is_regular_file(real)) return built_paper(name);
    std::filesystem::copy_file(real, dir / name, std::filesystem::copy_options::overwrite_existing);
    return (dir / name).string();
}

std::string JourneyTest::bytes_of(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void JourneyTest::shot(const std::string& name) {
    tk->pump_for(150);
    settle();
    save_screenshot("journey_" + name);
}

}  // namespace mq::test
