// What the comments of a fixed copy say, read from the copy: each sentence
// is true of it. Small papers built here, fixed as `fix` fixes them (the
// fix's own check under the guide).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "engine/questionnaire/build_target.h"
#include "fixed_paper.h"

namespace mq::engine::fixer {
namespace {

using mq::testing::DocxBuilder;
using testing::comment_texts;
using testing::fix;
using testing::Fixed;
using testing::para_of;
using testing::run;
using testing::sentence;

// Goes into the paragraph properties, as the second argument of para_of, where a paragraph is to
// sit centred like a typed title.
const std::string CENTRED = "<w:jc w:val=\"center\"/>";
// Normal gives 12 pt (w:sz counts half-points, so 24), and both heading styles inherit that size.
// w:outlineLvl counts from zero, so the 3 in Heading4 makes it a level 4 heading. Heading4 is
// italic and not bold, which leaves the bold for the fix to add.
const std::string STYLES =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading4\"><w:name w:val=\"heading 4\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:outlineLvl w:val=\"3\"/></w:pPr><w:rPr><w:i/></w:rPr></w:style>";

// The dashed line keeps the comments apart in a failure message. It also stops a phrase from
// matching across the end of one comment and the start of the next.
std::string joined(const std::vector<std::string>& texts) { return text::join(texts, "\n---\n"); }

// An exact, case-sensitive substring search over all the comments at once. With no comments the
// joined text is empty and every phrase is missing, so a not_said phrase alone would pass; each
// case therefore also lists something in said.
bool says(const std::vector<std::string>& texts, const std::string& words) {
    return joined(texts).find(words) != std::string::npos;
}

// One paper and what its comments must and must not hold: guide is the spec key the target is
// built from, body the XML of the paragraphs.
struct Case {
    const char* name;
    const char* guide;
    std::string body;
    std::vector<std::string> said, not_said;
};

TEST(CommentTexts, EachSentenceIsTrueOfTheCopy) {
    std::string text;
    for (int i = 1; i <= 3; ++i) text += para_of(run(sentence(i)));
    // 32 half-points is 16 pt, against the 12 pt of Normal. The headings made with it carry no
    // heading style, so only their look sets them apart from the text.
    const std::string big_bold = "<w:b/><w:sz w:val=\"32\"/>";
    const Case cases[] = {
        {"a run-in level's heading on its own line gains no end mark, and the comment says so", "APA-Student",
         para_of(run("Method"), "<w:pStyle w:val=\"Heading1\"/>") + text +
             para_of(run("Sleep Duration"), "<w:pStyle w:val=\"Heading4\"/>") + text,
         {"Level 4 heading: indented, bold. Applied.", "End mark left as-is on purpose: ending with a period (run-in)."},
         {"ending with a period (run-in). Applied", "WITHOUT heading styles"}},
        {"headings set by hand are said to be so, in the guide's words", "APA-Student",
         para_of(run("Introduction", big_bold)) + text + para_of(run("Method", big_bold)) + text +
             para_of(run("Results", big_bold)) + text,
         {"WITHOUT heading styles", "For correct heading levels, apply Heading 1/2/3 styles"},
         {"I./A./1)"}},
        {"an MLA title still underlined is not said to be plain", "MLA",
         para_of(run("Jane Doe")) + para_of(run("Professor Smith")) + para_of(run("English 101")) +
             para_of(run("12 May 2024")) + para_of(run("A Study of Sleep", "<w:b/><w:u w:val=\"single\"/>"), CENTRED) +
             text,
         {"still underlined"},
         {"MLA sets in plain type"}},
        {"an IEEE paper's headings set by hand get the IEEE's numbering advice", "IEEE-Conference",
         para_of(run("Introduction", big_bold)) + text + para_of(run("Method", big_bold)) + text +
             para_of(run("Results", big_bold)) + text,
         {"For correct I./A./1) sub-section numbering"},
         {"For correct heading levels"}},
        {"an MLA paper without a name line gets no running head made of another word", "MLA",
         para_of(run("An Overview of Sleep Research"), CENTRED) + text,
         {"No running head written: MLA's running head is your surname"},
         {"Running head: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixed f = fix(DocxBuilder().styles(STYLES).body(c.body),
                            build_target(TargetSources{.spec_key = c.guide}));
        const std::vector<std::string> texts = comment_texts(f.doc);
        // EXPECT, not ASSERT, so one run reports every phrase that fails, each with the full
        // comments beside it.
        for (const std::string& words : c.said) EXPECT_TRUE(says(texts, words)) << words << "\n" << joined(texts);
        for (const std::string& words : c.not_said) EXPECT_FALSE(says(texts, words)) << words << "\n" << joined(texts);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
