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
    // A change the first fix must record, where the paper is about one.
    std::string first_applies = {};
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

// A chart floating 40 pt under the top of a paragraph of text, its label
// in a small text box of its own under it, anchored in the
// empty paragraph after: the closing picture step sets the chart and the
// box's lines in the text once the lines move.
std::string chart_with_boxed_label() {
    const auto anchor = [](const std::string& uri, long long below, long long cy, const std::string& wrap,
                           const std::string& inside) {
        return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
               "relativeHeight=\"2\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
               "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0"
               "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" +
               std::to_string(below) + "</wp:posOffset></wp:positionV><wp:extent cx=\"3200400\" cy=\"" +
               std::to_string(cy) + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + wrap +
               "<wp:docPr id=\"" + std::to_string(below) + "\" name=\"Shape\"/><wp:cNvGraphicFramePr/><a:graphic>"
               "<a:graphicData uri=\"" + uri + "\">" + inside + "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    };
    const std::string chart = anchor("http://schemas.openxmlformats.org/drawingml/2006/picture", 508000, 1828800,
                                     "<wp:wrapTopAndBottom/>", "");
    const std::string box = anchor(
        "http://schemas.microsoft.com/office/word/2010/wordprocessingShape", 508001, 548640, "<wp:wrapNone/>",
        "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:txbx>"
        "<w:txbxContent><w:p><w:r><w:t>Figure 1</w:t></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp>");
    std::string text;
    for (int i = 0; i < 12; ++i) text += "The chart shows the hours each year group read in a week. ";
    std::string before;
    for (int i = 0; i < 6; ++i)
        before += p("Each year group kept a diary of the hours it read in a week, and the diaries were read at the "
                    "end of every term of the school year.");
    return before + "<w:p>" + chart +
           "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p><w:p>" + box + "</w:p>" +
           p("The older students read more hours than the younger ones in every term of the year.") +
           p("The younger students read more in the summer than in the other terms of the year.") + SECT;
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
        // The label and title the picture step takes out of their box into
        // the body take the guide's caption look in the same fix.
        {"a caption taken out of its text box is formatted as a caption", "APA-Student",
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
         "<w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
         "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr>"
         "</w:style>",
         chart_with_boxed_label(), "captions_set_in_text_formatted"},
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
        if (!paper.first_applies.empty()) {
            EXPECT_TRUE(summary.find("applied")->as_map()->contains(mq::Value(paper.first_applies)))
                << to_ordered_json(mq::Value(summary)).dump(1);
        }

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
