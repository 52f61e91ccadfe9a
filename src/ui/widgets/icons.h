// Fifteen line icons drawn as ordinary canvas items: the fallback wherever
// no PNG picture is found for an icon name. Each icon is authored on a
// 24-unit grid (centre 12, 12) and scaled to `size`; strokes keep their
// pixel width at every size.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::ui {

inline constexpr std::array<std::string_view, 15> ICON_NAMES{
    "doc",    "quote",  "bank", "code",  "gear",  "sliders", "bulb", "shield",
    "search", "wrench", "cloud", "mail", "globe", "chevron", "cap"};

// Draws icon `name` (case-sensitive, one of ICON_NAMES) on canvas `cv`,
// centred on (cx, cy) in a `size` square, stroked in `color` at `width`
// pixels, every item carrying `tags`. False, with nothing drawn, for an
// unknown name; false too when Tk refuses an item (those already made
// stay). Creates items only, never deletes.
bool draw_icon(tk::Interp& tk, const std::string& cv, std::string_view name, double cx, double cy, double size,
               const std::string& color, int width = 2, const std::vector<std::string>& tags = {});

}  // namespace mq::ui
