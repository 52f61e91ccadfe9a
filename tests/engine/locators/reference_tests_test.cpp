#include "engine/locators/reference_tests.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include "core/text.h"

#include <string>
#include <vector>

#include "fixtures.h"
#include "support/field_xml.h"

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

TEST(ReferenceHeadingText, TheSectionNamesWithOptionalNumbersAndEndMarks) {
    const TextCase cases[] = {
        {"References", true},
        {" REFERENCES: ", true},
        {"7. References", true},
        {"VII. REFERENCES", true},
        {"2.3 Bibliography", true},
        {"(4) References", true},
        {"参考文献", true},
        {"参考文献：", true},
        {"参考文献 References", true},
        {"References / 参考文献", true},
        {"参考文献 Notes", false},
        {"Works Cited.", true},
        {"Reference List", true},
        {"Works Consulted", true},
        {"Literature Cited", true},
        {"Citations", true},
        {"Annotated Bibliography", true},
        {"How to Cite References", false},
        {"Preferences", false},
        {"References and Notes", true},
        {"Notes and References on Method", false},
        {"--bibliography=FILE", false},
        {"Bibliography of the author's works", false},
        {"Vivid References", false},  // a word of roman-numeral letters is no number
        {"Reference", false},
        {"Works  Cited", false},
        // A title before the name, parted by a colon or a dash.
        {"Social and Cultural Diversity Paper: Bibliography", true},
        {"Appendix B – References", true},
        {"Part 3: Works Cited", true},
        {"Bibliography: Primary Sources", false},
        {"We read them all. Here: References", false},  // a sentence before the colon
        {"Three kinds of sources - books and references", false},
        {"email-obfuscation: references", false},  // an option's value, no heading
        {"Extension: Citations", false},           // a section about citing
        {"Part 3 — Works Cited", true},
        {"附录：参考文献", true},
        {"Chapter 9 - References", true},
        {"Sources, 2010–2020 - References", true},  // a hyphen after the last long dash
        {"Appendix – Notes – References", true},
        {"Primary and Secondary Sources:", false},   // nothing after the colon
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_ref_heading_text(c.text), c.expected);
    }
}

// Every listed name is a heading in any case, numbered or after a title:
// no name is passed over by the quick look that comes before the full tests.
TEST(ReferenceHeadingText, EveryListedNameInAnyCase) {
    for (std::string_view name : REF_HEADING_MARKERS) {
        SCOPED_TRACE(std::string(name));
        const std::string upper = text::upper(name);
        EXPECT_TRUE(is_ref_heading_text(name));
        EXPECT_TRUE(is_ref_heading_text(upper));
        EXPECT_TRUE(is_ref_heading_text("4. " + upper));
        // "Citations" after a title names a section about citing.
        if (name != "citations") {
            EXPECT_TRUE(is_ref_heading_text("Appendix B: " + upper));
        }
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

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// One paragraph holding `entries` separated by soft line breaks.
std::string joined_by_breaks(const std::vector<std::string>& entries) {
    std::string inner = "<w:r>";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) inner += i % 2 ? "<w:br/>" : "<w:cr/>";
        inner += "<w:t xml:space=\"preserve\">" + entries[i] + "</w:t>";
    }
    return para_xml(inner + "</w:r>");
}

std::vector<std::string> twelve_entries() {
    std::vector<std::string> out;
    // Entries as long as real ones: a run of short lines is a poem and stays whole.
    for (int i = 1; i <= 12; ++i)
        out.push_back("Author" + std::to_string(i) + ", A. (20" + std::to_string(10 + i) +
                      "). A title of a study of things. Journal of Studies, 1(2), 3-4.");
    return out;
}

TEST(ReferenceParagraphs, EntriesAfterTheSoftBreakSplit) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> expected;
        std::size_t paragraphs_after;
    };
    const std::string intro = para("Introduction") + para("Body text about things.");
    const Case cases[] = {
        {"no reference list", intro + para("See the References section below.") + para("More body."), {}, 4},
        {"twelve entries in one paragraph", intro + para("References") + joined_by_breaks(twelve_entries()),
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 15},
        {"Chinese heading", intro + para("参考文献") + joined_by_breaks({"[1] 张三. 论文题目[J]. 期刊, 2020.", "[2] 李四. 书名[M]. 2019."}),
         {3, 4}, 5},
        {"Chinese and English heading side by side",
         intro + para("参考文献 References") + joined_by_breaks({"[1] Smith, J. (2019). A.", "[2] Wu, L. (2020). B."}) +
             para("") + para("Lee, K. (2021). C."),
         {3, 4, 6}, 7},
        {"mention in the body before the real list",
         intro + para("References are listed at the end.") + para("Short.") + para("References") +
             joined_by_breaks({"Smith, J. (2019). A.", "Wu, L. (2020). B."}),
         {5, 6}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(DocxBuilder().styles(normal_style()).body(c.body));
        std::string before = docx::serialize_element(doc.body());
        EXPECT_EQ(reference_paragraph_indices(doc), c.expected);
        EXPECT_EQ(doc.paragraphs().size(), c.paragraphs_after);
        if (c.expected.empty()) {
            EXPECT_EQ(docx::serialize_element(doc.body()), before);
        }
        // A second call finds the same, already split, entries.
        EXPECT_EQ(reference_paragraph_indices(doc), c.expected);
    }
}

TEST(ReferenceParagraphs, HeadingIsNeverSplit) {
    auto doc = open(DocxBuilder().styles(normal_style()).body(
        para_xml("<w:r><w:t>References</w:t><w:br/><w:t>list</w:t></w:r>") + para("Smith, J. (2019). Title.")));
    auto before = doc.paragraphs().size();
    reference_paragraph_indices(doc);
    EXPECT_EQ(doc.paragraphs().size(), before);
    EXPECT_EQ(doc.paragraphs()[0].text(), "References\nlist");
}

}  // namespace
}  // namespace mq::engine::locators

namespace mq::engine::locators {
namespace {

TEST(RealReferenceEntries, OnlyGuidanceTextAndBadIndicesAreLeftOut) {
    auto doc = fixtures::open(testing::DocxBuilder().styles(fixtures::normal_style()).body(
        fixtures::para("Smith, J. (2019). Title.") + fixtures::para("") +
        fixtures::para("Use style: Paper Title for the heading") + fixtures::para("not an entry at all")));
    auto paras = doc.paragraphs();
    EXPECT_TRUE(is_real_ref_entry(paras, 0));
    EXPECT_TRUE(is_real_ref_entry(paras, 1));  // shape and emptiness are not judged
    EXPECT_FALSE(is_real_ref_entry(paras, 2));
    EXPECT_TRUE(is_real_ref_entry(paras, 3));
    EXPECT_FALSE(is_real_ref_entry(paras, 4));  // the length of the list
    EXPECT_FALSE(is_real_ref_entry(paras, -1));
}

}  // namespace
}  // namespace mq::engine::locators

namespace mq::engine::locators {
namespace {

// The one-pass test of a single paragraph answers as the manager reading
// does, wherever in the paragraph the field's code sits.
TEST(ReferenceManagerField, OneParagraphAnswersAsTheManagerReading) {
    using fixtures::run;
    const std::string zotero = testing::complex_field_xml("ADDIN ZOTERO_BIBL {}", run("Doe, J."));
    struct Case {
        const char* label;
        std::string content;
        const char* manager;
    };
    const Case cases[] = {
        {"plain text", run("Doe, J. (2020). Title."), ""},
        {"a reference manager's bibliography", zotero, "Zotero"},
        {"the code inside a link", testing::hyperlink_xml(zotero), "Zotero"},
        {"the code inside a content control", "<w:sdt><w:sdtContent>" + zotero + "</w:sdtContent></w:sdt>", "Zotero"},
        {"Word's own field, simple", "<w:fldSimple w:instr=\" BIBLIOGRAPHY \">" + run("Doe") + "</w:fldSimple>", "Word"},
        {"a citation, no bibliography", testing::complex_field_xml("ADDIN ZOTERO_ITEM CSL_CITATION {}", run("(Doe)")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto doc = fixtures::open(testing::DocxBuilder().body(fixtures::para_xml(c.content)));
        const docx::Paragraph p = doc.paragraphs().at(0);
        EXPECT_EQ(reference_manager_of({p}), c.manager);
        EXPECT_EQ(holds_reference_manager_field(p), std::string(c.manager) != "");
    }
}

}  // namespace
}  // namespace mq::engine::locators
