/*
 * Pins the wording a report uses for sources, dimensions and values, and the conflict lines put
 * together from that wording. Most tests are tables of input and expected text run through a
 * single function. The conflict tests rest on the earlier ones: a line joins a dimension label
 * with source labels and formatted values, so a change to any of these shows up there too. Two
 * helpers make a TargetProfile holding only the origins and values a case needs, because the
 * origin recorded for a key decides whether and how that key is reported.
 */
#include "engine/report/labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/report/vocabulary.h"

namespace mq::engine::report {
namespace {

// Several tags may share a label, and a tag without a row comes back unchanged, the empty one too.
// The lookup is case-sensitive: "spec" has a label, "Spec" does not.
TEST(SourceLabel, TagsRawNamesAndUnknownTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"spec", "General Spec"},
        {"school", "School Template"},
        {"template", "School Template"},
        {"school-comment", "School Template (comments)"},
        {"school-default", "General default (template silent)"},
        {"user", "Questionnaire"},
        {"ai_import", "AI Import"},
        {"ai", "AI Import"},
        {"questionnaire", "questionnaire"},  // the raw name has no row
        {"manual", "manual"},
        {"Spec", "Spec"},
        {"", ""},
    };
    for (const auto& [tag, label] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(source_label(tag), label);
    }
}

// A key without a label is shown as it is, so a new dimension still appears in the report. Ranks
// run from fail at 0 to pass at 3; an unknown or empty severity gets 9, which puts it after these
// in ascending order.
TEST(DimLabel, LabelledAndBareKeys) {
    EXPECT_EQ(dim_label("margin_top_in"), "Top margin");
    EXPECT_EQ(dim_label("title_page_title_centered"), "Title page - title centered");
    EXPECT_EQ(dim_label("reference_numbered"), "Reference numbering");
    EXPECT_EQ(dim_label("table_gap_pt"), "table_gap_pt");
    EXPECT_EQ(report_rank("fail"), 0);
    EXPECT_EQ(report_rank("pass"), 3);
    EXPECT_EQ(report_rank("error"), 9);
    EXPECT_EQ(report_rank(""), 9);
}

// The unit depends on the whole key, not on its ending: line_spacing 2.0 is shown as 2.0x,
// reference_line_spacing 2.0 as plain 2.0. Numbers are written with as many digits as it takes to
// read the same double back, hence 0.30000000000000004 for 0.1 + 0.2.
TEST(FmtVal, UnitsAndTextForms) {
    struct Case {
        const char* key;
        // The kind of the value matters as well as its size: Value(1) is shown as 1 and Value(1.0)
        // as 1.0.
        Value v;
        const char* shown;
    };
    const Case cases[] = {
        // none is a dash for every key
        {"margin_top_in", Value(), "\u2014"},
        {"reference_numbered", Value(), "\u2014"},
        {"body_alignment", Value(), "\u2014"},
        {"font_family", Value(), "\u2014"},
        // inch keys keep the kind of the number
        {"margin_top_in", Value(1), "1\""},
        {"margin_top_in", Value(1.0), "1.0\""},
        {"header_distance_in", Value(0.5), "0.5\""},
        {"reference_hanging_indent_in", Value(0.5), "0.5\""},
        {"first_line_indent_in", Value(0.0), "0.0\""},
        {"margin_left_in", Value(0.00001), "1e-05\""},
        // points and multiples; zero is a value
        {"font_size_pt", Value(12.0), "12.0pt"},
        {"font_size_pt", Value(0.1 + 0.2), "0.30000000000000004pt"},
        {"space_after_pt", Value(0.0), "0.0pt"},
        {"caption_space_before_pt", Value(6.0), "6.0pt"},
        {"title_page_space_after_pt", Value(1e16), "1e+16pt"},
        {"line_spacing", Value(2.0), "2.0x"},
        {"line_spacing", Value(2), "2x"},
        // unit-named keys without a rule are bare numbers
        {"reference_line_spacing", Value(2.0), "2.0"},
        {"equation_space_before_pt", Value(6.0), "6.0"},
        {"caption_font_size_pt", Value(10.0), "10.0"},
        {"abstract_first_line_indent_in", Value(0.5), "0.5"},
        {"table_gap_pt", Value(4.0), "4.0"},
        // alignment words; unknown words and other cases unchanged
        {"body_alignment", Value("justify"), "Justified"},
        {"body_alignment", Value("left"), "Left"},
        {"body_alignment", Value("center"), "Center"},
        {"body_alignment", Value("right"), "Right"},
        {"body_alignment", Value("distribute"), "distribute"},
        {"body_alignment", Value("Justify"), "Justify"},
        // reference numbering by truthiness
        {"reference_numbered", Value(true), "Numbered"},
        {"reference_numbered", Value(false), "Author-Year"},
        {"reference_numbered", Value(0), "Author-Year"},
        {"reference_numbered", Value(2), "Numbered"},
        {"reference_numbered", Value("yes"), "Numbered"},
        {"reference_numbered", Value(""), "Author-Year"},
        // everything else: the plain text form
        {"title_page_new_page", Value(true), "True"},
        {"abstract_new_page", Value(false), "False"},
        {"heading_levels", Value(3), "3"},
        {"reference_style", Value("APA"), "APA"},
        {"font_family", Value("Times New Roman"), "Times New Roman"},
        {"font_family", Value(""), ""},
    };
    for (const Case& c : cases) {
        // The key alone would not tell the cases apart, since many share one; the value's repr()
        // is added to the trace.
        SCOPED_TRACE(std::string(c.key) + " " + c.v.repr());
        EXPECT_EQ(fmt_val(c.key, c.v), c.shown);
    }
}

// Fills in origins only, no values. The keys may be made up, such as "a" and "b", but must differ
// within a case, because a repeated key overwrites the earlier origin.
TargetProfile with_origins(const std::vector<std::pair<std::string, std::string>>& origins) {
    TargetProfile t;
    for (const auto& [key, origin] : origins) t.resolution[key] = origin;
    return t;
}

TEST(FriendlySource, DistinctTagsSortedByTagText) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> origins;
        const char* shown;
    };
    // Tags are gathered, empty ones left out, duplicates dropped and the rest sorted before they
    // are turned into labels. For user, user and spec that leaves spec and user, shown as "General
    // Spec + Questionnaire".
    const Case cases[] = {
        {{}, "Not set"},
        {{{"margin_top_in", ""}, {"font_family", ""}}, "Not set"},
        {{{"margin_top_in", "user"}, {"font_family", "user"}, {"line_spacing", "spec"}},
         "General Spec + Questionnaire"},
        // by tag, not by label: "school" < "spec" < "user"
        {{{"a", "user"}, {"b", "school"}, {"c", "spec"}}, "School Template + General Spec + Questionnaire"},
        // two tags with one label are not merged
        {{{"a", "template"}, {"b", "school"}}, "School Template + School Template"},
        {{{"a", "ai_import"}, {"b", ""}, {"c", "manual"}}, "AI Import + manual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(friendly_source(with_origins(c.origins)), c.shown);
    }
}

// A target on `spec_key` whose single dimension `key` has `value` from `origin`.
TargetProfile one_dimension(std::optional<std::string> spec_key, const std::string& key, const Value& value,
                            const std::string& origin) {
    TargetProfile t;
    t.spec_key = std::move(spec_key);
    t.resolution[key] = origin;
    // Page keys are stored in the page map, other dimensions through set_field, so the key decides
    // where the value goes.
    if (is_page_key(key)) {
        t.page.set(Value(key), value);
    } else {
        // A value that could not be stored must fail here; otherwise a case that expects no lines
        // would pass without having compared anything.
        EXPECT_TRUE(set_field(t, key, value)) << key;
    }
    return t;
}

// Each target has one dimension, so a case yields one line or none. Values are compared as numbers
// where both are numeric: 1 and true equal the spec's 1.0, false does not. The text "12" differs
// from 12.0 and is shown as 12pt.
TEST(CollectConflicts, SpecDefaultLines) {
    struct Case {
        const char* name;
        // No key, an empty key and "Other" all switch the comparison with the spec off.
        std::optional<std::string> spec_key;
        const char* key;
        Value value;
        const char* origin;
        std::vector<ConflictLine> lines;
    };
    const Case cases[] = {
        {"size differs",
         "APA-Student",
         "font_size_pt",
         Value(11.0),
         "user",
         {{"Body font size", "General Spec 12.0pt", "Questionnaire 11.0pt"}}},
        {"int equals float", "APA-Student", "margin_top_in", Value(1), "user", {}},
        {"margin differs",
         "APA-Student",
         "margin_top_in",
         Value(1.25),
         "user",
         {{"Top margin", "General Spec 1.0\"", "Questionnaire 1.25\""}}},
        {"true compares as 1", "APA-Student", "margin_top_in", Value(true), "user", {}},
        {"false compares as 0",
         "APA-Student",
         "margin_top_in",
         Value(false),
         "user",
         {{"Top margin", "General Spec 1.0\"", "Questionnaire False\""}}},
        {"spec origin never compared", "APA-Student", "font_size_pt", Value(11.0), "spec", {}},
        {"spec sets nothing", "APA-Student", "header_distance_in", Value(0.5), "user", {}},
        {"zero is a value",
         "APA-Student",
         "space_after_pt",
         Value(6.0),
         "user",
         {{"Space after paragraph", "General Spec 0.0pt", "Questionnaire 6.0pt"}}},
        {"alignment word",
         "APA-Student",
         "body_alignment",
         Value("justify"),
         "ai_import",
         {{"Body alignment", "General Spec Left", "AI Import Justified"}}},
        {"font case matters",
         "APA-Student",
         "font_family",
         Value("times new roman"),
         "school",
         {{"Body font", "General Spec Times New Roman", "School Template times new roman"}}},
        {"text never equals a number",
         "APA-Student",
         "font_size_pt",
         Value("12"),
         "user",
         {{"Body font size", "General Spec 12.0pt", "Questionnaire 12pt"}}},
        {"reference style",
         "MLA",
         "reference_style",
         Value("APA"),
         "school",
         {{"Reference format", "General Spec MLA", "School Template APA"}}},
        {"heading levels",
         "APA-Student",
         "heading_levels",
         Value(3),
         "user",
         {{"Heading levels", "General Spec 5", "Questionnaire 3"}}},
        {"hanging indent",
         "APA-Student",
         "reference_hanging_indent_in",
         Value(0.25),
         "school-comment",
         {{"Reference hanging indent", "General Spec 0.5\"", "School Template (comments) 0.25\""}}},
        {"numbering",
         "APA-Student",
         "reference_numbered",
         Value(true),
         "user",
         {{"Reference numbering", "General Spec Author-Year", "Questionnaire Numbered"}}},
        {"numbering equal", "APA-Student", "reference_numbered", Value(false), "user", {}},
        {"other dimension", "APA-Student", "paper_size", Value("A4"), "school", {}},
        {"no spec", std::nullopt, "font_size_pt", Value(11.0), "user", {}},
        {"empty spec key", "", "font_size_pt", Value(11.0), "user", {}},
        {"spec Other", "Other", "font_size_pt", Value(11.0), "user", {}},
        // an unknown key is compared with the "Other" record, whose heading
        // count 0 is a value
        {"unknown spec",
         "Chicago",
         "heading_levels",
         Value(3),
         "user",
         {{"Heading levels", "General Spec 0", "Questionnaire 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collect_conflicts(one_dimension(c.spec_key, c.key, c.value, c.origin)), c.lines);
    }
}

TEST(CollectConflicts, RecordedConflictsFollowSpecLines) {
    TargetProfile t;
    t.spec_key = "APA-Student";
    // The sources are shown in the order they are recorded here, joined by an arrow; they are not
    // sorted.
    t.conflicts.push_back(
        {"font_family", {{{"user", Value("Arial")}, {"school", Value("Times New Roman")}}}});
    // Covers two fallbacks at once: a key without a label is shown bare, and a source without a
    // value is shown as a dash.
    t.conflicts.push_back({"table_gap_pt", {{{"ai_import", Value(4.0)}, {"school", Value()}}}});
    // The resolved font equals the spec's, so it adds no spec line and appears only through the
    // recorded conflict. The size of 10.5 differs from 12.0 and gives the single spec line, which
    // must come first.
    t.resolution["font_family"] = "school";
    t.page.set(Value("font_family"), Value("Times New Roman"));
    t.resolution["font_size_pt"] = "user";
    t.page.set(Value("font_size_pt"), Value(10.5));

    const std::vector<ConflictLine> expected{
        {"Body font size", "General Spec 12.0pt", "Questionnaire 10.5pt"},
        {"Body font", "Source conflict", "Questionnaire Arial \u2192 School Template Times New Roman"},
        {"table_gap_pt", "Source conflict", "AI Import 4.0 \u2192 School Template \u2014"},
    };
    EXPECT_EQ(collect_conflicts(t), expected);

    // Without a spec only the recorded conflicts remain.
    t.spec_key.reset();
    // begin() + 1 skips the spec line; the recorded conflicts stay in the same order.
    EXPECT_EQ(collect_conflicts(t), std::vector<ConflictLine>(expected.begin() + 1, expected.end()));
    t.conflicts.clear();
    // The origins and page values are still set at this point, but with neither a spec nor
    // recorded conflicts there is nothing to compare them with.
    EXPECT_TRUE(collect_conflicts(t).empty());
}

}  // namespace
}  // namespace mq::engine::report
