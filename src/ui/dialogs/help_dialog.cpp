// The Help dialog: a fixed header over a scrolling body with the steps of
// use and the frequent questions, all from the text table.
#include "ui/app/app.h"

namespace mq::ui {

// Builds a resizable window of its own instead of a ModalShell. The rows of the body are packed
// one under another, so the order of the section() and item() calls below is the order on screen.
void App::_help_dialog() {
    const int padx = 40;
    // A fresh path for each call, so opening Help again does not collide with a Help window that
    // is still open.
    const std::string win = "." + root.unique_name("help");
    root.call({"toplevel", win});
    root.call({"wm", "title", win, tr("help_title")});
    root.call({win, "configure", "-bg", std::string(PAPER)});
    _center(win, 820, 700);
    root.call({"wm", "resizable", win, 1, 1});
    root.call({"wm", "minsize", win, 680, 520});
    _track(win);

    // The header is a child of the toplevel and not of the scrolled frame, so the title and intro
    // stay in place while the body moves.
    const std::string hdr = win + ".hdr";
    root.call({"frame", hdr, "-bg", std::string(PAPER)});
    root.call({"pack", hdr, "-side", "top", "-fill", "x"});
    root.call({"label", hdr + ".title", "-text", tr("help_title"), "-font", (*F)[F_TITLE], "-fg", std::string(INK),
               "-bg", std::string(PAPER)});
    root.call({"pack", hdr + ".title", "-padx", padx, "-pady", tk::Obj::list({18, 4})});
    const std::string intro = hdr + ".intro";
    root.call({"label", intro, "-text", tr("help_intro"), "-font", (*F)[F_BODY], "-fg", std::string(BODY), "-bg",
               std::string(PAPER), "-justify", "center", "-wraplength", 660});
    // The fixed wrap of 660 px fits the opening width, where 820 - 2 * 40 leaves 740 px. At the
    // minimum width of 680 only 600 px remain, so each wrapping label is also registered with its
    // container and side padding.
    _auto_wrap(*this, intro, hdr, padx);
    root.call({"pack", intro, "-padx", padx, "-pady", tk::Obj::list({0, 10})});
    root.call({"frame", hdr + ".rule", "-height", 1, "-bg", std::string(LINE)});
    root.call({"pack", hdr + ".rule", "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({0, 8})});

    const std::string inner = _scroll_frame(root, win, PAPER);
    int row = 0;
    // Hands out the child paths r0, r1, r2 and so on. section() and item() share the counter and
    // take two each: the first heading gets r0 and its rule r1, the first step's title r2 and its
    // text r3. A widget created here under a path of that pattern without next() could clash.
    auto next = [&] { return inner + ".r" + std::to_string(row++); };
    auto section = [&](const std::string& text) {
        const std::string l = next();
        root.call({"label", l, "-text", text, "-font", (*F)[F_HDR], "-fg", std::string(ACCENT), "-bg",
                   std::string(PAPER), "-anchor", "w"});
        root.call({"pack", l, "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({14, 4})});
        const std::string r = next();
        root.call({"frame", r, "-height", 1, "-bg", std::string(LINE)});
        root.call({"pack", r, "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({0, 4})});
    };
    // A bold title with its text below, used for both steps and questions. The 1 px under the
    // title and 4 px under the text keep the pair together and set it apart from the next one.
    auto item = [&](const std::string& title, const std::string& body) {
        const std::string tl = next();
        root.call({"label", tl, "-text", title, "-font", (*F)[F_SMALL_B], "-fg", std::string(INK), "-bg",
                   std::string(PAPER), "-anchor", "w", "-justify", "left", "-wraplength", 660});
        _auto_wrap(*this, tl, inner, padx);
        root.call({"pack", tl, "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({8, 1})});
        const std::string bl = next();
        root.call({"label", bl, "-text", body, "-font", (*F)[F_SUBTITLE], "-fg", std::string(BODY), "-bg",
                   std::string(PAPER), "-anchor", "w", "-justify", "left", "-wraplength", 660});
        _auto_wrap(*this, bl, inner, padx);
        root.call({"pack", bl, "-fill", "x", "-padx", padx, "-pady", tk::Obj::list({0, 4})});
    };

    section(tr("help_sec1"));
    for (const TextPair& step : t_list(lang, "help_steps")) item(step.title, step.text);
    section(tr("help_sec2"));
    // The questions carry their numbers; the last one is about Windows'
    // warning for unsigned programs and shows only where that warning is.
    const auto faqs = t_list(lang, "help_faqs");
    // The condition is the whole `||` expression. An empty list therefore takes the first branch
    // and gives 0; without that test, 0 - 1 would wrap to the largest size_t and the loop would
    // run past the end. With six questions and no such warning on the platform, five are shown.
    const std::size_t shown =
        services.platform->warns_unsigned_programs() || faqs.empty() ? faqs.size() : faqs.size() - 1;
    for (std::size_t i = 0; i < shown; ++i) item(faqs[i].title, faqs[i].text);

    // Sits inside the scrolled frame after the last question, so it comes into view at the end of
    // the text.
    const std::string foot = inner + ".footer";
    root.call({"label", foot, "-text", tr("about_footer"), "-font", (*F)[F_FOOT], "-fg", std::string(MUTED), "-bg",
               std::string(PAPER)});
    root.call({"pack", foot, "-padx", padx, "-pady", tk::Obj::list({16, 18})});
}

}  // namespace mq::ui
