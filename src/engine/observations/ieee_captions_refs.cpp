#include "engine/observations/ieee_captions_refs.h"

#include <string>

#include "core/text.h"

namespace mq::engine::observations {

std::int64_t roman_to_int(std::optional<std::string_view> s) {
    std::u32string letters = text::to_u32(text::upper(text::strip(s.value_or(""))));
    std::int64_t total = 0;
    std::int64_t previous = 0;
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        std::int64_t value = 0;
        switch (*it) {
            case U'I': value = 1; break;
            case U'V': value = 5; break;
            case U'X': value = 10; break;
            case U'L': value = 50; break;
            case U'C': value = 100; break;
            case U'D': value = 500; break;
            case U'M': value = 1000; break;
            default: return 0;
        }
        if (value < previous) {
            total -= value;
        } else {
            total += value;
            previous = value;
        }
    }
    return total;
}

}  // namespace mq::engine::observations
