#include "engine/structure/title_page.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

const std::string kBold16 = "<w:b/><w:sz w:val=\"32\"/>";
const std::string kCentered = "<w:jc w:val=\"center\"/>";

TEST(TitlePageDetection, TitleAndAuthorLines) {
    std::vector<std::string> nine_lines = {"=A Study"};
    for (int k = 1; k <= 9; ++k) nine_lines.push_back("Line " + std::to_string(k));
    nine_lines.push_back("Abstract");
    std::vector<std::string> late_signal(61, "Text");
    late_signal[0] = "=A Study";
    late_signal.push_back("Abstract");
    struct Case {
        const char* name;
        std::string body;
        std::optional<TitlePageLocation> expected;
    };
    const Case cases[] = {
        {"APA title page",
         paragraph_list({"=A Study of Things", "Jane Doe", "John Roe", "", "University of Somewhere",
                         "#Abstract", "Text."}),
         TitlePageLocation{0, {1, 2, 4}}},
        {"empty document", "", std::nullopt},
        {"only blank paragraphs", paragraph_list({"", "  ", "\u00a0"}), std::nullopt},
        {"chapter heading first", paragraph_list({"#Introduction", "Jane Doe", "#Abstract"}), std::nullopt},
        {"leading empty paragraphs", paragraph_list({"", "", " ", "=Title", "Jane Doe", "Abstract"}),
         TitlePageLocation{3, {4}}},
        {"no signal", paragraph_list({"=A Study", "Jane Doe", "Text."}), std::nullopt},
        {"numbered hand-made heading", p("1. Introduction", "", kBold16) + p("Abstract"), std::nullopt},
        {"left-aligned hand-made heading",
         p("A Study of Things", "", kBold16) + p("Jane Doe") + p("Abstract"), std::nullopt},
        {"centred hand-made heading",
         p("A Study of Things", kCentered, kBold16) + p("Jane Doe") + p("Abstract"),
         TitlePageLocation{0, {1}}},
        {"paper title style, whatever its shape",
         styled("1. A Study", "PaperTitle") + p("Jane Doe") + p("Keywords: x"), TitlePageLocation{0, {1}}},
        {"localised title style, centred",
         styled("Eine Studie", "Titel", kCentered) + p("Jane Doe") + p("Abstract"),
         TitlePageLocation{0, {1}}},
        {"localised title style, left", styled("Eine Studie", "Titel") + p("Jane Doe") + p("Abstract"),
         std::nullopt},
        {"localised title style, numbered", styled("1. Studie", "Titel", kCentered) + p("Abstract"),
         std::nullopt},
        {"seven lines at most", paragraph_list(nine_lines), TitlePageLocation{0, {1, 2, 3, 4, 5, 6, 7}}},
        {"91 characters end the block", paragraph_list({"=A Study", std::string(91, 'a'), "Abstract"}),
         TitlePageLocation{0, {}}},
        {"90 characters are an author line", paragraph_list({"=A Study", std::string(90, 'a'), "Abstract"}),
         TitlePageLocation{0, {1}}},
        {"a keywords line ends the block",
         paragraph_list({"=A Study", "Jane Doe", "Keywords: x", "John Roe"}), TitlePageLocation{0, {1}}},
        {"a heading ends the block", paragraph_list({"=A Study", "Jane Doe", "#Abstract"}),
         TitlePageLocation{0, {1}}},
        {"signal in a table cell",
         paragraph_list({"=A Study", "Jane Doe"}) + tbl({tr({tc("x"), tc("Abstract")})}),
         TitlePageLocation{0, {1}}},
        {"signal only in the 61st paragraph", paragraph_list(late_signal), std::nullopt},
        {"the title itself holds the signal", paragraph_list({"=Abstract Algebra Notes", "Jane Doe"}),
         TitlePageLocation{0, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        EXPECT_EQ(detect_title_page(doc), c.expected);
    }
}

}  // namespace
}  // namespace mq::engine::structure
