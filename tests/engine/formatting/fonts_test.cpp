/*
 * Checks the font a run declares, the font it offers as evidence for a reference entry, and the
 * tests for East Asian text, symbol fonts and math fonts. Each run case builds a one-run document
 * through the fixture and asks both lookups about that same run, so a row shows where their
 * answers part. The later tests need no document and hand names straight to the predicates, as
 * plain strings or as optionals that may be empty.
 */
#include "engine/formatting/fonts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/formatting/math_text.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

TEST(RunFonts, DeclaredNameAndReferenceEntryEvidence) {
    struct Case {
        const char* label;
        std::string text;
        std::string rpr;
        std::optional<std::string> font;
        std::optional<std::string> ref_font;
    };
    // A declared name is not yet evidence: "[12]" in Times New Roman declares that font but gives
    // no reference font, being a bare marker, while "1234" gives both. The reverse happens too:
    // "Smith" with w:cs and w:eastAsia declares nothing, yet Arial is its evidence.
    const Case cases[] = {
        {"east asian only, latin text", "Smith, J. (2020).", R"(<w:rFonts w:eastAsia="SimSun"/>)", nullopt, nullopt},
        {"east asian only, chinese text", "张三. 研究.", R"(<w:rFonts w:eastAsia="SimSun"/>)", nullopt, "SimSun"},
        {"bracketed marker", "[12]", R"(<w:rFonts w:ascii="Times New Roman"/>)", "Times New Roman", nullopt},
        {"marker with point", "12.", R"(<w:rFonts w:ascii="Times New Roman"/>)", "Times New Roman", nullopt},
        {"four digits are no marker", "1234", R"(<w:rFonts w:ascii="Times New Roman"/>)", "Times New Roman",
         "Times New Roman"},
        {"full-width brackets", "【3】、", R"(<w:rFonts w:ascii="Arial"/>)", "Arial", nullopt},
        {"empty ascii, hAnsi", "Smith", R"(<w:rFonts w:ascii="" w:hAnsi="Arial"/>)", "Arial", "Arial"},
        {"cs and east asian: no Latin slot", "Smith", R"(<w:rFonts w:cs="Arial" w:eastAsia="SimSun"/>)", nullopt, "Arial"},
        {"theme attributes only", "Smith", R"(<w:rFonts w:asciiTheme="minorHAnsi" w:hint="eastAsia"/>)", nullopt,
         nullopt},
        {"no rPr", "Smith", "", nullopt, nullopt},
        {"blank run", "  ", R"(<w:rFonts w:ascii="Arial"/>)", "Arial", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run(c.text, c.rpr)));
        const docx::Run r = d.para().runs().at(0);
        // nullopt is a checked answer here. A lookup that returned an empty string for an
        // undeclared font would fail the row.
        EXPECT_EQ(run_font_name(r), c.font);
        EXPECT_EQ(ref_entry_font_name(r), c.ref_font);
    }
}

TEST(RunFonts, EastAsianRangesAndSymbolFonts) {
    // These are the full-width forms of Latin letters, so the answer goes by code point and not by
    // the word they spell.
    EXPECT_TRUE(has_east_asian("Ｔａｂｌｅ"));
    EXPECT_TRUE(has_east_asian("a\u3000b"));     // ideographic space
    EXPECT_TRUE(has_east_asian("한글"));
    EXPECT_FALSE(has_east_asian("Table 1"));
    EXPECT_FALSE(has_east_asian("\U00020000"));  // Extension B is outside the ranges
    EXPECT_FALSE(has_east_asian(""));

    // Blanks around the name and its letter case make no difference, and a numbered variant such
    // as "Wingdings 2" counts with its family.
    EXPECT_TRUE(is_symbol_font(std::optional<std::string>(" Cambria Math ")));
    EXPECT_TRUE(is_symbol_font("STIXGeneral"));
    EXPECT_TRUE(is_symbol_font("Wingdings 2"));
    EXPECT_TRUE(is_symbol_font("SYMBOL"));
    EXPECT_FALSE(is_symbol_font("Cambria"));
    EXPECT_FALSE(is_symbol_font(""));
    EXPECT_FALSE(is_symbol_font(std::optional<std::string>()));
}

// Math fonts by the word "Math" in their names, and the few named otherwise;
// each is a symbol font too, so the body font is never read from one.
TEST(RunFonts, MathFontNames) {
    for (const char* name : {"Cambria Math", " STIX Two Math", "DejaVu Math TeX Gyre", "Latin Modern Math",
                             "XITS Math", "Asana Math", "TeX Gyre Termes Math", "Euclid Math One", "STIXMath-Regular",
                             "MT Extra", "Symbol"}) {
        EXPECT_TRUE(is_math_font(std::string_view(name))) << name;
        EXPECT_TRUE(is_symbol_font(std::string_view(name))) << name;
    }
    // Near misses: "Mathematica" and "Aftermath" hold the letters but not the word, and "Symbola"
    // is not "Symbol". Wingdings marks the border between the predicates, a symbol font family
    // that is no math font.
    for (const char* name : {"Cambria", "Mathematica", "Aftermath", "STIX Two Text", "Symbola", "Wingdings", ""})
        EXPECT_FALSE(is_math_font(std::string_view(name))) << name;
    EXPECT_FALSE(is_math_font(nullopt));
}

}  // namespace
}  // namespace mq::engine::formatting
