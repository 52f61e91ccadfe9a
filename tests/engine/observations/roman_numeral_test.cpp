/*
 * Checks that `roman_to_int` adds up numerals in any form, well formed or not, and gives 0 for
 * everything else.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/observations/ieee_captions_refs.h"

namespace mq::engine::observations {
namespace {

TEST(RomanToInt, ValuesEveryFormByTheBackwardWalk) {
    struct Case {
        std::optional<std::string> text;
        std::int64_t value;
    };
    // A letter is subtracted when a greater one stands to its right: "IIX" is 10 - 1 - 1 = 8 and
    // "IC" is 100 - 1 = 99. Outer spaces are trimmed, but an inner one makes the result 0.
    const Case cases[] = {
        {"XIV", 14}, {" XIV ", 14}, {"MCMXCIV", 1994}, {"iv", 4}, {"IIII", 4}, {"IC", 99},
        {"VX", 5},   {"IIX", 8},    {"MIX", 1009},     {"", 0},   {"   ", 0},  {std::nullopt, 0},
        {"X V", 0},  {"XIIA", 0},   {"12", 0},         {"Ⅻ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(roman_to_int(c.text ? std::optional<std::string_view>(*c.text) : std::nullopt), c.value);
    }
}

}  // namespace
}  // namespace mq::engine::observations
