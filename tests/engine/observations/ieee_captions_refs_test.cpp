/*
 * Checks the one record that the sampler fills with a document's caption labels and its figure and
 * table mentions. The first tests cover how a label is read from the start of a paragraph and how
 * its texts are cut. The next ones cover whether a table caption stands above its table, judged by
 * the distance in body blocks. The last ones cover whether figures and tables are first mentioned
 * in rising order. Empty optionals mean that a question doesn't apply, which is different from
 * false.
 */
#include "engine/observations/ieee_captions_refs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

TEST(IeeeCaptionLabels, LabelWordNumeralCaseAndPeriod) {
    struct Case {
        std::string text;
        std::optional<std::string> kind;  // no entry when absent
        std::int64_t number = 0;
        std::string numeral;
        bool uppercase = false;
        bool ends_with_period = false;
    };
    // The numeral must be a whole word: "mix" reads as 1000 + 9 = 1009, but "dimensions" is no
    // number although it starts with Roman letters. The period is the one right after the number,
    // as "TABLE I. Settings of the runs" shows. The uppercase flag is about the word TABLE, so
    // "FIG 5" leaves it false. A blank is required before the number, which rules out "Fig.5". A
    // label that runs on as a sentence gives no entry at all.
    const Case cases[] = {
        {"TABLE IV", "table", 4, "roman", true, false},
        {"Table 3. Results of the survey.", "table", 3, "arabic", false, true},
        {"table iv", "table", 4, "roman", false, false},
        {"Table mix", "table", 1009, "roman", false, false},
        {"  TABLE 12 ", "table", 12, "arabic", true, false},
        {"Table \u0663", "table", 3, "arabic", false, false},  // an Arabic-Indic digit
        {"Fig. 5. Block diagram.", "figure", 5, "arabic", false, true},
        {"Figure 5", "figure", 5, "arabic", false, false},
        {"FIG 5", "figure", 5, "arabic", false, false},
        {"Table dimensions", std::nullopt, 0, "", false, false},
        {"Tables 1 and 2 compare the runs", std::nullopt, 0, "", false, false},
        {"Table: summary", std::nullopt, 0, "", false, false},
        {"Fig.5", std::nullopt, 0, "", false, false},
        {"Figs. 5 and 6", std::nullopt, 0, "", false, false},
        {"Table 99999999999999999999", std::nullopt, 0, "", false, false},  // too large to be a number
        {"As Table 2 shows", std::nullopt, 0, "", false, false},
        {"TABLE I. lists the settings of every run we made.", std::nullopt, 0, "", false, false},  // a sentence
        {"Table 2 shows that the runs agree.", std::nullopt, 0, "", false, false},
        {"TABLE I. Settings of the runs", "table", 1, "roman", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The empty paragraph in front still takes index 0, so each caption is expected at index
        // 1.
        auto doc = document({para(""), para(c.text)});
        auto rec = sample_ieee_extras(doc);
        if (!c.kind) {
            EXPECT_TRUE(rec.caption_labels.empty());
            continue;
        }
        // Guards the element access below. A failure here leaves the whole test, so the remaining
        // cases don't run.
        ASSERT_EQ(rec.caption_labels.size(), 1u);
        const auto& e = rec.caption_labels[0];
        EXPECT_EQ(e.kind, *c.kind);
        EXPECT_EQ(e.para, 1);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.numeral, c.numeral);
        EXPECT_EQ(e.uppercase, c.uppercase);
        EXPECT_EQ(e.ends_with_period, c.ends_with_period);
        EXPECT_EQ(e.text, text::head(text::strip(c.text), 60));
    }
}

TEST(IeeeCaptionLabels, LabelStopsAtTheLineFeedAndTextsAreCut) {
    const std::string first = "TABLE I Comparison of the measured and the simulated gains";  // 59 characters
    auto doc =
        document({para_runs("<w:r><w:t>" + first + "</w:t><w:br/><w:t>over the whole band</w:t></w:r>")});
    // The w:br turns into a line feed in the paragraph text. The label ends before it and is cut
    // at 40 characters, while the text runs across it and is cut at 60. Neither cut adds an
    // ellipsis.
    auto rec = sample_ieee_extras(doc);
    ASSERT_EQ(rec.caption_labels.size(), 1u);
    EXPECT_EQ(rec.caption_labels[0].label, first.substr(0, 40));
    EXPECT_EQ(rec.caption_labels[0].text, (first + "\nover the whole band").substr(0, 60));
}

TEST(IeeeCaptionLabels, CaptionAboveTableWithinTwoBlocks) {
    // A table inside a content control is not a direct child of the body, so it neither counts as
    // a table nor adds to the distance.
    const std::string sdt_table = "<w:sdt><w:sdtContent>" + table() + "</w:sdtContent></w:sdt>";
    struct Case {
        const char* name;
        std::vector<std::string> body;
        std::optional<bool> above;
    };
    // The table may be the first or second block after the caption. With two paragraphs between it
    // is the third, which gives false. If no table follows, there is nothing to measure and the
    // field stays empty, even when a table stands before the caption.
    const Case cases[] = {
        {"directly above", {para("TABLE I"), table()}, true},
        {"one paragraph between", {para("TABLE I"), para("Gains"), table()}, true},
        {"two paragraphs between", {para("TABLE I"), para("Gains"), para(""), table()}, false},
        {"after the last table", {table(), para("TABLE I")}, std::nullopt},
        {"content control is no block", {para("TABLE I"), sdt_table, para("a"), para("b"), table()}, false},
        {"only a wrapped table follows", {para("TABLE I"), sdt_table}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body);
        auto rec = sample_ieee_extras(doc);
        ASSERT_EQ(rec.caption_labels.size(), 1u);
        EXPECT_EQ(rec.caption_labels[0].caption_above_table, c.above);
    }
}

TEST(IeeeCaptionLabels, EachTableCaptionIsPlacedFromItsOwnBlock) {
    // The distances to the next table are 1, 3 and 2 blocks. "TABLE II" is therefore false, and
    // the table before it is not considered.
    auto doc = document({para("TABLE I"), table(), para("a"), para("TABLE II"), para("b"), para("c"), table(),
                         para("TABLE III"), para("d"), table()});
    auto rec = sample_ieee_extras(doc);
    ASSERT_EQ(rec.caption_labels.size(), 3u);
    EXPECT_EQ(rec.caption_labels[0].caption_above_table, true);
    // An empty optional equals neither true nor false, so this demands a real verdict.
    EXPECT_EQ(rec.caption_labels[1].caption_above_table, false);
    EXPECT_EQ(rec.caption_labels[2].caption_above_table, true);
}

TEST(IeeeCaptionLabels, FigureCaptionsNeverGetAPlacement) {
    // A table caption in this position would get true, so the empty field comes from the kind of
    // label alone.
    auto doc = document({para("Fig. 1. Layout."), table()});
    auto rec = sample_ieee_extras(doc);
    ASSERT_EQ(rec.caption_labels.size(), 1u);
    EXPECT_EQ(rec.caption_labels[0].caption_above_table, std::nullopt);
}

TEST(IeeeMentionOrder, FiguresAndTablesCitedOutOfOrder) {
    auto doc = document({
        para("The array of Fig. 2 is fed as in figure 1; see Fig. 2 again."),
        para("TABLE II lists the gains, and TABLE I the losses."),
        para("Fig. 2. Feed network."),
        para("Fig. 3. Pattern."),
    });
    auto rec = sample_ieee_extras(doc);
    ASSERT_EQ(rec.figure_ref_order.size(), 3u);
    EXPECT_EQ(rec.figure_ref_order[0], (IeeeFigureRef{0, 2, "Fig. 2"}));
    EXPECT_EQ(rec.figure_ref_order[1], (IeeeFigureRef{0, 1, "figure 1"}));
    EXPECT_EQ(rec.figure_ref_order[2], (IeeeFigureRef{3, 3, "Fig. 3"}));
    EXPECT_EQ(rec.figure_ref_order_ok, false);
    EXPECT_EQ(rec.table_ref_order_ok, false);
}

TEST(IeeeMentionOrder, OrderFlags) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::optional<bool> figures;
        std::optional<bool> tables;
    };
    // First mentions must rise but may skip numbers: 1, 3, 4 is in order, and the later return to
    // Fig. 1 is a repeat. Tables count only when written TABLE, so "Table II" and "Table 1" leave
    // the flag empty. "TABLE XI" is dropped, which leaves 2 alone, and a single mention is in
    // order.
    const Case cases[] = {
        {"gaps are allowed", {"Fig. 1 and Fig. 3", "Figure 4, then Fig. 1"}, true, std::nullopt},
        {"captions count as mentions", {"TABLE I", "TABLE IV", "TABLE III"}, std::nullopt, false},
        {"running text table is no mention", {"as shown in Table II", "Table 1"}, std::nullopt, std::nullopt},
        {"numerals above X are not recognised", {"TABLE XI", "TABLE II"}, std::nullopt, true},
        {"table zero is ignored", {"TABLE 0", "TABLE 2", "TABLE 1"}, std::nullopt, false},
        {"figure zero counts", {"Fig. 0", "Fig. 1"}, true, std::nullopt},
        {"nothing mentioned", {"Plain text."}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> body;
        for (const auto& t : c.texts) body.push_back(para(t));
        auto doc = document(body);
        auto rec = sample_ieee_extras(doc);
        EXPECT_EQ(rec.figure_ref_order_ok, c.figures);
        EXPECT_EQ(rec.table_ref_order_ok, c.tables);
    }
}

TEST(IeeeObservationsRecord, EmptyBodyGivesEmptyRecord) {
    auto doc = document({});
    // Comparing the whole record also catches a flag set to true or false where nothing was
    // mentioned.
    EXPECT_EQ(sample_ieee_extras(doc), IeeeObservations{});
}

}  // namespace
}  // namespace mq::engine::observations
