/*
 * Checks what sample_title_page writes into a DocumentProfile for small documents built in memory.
 * sampled() opens a body together with kStyles, runs the sampler on a blank profile and returns
 * it, so an optional still unset afterwards means the sampler had nothing to measure. Sampling
 * depends on a title page being detected, which is why the bodies carry a signal such as an
 * Abstract line even where a test looks at one property of the title. The expectations cover
 * alignment, boldness, spacing, the author block and the break that follows the page.
 */
#include "engine/structure/title_page_sampling.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

// Three styles added to the shared ones, so that a title's look can come from its style and not
// from the paragraph. FromCentered writes no alignment of its own, so the sampler must follow
// basedOn to CenterTitle to find it.
const std::string kStyles =
    kLocatorStyles + para_style("BoldTitle", "Strong", "<w:rPr><w:b/></w:rPr>") +
    para_style("CenterTitle", "Centred Text", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
    para_style("FromCentered", "Derived Text", "<w:basedOn w:val=\"CenterTitle\"/>");

// The profile starts blank for each call, so nothing carries over between two samples in one test,
// and a result can be compared with DocumentProfile{} as a whole.
DocumentProfile sampled(const std::string& body) {
    auto doc = open(body, kStyles);
    DocumentProfile prof;
    sample_title_page(doc, prof);
    return prof;
}

// Word stores paragraph spacing in twentieths of a point, hence the factor of 20: spacing(72, 12)
// writes before="1440" and after="240", which the profile reports as 72.0 and 12.0.
std::string spacing(int before_pt, int after_pt) {
    return "<w:spacing w:before=\"" + std::to_string(before_pt * 20) + "\" w:after=\"" +
           std::to_string(after_pt * 20) + "\"/>";
}

// Builds one paragraph from pairs of run text and run properties. The text goes in unescaped, so
// it must be valid XML content. xml:space="preserve" keeps runs such as "A " and " " intact, which
// the white-space case of TitleBoldness relies on.
std::string runs_p(const std::string& style_id,
                   const std::vector<std::pair<std::string, std::string>>& runs) {
    std::string out = "<w:p><w:pPr><w:pStyle w:val=\"" + style_id + "\"/></w:pPr>";
    for (const auto& [text, rpr] : runs)
        out += "<w:r>" + (rpr.empty() ? "" : "<w:rPr>" + rpr + "</w:rPr>") + "<w:t xml:space=\"preserve\">" +
               text + "</w:t></w:r>";
    return out + "</w:p>";
}

TEST(TitlePageSampling, ApaTitlePage) {
    auto prof = sampled(styled("A Study of Things", "Title", "<w:jc w:val=\"center\"/>" + spacing(72, 12)) +
                        p("") + p("Jane Doe", "<w:jc w:val=\"center\"/>" + spacing(0, 6)) +
                        p("Department of Psychology, University of Somewhere", spacing(12, 0)) +
                        p("PSY 101: Methods") + p("Abstract", "<w:pageBreakBefore/>") + p("Text."));
    EXPECT_TRUE(prof.title_page_detected);
    EXPECT_EQ(prof.tp_title_alignment, "center");
    EXPECT_EQ(prof.tp_title_bold, false);
    EXPECT_EQ(prof.tp_author_alignment, "center");  // the first author line only
    EXPECT_EQ(prof.tp_title_space_before_pt, 72.0);
    EXPECT_EQ(prof.tp_title_space_after_pt, 12.0);
    // The largest space before or after any author line: the lines write 0 and 6, then 12 and 0,
    // so 12 wins. The title's own 72 takes no part.
    EXPECT_EQ(prof.tp_author_space_max_pt, 12.0);
    // Counts the empty paragraphs between the title and the first author line; here the single
    // p("").
    EXPECT_EQ(prof.tp_author_gap_paragraphs, 1);
    EXPECT_EQ(prof.tp_author_block_text,
              "Jane Doe\nDepartment of Psychology, University of Somewhere\nPSY 101: Methods");
    EXPECT_EQ(prof.tp_next_break_before, true);
}

TEST(TitlePageSampling, LineSpacingIsTheTightestTitleOrAuthorLine) {
    // With lineRule "auto" the value is in 240ths of a line, so 480 reads as 2.0 and 240 as 1.0.
    const std::string dbl = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
    auto page = [&](const std::string& author_spacing) {
        return sampled(styled("A Study of Things", "Title", "<w:jc w:val=\"center\"/>" + dbl) +
                       p("Jane Doe", "<w:jc w:val=\"center\"/>" + dbl) +
                       p("University of Somewhere", "<w:jc w:val=\"center\"/>" + author_spacing) +
                       p("Abstract", "<w:pageBreakBefore/>") + p("Text."));
    };
    EXPECT_EQ(page(dbl).tp_line_spacing, 2.0);
    EXPECT_EQ(page("<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>").tp_line_spacing, 1.0);
    EXPECT_EQ(page("").tp_line_spacing, 1.0);  // nothing written anywhere: single
}

TEST(TitlePageSampling, NoTitlePageWritesNothing) {
    // A body that opens with a chapter heading is no title page even though Abstract follows, and
    // the whole profile must stay equal to a blank one.
    EXPECT_EQ(sampled(paragraph_list({"#Introduction", "Abstract"})), DocumentProfile{});
}

TEST(TitlePageSampling, WithoutAuthorLines) {
    // The title itself holds the word Abstract, which is signal enough, and the heading right
    // below it ends the author block before it has a line. The title fields then get defaults
    // (left, 0.0) while the author fields stay unset.
    auto prof = sampled(paragraph_list({"=Abstract Thoughts", "#Introduction"}));
    EXPECT_TRUE(prof.title_page_detected);
    EXPECT_EQ(prof.tp_title_alignment, "left");
    EXPECT_EQ(prof.tp_title_space_before_pt, 0.0);
    EXPECT_EQ(prof.tp_title_space_after_pt, 0.0);
    EXPECT_EQ(prof.tp_author_alignment, std::nullopt);
    EXPECT_EQ(prof.tp_author_space_max_pt, std::nullopt);
    EXPECT_EQ(prof.tp_author_gap_paragraphs, std::nullopt);
    EXPECT_EQ(prof.tp_author_block_text, std::nullopt);
    EXPECT_EQ(prof.tp_next_break_before, false);  // measured on the paragraph after the title
    // A title page that is the whole document.
    EXPECT_EQ(sampled(paragraph_list({"=Abstract Thoughts"})).tp_next_break_before, std::nullopt);
}

TEST(TitlePageSampling, TitleBoldness) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<bool> bold;
    };
    // A title counts as bold only if each run with visible text is bold. A run that writes nothing
    // takes the style's value, so the same unset run gives false under Title and true under
    // BoldTitle.
    const Case cases[] = {
        {"all runs bold", runs_p("Title", {{"A ", "<w:b/>"}, {"Study", "<w:b/>"}}), true},
        {"a white-space run takes no part",
         runs_p("Title", {{"A", "<w:b/>"}, {" ", ""}, {"Study", "<w:b/>"}}), true},
        {"all runs not bold", runs_p("Title", {{"A Study", "<w:b w:val=\"0\"/>"}}), false},
        {"bold next to unset, style not bold", runs_p("Title", {{"A ", "<w:b/>"}, {"Study", ""}}), false},
        {"unset runs, bold style", runs_p("BoldTitle", {{"A Study", ""}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sampled(c.title + p("Jane Doe") + p("Abstract")).tp_title_bold, c.bold);
    }
}

TEST(TitlePageSampling, AlignmentThroughTheStyleChain) {
    EXPECT_EQ(sampled(styled("A Study", "CenterTitle") + p("Abstract")).tp_title_alignment, "center");
    // The base style's alignment counts when the style writes none, as Word shows it.
    EXPECT_EQ(sampled(styled("A Study", "FromCentered") + p("Abstract")).tp_title_alignment, "center");
    // The file format's name for justified text is "both"; the profile reports it as "justify".
    EXPECT_EQ(
        sampled(styled("A Study", "Title", "<w:jc w:val=\"both\"/>") + p("Abstract")).tp_title_alignment,
        "justify");
}

TEST(TitlePageSampling, BreakAfterTheTitlePage) {
    // An empty paragraph right after the last author line; the break on
    // the text after it still starts the next page.
    auto empty_then_break =
        sampled(paragraph_list({"=A Study", "Jane Doe"}) + p("") + p("Abstract", "<w:pageBreakBefore/>"));
    EXPECT_EQ(empty_then_break.tp_next_break_before, true);
    // A page break inside the last author line.
    auto in_author = sampled(paragraph_list({"=A Study"}) +
                             "<w:p><w:r><w:t>Jane Doe</w:t></w:r><w:r><w:br w:type=\"page\"/></w:r></w:p>" +
                             p("Abstract"));
    EXPECT_EQ(in_author.tp_next_break_before, true);
    // Page break before switched off is no break.
    auto off = sampled(paragraph_list({"=A Study", "Jane Doe"}) +
                       p("Abstract", "<w:pageBreakBefore w:val=\"off\"/>"));
    EXPECT_EQ(off.tp_next_break_before, false);
    // The front matter's spacing fills page 1, and the Abstract opens page
    // 2 by flow: the title page has its page.
    const std::string far = "<w:spacing w:after=\"11800\"/>";
    const std::string near = "<w:spacing w:after=\"8000\"/>";
    // No break is written here, so the answer rests on estimated page flow. The space after the
    // name is 11800 / 20 = 590 points in the first case, which pushes the Abstract to page 2, and
    // 400 in the second, which leaves it on page 1. Inside the loop the name spacing hides the
    // helper function.
    for (const auto& [spacing, own_page] : {std::pair{far, true}, std::pair{near, false}}) {
        auto flow = sampled(styled("A Study", "Title") + p("Jane Doe", spacing) + p("Author Note") +
                            p("Jane Doe has no conflicts of interest.") + p("Abstract") + p("Text."));
        EXPECT_EQ(flow.tp_next_break_before, own_page) << spacing;
    }
}

}  // namespace
}  // namespace mq::engine::structure
