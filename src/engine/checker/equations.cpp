// Display equations against the target's equation rules: the rules note,
// alignment, numbering, size, space before and after, line spacing and
// font, in this order. The rules come from the target only. Each judgement
// names the equations it concerns by their numbers.
//
// An equation number is never added or removed, no tab is ever inserted
// before a number and the font inside equations is never changed: findings
// that would need that are hints without a fix action.
#include <string>
#include <vector>

#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::checker {

namespace {

using Samples = std::vector<const EquationSample*>;

// "equation 3, equation 5".
std::string eq_ids(const Samples& samples) {
    std::vector<std::string> ids;
    ids.reserve(samples.size());
    for (const EquationSample* s : samples) ids.push_back("equation " + std::to_string(s->index));
    return text::join(ids, ", ");
}

// Goes through the list form with one entry, so a single equation is worded just as it is inside a
// longer list, e.g. "equation 3".
std::string eq_id(const EquationSample& s) { return eq_ids({&s}); }

// Tests presence only, not content. The result matters only when nothing was judged: it decides
// whether the reader is told why the declared rules led to no verdict.
bool rules_declared(const TargetProfile& t) {
    return t.equation_alignment || t.equation_number_position || t.equation_size_pt ||
           t.equation_font_family || t.equation_line_spacing || t.equation_space_before_pt ||
           t.equation_space_after_pt;
}

// Every equation finding takes its source through here, so they all hand origin_of the same third
// argument and differ only in the key.
std::string source_of(const CheckRun& run, std::string_view key) {
    return policy::origin_of(run.target, key, "school");
}

// Must run only when the document has no display equation. Under that condition an empty sample
// list means no equations at all, and a non-empty one means that all of them are inline, which is
// how the two texts are told apart.
void rules_note(CheckRun& run) {
    run.add(
        {.dimension = "equation_format",
         .severity = Severity::info,
         .message = "Equations",
         .expected = "Display equations follow the equation rules in your template",
         .actual =
             run.prof.equation_samples.empty()
                 ? "No equations were found in the document, so the equation rules your template states do "
                   "not apply to anything here."
                 : "The document has inline equations only (maths inside a sentence). There is no displayed "
                   "equation to align, number or space, so those rules are not judged.",
         .source = source_of(run, "equation_alignment")});
}

// Dereferences the target's alignment without a test, so the caller must have found it set and
// non-empty. Gives one finding for the whole rule, however many equations differ.
void check_alignment(CheckRun& run, const Samples& display) {
    const std::string& want = *run.target.equation_alignment;
    std::vector<std::string> off;
    for (const EquationSample* s : display) {
        // An alignment that is missing or empty counts as centred. With "center" wanted such an
        // equation passes; with "left" wanted it is listed.
        const std::string got =
            s->alignment && !s->alignment->empty() ? *s->alignment : std::string("center");
        if (got == want) continue;
        // The text shown is worked out apart from the value compared, so the report does not claim
        // a setting the document lacks: against "left", an unset equation 3 reads "equation 3:
        // alignment not set", not "equation 3: center".
        const std::string shown =
            s->alignment && !s->alignment->empty() ? *s->alignment : "alignment not set";
        off.push_back(eq_id(*s) + ": " + shown);
    }
    // Built as a pass and turned into a warning below if any equation was listed. Only "center"
    // gets the centred wording; any other target value is described as left-aligned.
    Finding f{.dimension = "equation_alignment",
              .severity = Severity::pass,
              .message = "Equation alignment",
              .expected = want == "center" ? "Display equations centred in the text column"
                                           : "Display equations left-aligned",
              .actual = py_format("%d display equation(s), all %s", display.size(), want),
              .source = source_of(run, "equation_alignment")};
    if (!off.empty()) {
        f.severity = Severity::warn;
        f.actual = text::join(off, "; ");
        // The binding pass has no map entry for the equation dimensions, so the action attached
        // here is the one that stays on the finding.
        f.fix = FixAction{.dimension = "equation_alignment", .value = want};
    }
    run.add(std::move(f));
}

constexpr std::string_view AT_RIGHT = "The equation number sits in parentheses, flush with the right margin";

// Sorts the display equations into groups and adds at most one finding per group, so one call can
// add several. The caller must have found the position rule set and non-empty.
void check_numbering(CheckRun& run, const Samples& display) {
    const std::string& want = *run.target.equation_number_position;
    const std::string source = source_of(run, "equation_number_position");
    // The fix defaults to none. A call has to pass one on purpose, and only the group whose number
    // already follows a tab does.
    auto add = [&](Severity sev, std::string_view expected, std::string actual,
                   std::optional<FixAction> fix = {}) {
        run.add({.dimension = "equation_number_position",
                 .severity = sev,
                 .message = "Equation numbering",
                 .expected = std::string(expected),
                 .actual = std::move(actual),
                 .source = source,
                 .fix = std::move(fix)});
    };

    // Equations in tables leave the judgement here. The counts and verdicts further down cover the
    // remaining ones only: with three display equations, one of them in a table, the pass text
    // speaks of two.
    Samples in_table, free;
    for (const EquationSample* s : display) (s->in_table ? in_table : free).push_back(s);
    if (!in_table.empty())
        add(Severity::info, AT_RIGHT,
            py_format(
                "%s sit inside a table. A formula-plus-number layout built as a table is legitimate, so the "
                "number position was not judged.",
                eq_ids(in_table)));
    // When all of them sit in tables the note above is the whole result; going on would add a pass
    // about zero equations.
    if (free.empty()) return;

    // An empty number text is treated like a missing one. Later code can therefore dereference
    // number_text for everything in `numbered`.
    Samples numbered, unnumbered;
    for (const EquationSample* s : free)
        (s->number_text && !s->number_text->empty() ? numbered : unnumbered).push_back(s);

    // "none" is the only value with a branch of its own; any other value is judged as a number at
    // the right margin. The early return keeps the position checks away from a style that wants no
    // numbers.
    if (want == "none") {
        constexpr std::string_view NOT_NUMBERED = "Display equations are not numbered";
        if (!numbered.empty()) {
            std::vector<std::string> numbers;
            for (const EquationSample* s : numbered) numbers.push_back(*s->number_text);
            add(Severity::info, NOT_NUMBERED,
                py_format(
                    "%s carry a number (%s). Removing it would delete your own text, so it is reported only.",
                    eq_ids(numbered), text::join(numbers, ", ")));
        } else {
            add(Severity::pass, NOT_NUMBERED,
                py_format("%d display equation(s), none numbered", free.size()));
        }
        return;
    }

    // A numbered equation already at the right enters neither list. For the others the tab
    // decides: with a tab in front the number can be moved by formatting alone, without one a
    // character would have to be typed.
    Samples fixable, stuck;
    for (const EquationSample* s : numbered)
        if (!s->number_at_right) (s->number_by_tab ? fixable : stuck).push_back(s);
    if (!fixable.empty())
        add(Severity::warn, AT_RIGHT,
            py_format("%s: the number is not pushed to the right margin", eq_ids(fixable)),
            FixAction{.dimension = "equation_number_position", .value = "right"});
    if (!stuck.empty())
        add(Severity::info, AT_RIGHT,
            py_format(
                "%s: the number follows the formula directly. Pushing it right needs a tab character, which "
                "would mean inserting something into your text - please add it in Word (type the number, "
                "then "
                "Tab, and set a right tab stop at the margin).",
                eq_ids(stuck)));
    if (!unnumbered.empty())
        add(Severity::info, "Every display equation carries a number",
            py_format("%s have no equation number. Adding one would insert text into your document, so it is "
                      "reported only.",
                      eq_ids(unnumbered)));
    // The pass needs all three lists empty. Of five equations with three numbers at the right, one
    // movable and one missing, the result is a warning and a note, and no pass beside them.
    if (fixable.empty() && stuck.empty() && unnumbered.empty())
        add(Severity::pass, AT_RIGHT,
            py_format("%d display equation(s), all numbered at the right margin", free.size()));
}

// One row of the numeric checks. The pointers to members pick the field in the target and in the
// sample, so one function serves every row.
struct NumericRule {
    // Dereferenced without a test in check_numeric; the loop in check_equations skips a row whose
    // target field is absent.
    std::optional<double> TargetProfile::*target;
    std::optional<double> EquationSample::*sample;
    // Names the target field when the source is looked up, while `dimension` names the finding and
    // its fix. They can differ, as in "equation_size_pt" and "equation_size", so neither can
    // replace the other.
    std::string_view key;
    double tol_fail;
    double tol_warn;
    std::string_view unit;  // with its leading space
    std::string_view dimension;
    std::string_view message;
};

// Findings come out in the order of these rows. Each row must pair a target field with the sample
// field in the same unit, as the two are compared directly.
const NumericRule NUMERIC_RULES[] = {
    {&TargetProfile::equation_size_pt, &EquationSample::size_pt, "equation_size_pt", policy::SIZE_TOL_FAIL,
     policy::SIZE_TOL_WARN, " pt", "equation_size", "Equation font size"},
    {&TargetProfile::equation_space_before_pt, &EquationSample::space_before_pt, "equation_space_before_pt",
     policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, " pt", "equation_space_before",
     "Space before equations"},
    {&TargetProfile::equation_space_after_pt, &EquationSample::space_after_pt, "equation_space_after_pt",
     policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, " pt", "equation_space_after", "Space after equations"},
    {&TargetProfile::equation_line_spacing, &EquationSample::line_spacing, "equation_line_spacing",
     policy::SPACING_TOL_FAIL, policy::SPACING_TOL_WARN, " lines", "equation_line_spacing",
     "Equation line spacing"},
};

// Any equation outside the tolerances, or unreadable, makes the rule "warn".
void check_numeric(CheckRun& run, const Samples& display, const NumericRule& rule) {
    const double want = *(run.target.*rule.target);
    std::vector<std::string> off;
    for (const EquationSample* s : display) {
        // Only the difference between pass and not pass is used from the judgement, together with
        // its text. A result of "fail" for one equation therefore still ends as a warning for the
        // rule.
        const policy::Judgement j = policy::cmp_num(as_measured(s->*rule.sample), Number(want), rule.tol_fail,
                                                    rule.tol_warn, rule.unit);
        if (j.severity != Severity::pass) off.push_back(eq_id(*s) + ": " + j.actual);
    }
    // Serves as the expected text and as the end of the pass text, so the two agree: 12 with the
    // unit " pt" gives "12 pt". The fix below carries the bare number instead.
    const std::string wanted = format_g(want) + std::string(rule.unit);
    Finding f{.dimension = std::string(rule.dimension),
              .severity = Severity::pass,
              .message = std::string(rule.message),
              .expected = wanted,
              .actual = py_format("%d display equation(s), all at %s", display.size(), wanted),
              .source = source_of(run, rule.key)};
    if (!off.empty()) {
        f.severity = Severity::warn;
        f.actual = text::join(off, "; ");
        f.fix = FixAction{.dimension = std::string(rule.dimension), .value = want};
    }
    run.add(std::move(f));
}

// Compares nothing: the hint appears whenever a font is asked for and the document has an
// equation, even if the fonts already agree.
void font_hint(CheckRun& run) {
    run.add({.dimension = "equation_font",
             .severity = Severity::info,
             .message = "Equation font",
             .expected = *run.target.equation_font_family + ", as specified in your template",
             .actual =
                 "Not changed automatically: substituting the font inside Word equations can make symbols "
                 "render as empty boxes. If it matters, set it in Word (Equation Tools -> Conversions) after "
                 "applying the other fixes.",
             .source = source_of(run, "equation_font_family")});
}

}  // namespace

// Collects the display equations once and runs the checks in report order. The guards here are
// what the helpers rely on when they dereference the target's optional fields.
void check_equations(CheckRun& run) {
    const TargetProfile& t = run.target;
    Samples display;
    // The loop variable has to stay a reference. The addresses stored are those of the profile's
    // own samples, which outlive this call; with a copy they would dangle after each turn.
    for (const EquationSample& s : run.prof.equation_samples)
        if (s.display) display.push_back(&s);
    const bool judged = !display.empty();

    if (rules_declared(t) && !judged) rules_note(run);
    if (judged && t.equation_alignment && !t.equation_alignment->empty()) check_alignment(run, display);
    if (judged && t.equation_number_position && !t.equation_number_position->empty())
        check_numbering(run, display);
    // Tests whether the optional holds a value, not whether that value is non-zero, so a wanted
    // space of 0 pt is judged like any other.
    for (const NumericRule& rule : NUMERIC_RULES)
        if (judged && (t.*rule.target)) check_numeric(run, display, rule);
    // Asks for any equation, not a displayed one. A paper with inline equations only can thus get
    // both the rules note and this hint.
    if (t.equation_font_family && !t.equation_font_family->empty() && !run.prof.equation_samples.empty())
        font_hint(run);
}

}  // namespace mq::engine::checker
