#include "engine/observations/ieee_captions_refs.h"

#include <string>

#include "core/text.h"

namespace mq::engine::observations {

std::int64_t roman_to_int(std::optional<std::string_view> s) {
    constexpr std::u32string_view letters = U"IVXLCDM";
    constexpr std::int64_t values[] = {1, 5, 10, 50, 100, 500, 1000};
    std::u32string numeral = text::to_u32(text::upper(text::strip(s.value_or(""))));
    std::int64_t total = 0;
    std::int64_t previous = 0;
    for (auto it = numeral.rbegin(); it != numeral.rend(); ++it) {
        std::size_t k = letters.find(*it);
        if (k == std::u32string_view::npos) return 0;
        if (values[k] < previous) {
            total -= values[k];
        } else {
            total += values[k];
            previous = values[k];
        }
    }
    return total;
}

}  // namespace mq::engine::observations
