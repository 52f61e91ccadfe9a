/*
 * Tests how the body text and paragraph spacing areas judge a measured profile against page rules.
 * Each test builds a profile and a page target with a stated source, runs both areas on one
 * CheckRun without the binding pass, and compares the findings, in most cases field by field. The
 * source and the style key matter as much as the measured value: the same mismatch can be a fail,
 * a warn or an info depending on who asked for it. Other cases cover values that could not be
 * read, rules present without a value, and paragraphs indented as a block.
 */
#include <gtest/gtest.h>

#include "checker_fixtures.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker {
namespace {

using mq::engine::fixtures::page_target;

// The order of the two calls is part of what the tests compare: the space before and after
// findings follow those for font, size, line spacing, alignment and indent.
std::vector<Finding> body_findings(const DocumentProfile& prof, const TargetProfile& target) {
    CheckRun run(prof, target);
    check_body_text(run);
    check_paragraph_spacing(run);
    return run.findings;
}

// Pass nullopt for a font that was not read. The other fields stay at their defaults, so a target
// that asks only for a font gives a single finding.
DocumentProfile with_font(std::optional<std::string> family) {
    DocumentProfile p{};
    p.font_family = family;
    return p;
}

// Containment works in one direction: "Times" is met by "Times New Roman", but "Times New Roman"
// is not met by "Times". A style guide's allow-list counts only when the rule itself comes from
// the spec, so Calibri passes there and gets a warn when a school asked for Times New Roman.
TEST(BodyFontFindings, MatchingRules) {
    struct Case {
        const char* name;
        const char* want_font;
        std::optional<std::string> got;
        const char* origin;
        const char* spec_key;
        Severity sev;
        const char* actual;
    };
    // A mismatch or unknown font is a warn when the user or a school set the rule and an info when
    // the style guide did.
    const Case cases[] = {
        {"case ignored", "Times New Roman", "times new roman", "school", "", Severity::pass, "times new roman"},
        {"required inside measured", "Times", "Times New Roman", "school", "", Severity::pass, "Times New Roman"},
        {"measured inside required", "Times New Roman", "Times", "school", "", Severity::warn, "Times"},
        {"unknown font, strict", "Arial", std::nullopt, "user", "", Severity::warn, "unknown"},
        {"empty font reads unknown", "Arial", "", "user", "", Severity::warn, "unknown"},
        {"unknown font, style guide", "Times New Roman", std::nullopt, "spec", "MLA", Severity::info, "unknown"},
        {"allow-list of the style guide", "Times New Roman", "CALIBRI", "spec", "APA-Student", Severity::pass,
         "CALIBRI"},
        {"allow-list ignored for a school", "Times New Roman", "Calibri", "school", "APA-Student", Severity::warn,
         "Calibri"},
        {"allow-list is whole-name", "Times New Roman", "Calibri Light", "spec", "APA-Student", Severity::info,
         "Calibri Light"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetProfile t = page_target({{"font_family", c.want_font}}, c.origin);
        // Tests the first character, so a row without a key leaves spec_key unset instead of set
        // to an empty name.
        if (*c.spec_key) t.spec_key = c.spec_key;
        const std::vector<Finding> fs = body_findings(with_font(c.got), t);
        ASSERT_EQ(fs.size(), 1u);
        // Finding is filled in field order, with the dimension before the severity. No fix is
        // given, so the comparison also requires that the area attached none.
        EXPECT_EQ(fs[0], (Finding{"font", c.sev, "Body font", c.want_font, c.actual, c.origin}));
    }
    EXPECT_TRUE(body_findings(with_font("Arial"), page_target({{"font_family", ""}})).empty());
}

TEST(BodyFontSize, SupersededByTheStylesSizeForTheFont) {
    // Calibri at 11 pt is checked against a general rule of 12 pt, first from the spec and then
    // from the user.
    DocumentProfile calibri = with_font("Calibri");
    calibri.font_size_pt = 11.0;
    TargetProfile spec_size = page_target({{"font_size_pt", 12.0}}, "spec");
    spec_size.spec_key = "APA-Student";
    // No finding, although 11 is not 12: a style guide's general size gives way to the size the
    // style pairs with the measured font.
    EXPECT_TRUE(body_findings(calibri, spec_size).empty());

    // The user's own size does not give way. The difference of 1.00 is a fail, with the same font
    // and style key as above.
    TargetProfile user_size = page_target({{"font_size_pt", 12.0}}, "user");
    user_size.spec_key = "APA-Student";
    EXPECT_EQ(body_findings(calibri, user_size),
              (std::vector<Finding>{
                  {"font_size", Severity::fail, "Body font size", "12.0pt", "11.0pt (deviation 1.00)", "user"}}));

    // A font the style pairs with no size: the size is judged here, advisory.
    DocumentProfile verdana = with_font("Verdana");
    // The same 1.00 deviation as the user case, but an info here because the rule comes from the
    // spec.
    verdana.font_size_pt = 11.0;
    EXPECT_EQ(body_findings(verdana, spec_size),
              (std::vector<Finding>{
                  {"font_size", Severity::info, "Body font size", "12.0pt", "11.0pt (deviation 1.00)", "spec"}}));
}

// Fixes the exact wording and number forms, first for measured values and then for values that
// could not be read.
TEST(BodyTextFindings, MessageFamilies) {
    DocumentProfile p{};
    // Off by 0.40 from the required 12, which is a warn. The deviations of 1.00 and more in this
    // test are fails.
    p.font_size_pt = 12.4;
    p.line_spacing = 2.0;
    p.body_alignment = "justify";
    p.first_line_indent_in = 0.0;
    p.space_before_pt = 0.0;
    p.space_after_pt = 10.0;
    // Written as integers and one string on purpose. Size and line spacing keep the form given
    // ("12pt", "2x"), while indent and paragraph spacing are printed as decimals, so the string
    // "6" becomes "6.0pt". With no source passed, the findings read "school".
    const TargetProfile school = page_target({{"font_size_pt", 12},
                                              {"line_spacing", 2},
                                              {"body_alignment", "left"},
                                              {"first_line_indent_in", 1},
                                              {"space_before_pt", "6"},
                                              {"space_after_pt", 0}});
    const std::vector<Finding> want{
        {"font_size", Severity::warn, "Body font size", "12pt", "12.4pt (deviation 0.40)", "school"},
        {"line_spacing", Severity::pass, "Line spacing", "2x", "2.0x", "school"},
        {"alignment", Severity::warn, "Body alignment", "Left", "Justified", "school"},
        {"first_line_indent", Severity::fail, "Body first-line indent", "1.0\u2033", "0.0\u2033 (deviation 1.00)",
         "school"},
        {"space_before", Severity::fail, "Space before paragraph", "6.0pt", "0.0pt (deviation 6.00)", "school"},
        {"space_after", Severity::fail, "Space after paragraph", "0.0pt", "10.0pt (deviation 10.00)", "school"},
    };
    EXPECT_EQ(body_findings(p, school), want);

    // Nothing was measured, so each rule gives an info that says why it could not be read, with
    // the required value still shown.
    DocumentProfile unread{};
    const TargetProfile some = page_target({{"line_spacing", 1.5}, {"body_alignment", "center"}}, "ai_import");
    EXPECT_EQ(body_findings(unread, some),
              (std::vector<Finding>{
                  {"line_spacing", Severity::info, "Line spacing", "1.5x",
                   "Could not read (unable to determine this dimension from the document)", "ai_import"},
                  {"alignment", Severity::info, "Body alignment", "Center",
                   "Could not read (all paragraph alignment inherits from styles)", "ai_import"},
              }));
}

// Runs one set of deviations under two style guides. Alignment and indent are a warn for
// APA-Student and an info for MLA, while line spacing of 1.0 against 2.0 stays an info for both.
TEST(BodyTextFindings, StyleGuideSeverities) {
    DocumentProfile p{};
    p.body_alignment = "justify";
    p.first_line_indent_in = 0.0;
    p.line_spacing = 1.0;
    for (const char* key : {"APA-Student", "MLA"}) {
        SCOPED_TRACE(key);
        TargetProfile t =
            page_target({{"line_spacing", 2.0}, {"body_alignment", "left"}, {"first_line_indent_in", 0.5}}, "spec");
        t.spec_key = key;
        const bool apa = std::string_view(key) == "APA-Student";
        const std::vector<Finding> fs = body_findings(p, t);
        ASSERT_EQ(fs.size(), 3u);
        EXPECT_EQ(fs[0].severity, Severity::info);  // line spacing: advisory everywhere
        EXPECT_EQ(fs[1].severity, apa ? Severity::warn : Severity::info);
        EXPECT_EQ(fs[2].severity, apa ? Severity::warn : Severity::info);
        EXPECT_EQ(fs[2].actual, "0.0\u2033 (deviation 0.50)");
    }
}

// Paragraphs moved in as a whole are reported as a block indent; a real
// first-line indent, or one close enough to pass, is reported as before.
TEST(BodyTextFindings, BlockIndent) {
    struct Case {
        const char* name;
        // nullopt stands for an indent that was not read, which is different from a measured 0.0.
        std::optional<double> first, left;
        Severity sev;
        const char* actual;
    };
    // The block wording needs both a first line that misses the rule and a clear left indent: 0.5
    // counts, 0.1 does not. Only the text changes. The severity stays a warn, and the deviation is
    // still taken from the first line, |0.0 - 0.5| = 0.50. A first line at 0.25 keeps the ordinary
    // text with a deviation of 0.25.
    const Case cases[] = {
        {"indented as a block", 0.0, 0.5, Severity::warn,
         "Indented as a block: 0.5\u2033 from the left, 0.0\u2033 on the first line (deviation 0.50)"},
        {"flush left", 0.0, 0.0, Severity::warn, "0.0\u2033 (deviation 0.50)"},
        {"a slight left indent is no block", 0.0, 0.1, Severity::warn, "0.0\u2033 (deviation 0.50)"},
        {"first line indented too little, beside a left indent", 0.25, 0.5, Severity::warn,
         "0.25\u2033 (deviation 0.25)"},
        {"the first line indented as asked", 0.5, 0.5, Severity::pass, "0.5\u2033"},
        {"left indent not read", 0.0, std::nullopt, Severity::warn, "0.0\u2033 (deviation 0.50)"},
    };
    TargetProfile t = page_target({{"first_line_indent_in", 0.5}}, "spec");
    t.spec_key = "APA-Student";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile p{};
        p.first_line_indent_in = c.first;
        p.body_left_indent_in = c.left;
        const std::vector<Finding> fs = body_findings(p, t);
        ASSERT_EQ(fs.size(), 1u);
        EXPECT_EQ(fs[0], (Finding{"first_line_indent", c.sev, "Body first-line indent", "0.5\u2033", c.actual, "spec"}));
    }
}

// A key can be in the target without holding a value, and such a rule must stay silent.
TEST(BodyTextFindings, PresenceRules) {
    // Both spacings are measured as zero, so only the target decides which of the two is reported.
    DocumentProfile p{};
    p.space_before_pt = 0.0;
    p.space_after_pt = 0.0;
    // Present without a value: no finding. Zero is a value.
    const std::vector<Finding> fs =
        body_findings(p, page_target({{"space_before_pt", mq::Value()}, {"space_after_pt", 0}}));
    // The required 0 is judged and passes, while the null rule for space before leaves no trace.
    EXPECT_EQ(fs, (std::vector<Finding>{{"space_after", Severity::pass, "Space after paragraph", "0.0pt", "0.0pt",
                                         "school"}}));
    // The profile has no alignment or indent either. If these rules counted as set, "Could not
    // read" findings would appear here.
    EXPECT_TRUE(body_findings(p, page_target({{"body_alignment", ""}, {"first_line_indent_in", mq::Value()}})).empty());
}

}  // namespace
}  // namespace mq::engine::checker
