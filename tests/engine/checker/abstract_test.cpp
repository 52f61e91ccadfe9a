/*
 * Checks how the abstract part of a paper is judged: a measured DocumentProfile and a
 * TargetProfile go in, and the findings that come out are compared field by field, often as a
 * complete list. Most tests fill in the two profiles by hand and go through layout, which runs
 * check_abstract_format alone; the tests on a required abstract and its body format run
 * check_abstract_presence instead. One test builds a real document and checks it from end to end,
 * and the last goes through check_profile to see the fixes attached there. The resolution map of a
 * target, keyed by field name, decides the source each expected finding names, so many tests vary
 * only that.
 */
#include <gtest/gtest.h>

#include "area_run.h"
#include "e2e_support.h"
#include "engine/checker/run_check.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::checker {
namespace {

// Expected where nothing was measured and has_abstract is false. Indent and keywords findings add
// " (nothing to change)" to it, while new page, spacing and presence findings use it bare.
const char* const NO_ABSTRACT = "No Abstract section detected";
// The counterpart for has_abstract being true while the indent or the heading could not be
// measured. It is compared as a whole string, so any change of wording in the checker must be
// repeated here.
const char* const NOT_DELIMITED =
    "Abstract text is there, but no keywords line, page break or heading marks where the abstract ends, so "
    "the section cannot be "
    "located";

// Runs the format check without the presence check, so no "abstract" finding gets into the lists
// compared below. As those lists are compared whole, an unexpected extra finding fails a test too.
std::vector<Finding> layout(const DocumentProfile& p, const TargetProfile& t) {
    return run_areas(p, t, check_abstract_format);
}

// Takes the number as text, not as a double, so that the tests pin the digits shown to the user:
// 0.505 has to appear as "0.505" and not rounded to "0.51".
std::string in(const char* v) { return std::string(v) + INCH; }

// An unmeasured indent is never a deviation, only an info; has_abstract then selects which of the
// two reasons is given.
TEST(AbstractIndent, ToleranceAndUnlocatedTexts) {
    struct Case {
        const char* name;
        double required;
        std::optional<double> measured;
        bool has_abstract;
        Severity sev;
        std::string expected;
        std::string actual;
    };
    // Against 0.5, a measured 0.505 is off by 0.005 and passes, while 0.52 is off by 0.02 and
    // warns, so the tolerance lies between the two. Without a measurement the expected text turns
    // from a bare value into a sentence, with its own wording for a required 0.
    const Case cases[] = {
        {"0.505 passes", 0.5, 0.505, true, Severity::pass, in("0.5"), in("0.505")},
        {"0.52 warns", 0.5, 0.52, true, Severity::warn, in("0.5"), in("0.52")},
        {"flush left, not found", 0.0, std::nullopt, false, Severity::info,
         "Abstract text is flush left (no first-line indent)",
         std::string(NO_ABSTRACT) + " (nothing to change)"},
        {"indent, not delimited", 0.5, std::nullopt, true, Severity::info,
         "Abstract text first-line indent = " + in("0.5"),
         std::string(NOT_DELIMITED) + " (nothing to change)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything else in the target stays unset, which is why exactly one finding is expected
        // for each case.
        TargetProfile t{};
        t.abstract_first_line_indent_in = c.required;
        // The key is the name of the target field, and the value comes back unchanged as the last
        // member of the finding, its source.
        t.resolution["abstract_first_line_indent_in"] = "school";
        DocumentProfile p{};
        p.has_abstract = c.has_abstract;
        p.abstract_first_line_indent_in = c.measured;
        EXPECT_EQ(layout(p, t), (std::vector<Finding>{{"abstract_indent", c.sev, "Abstract first-line indent",
                                                       c.expected, c.actual, "school"}}));
    }
}

TEST(AbstractIndent, StyleGuideValueStaysStrict) {
    // APA-Student in baseline mode: the guide's flush-left indent and new
    // page, judged with "warn" and never softened.
    const TargetProfile t = keyed_target("APA-Student");
    // The heading and the keywords line are left unmeasured on purpose: the guide has rules for
    // both, so they still give findings, but as info with the reason they could not be judged.
    DocumentProfile p{};
    p.has_abstract = true;
    p.abstract_new_page = false;
    // Off by 0.02 from the guide's 0, the same distance that warns for a school's value above.
    p.abstract_first_line_indent_in = 0.02;
    EXPECT_EQ(
        layout(p, t),
        (std::vector<Finding>{
            {"abstract_indent", Severity::warn, "Abstract first-line indent", in("0"), in("0.02"), "spec"},
            {"abstract_new_page", Severity::warn, "Abstract on new page", "begins on a new page",
             "continues on the same page", "spec"},
            {"abstract_heading", Severity::info, "Abstract heading", "centered, bold, not italic",
             std::string(NOT_DELIMITED) + " (nothing to change)", "spec"},
            {"keywords", Severity::info, "Keywords line", "label italic, indented 0.5 in",
             "Abstract found, but it has no 'Keywords:' line (nothing to change)", "spec"},
        }));
    // Without a baseline the guide's values do not apply.
    EXPECT_TRUE(layout(p, reference_target("APA")).empty());
    // A target indent without a resolution entry names no origin.
    TargetProfile bare{};
    // The indent differs here from spacing and heading, whose findings fall back to "school" when
    // the resolution map has no entry.
    bare.abstract_first_line_indent_in = 0.5;
    EXPECT_EQ(layout(p, bare)[0].source, "");
}

// A required false is a requirement of its own, not the absence of one: an abstract that starts a
// new page then warns. A passing finding says "Matches" instead of repeating the measured state.
TEST(AbstractNewPage, Texts) {
    struct Case {
        bool required;
        std::optional<bool> measured;
        Severity sev;
        const char* expected;
        const char* actual;
    };
    // The expected text has two wordings: a bare predicate when the page start was measured, and a
    // full sentence when it was not.
    const Case cases[] = {
        {true, false, Severity::warn, "begins on a new page", "continues on the same page"},
        {false, true, Severity::warn, "continues on the same page", "begins on a new page"},
        {true, true, Severity::pass, "begins on a new page", "Matches"},
        {true, std::nullopt, Severity::info, "Abstract begins on a new page", NO_ABSTRACT},
        {false, std::nullopt, Severity::info, "Abstract does not start on a new page", NO_ABSTRACT},
    };
    for (const Case& c : cases) {
        TargetProfile t{};
        t.abstract_new_page = c.required;
        t.resolution["abstract_new_page"] = "user";
        DocumentProfile p{};
        // has_abstract keeps its default in all rows, even those with a measured value, so the
        // verdict has to follow from this field alone.
        p.abstract_new_page = c.measured;
        EXPECT_EQ(layout(p, t), (std::vector<Finding>{{"abstract_new_page", c.sev, "Abstract on new page",
                                                       c.expected, c.actual, "user"}}));
    }
}

// Two rules meet here: the size of the deviation sets the severity, and the origin of the setting
// may then lower it. 13 against 12 pt is a warn lowered to info because its source is "spec"; 2
// against 0 pt is a fail and stays one.
TEST(AbstractSpacing, ComparedAndSoftened) {
    TargetProfile t{};
    t.abstract_space_before_pt = 12.0;
    // Zero is a real requirement. It gets no resolution entry, and its finding therefore names
    // "school" below.
    t.abstract_space_after_pt = 0.0;
    t.resolution["abstract_space_before_pt"] = "spec";
    t.spec_key = "APA-Student";
    DocumentProfile p{};
    p.has_abstract = true;
    p.abstract_space_before_pt = 13.0;
    p.abstract_space_after_pt = 2.0;
    // The guide's heading and keywords rules apply too: look at spacing only.
    EXPECT_EQ(fixtures::of_dimensions(layout(p, t), {"abstract_space_before", "abstract_space_after"}),
              (std::vector<Finding>{
                  // A "warn" from the style guide only is advisory.
                  {"abstract_space_before", Severity::info, "Abstract space before", "12 pt",
                   "13.0pt (deviation 1.00)", "spec"},
                  {"abstract_space_after", Severity::fail, "Abstract space after", "0 pt",
                   "2.0pt (deviation 2.00)", "school"},
              }));
    // Only the origin changes, not the numbers: the same deviation of 1 pt is now reported as the
    // warn it was before softening.
    t.resolution["abstract_space_before_pt"] = "user";
    EXPECT_EQ(fixtures::of_dimensions(layout(p, t), {"abstract_space_before"})[0].severity, Severity::warn);

    // With no spec_key there are no guide rules for heading or keywords, so the complete list can
    // be compared without filtering by dimension.
    TargetProfile after_only{};
    after_only.abstract_space_after_pt = 6.0;
    EXPECT_EQ(layout(DocumentProfile{}, after_only),
              (std::vector<Finding>{{"abstract_space_after", Severity::info, "Abstract space after", "6 pt",
                                     NO_ABSTRACT, "school"}}));
}

// An empty optional means "not read from the paper". For the alignment that stands for a heading
// that was not found; for bold and italic it is shown as "not set" if the target asks for them.
DocumentProfile abstract_with_heading(std::optional<std::string> align, std::optional<bool> bold,
                                      std::optional<bool> italic) {
    DocumentProfile p{};
    p.has_abstract = true;
    p.abstract_heading_alignment = std::move(align);
    p.abstract_heading_bold = bold;
    p.abstract_heading_italic = italic;
    return p;
}

TEST(AbstractHeading, JudgedAndFixable) {
    // Italic is not required here, so neither the expected nor the actual text mentions it,
    // although the profiles leave it unmeasured.
    TargetProfile t{};
    t.abstract_heading_alignment = "center";
    t.abstract_heading_bold = true;
    t.resolution["abstract_heading_alignment"] = "school";
    EXPECT_EQ(layout(abstract_with_heading("center", true, std::nullopt), t),
              (std::vector<Finding>{{"abstract_heading", Severity::pass, "Abstract heading", "centered, bold",
                                     "centered, bold", "school"}}));
    // The fix value is a plain true and not the wanted alignment or weight, unlike the body format
    // fix further down, which carries the values themselves.
    EXPECT_EQ(layout(abstract_with_heading("left", std::nullopt, std::nullopt), t),
              (std::vector<Finding>{{"abstract_heading", Severity::warn, "Abstract heading", "centered, bold",
                                     "left-aligned, bold not set", "school",
                                     FixAction{.dimension = "abstract_heading", .value = true}}}));
    // No measured alignment: the heading was not found.
    EXPECT_EQ(layout(abstract_with_heading(std::nullopt, true, std::nullopt), t),
              (std::vector<Finding>{{"abstract_heading", Severity::info, "Abstract heading", "centered, bold",
                                     std::string(NOT_DELIMITED) + " (nothing to change)", "school"}}));
}

// Read from the paper: a label run in with the abstract text shares the
// abstract's paragraph, so its alignment is the abstract's and is not
// judged; a heading of its own is.
TEST(AbstractHeading, ARunInLabelsAlignmentIsNotJudged) {
    // Builds one paragraph with a single run. The text and the paragraph properties are inserted
    // without escaping, so they must be valid XML already; xml:space keeps the trailing blank of
    // the abstract text.
    auto para = [](const std::string& text, const std::string& ppr, bool bold = true) {
        return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r>" + std::string(bold ? "<w:rPr><w:b/></w:rPr>" : "") +
               "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
    };
    // Only Heading1 has an outline level, 0 being the topmost in WordprocessingML. The Abstract
    // style has none, so a run-in label gets no heading level from its style.
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"Abstract\"><w:name w:val=\"Abstract\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>";
    const std::string text = "We study how things are formatted and find that most of them are not. ";
    // The Introduction heading marks where the abstract ends; a heading is one of the marks
    // NOT_DELIMITED names. The body text after it is plain and not bold.
    const std::string after = para("Introduction", "<w:pStyle w:val=\"Heading1\"/>") +
                              para(text + text, "", false) + para(text + text, "", false);
    // Takes the place of "centered" in the expected text of the run-in rows, so that the user is
    // told why alignment was left out.
    const std::string run_in_note =
        "alignment not checked: the label runs into the abstract text, which keeps its own alignment";
    struct Case {
        const char* name;
        std::string body;
        Severity severity;
        std::string expected, actual;
    };
    // The first row is justified and still passes, which it could not if its alignment were held
    // against "centered". The second fails on bold alone. In all rows an italic that is not set
    // satisfies "not italic".
    const Case cases[] = {
        {"run in, justified", para("Abstract\u2014" + text, "<w:pStyle w:val=\"Abstract\"/><w:jc w:val=\"both\"/>"),
         Severity::pass, "bold, not italic; " + run_in_note, "bold, italic not set"},
        {"run in, not bold", para("Abstract\u2014" + text, "<w:pStyle w:val=\"Abstract\"/>", false),
         Severity::warn, "bold, not italic; " + run_in_note, "bold not set, italic not set"},
        {"own line, left", para("Abstract", "<w:pStyle w:val=\"Heading1\"/>") + para(text, "", false),
         Severity::warn, "centered, bold, not italic", "left-aligned, bold, italic not set"},
        {"own line, centred", para("Abstract", "<w:pStyle w:val=\"Heading1\"/><w:jc w:val=\"center\"/>") +
                                  para(text, "", false),
         Severity::pass, "centered, bold, not italic", "centered, bold, italic not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckResult r = e2e::check_paper(
            mq::testing::DocxBuilder().body(c.body + after).styles(styles).bytes(), target_from_spec("APA-Student"));
        // A check of the whole paper reports on other dimensions as well, so the heading's finding
        // is picked out first.
        const auto fs = fixtures::of_dimensions(r.findings, {"abstract_heading"});
        ASSERT_EQ(fs.size(), 1u);
        EXPECT_EQ(fs[0].severity, c.severity);
        EXPECT_EQ(fs[0].expected, c.expected);
        EXPECT_EQ(fs[0].actual, c.actual);
    }
}

TEST(AbstractHeading, SourceIsTheOriginOfTheSettingChecked) {
    // Only the questionnaire set bold: the finding names "user", not "spec".
    TargetProfile bold_only{};
    bold_only.abstract_heading_bold = true;
    bold_only.resolution["abstract_heading_bold"] = "user";
    EXPECT_EQ(
        layout(abstract_with_heading("left", false, std::nullopt), bold_only),
        (std::vector<Finding>{{"abstract_heading", Severity::warn, "Abstract heading", "bold", "not bold",
                               "user", FixAction{.dimension = "abstract_heading", .value = true}}}));

    // A baseline guide fills in the alignment; the target's own italic
    // setting names the source.
    TargetProfile mixed{};
    mixed.spec_key = "APA-Student";
    // Overrides the guide, which wants the heading not italic; the expected text below therefore
    // ends in "italic" while alignment and bold still come from the guide.
    mixed.abstract_heading_italic = true;
    mixed.resolution["abstract_heading_italic"] = "ai_import";
    const auto fs = fixtures::of_dimensions(layout(abstract_with_heading("center", true, true), mixed),
                                            {"abstract_heading"});
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0].expected, "centered, bold, italic");
    EXPECT_EQ(fs[0].severity, Severity::pass);
    EXPECT_EQ(fs[0].source, "ai_import");

    // Values copied from the guide into a baseline target keep "spec".
    const auto spec_fs = fixtures::of_dimensions(
        layout(abstract_with_heading("center", true, false), target_from_spec("APA-Student")),
        {"abstract_heading"});
    ASSERT_EQ(spec_fs.size(), 1u);
    EXPECT_EQ(spec_fs[0].source, "spec");

    // A target value without a resolution entry: "school".
    TargetProfile bare{};
    // A false is a requirement to be judged, not an unset field: it is the only setting in this
    // target, and it still yields a finding. The left alignment goes unjudged.
    bare.abstract_heading_italic = false;
    EXPECT_EQ(layout(abstract_with_heading("left", false, false), bare)[0].source, "school");
}

// Both values empty stand for a paper without a keywords line. If just one is empty, the line
// counts as found and only that property is unknown.
DocumentProfile with_keywords(std::optional<bool> italic, std::optional<double> indent) {
    DocumentProfile p{};
    p.has_abstract = true;
    p.keywords_label_italic = italic;
    p.keywords_indent_in = indent;
    return p;
}

TEST(Keywords, FoundMissingAndSources) {
    TargetProfile t{};
    t.keywords_label_italic = true;
    t.keywords_indent_in = 0.5;
    // The label setting has no entry of its own; the one for the indent is enough to give the
    // finding its source.
    t.resolution["keywords_indent_in"] = "school";
    const char* const expected = "label italic, indented 0.5 in";
    EXPECT_EQ(layout(with_keywords(true, 0.5), t),
              (std::vector<Finding>{{"keywords", Severity::pass, "Keywords line", expected,
                                     "label italic, indented 0.5 in", "school"}}));
    EXPECT_EQ(layout(with_keywords(false, 0.3), t),
              (std::vector<Finding>{{"keywords", Severity::warn, "Keywords line", expected,
                                     "label not italic, indented 0.3 in", "school",
                                     FixAction{.dimension = "keywords", .value = true}}}));
    // An unreadable indent is named, never blamed.
    EXPECT_EQ(layout(with_keywords(true, std::nullopt), t)[0].actual, "label italic, indent unreadable");
    EXPECT_EQ(layout(with_keywords(true, std::nullopt), t)[0].severity, Severity::pass);

    EXPECT_EQ(layout(with_keywords(std::nullopt, std::nullopt), t),
              (std::vector<Finding>{{"keywords", Severity::info, "Keywords line", expected,
                                     "Abstract found, but it has no 'Keywords:' line (nothing to change)",
                                     "school"}}));
    DocumentProfile none{};
    EXPECT_EQ(layout(none, t)[0].actual, std::string(NO_ABSTRACT) + " (nothing to change)");
    // Only the label: the missing abstract text is the reason, not the keywords line.
    DocumentProfile label_only = with_keywords(std::nullopt, std::nullopt);
    // has_abstract is still true here, so this flag has to take precedence over the message about
    // a missing keywords line.
    label_only.abstract_label_only = true;
    EXPECT_EQ(layout(label_only, t)[0].actual,
              "An 'Abstract' label is there, but no abstract text follows it (nothing to change)");

    // Only the italic label set, by the questionnaire: "user".
    TargetProfile italic_only{};
    italic_only.keywords_label_italic = true;
    italic_only.resolution["keywords_label_italic"] = "user";
    EXPECT_EQ(layout(with_keywords(true, 0.0), italic_only)[0].source, "user");
}

TEST(Keywords, FlushLeftRequirementCanBeMet) {
    // A flush-left requirement is met by a flush-left line, so writing the
    // wanted indent always makes the line pass; an indented line deviates.
    TargetProfile t{};
    // A measured 0.05 in is close enough to pass, yet the text still reports it as an indent; only
    // a measured 0 reads "flush left".
    t.keywords_indent_in = 0.0;
    t.resolution["keywords_indent_in"] = "school";
    struct Case {
        double measured;
        Severity sev;
        const char* actual;
    };
    const Case cases[] = {
        {0.0, Severity::pass, "flush left"},
        {0.05, Severity::pass, "indented 0.05 in"},
        {0.5, Severity::warn, "indented 0.5 in"},
    };
    for (const Case& c : cases) {
        // The label's italic is neither measured nor required, so it appears in neither text.
        const std::vector<Finding> fs = layout(with_keywords(std::nullopt, c.measured), t);
        ASSERT_EQ(fs.size(), 1u);
        EXPECT_EQ(fs[0].expected, "flush left");
        EXPECT_EQ(fs[0].severity, c.sev) << c.measured;
        EXPECT_EQ(fs[0].actual, c.actual);
    }
    // An indent requirement of at least 0.4 in is met from 0.34 in.
    t.keywords_indent_in = 0.5;
    // For a required 0.5 in, 0.35 passes and 0.33 warns. This is far looser than the first-line
    // indent of the abstract, where 0.02 in already warns.
    EXPECT_EQ(layout(with_keywords(std::nullopt, 0.35), t)[0].severity, Severity::pass);
    EXPECT_EQ(layout(with_keywords(std::nullopt, 0.33), t)[0].severity, Severity::warn);
}

// What a missing abstract costs depends on the target: a fail where the guide requires it or any
// format is stated for it, an info where it is merely expected, and nothing for a student paper.
TEST(ExpectedAbstract, MissingFailsOrInforms) {
    DocumentProfile none{};
    // IEEE: the guide states the abstract format, so the abstract is required.
    EXPECT_EQ(run_areas(none, keyed_target("IEEE-Conference"), check_abstract_presence),
              (std::vector<Finding>{{"abstract", Severity::fail, "Abstract section",
                                     "An Abstract section is required", NO_ABSTRACT, "spec"}}));
    // APA professional: expected, but no format stated anywhere.
    EXPECT_EQ(run_areas(none, keyed_target("APA-Professional"), check_abstract_presence),
              (std::vector<Finding>{{"abstract", Severity::info, "Abstract & Keywords",
                                     "An Abstract with Keywords is required (APA Professional)", NO_ABSTRACT,
                                     "spec"}}));
    TargetProfile sized = keyed_target("APA-Professional");
    // A single format setting in the target is enough to turn the info above into a fail.
    sized.abstract_font_size_pt = 12.0;
    EXPECT_EQ(run_areas(none, sized, check_abstract_presence)[0].severity, Severity::fail);

    // IEEE journals: no format stated, yet the abstract is required, and a
    // present one is reported as checked.
    const std::string ieee_wants = "An Abstract section with Index Terms is required (IEEE)";
    EXPECT_EQ(run_areas(none, keyed_target("IEEE-Journal"), check_abstract_presence),
              (std::vector<Finding>{{"abstract", Severity::fail, "Abstract section", ieee_wants, NO_ABSTRACT, "spec"}}));

    // No format has been measured. The journal target reports the abstract as found, while the
    // professional one has nothing to compare and stays silent.
    DocumentProfile present{};
    present.has_abstract = true;
    EXPECT_EQ(run_areas(present, keyed_target("IEEE-Journal"), check_abstract_presence),
              (std::vector<Finding>{{"abstract", Severity::pass, "Abstract section", ieee_wants, "Abstract found", "spec"}}));
    EXPECT_TRUE(run_areas(present, keyed_target("APA-Professional"), check_abstract_presence).empty());
    EXPECT_TRUE(run_areas(none, keyed_target("APA-Student"), check_abstract_presence).empty());
}

TEST(ExpectedAbstract, BodyFormat) {
    DocumentProfile p{};
    p.has_abstract = true;
    // 11.4 is 0.6 pt below the required 12 and warns; 11.6 further down is off by 0.4 and passes.
    p.abstract_font_size_pt = 11.4;
    TargetProfile t = keyed_target("APA-Professional");
    t.abstract_font_size_pt = 12.0;
    // The fix map has all four keys, with an empty Value for each property the target does not
    // state, so a key left out would make the comparison fail.
    const Finding warn{"abstract",
                       Severity::warn,
                       "Abstract format",
                       "12 pt",
                       "size 11.4 pt",
                       "spec",
                       FixAction{.dimension = "abstract",
                                 .value = mq::Map{{"size_pt", 12.0},
                                                  {"bold", mq::Value()},
                                                  {"alignment", mq::Value()},
                                                  {"space_after_pt", mq::Value()}}}};
    EXPECT_EQ(run_areas(p, t, check_abstract_presence), (std::vector<Finding>{warn}));
    p.abstract_font_size_pt = 11.6;
    EXPECT_EQ(run_areas(p, t, check_abstract_presence),
              (std::vector<Finding>{{"abstract", Severity::pass, "Abstract format",
                                     "Abstract formatting as specified", "size 11.6 pt", "spec"}}));

    // IEEE: 9 pt, bold, justified, 10 pt after.
    DocumentProfile ieee{};
    ieee.has_abstract = true;
    // The size already meets the guide, so it is missing from the actual text, which names
    // deviations only. The expected text and the fix still list the complete format.
    ieee.abstract_font_size_pt = 9.0;
    ieee.abstract_bold = false;
    ieee.abstract_alignment = "left";
    ieee.abstract_space_after_pt = 12.0;
    const std::vector<Finding> fs = run_areas(ieee, keyed_target("IEEE-Conference"), check_abstract_presence);
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0].expected, "9 pt, bold, justify, space after 10 pt");
    EXPECT_EQ(fs[0].actual, "not bold, left-aligned, space after 12 pt");
    EXPECT_EQ(fs[0].fix, (FixAction{.dimension = "abstract",
                                    .value = mq::Map{{"size_pt", 9.0},
                                                     {"bold", true},
                                                     {"alignment", "justify"},
                                                     {"space_after_pt", 10.0}}}));
    ieee.abstract_bold = true;
    ieee.abstract_alignment = "justify";
    // 10.4 counts as meeting 10 pt, since the result below names nothing but the size. With all
    // other properties matching, the unread size alone has to keep the finding from passing.
    ieee.abstract_space_after_pt = 10.4;
    ieee.abstract_font_size_pt.reset();
    // What could not be read is never passed.
    const std::vector<Finding> unread = run_areas(ieee, keyed_target("IEEE-Conference"), check_abstract_presence);
    EXPECT_EQ(unread[0].severity, Severity::info);
    EXPECT_EQ(unread[0].actual, "could not be measured: size");
    // has_abstract alone, without one measured property: the abstract is not reported as missing,
    // and each of the four required properties is named as unread.
    DocumentProfile found{};
    found.has_abstract = true;
    const std::vector<Finding> nothing = run_areas(found, keyed_target("IEEE-Conference"), check_abstract_presence);
    EXPECT_EQ(nothing[0].severity, Severity::info);
    EXPECT_EQ(nothing[0].actual, "could not be measured: size, bold, alignment, space after");
}

// Presence and format checks run together, so neither may report anything for an empty target or
// for a guide without abstract rules.
TEST(AbstractAreas, NoRequirementNoFinding) {
    DocumentProfile p{};
    p.has_abstract = true;
    EXPECT_TRUE(run_areas(p, TargetProfile{}, check_abstract_format, check_abstract_presence).empty());
    EXPECT_TRUE(run_areas(p, keyed_target("MLA"), check_abstract_format, check_abstract_presence).empty());
}

// The indent findings from layout carry no fix. After check_profile the indent has one with the
// required value, 0.0, while the heading and keywords fixes set by the area itself must still be
// the plain true.
TEST(AbstractAreas, BindingLeavesTheAreasFixes) {
    DocumentProfile p = with_keywords(false, 0.5);
    p.abstract_heading_alignment = "left";
    TargetProfile t{};
    t.abstract_heading_alignment = "center";
    t.keywords_label_italic = true;
    t.abstract_first_line_indent_in = 0.0;
    t.resolution["abstract_first_line_indent_in"] = "template";
    p.abstract_first_line_indent_in = 0.5;
    const std::vector<Finding> fs = check_profile(p, t);
    // The indexes below rely on the order indent, heading, keywords; the size is asserted first so
    // that a missing finding stops the test before it is indexed.
    const auto got = fixtures::of_dimensions(fs, {"abstract_indent", "abstract_heading", "keywords"});
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].fix, (FixAction{.dimension = "abstract_indent", .value = 0.0}));
    EXPECT_EQ(got[1].fix, (FixAction{.dimension = "abstract_heading", .value = true}));
    EXPECT_EQ(got[2].fix, (FixAction{.dimension = "keywords", .value = true}));
}

}  // namespace
}  // namespace mq::engine::checker
