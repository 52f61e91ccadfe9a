/*
 * Feeds single sentences to number_citations_in_text with the length of the reference list, and
 * checks the counts per notation, the example kept and the verdict of cites().
 */
#include "engine/structure/number_citations.h"

#include <gtest/gtest.h>

namespace mq::engine::structure {
namespace {

// What counts as a citation by number in a list of ten entries.
TEST(NumberCitations, ReadsCitationsAndPassesOverOtherNumbers) {
    struct Case {
        const char* text;
        int bracketed, parenthesised, superscript;
    };
    // A bracket counts once however many numbers it holds, so the first row gives 3 and not 6.
    // With ten entries, 12 and 2019 are out of range.
    const Case cases[] = {
        {"Earlier work [2] and [1\u20133] and [4, 7] agree.", 3, 0, 0},
        {"Several studies (1-5) agree; one (8) does not.", 0, 2, 0},
        {"Shown before.\u00B9 And again\u00B2", 0, 0, 2},
        // Outside the list's range, not numbers, or numbering something else.
        {"The grid holds [12] cells and [2a] marks.", 0, 0, 0},
        {"(1) First the step, then Equation (2), steps (3) and case (4).", 0, 0, 0},
        {"The plot covers 40 m\u00B2 and x\u00B2.", 0, 0, 0},
        {"Published in (2019) by the press.", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberCitations got = number_citations_in_text(c.text, 10);
        EXPECT_EQ(got.bracketed, c.bracketed);
        EXPECT_EQ(got.parenthesised, c.parenthesised);
        EXPECT_EQ(got.superscript, c.superscript);
    }
    EXPECT_TRUE(number_citations_in_text("As shown [3].", 10).cites());
    // One number in parentheses is too weak a sign, though one in brackets is enough.
    EXPECT_FALSE(number_citations_in_text("One study (3) only.", 10).cites());
    EXPECT_EQ(number_citations_in_text("As shown [3].", 10).example, "[3]");
    // With an empty list no number can name an entry.
    EXPECT_FALSE(number_citations_in_text("As shown [3].", 0).cites());
}

}  // namespace
}  // namespace mq::engine::structure
