/*
 * Draws the whole indicator anew on a canvas: the setters store their state and call draw, and so
 * does the canvas's <Configure>. The single value frac decides both the fill's length and how many
 * dots count as done, while steps_ stays fixed from construction. Writing frac directly skips both
 * the clamping and the redraw.
 */
#include "ui/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "ui/widgets/geometry.h"
#include "ui/widgets/theme.h"

namespace mq::ui {

namespace {

constexpr double PAD = 14, BAR_Y = 9, BAR_H = 5, RADIUS = 2.5, MID_Y = 11.5, DOT_R = 4, LABEL_Y = 27;

std::string or_token(const std::optional<std::string>& v, std::string_view token) {
    return v && !v->empty() ? *v : std::string(token);
}

}  // namespace

ProgressBar::ProgressBar(tk::Interp& tk, const std::string& parent, ProgressBarOptions o)
    : Widget(tk, parent, "progress"),
      steps_(std::max(1, o.steps)),
      font_(std::move(o.font)),
      track_(or_token(o.track, HAIRLINE)),
      fill_(or_token(o.fill, PRIMARY)),
      pending_text_(or_token(o.pending_text, TEXT_2)) {
    std::vector<tk::Obj> words{"canvas", path_, "-height", o.height, "-bg", resolve_bg(tk_, parent, o.bg),
                               "-highlightthickness", 0, "-bd", 0};
    for (auto& [name, value] : o.extra) words.insert(words.end(), {tk::Obj(name), value});
    tk_.call(words);
    bind(path_, "<Configure>", [this](const tk::Event&) { draw(); });
    draw();
}

double ProgressBar::set_fraction(double f) {
    // NaN is tested first because clamp's comparisons are false for it and would let it through.
    frac = std::isnan(f) ? 1.0 : std::clamp(f, 0.0, 1.0);
    draw();
    return frac;
}

void ProgressBar::set_step(int index) { set_fraction(static_cast<double>(index) / steps_); }

void ProgressBar::set_labels(std::vector<std::string> labels) {
    labels_ = std::move(labels);
    draw();
}

void ProgressBar::draw() {
    int w = 0, h = 0;
    try {
        tk_.call({path_, "delete", "all"});
        w = winfo("width", path_);
        h = winfo("height", path_);
    } catch (...) {
        return;
    }
    if (w <= 2 || h <= 2) return;
    auto shape = [&](double x1, const std::string& colour) {
        tk_.call({path_, "create", "polygon", coords_obj(rounded_points(PAD, BAR_Y, x1, BAR_Y + BAR_H, RADIUS)),
                  "-fill", colour, "-outline", colour, "-tags", "bar"});
    };
    shape(w - PAD, track_);
    double fx = PAD + (w - 2 * PAD) * frac;
    if (fx > PAD + 0.5) shape(fx, fill_);
    // A single step gets no dots; i / (n - 1) below would divide zero by zero.
    if (steps_ <= 1) return;

    const int n = steps_;
    // Rounded, since index / n * n may land just under a whole number. A fraction of 0.5 over 3
    // steps gives 1.5, which counts as 2 completed.
    const double k = std::nearbyint(frac * n);
    for (int i = 0; i < n; ++i) {
        double cx = PAD + (w - 2 * PAD) * (static_cast<double>(i) / (n - 1));
        const std::string& col = i + 1 <= k ? fill_ : track_;
        tk_.call({path_, "create", "oval", cx - DOT_R, MID_Y - DOT_R, cx + DOT_R, MID_Y + DOT_R, "-fill", col,
                  "-outline", col, "-tags", "bar"});
        if (labels_.empty() || !font_ || font_->str().empty() || i >= static_cast<int>(labels_.size())) continue;
        const std::string& label = labels_[static_cast<std::size_t>(i)];
        double tw = measure(font_, label, 7.0);
        // Centres the label on its dot but keeps it 2 pixels inside the canvas: with w = 228, a
        // label 60 wide at the first dot (cx = 14) moves to 32. The outer max wins for a label
        // wider than the canvas, so its start stays in view.
        double x = std::max(tw / 2 + 2, std::min(w - tw / 2 - 2, cx));
        const std::string& ink = i + 1 <= k ? fill_ : pending_text_;
        tk_.call({path_, "create", "text", x, LABEL_Y, "-text", label, "-anchor", "n", "-fill", ink, "-font",
                  *font_, "-tags", "bar"});
    }
}

}  // namespace mq::ui
