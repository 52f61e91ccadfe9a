// A panel in a rounded, bordered, shadowed card. The card draws its shape
// on a canvas behind the content frame `inner`, asks its container for the
// content's size (at most CARD_REQ_W wide) and keeps `inner` as wide as
// the card's inside and at least as tall. Once laid out the card sets the
// size of `inner`, so callers call refresh() after changing the content.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/widgets/theme.h"
#include "ui/widgets/widget.h"

namespace mq::ui {

struct RoundCardOptions {
    int radius = CARD_RADIUS;
    std::string fill{SURFACE};  // body colour, also the background of inner
    std::string border{BORDER};
    bool shadow = true;
    int padx = CARD_PAD_X;
    int pady = CARD_PAD_Y;
    std::optional<std::string> bg;  // around the shape; the parent's -bg when absent or empty
    int min_height = 0;
    bool dashed = false;
};

class RoundCard : public Widget {
public:
    RoundCard(tk::Interp& tk, const std::string& parent, RoundCardOptions options = {});

    const std::string& inner() const noexcept { return inner_; }
    // Re-measures the content and redraws; call after content changes.
    void refresh();

    // Internal steps, public for the window's relayout and for tests.
    void sync_request();
    void relayout(std::optional<std::pair<int, int>> size = std::nullopt);
    void draw(int w, int h);

    const std::string& canvas() const noexcept { return cv_; }
    std::pair<int, int> requested() const noexcept { return req_; }
    int draw_count() const noexcept { return draws_; }

private:
    int radius_;
    std::string fill_, border_;
    bool shadow_, dashed_;
    int padx_, pady_, min_h_;
    std::pair<int, int> req_{0, 0};
    std::optional<std::pair<int, int>> last_draw_;
    std::string cv_, inner_;
    std::string win_;
    tk::Timer idle_;
    int draws_ = 0;
};

}  // namespace mq::ui
