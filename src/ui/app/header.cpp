// The header band: brand, privacy line and navigation as windows on the
// backdrop canvas, placed for the window's width; they take no packing
// space, so the body keeps the top gap free for them.
#include <algorithm>

#include "ui/app/app.h"
#include "ui/services/langs.h"

namespace mq::ui {

namespace {

tk::Obj s(std::string_view v) { return tk::Obj(v); }

}  // namespace

void App::_build_header() {
    const std::string& cv = _backdrop;

    _hdr_brand = cv + "." + root.unique_name("brand");
    root.call({"frame", _hdr_brand, "-bg", s(BG)});
    BrandMarkOptions mark;
    mark.size = MARK_SIZE;
    mark.bg = std::string(BG);
    mark.find_icon = services.find_icon;
    _brand_mark = std::make_unique<BrandMark>(root, _hdr_brand, mark);
    root.call({"pack", _brand_mark->path(), "-side", "left"});
    const std::string title = _hdr_brand + ".title";
    root.call({"label", title, "-text", tr("app_title"), "-bg", s(BG), "-fg", s(PRIMARY), "-font", (*F)[F_BRAND],
               "-anchor", "w"});
    root.call({"pack", title, "-side", "left", "-padx", tk::Obj::list({13, 0})});

    _hdr_privacy = cv + "." + root.unique_name("privacy");
    root.call({"frame", _hdr_privacy, "-bg", s(BG)});
    IconBadgeOptions badge;
    badge.size = BADGE_SIZE;
    badge.bg = std::string(BG);
    badge.icons = &icons;
    _privacy_badge = std::make_unique<IconBadge>(root, _hdr_privacy, "thesis_local_privacy", badge);
    root.call({"pack", _privacy_badge->path(), "-side", "left"});
    const std::string line = _hdr_privacy + ".line";
    root.call({"label", line, "-text", tr("privacy_line"), "-bg", s(BG), "-fg", s(TEXT_2), "-font",
               (*F)[F_SMALL_B]});
    root.call({"pack", line, "-side", "left", "-padx", tk::Obj::list({8, 0})});

    _hdr_nav = cv + "." + root.unique_name("nav");
    root.call({"frame", _hdr_nav, "-bg", s(BG)});
    auto pack_right = [&](const std::string& w) { root.call({"pack", w, "-side", "right"}); };
    pack_right(_link(_hdr_nav, tr("link_help"), [this] { _help_dialog(); }));
    _nav_sep(_hdr_nav);
    pack_right(_link(_hdr_nav, tr("link_feedback"), [this] { _feedback_dialog(); }));
    _nav_sep(_hdr_nav);
    pack_right(_link(_hdr_nav, tr("link_about"), [this] { _about_dialog(); }));
    _nav_sep(_hdr_nav);
    _hdr_lang_link = _link(_hdr_nav, tr("lang_button"), [this] { _set_lang(std::string(other_lang(lang))); },
                           TEXT, tr("lang_button_tip"));
    pack_right(_hdr_lang_link);

    _hdr_brand_win = root.call({cv, "create", "window", PAGE_PAD, HEADER_PAD_Y, "-window", _hdr_brand, "-anchor",
                                "nw"})
                         .str();
    _hdr_nav_win =
        root.call({cv, "create", "window", 0, HEADER_PAD_Y, "-window", _hdr_nav, "-anchor", "ne"}).str();
    _hdr_privacy_win =
        root.call({cv, "create", "window", 0, HEADER_PAD_Y, "-window", _hdr_privacy, "-anchor", "nw"}).str();
    _hdr_sep_item = root.call({cv, "create", "line", 0, 0, 0, 0, "-fill", s(BORDER)}).str();
    _place_header();
}

int App::_header_height() {
    try {
        if (_hdr_brand.empty() || _hdr_privacy.empty() || _hdr_nav.empty()) return 56;
        long long h = 0;
        for (const std::string* w : {&_hdr_brand, &_hdr_privacy, &_hdr_nav})
            h = std::max(h, root.call({"winfo", "reqheight", *w}).as_int());
        return static_cast<int>(h);
    } catch (...) {
        return 56;
    }
}

void App::_place_header() {
    const int w = static_cast<int>(root.call({"winfo", "width", "."}).as_int());
    if (w <= 1) return;
    auto req = [&](const char* what, const std::string& widget) {
        return static_cast<int>(root.call({"winfo", what, widget}).as_int());
    };
    const std::string& cv = _backdrop;
    const int pad = PAGE_PAD;
    const int bh = req("reqheight", _hdr_brand);
    const int nh = req("reqheight", _hdr_nav);
    root.call({cv, "coords", _hdr_brand_win, pad, HEADER_PAD_Y});
    root.call({cv, "coords", _hdr_nav_win, w - pad, HEADER_PAD_Y + std::max(0, (bh - nh) / 2)});
    const int px = pad + req("reqwidth", _hdr_brand) + 34;
    const int ph = req("reqheight", _hdr_privacy);
    const int pw = req("reqwidth", _hdr_privacy);
    const int nav_x = w - pad - req("reqwidth", _hdr_nav);
    const char* state = px + pw + 16 <= nav_x ? "normal" : "hidden";
    root.call({cv, "coords", _hdr_privacy_win, px, HEADER_PAD_Y + std::max(0, (bh - ph) / 2)});
    root.call({cv, "itemconfigure", _hdr_privacy_win, "-state", state});
    root.call({cv, "itemconfigure", _hdr_sep_item, "-state", state});
    root.call({cv, "coords", _hdr_sep_item, px - 18, HEADER_PAD_Y + 2, px - 18, HEADER_PAD_Y + bh - 2});
}

std::string App::_link(const std::string& parent, const std::string& text, std::function<void()> cmd,
                       std::string_view fg, const std::string& tooltip) {
    const std::string label = parent + "." + root.unique_name("link");
    const std::string rest(fg);
    root.call({"label", label, "-text", text, "-bg", s(PAPER), "-fg", rest, "-font", (*F)[F_SUBTITLE], "-cursor",
               "hand2"});
    root.tie(label, root.bind(label, "<Button-1>", [cmd = std::move(cmd)](const tk::Event&) { cmd(); }, false));
    root.tie(label, root.bind(label, "<Enter>", [this, label](const tk::Event&) {
        root.call({label, "configure", "-fg", s(LINK_HOVER)});
    }, false));
    root.tie(label, root.bind(label, "<Leave>", [this, label, rest](const tk::Event&) {
        root.call({label, "configure", "-fg", rest});
    }, false));
    if (!tooltip.empty()) _attach_tooltip(label, tooltip);
    return label;
}

void App::_nav_sep(const std::string& parent) {
    const std::string sep = parent + "." + root.unique_name("sep");
    root.call({"label", sep, "-text", "  |  ", "-bg", s(BG), "-fg", s(BORDER), "-font", (*F)[F_HELP]});
    root.call({"pack", sep, "-side", "right"});
}

}  // namespace mq::ui
