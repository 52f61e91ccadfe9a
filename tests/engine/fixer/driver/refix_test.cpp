// A fix of a fixed copy writes nothing: small papers fixed as `fix` fixes
// them (the fix's own check under a style guide), then their copy fixed
// again. Each paper is one whose first fix left something the second read
// another way and wrote on.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "docx/document.h"
#include "docx/package.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

std::string p(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r></w:p>";
}

const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

const std::string HEADING1 =
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr>"
    "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>";

struct Paper {
    const char* name;
    const char* spec;
    std::string styles;
    std::string body;
};

// Double spacing and a half-inch first line by default, as many student
// templates set them.
const std::string STUDENT_DEFAULTS =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"480\" "
    "w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>";

// An annotated bibliography: a title page its author filled to the foot with
// empty lines, then entries hanging and their annotations set as a block
// under each, so that no line shows the body's first-line indent.
std::string annotated_bibliography() {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string entry = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string note = "<w:ind w:left=\"720\" w:firstLine=\"0\"/>";
    std::string body;
    for (int i = 0; i < 4; ++i) body += p("", centred);
    body += p("Social and Cultural Diversity: An Annotated Bibliography", "<w:ind w:firstLine=\"0\"/>" + centred);
    for (const char* line : {"Jane Doe", "Grand Canyon University", "Ethics and Cultural Diversity", "Dr. Brock",
                             "April 30, 2025."})
        body += p(line, centred);
    for (int i = 0; i < 9; ++i) body += p("");
    for (int part = 1; part <= 3; ++part) {
        body += p("Part " + std::to_string(part) + ": Reading on the Topic", "<w:ind w:firstLine=\"0\"/>" + centred);
        for (int k = 0; k < 2; ++k) {
            body += p("Snowden, L. R. (2024). Unveiling the veil: Implicit bias in therapy and mental health care. "
                      "Journal of Counseling Studies, 12(3), 45-67.",
                      entry);
            body += p("The article shows how implicit biases shape what happens in therapy, and what a counselor "
                      "can do about them in the first sessions with a client.",
                      note);
            body += p("This source will help me see how my own biases may affect my work with clients of other "
                      "cultures, and what to read next.",
                      note);
        }
    }
    return body + SECT;
}

// A paper whose headings are typed in Normal and set bold by hand, their
// size telling the levels, with numbered lines under one of them.
std::string hand_set_headings() {
    auto heading = [](const std::string& text, int half_points, const std::string& ppr = {}) {
        return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:rPr><w:b/><w:sz w:val=\"" +
               std::to_string(half_points) + "\"/></w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    };
    const std::string text =
        p("The paper describes a tool that reads documents and answers questions about what they hold, and how "
          "well it does so on the papers we gave it.");
    const std::string indent = "<w:ind w:left=\"360\"/>";
    return heading("Introduction", 32) + text + text + heading("Literature Review", 32) + text +
           heading("Limitations of Existing Research", 28) + text + heading("Methodology", 32) + text +
           heading("1. Flask Integration", 24, indent) + text + heading("2. Document Processing", 24, indent) + text +
           heading("3. Question Answering Pipeline", 24, indent) + text + heading("Results", 32) + text + SECT;
}

std::vector<Paper> papers() {
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    return {
        // The first fix sets the title page apart above the two columns in a
        // section of its own, continuous with the body; its lines stay the
        // title and byline for the second read, never body text to read the
        // first-line indent on.
        {"a title area set apart above the columns is no body text", "IEEE-Conference", STUDENT_DEFAULTS,
         annotated_bibliography()},
        // Body lines 15 pt apart at 12 pt pass single-and-a-bit spacing;
        // at the 10 pt the fix writes they would read otherwise, so the
        // first fix writes the spacing along with the size.
        {"a line height in points is written with the size that changes its reading", "IEEE-Conference",
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
         "<w:pPr><w:spacing w:after=\"0\" w:line=\"300\" w:lineRule=\"exact\"/><w:jc w:val=\"both\"/></w:pPr>"
         "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr>"
         "</w:style>",
         p("The first paragraph of this paper says what the study is about and why it matters to readers.") +
             p("The second paragraph says how the study was made, and the third what it found in the end.") +
             p("The third paragraph closes the paper with what remains open for the next study of the kind.") +
             SECT},
        // The guide's plain heading looks take away the bold the headings
        // were read by: the levels the fix wrote read back as they were,
        // and the numbered lines never become level-1 headings by their
        // numbers.
        {"hand-set headings read at the levels the fix gave them", "IEEE-Conference",
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
         "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"20\"/></w:rPr>"
         "</w:style>",
         hand_set_headings()},
        // No heading block and no title: the References heading the fix
        // centres is a section's heading, never the paper's title, so the
        // sentence above it gives no writer's name for a running head.
        {"an untitled paper's centred reference heading is no title", "MLA", HEADING1,
         p("This is a short test of citations (Hadwen-Bennett et al., 2018, p. 123).") +
             p("Another test of the same kind (Seo, 2019, pp. 10-20).") +
             p("The last test of them all (Koh and Abbas, 2015).") + p("References", "<w:pStyle w:val=\"Heading1\"/>") +
             p("Koh, K., and J. Abbas. \"Future of Library and Museum Services.\" Library Trends, 2015.", hanging) +
             p("Seo, J. \"Is the Maker Movement Inclusive?\" Journal of Design, 2019.", hanging) + SECT},
    };
}

TEST(Refix, AFixOfTheFixedCopyWritesNothing) {
    for (const Paper& paper : papers()) {
        SCOPED_TRACE(paper.name);
        mq::testing::DocxBuilder b;
        if (!paper.styles.empty()) b.styles(paper.styles);
        b.body(paper.body);
        const std::string in = mq::testing::temp_path("paper.docx");
        b.write(in);
        const TargetProfile target = build_target(TargetSources{.spec_key = paper.spec});
        const std::string first = in + ".first.docx";
        const mq::Map summary = fix_docx(in, first, target);
        ASSERT_TRUE(summary_reports_a_change(summary));

        const std::string second = in + ".second.docx";
        const mq::Map again = fix_docx(first, second, target);
        for (const auto& [key, value] : *again.find("applied")->as_map())
            EXPECT_EQ(key, mq::Value("left_undone")) << "written again: " << key.str() << " "
                                                     << to_ordered_json(value).dump();
        EXPECT_FALSE(summary_reports_a_change(again)) << to_ordered_json(mq::Value(again)).dump(1);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
