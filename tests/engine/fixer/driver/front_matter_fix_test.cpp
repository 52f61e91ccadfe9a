// The parts of page 1 that their own writers set, through check and fix on
// small papers drawn beside their originals: the title's blank line under
// its last line, the body's size kept off the title and byline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/checker/run_check.h"
#include "engine/questionnaire/build_target.h"
#include "engine/specs/lookup.h"
#include "fixed_paper.h"
#include "support/render.h"

namespace mq::engine::fixer {
namespace {

using mq::testing::DocxBuilder;
using testing::comment_texts;
using testing::fix;
using testing::Fixed;
using testing::para_of;
using testing::run;
using testing::sentence;
namespace render = mq::testing::render;

const std::string CENTRED = "<w:jc w:val=\"center\"/>";
const std::string PAGE_BREAK = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

const Finding* finding(const std::vector<Finding>& findings, std::string_view dimension) {
    for (const Finding& f : findings)
        if (f.dimension == dimension) return &f;
    return nullptr;
}

// The top of the first line on page 1 of `pdf` that holds `words`.
std::optional<double> top_of(const render::Drawing& d, const std::string& words) {
    if (d.pages.empty()) return std::nullopt;
    for (const render::Line& line : d.pages[0].lines)
        if (line.text().find(words) != std::string::npos) return line.box.y0;
    return std::nullopt;
}

// A title over a subtitle, both bold and centred, the byline and the
// abstract on a page of their own: the guide's blank line goes under the
// subtitle, and the title's two lines stand together.
TEST(FrontMatterFix, TheTitlesBlankLineGoesUnderItsLastLine) {
    const std::string body = para_of(run("Sleep and Memory:", "<w:b/>"), CENTRED + "<w:spacing w:after=\"480\"/>") +
                             para_of(run("A Study of First-Year Students", "<w:b/>"), CENTRED) +
                             para_of(run("Jane Doe"), CENTRED) + para_of(run("University of Somewhere"), CENTRED) +
                             PAGE_BREAK + para_of(run("Abstract"), CENTRED) + para_of(run(sentence(1))) +
                             para_of(run("Keywords: sleep, memory")) + PAGE_BREAK + para_of(run(sentence(2))) +
                             para_of(run(sentence(3)));
    const DocxBuilder paper = DocxBuilder().body(body);
    const TargetProfile target = build_target(TargetSources{.spec_key = "APA-Student"});
    const Fixed f = fix(paper, target);
    const std::vector<Finding> after = run_check(f.out, target).findings;
    const Finding* spacing = finding(after, "title_page_layout");
    ASSERT_TRUE(spacing);
    EXPECT_EQ(spacing->severity, Severity::pass) << spacing->actual;
    EXPECT_EQ(f.paras[0].format().space_after().value_or(-1), 0);
    EXPECT_EQ(f.paras[1].format().space_after().value_or(-1), 552 * docx::EMU_PER_TWIP);  // a 27.6 pt line

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({f.in, f.out}, mq::testing::temp_path("render"));
    const render::Drawing drawn = render::read_drawing(pdfs.at(1));
    const std::optional<double> title = top_of(drawn, "Sleep"), subtitle = top_of(drawn, "First-Year"),
                                name = top_of(drawn, "Jane Doe");
    ASSERT_TRUE(title && subtitle && name);
    EXPECT_LT(*subtitle - *title + 12, *name - *subtitle) << "the blank line stands under the subtitle";
    const render::Differences diff = render::compare(pdfs.at(0), pdfs.at(1),
                                                     render::Allowances::from_summary(to_ordered_json(mq::Value(f.summary))));
    EXPECT_EQ(diff.count(render::Kind::words_lost), 0u) << diff.describe();
}

// The body's size is the text's: an IEEE paper set at 12 pt, its title and
// byline over the text with no title page, takes 10 pt in its text, while
// the title and the byline, which no rule of the guide sizes there, stay as
// set.
TEST(FrontMatterFix, TheBodySizeNeverReachesTheTitleOrByline) {
    const std::string twelve = "<w:sz w:val=\"24\"/>";
    const std::string body =
        para_of(run("Learning to Sort Mail by Hand", "<w:b/>" + twelve), CENTRED) + para_of(run("Jane Doe", twelve), CENTRED) +
        para_of(run("Dept. of Computing, University of Somewhere", twelve), CENTRED) +
        para_of(run("Introduction", twelve)) +
        para_of(run(sentence(2), twelve)) + para_of(run(sentence(3), twelve)) + para_of(run(sentence(4), twelve));
    const TargetProfile target = build_target(TargetSources{.spec_key = "IEEE-Conference"});
    const Fixed f = fix(DocxBuilder().body(body), target);
    auto size_of = [&](std::size_t i) { return f.paras[i].runs().at(0).font().size().value_or(0) / docx::EMU_PER_PT; };
    ASSERT_TRUE(f.applied.contains("font_size_pt"));
    for (std::size_t i : {0u, 1u, 2u}) EXPECT_EQ(size_of(i), 12) << f.paras[i].text();
    EXPECT_EQ(size_of(4), 10);
    const auto recheck = run_check(f.out, target);
    const Finding* size = finding(recheck.findings, "font_size");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->severity, Severity::pass) << size->actual;

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({f.in, f.out}, mq::testing::temp_path("render"));
    const render::Drawing before = render::read_drawing(pdfs.at(0)), after = render::read_drawing(pdfs.at(1));
    auto height = [](const render::Drawing& d, const std::string& words) {
        for (const render::Line& line : d.pages.at(0).lines)
            if (line.text().find(words) != std::string::npos) return line.box.height();
        return 0.0;
    };
    for (const char* line : {"Learning to Sort", "Jane Doe", "Dept. of Computing"})
        EXPECT_NEAR(height(after, line), height(before, line), 0.5) << line << " is drawn at its own size";
}

std::string named_style(const std::string& id, const std::string& name, const std::string& inner = {},
                        const std::string& based_on = {}) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"" + (id == "Normal" ? " w:default=\"1\"" : "") +
           "><w:name w:val=\"" + name + "\"/>" +
           (based_on.empty() ? std::string() : "<w:basedOn w:val=\"" + based_on + "\"/>") + inner + "</w:style>";
}

// A converter's front matter runs into its abstract: the title page's
// writers centre and space the title page's lines and leave the abstract,
// which its own step sets, so that a second fix finds both agreeing (the
// title page's centring and the abstract's justification undid each other
// at every fix).
TEST(FrontMatterFix, TheTitlePageWritersLeaveTheAbstractToItsOwnStep) {
    // As a converter's reference document sets them.
    const std::string left = "<w:pPr><w:keepNext/><w:jc w:val=\"left\"/></w:pPr>";
    const std::string styles =
        named_style("Normal", "Normal", "<w:pPr><w:spacing w:after=\"200\"/><w:jc w:val=\"left\"/></w:pPr>") +
        named_style("Title", "Title", left + "<w:rPr><w:b/><w:sz w:val=\"44\"/></w:rPr>", "Normal") +
        named_style("Subtitle", "Subtitle", left + "<w:rPr><w:sz w:val=\"30\"/></w:rPr>", "Title") +
        named_style("Author", "Author", left + "<w:rPr><w:i/></w:rPr>") +
        named_style("Date", "Date", left + "<w:rPr><w:i/></w:rPr>") +
        named_style("Abstract", "Abstract", "<w:pPr><w:keepNext/><w:spacing w:before=\"300\" w:after=\"300\"/></w:pPr>",
                    "Normal") +
        named_style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>", "Normal");
    auto styled = [](const std::string& id, const std::string& words) {
        return para_of(run(words), "<w:pStyle w:val=\"" + id + "\"/>");
    };
    // The converter's own sample of its styles, each paragraph its style's name.
    const std::string body = para_of(run("Title"), "<w:pStyle w:val=\"Title\"/><w:spacing w:before=\"480\" w:after=\"240\"/>") +
                             styled("Subtitle", "Subtitle") + styled("Author", "Author") + styled("Date", "Date") +
                             styled("Abstract", "Abstract") +
                             para_of(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/>") +
                             para_of(run(sentence(2))) + para_of(run(sentence(3)));
    const TargetProfile target = build_target(TargetSources{.spec_key = "IEEE-Conference"});
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), target);
    EXPECT_NE(f.paras[4].format().alignment(), docx::Align::Center) << "the abstract keeps its step's alignment";

    // Drawn, the title page's lines stand centred, the abstract does not.
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const render::Differences diff = render::render_and_compare(
        {{f.in, f.out, render::Allowances::from_summary(to_ordered_json(mq::Value(f.summary)))}},
        mq::testing::temp_path("render"))[0];
    const std::vector<std::string>& centred = diff[render::Kind::newly_centred];
    EXPECT_NE(std::find(centred.begin(), centred.end(), "\u201cAuthor\u201d"), centred.end()) << diff.describe();
    EXPECT_EQ(std::find(centred.begin(), centred.end(), "\u201cAbstract\u201d"), centred.end()) << diff.describe();
}

// MLA spaces the whole paper alike: the heading block the author left
// single-spaced above the title takes the paper's double spacing along with
// the fix's other changes, and its comment says so; the title and the body
// keep theirs. A second fix (inside `fix`) finds the block spaced.
TEST(FrontMatterFix, TheMlaHeadingBlockIsSpacedAsThePaper) {
    const std::string arial = "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:sz w:val=\"24\"/>";
    const std::string doubled = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
    std::string body;
    for (const char* line : {"Jane Doe", "Professor Smith", "English 101", "9 March 2024"})
        body += para_of(run(line, arial));
    body += para_of(run("A Walk in the Park", arial), doubled + CENTRED);
    for (int i = 1; i <= 3; ++i) body += para_of(run(sentence(i), arial), doubled + "<w:ind w:firstLine=\"720\"/>");
    const TargetProfile target = build_target(TargetSources{.spec_key = "MLA"});
    const Fixed f = fix(DocxBuilder().body(body), target);
    ASSERT_TRUE(f.applied.contains("font_family"));
    EXPECT_EQ(f.applied.find("heading_block_spaced")->str(), "4");
    auto line_of = [&](std::size_t i) { return f.paras[i].ppr().child(docx::w("spacing")).attr(docx::w("line")); };
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(line_of(i), "480") << f.paras[i].text();
    const std::vector<std::string> comments = comment_texts(f.doc);
    EXPECT_NE(std::find(comments.begin(), comments.end(),
                        "Heading block spaced per MLA: its 4 line(s) above the title now take the paper's 2x line "
                        "spacing, as the guide spaces the whole paper alike."),
              comments.end());
}

}  // namespace
}  // namespace mq::engine::fixer
