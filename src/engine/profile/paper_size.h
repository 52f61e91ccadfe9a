// The known paper sizes and orientation-independent paper identification.
//
// The table is shared by the whole system: the reader names the measured
// page with it, the template comment parser identifies a size given as width
// and height, and the fixer and the review dialog offer and write its sizes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mq::engine {

// One paper size, portrait: the width is the short side. The inches
// identify a measured page; the twips are the exact sides Word writes for
// the paper (A4's 210 x 297 mm is 11906 x 16838, not 8.27 x 11.69 in).
struct PaperSize {
    std::string_view name;
    double width_in;
    double height_in;
    int width_twips;
    int height_twips;
};

// "Letter", "A4", "Legal", "A5", in this order; candidates are tried in it.
inline constexpr std::array<PaperSize, 4> PAPER_SIZES{{
    {"Letter", 8.5, 11.0, 12240, 15840},
    {"A4", 8.27, 11.69, 11906, 16838},
    {"Legal", 8.5, 14.0, 12240, 20160},
    {"A5", 5.83, 8.27, 8391, 11906},
}};

// The largest difference per side, in inches, at which a page still matches.
inline constexpr double PAPER_TOL_IN = 0.06;

// The table row of that name, or nullptr.
const PaperSize* find_paper_size(std::string_view name) noexcept;

// (short side, long side): landscape and portrait give the same pair.
std::pair<double, double> normalize_paper_dims(double width_in, double height_in) noexcept;

// The name of the first PAPER_SIZES row whose short and long sides both lie
// within PAPER_TOL_IN of the page's; absent when either side is absent or no
// row matches. Differences are compared as binary doubles, so a page exactly
// 0.06 inch off usually does not match.
std::optional<std::string> identify_paper_size(std::optional<double> width_in,
                                               std::optional<double> height_in) noexcept;

// English name of the page: the paper name when one matches, "unknown" when a
// side is absent, else "non-standard (W x H in)" with the width and height as
// given (not normalised), two decimals each.
std::string describe_paper_size(std::optional<double> width_in, std::optional<double> height_in);

}  // namespace mq::engine
