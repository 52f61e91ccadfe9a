/*
 * Builds the font description of every role for a language and turns Windows family names into
 * ones suited to the running system. font_spec picks one of two constant tables and sends each
 * row's family through resolve_family, which tries the family itself, its substitute for the
 * system and then that substitute's alternatives. Nothing is remembered between calls, and the
 * system name and installed list are arguments, so the Linux result can be computed on Windows.
 */
#include "ui/services/font_roles.h"

#include <algorithm>

#include "ui/services/langs.h"

namespace mq::ui {
namespace {

struct RoleEntry {
    std::string_view role;
    std::string_view family;
    int size;
    bool bold;
};

// Both tables hold the roles of FONT_NAMES in that order.
constexpr std::array<RoleEntry, 19> FONT_SPEC_EN{{
    {F_BRAND, "Georgia", 22, true},
    {F_TITLE, "Georgia", 17, true},
    {F_DIALOG_TITLE, "Georgia", 14, true},
    {F_HDR, "Georgia", 12, true},
    {F_CARD_HDR, "Segoe UI", 14, true},
    {F_STAT, "Segoe UI", 10, false},
    {F_ICON, "Georgia", 12, true},
    {F_SUB, "Segoe UI", 11, false},
    {F_LABEL, "Segoe UI", 10, true},
    {F_SUBTITLE, "Segoe UI", 10, false},
    {F_BODY, "Segoe UI", 10, false},
    {F_HELP, "Segoe UI", 9, false},
    {F_SMALL, "Segoe UI", 9, false},
    {F_SMALL_B, "Segoe UI", 9, true},
    {F_BTN, "Segoe UI", 11, true},
    {F_BTN_S, "Segoe UI", 10, false},
    {F_STEP_N, "Segoe UI", 9, true},
    {F_FOOT, "Segoe UI", 9, false},
    {F_MONO, "Consolas", 9, false},
}};

// Chinese counterpart of the table above, with each role at least one point smaller: F_BRAND has
// 16 against 22, F_BODY 9 against 10. F_MONO keeps Consolas.
constexpr std::array<RoleEntry, 19> FONT_SPEC_ZH{{
    {F_BRAND, "KaiTi", 16, true},
    {F_TITLE, "KaiTi", 15, true},
    {F_DIALOG_TITLE, "KaiTi", 12, true},
    {F_HDR, "KaiTi", 11, true},
    {F_CARD_HDR, "Microsoft YaHei", 12, true},
    {F_STAT, "Microsoft YaHei", 9, false},
    {F_ICON, "KaiTi", 11, true},
    {F_SUB, "Microsoft YaHei", 10, false},
    {F_LABEL, "Microsoft YaHei", 9, true},
    {F_SUBTITLE, "Microsoft YaHei", 9, false},
    {F_BODY, "Microsoft YaHei", 9, false},
    {F_HELP, "Microsoft YaHei", 8, false},
    {F_SMALL, "Microsoft YaHei", 8, false},
    {F_SMALL_B, "Microsoft YaHei", 8, true},
    {F_BTN, "Microsoft YaHei", 10, true},
    {F_BTN_S, "Microsoft YaHei", 9, false},
    {F_STEP_N, "Microsoft YaHei", 8, true},
    {F_FOOT, "Microsoft YaHei", 8, false},
    {F_MONO, "Consolas", 8, false},
}};

// Substitutes of the table families; Windows uses the families as they are.
struct FamilyFallback {
    std::string_view family;
    std::string_view on_darwin;
    std::string_view on_linux;
};

// Every family used in the two role tables needs a row here; a family without one keeps its
// Windows name on all systems. A substitute may equal the family, as Georgia does on Darwin.
constexpr std::array<FamilyFallback, 5> FAMILY_FALLBACK{{
    {"Georgia", "Georgia", "Noto Serif"},
    {"Segoe UI", "Helvetica Neue", "Noto Sans"},
    {"Consolas", "Menlo", "DejaVu Sans Mono"},
    {"KaiTi", "STKaiti", "Noto Serif CJK SC"},
    {"Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC"},
}};

// Each probe list opens with the substitute it belongs to. resolve_family has already tested that
// name by then, so the repeat changes nothing.
constexpr std::array<std::string_view, 4> PROBE_NOTO_SERIF{"Noto Serif", "Liberation Serif", "DejaVu Serif",
                                                           "Times New Roman"};
constexpr std::array<std::string_view, 3> PROBE_NOTO_SANS{"Noto Sans", "Liberation Sans", "DejaVu Sans"};
constexpr std::array<std::string_view, 3> PROBE_MONO{"DejaVu Sans Mono", "Liberation Mono", "Courier New"};
constexpr std::array<std::string_view, 4> PROBE_STKAITI{"STKaiti", "Kaiti SC", "Songti SC", "STSong"};
constexpr std::array<std::string_view, 4> PROBE_PINGFANG{"PingFang SC", "Heiti SC", "Hiragino Sans GB",
                                                         "Arial Unicode MS"};
// Both CJK lists end in the plain Noto family that the English table falls back to, tried after
// the Chinese ones.
constexpr std::array<std::string_view, 4> PROBE_CJK_SERIF{"Noto Serif CJK SC", "Source Han Serif SC",
                                                          "AR PL UMing CN", "Noto Serif"};
constexpr std::array<std::string_view, 4> PROBE_CJK_SANS{"Noto Sans CJK SC", "Source Han Sans SC",
                                                         "WenQuanYi Micro Hei", "Noto Sans"};

// Absent means "keep the family": on Windows, on an unknown system name and for a family outside
// the table. resolve_family relies on telling this apart from a substitute that was found.
std::optional<std::string_view> substitute(std::string_view family, std::string_view system) {
    for (const auto& row : FAMILY_FALLBACK) {
        if (row.family != family) continue;
        if (system == "Darwin") return row.on_darwin;
        if (system == "Linux") return row.on_linux;
        return std::nullopt;
    }
    return std::nullopt;
}

bool installed(std::span<const std::string> available, std::string_view name) {
    return std::find(available.begin(), available.end(), name) != available.end();
}

}  // namespace

std::string_view platform_system() noexcept {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "Darwin";
#else
    return "Linux";
#endif
}

// Keyed by substitute names, not by role table families: "Noto Sans" has a list, while "Segoe UI"
// and "Menlo" give an empty span. The spans view constants, so they stay valid after the call.
std::span<const std::string_view> _probe_names(std::string_view family) noexcept {
    if (family == "Noto Serif") return PROBE_NOTO_SERIF;
    if (family == "Noto Sans") return PROBE_NOTO_SANS;
    if (family == "DejaVu Sans Mono") return PROBE_MONO;
    if (family == "STKaiti") return PROBE_STKAITI;
    if (family == "PingFang SC") return PROBE_PINGFANG;
    if (family == "Noto Serif CJK SC") return PROBE_CJK_SERIF;
    if (family == "Noto Sans CJK SC") return PROBE_CJK_SANS;
    return {};
}

// The order of the tests is the order of preference. For "KaiTi" on Linux with only "Noto Serif"
// installed, the family and its substitute "Noto Serif CJK SC" both miss, and the fourth probe
// name gives "Noto Serif".
std::string resolve_family(std::string_view family, const InstalledFamilies& available, std::string_view system) {
    std::optional<std::string_view> sub = substitute(family, system);
    std::string_view fallback = sub.value_or(family);
    // An absent list means unknown, so nothing can be tested. A present but empty list fails each
    // test below and ends at the same fallback.
    if (!available) return std::string(fallback);
    if (installed(*available, family)) return std::string(family);
    if (sub && installed(*available, *sub)) return std::string(*sub);
    for (std::string_view name : _probe_names(fallback))
        if (installed(*available, name)) return std::string(name);
    // This name is known not to be installed; the choice of a real font is left to the toolkit.
    return std::string(fallback);
}

FontSpecMap font_spec(std::string_view lang, const InstalledFamilies& available, std::string_view system) {
    // Both arrays must keep the same length, as the conditional binds one reference to either of
    // them.
    const auto& table = supported_lang(lang) == "zh" ? FONT_SPEC_ZH : FONT_SPEC_EN;
    FontSpecMap out;
    // Filling the map in table order is what gives callers the FONT_NAMES order.
    for (const RoleEntry& e : table)
        out[std::string(e.role)] = FontSpec{resolve_family(e.family, available, system), e.size,
                                            e.bold ? "bold" : "normal"};
    return out;
}

FontSpecMap resolve_font_spec(std::string_view lang) { return font_spec(lang); }

}  // namespace mq::ui
