/*
 * Checks the icon badge and the brand mark on real Tk canvases, using small PNG files written to a
 * scratch directory. The fixture builds that directory and a path source pointing into it, from
 * which the icon loader finds its pictures. A test creates the widget and then reads the canvas
 * items back through CanvasProbe, so the number and type of items tell whether a picture, a drawn
 * icon, a bare disc or nothing was shown.
 */
#include "ui/widgets/badge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui/display_env.h"
#include "ui/widgets/canvas_probe.h"

namespace mq::ui {
namespace {

namespace fs = std::filesystem;
using test::CanvasProbe;

RgbaImage solid(int w, int h) {
    RgbaImage img{w, h, {}};
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {200, 30, 30, 255});
    return img;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the removal
        // clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("mq_badges_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "assets" / "img" / "icons");
        // No file is made at this path; it only places the program beside the assets directory.
        // The lambda holds its own copy of the string, so it stays usable after SetUp returns.
        std::string exe = (root / "app" / "run").string();
        paths = [exe] { return iconpath::ProcessPaths{exe, true, exe, std::string("/")}; };
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // its path is returned.
    std::string ship(const fs::path& file, const RgbaImage& img) {
        std::ofstream(file, std::ios::binary) << encode_png(img);
        return file.string();
    }
    fs::path root;
    icon_loader::IconLoader::PathSource paths;
};

TEST_F(Pictures, BadgeShowsThePictureElseADiscWithTheLineIcon) {
    MQ_NEW_TK(tk);
    ship(root / "app" / "assets" / "img" / "icons" / "shield.png", solid(40, 20));
    icon_loader::IconLoader loader(*tk, paths);
    IconBadgeOptions o;
    o.icons = &loader;
    o.fill = "#00FF00";

    IconBadge picture(*tk, ".", "shield", o);  // a name outside the map is a PNG name
    CanvasProbe pc{*tk, picture.path()};
    ASSERT_EQ(pc.items().size(), 1u);
    EXPECT_EQ(pc.type(pc.items()[0]), "image");
    // The badge is 22 pixels wide by default, so the centre is 11, and the 40 pixel picture has to
    // be scaled down to 22.
    EXPECT_EQ(pc.coords(pc.items()[0]), (std::vector<double>{11, 11}));
    EXPECT_EQ(tk->call({"image", "width", pc.cget(pc.items()[0], "-image")}).as_int(), 22);

    IconBadge drawn(*tk, ".", "gear", o);
    CanvasProbe dc{*tk, drawn.path()};
    // One disc and ten items for the gear's lines; a change to that icon's drawing changes the
    // ten.
    ASSERT_EQ(dc.items().size(), 1u + 10u);
    EXPECT_EQ(dc.coords(dc.items()[0]), (std::vector<double>{0.5, 0.5, 21.5, 21.5}));
    EXPECT_EQ(dc.cget(dc.items()[0], "-fill"), "#00FF00");
    EXPECT_EQ(dc.cget(dc.items()[1], "-outline"), "#137A75");

    // Neither a drawn icon nor a PNG has this name, so the disc stands alone and the badge keeps
    // its size.
    IconBadge plain(*tk, ".", "no-such-icon", o);
    CanvasProbe disc{*tk, plain.path()};
    EXPECT_EQ(disc.items().size(), 1u);
    EXPECT_EQ(tk->call({plain.path(), "cget", "-width"}).as_int(), 22);
}

// The picture is twice as wide as high. For size 48, 94 percent is 45.12, giving a width of 45 and
// a height of 22, with the fraction dropped. Size 49 gives 46 by 23, and its centre is the whole
// number 24, not 24.5.
TEST_F(Pictures, BrandMarkFitsTheIconIntoNinetyFourPercent) {
    MQ_NEW_TK(tk);
    std::string icon = ship(root / "icon.png", solid(100, 50));
    struct Case {
        int size;
        int fit_w, fit_h;
        double centre;
    };
    for (Case c : {Case{48, 45, 22, 24}, Case{49, 46, 23, 24}}) {
        SCOPED_TRACE(c.size);
        BrandMarkOptions o;
        o.size = c.size;
        o.find_icon = [icon] { return std::optional<std::string>(icon); };
        BrandMark mark(*tk, ".", o);
        CanvasProbe cv{*tk, mark.path()};
        ASSERT_EQ(cv.items().size(), 1u);
        EXPECT_EQ(cv.coords(cv.items()[0]), (std::vector<double>{c.centre, c.centre}));
        ASSERT_NE(mark.image(), nullptr);
        EXPECT_EQ(mark.image()->width(), c.fit_w);
        EXPECT_EQ(mark.image()->height(), c.fit_h);
    }
    // No icon found and an icon that cannot be decoded end alike: the widget is still built, with
    // an empty canvas.
    BrandMarkOptions missing;
    missing.find_icon = [] { return std::optional<std::string>(); };
    BrandMark empty(*tk, ".", missing);
    CanvasProbe ec{*tk, empty.path()};
    EXPECT_TRUE(ec.items().empty());
    BrandMarkOptions broken;
    std::string junk = (root / "junk.png").string();
    std::ofstream(junk) << "not a picture";
    broken.find_icon = [junk] { return std::optional<std::string>(junk); };
    BrandMark damaged(*tk, ".", broken);
    CanvasProbe bc{*tk, damaged.path()};
    EXPECT_TRUE(bc.items().empty());
}

}  // namespace
}  // namespace mq::ui
