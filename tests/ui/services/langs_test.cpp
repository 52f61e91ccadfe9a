/*
 * Checks that "en" and "zh" match exactly: "EN", "zh-CN", "fr" and an empty code fall back to
 * "en", and other_lang gives "zh" only for "en", so the other codes tried lead to English.
 */
#include "ui/services/langs.h"

#include <gtest/gtest.h>

namespace mq::ui {
namespace {

TEST(Langs, CodesAreComparedExactly) {
    EXPECT_TRUE(is_supported_lang("en"));
    EXPECT_TRUE(is_supported_lang("zh"));
    for (std::string_view code : {"EN", "zh-CN", "fr", ""}) {
        SCOPED_TRACE(std::string(code));
        EXPECT_FALSE(is_supported_lang(code));
        EXPECT_EQ(supported_lang(code), "en");
    }
    EXPECT_EQ(supported_lang("zh"), "zh");
}

TEST(Langs, OtherLangSwitchesToChineseOnlyFromEnglish) {
    EXPECT_EQ(other_lang("en"), "zh");
    EXPECT_EQ(other_lang("zh"), "en");
    EXPECT_EQ(other_lang("fr"), "en");
    EXPECT_EQ(other_lang("EN"), "en");
}

}  // namespace
}  // namespace mq::ui
