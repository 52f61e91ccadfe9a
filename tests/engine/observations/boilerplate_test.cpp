/*
 * Checks the search for leftover template text at two levels. A table of strings pins down which
 * wording counts as a cue, then whole documents show where the sampler looks and what it reports.
 * Hits come in the order body, then headers and footers, each with its part, its paragraph index
 * in that part and a shortened text. Headers and footers are reached through the section
 * properties, so those tests build the references themselves.
 */
#include "engine/observations/boilerplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

TEST(TemplateBoilerplateText, WholeCuePhrasesOnly) {
    struct Case {
        std::string text;
        bool hit;
    };
    // Letter case, outer blanks and the form of the apostrophe don't matter, and long cues may sit
    // inside a longer text. The short cue "Name" has to be the whole line, otherwise "Name: Jane
    // Doe" would be reported. Blanks inside a cue must match exactly, so a doubled space or a line
    // feed breaks it.
    const Case cases[] = {
        {"line 1: 1st Given Name Surname", true},
        {"line 2: dept. name of organization", true},
        {"Name of Organization", true},
        {"  XXX-X-XXXX-XXXX-X/XX/$XX.00  ", true},
        {"This electronic document is a \u201clive\u201d template.", true},
        {"IEEE conference templates contain guidance text for composing and formatting", true},
        {"Use style: Paper title", true},
        {"Identify applicable funding agency here. If none, delete this.", true},
        {"Names of authors are not captured in Xplore.", true},
        // Placeholders of the IEEE journal and MLA templates.
        {"First A. Author, Second B. Author, Jr., and Third C. Author, Member, IEEE", true},
        {"REPLACE THIS LINE WITH YOUR MANUSCRIPT ID NUMBER (DOUBLE-CLICK HERE TO EDIT) <", true},
        {"Name", true},
        {"Instructor\u2019s Name", true},
        {"Instructor's Name", true},
        {"Last Name 1", true},  // the header line, its page number after it
        {"Last Name", true},
        {"Name: Jane Doe", false},  // a real line that starts with the word
        {"Lastname", false},
        {"The name of the rose", false},
        {"the organization named above", false},
        {"Type your title here", false},   // generic placeholder wording is not one of the cues
        {"name of  organization", false},  // double space inside the cue
        {"given name\nsurname", false},
        {"We thank the given reviewers.", false},
        {"", false},
        {" \u00a0\t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_template_boilerplate_text(c.text), c.hit);
    }
}

using namespace fixtures;

// The references go before `extra` because the schema puts them ahead of elements such as
// w:titlePg. As the last child of the body, the result describes the final section.
std::string sect_pr(std::string_view refs, std::string_view extra = "") {
    return "<w:sectPr>" + std::string(refs) + std::string(extra) + "</w:sectPr>";
}

// `kind` is "header" or "footer" and completes the element name. `id` must be the relationship id
// the builder returned for that part.
std::string reference(std::string_view kind, std::string_view type, std::string_view id) {
    return "<w:" + std::string(kind) + "Reference w:type=\"" + std::string(type) + "\" r:id=\"" +
           std::string(id) + "\"/>";
}

// A paper that still holds the guidance text of a conference template, in
// the body, in a table cell and in the footer.
TEST(TemplateBoilerplateSample, BodyThenHeadersAndFooters) {
    const std::string live =
        "This electronic document is a \u201clive\u201d template and already defines the "
        "components of your paper.";
    testing::DocxBuilder builder;
    // The footer and header have to be added before the body is written, since their returned ids
    // go into the section properties.
    std::string footer = builder.footer(para("Page") + para("XXX-X-XXXX-XXXX-X/XX/$XX.00 \u00a92024 IEEE"));
    std::string header = builder.header(para("Name of Organization"));
    builder.styles(base_styles())
        .body(para("Paper Title") + para("line 1: 1st Given Name Surname") + para(live) +
              "<w:tbl><w:tr><w:tc>" + para("dept. name of organization") + "</w:tc></w:tr></w:tbl>" +
              para("We measured the organization named above.") +
              sect_pr(reference("footer", "default", footer) + reference("header", "first", header)));
    auto doc = open(builder);
    // Two body paragraphs and one footer paragraph are reported. The cue inside the table cell
    // gives no hit, and "the organization named above" is not a cue.
    auto hits = sample_template_boilerplate(doc);
    // The first-page header is not rendered: the section has no title page.
    ASSERT_EQ(hits.size(), 3u);
    // Indexes start at 0, so "Paper Title" is 0 and this line is 1.
    EXPECT_EQ(hits[0], (BoilerplateHit{"body", 1, "line 1: 1st Given Name Surname"}));
    EXPECT_EQ(hits[1].where, "body");
    EXPECT_EQ(hits[1].index, 2);
    EXPECT_EQ(hits[1].text, text::head(live, 60) + "\u2026");
    // The index starts again in each part: "Page" is 0 in the footer. This text is under sixty
    // characters and stays whole.
    EXPECT_EQ(hits[2], (BoilerplateHit{"footer", 1, "XXX-X-XXXX-XXXX-X/XX/$XX.00 \u00a92024 IEEE"}));
}

// The same kind of "first" reference gave no hit in the test above. Here w:titlePg turns the
// first-page header on, so its text is sampled.
TEST(TemplateBoilerplateSample, FirstPageHeaderOnlyWithATitlePage) {
    testing::DocxBuilder builder;
    std::string header = builder.header(para("Use style: paper title"));
    builder.styles(base_styles())
        .body(para("Paper") + sect_pr(reference("header", "first", header), "<w:titlePg/>"));
    auto doc = open(builder);
    EXPECT_EQ(sample_template_boilerplate(doc),
              (std::vector<BoilerplateHit>{{"header", 0, "Use style: paper title"}}));
}

TEST(TemplateBoilerplateSample, TextCutAtSixtyCharacters) {
    // The cue with its trailing space has 21 characters, and 39 more make exactly 60. That length
    // is kept as it is; one more character brings the cut and the ellipsis.
    const std::string sixty = "Name of organization " + std::string(39, 'x');
    auto exact = document({para(sixty)});
    EXPECT_EQ(sample_template_boilerplate(exact)[0].text, sixty);
    auto longer = document({para(sixty + "y")});
    EXPECT_EQ(sample_template_boilerplate(longer)[0].text, sixty + "\u2026");
    auto clean = document({para("Results"), para(" ")});
    EXPECT_TRUE(sample_template_boilerplate(clean).empty());
}

}  // namespace
}  // namespace mq::engine::observations
