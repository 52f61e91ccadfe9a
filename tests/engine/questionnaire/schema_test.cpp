/*
 * Checks the table of questionnaire entries and the numeric ranges derived from it. The first test
 * walks the whole table for rules that hold for every entry and for totals by type and group; the
 * others look up single entries by key. Adding, removing or retyping an entry therefore means
 * updating the counts here, and for a numeric entry the range count as well.
 */
#include "engine/questionnaire/schema.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/questionnaire/target_profile.h"

namespace mq::engine {
namespace {

TEST(QuestionnaireSchema, CountsByTypeAndSection) {
    const auto& schema = questionnaire_schema();
    ASSERT_EQ(schema.size(), 74u);
    std::map<std::string, int> by_type, by_group;
    std::set<std::string> keys;
    for (const auto& f : schema) {
        ++by_type[std::string(field_type_name(f.type))];
        ++by_group[f.group];
        // The set drops duplicates, so a size of 74 after the loop proves that no key is used
        // twice.
        keys.insert(f.key);
        // Every key is a target field or a page key.
        EXPECT_TRUE(is_target_field(f.key) || is_page_key(f.key)) << f.key;
        EXPECT_FALSE(f.help.empty()) << f.key;
        // Both checks work in two directions: a numeric entry must have a range and no other entry
        // may have one, and the same holds for choices and options.
        EXPECT_EQ(f.range.has_value(), f.type == FieldType::Float || f.type == FieldType::Int) << f.key;
        EXPECT_EQ(!f.options.empty(), f.type == FieldType::Choice) << f.key;
    }
    EXPECT_EQ(keys.size(), 74u);
    // The type counts and the group counts below each add up to 74. The 40 float and 2 int entries
    // give the 42 rows expected of field_ranges.
    EXPECT_EQ(by_type, (std::map<std::string, int>{
                           {"float", 40}, {"tri", 16}, {"choice", 11}, {"str", 4}, {"int", 2}, {"bool", 1}}));
    EXPECT_EQ(by_group, (std::map<std::string, int>{
                            {"page", 43}, {"reference", 17}, {"equation", 7}, {"table", 6}, {"heading", 1}}));
    EXPECT_EQ(schema.front().key, "margin_top_in");
    EXPECT_EQ(schema.back().key, "equation_font_family");
}

TEST(QuestionnaireSchema, EntriesFromOtherTables) {
    EXPECT_EQ(find_schema_field("paper_size")->options,
              (std::vector<std::string>{"Letter", "A4", "Legal", "A5"}));
    EXPECT_EQ(find_schema_field("page_number_position")->options,
              (std::vector<std::string>{"top-right", "bottom-center", "bottom-right"}));
    const auto* style = find_schema_field("reference_style");
    EXPECT_EQ(style->options, (std::vector<std::string>{"custom", "APA", "MLA", "IEEE"}));
    // The default has to be one of the offered options; "custom" is the one that target_from_dict
    // treats as no style.
    EXPECT_EQ(style->default_value, mq::Value("custom"));
}

TEST(QuestionnaireSchema, SpotChecks) {
    // find_schema_field returns null for an unknown key, so the unchecked dereferences in this
    // test rely on these keys staying in the table.
    const auto* top = find_schema_field("margin_top_in");
    EXPECT_EQ(top->label, "上页边距");
    EXPECT_EQ(top->unit, "英寸");
    EXPECT_EQ(top->help, "顶部页边距，单位英寸（1 英寸≈2.54 厘米）");
    EXPECT_TRUE(top->default_value.is_float());

    const auto* ratio = find_schema_field("table_gap_ratio");
    EXPECT_FALSE(ratio->unit.has_value());
    EXPECT_EQ(ratio->default_value, mq::Value(""));

    const auto* columns = find_schema_field("columns");
    // Default and bounds must be ints and not floats, because set_field refuses a float for an
    // integer field, even 2.0.
    EXPECT_TRUE(columns->default_value.is_int());
    EXPECT_TRUE(columns->range->low.is_int());
    EXPECT_EQ(columns->range->high, mq::Number(4));

    const auto* numbered = find_schema_field("reference_numbered");
    // This is the single yes/no entry with a plain false default; the 16 "tri" entries have a type
    // of their own.
    EXPECT_EQ(numbered->type, FieldType::Bool);
    EXPECT_EQ(numbered->default_value, mq::Value(false));
    EXPECT_TRUE(numbered->default_value.is_bool());

    EXPECT_EQ(find_schema_field("equation_size_pt")->unit, "pt");
    EXPECT_EQ(find_schema_field("table_lines")->options, (std::vector<std::string>{"three_line"}));
    EXPECT_EQ(find_schema_field("nonsense"), nullptr);
}

TEST(FieldRanges, OneRowPerNumericEntryInSchemaOrder) {
    const auto& ranges = field_ranges();
    ASSERT_EQ(ranges.size(), 42u);
    // The container keeps schema order. Sorted by name, "equation_line_spacing" would come before
    // "margin_top_in".
    EXPECT_EQ(ranges.begin()->first, "margin_top_in");
    EXPECT_EQ(ranges.at("margin_top_in"), (FieldRange{0.2, 3.0}));
    // The bounds are given as 64-bit integers to match the integer entry, where the float entries
    // use doubles.
    EXPECT_EQ(ranges.at("heading_levels"), (FieldRange{std::int64_t{0}, std::int64_t{9}}));
    EXPECT_EQ(ranges.at("equation_line_spacing"), (FieldRange{0.8, 3.0}));
    EXPECT_FALSE(ranges.contains("font_family"));
    EXPECT_FALSE(ranges.contains("reference_numbered"));
}

}  // namespace
}  // namespace mq::engine
