// Font roles: the nineteen named roles in which the window draws its texts,
// each with a family, a size in points and a weight per interface language,
// and the rule that turns a role table family (a Windows font) into one the
// running system has. Pure data and functions: whoever knows the installed
// families (the toolkit) passes them in, so nothing here needs a display.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ordered_map.h"

namespace mq::ui {

inline constexpr std::string_view F_BRAND = "F_BRAND";
inline constexpr std::string_view F_TITLE = "F_TITLE";
inline constexpr std::string_view F_DIALOG_TITLE = "F_DIALOG_TITLE";
inline constexpr std::string_view F_HDR = "F_HDR";
inline constexpr std::string_view F_CARD_HDR = "F_CARD_HDR";
inline constexpr std::string_view F_STAT = "F_STAT";
inline constexpr std::string_view F_ICON = "F_ICON";
inline constexpr std::string_view F_SUB = "F_SUB";
inline constexpr std::string_view F_LABEL = "F_LABEL";
inline constexpr std::string_view F_SUBTITLE = "F_SUBTITLE";
inline constexpr std::string_view F_BODY = "F_BODY";
inline constexpr std::string_view F_HELP = "F_HELP";
inline constexpr std::string_view F_SMALL = "F_SMALL";
inline constexpr std::string_view F_SMALL_B = "F_SMALL_B";
inline constexpr std::string_view F_BTN = "F_BTN";
inline constexpr std::string_view F_BTN_S = "F_BTN_S";
inline constexpr std::string_view F_STEP_N = "F_STEP_N";
inline constexpr std::string_view F_FOOT = "F_FOOT";
inline constexpr std::string_view F_MONO = "F_MONO";

// The role names in table order, F_BRAND first and F_MONO last.
inline constexpr std::array<std::string_view, 19> FONT_NAMES{
    F_BRAND, F_TITLE, F_DIALOG_TITLE, F_HDR,     F_CARD_HDR, F_STAT,  F_ICON,
    F_SUB,   F_LABEL, F_SUBTITLE,     F_BODY,    F_HELP,     F_SMALL, F_SMALL_B,
    F_BTN,   F_BTN_S, F_STEP_N,       F_FOOT,    F_MONO};

// One role in one language: family, size in points, "bold" or "normal".
struct FontSpec {
    std::string family;
    int size = 0;
    std::string weight;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Role name -> spec, in FONT_NAMES order.
using FontSpecMap = OrderedMap<std::string, FontSpec>;

// The installed family names as the toolkit reports them; absent when not
// known.
using InstalledFamilies = std::optional<std::span<const std::string>>;

// The running system as the font substitutes name it: "Windows", "Darwin"
// (macOS) or "Linux" (anything else Unix-like counts as "Linux").
std::string_view platform_system() noexcept;

// The alternatives tried for a substitute, starting with the name itself;
// empty for any other name.
std::span<const std::string_view> _probe_names(std::string_view family) noexcept;

// The family to use for a role table family on `system`. Without a list of
// installed families: the system's substitute, or `family` itself (Windows,
// an unknown system, a family outside the table). With one: the first
// installed of `family`, its substitute and the substitute's alternatives
// (the family's own when it has no substitute); when none is installed, the
// substitute or `family`. Names compare exactly.
std::string resolve_family(std::string_view family, const InstalledFamilies& available = std::nullopt,
                           std::string_view system = platform_system());

// Every role of `lang` (an unsupported code counts as "en") with its family
// resolved against `available` and its weight filled in.
FontSpecMap font_spec(std::string_view lang, const InstalledFamilies& available = std::nullopt,
                      std::string_view system = platform_system());

// font_spec without a list of installed families: what modal dialogs hand
// straight to the toolkit.
FontSpecMap resolve_font_spec(std::string_view lang);

}  // namespace mq::ui
