// The window on a small screen (1024 x 700, a common school laptop), and
// what makes it readable: it fits, Help and About stay on the screen, a
// cut-off column shows that it scrolls, and the primary button shows what
// it does with an icon that stands out from it.
#include <cstdio>
#include <cstdlib>

#include "ui/app/app_fixture.h"
#include "virtual_display/xvfb.h"

namespace mq::test {
namespace {

struct Box {
    int w = 0, h = 0, x = 0, y = 0;
};

Box geometry_of(ui::tk::Interp& tk, const std::string& win) {
    Box b;
    const std::string g = tk.call({"wm", "geometry", win}).str();
    std::sscanf(g.c_str(), "%dx%d+%d+%d", &b.w, &b.h, &b.x, &b.y);
    return b;
}

class SmallScreenTest : public AppTest {
protected:
    // The interpreter moved onto a screen of its own, width x height.
    // Tk keeps a display open once it has used it, so the screen stays up
    // until the test process ends.
    bool on_screen(int width, int height) {
        static display::ScopedXvfb small(width, height);
        const display::ScopedXvfb* screen = &small;
        if (screen->name().empty()) return false;
        const char* old = std::getenv("DISPLAY");
        const std::string keep = old ? old : "";
        setenv("DISPLAY", screen->name().c_str(), 1);
        tk.reset();
        tk = ui::tk::Interp::create(true);
        setenv("DISPLAY", keep.c_str(), 1);
        return true;
    }
};

TEST_F(SmallScreenTest, At1024x700TheWindowAndItsPopupsStayOnTheScreen) {
    if (!on_screen(1024, 700)) GTEST_SKIP() << "no Xvfb";
    ui::App& a = make_app();
    auto st = ui::show_window(a);
    for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
    settle();
    ASSERT_EQ(winfo("screenwidth", "."), 1024);
    const Box main = geometry_of(*tk, ".");
    EXPECT_LE(main.x + main.w, 1024) << main.w << " at " << main.x;
    EXPECT_LE(main.y + main.h, 700) << main.h << " at " << main.y;
    // The columns are cut off at this height: the area shows it scrolls.
    ASSERT_TRUE(a._main_scroll->bar_needed());
    EXPECT_TRUE(a._main_scroll->bar_shown());
    EXPECT_EQ(call({"winfo", "ismapped", a._main_scroll->scrollbar()}), "1");

    a._help_dialog();
    a._about_dialog();
    settle();
    for (const std::string& win : a._popups) {
        SCOPED_TRACE(win);
        const Box b = geometry_of(*tk, win);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, 1024);
        EXPECT_LE(b.y + b.h, 700 - 64);  // clear of a task bar
    }
}

TEST(PopupGeometry, CentredOverTheWindowAndKeptOnTheScreen) {
    struct Row {
        int w, h, px, py, pw, ph, sw, sh;
        const char* geo;
    };
    const Row rows[] = {
        {580, 660, 100, 50, 1180, 1000, 1920, 1080, "580x660+400+135"},  // room enough: centred
        {820, 700, 61, 8, 901, 620, 1024, 700, "820x588+101+8"},         // too tall: shrunk, top
        {820, 700, 600, 300, 901, 620, 1024, 700, "820x588+196+8"},      // dragged right: pulled in
        {820, 520, 0, 0, 600, 400, 640, 480, "624x368+8+8"},             // a tiny screen
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.geo);
        EXPECT_EQ(ui::popup_geometry(r.w, r.h, r.px, r.py, r.pw, r.ph, r.sw, r.sh), r.geo);
    }
}

TEST_F(AppTest, ThePrimaryButtonShowsTheFixIconWhenItFixesAndItsIconsStandOut) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    settle();
    EXPECT_EQ(a._check_btn->icon().value_or(""), "search");
    a._phase = "results";
    a._last_issues = 3;
    a._checked_path = "x";
    a.docx_path.set(source_icon());  // any existing file stands for the paper
    a._sync_ui();
    EXPECT_EQ(a._primary_action, "fix");
    EXPECT_EQ(a._check_btn->icon().value_or(""), "wrench");
    // Every button icon is light where it is drawn: the primary button is
    // deep teal, and a dark icon on it cannot be seen.
    for (const char* name : {"search", "wrench"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<ui::tk::Photo> photo = a.icons.load_icon(name);
        ASSERT_TRUE(photo);
        int opaque = 0, light = 0;
        for (int y = 0; y < photo->height(); ++y)
            for (int x = 0; x < photo->width(); ++x) {
                const auto px = tk->call({photo->name(), "get", x, y}).elements();
                if (tk->call({photo->name(), "transparency", "get", x, y}).as_bool()) continue;
                ++opaque;
                const long lum = 299 * px[0].as_int() + 587 * px[1].as_int() + 114 * px[2].as_int();
                if (lum > 200000) ++light;
            }
        ASSERT_GT(opaque, 0);
        EXPECT_GT(light * 10, opaque * 9) << light << " of " << opaque;
    }
}

}  // namespace
}  // namespace mq::test
