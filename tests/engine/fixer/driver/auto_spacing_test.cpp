// Paragraphs spaced automatically (w:beforeAutospacing / w:afterAutospacing,
// as documents converted from web pages carry them) draw 14 pt a side
// whatever value stands beside the flag. The check reads them as drawn, and
// a fix that writes a side switches its flag off, so the page shows the
// value the comment reports.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docx/document.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using docx::w;

std::string para(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") +
           "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string sentence(int n) {
    return "This is sentence number " + std::to_string(n) +
           " of the body, long enough to be read as running text by any reader of the paper.";
}

// "Normal (Web)" as converters write it: automatic space on both sides, a
// 5 pt value beside each flag that Word does not draw.
const std::string STYLES =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr>"
    "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Web\"><w:name w:val=\"Normal (Web)\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:spacing w:before=\"100\" w:beforeAutospacing=\"1\" w:after=\"100\" w:afterAutospacing=\"1\"/></w:pPr>"
    "</w:style>";

std::optional<Severity> severity_of(const std::vector<Finding>& findings, const std::string& dimension) {
    for (const Finding& f : findings)
        if (f.dimension == dimension) return f.severity;
    return std::nullopt;
}

TEST(AutoSpacing, TheCheckReadsItAsDrawnAndTheFixSwitchesItOff) {
    std::string body;
    for (int i = 1; i <= 6; ++i) body += para(sentence(i), "<w:pStyle w:val=\"Web\"/>");
    const std::string in = mq::testing::temp_path("paper.docx");
    mq::testing::DocxBuilder().body(body).styles(STYLES).write(in);
    const TargetProfile target = target_from_spec("APA-Student");

    const CheckResult before = run_check(in, target);
    EXPECT_EQ(before.profile.space_before_pt, 14.0);
    EXPECT_EQ(before.profile.space_after_pt, 14.0);
    EXPECT_NE(severity_of(before.findings, "space_before"), Severity::pass);

    const std::string out = in + ".fixed.docx";
    const mq::Map first = fix_docx(in, out, target);
    EXPECT_TRUE(first.find("applied")->as_map()->contains(Value("space_before_pt")));
    const docx::Document doc = docx::Document::open(out);
    for (const docx::Paragraph& p : doc.paragraphs()) {
        SCOPED_TRACE(p.text());
        const docx::Element spacing = p.element().child(w("pPr")).child(w("spacing"));
        EXPECT_EQ(spacing.attr(w("before")), "0");
        EXPECT_EQ(spacing.attr(w("beforeAutospacing")), "0");
        EXPECT_EQ(spacing.attr(w("after")), "0");
        EXPECT_EQ(spacing.attr(w("afterAutospacing")), "0");
    }

    const CheckResult after = run_check(out, target);
    EXPECT_EQ(after.profile.space_before_pt, 0.0);
    EXPECT_EQ(after.profile.space_after_pt, 0.0);
    EXPECT_EQ(severity_of(after.findings, "space_before"), Severity::pass);
    EXPECT_EQ(severity_of(after.findings, "space_after"), Severity::pass);

    const mq::Map again = fix_docx(out, out + ".again.docx", target);
    for (const char* key : {"space_before_pt", "space_after_pt"})
        EXPECT_FALSE(again.find("applied")->as_map()->contains(Value(key))) << key;
}

}  // namespace
}  // namespace mq::engine::fixer
