#include "ui/services/font_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mq::ui {
namespace {

using Names = std::vector<std::string>;

struct ResolveCase {
    const char* system;
    const char* family;
    std::optional<Names> available;
    const char* expected;
};

TEST(FontRoles, ResolveFamilyAgainstInstalledFamilies) {
    const std::vector<ResolveCase> cases = {
        // Windows uses the table families as they are.
        {"Windows", "Segoe UI", Names{"Arial"}, "Segoe UI"},
        {"Windows", "Segoe UI", std::nullopt, "Segoe UI"},
        // Without a list the substitute is taken unchecked.
        {"Linux", "Segoe UI", std::nullopt, "Noto Sans"},
        {"Linux", "KaiTi", std::nullopt, "Noto Serif CJK SC"},
        {"Darwin", "Consolas", std::nullopt, "Menlo"},
        // An installed table family wins over its substitute.
        {"Linux", "Segoe UI", Names{"Noto Sans", "Segoe UI"}, "Segoe UI"},
        // The alternative list decides, not the order of the installed names.
        {"Linux", "Georgia", Names{"DejaVu Serif", "Liberation Serif"}, "Liberation Serif"},
        // Nothing installed, not even an empty list's worth: the substitute.
        {"Linux", "Consolas", Names{}, "DejaVu Sans Mono"},
        {"Linux", "KaiTi", Names{"Noto Serif"}, "Noto Serif"},
        // macOS: "Helvetica Neue" has no alternatives.
        {"Darwin", "Segoe UI", Names{"Arial"}, "Helvetica Neue"},
        {"Darwin", "Microsoft YaHei", Names{"Heiti SC"}, "Heiti SC"},
        // A name that is only an alternative list key has no substitute but
        // its own list.
        {"Windows", "Noto Sans", Names{"DejaVu Sans"}, "DejaVu Sans"},
        {"Linux", "Noto Sans", Names{"DejaVu Sans"}, "DejaVu Sans"},
        // A family in neither table comes back whatever is installed.
        {"Linux", "Comic Sans MS", Names{"Noto Sans"}, "Comic Sans MS"},
        // An unknown system has no substitutes.
        {"Haiku", "Segoe UI", std::nullopt, "Segoe UI"},
        // Names compare exactly.
        {"Linux", "Segoe UI", Names{"noto sans", "segoe ui"}, "Noto Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + c.family);
        InstalledFamilies available;
        if (c.available) available = std::span<const std::string>(*c.available);
        EXPECT_EQ(resolve_family(c.family, available, c.system), c.expected);
    }
}

TEST(FontRoles, EveryRoleInBothLanguagesInTableOrder) {
    for (const char* lang : {"en", "zh"}) {
        FontSpecMap spec = font_spec(lang, std::nullopt, "Windows");
        ASSERT_EQ(spec.size(), FONT_NAMES.size());
        std::size_t i = 0;
        for (const auto& [role, font] : spec) {
            EXPECT_EQ(role, FONT_NAMES[i++]);
            EXPECT_TRUE(font.weight == "bold" || font.weight == "normal") << role;
            EXPECT_GT(font.size, 0);
        }
    }
    FontSpecMap zh = font_spec("zh", std::nullopt, "Windows");
    EXPECT_EQ(zh.at("F_MONO"), (FontSpec{"Consolas", 8, "normal"}));
    EXPECT_EQ(zh.at("F_DIALOG_TITLE"), (FontSpec{"KaiTi", 12, "bold"}));
    FontSpecMap en = font_spec("en", std::nullopt, "Windows");
    EXPECT_EQ(en.at("F_BRAND"), (FontSpec{"Georgia", 22, "bold"}));
    EXPECT_EQ(en.at("F_BTN_S"), (FontSpec{"Segoe UI", 10, "normal"}));
}

TEST(FontRoles, UnsupportedLanguageGivesTheEnglishTable) {
    EXPECT_EQ(font_spec("fr"), font_spec("en"));
    EXPECT_EQ(font_spec("ZH"), font_spec("en"));
    EXPECT_NE(font_spec("zh"), font_spec("en"));
}

TEST(FontRoles, FamiliesResolvedThroughTheInstalledList) {
    Names installed{"DejaVu Sans", "Liberation Serif", "WenQuanYi Micro Hei"};
    FontSpecMap en = font_spec("en", std::span<const std::string>(installed), "Linux");
    EXPECT_EQ(en.at("F_BODY").family, "DejaVu Sans");
    EXPECT_EQ(en.at("F_TITLE").family, "Liberation Serif");
    EXPECT_EQ(en.at("F_MONO").family, "DejaVu Sans Mono");  // none installed
    FontSpecMap zh = font_spec("zh", std::span<const std::string>(installed), "Linux");
    EXPECT_EQ(zh.at("F_BODY").family, "WenQuanYi Micro Hei");
    EXPECT_EQ(zh.at("F_BRAND").family, "Noto Serif CJK SC");
}

#if defined(__linux__)
TEST(FontRoles, DialogSpecsUseTheLinuxSubstitutes) {
    EXPECT_EQ(resolve_font_spec("zh").at("F_TITLE"), (FontSpec{"Noto Serif CJK SC", 15, "bold"}));
    EXPECT_EQ(resolve_font_spec("en").at("F_BODY"), (FontSpec{"Noto Sans", 10, "normal"}));
}
#endif

}  // namespace
}  // namespace mq::ui
