// Start geometry and minimum size by screen, and the fitting of modal
// dialogs to their content and the screen.
#include <gtest/gtest.h>

#include "ui/app/app.h"

namespace mq::ui {
namespace {

TEST(StartGeometry, FollowsTheScreenSize) {
    struct Row {
        int sw, sh;
        const char* geo;
        int min_w, min_h;
    };
    const Row rows[] = {
        {1920, 1080, "1180x1000+370+8", 1100, 720}, {2560, 1440, "1180x1020+690+178", 1100, 720},
        {1366, 768, "1180x688+93+8", 1100, 648},    {1280, 720, "1126x640+77+8", 1100, 600},
        {1024, 768, "901x688+61+8", 901, 648},      {1024, 700, "901x620+61+8", 901, 580},
        {800, 600, "704x520+48+8", 704, 480},       {640, 480, "563x480+38+8", 563, 480},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.sw) + "x" + std::to_string(r.sh));
        const StartGeometry g = start_geometry(r.sw, r.sh);
        EXPECT_EQ(g.text(), r.geo);
        EXPECT_EQ(g.min_w, r.min_w);
        EXPECT_EQ(g.min_h, r.min_h);
    }
}

TEST(FitModal, KeepsTheDialogAboveTheBottomBand) {
    struct Row {
        int need, sh, dy, wx, wy, width;
        const char* geo;
    };
    const Row rows[] = {
        {2000, 1080, 30, 100, 200, 600, "600x986+100+8"},  // capped; outer bottom lands on 1024
        {400, 1080, 30, 100, 200, 600, "600x400+100+200"},  // fits where it stands
        {400, 1080, 30, 100, 700, 600, "600x400+100+594"},  // moved up out of the band
        {500, 400, 30, 10, 50, 500, "500x320+10+8"},        // the least cap wins on a low screen
        {0, 1080, 0, 5, 5, 300, "300x1+5+8"},               // never below 1 high nor above y 8
        {400, 1080, 0, 100, 700, 2500, "2500x400+100+624"}, // no title bar; width unchanged
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.geo);
        EXPECT_EQ(fit_modal_geometry(r.need, r.sh, r.dy, r.wx, r.wy, r.width), r.geo);
    }
}

}  // namespace
}  // namespace mq::ui
