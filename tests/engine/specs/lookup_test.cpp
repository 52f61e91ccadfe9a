/*
 * Checks the lookups that lead from a style key or a font name to stored data. get_spec maps a key
 * or alias to one shared record, and resolve_spec builds on that choice by weighing a target's own
 * key against its reference style. spec_is_baseline reports whether the target itself named a
 * style, while size_for_font reads the font table held in a record. Unknown keys end at the
 * "Other" record rather than failing.
 */
#include "engine/specs/lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mq::specs {
namespace {

using std::nullopt;

TEST(GetSpec, KeysAliasesAndFallback) {
    struct Case {
        std::optional<std::string_view> key;
        const char* record;
    };
    // Keys match exactly, including case: "APA" is an alias of APA-Student, but "apa-student" and
    // "mla" land on Other, as do the empty and the absent key.
    const Case cases[] = {
        {"APA-Student", "APA-Student"},
        {"APA", "APA-Student"},
        {"APA-Professional", "APA-Professional"},
        {"MLA", "MLA"},
        {"IEEE", "IEEE-Conference"},
        {"IEEE-Journal", "IEEE-Journal"},
        {"Other", "Other"},
        {"apa-student", "Other"},
        {"mla", "Other"},
        {"custom", "Other"},
        {"Chicago", "Other"},
        {"", "Other"},
        {nullopt, "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.value_or("<absent>")));
        EXPECT_EQ(get_spec(c.key).key, c.record);
    }
    // Addresses are compared because an alias must return the very same record, not an equal copy.
    // The font size test below also keeps a reference into a record.
    EXPECT_EQ(&get_spec("APA"), &get_spec("APA-Student"));
    EXPECT_EQ(&get_spec("IEEE"), &get_spec("IEEE-Conference"));
    EXPECT_EQ(&get_spec("nonsense"), &get_spec("Other"));
}

TEST(SpecDisplay, NamesAndPassThrough) {
    struct Case {
        std::optional<std::string_view> key;
        std::optional<std::string> shown;
    };
    // Aliases show the name of their record. An unknown key comes back as written, so "mla" shows
    // as "mla" even though get_spec gives Other for it, and an absent key stays absent.
    const Case cases[] = {
        {"APA", "APA 7th - Student (Word)"},
        {"APA-Professional", "APA 7th - Professional (Word)"},
        {"IEEE", "IEEE Conference (two-column)"},
        {"IEEE-Journal", "IEEE Journal (editorial rules)"},
        {"Other", "Other"},
        {"Chicago", "Chicago"},
        {"mla", "mla"},
        {nullopt, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.value_or("<absent>")));
        EXPECT_EQ(spec_display(c.key), c.shown);
    }
}

TEST(ListSpecs, SixRecordsInDisplayOrder) {
    // The pointers refer to the same records that get_spec returns. Aliases add no entries of
    // their own.
    const std::vector<const StyleSpec*> all = list_specs();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), &get_spec("APA-Student"));
    EXPECT_EQ(all[3]->key, "IEEE-Conference");
    EXPECT_EQ(all.back(), &get_spec("Other"));
}

// The field names matter: resolve_spec and spec_is_baseline read spec_key and reference_style from
// whatever type they are given.
struct Choice {
    std::optional<std::string> spec_key;
    std::optional<std::string> reference_style;
};

TEST(ResolveSpec, ChosenStyleThenReferenceStyleThenOther) {
    struct Case {
        std::optional<std::string> spec_key;
        std::optional<std::string> reference_style;
        const char* record;
        bool baseline;
    };
    // A non-empty spec_key decides alone; otherwise the reference style does, and failing that
    // Other. The baseline flag follows the key as written, not the record found: "Chicago" and
    // "other" both resolve to Other yet count as a baseline, while the exact "Other" does not.
    const Case cases[] = {
        {"APA-Professional", "IEEE", "APA-Professional", true},
        {"IEEE-Journal", "APA", "IEEE-Journal", true},
        {nullopt, "APA", "APA-Student", false},
        {"", "APA", "APA-Student", false},
        {nullopt, "IEEE", "IEEE-Conference", false},
        {nullopt, "MLA", "MLA", false},
        {nullopt, "custom", "Other", false},
        {nullopt, "", "Other", false},
        {nullopt, nullopt, "Other", false},
        {"Other", "IEEE", "Other", false},
        {"other", "IEEE", "Other", true},
        {"Chicago", "MLA", "Other", true},
        {"APA", nullopt, "APA-Student", true},
        {"IEEE", nullopt, "IEEE-Conference", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec_key.value_or("<absent>") + " / " + c.reference_style.value_or("<absent>"));
        const Choice target{c.spec_key, c.reference_style};
        EXPECT_EQ(resolve_spec(target).key, c.record);
        EXPECT_EQ(spec_is_baseline(target), c.baseline);
        // The overload taking two separate values has to agree with the one reading a target.
        EXPECT_EQ(resolve_spec(c.spec_key, c.reference_style).key, c.record);
    }
}

// A target type may lack either field, and spec_key may be a plain string instead of an optional.
// An empty plain string counts as no choice.
TEST(ResolveSpec, ARecordWithoutTheFieldsReadsThemAsAbsent) {
    struct OnlyReference {
        std::optional<std::string> reference_style;
    };
    struct OnlyKey {
        std::string spec_key;
    };
    EXPECT_EQ(resolve_spec(OnlyReference{"MLA"}).key, "MLA");
    EXPECT_FALSE(spec_is_baseline(OnlyReference{"MLA"}));
    EXPECT_EQ(resolve_spec(OnlyKey{"IEEE-Journal"}).key, "IEEE-Journal");
    EXPECT_TRUE(spec_is_baseline(OnlyKey{"IEEE-Journal"}));
    EXPECT_FALSE(spec_is_baseline(OnlyKey{""}));
}

TEST(SizeForFont, NormalisedExactMatchOnly) {
    const FontSizeTable& apa = get_spec("APA-Student").font_allowlist_sizes;
    struct Case {
        std::optional<std::string_view> family;
        std::optional<double> size;
    };
    // Names are compared after dropping case, whitespace (the no-break space included) and
    // straight quotes around them. Curly quotes are kept and so prevent a match. "Calibri Light"
    // and "Calibr" show that a shared beginning is not enough.
    const Case cases[] = {
        {"Times New Roman", 12.0},
        {"times new roman", 12.0},
        {"TIMESNEWROMAN", 12.0},
        {"Times  New\tRoman", 12.0},
        {"Times\u00a0New Roman", 12.0},
        {"'Calibri'", 11.0},
        {"\"Georgia\"", 11.0},
        {" Lucida Sans Unicode ", 10.0},
        {"Calibri Light", nullopt},
        {"Calibr", nullopt},
        {"\u2018Calibri\u2019", nullopt},
        {"Garamond", nullopt},
        {"", nullopt},
        {nullopt, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family.value_or("<absent>")));
        EXPECT_EQ(size_for_font(c.family, apa), c.size);
    }
    EXPECT_EQ(size_for_font("Arial"), nullopt);
    EXPECT_EQ(size_for_font("Arial", {}), nullopt);
    EXPECT_EQ(size_for_font("Arial", get_spec("MLA").font_allowlist_sizes), nullopt);
    // Both names normalise to the same text, and the first entry wins: 11, not 14.
    const FontSizeTable twice{{"Arial", 11.0}, {"ARIAL", 14.0}};
    EXPECT_EQ(size_for_font("arial", twice), 11.0);
}

}  // namespace
}  // namespace mq::specs
