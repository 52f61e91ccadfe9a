/*
 * Checks how `sample_mla_title` picks the title paragraph of an MLA first page and what it reports
 * about it. Each case builds a body with shared styles, samples it and compares the whole result
 * at once. The values stand in the order index, alignment, bold, italic and certainty, and an
 * empty result means that no candidate was found. Bold and italic are null when nothing sets them,
 * and in these cases just a centred candidate is certain.
 */
#include "engine/observations/mla_title.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

// Both styles centre the paragraph and the second adds bold, so cases can show that alignment and
// bold are followed through the style and not just read from the paragraph.
const std::string TITLE_STYLES =
    paragraph_style("Centred", "Centred", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
    paragraph_style("BoldCentred", "Bold Centred",
                    "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>");

// Four paragraphs, which places whatever a test appends next at index 4.
std::vector<std::string> heading_block() {
    const std::string left = jc("left");
    return {para("Jane Doe", left), para("Professor Smith", left), para("English 101", left),
            para("12 May 2024", left)};
}

// An MLA first page: the left-aligned heading block, then the centred title.
TEST(MlaTitle, CentredTitleAfterTheHeadingBlockIsCertain) {
    auto body = heading_block();
    body.push_back(para("A Study of Tides", jc("center"), "<w:b/>"));
    body.push_back(para("Body text."));
    auto doc = document(body, TITLE_STYLES);
    EXPECT_EQ(sample_mla_title(doc), (MlaTitleSample{4, "center", true, std::nullopt, true}));
}

// Paragraphs that Word draws flush left are passed over until one stands out as a title. Explicit
// left, "start" and default alignment all count as flush left.
TEST(MlaTitle, Candidates) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        MlaTitleSample expected;
    };
    const std::string left = jc("left");
    // Justified lines depend on length and on what follows: two short ones above a centred title
    // are passed over, giving index 2, but one of more than 70 characters stays the candidate at
    // index 0, not certain. "Works Cited" ends the search, so the centred line after it is not
    // taken either, and neither is a paragraph that starts a new page. In the hyperlink case the
    // bold run sits inside the link, not directly in the paragraph, so bold stays null.
    const Case cases[] = {
        {"empty document", {}, {}},
        {"every paragraph empty or own left", {para(""), para("Jane", left), para("  ")}, {}},
        {"a block at the default alignment is passed over, as Word shows it flush left",
         {para(""), para("Jane Doe"), para("Professor Smith"), para("A Study", jc("center"))},
         {3, "center", std::nullopt, std::nullopt, true}},
        {"\"start\" is flush left; a title centred by its style is certain",
         {para("Jane Doe", jc("start")), styled("Centred", "A Study")},
         {1, "center", std::nullopt, std::nullopt, true}},
        {"empty paragraphs before the block count in the index",
         {para(""), para(""), para("Jane", left), styled("Centred", "A Study")},
         {3, "center", std::nullopt, std::nullopt, true}},
        {"justified candidate",
         {para("Jane", left), para("A Study", jc("both"), "<w:i/>")},
         {1, "both", std::nullopt, true, false}},
        {"short justified lines over a centred title are the block, drawn flush left",
         {para("Jane Doe", jc("both")), para("12 May 2024", jc("both")), para("A Study", jc("center"))},
         {2, "center", std::nullopt, std::nullopt, true}},
        {"a justified paragraph long enough to wrap stays the candidate",
         {para(std::string(70, 'x') + " runs on past a line", jc("both")), para("A Study", jc("center"))},
         {0, "both", std::nullopt, std::nullopt, false}},
        {"bold through the paragraph style",
         {para("Jane", left), styled("BoldCentred", "A Study")},
         {1, "center", true, std::nullopt, true}},
        {"a centred section heading is no title, nor is what follows it",
         {para("Jane", left), para("Works Cited", jc("center")), para("A Study", jc("center"))},
         {}},
        {"the title stands on the first page",
         {para("Jane", left), para("Body text.", left), para("A Study", "<w:pageBreakBefore/>" + jc("center"))},
         {}},
        {"candidate whose text is only in a hyperlink has no non-blank run",
         {para("Jane", left),
          para_runs("<w:hyperlink>" + run("A Study", "<w:b/>") + "</w:hyperlink>", jc("right"))},
         {1, "right", std::nullopt, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body, TITLE_STYLES);
        EXPECT_EQ(sample_mla_title(doc), c.expected);
    }
}

}  // namespace
}  // namespace mq::engine::observations
