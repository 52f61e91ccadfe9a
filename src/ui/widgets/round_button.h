// The window's push button: a rounded shape drawn on a canvas in one of
// three styles ("primary", "secondary", "ghost"), with a hover look, a
// disabled look, an optional icon before the caption and activation by
// mouse button 1, Return or space. Callers drive it through set_text,
// set_enabled, set_action and set_visible, and place it with pack (which
// remembers its options so that set_visible can put it back in place).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/services/icon_loader.h"
#include "ui/widgets/widget.h"

namespace mq::ui {

struct ButtonStyle {
    std::string_view name;
    std::optional<std::string_view> fill;
    std::string_view text;
    std::optional<std::string_view> border;
    std::optional<std::string_view> hover;
};

// Style name -> fill, caption colour, border, hover fill; no value is not drawn.
extern const std::array<ButtonStyle, 3> STYLES;

// Pack options as option name (without the dash) and value, in order.
using PackOptions = std::vector<std::pair<std::string, tk::Obj>>;

struct RoundButtonOptions {
    std::string style = "primary";  // any other name than a STYLES key gives "primary"
    FontDesc font;                  // Tk's default font when absent
    int radius = 9;
    int height = 52;
    int padx = 20;
    std::optional<std::string> bg;  // the parent's -bg when absent or empty
    std::optional<std::string> icon;
    // Where PNG icons come from; without one the vector icon is drawn.
    icon_loader::IconLoader* icons = nullptr;
};

class RoundButton : public Widget {
public:
    using Action = std::function<void()>;

    RoundButton(tk::Interp& tk, const std::string& parent, std::string text, Action command = {},
                RoundButtonOptions options = {});

    // Packs the frame with `options` and remembers them (an earlier anchor
    // included is dropped).
    void pack(PackOptions options);
    // The widget the frame goes before when set_visible packs it again;
    // no value keeps the earlier anchor.
    void pack_anchor(const std::optional<std::string>& widget);
    void set_text(const std::string& text);
    // Another icon before the caption (none or empty: no icon); redraws.
    void set_icon(const std::optional<std::string>& icon);
    const std::optional<std::string>& icon() const noexcept { return icon_; }
    const std::string& text() const noexcept { return text_; }
    void set_action(Action command) { command_ = std::move(command); }
    void set_enabled(bool enabled);
    bool enabled() const noexcept { return enabled_; }
    void set_visible(bool visible);
    bool visible() const noexcept { return visible_; }
    // Clears the canvas and draws the button from its current state.
    void draw();

    void on_enter();
    void on_leave();
    void on_click();

    const std::string& canvas() const noexcept { return cv_; }
    bool hovered() const noexcept { return hover_; }
    const PackOptions& pack_options() const noexcept { return pack_opts_; }
    // The requested canvas width: max(24, caption + 26 with an icon + 2 padx).
    int fit_width() const;

private:
    const ButtonStyle& style() const;
    void set_cursor(const char* cursor);

    std::string style_;
    int radius_, h_, padx_;
    FontDesc font_;
    std::string text_;
    std::optional<std::string> icon_;
    icon_loader::IconLoader* icons_;
    std::shared_ptr<tk::Photo> photo_;
    Action command_;
    bool enabled_ = true;
    bool hover_ = false;
    bool visible_ = true;
    PackOptions pack_opts_{{"fill", tk::Obj("x")}};
    std::string cv_;
    tk::Timer flush_;
};

}  // namespace mq::ui
