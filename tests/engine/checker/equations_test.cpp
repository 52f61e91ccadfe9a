/*
 * Builds small document and target profiles in memory, runs the equation check on them and
 * compares the findings with exact expected lists. The sample builders feed a document profile,
 * and a single wrapper runs the check, so each test only sets the fields its rule reads. Most
 * comparisons cover the whole list, so order, wording, source and fix action all count. Equation
 * numbers in the messages come from the index given to each sample, not from its place in the
 * list.
 */
#include <gtest/gtest.h>

#include "area_run.h"

namespace mq::engine::checker {
namespace {

// Shared by the pass, warn and info findings of the right-margin rule, and compared character by
// character with what the check prints.
const char* const AT_RIGHT = "The equation number sits in parentheses, flush with the right margin";

// Sets just enough to count as one displayed equation. Alignment, number, size and spacing stay at
// their defaults, so a test that leaves them alone exercises the "not set" paths.
EquationSample display_eq(int index) {
    EquationSample s{};
    s.index = index;
    s.display = true;
    s.display_count = 1;
    return s;
}

// Leaves the display flag at its default and counts one inline formula instead. Inline samples
// share the index sequence with displayed ones, which is why the tests below can skip a number in
// their messages.
EquationSample inline_eq(int index) {
    EquationSample s{};
    s.index = index;
    s.inline_count = 1;
    return s;
}

// Only the samples are filled in, so nothing else in the document can influence the result.
DocumentProfile with_equations(std::vector<EquationSample> samples) {
    DocumentProfile p{};
    p.equation_samples = std::move(samples);
    return p;
}

std::vector<Finding> equations(const DocumentProfile& p, const TargetProfile& t) {
    return run_areas(p, t, check_equations);
}

// Covers the cases with no displayed equation to judge: no equations at all, and inline ones only.
// If the target states a rule, a single note explains why nothing was judged; without any rule the
// list is empty.
TEST(EquationRulesNote, NothingToJudge) {
    TargetProfile t{};
    t.equation_space_before_pt = 0.0;  // zero declares a rule too
    // The note is expected to carry this source although the target sets no alignment value; the
    // rule that is set, space before, has no source entry of its own.
    t.resolution["equation_alignment"] = "school-comment";
    const Finding none{
        "equation_format",
        Severity::info,
        "Equations",
        "Display equations follow the equation rules in your template",
        "No equations were found in the document, so the equation rules your template states do not "
        "apply to anything here.",
        "school-comment"};
    EXPECT_EQ(equations(DocumentProfile{}, t), (std::vector<Finding>{none}));

    t.equation_font_family = "Cambria Math";
    t.resolution["equation_font_family"] = "user";
    // Only the explanation changes between the two cases; dimension, severity, expected text and
    // source stay the same.
    Finding inline_only = none;
    inline_only.actual =
        "The document has inline equations only (maths inside a sentence). There is no displayed equation to "
        "align, "
        "number or space, so those rules are not judged.";
    // The font rule is reported as information without a fix action, and it appears after the
    // general note even when the paper has inline equations only.
    const Finding font{
        "equation_font",
        Severity::info,
        "Equation font",
        "Cambria Math, as specified in your template",
        "Not changed automatically: substituting the font inside Word equations can make symbols render "
        "as empty boxes. If it matters, set it in Word (Equation Tools -> Conversions) after applying "
        "the other fixes.",
        "user"};
    EXPECT_EQ(equations(with_equations({inline_eq(1)}), t), (std::vector<Finding>{inline_only, font}));

    // No rule at all: nothing, whatever the paper holds.
    EXPECT_TRUE(equations(with_equations({display_eq(1), inline_eq(2)}), TargetProfile{}).empty());
}

// The same unset sample is judged against both targets: it deviates from "left" and passes for
// "center".
TEST(EquationAlignment, UnsetCountsAsCentred) {
    EquationSample a = display_eq(1);
    a.alignment = "left";
    EquationSample b = display_eq(2);  // no alignment recorded
    EquationSample c = display_eq(4);
    c.alignment = "left";
    const DocumentProfile p = with_equations({a, b, inline_eq(3), c});

    // No source entry is set, and the finding is expected to fall back to "school".
    TargetProfile left{};
    left.equation_alignment = "left";
    EXPECT_EQ(
        equations(p, left),
        (std::vector<Finding>{{"equation_alignment", Severity::warn, "Equation alignment",
                               "Display equations left-aligned", "equation 2: alignment not set", "school",
                               FixAction{.dimension = "equation_alignment", .value = "left"}}}));

    TargetProfile center{};
    center.equation_alignment = "center";
    center.resolution["equation_alignment"] = "user";
    EXPECT_EQ(equations(with_equations({b}), center),
              (std::vector<Finding>{{"equation_alignment", Severity::pass, "Equation alignment",
                                     "Display equations centred in the text column",
                                     "1 display equation(s), all center", "user"}}));
    // Against "center" the two left-aligned samples are named and the unset equation 2 is not.
    // Equation 3 is inline and takes no part.
    EXPECT_EQ(equations(p, center)[0].actual, "equation 1: left; equation 4: left");
}

// Sorts numbered equations by how the number is placed. A number already at the right is fine, one
// set off by a tab can be fixed, and one that directly follows the formula or is missing is only
// reported.
TEST(EquationNumbering, RightMargin) {
    auto numbered = [](int index, const char* number, bool at_right, bool by_tab) {
        EquationSample s = display_eq(index);
        s.number_text = number;
        s.number_at_right = at_right;
        s.number_by_tab = by_tab;
        return s;
    };
    // Both placement flags are false, as for equation 7 below, so the table flag alone must keep
    // this one out of the "follows directly" group.
    EquationSample in_cell = numbered(1, "(1)", false, false);
    in_cell.in_table = true;
    // Index and printed number differ on purpose: equation 5 carries "(4)" and equation 7 carries
    // "(5)", and the messages must name 5 and 7.
    const DocumentProfile p =
        with_equations({in_cell, numbered(2, "(2)", false, true), numbered(3, "(3)", true, true),
                        display_eq(4), numbered(5, "(4)", false, true), numbered(7, "(5)", false, false)});
    TargetProfile t{};
    t.equation_number_position = "right";
    t.resolution["equation_number_position"] = "school";
    // Without a fourth argument the finding holds no fix action, which is what the info and pass
    // cases expect.
    auto finding = [](Severity sev, const char* expected, std::string actual,
                      std::optional<FixAction> fix = {}) {
        return Finding{"equation_number_position", sev,      "Equation numbering", expected,
                       std::move(actual),          "school", std::move(fix)};
    };
    // Findings come grouped by case, not in document order, so equation 7 is reported before
    // equation 4. Equation 3 is at the right and appears in no message.
    EXPECT_EQ(
        equations(p, t),
        (std::vector<Finding>{
            finding(Severity::info, AT_RIGHT,
                    "equation 1 sit inside a table. A formula-plus-number layout built as a table is "
                    "legitimate, so the number position was not judged."),
            finding(Severity::warn, AT_RIGHT,
                    "equation 2, equation 5: the number is not pushed to the right margin",
                    FixAction{.dimension = "equation_number_position", .value = "right"}),
            finding(Severity::info, AT_RIGHT,
                    "equation 7: the number follows the formula directly. Pushing it right needs a tab "
                    "character, which would mean inserting something into your text - please add it in Word "
                    "(type the number, then Tab, and set a right tab stop at the margin)."),
            finding(
                Severity::info, "Every display equation carries a number",
                "equation 4 have no equation number. Adding one would insert text into your document, so it "
                "is reported only."),
        }));

    // The first sample has no tab but is at the right, and still passes: the position decides, not
    // how it was reached.
    EXPECT_EQ(equations(with_equations({numbered(1, "(1)", true, false), numbered(2, "(2)", true, true)}), t),
              (std::vector<Finding>{finding(Severity::pass, AT_RIGHT,
                                            "2 display equation(s), all numbered at the right margin")}));
    // All in tables: only the in-table hint.
    EXPECT_EQ(equations(with_equations({in_cell}), t).size(), 1u);
}

// Equations with number text are collected into one finding that lists their indexes and then
// their numbers, so equation 3 pairs with "(2)". It has no fix action, since removing a number
// would delete text.
TEST(EquationNumbering, NoneWanted) {
    EquationSample one = display_eq(1);
    one.number_text = "(1)";
    EquationSample two = display_eq(3);
    two.number_text = "(2)";
    TargetProfile t{};
    t.equation_number_position = "none";
    EXPECT_EQ(equations(with_equations({one, display_eq(2), two}), t),
              (std::vector<Finding>{
                  {"equation_number_position", Severity::info, "Equation numbering",
                   "Display equations are not numbered",
                   "equation 1, equation 3 carry a number ((1), (2)). Removing it would delete your "
                   "own text, so it is reported only.",
                   "school"}}));
    EXPECT_EQ(equations(with_equations({display_eq(2)}), t),
              (std::vector<Finding>{{"equation_number_position", Severity::pass, "Equation numbering",
                                     "Display equations are not numbered",
                                     "1 display equation(s), none numbered", "school"}}));
}

// Sample a meets all four rules exactly, so each deviation below comes from sample b. The inline
// sample is left out, hence "2 display equation(s)" for three samples.
TEST(EquationNumericRules, EveryEquationJudged) {
    EquationSample a = display_eq(1);
    a.size_pt = 12.0;
    a.space_before_pt = 0.0;
    a.space_after_pt = 6.0;
    a.line_spacing = 1.0;
    EquationSample b = display_eq(2);  // nothing readable
    b.space_before_pt = 2.0;
    // Half a point above the target of 6 still passes, and the message prints the target value,
    // not the measured 6.5. The 2.0 pt before, against 0, does not pass.
    b.space_after_pt = 6.5;
    b.line_spacing = 1.0;
    TargetProfile t{};
    t.equation_size_pt = 12.0;
    t.equation_space_before_pt = 0.0;
    t.equation_space_after_pt = 6.0;
    t.equation_line_spacing = 1.0;
    t.resolution["equation_size_pt"] = "user";
    // A size that could not be read counts as a deviation and still gets a fix, so b's missing
    // size gives a warning instead of being skipped. Only the size rule has a source entry; the
    // other three report "school".
    EXPECT_EQ(equations(with_equations({a, b, inline_eq(3)}), t),
              (std::vector<Finding>{
                  {"equation_size", Severity::warn, "Equation font size", "12 pt",
                   "equation 2: Could not read (unable to determine this dimension from the document)",
                   "user", FixAction{.dimension = "equation_size", .value = 12.0}},
                  {"equation_space_before", Severity::warn, "Space before equations", "0 pt",
                   "equation 2: 2.0 pt (deviation 2.00)", "school",
                   FixAction{.dimension = "equation_space_before", .value = 0.0}},
                  {"equation_space_after", Severity::pass, "Space after equations", "6 pt",
                   "2 display equation(s), all at 6 pt", "school"},
                  {"equation_line_spacing", Severity::pass, "Equation line spacing", "1 lines",
                   "2 display equation(s), all at 1 lines", "school"},
              }));

    // A deviation within the fail tolerance still makes the rule "warn".
    EquationSample c = display_eq(5);
    // 1.12 against 1.0 is a deviation of 0.12, which is enough to be named in the message.
    c.line_spacing = 1.12;
    TargetProfile spacing{};
    spacing.equation_line_spacing = 1.0;
    EXPECT_EQ(equations(with_equations({c}), spacing)[0].actual, "equation 5: 1.12 lines (deviation 0.12)");
}

}  // namespace
}  // namespace mq::engine::checker
