// Every widget and icon of the toolkit in one window, saved as a
// screenshot artifact for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "ui/display_env.h"
#include "ui/services/png_image.h"
#include "ui/widgets/badge.h"
#include "ui/widgets/canvas_probe.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/round_button.h"
#include "ui/widgets/round_card.h"
#include "ui/widgets/scroll_area.h"
#include "ui/widgets/theme.h"

namespace mq::ui {
namespace {

// Tk reads a font as a three-element list of family, size and weight. Building it with Obj::list
// keeps "DejaVu Sans" one element in spite of the space in it.
tk::Obj font(int size, const char* weight = "normal") { return tk::Obj::list({"DejaVu Sans", size, weight}); }

// The checks at the end are coarse on purpose of scope: the picture has the window's size, holds
// many colours, and contains the primary one. How each widget should look is left to whoever opens
// the saved file.
TEST(Gallery, EveryWidgetAndIconInOneWindow) {
    MQ_NEW_TK(tk);
    const std::string source = MQ_SOURCE_DIR;
    // The lambda copies the source path, so the callable handed to the loader does not depend on a
    // local string.
    auto paths = [source] {
        std::string exe = source + "/margentquire";
        return iconpath::ProcessPaths{exe, true, exe, source};
    };
    icon_loader::IconLoader loader(*tk, paths);
    // The same two numbers set the window's geometry here and are compared with the screenshot's
    // size at the end, so they must change together.
    const int W = 1000, H = 560;
    tk->call({"wm", "geometry", ".", std::to_string(W) + "x" + std::to_string(H) + "+0+0"});
    tk->call({".", "configure", "-bg", BG});
    // Creates a full-width frame and packs it at once, so the order of the calls is the order of
    // the rows down the window. The padding list {12, 0} puts 12 pixels above a row and none below
    // it.
    auto frame = [&](const std::string& path, std::string_view bg = BG) {
        tk->call({"frame", path, "-bg", bg});
        tk->call({"pack", path, "-fill", "x", "-padx", PAGE_PAD, "-pady", tk::Obj::list({12, 0})});
        return path;
    };
    // Only creates the label and returns its path. The callers write it inside the argument list
    // of a pack command, so the widget exists by the time that command runs.
    auto label = [&](const std::string& path, const std::string& text, tk::Obj f, std::string_view bg = BG,
                     std::string_view fg = TEXT) {
        tk->call({"label", path, "-text", text, "-font", f, "-bg", bg, "-fg", fg});
        return path;
    };

    // Header: the brand mark, the title and a row of badges.
    std::string header = frame(".header");
    BrandMarkOptions mo;
    mo.find_icon = [source] { return std::optional<std::string>(source + "/assets/icon.png"); };
    BrandMark mark(*tk, header, mo);
    tk->call({"pack", mark.path(), "-side", "left"});
    tk->call({"pack", label(header + ".title", "Margent Quire", font(18, "bold")), "-side", "left", "-padx", 12});
    // The badge objects are kept until the test ends, so they are still alive when the window is
    // captured.
    std::vector<std::unique_ptr<IconBadge>> badges;
    for (auto name : ICON_NAMES) {
        badges.push_back(std::make_unique<IconBadge>(*tk, header, std::string(name)));
        tk->call({"pack", badges.back()->path(), "-side", "left", "-padx", 3});
    }
    for (const char* name : {"doc", "quote", "bank", "gear"}) {  // their PNG pictures
        IconBadgeOptions bo;
        bo.icons = &loader;
        bo.size = BADGE_SIZE + 6;
        badges.push_back(std::make_unique<IconBadge>(*tk, header, name, bo));
        tk->call({"pack", badges.back()->path(), "-side", "left", "-padx", 3});
    }

    // Buttons in every style and state.
    std::string row = frame(".buttons");
    // Holding pointers keeps each button at a fixed address. The reference that the lambda below
    // returns therefore stays valid when a later push_back makes the vector grow.
    std::vector<std::unique_ptr<RoundButton>> buttons;
    auto button = [&](const std::string& text, const char* style, std::optional<std::string> icon,
                      bool png = false) -> RoundButton& {
        RoundButtonOptions bo;
        bo.style = style;
        bo.font = font(11, "bold");
        bo.icon = std::move(icon);
        // The loader is passed only for buttons that ask for a PNG picture; the others get null
        // and just the icon's name.
        bo.icons = png ? &loader : nullptr;
        bo.height = 44;
        buttons.push_back(std::make_unique<RoundButton>(*tk, row, text, [] {}, bo));
        buttons.back()->pack({{"side", tk::Obj("left")}, {"padx", tk::Obj::list({0, 10})}});
        return *buttons.back();
    };
    button("Check formatting", "primary", "search", true);
    button("Fix issues", "secondary", "wrench", true);
    button("Icon", "primary", "shield");
    button("Cancel", "ghost", std::nullopt);
    // The handler is called directly, so the hover look is in the picture without a real pointer
    // over the button.
    button("Hover", "ghost", std::nullopt).on_enter();
    button("Hover", "primary", std::nullopt).on_enter();
    button("Disabled", "secondary", "cloud").set_enabled(false);

    // The fifteen line icons with their names.
    std::string icons = ".icons";
    tk->call({"canvas", icons, "-bg", SURFACE, "-height", 70, "-highlightthickness", 0});
    tk->call({"pack", icons, "-fill", "x", "-padx", PAGE_PAD, "-pady", tk::Obj::list({12, 0})});
    for (std::size_t i = 0; i < ICON_NAMES.size(); ++i) {
        // Centres lie 59 pixels apart, from 30 for the first icon to 30 + 59 * 14 = 856 for the
        // fifteenth, which is inside the 1000-pixel window. More icons or a wider step need this
        // sum done again.
        double cx = 30 + 59.0 * static_cast<double>(i);
        ASSERT_TRUE(draw_icon(*tk, icons, ICON_NAMES[i], cx, 26, 32, std::string(PRIMARY)));
        tk->call({icons, "create", "text", cx, 56, "-text", ICON_NAMES[i], "-font", font(8), "-fill", TEXT_2});
    }

    // Cards beside a scroll area.
    std::string cards = frame(".cards");
    RoundCard solid(*tk, cards);
    RoundCardOptions dashed_o;
    dashed_o.dashed = true;
    dashed_o.fill = std::string(SURFACE_SOFT);
    dashed_o.border = std::string(PRIMARY);
    dashed_o.min_height = 150;
    RoundCard dashed(*tk, cards, dashed_o);
    // Anchoring both cards to the north lines up their top edges although their heights may
    // differ.
    tk->call({"pack", solid.path(), dashed.path(), "-side", "left", "-anchor", "n", "-padx", tk::Obj::list({0, 16})});
    // Content belongs in inner(), while path() is the outer widget that gets packed.
    tk->call({"pack", label(solid.inner() + ".h", "Rounded card", font(13, "bold"), SURFACE), "-anchor", "w"});
    tk->call({"pack",
              label(solid.inner() + ".b", "A card with a shadow, a 2-pixel border\nand content that sets its size.",
                    font(10), SURFACE, TEXT_2),
              "-anchor", "w", "-pady", tk::Obj::list({6, 0})});
    tk->call({"pack", label(dashed.inner() + ".h", "Dashed card", font(13, "bold"), SURFACE_SOFT), "-anchor", "w"});
    ScrollArea area(*tk, cards, std::string(SURFACE));
    tk->call({area.path(), "configure", "-height", 160, "-width", 260});
    tk->call({"pack", area.path(), "-side", "left", "-fill", "y"});
    // In the height of 160 set above, fourteen rows would fit only if each took 11 pixels or less.
    for (int i = 0; i < 14; ++i) {
        std::string l = label(area.inner() + ".l" + std::to_string(i), "Scrolled row " + std::to_string(i + 1),
                              font(10), SURFACE);
        tk->call({"pack", l, "-anchor", "w", "-padx", 10});
    }

    // The step progress bar.
    std::string steps = frame(".steps", SURFACE);
    ProgressBarOptions po;
    po.font = font(9);
    po.height = 46;
    ProgressBar bar(*tk, steps, po);
    tk->call({"pack", bar.path(), "-fill", "x", "-padx", 20, "-pady", 10});
    bar.set_labels({"Prepare", "Check", "Fix"});
    // With three steps this is a third of the way: the first dot is filled and the other two are
    // pending.
    bar.set_step(1);

    // The order matters. The first settle gives the widgets their real sizes, the refresh calls
    // lay out again from those sizes, and the second settle draws the result. A card does not
    // follow its content until refresh is called.
    test::settle(*tk);
    solid.refresh();
    dashed.refresh();
    area.refresh_layout();
    area.reveal_bar();
    test::settle(*tk);
    // Keeps the event loop running a little longer before the window is captured.
    tk->pump_for(200);

    std::string window = tk->call({"winfo", "id", "."}).str();
    std::string shot = test::save_window_screenshot("widget_gallery", window);
    // An empty path means that no picture was taken. By then every widget has been built and
    // drawn, so a skipped run has still exercised that code.
    if (shot.empty()) GTEST_SKIP() << "ImageMagick's import is not available";
    auto image = read_png_file(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, W);
    EXPECT_EQ(image->height, H);
    std::set<std::uint32_t> colours;
    // Pixels are four bytes each, and the fourth is ignored. The other three are packed into one
    // number, so the bytes 0x13, 0x7A, 0x75 become 0x137A75, the value looked up below. The bound
    // i + 3 keeps the reads inside the buffer.
    for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
        colours.insert(static_cast<std::uint32_t>(image->pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image->pixels[i + 1]) << 8 | image->pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 50u);  // drawn shapes, icons and anti-aliased text, not a blank window
    EXPECT_TRUE(colours.count(0x137A75));  // the primary teal
}

}  // namespace
}  // namespace mq::ui
