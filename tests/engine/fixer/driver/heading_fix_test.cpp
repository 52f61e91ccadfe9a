// What the heading writer sets, through check and fix on small papers drawn
// beside their originals.
#include <gtest/gtest.h>

#include <string>

#include "engine/checker/run_check.h"
#include "engine/questionnaire/build_target.h"
#include "fixed_paper.h"
#include "support/render.h"

namespace mq::engine::fixer {
namespace {

using mq::testing::DocxBuilder;
using testing::fix;
using testing::Fixed;
using testing::para_of;
using testing::run;
using testing::sentence;
namespace render = mq::testing::render;

std::string heading_style(int level) {
    const std::string n = std::to_string(level);
    return "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + n + "\"><w:name w:val=\"heading " + n +
           "\"/><w:pPr><w:outlineLvl w:val=\"" + std::to_string(level - 1) + "\"/></w:pPr></w:style>";
}

// The guide's italic is for Latin type: a heading of Chinese words at a
// bold italic level takes the bold and stays upright, as Chinese fonts
// have no italic (a slant drawn on them misreads), and the check reads it
// as meeting the level.
TEST(HeadingFix, AChineseHeadingAtAnItalicLevelStaysUprightAndMeetsIt) {
    const std::string styles = heading_style(1) + heading_style(2) + heading_style(3);
    const std::string body = para_of(run("Method"), "<w:pStyle w:val=\"Heading1\"/>") + para_of(run(sentence(1))) +
                             para_of(run("Participants"), "<w:pStyle w:val=\"Heading2\"/>") + para_of(run(sentence(2))) +
                             para_of(run("研究对象的选择"), "<w:pStyle w:val=\"Heading3\"/>") + para_of(run(sentence(3)));
    const TargetProfile target = build_target(TargetSources{.spec_key = "APA-Student"});
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), target);
    const docx::Run chinese = f.paras[4].runs().at(0);
    EXPECT_EQ(chinese.font().bold(), true);
    EXPECT_NE(chinese.font().italic(), true);
    for (const Finding& finding : run_check(f.out, target).findings) {
        if (finding.dimension == "heading" && finding.message.find("3") != std::string::npos) {
            EXPECT_EQ(finding.severity, Severity::pass) << finding.message << ": " << finding.actual;
        }
    }

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({f.in, f.out}, mq::testing::temp_path("render"));
    const render::Drawing drawn = render::read_drawing(pdfs.at(1));
    bool seen = false;
    for (const render::Line& line : drawn.pages.at(0).lines)
        for (const render::Word& word : line.words)
            if (word.text.find("研究") != std::string::npos) {
                seen = true;
                EXPECT_FALSE(word.italic) << "drawn upright";
            }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace mq::engine::fixer
