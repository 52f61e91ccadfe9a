/*
 * Checks how target_from_dict turns a map of questionnaire answers into a TargetProfile. The
 * answers may sit inside one wrapper map, a nested "page" map is lifted to the top level, and each
 * value is then converted and tagged with the caller's source. A reference style fills in related
 * fields that were not answered, tagged "spec" instead. An answer set that yields no usable
 * requirement raises one fixed ValueError, while an unreadable answer raises TargetValueError. The
 * helpers build profiles from JSON literals and read back the order of the tags.
 */
#include "engine/questionnaire/questionnaire_target.h"

#include <gtest/gtest.h>

#include "engine/questionnaire/value_limits.h"

#include <string>

#include "core/errors.h"
#include "core/json.h"

namespace mq::engine {
namespace {

using mq::Value;

// The literal must be a JSON object, because the result of as_map is dereferenced unchecked. The
// map is returned by value since the parsed value it points into is a temporary.
mq::Map answers(std::string_view json) { return *parse_json(json).as_map(); }

TargetProfile from(std::string_view json, std::string_view source = "questionnaire") {
    return target_from_dict(answers(json), source);
}

// Keeps the stored order, so a test can check the sequence of the tags as well as their presence.
std::vector<std::string> resolution_keys(const TargetProfile& p) {
    std::vector<std::string> out;
    for (const auto& [k, v] : p.resolution) out.push_back(k);
    return out;
}

// Compares the whole message, which tells the empty-set error apart from another ValueError. An
// exception that is not a ValueError escapes the catch and fails the test.
void expect_empty_error(std::string_view json) {
    SCOPED_TRACE(std::string(json));
    try {
        from(json);
        ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(),
                     "No valid format fields could be parsed from the input (margins, font, reference style, "
                     "and heading levels are all empty). Check that the YAML/JSON is well-formed, or that it "
                     "contains wrapper fields such as 'filled'.");
    }
}

TEST(TargetFromDict, WrapperShapes) {
    // The source argument ends up in two places: the profile's own source field and the tag of
    // each answered key.
    const TargetProfile wrapped = from(R"({"filled": {"font_family": "Arial"}})", "user");
    EXPECT_EQ(wrapped.page, (mq::Map{{Value("font_family"), Value("Arial")}}));
    EXPECT_EQ(*find_resolution(wrapped, "font_family"), "user");
    EXPECT_EQ(wrapped.source, "user");
    EXPECT_FALSE(wrapped.spec_key.has_value());

    // A wrapper that is not a map is passed over.
    EXPECT_EQ(from(R"({"filled": "x", "data": {"columns": 2}})").columns, 2);
    // With a wrapper, flat answers are ignored.
    const TargetProfile only_inner = from(R"({"font_size_pt": 11, "answers": {"columns": 2}})");
    EXPECT_TRUE(only_inner.page.empty());
    EXPECT_EQ(only_inner.columns, 2);
    // "responses" is the last wrapper tried.
    EXPECT_EQ(from(R"({"responses": {"columns": 3}})").columns, 3);
    // Only one level is unwrapped.
    expect_empty_error(R"({"filled": {"data": {"columns": 2}}})");
}

TEST(TargetFromDict, PageSubMapIsLiftedWhereFree) {
    // The top-level "Calibri" beats the nested "Arial", since lifting only fills keys that are
    // free. Columns is not a page key, yet once lifted it reaches its own profile field.
    const TargetProfile p =
        from(R"({"page": {"font_family": "Arial", "columns": 2}, "font_family": "Calibri"})");
    EXPECT_EQ(*p.page.find("font_family"), Value("Calibri"));
    EXPECT_EQ(p.columns, 2);
}

TEST(TargetFromDict, CallerMapsUnchanged) {
    // The input has a wrapper, a nested page map and a text number, so unwrapping, lifting and
    // converting each get a chance to alter the caller's data.
    const mq::Map data = answers(R"({"filled": {"page": {"margin_top_in": "1"}, "columns": 1}})");
    const mq::Map before = data;
    const TargetProfile p = target_from_dict(data);
    EXPECT_EQ(data, before);
    // The wrapper still holds just "page" and "columns"; a lift done in place would have changed
    // its entries.
    EXPECT_EQ(data.find("filled")->as_map()->size(), 2u);
    EXPECT_EQ(*p.page.find("margin_top_in"), Value(1.0));
}

TEST(TargetFromDict, ReferenceStyleDefaults) {
    // The style alone brings an indent of 0.25 and numbering. They are tagged "spec" because the
    // user answered only the style.
    const TargetProfile ieee = from(R"({"reference_style": "IEEE"})");
    EXPECT_EQ(ieee.reference_style, "IEEE");
    EXPECT_EQ(ieee.reference_hanging_indent_in, 0.25);
    EXPECT_EQ(ieee.reference_numbered, true);
    EXPECT_EQ(*find_resolution(ieee, "reference_style"), "questionnaire");
    EXPECT_EQ(*find_resolution(ieee, "reference_hanging_indent_in"), "spec");
    EXPECT_EQ(*find_resolution(ieee, "reference_numbered"), "spec");

    // An explicit false is an answer, so the IEEE default of true does not replace it. The indent
    // was left open and is still filled in.
    const TargetProfile stated = from(R"({"reference_style": "IEEE", "reference_numbered": false})", "user");
    EXPECT_EQ(stated.reference_numbered, false);
    EXPECT_EQ(*find_resolution(stated, "reference_numbered"), "user");
    EXPECT_EQ(*find_resolution(stated, "reference_hanging_indent_in"), "spec");

    // No style, no defaults.
    const TargetProfile custom = from(R"({"reference_style": "custom", "columns": 1})");
    EXPECT_FALSE(custom.reference_style.has_value());
    EXPECT_FALSE(custom.reference_hanging_indent_in.has_value());
    EXPECT_FALSE(find_resolution(custom, "reference_style"));
}

TEST(TargetFromDict, EmptyAnswerSets) {
    expect_empty_error(R"({})");
    expect_empty_error(R"({"reference_style": "custom"})");
    // Reference details without a style do not count as requirements by themselves, whether given
    // alone or together as on the next line.
    expect_empty_error(R"({"reference_numbered": true})");
    expect_empty_error(R"({"reference_hanging_indent_in": 0.5, "reference_numbered": true})");
    expect_empty_error(R"({"table_gap_min_pt": 12, "table_gap_ratio": 0.8})");
    // Unreadable answers are no longer dropped to leave an empty set: each names its key.
    EXPECT_THROW(from(R"({"margin_top_in": "1in", "columns": "two", "table_lines": "boxed"})"), TargetValueError);
    // Blank text counts as unanswered. A heading rule whose only cell is blank disappears too,
    // which leaves nothing.
    expect_empty_error(R"({"font_family": "", "heading_formats": {"1": {"bold": ""}}})");
    // Zero and false are requirements.
    EXPECT_EQ(from(R"({"space_after_pt": 0})").page.find("space_after_pt")->as_number(), 0.0);
    EXPECT_EQ(from(R"({"heading_levels": 0})").heading_levels, 0);
    EXPECT_EQ(from(R"({"abstract_bold": false})").abstract_bold, false);
}

TEST(TargetFromDict, NotCarried) {
    // Columns keeps the set valid. The gap limits and the byline size are not taken from answers
    // at all, and a font name made only of spaces counts as blank.
    const TargetProfile p = from(R"({"columns": 1, "table_gap_min_pt": 12, "table_gap_ratio": 0.8,
                                     "equation_font_family": "   ", "byline_size_pt": 11})");
    EXPECT_FALSE(p.table_gap_min_pt.has_value());
    EXPECT_FALSE(p.table_gap_ratio.has_value());
    EXPECT_FALSE(p.equation_font_family.has_value());
    EXPECT_FALSE(p.byline_size_pt.has_value());
    EXPECT_EQ(resolution_keys(p), (std::vector<std::string>{"columns"}));
}

TEST(TargetFromDict, HeadingFormats) {
    // Only levels 3 and 1 survive: "x" is no level number, "2" maps to text instead of a rule, and
    // the rule for "4" is blank. " 1 " is trimmed and read as 1, and "yes" and "no" become
    // booleans.
    const TargetProfile p = from(R"({"heading_formats": {"3": {"bold": "yes"}, "x": {"bold": true},
                                                          " 1 ": {"italic": "no"}, "2": "bold",
                                                          "4": {"bold": ""}}})");
    ASSERT_EQ(p.heading_formats.size(), 2u);
    EXPECT_EQ(p.heading_formats.begin()->first, 3);  // level order as given
    EXPECT_EQ(p.heading_formats.at(1), (mq::Map{{Value("italic"), Value(false)}}));
    // The level count was not answered, so it is derived from the highest level present, 3, and
    // not from the number of rules, 2. It is tagged like an answer.
    EXPECT_EQ(p.heading_levels, 3);
    EXPECT_EQ(*find_resolution(p, "heading_formats"), "questionnaire");
    EXPECT_EQ(*find_resolution(p, "heading_levels"), "questionnaire");

    const TargetProfile given = from(R"({"heading_levels": 2, "heading_formats": {"1": {"bold": true},
                                                                                  "3": {"bold": true}}})");
    // A stated count wins over the derived one, even though a rule exists for level 3.
    EXPECT_EQ(given.heading_levels, 2);

    // An empty "heading_formats" map counts as not given, so the "headingLevels" spelling is used.
    EXPECT_EQ(
        from(R"({"heading_formats": {}, "headingLevels": {"1": {"bold": true}}})").heading_formats.size(),
        1u);
    // A non-empty list counts as given, is no map, and hides "headingLevels".
    expect_empty_error(R"({"heading_formats": [{"bold": true}], "headingLevels": {"1": {"bold": true}}})");

    // "1" and 1 are one level; the later entry wins.
    mq::Map data{{Value("heading_formats"),
                  Value(mq::Map{{Value("1"), Value(mq::Map{{Value("bold"), Value(true)}})},
                                {Value(1), Value(mq::Map{{Value("italic"), Value(true)}})},
                                {Value(2.7), Value(mq::Map{{Value("uppercase"), Value(true)}})}})}};
    // The map is built by hand because JSON object keys can only be text. The later rule replaces
    // the earlier one whole, so level 1 keeps italic and loses bold, and the key 2.7 is cut down
    // to level 2.
    const TargetProfile keyed = target_from_dict(data);
    ASSERT_EQ(keyed.heading_formats.size(), 2u);
    EXPECT_EQ(keyed.heading_formats.at(1), (mq::Map{{Value("italic"), Value(true)}}));
    EXPECT_TRUE(keyed.heading_formats.contains(2));
}

TEST(TargetFromDict, AllowedElementValuesAndResolutionOrder) {
    // The answers are listed roughly from last to first, so the expected tag order can only come
    // from the fixed order in which fields are read. The position "none" is a real choice here,
    // not a clear word, and so gets a tag.
    const TargetProfile p = from(R"({
        "reference_size_pt": 10, "reference_style": "APA", "toc_entry_space_after_pt": 0,
        "equation_font_family": "Cambria Math", "equation_number_position": "none",
        "equation_alignment": "Center", "equation_size_pt": 12, "table_lines": "three_line",
        "table_gap_pt": 24, "caption_position_table": "top", "running_head_required": "yes",
        "abstract_bold": "no", "title_page_title_bold": "yes", "page_number_position": "top-right",
        "paper_size": "a4", "columns": 1, "heading_levels": 3, "font_family": "Arial",
        "margin_top_in": 1})");
    // Words are brought to the spelling of the option list: "Center" becomes "center" and "a4"
    // becomes "A4".
    EXPECT_EQ(p.equation_alignment, "center");
    EXPECT_EQ(p.paper_size, "A4");
    // The last two keys were not in the input. APA supplies them, and defaults are added after the
    // answered reference fields.
    EXPECT_EQ(resolution_keys(p), (std::vector<std::string>{"margin_top_in",
                                                            "font_family",
                                                            "heading_levels",
                                                            "columns",
                                                            "paper_size",
                                                            "page_number_position",
                                                            "title_page_title_bold",
                                                            "abstract_bold",
                                                            "running_head_required",
                                                            "caption_position_table",
                                                            "table_gap_pt",
                                                            "table_lines",
                                                            "equation_size_pt",
                                                            "equation_alignment",
                                                            "equation_number_position",
                                                            "equation_font_family",
                                                            "toc_entry_space_after_pt",
                                                            "reference_style",
                                                            "reference_size_pt",
                                                            "reference_hanging_indent_in",
                                                            "reference_numbered"}));
    // A word the entry does not offer is an error naming the key, valid neighbours or not.
    EXPECT_THROW(from(R"({"columns": 1, "equation_alignment": "right"})"), TargetValueError);
}

}  // namespace
}  // namespace mq::engine
