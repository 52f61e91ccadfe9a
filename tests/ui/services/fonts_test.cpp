/*
 * Checks the named Tk fonts of the interface: how a window width becomes a scale, how the scale
 * becomes whole point sizes, and what a language change replaces. A width goes through
 * scale_for_width, and apply_scale then resizes the existing fonts, so widgets using them follow
 * without being configured again. rebuild makes new fonts for a language and keeps the scale.
 * Sizes are read back from Tk, so the tests see what widgets get.
 */
#include "ui/services/fonts.h"

#include <gtest/gtest.h>

#include "ui/display_env.h"
#include "ui/services/font_roles.h"

namespace mq::ui {
namespace {

// Asks Tk for the size; a positive number is in points.
int size_of(tk::Interp& tk, const std::string& font) {
    return static_cast<int>(tk.call({"font", "configure", font, "-size"}).as_int());
}

TEST(FontsScale, WidthGivesAClampedFactorAndBelowSixtyKeepsTheScale) {
    MQ_NEW_TK(tk);
    Fonts f(*tk);
    struct Case {
        std::optional<int> width;
        double factor;
    };
    // The factor is the width over 1180, held between 0.8 and 1.0: 1062 gives 0.9, 944 gives
    // exactly 0.8, and 60 is raised to 0.8. A missing width or one under 60 leaves the scale as it
    // is, here still 1.0.
    for (const Case& c : std::vector<Case>{{std::nullopt, 1.0}, {0, 1.0}, {59, 1.0}, {60, 0.8}, {944, 0.8},
                                           {1062, 0.9}, {1180, 1.0}, {2400, 1.0}}) {
        SCOPED_TRACE(c.width.value_or(-1));
        EXPECT_DOUBLE_EQ(f.scale_for_width(c.width), c.factor);
    }
    // A scale other than 1.0 shows that a tiny width returns the current scale and not a default.
    f.apply_scale(0.85);
    EXPECT_DOUBLE_EQ(f.scale_for_width(30), 0.85);
    // apply_scale holds its argument to the same limits, whoever computed it.
    f.apply_scale(1.5);
    EXPECT_DOUBLE_EQ(f.scale(), 1.0);
    f.apply_scale(0.3);
    EXPECT_DOUBLE_EQ(f.scale(), 0.8);
}

TEST(FontsScale, SizesFollowTheScaleWithTheFloorAndEvenRounding) {
    MQ_NEW_TK(tk);
    Fonts f(*tk);
    // At 1.0 every role has its table size (all English sizes are >= 9).
    for (const auto& [role, spec] : font_spec("en")) EXPECT_EQ(size_of(*tk, f[role]), spec.size) << role;

    // Sizes round to the nearest whole point and never go below 9; the numbers at the side are the
    // products before rounding.
    f.apply_scale(0.8);
    EXPECT_EQ(size_of(*tk, f[F_BRAND]), 18);    // 17.6
    EXPECT_EQ(size_of(*tk, f[F_TITLE]), 14);    // 13.6
    EXPECT_EQ(size_of(*tk, f[F_CARD_HDR]), 11); // 11.2
    EXPECT_EQ(size_of(*tk, f[F_BTN]), 9);       // 8.8
    EXPECT_EQ(size_of(*tk, f[F_BODY]), 9);      // 8.0, raised to the floor

    // 12 x 0.875 is exactly 10.5, a tie that goes to the even 10; rounding halves up would give
    // 11.
    f.apply_scale(0.875);
    EXPECT_EQ(size_of(*tk, f[F_HDR]), 10);          // 12 -> 10.5 -> 10
    EXPECT_EQ(size_of(*tk, f[F_DIALOG_TITLE]), 12); // 14 -> 12.25
    EXPECT_EQ(f._apply_size(), 0);                  // nothing changes, nothing is set
    f.apply_scale(0.876);                           // the same whole sizes
    EXPECT_EQ(f._apply_size(), 0);
}

TEST(FontsScale, NamedFontsRescaleTheirWidgetsWithTheWindowWidth) {
    MQ_NEW_TK(tk);
    Fonts f(*tk);
    tk->call({"label", ".title", "-font", f[F_TITLE], "-text", "Margent Quire formatting check"});
    tk->call({"pack", ".title"});
    tk->call({"update", "idletasks"});
    long long wide = tk->call({"winfo", "reqwidth", ".title"}).as_int();
    f.apply_scale(f.scale_for_width(944));
    // Tk recomputes a label's requested width when idle, so without this the old width would be
    // read.
    tk->call({"update", "idletasks"});
    long long narrow = tk->call({"winfo", "reqwidth", ".title"}).as_int();
    EXPECT_LT(narrow, wide);
    EXPECT_EQ(tk->call({".title", "cget", "-font"}).str(), f[F_TITLE]);  // same font, new size
    // 1400 is above 1180, so the scale returns to 1.0 and the label to exactly its first width.
    f.apply_scale(f.scale_for_width(1400));
    tk->call({"update", "idletasks"});
    EXPECT_EQ(tk->call({"winfo", "reqwidth", ".title"}).as_int(), wide);
}

TEST(FontsRebuild, NewLanguageKeepsTheScaleAndReleasesTheOldFonts) {
    MQ_NEW_TK(tk);
    Fonts f(*tk);
    std::string old_body = f[F_BODY];
    f.apply_scale(0.9);
    f.rebuild("zh");
    EXPECT_EQ(f.lang(), "zh");
    EXPECT_NE(f[F_BODY], old_body);
    // The space after the name keeps it from matching a longer name that begins the same way.
    EXPECT_EQ(tk->call({"font", "names"}).str().find(old_body + " "), std::string::npos);
    EXPECT_EQ(size_of(*tk, f[F_CARD_HDR]), 11);  // 12 x 0.9 = 10.8
    EXPECT_EQ(size_of(*tk, f[F_SMALL]), 9);      // an 8-point role at the floor
    EXPECT_EQ(tk->call({"font", "configure", f[F_LABEL], "-weight"}).str(), "bold");

    // An unsupported language falls back to English, and the 0.9 scale survives this second
    // rebuild too.
    f.rebuild("fr");
    EXPECT_EQ(f.lang(), "en");
    EXPECT_EQ(size_of(*tk, f[F_BRAND]), 20);  // 22 x 0.9 = 19.8

    // Indexing an unknown role falls back to the body font, while get reports it as absent.
    EXPECT_EQ(f["no_such_role"], f[F_BODY]);
    EXPECT_FALSE(f.get("no_such_role").has_value());
    EXPECT_EQ(f.get(F_MONO), f[F_MONO]);
}

}  // namespace
}  // namespace mq::ui
