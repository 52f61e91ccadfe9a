/*
 * Pins the wording that comments use for specs, line spacing, alignment and the values a document
 * had before a fix. The label helpers turn a missing or unknown input into a fixed fallback text,
 * while the number conversion throws. The expected strings are exact, so a change in rounding or
 * letter case shows up here.
 */
#include "engine/fixer/common/labels.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace mq::engine::fixer {
namespace {

TEST(CommentLabels, SpecLabelShowsTheKeyNeverTheName) {
    specs::StyleSpec spec;
    spec.key = "APA-Student";
    spec.name = "APA 7 (学生)";
    EXPECT_EQ(spec_label(&spec), "APA-Student");
    // A key that names no listed spec, an empty key and a null spec all end in the same label.
    spec.key = "Other";
    EXPECT_EQ(spec_label(&spec), "Custom");
    spec.key = "";
    EXPECT_EQ(spec_label(&spec), "Custom");
    EXPECT_EQ(spec_label(nullptr), "Custom");
}

TEST(CommentLabels, LineSpacing) {
    struct Case {
        Value v;
        const char* label;
    };
    // Names are given within about 1e-6: 1.000001 is still single, 1.000002 is not and prints as
    // 1x, because numbers keep six significant digits. In binary 0.999999 lies slightly more than
    // 1e-6 from 1, so it keeps its digits. Numeric strings are converted first, and none or plain
    // words give an empty label.
    const Case cases[] = {
        {1.0, "single"},        {1.000001, "single"},      {0.999999, "0.999999x"}, {1.4999995, "1.5 lines"},
        {1.5000005, "1.5 lines"}, {2, "double"},           {"2", "double"},         {" 1.5 ", "1.5 lines"},
        {1.000002, "1x"},       {1.15, "1.15x"},           {3.0, "3x"},             {1.2345678, "1.23457x"},
        {0, "0x"},              {1234567, "1.23457e+06x"}, {Value(), ""},           {"double", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.repr());
        EXPECT_EQ(line_spacing_label(c.v), c.label);
    }
}

TEST(CommentLabels, Alignment) {
    EXPECT_EQ(align_label(Value()), "unknown");
    EXPECT_EQ(align_label("justify"), "Justified");
    EXPECT_EQ(align_label("center"), "Center");
    // Matching is case-sensitive, and a name without a label passes through unchanged.
    EXPECT_EQ(align_label("JUSTIFY"), "JUSTIFY");
    EXPECT_EQ(align_label("distribute"), "distribute");
    EXPECT_EQ(align_label("unknown"), "unknown");
}

TEST(CommentLabels, BeforeValuesFallBackOnlyForNone) {
    EXPECT_EQ(before(nullptr, "font_family"), Value("unknown"));
    DocumentProfile prof;
    // Zero is a measured value, so a fallback chosen by truthiness would wrongly report it as
    // unknown; has_abstract, which is false, is the same case.
    prof.font_size_pt = 0.0;
    prof.font_family.emplace("Calibri");
    EXPECT_EQ(before(&prof, "font_size_pt"), Value(0.0));
    EXPECT_TRUE(before(&prof, "font_size_pt").is_float());
    EXPECT_EQ(before(&prof, "font_family"), Value("Calibri"));
    EXPECT_EQ(before(&prof, "line_spacing"), Value("unknown"));
    EXPECT_EQ(before(&prof, "no_such_field", Value("n/a")), Value("n/a"));
    EXPECT_EQ(before(&prof, "has_abstract"), Value(false));
}

TEST(CommentLabels, MarginsBeforeAlwaysNamesFourSides) {
    EXPECT_EQ(margins_before(nullptr), "top n/a / bottom n/a / left n/a / right n/a");
    DocumentProfile prof;
    // Neither 0.995 nor 1.005 is exact in binary. Both are stored slightly below the tie, so two
    // decimals give 0.99 and 1.00.
    prof.margins["top"] = 0.995;
    prof.margins["bottom"] = 1.005;
    EXPECT_EQ(margins_before(&prof), "top 0.99\" / bottom 1.00\" / left n/a / right n/a");
    prof.margins["left"] = 1.25;
    prof.margins["right"] = 1.25;
    EXPECT_EQ(margins_before(&prof), "top 0.99\" / bottom 1.00\" / left 1.25\" / right 1.25\"");
}

TEST(CommentLabels, RealConversionFailsLikeTheRuntime) {
    EXPECT_EQ(to_real(true), 1.0);
    EXPECT_EQ(to_real("0.5"), 0.5);
    // Text that is no number raises ValueError, while none, a wrong type, raises TypeError.
    EXPECT_THROW(to_real("half"), ValueError);
    EXPECT_THROW(to_real(Value()), TypeError);
}

}  // namespace
}  // namespace mq::engine::fixer
