/*
 * Wraps a content frame in a canvas that paints a rounded card behind it. Sizes travel both ways:
 * sync_request turns what inner_ asks for into the canvas's request, and relayout takes the size
 * the canvas was given, repaints the card and fits inner_ into it. req_ and last_draw_ remember
 * the last results, so repeated events cause no further requests or repaints.
 */
#include "ui/widgets/round_card.h"

#include <algorithm>

#include "ui/widgets/geometry.h"

namespace mq::ui {

RoundCard::RoundCard(tk::Interp& tk, const std::string& parent, RoundCardOptions o)
    : Widget(tk, parent, "card"),
      radius_(o.radius),
      fill_(std::move(o.fill)),
      border_(std::move(o.border)),
      shadow_(o.shadow),
      dashed_(o.dashed),
      padx_(o.padx),
      pady_(o.pady),
      min_h_(o.min_height),
      cv_(path_ + ".cv"),
      inner_(cv_ + ".inner") {
    std::string bg = resolve_bg(tk_, parent, o.bg);
    tk_.call({"frame", path_, "-bg", bg, "-highlightthickness", 0, "-bd", 0});
    tk_.call({"canvas", cv_, "-bg", bg, "-highlightthickness", 0, "-bd", 0, "-width", 1, "-height", 1});
    tk_.call({"pack", cv_, "-fill", "both", "-expand", 1});
    tk_.call({"frame", inner_, "-bg", fill_});
    win_ = tk_.call({cv_, "create", "window", padx_, pady_, "-window", inner_, "-anchor", "nw"}).str();
    bind(cv_, "<Configure>", [this](const tk::Event& e) {
        if (e.width && e.height) relayout(std::pair{*e.width, *e.height});
    });
    bind(inner_, "<Configure>", [this](const tk::Event&) { sync_request(); });
    // Makes a first request once idle, even if inner_ has had no <Configure> by then.
    idle_ = tk_.after_idle([this] { sync_request(); });
    bind(path_, "<Destroy>", [this](const tk::Event&) { idle_.cancel(); }, true);
}

void RoundCard::sync_request() {
    int w = 0, h = 0;
    try {
        w = winfo("reqwidth", inner_) + 2 * padx_;
        h = std::max(winfo("reqheight", inner_) + 2 * pady_, min_h_);
    } catch (...) {
        return;
    }
    if (std::pair{w, h} == req_) return;
    w = std::min(w, CARD_REQ_W);
    // Tested again because req_ holds the capped width: content wider than CARD_REQ_W differs at
    // the first test on every call and matches only here.
    if (std::pair{w, h} == req_) return;
    req_ = {w, h};
    guarded([&] { tk_.call({cv_, "configure", "-width", w, "-height", h}); });
}

void RoundCard::relayout(std::optional<std::pair<int, int>> size) {
    int w = 0, h = 0;
    if (size) {
        std::tie(w, h) = *size;
    } else {
        try {
            w = winfo("width", cv_);
            h = winfo("height", cv_);
        } catch (...) {
            return;
        }
    }
    if (w <= 2) return;
    // At an unchanged size the shapes are kept, but inner_ is still refitted below, since its
    // natural height may have changed.
    if (h > 2 && last_draw_ != std::pair{w, h}) {
        draw(w, h);
        last_draw_ = std::pair{w, h};
    }
    guarded([&] {
        int natural = winfo("reqheight", inner_);
        tk_.call({cv_, "itemconfigure", win_, "-width", std::max(1, w - 2 * padx_), "-height",
                  std::max(natural, h - 2 * pady_)});
    });
}

void RoundCard::draw(int w, int h) {
    if (!guarded([&] { tk_.call({cv_, "delete", "card"}); })) return;
    ++draws_;
    const double r = radius_;
    auto poly = [&](const std::vector<double>& pts, const std::string& fill, const std::string& outline) {
        tk_.call({cv_, "create", "polygon", coords_obj(pts), "-fill", fill, "-outline", outline, "-tags", "card"});
    };
    if (shadow_) poly(rounded_points(1, 3, w - 1, h + 1, r), std::string(SHADOW), std::string(SHADOW));
    if (dashed_) {
        // A canvas line does not close itself, so the first point (x, y) is repeated at the end to
        // join the dashes.
        std::vector<double> pts = rounded_points(1.5, 1.5, w - 1.5, h - 1.5, r);
        poly(pts, fill_, "");
        std::vector<double> closed = pts;
        closed.push_back(pts[0]);
        closed.push_back(pts[1]);
        tk_.call({cv_, "create", "line", coords_obj(closed), "-fill", border_, "-dash", tk::Obj::list({5, 4}),
                  "-width", 1, "-tags", "card"});
    } else {
        poly(rounded_points(1, 1, w - 1, h - 1, r), border_, "");
        // The border is what shows of the shape beneath, a ring 2 pixels wide; the radius shrinks
        // by 2 to follow the same curve. The lower bounds keep the shape from turning inside out:
        // at w = 5 the right edge is 4, not 2.
        poly(rounded_points(3, 3, std::max(w - 3, 4), std::max(h - 3, 4), std::max(r - 2, 1.0)), fill_, "");
    }
    tk_.call({cv_, "lower", "card"});
}

// For callers that changed the content: relayout gives the window item an explicit size, so inner_
// can ask for more without a <Configure>. The idle pass must come first so that the requests read
// next are current.
void RoundCard::refresh() {
    if (viewable(path_)) guarded([&] { tk_.call({"update", "idletasks"}); });
    guarded([&] { sync_request(); });
    guarded([&] { relayout(); });
}

}  // namespace mq::ui
