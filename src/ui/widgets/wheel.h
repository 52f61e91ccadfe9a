// Mouse-wheel events of every window system as one number of pixels,
// positive downwards, 120 per notch. X11 reports a notch as button 4 (up)
// or 5 (down); Windows gives "<MouseWheel>" with a delta of about 120 per
// notch, macOS usually 1. Callers scroll a canvas whose -yscrollincrement
// is 1 by that many units.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/tk/interp.h"

namespace mq::ui {

inline constexpr int NOTCH_PX = 120;

// The pixels to scroll for an event with button number `num` and wheel
// delta `delta` (a decimal text, as Tk's %D gives it): button 4 gives
// -NOTCH_PX and 5 gives NOTCH_PX whatever the delta; otherwise a delta of
// magnitude below 10 is one notch in its own direction and a larger one
// passes through (nearest integer, ties to even), in both cases with its
// sign reversed. 0 for no delta, an empty or zero one, a text that is not
// a number and a delta that is not finite.
int wheel_pixels(std::optional<int> num, std::optional<std::string_view> delta);
int wheel_pixels(std::optional<int> num, double delta);
int wheel_pixels(const tk::Event& event);

// Binds `handler` on `widget` for "<MouseWheel>", "<Button-4>" and
// "<Button-5>", in that order, each beside the bindings already there;
// the bindings live as long as the widget. Returns 3. A failing bind
// throws TclError and leaves the later sequences unbound.
int bind_wheel(tk::Interp& tk, const std::string& widget, std::function<tk::Flow(const tk::Event&)> handler);

// Removes Tk's wheel bindings of every drop-down (the TCombobox class), so
// the wheel never changes a drop-down's value: over one it scrolls the
// page around it.
void keep_wheel_off_comboboxes(tk::Interp& tk);

}  // namespace mq::ui
