// The check workflow's step indicator: a thin rounded track, a rounded
// fill growing from the left, one dot per step spread along the track and,
// with a font, one small label under each dot. Completed steps take the
// fill colour; pending dots the track colour and their labels a text one. Redraws itself whole on every
// change of size or state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/widget.h"

namespace mq::ui {

struct ProgressBarOptions {
    int steps = 3;                  // at least 1
    std::optional<std::string> bg;  // the parent's -bg when absent or empty
    FontDesc font;                  // no labels without one
    int height = 34;
    std::optional<std::string> track;  // HAIRLINE when absent or empty
    std::optional<std::string> fill;   // PRIMARY when absent or empty
    // The labels of pending steps; TEXT_2 when absent or empty (the track
    // colour is too pale to read on a light ground).
    std::optional<std::string> pending_text;
    TkOptions extra;
};

class ProgressBar : public Widget {
public:
    ProgressBar(tk::Interp& tk, const std::string& parent, ProgressBarOptions options = {});

    // Stores f within [0, 1] (NaN counts as 1), redraws, returns the stored value.
    double set_fraction(double f);
    // `index` completed steps: the fraction index / steps.
    void set_step(int index);
    void set_labels(std::vector<std::string> labels);
    void draw();

    double frac = 0.0;

    int steps() const noexcept { return steps_; }

private:
    int steps_;
    FontDesc font_;
    std::string track_, fill_, pending_text_;
    std::vector<std::string> labels_;
};

}  // namespace mq::ui
