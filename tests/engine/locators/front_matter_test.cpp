/*
 * Checks how front matter is recognised from paragraph text and styles: abstract and author-note
 * labels, the keywords line, and the trimming of an abstract's block of paragraph indices. The
 * cases build small documents from the fixtures and compare the answers. Many of them sit right at
 * a length limit, which is why texts are padded to an exact number of characters.
 */
#include "engine/locators/front_matter.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

std::string repeat(const std::string& s, std::size_t n) {
    // With n equal to 0 the loop body does not run and the result is empty.
    std::string out;
    while (n--) out += s;
    return out;
}

// A text of exactly `n` characters: `head`, then "x" up to the length.
std::string padded(const std::string& head, std::size_t n, const std::string& tail = {}) {
    // The lengths are counted in characters, not bytes: "摘要：" padded to 100 gets 97 "x". The
    // subtraction is unsigned, so n must be at least the length of head and tail together.
    return head + repeat("x", n - text::length(head) - text::length(tail)) + tail;
}

TEST(FrontMatterScan, AbstractAndAuthorNoteCues) {
    struct Case {
        const char* name;
        std::string body;
        // The first flag is for the abstract, the second for the author note.
        FrontMatterLabels expected;
    };
    // A cue inside the text counts up to 40 characters: "12345 abstract " has 15, so 25 "x" reach
    // the limit and 26 pass it. A text that starts with the cue counts at 300 too.
    const Case cases[] = {
        {"upper-case label", para("ABSTRACT"), {true, false}},
        {"short with more words", para("Abstract Page"), {true, false}},
        {"40 characters, cue in the middle", para(padded("12345 abstract ", 40)), {true, false}},
        {"41 characters, cue in the middle", para(padded("12345 abstract ", 41)), {false, false}},
        {"long, starts with the cue", para(padded("Abstracting services ", 300)), {true, false}},
        {"long, cue in the middle", para(padded("Our abstract ", 300)), {false, false}},
        {"spaced Chinese label", para("摘 要"), {true, false}},
        {"long Chinese prefix", para(padded("摘要：", 100)), {true, false}},
        {"spaced Chinese prefix without a boundary", para(padded("摘 要内容", 100)), {false, false}},
        {"long paragraph in an Abstract style", styled("Abs", padded("We ", 200)), {true, false}},
        {"author note", para("Author Note"), {false, true}},
        {"author notes", para("Author Notes"), {false, true}},
        {"two spaces", para("Author  Note"), {false, false}},
        {"long author-note sentence", para(padded("The author note ", 41)), {false, false}},
        {"Chinese author note", para("作者注"), {false, true}},
        {"both, no early stop", para("Author Note") + para("  ") + para("") + para("Abstract"), {true, true}},
        {"nothing", para("Introduction"), {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The style's id is "Abs" and its name "Abstract", so the long "We ..." paragraph, which
        // has no cue in its text, can match only through the style name.
        auto doc = open(DocxBuilder().styles(normal_style() + pstyle("Abs", "Abstract")).body(c.body));
        EXPECT_EQ(scan_front_matter(doc.paragraphs()), c.expected);
    }
    EXPECT_EQ(scan_front_matter({}), (FrontMatterLabels{false, false}));
}

TEST(KeywordsLine, LabelFirstThenColon) {
    struct Case {
        std::string text;
        bool expected;
    };
    // The label must come first and be followed by an ASCII or full-width colon; a dash does not
    // do. The limit is 400 characters: "Keywords: " has 10, so 390 "x" still pass and 391 do not.
    const Case cases[] = {
        {"Keywords: APA, formatting", true},
        {"Key words : a, b", true},
        {"KEYWORD\uFF1Ax", true},
        {"关键词：论文", true},
        {"  Keywords: x", true},
        {"Keywords APA", false},
        {"Keywords\u2014 APA", false},
        {"In this study the keywords: a, b", false},
        {"Index Terms\u2014 a, b", false},
        {"", false},
        {padded("Keywords: ", 400), true},
        {padded("Keywords: ", 401), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = open(DocxBuilder().styles(normal_style()).body(para(c.text)));
        EXPECT_EQ(is_keywords_line(doc.paragraphs().at(0)), c.expected);
    }
    EXPECT_FALSE(is_keywords_line(docx::Paragraph()));
}

TEST(AbstractBody, KeywordsLineAndBadIndicesLeaveTheBlock) {
    std::string body;
    // Ten paragraphs, with the keywords line at index 5; valid indices are therefore 0 to 9.
    for (int i = 0; i < 10; ++i) body += para(i == 5 ? "Keywords: a, b" : "Body " + std::to_string(i));
    auto doc = open(DocxBuilder().styles(normal_style()).body(body));
    auto paras = doc.paragraphs();
    struct Case {
        std::vector<int> block, expected;
    };
    // The keywords line and indices out of range are dropped, unless that would leave nothing:
    // {99, 5} then comes back unchanged, bad index included.
    const Case cases[] = {
        {{3, 4, 5}, {3, 4}},
        {{5}, {5}},  // nothing but the keywords line: kept as it came
        {{}, {}},
        {{2, 99}, {2}},
        {{-1, 3}, {3}},
        {{99, 5}, {99, 5}},
        {{4, 3}, {4, 3}},  // the block's order is kept
    };
    for (const auto& c : cases) EXPECT_EQ(abstract_body_style_indices(paras, c.block), c.expected);
}

}  // namespace
}  // namespace mq::engine::locators
