/*
 * Checks the findings of check_headings: the note on the document title, the number of heading
 * levels, the format of each level, and the reminder that heading text is left alone. Cases pair a
 * setup for the document with a setup for the target and list the findings expected, in order and
 * with exact wording. Sample describes a measured heading, sample() places such headings in a
 * document by level, and rules() places the wanted formats in a target. Across the tests, the
 * origin of a rule and the style guide behind it decide whether a difference is a fail, a warning
 * or a mere note.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::AreaCase;
using harness::F;
using enum Severity;

// A measured heading level, attribute by attribute.
struct Sample {
    HeadingFormatSample s{};
    // The comma runs the assignment first and then yields *this, which lets calls be chained. The
    // result refers to the Sample itself, so a chain begun on a temporary has to be used up within
    // the same expression.
    Sample& align(std::string v) { return s.alignment = std::move(v), *this; }
    Sample& bold(bool v) { return s.bold = v, *this; }
    Sample& italic(bool v) { return s.italic = v, *this; }
    Sample& indent(double v) { return s.indent_in = v, *this; }
    Sample& font(std::string v) { return s.font_family = std::move(v), *this; }
    Sample& size(double v) { return s.size_pt = v, *this; }
    Sample& prefix(std::string v) { return s.number_prefix = std::move(v), *this; }
    Sample& upper(bool v) { return s.uppercase = v, *this; }
    Sample& page_break(bool v) { return s.page_break_before = v, *this; }
    Sample& before(double v) { return s.space_before_pt = v, *this; }
    Sample& after(double v) { return s.space_after_pt = v, *this; }
    Sample& spacing(double v) { return s.line_spacing = v, *this; }
    // Implicit on purpose: it lets a chain stand where a HeadingFormatSample is expected, as in
    // the lists given to sample() and in direct assignments to heading_formats.
    operator HeadingFormatSample() const { return s; }
};

// The second text of every numbering or capitals note. It must match the checker's wording
// exactly, including the spaces where the literals join.
const std::string TEXT_LOCKED =
    "Text is never rewritten (format-only tool). Add the numbering or uppercasing yourself, or use Word "
    "multi-level "
    "list numbering.";

// The note puts size, alignment and weight in that order inside one pair of brackets, and each
// part has its own wording for a value that could not be read.
TEST(HeadingChecks, DocumentTitleNote) {
    // Starts with the bracket that closes "Found on page 1 (" in the expected texts, so each case
    // spells out just the part inside.
    const std::string tail = ") \u2014 it is the paper title, so it was not counted as a heading level";
    harness::expect_cases(
        &check_headings,
        {
            {"as drawn",
             [](DocumentProfile& p) {
                 // Index 0 is a valid position, so the first paragraph can be the title; a check
                 // that treats 0 as "no title" fails here.
                 p.doc_title_index = 0;
                 p.doc_title_drawn_size_pt = 16.0;
                 p.doc_title_alignment = "center";
                 p.doc_title_bold = true;
             },
             {},
             {F(info, "doc_title", "Document title", "", "Found on page 1 (16pt, centered, bold" + tail, "document")}},
            {"left-aligned and plain",
             [](DocumentProfile& p) {
                 p.doc_title_index = 2;
                 p.doc_title_drawn_size_pt = 14.0;
                 p.doc_title_alignment = "left";
                 // False was measured and reads "not bold". The next case leaves the weight unset
                 // and expects "weight could not be read".
                 p.doc_title_bold = false;
             },
             {},
             {F(info, "doc_title", "Document title", "", "Found on page 1 (14pt, left-aligned, not bold" + tail,
                "document")}},
            {"nothing read is said so",
             [](DocumentProfile& p) {
                 p.doc_title_index = 0;
                 p.doc_title_size_pt = 16.0;  // a size its runs write is not the drawn one read
             },
             {},
             {F(info, "doc_title", "Document title", "",
                "Found on page 1 (size could not be read, alignment could not be read, weight could not be read" + tail,
                "document")}},
            {"a title page of its own: no note",
             [](DocumentProfile& p) {
                 p.doc_title_index = 0;
                 // The index is still set, so the title page flag alone is what silences the note.
                 p.title_page_detected = true;
             },
             {},
             {}},
        });
}

// Covers the level limit and what is said when no heading styles are found. The limit is
// inclusive: 3 levels of 3 pass and 4 are reported. The excess is a warning for a school limit or
// under APA, and info under MLA.
TEST(HeadingChecks, LevelCount) {
    // Leaving out origin writes no resolution entry. The cases that do so set a style key instead
    // and expect the finding to name "spec" as its origin.
    auto levels = [](std::int64_t n, const char* origin = nullptr, const char* key = nullptr) {
        return [=](TargetProfile& t) {
            t.heading_levels = n;
            if (origin) t.resolution["heading_levels"] = origin;
            if (key) t.spec_key = key;
        };
    };
    auto used = [](int n, std::vector<std::string> styles = {}) {
        return [=](DocumentProfile& p) {
            // The count and the style names are set apart from each other, so a case can have
            // levels without names; the finding then reads "styles: none".
            p.heading_levels_used = n;
            p.heading_styles = styles;
        };
    };
    // No heading read, and `n` lines that may be headings typed as plain text.
    auto typed = [](int n) { return [=](DocumentProfile& p) { p.typed_heading_lines = n; }; };
    // Stands for headings recognised without styles: n levels of empty samples plus the flag that
    // marks them as inferred. The used-level count is not set, so the number in the finding has to
    // come from the map.
    auto pseudo = [](int n) {
        return [=](DocumentProfile& p) {
            for (int level = 1; level <= n; ++level) p.heading_formats[level] = {};
            p.heading_formats_are_pseudo = true;
        };
    };
    // Expected when no heading was found but some lines look like typed headings. With no such
    // lines either, the finding is info and says that the text runs without sections.
    const std::string none = "No Heading styles detected (manual bold may be used instead of styles)";
    // Without heading styles the severity depends on what else was seen. Three typed lines under a
    // school limit give a warning and one typed line under MLA gives info. Inferred levels give
    // info, worded "1 level" but "2 levels", and are not compared with the limit as a pass. A
    // limit of 0 counts as no limit, so even 5 levels bring no finding.
    harness::expect_cases(&check_headings,
                          {
                              {"exceeds, school",
                               used(4),
                               levels(3, "school"),
                               {F(warn, "heading", "Heading levels", "\u22643 levels",
                                  "Detected 4 levels (exceeds \u22643)", "school")}},
                              {"exceeds, style guide APA keeps a warning",
                               used(4),
                               levels(3, nullptr, "APA-Student"),
                               {F(warn, "heading", "Heading levels", "\u22643 levels",
                                  "Detected 4 levels (exceeds \u22643)", "spec")}},
                              {"exceeds, style guide MLA is advisory",
                               used(4),
                               levels(3, nullptr, "MLA"),
                               {F(info, "heading", "Heading levels", "\u22643 levels",
                                  "Detected 4 levels (exceeds \u22643)", "spec")}},
                              {"exactly the allowed count passes",
                               used(3, {"Heading 1", "Heading 2", "Heading 3"}),
                               levels(3, "user"),
                               {F(pass, "heading", "Heading levels", "\u22643 levels",
                                  "Detected 3 levels (styles: Heading 1, Heading 2, Heading 3)", "user")}},
                              {"fewer levels, no style names",
                               used(1),
                               levels(3, "user"),
                               {F(pass, "heading", "Heading levels", "\u22643 levels",
                                  "Detected 1 levels (styles: none)", "user")}},
                              {"no styles and no pseudo headings, lines typed as headings",
                               typed(3),
                               levels(2, "school"),
                               {F(warn, "heading", "Heading levels", "\u22642 levels", none, "school")}},
                              {"no styles, lines typed as headings, style guide MLA",
                               typed(1),
                               levels(2, nullptr, "MLA"),
                               {F(info, "heading", "Heading levels", "\u22642 levels", none, "spec")}},
                              {"no heading and no line standing apart: the text runs without sections",
                               used(0),
                               levels(2, "school"),
                               {F(info, "heading", "Heading levels", "\u22642 levels",
                                  "No headings: the text runs without sections", "school")}},
                              {"one pseudo level",
                               pseudo(1),
                               levels(2, "school"),
                               {F(info, "heading", "Heading levels", "\u22642 levels",
                                  "No Heading styles; 1 level recognised from manual bold headings and "
                                  "section numbering (levels are "
                                  "inferred)",
                                  "school")}},
                              {"two pseudo levels",
                               pseudo(2),
                               levels(2, "school"),
                               {F(info, "heading", "Heading levels", "\u22642 levels",
                                  "No Heading styles; 2 levels recognised from manual bold headings and "
                                  "section numbering (levels are "
                                  "inferred)",
                                  "school")}},
                              {"sampled levels that are not pseudo count for nothing",
                               [](DocumentProfile& p) {
                                   // A sample without the pseudo flag must not count as an
                                   // inferred level. The one typed line then leads to the warning
                                   // and not to the "1 level recognised" note.
                                   p.heading_formats[1] = {};
                                   p.typed_heading_lines = 1;
                               },
                               levels(2, "school"),
                               {F(warn, "heading", "Heading levels", "\u22642 levels", none, "school")}},
                              {"level count 0 is no requirement", used(5), levels(0, "school"), {}},
                              {"no level count", used(5), {}, {}},
                          });
}

// A target with per-level rules from a school template.
auto rules(std::vector<std::pair<std::int64_t, mq::Map>> per_level, const char* origin = "school",
           const char* spec_key = nullptr) {
    // Everything is captured by copy since the setup runs after rules() has returned; origin and
    // spec_key are kept as pointers, so pass literals.
    return [=](TargetProfile& t) {
        // Assigns by level key, so the order of the list given to rules() does not matter, and a
        // level named twice keeps its last rule.
        for (const auto& [level, rule] : per_level) t.heading_formats[level] = rule;
        // The severity of a difference hangs on this entry. In the tests below school and user
        // lead to fail, while spec leads to a warning under APA and to info under MLA or IEEE.
        if (origin) t.resolution["heading_formats"] = origin;
        if (spec_key) t.spec_key = spec_key;
    };
}

// Writes the measured formats and leaves heading_levels_used alone. As rules() sets no level limit
// either, the tests that use the two together see no "Heading levels" finding.
auto sample(std::vector<std::pair<int, HeadingFormatSample>> levels) {
    return [=](DocumentProfile& p) {
        for (const auto& [level, s] : levels) p.heading_formats[level] = s;
    };
}

// Compares one measured level with its rule, attribute by attribute. A match shows the whole rule
// on the wanted side, such as "14 pt", while a difference lists just the attributes that differ,
// worded another way as "size 14pt" against "size 14.2pt".
TEST(HeadingChecks, LevelFormatAttributes) {
    const std::string l1 = "Level 1 heading format";
    // Limits differ by attribute. Size allows for rounding noise, so 14.0000005 matches 14 but
    // 14.2 does not. Spacing before and after allows 0.1 pt: 12.05 and 6.1 match 12 and 6, and
    // 12.2 does not. Line spacing allows 0.01, so 2.005 matches 2. Differences come out in a fixed
    // order, with the font ahead of bold although the rule names it later. An attribute that could
    // not be read is listed after the differences, and if there are none the finding is info even
    // for a school rule.
    harness::expect_cases(
        &check_headings,
        {
            {"size has no tolerance",
             sample({{1, Sample().size(14.2)}}),
             rules({{1, {{"size_pt", 14}}}}),
             {F(fail, "heading", l1, "size 14pt", "size 14.2pt", "school")}},
            {"size a millionth off still matches",
             sample({{1, Sample().size(14.0000005)}}),
             rules({{1, {{"size_pt", 14}}}}),
             {F(pass, "heading", l1, "14 pt", "Matches", "school")}},
            {"style guide origin under APA warns",
             sample({{1, Sample().size(14.2)}}),
             rules({{1, {{"size_pt", 14}}}}, "spec", "APA-Student"),
             {F(warn, "heading", l1, "size 14pt", "size 14.2pt", "spec")}},
            {"style guide origin under MLA is advisory",
             sample({{1, Sample().size(14.2)}}),
             rules({{1, {{"size_pt", 14}}}}, "spec", "MLA"),
             {F(info, "heading", l1, "size 14pt", "size 14.2pt", "spec")}},
            {"space within 0.1 pt passes",
             sample({{1, Sample().before(12.05).after(6.1)}}),
             rules({{1, {{"space_before_pt", 12}, {"space_after_pt", 6}}}}),
             {F(pass, "heading", l1, "12 pt before, 6 pt after", "Matches", "school")}},
            {"space beyond 0.1 pt differs",
             sample({{1, Sample().before(12.2).after(6.0)}}),
             rules({{1, {{"space_before_pt", 12}, {"space_after_pt", 0}}}}),
             {F(fail, "heading", l1, "space before 12 pt, space after 0 pt",
                "space before 12.2 pt, space after 6 pt", "school")}},
            {"line spacing within 0.01 passes, beyond differs",
             sample({{1, Sample().spacing(2.005)}, {2, Sample().spacing(1.5)}}),
             rules({{1, {{"line_spacing", 2}}}, {2, {{"line_spacing", 2}}}}),
             {F(pass, "heading", l1, "2x line spacing", "Matches", "school"),
              F(fail, "heading", "Level 2 heading format", "line spacing 2x", "line spacing 1.5x",
                "school")}},
            {"indent flag alone means half an inch",
             sample({{1, Sample().indent(0.0)}}),
             rules({{1, {{"indent", true}}}}),
             {F(fail, "heading", l1, "indent 0.5\u2033", "indent 0\u2033", "school")}},
            {"alignment, font, bold, italic, page break in table order",
             sample({{1, Sample().align("left").bold(false).italic(true).font("Arial").page_break(false)}}),
             rules({{1,
                     {{"alignment", "center"},
                      {"bold", true},
                      {"italic", false},
                      {"font_family", "Times New Roman"},
                      {"page_break_before", true}}}}),
             {F(fail, "heading", l1, "Center, Times New Roman, bold, not italic, page break before",
                "Left, Arial, not bold, italic, no page break before", "school")}},
            {"font names compare trimmed and ignoring case",
             sample({{1, Sample().font(" times new roman ")}}),
             rules({{1, {{"font_family", "Times New Roman"}}}}),
             {F(pass, "heading", l1, "Times New Roman", "Matches", "school")}},
            {"only bold stated, bold unreadable",
             sample({{1, Sample().size(16.0)}}),
             rules({{1, {{"bold", true}}}}),
             {F(info, "heading", l1, "bold", "Could not read: bold", "school")}},
            {"a difference next to an unreadable attribute",
             sample({{1, Sample().size(16.0)}}),
             rules({{1, {{"bold", true}, {"size_pt", 18}, {"alignment", "center"}}}}, "spec",
                   "IEEE-Conference"),
             {F(info, "heading", l1, "size 18pt", "size 16pt, could not read: alignment, bold", "spec")}},
            {"nothing stated",
             sample({{1, Sample().size(16.0)}}),
             rules({{1, {}}}),
             {F(pass, "heading", l1, "format not specified", "Matches", "school")}},
            {"a rule level the paper does not use",
             sample({{1, Sample().size(16.0)}}),
             rules({{2, {{"size_pt", 12}}}}),
             {}},
        });
}

// Numbering and capitals do not enter the format verdict. A heading that lacks them can still
// pass, or fail over its size alone, and a separate info note follows that verdict.
TEST(HeadingChecks, TextLockNotes) {
    const std::string l1 = "Level 1 heading format";
    // The note has a message of its own, which tells it apart from the format finding of the same
    // level under the same dimension.
    const std::string note = "Level 1 heading numbering/case (left as-is on purpose)";
    // The two text attributes treat a missing measurement differently. No prefix counts as an
    // unnumbered heading and brings the note, while unmeasured capitals bring none. The kind of
    // numbering is not compared: a "number" prefix satisfies a rule that asks for roman. When both
    // are lacking they share one note, numbering first.
    harness::expect_cases(
        &check_headings,
        {
            {"roman numbering wanted, heading unnumbered",
             sample({{1, Sample().bold(true)}}),
             rules({{1, {{"number_prefix", "roman"}, {"bold", true}}}}, "user"),
             {F(pass, "heading", l1, "bold, numbered (roman)", "Matches", "user"),
              F(info, "heading", note, "numbering (I., II., III.)", TEXT_LOCKED, "user")}},
            {"any numbering style meets the rule",
             sample({{1, Sample().prefix("number")}}),
             rules({{1, {{"number_prefix", "roman"}}}}, "user"),
             {F(pass, "heading", l1, "numbered (roman)", "Matches", "user")}},
            {"numbering and capitals after a difference",
             sample({{1, Sample().size(12.0).upper(false)}}),
             rules({{1, {{"number_prefix", "upper_letter"}, {"uppercase", true}, {"size_pt", 14}}}}, "user"),
             {F(fail, "heading", l1, "size 14pt", "size 12pt", "user"),
              F(info, "heading", note, "numbering (A., B., C.), uppercase", TEXT_LOCKED, "user")}},
            {"capitals not measured are not judged",
             sample({{1, Sample()}}),
             rules({{1, {{"uppercase", true}}}}, "user"),
             {F(pass, "heading", l1, "uppercase", "Matches", "user")}},
        });
}

// Deals with levels the document uses but the target has no rule for. Once there are at least two
// rule levels, the deepest one stands in, and the finding is a warning even under a school
// template, where a plain difference would be a fail.
TEST(HeadingChecks, LevelsWithoutRules) {
    // The two rules differ in alignment, which the expected texts word as "centered" and
    // "flush-left", so a case shows which rule stood in.
    const mq::Map level1{{"alignment", "center"}, {"bold", true}};
    const mq::Map level2{{"alignment", "left"}, {"bold", true}};
    // Rules for levels 1 and 3 make level 4 fall back to level 3, so it is the deepest key that
    // counts and not the number of rules. A measured size of 0.0 is treated as nothing read. The
    // fallback text prints sizes with a decimal, "size 14.0pt", unlike the "size 14pt" of a
    // compared rule. Level 6 under APA-Student lies beyond the guide's own levels, so it gets an
    // info that its formatting is kept and no rule stands in for it.
    harness::expect_cases(
        &check_headings,
        {
            {"an extra level falls back to the deepest rule",
             sample({{1, Sample().align("center").bold(true)},
                     {2, Sample().align("left").bold(true)},
                     {3, Sample().align("center").size(14.0)}}),
             rules({{1, level1}, {2, level2}}),
             {F(pass, "heading", "Level 1 heading format", "centered, bold", "Matches", "school"),
              F(pass, "heading", "Level 2 heading format", "flush-left, bold", "Matches", "school"),
              F(warn, "heading", "Level 3 heading format", "Falls back to level 2 rules (flush-left, bold)",
                "size 14.0pt, align center", "school")}},
            {"an extra level with nothing measured",
             sample({{1, Sample().align("center").bold(true)}, {4, Sample().size(0.0)}}),
             rules({{1, level1}, {3, level2}}),
             {F(pass, "heading", "Level 1 heading format", "centered, bold", "Matches", "school"),
              F(warn, "heading", "Level 4 heading format", "Falls back to level 3 rules (flush-left, bold)",
                "Could not read", "school")}},
            {"a single rule level stands in for nothing",
             sample({{1, Sample().align("center").bold(true)}, {2, Sample().align("left")}}),
             rules({{1, level1}}),
             {F(pass, "heading", "Level 1 heading format", "centered, bold", "Matches", "school")}},
            {"style guide origin outside APA is advisory",
             sample({{1, Sample().align("center").bold(true)},
                     {2, Sample().align("left").bold(true)},
                     {3, Sample()}}),
             rules({{1, level1}, {2, level2}}, "spec", "MLA"),
             {F(pass, "heading", "Level 1 heading format", "centered, bold", "Matches", "spec"),
              F(pass, "heading", "Level 2 heading format", "flush-left, bold", "Matches", "spec"),
              F(info, "heading", "Level 3 heading format", "Falls back to level 2 rules (flush-left, bold)",
                "Could not read", "spec")}},
            {"a level deeper than the guide's keeps its formatting",
             sample({{1, Sample().align("center").bold(true)},
                     {2, Sample().align("left").bold(true)},
                     {6, Sample().align("left").size(12.0)}}),
             rules({{1, level1}, {2, level2}}, "spec", "APA-Student"),
             {F(pass, "heading", "Level 1 heading format", "centered, bold", "Matches", "spec"),
              F(pass, "heading", "Level 2 heading format", "flush-left, bold", "Matches", "spec"),
              F(info, "heading", "Level 6 heading format", "APA-Student has no heading level 6: its formatting is kept",
                "size 12.0pt, align left", "spec")}},
        });
}

// Covers where the origin in a finding comes from when heading_formats has no resolution entry:
// first the target's own source, then "school" if that is empty.
TEST(HeadingChecks, SourceOfTheLevelRules) {
    auto target_source = [](std::string source) {
        return [=](TargetProfile& t) {
            // Sets the rule directly, since rules() would by default also write the resolution
            // entry that has to be absent here.
            t.heading_formats[1] = mq::Map{{"bold", true}};
            t.source = source;
        };
    };
    // Bold matches the rule, so both cases pass and differ in nothing but the origin they name.
    const auto prof = sample({{1, Sample().bold(true)}});
    harness::expect_cases(&check_headings,
                          {
                              {"no resolution entry: the target's source",
                               prof,
                               target_source("template"),
                               {F(pass, "heading", "Level 1 heading format", "bold", "Matches", "template")}},
                              {"no source either: school",
                               prof,
                               target_source(""),
                               {F(pass, "heading", "Level 1 heading format", "bold", "Matches", "school")}},
                          });
}

// Brings every kind of heading finding into one run to pin their order: title note, level count,
// then the levels from 1 upwards, each numbering note straight after the format finding of its
// level.
TEST(HeadingChecks, AllPartsInOrder) {
    DocumentProfile prof{};
    prof.doc_title_index = 0;
    prof.doc_title_size_pt = 14.0;
    // Two used levels against a limit of 3 pass the count, yet three levels have samples below.
    // The count and the samples are separate inputs, so level 3 still gets its own finding.
    prof.heading_levels_used = 2;
    prof.heading_styles = {"Heading 1", "Heading 2"};
    // Differs from the level 1 rule, which wants bold, so the run mixes a failed level with
    // matching ones.
    prof.heading_formats[1] = Sample().bold(false);
    prof.heading_formats[2] = Sample().bold(true);
    // The target has no rule for level 3; the rules for levels 1 and 2 are enough for the
    // fallback, which produces the last finding.
    prof.heading_formats[3] = Sample().bold(true);
    TargetProfile target{};
    target.heading_levels = 3;
    target.resolution["heading_levels"] = "user";
    target.resolution["heading_formats"] = "user";
    // Level 2 is assigned before level 1, so the expected order must come from the level numbers
    // and not from the order of assignment. The wanted number prefix is missing from the sample,
    // which brings the numbering note.
    target.heading_formats[2] = mq::Map{{"bold", true}, {"number_prefix", "number"}};
    target.heading_formats[1] = mq::Map{{"bold", true}};

    // Runs the check directly instead of through a case table, because dimension and message are
    // enough to show the order; severities and detail texts are covered by the tests above.
    const std::vector<Finding> got = harness::run_area(&check_headings, prof, target);
    std::vector<std::string> order;
    // Joins dimension and message, as several findings share the dimension "heading" and only the
    // message tells them apart.
    for (const Finding& f : got) order.push_back(f.dimension + ": " + f.message);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "doc_title: Document title",
                         "heading: Heading levels",
                         "heading: Level 1 heading format",
                         "heading: Level 2 heading format",
                         "heading: Level 2 heading numbering/case (left as-is on purpose)",
                         "heading: Level 3 heading format",
                     }));
    // The check itself must leave fix empty, even for the level 1 difference; attaching fixes is
    // the work of bind_fix_actions. The message is printed to show which finding broke this.
    for (const Finding& f : got) EXPECT_FALSE(f.fix.has_value()) << f.message;
}

}  // namespace
}  // namespace mq::engine::checker
