// Design tokens: the colours, sizes, gaps and radii that every widget and
// panel of the window reads. Colours are "#RRGGBB" texts as Tk takes them,
// sizes are pixels. A token defined as another stays tied to it; tokens
// that merely share a value are separate constants. Nothing ever changes
// them, so there is no theme switching and nothing to lock.
#pragma once

#include <string_view>

namespace mq::ui {

// --- colours
inline constexpr std::string_view BG = "#F4F8F8";
inline constexpr std::string_view SURFACE = "#FFFFFF";
inline constexpr std::string_view SURFACE_SOFT = "#E8F2F2";
inline constexpr std::string_view PRIMARY = "#137A75";
inline constexpr std::string_view PRIMARY_HOVER = "#0E605C";
inline constexpr std::string_view PRIMARY_SOFT = "#D0EDEC";
inline constexpr std::string_view SECONDARY = "#3A5A6B";
inline constexpr std::string_view TEXT = "#1A2E33";
inline constexpr std::string_view TEXT_2 = "#4A6570";
inline constexpr std::string_view TEXT_3 = "#8CA3A8";
inline constexpr std::string_view BORDER = "#E5ECEB";
inline constexpr std::string_view HAIRLINE = "#EEF3F2";
inline constexpr std::string_view INFO_BORDER = "#E5ECEB";
inline constexpr std::string_view SHADOW = "#E3EBEA";
inline constexpr std::string_view GOLD = "#A88D4A";
inline constexpr std::string_view SUCCESS = "#2E7D6B";
inline constexpr std::string_view ERROR = "#A94442";
inline constexpr std::string_view BTN_DISABLED_BG = "#DDE8E7";
inline constexpr std::string_view BTN_DISABLED_FG = "#8CA3A8";
inline constexpr std::string_view FIELD_BORDER = "#B8C9C9";
inline constexpr std::string_view SCROLLBAR_THUMB = "#C2CFCE";
inline constexpr std::string_view SCROLLBAR_THUMB_HOVER = "#A6B7B6";
inline constexpr std::string_view SCROLLBAR_TROUGH = BG;
inline constexpr std::string_view SCROLLBAR_ARROW = BG;
inline constexpr std::string_view SELECT_BORDER = FIELD_BORDER;
inline constexpr std::string_view SELECT_BORDER_FOCUS = PRIMARY;
inline constexpr std::string_view SELECT_ARROW = PRIMARY;
inline constexpr std::string_view SELECT_LIST_SEL_BG = PRIMARY;
inline constexpr std::string_view SELECT_LIST_SEL_FG = "#FFFFFF";

// --- sizes, in pixels
inline constexpr int PAGE_PAD = 32;
inline constexpr int CARD_GAP = 20;
inline constexpr int CARD_RADIUS = 12;
inline constexpr int CARD_PAD_X = 22;
inline constexpr int CARD_PAD_Y = 12;
inline constexpr int FIELD_GAP = 4;
inline constexpr int SECTION_GAP = 10;
inline constexpr int ROW_GAP = 3;
inline constexpr int HEADER_PAD_Y = 14;
inline constexpr int HEADER_GAP = 12;
inline constexpr int FOOTER_PAD_Y = 4;
inline constexpr int WIN_MIN_W = 1100;
inline constexpr int WIN_MIN_H = 720;
inline constexpr int MARK_SIZE = 48;
inline constexpr int BADGE_SIZE = 22;
inline constexpr int HAIRLINE_PAD = 4;
inline constexpr int CARD_REQ_W = 420;  // the most width a rounded card asks of its container

}  // namespace mq::ui
