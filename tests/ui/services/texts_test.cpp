/*
 * Checks the English and Chinese text tables against each other and then the lookups built on
 * them. The first test walks the raw tables, so a key, placeholder or list entry present in one
 * language only is caught there. The others go through t and t_list and fix the exact wording, the
 * fallbacks for unknown languages and keys, the singular forms and the way arguments are filled
 * in.
 */
#include "ui/services/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace mq::ui {
namespace {

// Counts matches that do not overlap, moving on by the length of part after each one: "%s of %s"
// gives 2 for "%s". The part must not be empty, or the position would never advance.
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) ++n;
    return n;
}

TEST(Texts, BothTablesHoldTheSameKeysWithTheSamePlaceholders) {
    const StringTables& tables = strings_table();
    ASSERT_EQ(tables.size(), 2u);
    const TextTable& en = tables.at("en");
    const TextTable& zh = tables.at("zh");
    // The exact size has to be changed whenever a text is added or removed.
    EXPECT_EQ(en.size(), 383u);
    for (const auto& [key, entry] : en) {
        SCOPED_TRACE(key);
        auto other = zh.find(key);
        ASSERT_NE(other, zh.end()) << "missing in Chinese";
        // Both entries must be of the same kind, plain text or list, before the std::get calls
        // below; on a mismatch those would throw instead of reporting the key.
        ASSERT_EQ(entry.index(), other->second.index());
        if (const auto* text = std::get_if<std::string>(&entry)) {
            const auto& zh_text = std::get<std::string>(other->second);
            EXPECT_EQ(count_of(*text, "%s"), count_of(zh_text, "%s"));
            for (std::string_view named : {"{name}", "{n}"})
                EXPECT_EQ(count_of(*text, named), count_of(zh_text, named));
            // "%s" is the only conversion the texts use.
            EXPECT_EQ(count_of(*text, "%"), count_of(*text, "%s"));
            // Equal counts mean that each percent sign starts a "%s". A text with "100%%" would
            // count 2 against 0 and fail.
            EXPECT_EQ(count_of(zh_text, "%"), count_of(zh_text, "%s"));
        } else {
            EXPECT_EQ(std::get<TextList>(entry).size(), std::get<TextList>(other->second).size());
        }
    }
    // The loop above finds keys missing in Chinese; this one finds keys that exist in Chinese
    // only.
    for (const auto& [key, entry] : zh) EXPECT_TRUE(en.contains(key)) << key << " missing in English";
}

TEST(Texts, TextsAsTheWindowShowsThem) {
    struct Case {
        const char* lang;
        const char* key;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"en", "btn_check", "Check formatting ›"},
        {"zh", "btn_check", "运行格式体检 ›"},
        {"en", "lang_button", "Chinese"},
        {"zh", "lang_button", "英文"},
        {"zh", "app_title", "墨 卷 书 匠"},
        {"zh", "src_apa_student", "APA 7th — Student (Word)"},  // English on purpose
        {"en", "footer_site", "margentquire.org"},
        {"zh", "footer_site", "margentquire.org"},
        {"en", "msg_no_change",
         "No changes needed — the items in the report are advisory for this style. Nothing was rewritten, no copy "
         "was created."},
        {"en", "msg_fix_confirm_body",
         "\n\nClick Yes to apply the fixes, then choose where to save.\nYour original file will not be modified."},
        {"zh", "q_range_body", "以下数值超出常见范围，是否仍要保存？\n\n%s"},
        {"en", "state_counts_hint",
         "Pass %s · Info %s · Warn %s · Fail %s  —  the full report is exported with “Save report”."},
        // The Chinese guides name the check button by its label.
        {"zh", "guide_pick", "下一步：把 Word 文档拖到这里，然后点击「运行格式体检」。"},
        {"zh", "guide_check", "下一步：点击「运行格式体检」开始扫描文档。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key);
        // Called without arguments, so texts with "%s" are compared with the placeholder still in
        // them.
        EXPECT_EQ(t(c.lang, c.key), c.text);
    }
}

TEST(Texts, LanguageAndKeyFallbacks) {
    // Language codes are matched by exact case, so "EN" is as unknown as "fr", and both fall back
    // to English.
    EXPECT_EQ(t("fr", "btn_check"), "Check formatting ›");
    EXPECT_EQ(t("EN", "btn_check"), "Check formatting ›");
    EXPECT_EQ(t("", "link_help"), "Help");
    // An unknown key comes back as its own name, and an argument passed with it is ignored.
    EXPECT_EQ(t("zh", "no_such_key"), "no_such_key");
    EXPECT_EQ(t("zh", "no_such_key", 3), "no_such_key");
}

TEST(Texts, CountedTextsChooseTheSingularForANumericOne) {
    struct Case {
        const char* lang;
        FmtArg count;
        const char* text;
    };
    // The choice goes by numeric value, not by type or printed form: 1 and 1.0 both take the
    // singular, while the string "1" is filled into the plural. Zero and 2.5 are plural as well.
    const std::vector<Case> cases = {
        {"en", 1, "Fix 1 issue  ›"},
        {"zh", 1, "修正 1 个问题  ›"},
        {"en", 1.0, "Fix 1 issue  ›"},
        {"en", 2, "Fix 2 issues  ›"},
        {"zh", 12, "修正 12 个问题  ›"},
        {"en", 0, "Fix 0 issues  ›"},
        {"en", "1", "Fix 1 issues  ›"},  // the text "1" is no number
        {"en", 2.5, "Fix 2.5 issues  ›"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t(c.lang, "btn_fix_n", c.count), c.text);
    }
    EXPECT_EQ(t("en", "st_q_set_n", 1), "Filled in · 1 field");
    EXPECT_EQ(t("zh", "st_q_set_n", 1), "已填写 · 1 项");
    // Keys without the "_n" ending never switch.
    EXPECT_EQ(t("en", "guide_fix", 1), "Found 1 issues — click “Fix” to correct them automatically.");
}

TEST(Texts, PlaceholdersAreFilledAsDataOrLeftAlone) {
    // No argument: the text as stored, placeholder visible.
    EXPECT_EQ(t("en", "st_q_set_n"), "Filled in · %s fields");
    // Too few or too many arguments: unfilled.
    EXPECT_EQ(t("en", "upd_body", "2.0"), "Version %s is out (you have %s).");
    // One argument for a text without placeholders is a mismatch, so the stored text is returned.
    EXPECT_EQ(t("en", "link_help", "x"), "Help");
    EXPECT_EQ(t("en", "upd_body", "2.0", "1.9"), "Version 2.0 is out (you have 1.9).");
    // An argument holding conversions or Tcl syntax stays literal.
    EXPECT_EQ(t("en", "st_ai_set", "100%d %s %% [exec rm] $HOME.yaml"),
              "Imported · 100%d %s %% [exec rm] $HOME.yaml");
    // Filled-in text is not scanned again. The second argument is itself "%s%s" and appears as it
    // is, with no further argument looked for.
    EXPECT_EQ(t("zh", "q_bad_number", "字号", "%s%s"), "「字号」需要填数字，当前是：%s%s");
    // Numbers in their plain form.
    EXPECT_EQ(t("en", "about_version", 12.0), "Version 12.0");
    // An integer prints without a decimal point, while the double 12.0 above keeps its ".0".
    EXPECT_EQ(t("en", "q_h_lvl", 3), "Level 3");
    // Named placeholders are the caller's.
    const std::string levels_only = t("en", "review_headings_levels_only");
    // Makes sure the named placeholders are really in the text, so that the comparison below
    // proves they survive a call with an argument.
    EXPECT_NE(levels_only.find("{name} requires {n} heading levels"), std::string::npos);
    EXPECT_EQ(t("en", "review_headings_levels_only", "APA"), levels_only);
}

TEST(Texts, ListEntries) {
    TextList how = t_list("en", "how_steps");
    ASSERT_EQ(how.size(), 3u);
    EXPECT_EQ(how[0], (TextPair{"Prepare", "Select your material and settings."}));
    // Lists fall back to English for an unknown language just as texts do.
    EXPECT_EQ(t_list("fr", "how_steps"), how);
    EXPECT_EQ(t_list("zh", "help_steps").size(), 5u);
    EXPECT_EQ(t_list("zh", "help_steps")[0].title, "1. 选择引用规范");
    TextList faqs = t_list("en", "help_faqs");
    ASSERT_EQ(faqs.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // For i = 0 the title must begin with "Q1 · ".
    for (std::size_t i = 0; i < faqs.size(); ++i)
        EXPECT_EQ(faqs[i].title.rfind("Q" + std::to_string(i + 1) + " · ", 0), 0u) << faqs[i].title;
    EXPECT_EQ(t_list("zh", "help_faqs")[3].title, "Q4 · 打开时 Windows 报警怎么办？");
    // The fix formats headings; the help no longer promises to leave them be.
    for (const char* lang : {"en", "zh"}) {
        // Both phrases are looked for in both languages, so text pasted into the wrong table is
        // found too.
        const std::string answer = t_list(lang, "help_faqs")[1].text;
        EXPECT_EQ(answer.find("existing size and weight"), std::string::npos);
        EXPECT_EQ(answer.find("保留原有字号字重"), std::string::npos);
    }
    // Asking for the wrong kind does not throw: t_list gives an empty list for a plain text, and t
    // gives the key's name for a list.
    EXPECT_TRUE(t_list("en", "btn_check").empty());
    EXPECT_EQ(t("en", "how_steps"), "how_steps");
}

}  // namespace
}  // namespace mq::ui
