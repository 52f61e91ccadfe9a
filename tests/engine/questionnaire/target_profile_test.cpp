/*
 * Checks the TargetProfile type and the helpers around it: mapping source tags to origins, reading
 * and writing fields by name, converting to a dictionary, the key groups and the ordered
 * resolution map. Named access covers the typed fields, while page keys such as "font_family" live
 * in the separate page map and are not target fields. The counts of 71 fields and 61 dictionary
 * keys are fixed here, so a new field needs a decision on whether it is exported.
 */
#include "engine/questionnaire/target_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

// Several source tags fold into one origin: "template" and the "school-" tags become "school", and
// "questionnaire" becomes "user". Matching is case-sensitive and unknown tags pass through, so
// "School" stays as it is. Absent and empty remain distinct.
TEST(OriginOfSource, Table) {
    struct Case {
        std::optional<std::string> tag;
        std::optional<std::string> origin;
    };
    const Case cases[] = {
        {nullopt, nullopt},
        {"", ""},
        {"School", "School"},
        {"ai", "ai_import"},
        {"ai_import", "ai_import"},
        {"template", "school"},
        {"school-comment", "school"},
        {"school-default", "school"},
        {"questionnaire", "user"},
        {"user", "user"},
        {"spec", "spec"},
        {"custom", "custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.value_or("<absent>"));
        EXPECT_EQ(origin_of_source(c.tag), c.origin);
    }
    // The overload for a Value turns a non-text value into its text form, so 3 gives "3", and a
    // none value gives no origin.
    EXPECT_EQ(origin_of_source(Value(3)), "3");
    EXPECT_EQ(origin_of_source(Value()), nullopt);
}

TEST(TargetProfile, DefaultsAndOwnContainers) {
    TargetProfile a, b;
    EXPECT_EQ(a.source, "spec");
    EXPECT_FALSE(a.reference_rewrite);
    for (auto name : target_field_names()) {
        // The source starts as "spec", which is truthy, so it cannot take part in the check that
        // unset fields read as falsy.
        if (name == "source" || name == "reference_rewrite") continue;
        const Value v = get_field(a, name);
        EXPECT_FALSE(v.truthy()) << name;
    }
    // Filling one profile must not show up in the other, which would happen if default containers
    // were shared.
    a.page.set(Value("font_family"), Value("Arial"));
    a.notes.push_back("n");
    EXPECT_TRUE(b.page.empty());
    EXPECT_TRUE(b.notes.empty());
    EXPECT_EQ(target_field_names().size(), 71u);
}

TEST(TargetProfile, FieldsByName) {
    TargetProfile p;
    EXPECT_TRUE(set_field(p, "columns", Value(2)));
    EXPECT_FALSE(set_field(p, "columns", Value(2.0)));  // an integer field takes only ints
    // Conversion goes one way: an int is widened for a float field, while the float 2.0 above is
    // refused for an integer field.
    EXPECT_TRUE(set_field(p, "caption_font_size_pt", Value(12)));
    EXPECT_TRUE(get_field(p, "caption_font_size_pt").is_float());
    // No text is interpreted at this level. Words such as "yes" have to be turned into a boolean
    // before the call.
    EXPECT_FALSE(set_field(p, "abstract_bold", Value("yes")));
    EXPECT_TRUE(set_field(p, "abstract_bold", Value(false)));
    EXPECT_EQ(p.abstract_bold, false);
    // Containers cannot be assigned by name. The call reports false, just as it does for an
    // unknown name.
    EXPECT_FALSE(set_field(p, "page", Value(mq::Map{})));
    EXPECT_FALSE(set_field(p, "no_such_field", Value(1)));
    // Writing a none value succeeds and clears the field; this is how a field is unset by name.
    EXPECT_TRUE(set_field(p, "abstract_bold", Value()));
    EXPECT_FALSE(p.abstract_bold.has_value());
    EXPECT_EQ(get_field(p, "columns"), Value(2));
    // An unknown name reads as none, the same as an unset field. Use is_target_field to tell the
    // two apart.
    EXPECT_TRUE(get_field(p, "no_such_field").is_none());
}

TEST(TargetProfile, ToDictKeysAndForms) {
    TargetProfile p;
    p.heading_formats[2] = mq::Map{{Value("bold"), Value(true)}};
    // These two fields are set on purpose: their absence from the dictionary below shows that they
    // are left out by name and not because they are empty.
    p.table_gap_pt = 24.0;
    p.toc_heading_space_before_pt = 12.0;
    p.resolution["font_family"] = "user";
    p.conflicts.push_back({"font_family", {{{"user", Value("Arial")}, {"school", Value("Calibri")}}}});
    const Value d = p.to_dict();
    const mq::Map& m = *d.as_map();
    EXPECT_EQ(m.size(), 61u);
    EXPECT_EQ(m.entries().front().first, Value("source"));
    EXPECT_EQ(m.entries().back().first, Value("notes"));
    EXPECT_FALSE(m.contains("table_gap_pt"));
    EXPECT_FALSE(m.contains("toc_heading_space_before_pt"));
    EXPECT_FALSE(m.contains("byline_size_pt"));
    // An exported field that is unset keeps its key with a none value, so readers can rely on the
    // key being there.
    EXPECT_TRUE(m.find("spec_key")->is_none());
    const mq::Map& formats = *m.find("heading_formats")->as_map();
    ASSERT_EQ(formats.size(), 1u);
    // Levels are ints in the profile but become text keys in the dictionary, so 2 is written as
    // "2".
    EXPECT_TRUE(formats.entries()[0].first.is_text());
    EXPECT_EQ(formats.entries()[0].first, Value("2"));
    const Value conflict = m.find("conflicts")->as_list()->at(0);
    EXPECT_EQ(*conflict.get("dim"), Value("font_family"));
    // Each conflict entry, a pair of origin and value, is written as a two-item list, in the order
    // in which it was added.
    EXPECT_EQ(*conflict.get("entries"), Value(mq::List{Value(mq::List{Value("user"), Value("Arial")}),
                                                       Value(mq::List{Value("school"), Value("Calibri")})}));
}

TEST(KeyGroups, ElementKeysAndLayout) {
    ASSERT_EQ(ELEMENT_KEYS.size(), 8u);
    // The equation keys fill the slots from index 4 on in the same order: i = 0 compares slot 4, i
    // = 1 slot 5. Reordering one list without the other fails here.
    for (std::size_t i = 0; i < EQUATION_KEYS.size(); ++i) EXPECT_EQ(ELEMENT_KEYS[4 + i], EQUATION_KEYS[i]);
    // The groups are copied into vectors so that a single loop can run over all of them.
    for (const auto& group : {std::vector<std::string_view>(TITLE_PAGE_KEYS.begin(), TITLE_PAGE_KEYS.end()),
                              std::vector<std::string_view>(ABSTRACT_KEYS.begin(), ABSTRACT_KEYS.end()),
                              std::vector<std::string_view>(CAPTION_KEYS.begin(), CAPTION_KEYS.end()),
                              std::vector<std::string_view>(REFERENCE_KEYS.begin(), REFERENCE_KEYS.end()),
                              std::vector<std::string_view>(TOC_KEYS.begin(), TOC_KEYS.end())})
        for (auto key : group) EXPECT_TRUE(is_target_field(key)) << key;
    // The two kinds of key must not overlap, otherwise a name could mean both a page entry and a
    // profile field.
    for (auto key : PAGE_KEYS) EXPECT_FALSE(is_target_field(key)) << key;
    // A position name splits into a part of the page and an alignment. Names outside the table,
    // such as "top-center", return null.
    const auto* layout = find_page_number_layout("bottom-center");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->part, "footer");
    EXPECT_EQ(layout->alignment, "center");
    EXPECT_EQ(find_page_number_layout("top-center"), nullptr);
}

TEST(Resolution, EraseKeepsOrder) {
    TargetProfile p;
    p.resolution["a"] = "spec";
    p.resolution["b"] = "user";
    p.resolution["c"] = "school";
    EXPECT_TRUE(erase_resolution(p, "b"));
    // Erasing a missing key is harmless and returns false, so callers can tell whether a tag was
    // removed.
    EXPECT_FALSE(erase_resolution(p, "b"));
    ASSERT_EQ(p.resolution.size(), 2u);
    EXPECT_EQ(p.resolution.begin()->first, "a");
    // Lookup by name must still find the entry that stood behind the erased one.
    EXPECT_EQ(*find_resolution(p, "c"), "school");
}

}  // namespace
}  // namespace mq::engine
