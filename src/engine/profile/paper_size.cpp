/*
 * Matches page dimensions against a fixed table of paper sizes and words the result.
 */
#include "engine/profile/paper_size.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace mq::engine {

// The match is exact and case-sensitive. The pointer refers to the constant table, so it stays
// valid and the caller must not free it.
const PaperSize* find_paper_size(std::string_view name) noexcept {
    for (const auto& row : PAPER_SIZES) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

std::pair<double, double> normalize_paper_dims(double width_in, double height_in) noexcept {
    return {std::min(width_in, height_in), std::max(width_in, height_in)};
}

std::optional<std::string> identify_paper_size(std::optional<double> width_in,
                                               std::optional<double> height_in) noexcept {
    if (!width_in || !height_in) return std::nullopt;
    // A landscape 11.69 x 8.27 page becomes (8.27, 11.69); Letter fails by 0.23 on the short side,
    // and A4 matches.
    const auto [shorter, longer] = normalize_paper_dims(*width_in, *height_in);
    for (const auto& row : PAPER_SIZES) {
        if (std::fabs(shorter - row.width_in) <= PAPER_TOL_IN &&
            std::fabs(longer - row.height_in) <= PAPER_TOL_IN) {
            return std::string(row.name);
        }
    }
    return std::nullopt;
}

std::string describe_paper_size(std::optional<double> width_in, std::optional<double> height_in) {
    if (auto name = identify_paper_size(width_in, height_in)) return *name;
    // An empty name can mean an absent side or no match; this test separates them before the sides
    // are dereferenced.
    if (!width_in || !height_in) return "unknown";
    return "non-standard (" + format_fixed(*width_in, 2) + " x " + format_fixed(*height_in, 2) + " in)";
}

}  // namespace mq::engine
