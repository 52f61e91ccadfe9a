#include "engine/locators/running_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;

std::vector<bool> entries_of(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& l : lines) body += para(l);
    docx::Document doc = open(testing::DocxBuilder().body(body));
    return typed_entry_lines(doc.paragraphs());
}

// Two lines opening with each kind of label are entries; a line that only
// looks like one nearby (a word, a capital without its mark) is not, and
// a Chinese note label marks its line alone.
TEST(TypedEntryLines, RunsOfEachLabelKindAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"bracketed", {"[1] First source.", "[2] Second source."}, {true, true}},
        {"parenthesised", {"(a) First point", "(b) Second point"}, {true, true}},
        {"numbered", {"1. First step", "2) Second step"}, {true, true}},
        {"lettered", {"A. First choice", "b) Second choice"}, {true, true}},
        {"bulleted", {"- one item", "* another item"}, {true, true}},
        {"dashes and bullets outside ASCII", {"\u2022 one item", "\u2014 another item"}, {true, true}},
        {"full-width digits", {"\uff11. first", "\uff12. second"}, {true, true}},
        {"Chinese note label alone", {"\u2460 \u6ce8\u91ca", "Running text follows here."}, {true, false}},
        {"words are no labels", {"A word opens this line.", "As does this one."}, {false, false}},
        {"a capital without its mark", {"I think so.", "I do."}, {false, false}},
        {"one label alone", {"1. Only one", "Then running text."}, {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(entries_of(c.lines), c.expected) << c.name;
}

}  // namespace
}  // namespace mq::engine::locators
