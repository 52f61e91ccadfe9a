// Fitting file names: by pixels for the template row, by characters for the
// paper and AI rows, and the paper's size line.
#include <gtest/gtest.h>

#include "ui/panels/panel_util.h"

namespace mq::ui {
namespace {

// Every code point 10 px wide, "…" 6 px.
std::optional<int> ten_per_char(const std::string& t) {
    if (t == "…") return 6;
    return static_cast<int>(char_count(t)) * 10;
}

TEST(FitLabelText, ShowsTheLongestFittingPrefix) {
    struct Case {
        const char* full;
        int avail;
        const char* shown;
    } cases[] = {
        {"report.docx", 110, "report.docx"},  // exactly as wide as the room
        {"report.docx", 109, "report.doc…"},
        {"report.docx", 66, "report…"},
        {"report.docx", 15, "…"},             // not even one character beside the ellipsis
        {"report.docx", 5, "…"},              // not even the ellipsis
        {"论文模板.docx", 46, "论文模板…"},      // code points, never a split letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit_label_text(c.full, c.avail, ten_per_char), c.shown) << c.full << " in " << c.avail;
}

TEST(FitLabelText, UnmeasurableTextsFallBack) {
    auto none = [](const std::string&) -> std::optional<int> { return std::nullopt; };
    EXPECT_EQ(fit_label_text("anything.docx", 10, none), "anything.docx");
    // The whole text measures, its prefixes do not: 8 px a character.
    const std::string full = "abcdefghij";
    auto only_full = [&](const std::string& t) -> std::optional<int> {
        if (t == full) return 1000;
        return std::nullopt;
    };
    EXPECT_EQ(fit_label_text(full, 40, only_full), "abcde…");
}

TEST(CutMiddle, CountsCodePoints) {
    const std::string forty(40, 'a');
    EXPECT_EQ(cut_middle(forty, 40, 18), forty);
    const std::string fortyone = std::string(18, 'h') + "abcde" + std::string(18, 't');
    EXPECT_EQ(cut_middle(fortyone, 40, 18), std::string(18, 'h') + " … " + std::string(18, 't'));
    std::string cjk;
    for (int i = 0; i < 33; ++i) cjk += "论";
    const std::string cut = cut_middle(cjk, 32, 14);
    EXPECT_EQ(char_count(cut), 31u);
    EXPECT_EQ(utf8_head(cut, 1), "论");
}

TEST(SizeText, KilobytesRoundHalfToEvenMegabytesAboveOneMebibyte) {
    EXPECT_EQ(size_text(0), "0 KB");
    EXPECT_EQ(size_text(512), "0 KB");
    EXPECT_EQ(size_text(1536), "2 KB");
    EXPECT_EQ(size_text(1048576), "1024 KB");
    EXPECT_EQ(size_text(1048577), "1.00 MB");
}

}  // namespace
}  // namespace mq::ui
