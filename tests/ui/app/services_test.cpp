// Popups, tooltips, the footer link, the window icon, label wrapping and
// scrollable dialog bodies.
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "ui/app/app_fixture.h"
#include "ui/services/state_home.h"

namespace mq::test {
namespace {

// Drives an App through Tk commands and generated events, then reads the outcome back from Tk,
// from the App's own fields or from fixture members such as opener, platform and err. The window
// starts withdrawn, so tests that measure positions go through shown() first, and settle() lets
// pending layout and events finish before a check. Tests about the icon at build time must set
// icon_file or platform before make_app(), because building already tries to apply it. The opener
// test at the end needs no window and runs a small script in place of the desktop's command.
class ServicesTest : public AppTest {
protected:
    // The minimum size is lowered to 1x1 first, or the window manager could refuse a small size
    // that a test asks for later, such as 500x400.
    ui::App& shown(const std::string& geo = "1180x800+100+50") {
        ui::App& a = make_app();
        call({"wm", "minsize", ".", 1, 1});
        call({"wm", "geometry", ".", geo});
        call({"wm", "deiconify", "."});
        settle();
        return a;
    }
    std::string toplevel(const std::string& name) {
        call({"toplevel", name});
        return name;
    }
    bool exists(const std::string& w) { return tk->call({"winfo", "exists", w}).as_bool(); }
};

TEST_F(ServicesTest, PopupRegistryClosesThroughOnePath) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    const std::string one = toplevel(".one"), two = toplevel(".two"), three = toplevel(".three");
    for (const auto& w : {one, two, three}) a._track(w);
    // The window manager's close button goes through _close_one.
    tk->call({"eval", tk->call({"wm", "protocol", two, "WM_DELETE_WINDOW"})});
    EXPECT_FALSE(exists(two));
    // The remaining popups keep the order in which they were tracked.
    EXPECT_EQ(a._popups, (std::vector<std::string>{one, three}));
    EXPECT_NO_THROW(a._close_one(two));  // again: nothing
    // A dialog that destroyed itself stays registered until all close.
    call({"destroy", three});
    const std::string never = toplevel(".never");
    a._close_one(never);  // never tracked: destroyed all the same
    EXPECT_FALSE(exists(never));
    // The list still holds .three, whose window is already gone, so closing all has to cope with a
    // dead path as well as with the live .one.
    a._close_popups();
    EXPECT_TRUE(a._popups.empty());
    EXPECT_FALSE(exists(one));
    EXPECT_NO_THROW(a._close_popups());
}

TEST_F(ServicesTest, CenterPlacesAPopupInTheUpperMiddleOfTheWindow) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown("1180x800+100+50");
    const std::string about = toplevel(".about");
    a._center(about, 580, 660);
    settle();
    // Across, half the spare width: 100 + (1180 - 580) / 2 = 400. Down, a quarter of the spare
    // height: 50 + (800 - 660) / 4 = 85.
    EXPECT_EQ(call({"wm", "geometry", about}), "580x660+400+85");
    call({"wm", "geometry", ".", "500x400+10+20"});
    settle();
    const std::string help = toplevel(".help");
    a._center(help, 820, 700);
    settle();
    // The popup is larger than the 500x400 window, so the spare space is negative and counts as
    // zero: the popup starts at the window's own corner, 10,20.
    EXPECT_EQ(call({"wm", "geometry", help}), "820x700+10+20");
}

TEST_F(ServicesTest, TooltipShowsOnceBelowTheLinkAndKeepsItsHoverColour) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    const std::string link = a._hdr_lang_link;
    // The tooltip is created as a child of the widget it describes, so the link's children are the
    // tooltips now open.
    auto tips = [&] {
        std::vector<std::string> out;
        for (const auto& c : tk->call({"winfo", "children", link}).elements()) out.push_back(c.str());
        return out;
    };
    call({"event", "generate", link, "<Enter>"});
    // A second Enter without a Leave between them must not stack another tooltip on the first.
    call({"event", "generate", link, "<Enter>"});
    settle();
    ASSERT_EQ(tips().size(), 1u);
    const std::string tip = tips()[0];
    EXPECT_EQ(call({tip + ".l", "cget", "-text"}), "Switches the interface language only");
    EXPECT_EQ(winfo("x", tip), winfo("rootx", link) + 12);
    EXPECT_EQ(winfo("y", tip), winfo("rooty", link) + winfo("height", link) + 6);
    // The hover colour and the tooltip both react to Enter, and neither may displace the other.
    EXPECT_EQ(call({link, "cget", "-fg"}), "#33465c");
    call({"event", "generate", link, "<Leave>"});
    settle();
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(call({link, "cget", "-fg"}), std::string(ui::TEXT));
    call({"event", "generate", link, "<Leave>"});  // nothing shown: nothing happens

    // An empty text never shows a window.
    a._attach_tooltip(a.bar_left, "");
    call({"event", "generate", a.bar_left, "<Enter>"});
    EXPECT_EQ(tk->call({"winfo", "children", a.bar_left}).elements().size(), 0u);
}

TEST_F(ServicesTest, FooterSiteLinkOpensTheSiteAndOnlyTheLinkDoes) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    call({"event", "generate", call({"winfo", "parent", a.footer_site}), "<Button-1>"});
    settle();
    EXPECT_TRUE(opener.opened.empty());
    call({"event", "generate", a.footer_site, "<Button-1>", "-x", 3, "-y", 3});
    settle();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://margentquire.org"});
    EXPECT_EQ(call({a.footer_site, "cget", "-text"}), "margentquire.org");
    EXPECT_EQ(call({a.footer_site, "cget", "-cursor"}), "hand2");
}

TEST_F(ServicesTest, WindowIconAppliesAtBuildTimersAndOwnMappingOnly) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    ASSERT_TRUE(a._window_icon && *a._window_icon);
    // All the timers must have fired before the count is taken, or a late one would disturb the
    // exact comparisons below.
    tk->pump_for(1400);  // the four construction timers
    const int applied = a._icon_applications;
    // One application at build and one for each of the four timers; showing the window may add
    // more, hence a lower bound.
    EXPECT_GE(applied, 5);
    ui::tk::Event child;
    // A binding on a toplevel also receives the events of the widgets inside it, so a Map event
    // from a child has to be told apart and ignored.
    child.widget = a.bar_dot;
    a._on_window_mapped(&child);
    EXPECT_EQ(a._icon_applications, applied);
    a._on_window_mapped();
    EXPECT_EQ(a._icon_applications, applied + 1);
    a._closing = true;
    a._reapply_window_icon();
    a._on_window_mapped();
    EXPECT_EQ(a._icon_applications, applied + 1);
    a._closing = false;
    // The file deleted after the first success: the icon stays, nothing is applied.
    icon_file.reset();
    a._reapply_window_icon();
    EXPECT_EQ(a._icon_applications, applied + 1);
    EXPECT_TRUE(*a._window_icon);
}

TEST_F(ServicesTest, WindowIconRetriesALoadThatFailed) {
    MQ_NEED_DISPLAY();
    const std::string path = ui::testing::test_home() + "/icon.png";
    std::ofstream(path) << "not a picture";
    icon_file = path;
    ui::App& a = make_app();
    // The field has three states: no value when there is no icon file, a null picture when loading
    // failed, and a picture once it has loaded.
    ASSERT_TRUE(a._window_icon.has_value());
    EXPECT_FALSE(*a._window_icon);  // tried, absent
    EXPECT_EQ(a._icon_applications, 0);
    std::filesystem::copy_file(source_icon(), path, std::filesystem::copy_options::overwrite_existing);
    a._reapply_window_icon();
    EXPECT_TRUE(*a._window_icon);
    // The failed attempt at build was not counted, so this is the first application.
    EXPECT_EQ(a._icon_applications, 1);
}

TEST_F(ServicesTest, NoIconFileLeavesTheDefaultIconSilently) {
    MQ_NEED_DISPLAY();
    icon_file.reset();
    ui::App& a = make_app();
    call({"wm", "deiconify", "."});
    tk->pump_for(1400);
    EXPECT_FALSE(a._window_icon.has_value());
    EXPECT_EQ(a._icon_applications, 0);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(ServicesTest, NativeIconIsSetOnlyOnceTheWindowIsMapped) {
    MQ_NEED_DISPLAY();
    platform.native = true;
    ui::App& a = make_app();
    // The native icon goes to the platform object instead, which records the names it was given.
    EXPECT_TRUE(platform.icons.empty());  // hidden while built
    call({"wm", "deiconify", "."});
    settle();
    a._on_window_mapped();
    EXPECT_FALSE(platform.icons.empty());
    EXPECT_EQ(platform.icons.back(), "icon.ico");
}

TEST_F(ServicesTest, AutoWrapFollowsTheContainerPastEightyPixels) {
    MQ_NEED_DISPLAY();
    shown();
    const std::string box = ".box";
    call({"frame", box, "-width", 100, "-height", 50});
    // Without this the box would shrink to fit its label, and the widths set below would have no
    // effect.
    call({"pack", "propagate", box, 0});
    call({"place", box, "-x", 0, "-y", 0});
    const std::string label = box + ".l";
    call({"label", label, "-text", "a long text that wraps"});
    call({"pack", label});
    ui::_auto_wrap(*app, label, box, 10);
    auto wrap_at = [&](int w) {
        call({box, "configure", "-width", w});
        settle();
        return static_cast<int>(tk->call({label, "cget", "-wraplength"}).as_int());
    };
    // The padding of 10 comes off both sides: 100 - 20 = 80 is not past the limit, so Tk's default
    // of 0 stays, while 101 gives 81.
    EXPECT_EQ(wrap_at(100), 0);  // 80 is not applied
    EXPECT_EQ(wrap_at(101), 81);
    EXPECT_EQ(wrap_at(240), 220);
    call({"destroy", label});
    call({box, "configure", "-width", 300});
    EXPECT_NO_THROW(settle());  // the container's binding outlives the label
}

TEST_F(ServicesTest, ScrollFrameScrollsByNotchesAnywhereInItsWindow) {
    MQ_NEED_DISPLAY();
    shown();
    const std::string dlg = toplevel(".dlg");
    call({"wm", "geometry", dlg, "400x300+0+0"});
    const std::string inner = ui::_scroll_frame(*tk, dlg);
    call({"frame", inner + ".tall", "-height", 2000, "-width", 100});
    call({"pack", inner + ".tall"});
    settle();
    const std::string cv = call({"winfo", "parent", inner});
    EXPECT_EQ(winfo("width", inner), winfo("width", cv));
    // The canvas coordinate at the top edge of the view, which is the distance scrolled in pixels.
    auto top = [&] { return static_cast<int>(tk->call({cv, "canvasy", 0}).as_double()); };
    // Button 5 is how X11 reports one wheel notch down. It is sent to a nested widget, to show
    // that the pointer need not be over the canvas itself.
    call({"event", "generate", inner + ".tall", "<Button-5>"});
    EXPECT_EQ(top(), 120);
    // Dividing 3 by the usual 120 would round to no movement; it still counts as a full notch up,
    // from 120 back to 0.
    call({"event", "generate", dlg, "<MouseWheel>", "-delta", 3});  // a small delta is one notch
    EXPECT_EQ(top(), 0);
    call({"event", "generate", dlg, "<MouseWheel>", "-delta", 0});
    EXPECT_EQ(top(), 0);
    call({"event", "generate", dlg, "<MouseWheel>", "-delta", -120});
    EXPECT_EQ(top(), 120);
}

TEST_F(ServicesTest, UiScaleIsNeverBelowOne) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    const double ppi = tk->call({"winfo", "fpixels", ".", "1i"}).as_double();
    // 96 pixels per inch is scale 1, so 192 gives 2.0, while 72 would give 0.75 and is raised to
    // 1.0.
    EXPECT_DOUBLE_EQ(a._ui_scale(), std::max(1.0, ppi / 96.0));
    EXPECT_NO_THROW(a._heal_display(std::nullopt));
    EXPECT_NO_THROW(a._heal_display(ui::dpi::DisplaySnapshot{}));
    EXPECT_TRUE(a._snap_display().has_value());
}

TEST_F(ServicesTest, FitModalSizesAShellToItsContent) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    ui::ModalShell shell(*tk, ".", "Dialog");
    call({"frame", shell.content() + ".body", "-height", 200, "-width", 100});
    call({"pack", shell.content() + ".body"});
    // Tk works out requested sizes when idle, so the body must be settled before the shell is
    // fitted to it.
    settle();
    a._fit_modal(shell, 520);
    settle();
    // The body asks for only 100, so the width comes from the argument; the height follows the
    // content plus 6 pixels.
    EXPECT_EQ(winfo("width", shell.path()), 520);
    EXPECT_EQ(winfo("height", shell.path()), winfo("reqheight", shell.inner()) + 6);
}

}  // namespace
}  // namespace mq::test

namespace mq::test {
namespace {

// The opener gets the address as one argument, never through a shell.
TEST(DesktopOpener, PassesTheAddressAsOneArgument) {
    const std::string dir = ui::testing::test_home() + "/bin";
    std::filesystem::create_directories(dir);
    const std::string out = dir + "/args.txt";
    {
        std::ofstream script(dir + "/xdg-open");
        // The script records its argument count and first argument. It writes to a temporary name
        // and then renames it, so the wait below cannot find a half-written file.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << ".tmp'\nmv '" << out << ".tmp' '" << out
               << "'\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned. The script's
    // directory then goes first in PATH, so it is found before any installed xdg-open.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir + ":" + old_path).c_str(), 1);
    // A shell would split this at the space and run the touch after the semicolon, leaving a file
    // called pwned.
    const std::string url = "https://margentquire.org/?q=a b;touch '" + dir + "/pwned'";
    ui::desktop_opener().open(url);
    ::setenv("PATH", old_path.c_str(), 1);
    // The script may still be running when open() returns, so wait up to 200 x 10 ms, two seconds,
    // for its output.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
}

}  // namespace
}  // namespace mq::test
