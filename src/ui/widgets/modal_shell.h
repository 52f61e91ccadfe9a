// The frame of every dialog: a fixed-size toplevel over its parent whose
// face is a white rounded card with a border and a faint shadow, holding
// a title, a body frame (`content`) that the caller fills, and an action
// bar. The body scrolls inside the dialog when it is taller than the
// dialog: the scrollbar is packed beside the canvas only while needed,
// with a few pixels of hysteresis so it cannot flicker. With sticky
// actions the bar is pinned below the canvas and never scrolls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/widgets/round_button.h"
#include "ui/widgets/widget.h"

namespace mq::ui {

struct ModalShellOptions {
    int width = 600;
    std::optional<int> height;      // 400 and a quarter down the parent when absent or 0
    std::optional<std::string> bg;  // BG when absent or empty
    bool sticky_actions = false;
    TkOptions extra;                // passed to the toplevel's creation
};

class ModalShell : public Widget {
public:
    ModalShell(tk::Interp& tk, const std::string& parent, const std::string& title, ModalShellOptions options = {});

    // The body frame; the caller packs or grids the dialog's body into it.
    const std::string& content() const noexcept { return content_; }
    void show_separator();
    // Re-measures the body: window item, scroll region, the scrollbar.
    // Call after changing the body or the dialog's geometry.
    void refresh_layout();
    // Throws std::runtime_error "Modal already has a primary action" on a second call.
    RoundButton& add_primary_action(const std::string& text, RoundButton::Action command = {});
    RoundButton& add_secondary_action(const std::string& text, RoundButton::Action command = {});
    // Without a command the button closes (destroys) the dialog.
    RoundButton& add_cancel_action(const std::string& text, RoundButton::Action command = {});

    // What the window's dialog fitting measures.
    const std::string& inner() const noexcept { return inner_; }
    bool sticky() const noexcept { return sticky_; }
    const std::string& button_bar() const noexcept { return button_bar_; }

    // Internal steps, public for tests.
    void draw(std::optional<std::pair<int, int>> size = std::nullopt);
    void sync_scroll(int w, int h);
    void on_scroll(const std::string& first, const std::string& last);
    tk::Flow on_wheel(const tk::Event& e);

    const std::string& canvas() const noexcept { return cv_; }
    const std::string& scrollbar() const noexcept { return sb_; }
    const std::string& separator() const noexcept { return separator_; }
    const std::string& title_label() const noexcept { return title_lbl_; }
    RoundButton* primary_button() const noexcept { return primary_btn_.get(); }
    const std::vector<std::unique_ptr<RoundButton>>& secondary_buttons() const noexcept { return secondary_btns_; }

    // "WxH+X+Y" for a dialog of `width` x `height` (400 high and a quarter
    // down when no height) over a parent at (px, py) of pw x ph.
    static std::string placement(int width, std::optional<int> height, int px, int py, int pw, int ph);

private:
    void center();
    std::unique_ptr<RoundButton> add_action(const std::string& text, RoundButton::Action command,
                                            const char* style, std::string_view font_role, int pad_left);

    bool sticky_;
    int width_;
    std::optional<int> height_;
    std::string parent_;
    std::unique_ptr<RoundButton> primary_btn_;
    std::vector<std::unique_ptr<RoundButton>> secondary_btns_;
    std::string button_bar_, bar_pad_, cv_, sb_, inner_, win_, title_lbl_, separator_, content_;
    bool relaying_ = false;
    bool separator_shown_ = false;
};

}  // namespace mq::ui
