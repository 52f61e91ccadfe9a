/*
 * Checks is_scale_line, which judges from a bare string, with no document or formatting, whether a
 * line is a row of answer choices or ordinary text.
 */
#include "engine/formatting/scale_line.h"

#include <gtest/gtest.h>

namespace mq::engine::formatting {
namespace {

TEST(ScaleLine, AnswerScalesAndRunningText) {
    struct Case {
        const char* text;
        bool scale;
    };
    // Near misses mark the limits. "1 2 3 4 5" is a scale but "1 2" is too short. A tab between
    // words is not enough, since "Yes\tNo" fails, while the same words behind box marks pass.
    // Scale wording inside a sentence does not count.
    const Case cases[] = {
        {"1 2 3 4 5", true},
        {"1 \u2013 2 \u2013 3 \u2013 4 \u2013 5", true},
        {"(1)\t(2)\t(3)\t(4)", true},
        {"Strongly disagree \u2026 Strongly agree", true},
        {"1 = Strongly disagree, 2 = Disagree, 3 = Neutral, 4 = Agree, 5 = Strongly agree", true},
        {"Very dissatisfied\tVery satisfied", true},
        {"Strongly agree\tAgree\tDisagree", true},
        {"\u2610 Yes \u2610 No", true},
        {"\u25CB Daily  \u25CB Weekly  \u25CB Never", true},
        {"Never\tSometimes\tOften\tAlways", true},
        // Running text and other short lines stay in the body.
        {"10/09/22", false},
        {"1 2", false},
        {"Most respondents strongly agree.", false},
        {"The scale ran from strongly disagree to strongly agree. Most chose the middle.", false},
        {"Figure 1", false},
        {"Yes\tNo", false},
        {"The first cell of the row\tholds a long explanation of the answer", false},
        {"", false},
    };
    // The text is printed on failure because the rows carry no label.
    for (const Case& c : cases) EXPECT_EQ(is_scale_line(c.text), c.scale) << c.text;
}

}  // namespace
}  // namespace mq::engine::formatting
