/*
 * Checks the texts shown for questionnaire fields in English and Chinese: labels, choice values,
 * units and help lines. English labels and help come from tables looked up by field key, while
 * Chinese ones come from the field itself. Schema fields therefore serve for the normal path, and
 * fields made by hand reach unknown keys and blank members. Fallbacks differ: "fr" gets Chinese
 * labels, units and help, but English choice values.
 */
#include "ui/services/questionnaire_labels.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq::ui {
namespace {

using engine::QuestionnaireField;

// Only for keys the schema holds, since the result is a reference to the field that was found.
const QuestionnaireField& schema_field(std::string_view key) {
    const QuestionnaireField* field = engine::find_schema_field(key);
    EXPECT_NE(field, nullptr) << key;
    return *field;
}

QuestionnaireField made_field(std::string key, std::string label, std::optional<std::string> unit, std::string help) {
    QuestionnaireField f;
    f.key = std::move(key);
    f.label = std::move(label);
    f.unit = std::move(unit);
    f.help = std::move(help);
    return f;
}

TEST(QuestionnaireLabels, EnglishTablesCoverExactlyTheSchema) {
    const auto& schema = engine::questionnaire_schema();
    // Equal sizes, together with each schema key being found below, leave no room for stale table
    // keys, provided the schema has no duplicate key.
    ASSERT_EQ(q_labels_en().size(), schema.size());
    ASSERT_EQ(q_help_en().size(), schema.size());
    for (const auto& field : schema) {
        SCOPED_TRACE(field.key);
        // This comes before at(), which throws for a missing key.
        ASSERT_TRUE(q_labels_en().contains(field.key));
        ASSERT_TRUE(q_help_en().contains(field.key));
        EXPECT_FALSE(q_labels_en().at(field.key).empty());
        EXPECT_FALSE(q_help_en().at(field.key).empty());
    }
}

TEST(QuestionnaireLabels, LabelsByLanguage) {
    const QuestionnaireField& top = schema_field("margin_top_in");
    EXPECT_EQ(questionnaire_label("en", top), "Top margin");
    EXPECT_EQ(questionnaire_label("zh", top), "上页边距");
    // Only the exact "en" is English.
    EXPECT_EQ(questionnaire_label("fr", top), "上页边距");
    EXPECT_EQ(questionnaire_label("EN", top), "上页边距");

    QuestionnaireField unknown = made_field("no_such_key", "中文标签", std::nullopt, "");
    // English falls back to the key and not to the field's Chinese label. In Chinese there is no
    // such fallback: an empty label stays empty.
    EXPECT_EQ(questionnaire_label("en", unknown), "no_such_key");
    EXPECT_EQ(questionnaire_label("zh", unknown), "中文标签");
    EXPECT_EQ(questionnaire_label("zh", made_field("k", "", std::nullopt, "")), "");
}

TEST(QuestionnaireLabels, ChoiceValues) {
    struct Case {
        const char* lang;
        const char* field;
        const char* value;
        const char* shown;
    };
    // A value without a wording of its own is returned unchanged, as "APA" and "A4" are.
    const std::vector<Case> cases = {
        {"en", "reference_style", "custom", "My school's own (custom)"},
        {"zh", "reference_style", "custom", "按我校要求（自定义）"},
        {"fr", "reference_style", "custom", "My school's own (custom)"},
        {"zh", "equation_number_position", "none", "不编号"},
        {"en", "reference_style", "APA", "APA"},
        {"zh", "reference_style", "APA", "APA"},
        {"zh", "body_alignment", "left", "left"},  // alignment words are not consulted
        {"en", "paper_size", "A4", "A4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.field + "." + c.value);
        EXPECT_EQ(questionnaire_option(c.lang, c.field, c.value), c.shown);
    }
}

TEST(QuestionnaireLabels, UnitWords) {
    // Only "en" translates the unit; a word that is not in the table, or an empty one, comes back
    // as given.
    EXPECT_EQ(unit_label("en", "英寸"), "in");
    EXPECT_EQ(unit_label("en", "磅"), "pt");
    EXPECT_EQ(unit_label("en", "倍"), "x");
    EXPECT_EQ(unit_label("en", "级"), "levels");
    EXPECT_EQ(unit_label("zh", "英寸"), "英寸");
    EXPECT_EQ(unit_label("fr", "磅"), "磅");
    EXPECT_EQ(unit_label("en", "pt"), "pt");
    EXPECT_EQ(unit_label("en", ""), "");
}

TEST(QuestionnaireLabels, HelpLinesPutTheUnitFirst) {
    // Expected texts are taken from the table, so rewording a help line does not break this test.
    const std::string top_help = q_help_en().at("margin_top_in");
    EXPECT_EQ(questionnaire_help("en", schema_field("margin_top_in")), "in · " + top_help);
    // This field and the next show no unit, so the separator is left out as well.
    EXPECT_EQ(questionnaire_help("en", schema_field("font_family")), q_help_en().at("font_family"));
    EXPECT_EQ(questionnaire_help("en", schema_field("table_gap_ratio")), q_help_en().at("table_gap_ratio"));
    EXPECT_EQ(questionnaire_help("en", schema_field("equation_size_pt")),
              "pt · " + q_help_en().at("equation_size_pt"));
    // A key without English help gives the unit alone; the field's Chinese help must not slip in.
    EXPECT_EQ(questionnaire_help("en", made_field("no_such_key", "", "磅", "中文")), "pt");
    EXPECT_EQ(questionnaire_help("en", made_field("no_such_key", "", "", "中文")), "");

    // Chinese joins unit and help with a space and trims the ends, so a missing part leaves no
    // stray blank.
    EXPECT_EQ(questionnaire_help("zh", made_field("k", "", "英寸", "上边距")), "英寸 上边距");
    EXPECT_EQ(questionnaire_help("zh", made_field("k", "", "磅", "")), "磅");
    EXPECT_EQ(questionnaire_help("zh", made_field("k", "", "", " 说明 ")), "说明");
    EXPECT_EQ(questionnaire_help("zh", made_field("k", "", std::nullopt, "说明")), "说明");
    const QuestionnaireField& top = schema_field("margin_top_in");
    EXPECT_EQ(questionnaire_help("fr", top), "英寸 " + top.help);
}

}  // namespace
}  // namespace mq::ui
