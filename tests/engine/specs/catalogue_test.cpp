/*
 * Checks the built-in style records, their default values, and the conversion of a record into a
 * plain key-value form. The first tests build small records by hand to pin defaults, field order
 * and the independence of copies. Those after them check the form made by to_dict, entry counts
 * and key order included. The rest compare the catalogue with a table of expected values and look
 * at aliases, display order, shared heading rules and the function that builds an APA record.
 */
#include "engine/specs/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/specs/records.h"

namespace mq::specs {
namespace {

// Returns the record find points to, without a copy, so tests may compare addresses inside it.
// Keys passed here must be in SPECS; the key is printed when the lookup fails.
const StyleSpec& spec(std::string_view key) {
    const StyleSpec* found = SPECS.find(key);
    EXPECT_NE(found, nullptr) << key;
    return *found;
}

TEST(StyleRecords, RequiredFieldsOnlyGiveTheDefaults) {
    // The first four fields are given by position; what follows in the record comes from its
    // defaults.
    StyleSpec s{"K", "Name", PageLayout{}, ReferenceRule{"APA"}};
    EXPECT_EQ(s.heading_levels, 0);
    EXPECT_EQ(s.columns, 1);
    EXPECT_TRUE(s.heading_formats.empty());
    EXPECT_FALSE(s.title_page.has_value());
    EXPECT_EQ(s.running_head_kind, "apa");
    EXPECT_EQ(s.reference_heading_bold_mode, "require");
    EXPECT_EQ(s.page.font_family, "Times New Roman");
    EXPECT_EQ(s.page.line_spacing, 2.0);
    EXPECT_FALSE(s.page.body_alignment.has_value());
    EXPECT_EQ(s.reference.hanging_indent_in, 0.5);
    // An engaged false, not an empty optional: a reference rule without further data says
    // unnumbered, whereas the Other style leaves the question open with nullopt.
    EXPECT_EQ(s.reference.numbered, false);

    // Changing the copy's map and list must not show in s, so a record can be copied and adapted.
    StyleSpec other = s;
    other.heading_formats[1] = HeadingLevelFormat{.bold = true};
    other.font_allowlist_sizes.emplace_back("Arial", 11.0);
    EXPECT_TRUE(s.heading_formats.empty());
    EXPECT_TRUE(s.font_allowlist_sizes.empty());
    EXPECT_NE(s, other);
}

TEST(StyleRecords, LeadingFieldsByPosition) {
    // The third value is the left margin, after the top at 0.75 and another at 1.0. Exchanging
    // neighbouring numeric fields in PageLayout would still compile, and the checks below are
    // where it shows.
    PageLayout page{0.75, 1.0, 0.63, 0.63, "Arial", 10.0, 1.14};
    EXPECT_EQ(page.margin_top_in, 0.75);
    EXPECT_EQ(page.margin_left_in, 0.63);
    EXPECT_EQ(page.font_family, "Arial");
    EXPECT_EQ(page.line_spacing, 1.14);
    TitlePageFormat title{true, false, true};
    EXPECT_EQ(title.title_bold, false);
    EXPECT_EQ(title.author_centered, true);
    EXPECT_EQ(title.title_page_lines_tolerance, 0.25);
    HeadingLevelFormat level;
    EXPECT_EQ(level.run_in_sep, ".");
    EXPECT_FALSE(level.bold.has_value());
}

TEST(StyleRecords, PlainFormKeysAndOrder) {
    // d has to stay alive through the test, because m and the maps taken from it refer into it.
    const Value d = spec("APA-Student").to_dict();
    const Map& m = *d.as_map();
    ASSERT_EQ(m.size(), 44u);
    EXPECT_EQ(m.entries().front().first, Value("key"));
    EXPECT_EQ(m.entries()[2].first, Value("page"));
    EXPECT_EQ(m.entries()[7].first, Value("heading_formats"));
    EXPECT_EQ(m.entries()[8].first, Value("title_page"));
    EXPECT_EQ(m.entries().back().first, Value("notes"));
    // Fields the plain form leaves out. Adding one of them to to_dict also changes the count of 44
    // above.
    for (const char* left_out :
         {"expect_index_terms", "running_head_kind", "reference_heading_bold", "reference_heading_bold_mode",
          "reference_heading_centered", "title_page_new_page", "text_new_page", "abstract_font_size_pt",
          "abstract_bold", "abstract_alignment", "abstract_space_after_pt", "reference_font_size_pt"}) {
        EXPECT_FALSE(m.contains(left_out)) << left_out;
    }

    const Map& levels = *m.find("heading_formats")->as_map();
    ASSERT_EQ(levels.size(), 5u);
    // The integer level numbers of the record turn into string keys, in rising order.
    EXPECT_EQ(levels.entries()[0].first, Value("1"));
    EXPECT_EQ(levels.entries()[4].first, Value("5"));
    const Map& level4 = *levels.find("4")->as_map();
    EXPECT_EQ(level4.size(), 17u);
    EXPECT_EQ(*level4.find("desc"), Value("indented, bold, title case, ending with a period (run-in)"));
    // An unset optional keeps its key with a none value instead of being dropped.
    EXPECT_TRUE(level4.find("italic")->is_none());

    const Map& page = *m.find("page")->as_map();
    EXPECT_EQ(page.size(), 12u);
    EXPECT_TRUE(page.find("header_distance_in")->is_none());
    const Map& reference = *m.find("reference")->as_map();
    EXPECT_EQ(*reference.find("checks"), Value(List{"has_year_paren", "author_year_order"}));
    const Map& sizes = *m.find("font_allowlist_sizes")->as_map();
    // The record's list of name and size pairs becomes a map from font name to size, and the place
    // of an entry in it is part of the test.
    EXPECT_EQ(sizes.entries()[1].first, Value("Calibri"));
    EXPECT_EQ(*sizes.find("Calibri"), Value(11.0));
}

TEST(StyleRecords, PlainFormOfAStyleWithoutTitlePageKeepsTheKey) {
    const Value d = spec("IEEE-Journal").to_dict();
    const Value* title_page = d.get("title_page");
    ASSERT_NE(title_page, nullptr);
    EXPECT_TRUE(title_page->is_none());
    // Having no heading rules gives an empty map, while unset columns give none.
    EXPECT_TRUE(d.get("heading_formats")->as_map()->empty());
    EXPECT_TRUE(d.get("columns")->is_none());
}

TEST(StyleRecords, PlainFormSharesNothingWithTheRecord) {
    StyleSpec s{"K", "N", PageLayout{}, ReferenceRule{"MLA"}};
    s.font_allowlist = {"Arial"};
    s.font_allowlist_sizes = {{"Arial", 11.0}};
    Value d = s.to_dict();
    // The changes go into the plain form, in a list and in a nested map; the record's counts must
    // stay at 1, so nested parts have to be copied as well.
    d.as_map()->find("font_allowlist")->as_list()->emplace_back("Georgia");
    d.as_map()->find("font_allowlist_sizes")->as_map()->set("Georgia", 11.0);
    EXPECT_EQ(s.font_allowlist.size(), 1u);
    EXPECT_EQ(s.font_allowlist_sizes.size(), 1u);
}

// One row per style: the values that tell the styles apart.
struct StyleRow {
    const char* key;
    const char* name;
    std::optional<double> margin_top_in;
    std::optional<double> margin_left_in;
    std::optional<double> font_size_pt;
    std::optional<double> line_spacing;
    std::optional<std::string> body_alignment;
    std::optional<double> first_line_indent_in;
    std::optional<double> space_after_pt;
    std::optional<double> header_distance_in;
    const char* ref_style;
    std::optional<double> hanging_indent_in;
    std::optional<bool> numbered;
    std::size_t ref_checks;
    int heading_levels;
    // Number of entries in heading_formats, which can differ from heading_levels: IEEE-Journal has
    // 4 levels and no formats.
    std::size_t heading_rules;
    std::optional<int> columns;
    std::optional<std::string> paper_size;
    bool has_title_page;
    bool running_head;
    bool expect_abstract;
    bool expect_index_terms;
    std::optional<std::string> page_number_position;
    bool reference_new_page;
    // One count for two fields: the allowlist and its size table must have the same length.
    std::size_t font_allowlist;
    std::optional<int> running_head_max_chars;
    const char* running_head_kind;
    std::optional<bool> reference_heading_bold;
    const char* reference_heading_bold_mode;
    std::optional<std::string> caption_position_table;
    std::optional<std::string> table_lines;
    std::optional<double> table_gap_pt;
    std::optional<double> byline_size_pt;
};

// Values are placed by position, so a field added to StyleRow needs its value at the same place in
// the rows. nullopt states that the style sets no value, which is not the same as 0 or false: MLA
// has false for a bold reference heading, IEEE-Conference has nullopt. The aliases APA and IEEE
// have no rows here, so six rows stand for eight entries.
const StyleRow STYLE_ROWS[] = {
    {"APA-Student", "APA 7th - Student (Word)", 1.0, 1.0, 12.0, 2.0, "left", 0.5, 0.0, std::nullopt, "APA", 0.5,
     false, 2, 5, 5, 1, "Letter", true, false, false, false, "top-right", true, 6, std::nullopt, "apa", true,
     "require", "top", "three_line", 24.0, std::nullopt},
    {"APA-Professional", "APA 7th - Professional (Word)", 1.0, 1.0, 12.0, 2.0, "left", 0.5, 0.0, std::nullopt,
     "APA", 0.5, false, 2, 5, 5, 1, "Letter", true, true, true, false, "top-right", true, 6, 50, "apa", true,
     "require", "top", "three_line", 24.0, std::nullopt},
    {"MLA", "MLA 9th - Standard (Word)", 1.0, 1.0, 12.0, 2.0, "left", 0.5, 0.0, 0.5, "MLA", 0.5, false, 1, 0, 0,
     1, "Letter", true, true, false, false, "top-right", true, 0, std::nullopt, "mla", false, "forbid",
     std::nullopt, "three_line", std::nullopt, std::nullopt},
    {"IEEE-Conference", "IEEE Conference (two-column)", 0.75, 0.63, 10.0, 1.14, "justify", 0.2, 0.0,
     std::nullopt, "IEEE", 0.25, true, 1, 4, 4, 2, std::nullopt, true, false, true, true, std::nullopt, false, 0,
     std::nullopt, "apa", std::nullopt, "require", "top", std::nullopt, std::nullopt, 11.0},
    {"IEEE-Journal", "IEEE Journal (editorial rules)", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, "IEEE", std::nullopt, true, 1, 4, 0, std::nullopt,
     std::nullopt, false, false, true, true, std::nullopt, false, 0, std::nullopt, "apa", std::nullopt,
     "require", "top", std::nullopt, std::nullopt, std::nullopt},
    {"Other", "Other / Custom (upload your school template or fill the questionnaire)", std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Other",
     std::nullopt, std::nullopt, 0, 0, 0, std::nullopt, std::nullopt, false, false, false, false, std::nullopt,
     false, 0, std::nullopt, "apa", std::nullopt, "require", std::nullopt, std::nullopt, std::nullopt,
     std::nullopt},
};

TEST(Catalogue, EachStyleCarriesItsValues) {
    for (const StyleRow& row : STYLE_ROWS) {
        SCOPED_TRACE(row.key);
        const StyleSpec& s = spec(row.key);
        EXPECT_EQ(s.key, row.key);
        EXPECT_EQ(s.name, row.name);
        EXPECT_EQ(s.page.margin_top_in, row.margin_top_in);
        EXPECT_EQ(s.page.margin_left_in, row.margin_left_in);
        EXPECT_EQ(s.page.font_size_pt, row.font_size_pt);
        EXPECT_EQ(s.page.line_spacing, row.line_spacing);
        EXPECT_EQ(s.page.body_alignment, row.body_alignment);
        EXPECT_EQ(s.page.first_line_indent_in, row.first_line_indent_in);
        EXPECT_EQ(s.page.space_after_pt, row.space_after_pt);
        EXPECT_EQ(s.page.header_distance_in, row.header_distance_in);
        EXPECT_EQ(s.reference.style_key, row.ref_style);
        EXPECT_EQ(s.reference.hanging_indent_in, row.hanging_indent_in);
        EXPECT_EQ(s.reference.numbered, row.numbered);
        EXPECT_EQ(s.reference.checks.size(), row.ref_checks);
        EXPECT_EQ(s.heading_levels, row.heading_levels);
        EXPECT_EQ(s.heading_formats.size(), row.heading_rules);
        EXPECT_EQ(s.columns, row.columns);
        EXPECT_EQ(s.paper_size, row.paper_size);
        EXPECT_EQ(s.title_page.has_value(), row.has_title_page);
        EXPECT_EQ(s.running_head, row.running_head);
        EXPECT_EQ(s.expect_abstract, row.expect_abstract);
        EXPECT_EQ(s.expect_index_terms, row.expect_index_terms);
        EXPECT_EQ(s.page_number_position, row.page_number_position);
        EXPECT_EQ(s.reference_new_page, row.reference_new_page);
        EXPECT_EQ(s.font_allowlist.size(), row.font_allowlist);
        EXPECT_EQ(s.font_allowlist_sizes.size(), row.font_allowlist);
        EXPECT_EQ(s.running_head_max_chars, row.running_head_max_chars);
        EXPECT_EQ(s.running_head_kind, row.running_head_kind);
        EXPECT_EQ(s.reference_heading_bold, row.reference_heading_bold);
        EXPECT_EQ(s.reference_heading_bold_mode, row.reference_heading_bold_mode);
        EXPECT_EQ(s.caption_position_table, row.caption_position_table);
        EXPECT_EQ(s.table_lines, row.table_lines);
        EXPECT_EQ(s.table_gap_pt, row.table_gap_pt);
        EXPECT_EQ(s.byline_size_pt, row.byline_size_pt);
        // The wording of the notes is left open, but a style without notes fails.
        EXPECT_FALSE(s.notes.empty());
    }
}

TEST(Catalogue, AliasesAreTheSameRecords) {
    EXPECT_EQ(SPECS.size(), 8u);
    // Compares pointers, so the alias has to lead to the same record and not to an equal copy.
    EXPECT_EQ(SPECS.find("APA"), SPECS.find("APA-Student"));
    EXPECT_EQ(SPECS.find("APA")->key, "APA-Student");
    EXPECT_EQ(SPECS.find("IEEE"), SPECS.find("IEEE-Conference"));
    const char* order[] = {"APA", "APA-Student", "APA-Professional", "MLA", "IEEE-Conference", "IEEE-Journal",
                           "Other", "IEEE"};
    // An entry is listed under its lookup key, so entry 0 says APA although its record's own key
    // is APA-Student.
    for (std::size_t i = 0; i < SPECS.size(); ++i) EXPECT_EQ(SPECS.entries()[i].key, order[i]);
    EXPECT_EQ(SPECS.find("apa"), nullptr);
}

TEST(Catalogue, DisplayOrderAndReferenceVocabulary) {
    EXPECT_EQ(SPEC_ORDER.size(), 6u);
    // The display order leaves the aliases out, so a record reachable under two keys is not listed
    // twice, and each key must be found in SPECS.
    for (std::string_view key : SPEC_ORDER) {
        EXPECT_NE(key, "APA");
        EXPECT_NE(key, "IEEE");
        EXPECT_TRUE(SPECS.contains(key)) << key;
    }
    EXPECT_EQ(SPEC_ORDER.back(), "Other");
    const std::string_view choices[] = {"custom", "APA", "MLA", "IEEE"};
    ASSERT_EQ(REFERENCE_STYLE_CHOICES.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(REFERENCE_STYLE_CHOICES[i], choices[i]);
    // Index 2 is the left margin here as well as in the positional order of PageLayout.
    EXPECT_EQ(MARGIN_DIMS[2].field, "margin_left_in");
    EXPECT_EQ(MARGIN_DIMS[2].label, "Left margin");
}

TEST(Catalogue, JournalPageIsEmptyAndMlaBodyComesFromTheLayoutStep) {
    // PageLayout{} would not do: its defaults carry a font and double line spacing, so the seven
    // leading fields are emptied one by one.
    EXPECT_EQ(spec("IEEE-Journal").page,
              (PageLayout{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt}));
    EXPECT_EQ(spec("Other").page, spec("IEEE-Journal").page);
    const PageLayout& mla = spec("MLA").page;
    EXPECT_EQ(mla.space_before_pt, 0.0);
    EXPECT_EQ(mla.space_after_pt, 0.0);
}

TEST(Catalogue, ApaTitlePageDependsOnItsOwnPage) {
    const TitlePageFormat& own = *spec("APA-Student").title_page;
    EXPECT_EQ(own.title_space_before_lines, 3.0);
    EXPECT_EQ(own.title_space_before_lines_max, 4.0);
    EXPECT_EQ(own.title_space_after_lines, 1.0);
    EXPECT_EQ(own.zero_extra_spacing, true);
    EXPECT_EQ(spec("APA-Student").text_new_page, true);

    // false and unset must lead to the same title page, so neither may bring in the new page for
    // the text that APA-Student asks for.
    for (std::optional<bool> new_page : {std::optional<bool>(false), std::optional<bool>()}) {
        const StyleSpec s = detail::apa_spec(
            "APA-X", "X",
            {.title_page_kind = "student", .notes = "n", .title_page_new_page = new_page});
        ASSERT_TRUE(s.title_page.has_value());
        EXPECT_EQ(*s.title_page, (TitlePageFormat{true, true, true}));
        EXPECT_FALSE(s.text_new_page.has_value());
        // The argument itself is passed through unchanged, false as false and unset as unset.
        EXPECT_EQ(s.title_page_new_page, new_page);
    }
}

TEST(Catalogue, ApaRecordsShareHeadingRulesButOwnTheirFontTables) {
    const StyleSpec& student = spec("APA-Student");
    const StyleSpec& pro = spec("APA-Professional");
    EXPECT_EQ(student.heading_formats, APA_HEADING);
    EXPECT_EQ(pro.heading_formats, APA_HEADING);
    EXPECT_EQ(student.font_allowlist_sizes, pro.font_allowlist_sizes);
    // Equal in value but stored separately, so changing one style's sizes leaves the other's
    // alone.
    EXPECT_NE(&student.font_allowlist_sizes, &pro.font_allowlist_sizes);
    EXPECT_EQ(student.font_allowlist_sizes[4], (std::pair<std::string, double>("Lucida Sans Unicode", 10.0)));
    EXPECT_EQ(student.font_allowlist[5], "Computer Modern");
    EXPECT_EQ(spec("IEEE-Conference").heading_formats, IEEE_HEADING);
}

TEST(Catalogue, HeadingRuleSpotChecks) {
    // at throws for a missing level, so a lost entry ends the test with an error.
    const HeadingLevelFormat& apa5 = APA_HEADING.at(5);
    EXPECT_EQ(apa5.italic, true);
    EXPECT_TRUE(apa5.run_in);
    EXPECT_EQ(apa5.indent_in, 0.5);
    EXPECT_EQ(apa5.run_in_sep, ".");
    EXPECT_EQ(apa5.line_spacing, 2.0);
    EXPECT_EQ(apa5.space_before_pt, 0.0);
    EXPECT_FALSE(apa5.number_prefix.has_value());

    const HeadingLevelFormat& ieee1 = IEEE_HEADING.at(1);
    // Level 1 sets bold to false; level 3 below leaves it unset, so the two states must stay
    // distinct.
    EXPECT_EQ(ieee1.bold, false);
    EXPECT_EQ(ieee1.small_caps, true);
    EXPECT_EQ(ieee1.number_prefix, "roman");
    EXPECT_EQ(ieee1.space_before_pt, 8.0);

    const HeadingLevelFormat& ieee3 = IEEE_HEADING.at(3);
    EXPECT_FALSE(ieee3.bold.has_value());
    EXPECT_EQ(ieee3.run_in_sep, ":");
    // The flag and the amount are separate fields: indent is off although indent_in holds 0.2.
    EXPECT_FALSE(ieee3.indent);
    EXPECT_EQ(ieee3.indent_in, 0.2);
    EXPECT_FALSE(ieee3.space_before_pt.has_value());
    EXPECT_EQ(IEEE_HEADING.at(4).desc, "indented 2 ems, italic, lowercase letter + paren, run-in with colon");
}

TEST(Catalogue, OtherCarriesNothing) {
    const StyleSpec& other = spec("Other");
    EXPECT_FALSE(other.columns.has_value());
    EXPECT_EQ(other.heading_levels, 0);
    // Besides this hint the reference part holds no rule: pattern and checks are empty and line
    // spacing is unset.
    EXPECT_EQ(other.reference.order_hint, "Determined by your school template or questionnaire");
    EXPECT_TRUE(other.reference.pattern_hint.empty());
    EXPECT_TRUE(other.reference.checks.empty());
    EXPECT_FALSE(other.reference.line_spacing.has_value());
}

}  // namespace
}  // namespace mq::specs
