// The About dialog: the product's name and version over a scrolling body
// with its promise, where its rules come from, its privacy promise, the
// support address, the web site and the note on the unsigned build.
#include "ui/dialogs/about_dialog.h"

#include "ui/app/app.h"

namespace mq::ui {

// For "dev", a line ending in "vdev" ends in "dev" afterwards; for an empty version, a final "v"
// is dropped. With "1.2" the line is returned as looked up.
std::string about_version_line(std::string_view lang, const std::string& version) {
    std::string line = t(lang, "about_version", version);
    // Only the first character decides, so "2.0-beta" counts as a number and keeps its "v".
    const bool numeric = !version.empty() && version.front() >= '0' && version.front() <= '9';
    if (!numeric) {
        const std::string stray = "v" + version;
        // The match must reach the end of the line, so the same letters earlier in the text are
        // left alone. Only the "v" itself is erased.
        if (const auto at = line.rfind(stray); at != std::string::npos && at + stray.size() == line.size())
            line.erase(at, 1);
    }
    return line;
}

// Builds a fixed header and, below it, a scrolling body whose rows appear in the order they are
// packed. Nothing here waits for the dialog to close: it stays open under the popup registry.
void App::_about_dialog() {
    const int padx = 44;
    const std::string win = "." + root.unique_name("about");
    root.call({"toplevel", win, "-bg", std::string(PAPER)});
    root.call({"wm", "title", win, tr("about_title")});
    // The size is a wish: _center lowers it on a small screen, for instance to a height of 656
    // where the screen is 768 high.
    _center(win, 580, 660);
    root.call({"wm", "resizable", win, 1, 1});
    root.call({"wm", "minsize", win, 520, 520});
    // Registration lets _set_lang close the dialog through _close_popups, so it does not stay open
    // with texts in the former language.
    _track(win);

    const std::string hdr = win + ".hdr";
    root.call({"frame", hdr, "-bg", std::string(PAPER)});
    root.call({"pack", hdr, "-side", "top", "-fill", "x"});
    root.call({"label", hdr + ".title", "-text", tr("app_title"), "-font", (*F)[F_TITLE], "-fg", std::string(INK),
               "-bg", std::string(PAPER)});
    root.call({"pack", hdr + ".title", "-padx", padx, "-pady", tk::Obj::list({20, 2})});
    root.call({"label", hdr + ".version", "-text", about_version_line(lang, version), "-font", (*F)[F_SUBTITLE],
               "-fg", std::string(MUTED), "-bg", std::string(PAPER)});
    root.call({"pack", hdr + ".version", "-padx", padx, "-pady", tk::Obj::list({0, 8})});
    root.call({"frame", hdr + ".rule", "-height", 1, "-bg", std::string(LINE)});
    root.call({"pack", hdr + ".rule", "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({0, 10})});

    // The header was packed into the window itself, outside this frame, so the name and version
    // stay in view while the rest scrolls.
    const std::string inner = _scroll_frame(root, win, PAPER);
    int row = 0;
    // Adds one centred text row and returns its path. The counter is shared with `rule`, so labels
    // and lines get distinct names: the tagline is .r0, the body text .r1 and the first line .r2.
    auto center_lbl = [&](const std::string& text, std::string_view fg, std::string_view role, std::pair<int, int> pady,
                          bool nowrap = false) {
        const std::string l = inner + ".r" + std::to_string(row++);
        std::vector<tk::Obj> words{"label", l, "-text", text, "-bg", std::string(PAPER), "-fg", std::string(fg),
                                   "-font", (*F)[role], "-justify", "center"};
        // The 420 pixel wrap is the starting value, and _auto_wrap is then given the label and its
        // container. A nowrap row gets neither and stays on one line.
        if (!nowrap) {
            words.push_back("-wraplength");
            words.push_back(420);
        }
        root.call(words);
        if (!nowrap) _auto_wrap(*this, l, inner, padx);
        root.call({"pack", l, "-padx", padx, "-pady", tk::Obj::list({pady.first, pady.second})});
        return l;
    };
    // Takes its number from the same counter as the labels; a name of its own series could clash
    // with theirs in the same parent.
    auto rule = [&](std::pair<int, int> pady = {0, 14}) {
        const std::string r = inner + ".r" + std::to_string(row++);
        root.call({"frame", r, "-height", 1, "-bg", std::string(LINE)});
        root.call({"pack", r, "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({pady.first, pady.second})});
    };

    center_lbl(tr("about_tagline"), INK, F_HDR, {0, 8}, true);
    center_lbl(tr("about_body"), BODY, F_BODY, {0, 14});
    rule();
    center_lbl(tr("about_source_hdr"), ACCENT, F_HDR, {0, 6});
    center_lbl(tr("about_source"), BODY, F_SMALL, {0, 14});
    rule();
    center_lbl(tr("about_privacy_hdr"), ACCENT, F_HDR, {0, 6});
    center_lbl(tr("about_privacy"), BODY, F_SMALL, {0, 14});
    rule();
    center_lbl(tr("about_contact_hdr"), ACCENT, F_HDR, {0, 6});
    // Kept unwrapped so that the address is not broken across two lines.
    center_lbl(std::string(BRAND_EMAIL), INK, F_BODY, {0, 2}, true);

    // Built by hand rather than through center_lbl because it needs the hand cursor and a click
    // binding. Its fixed name cannot clash with the numbered rows.
    const std::string site = inner + ".site";
    root.call({"label", site, "-text", tr("footer_site"), "-font", (*F)[F_BODY], "-fg", std::string(ACCENT), "-bg",
               std::string(PAPER), "-cursor", "hand2"});
    root.call({"pack", site, "-padx", padx, "-pady", tk::Obj::list({0, 10})});
    // The opener throws when it cannot start, so the call is guarded to keep that error out of
    // Tk's event handling. It does not wait for the browser, so the dialog stays responsive.
    root.tie(site, root.bind(site, "<Button-1>", [this](const tk::Event&) {
        guarded([&] { services.opener->open(std::string(BRAND_SITE_URL)); });
    }, true));

    // The row exists only where the platform reports such warnings: it is shown on Windows and
    // left out elsewhere, with the footer following directly after the site link.
    if (services.platform->warns_unsigned_programs())
        center_lbl(tr("about_smartscreen"), MUTED, F_FOOT, {0, 14});
    const std::string foot = inner + ".footer";
    root.call({"label", foot, "-text", tr("about_footer"), "-font", (*F)[F_FOOT], "-fg", std::string(MUTED), "-bg",
               std::string(PAPER)});
    root.call({"pack", foot, "-padx", padx, "-pady", tk::Obj::list({0, 18})});
}

}  // namespace mq::ui
