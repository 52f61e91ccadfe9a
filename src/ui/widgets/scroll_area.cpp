/*
 * Shows a tall content frame through a canvas and lays a scrollbar over its right edge only while
 * the content overflows. A resize of the canvas goes to relayout, which sizes the window item and
 * decides whether the bar is needed; a resize of the content alone goes only to sync_region. After
 * changing the content, call refresh_layout to have that need decided again. Tk calls made after
 * construction mostly run guarded, so a failed one leaves the view as it was.
 */
#include "ui/widgets/scroll_area.h"

#include <algorithm>

#include "ui/widgets/wheel.h"

namespace mq::ui {

ScrollArea::ScrollArea(tk::Interp& tk, const std::string& parent, std::string bg)
    : Widget(tk, parent, "scroll"), cv_(path_ + ".cv"), vsb_(path_ + ".vsb"), inner_(cv_ + ".inner") {
    tk_.call({"frame", path_, "-bg", bg});
    // An increment of 1 makes one scroll unit one pixel, which handle_wheel relies on when it
    // passes pixels as units. The 1 by 1 request leaves the real size to the packer.
    tk_.call({"canvas", cv_, "-bg", bg, "-highlightthickness", 0, "-bd", 0, "-width", 1, "-height", 1,
              "-yscrollincrement", 1});
    tk_.call({"ttk::scrollbar", vsb_, "-orient", "vertical", "-command", tk::Obj::list({cv_, "yview"})});
    const std::string& report = keep(tk_.command([this](const tk::Args& a) -> tk::Obj {
        on_scroll(a.size() > 0 ? a[0].str() : "", a.size() > 1 ? a[1].str() : "");
        return tk::Obj();
    }));
    tk_.call({cv_, "configure", "-yscrollcommand", report});
    tk_.call({"pack", cv_, "-side", "left", "-fill", "both", "-expand", 1});
    // Without this the frame would shrink to the canvas's tiny request.
    tk_.call({"pack", "propagate", path_, 0});
    tk_.call({"frame", inner_, "-bg", bg});
    win_ = tk_.call({cv_, "create", "window", 0, 0, "-window", inner_, "-anchor", "nw"}).str();
    bind(inner_, "<Configure>", [this](const tk::Event&) { sync_region(); });
    bind(cv_, "<Configure>", [this](const tk::Event& e) {
        if (e.width && e.height) relayout(std::pair{*e.width, *e.height});
    });
}

void ScrollArea::relayout(std::optional<std::pair<int, int>> size) {
    const auto drawable = drawable_size(cv_, size);
    if (!drawable) return;
    const auto [w, h] = *drawable;
    guarded([&] {
        // The requested height is read, not the current one, because the item below stretches the
        // frame to the view. With a view of 500, content of 300 gets an item 500 high and no bar;
        // content of 800 gets 800 and the bar.
        int natural = winfo("reqheight", inner_);
        tk_.call({cv_, "itemconfigure", win_, "-width", w, "-height", std::max(natural, h)});
        bar_needed_ = natural > h;
        if (!bar_needed_ && bar_shown_) hide_bar();
        if (bar_needed_ && !bar_shown_) reveal_bar();
    });
    sync_region();
}

void ScrollArea::sync_region() {
    guarded([&] {
        tk::Obj box = tk_.call({cv_, "bbox", "all"});
        if (!box.str().empty()) tk_.call({cv_, "configure", "-scrollregion", box});
    });
}

void ScrollArea::on_scroll(const std::string& first, const std::string& last) {
    guarded([&] { tk_.call({vsb_, "set", first, last}); });
    if (bar_needed_) reveal_bar();
}

void ScrollArea::reveal_bar() {
    if (!bar_shown_) {
        bar_shown_ = true;
        guarded([&] {
            tk_.call({"place", vsb_, "-in", path_, "-relx", 1.0, "-rely", 0.0, "-relheight", 1.0, "-width",
                      OVERLAY_BAR_WIDTH, "-anchor", "ne"});
            tk_.call({"raise", vsb_});
        });
    }
}

void ScrollArea::hide_bar() {
    if (bar_shown_) {
        bar_shown_ = false;
        guarded([&] { tk_.call({"place", "forget", vsb_}); });
    }
}

bool ScrollArea::in_area(const tk::Event& e) {
    if (!e.x_root || !e.y_root) return false;
    try {
        std::string w = tk_.call({"winfo", "containing", *e.x_root, *e.y_root}).str();
        // Climbs from the widget under the pointer; anything inside the content reaches the
        // canvas, since inner is its child by path. The parent of the root window is empty, which
        // ends the loop.
        while (!w.empty()) {
            if (w == cv_) return true;
            w = tk_.call({"winfo", "parent", w}).str();
        }
    } catch (...) {
    }
    return false;
}

bool ScrollArea::handle_wheel(const tk::Event& e) {
    if (!in_area(e)) return false;
    bool scrolled = false;
    guarded([&] {
        int px = wheel_pixels(e);
        // Leaves the result false, so the caller can tell that nothing moved.
        if (px == 0) return;
        if (bar_needed_) reveal_bar();
        tk_.call({cv_, "yview", "scroll", px, "units"});
        scrolled = true;
    });
    return scrolled;
}

void ScrollArea::scroll_to_top() {
    guarded([&] { tk_.call({cv_, "yview", "moveto", 0}); });
}

void ScrollArea::refresh_layout() {
    // Lets pending geometry work finish first, so that relayout reads the content's new requested
    // height.
    if (viewable(path_)) guarded([&] { tk_.call({"update", "idletasks"}); });
    guarded([&] { relayout(); });
}

}  // namespace mq::ui
