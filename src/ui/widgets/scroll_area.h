// A vertical scroll area: a frame whose canvas shows the content frame
// `inner` as its one window item, kept exactly as wide as the view and at
// least as tall. A themed scrollbar 9 pixels wide is laid over the
// canvas's right edge (placed, never packed, so nothing shifts) for as
// long as the content overflows, so a cut-off view shows that it scrolls.
// The area binds no wheel events: the window hands them to handle_wheel.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/widgets/theme.h"
#include "ui/widgets/widget.h"

namespace mq::ui {

inline constexpr int OVERLAY_BAR_WIDTH = 9;

class ScrollArea : public Widget {
public:
    ScrollArea(tk::Interp& tk, const std::string& parent, std::string bg = std::string(BG));

    const std::string& inner() const noexcept { return inner_; }
    // Scrolls by the event's wheel pixels when the pointer (its root
    // coordinates) is over the canvas or the content; true when it scrolled.
    bool handle_wheel(const tk::Event& e);
    // Re-measures the content: window item, scroll region, the bar's need.
    void refresh_layout();
    void scroll_to_top();

    // Internal steps, public for tests.
    void relayout(std::optional<std::pair<int, int>> size = std::nullopt);
    void sync_region();
    void on_scroll(const std::string& first, const std::string& last);
    void reveal_bar();
    void hide_bar();
    bool in_area(const tk::Event& e);

    const std::string& canvas() const noexcept { return cv_; }
    const std::string& scrollbar() const noexcept { return vsb_; }
    bool bar_shown() const noexcept { return bar_shown_; }
    bool bar_needed() const noexcept { return bar_needed_; }

private:
    bool bar_shown_ = false;
    bool bar_needed_ = false;
    std::string cv_, vsb_, inner_, win_;
};

}  // namespace mq::ui
