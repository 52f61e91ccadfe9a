#include "engine/locators/reference_tests.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::engine::locators {
namespace {

struct TextCase {
    std::string text;
    bool expected;
};

TEST(ReferenceEntryShape, EachTestInOrder) {
    const TextCase cases[] = {
        {"", false},
        {"   \u00a0 ", false},
        {"[1] A. Author, Title", true},
        {"[ 3 ]x", true},
        {"x [1] later", false},                                      // bracket not at the start
        {"Smith (2020a) says", true},                                // parenthesised year with a letter
        {"Smith (2020ab) says", false},                              // two letters
        {"Smith (1899)", false},                                     // year out of range
        {"abcdefghij klmnop qrs 1999", true},                        // 26 characters, year as a word
        {"abcdefghij klmnop qr 1999", false},                        // exactly 25 characters
        {"abcdefghij klmnop qrstuv 2019a", false},                   // year runs into a letter
        {"abcdefghij klmnop qrstuv 20190", false},                   // year runs into a digit
        {"see DOI: 10.1000/xyz", true},                              // any case
        {"at https://example.org", true},
        {"Retrieved from the archive", true},
        {"retrieved from the archive", true},
        {"Smith, J. Title of work. Publisher", true},                // two full stops, capital
        {"smith, J. Title of work. Publisher", false},               // lower-case first letter
        {"1mith, J. Title of work. Publisher", false},               // digit first
        {"Ábc, J. Title of work. Publisher", true},                  // Unicode upper case
        {"Smith, J. Title of work, Publisher", false},               // one full stop
        {"A. B. C.", false},                                         // too short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looks_like_reference_entry(c.text), c.expected);
    }
}

TEST(ReferenceHeadingText, MarkersLengthAndCase) {
    const TextCase cases[] = {
        {"References", true},
        {"参考文献", true},
        {"  参考资料  ", true},
        {"引用文献", true},
        {"REFERENCE LIST", true},
        {"Works Cited", true},
        {"Bibliography", true},
        {"References and Notes", true},
        {"Reference", false},
        {"", false},
        {"The references of this study are given here", false},  // 43 characters
        {"12345678901234567890123456789 references", true},         // exactly 40
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_ref_heading_text(c.text), c.expected);
    }
}

TEST(QuotedParagraph, OpenerFirstAndAnyCloserLater) {
    const TextCase cases[] = {
        {"\u201CTo be\u201D, he said", true},
        {"\u201CThe firm's ability", true},  // an apostrophe closes
        {"The firm's \"ability\"", false},   // starts with a letter
        {"\"", false},
        {"\"\"", true},
        {"\u300C\u5F15\u7528\u300D", true},
        {"  \u00ABquoted\u00BB  ", true},
        {"\u2018only an opener", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_quoted_paragraph(c.text), c.expected);
    }
    EXPECT_FALSE(is_quoted_paragraph(std::nullopt));
}

}  // namespace
}  // namespace mq::engine::locators
