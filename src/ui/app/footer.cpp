// The footer line with the web-site link and, above it, the status bar:
// a state dot, the product name with the version, and the state's text.
#include "ui/app/app.h"

namespace mq::ui {

namespace {

tk::Obj s(std::string_view v) { return tk::Obj(v); }

}  // namespace

void App::_build_footer() {
    const std::string foot = "." + root.unique_name("footer");
    root.call({"frame", foot, "-bg", s(BG)});
    footer_site = foot + ".site";
    root.call({"label", footer_site, "-text", tr("footer_site"), "-fg", s(TEXT_3), "-bg", s(BG), "-font",
               (*F)[F_FOOT], "-cursor", "hand2"});
    root.tie(footer_site, root.bind(footer_site, "<Button-1>", [this](const tk::Event&) { _open_site(); }, false));
    root.call({"pack", foot, "-side", "bottom", "-fill", "x", "-padx", PAGE_PAD, "-pady",
               tk::Obj::list({0, FOOTER_PAD_Y})});
    root.call({"pack", footer_site, "-side", "right"});
}

void App::_build_statusbar() {
    const std::string hair = "." + root.unique_name("hairline");
    root.call({"frame", hair, "-bg", s(BORDER), "-height", 1});
    root.call({"pack", hair, "-side", "bottom", "-fill", "x", "-padx", PAGE_PAD});
    const std::string bar = "." + root.unique_name("statusbar");
    root.call({"frame", bar, "-bg", s(BG)});
    root.call({"pack", bar, "-side", "bottom", "-fill", "x", "-padx", PAGE_PAD, "-pady", tk::Obj::list({2, 4})});
    bar_dot = bar + ".dot";
    root.call({"label", bar_dot, "-text", "\u25CF", "-fg", s(OKC), "-bg", s(BG), "-font", (*F)[F_FOOT]});
    root.call({"pack", bar_dot, "-side", "left", "-padx", tk::Obj::list({0, 6})});
    bar_left = bar + ".left";
    root.call({"label", bar_left, "-text", tr("bar_left", version), "-fg", s(TEXT_3), "-bg", s(BG), "-font",
               (*F)[F_FOOT]});
    root.call({"pack", bar_left, "-side", "left"});
    bar_right = bar + ".right";
    root.call({"label", bar_right, "-text", "", "-fg", s(TEXT_3), "-bg", s(BG), "-font", (*F)[F_FOOT]});
    root.call({"pack", bar_right, "-side", "right"});
}

void App::_set_bar(const std::string& state, const std::optional<std::string>& key) {
    _bar_state = state;
    _bar_key = key;
    std::string_view colour = SUCCESS;
    std::string text_key = "bar_idle";
    if (state == "run") {
        colour = PRIMARY;
        text_key = "bar_checking";
    } else if (state == "ok") {
        text_key = "bar_check_done";
    } else if (state == "err") {
        colour = ERROR;
        text_key = "bar_error";
    }
    if (key) text_key = *key;
    if (!bar_dot.empty()) root.call({bar_dot, "configure", "-fg", s(colour)});
    if (!bar_right.empty()) root.call({bar_right, "configure", "-text", tr(text_key)});
}

void App::_open_site() { services.opener->open(std::string(BRAND_SITE_URL)); }

}  // namespace mq::ui
