#include <gtest/gtest.h>

#include "cli/text_wrap.h"

namespace mq::cli {
namespace {

TEST(TextWrap, BreaksAtSpacesHyphensAndInsideLongWords) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"  one   two\tthree \n", 80, {"one two three"}},
        {"", 10, {}},
        {"   ", 10, {}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"default APA-Student", 12, {"default APA-", "Student"}},
        // No break after a hyphen that follows a single letter or precedes a digit.
        {"x a-bc", 4, {"x", "a-bc"}},
        {"ab-12 z", 5, {"ab-12", "z"}},
        {"integration/automation)", 20, {"integration/automati", "on)"}},
        // Code points, not bytes, are counted.
        {"\u00e9\u00e9\u00e9 \u00e9\u00e9", 6, {"\u00e9\u00e9\u00e9 \u00e9\u00e9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrap_text(c.text, c.width), c.lines);
    }
}

}  // namespace
}  // namespace mq::cli
