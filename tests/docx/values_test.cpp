/*
 * Checks the readers that turn attribute text and small elements into typed values: switches,
 * alignments, line rules, soft breaks and lengths. The readers differ in how they treat bad input:
 * some throw ReadError, others answer nullopt as if nothing were set, and the cases pin down which
 * does which. Lengths come out in EMU, and a well-formed length that is too large carries its own
 * error code so that callers can tell it from malformed text.
 */
#include "docx/values.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "docx/errors.h"
#include "docx/units.h"

namespace mq::docx {
namespace {

// The wrapper root declares the w prefix, so a fragment can use it without a declaration and may
// hold several siblings or nothing at all. Tests keep the returned document in a local while they
// work with its elements.
XmlDocument element(const std::string& xml) {
    return XmlDocument::parse("<w:x xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + xml +
                              "</w:x>");
}

TEST(OnOff, StrictReadingTable) {
    struct Case {
        const char* xml;
        // nullopt with raises false means the element is absent; when raises is true this field is
        // not looked at.
        std::optional<bool> want;
        bool raises;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {"<w:b/>", true, false},
        {"<w:b w:val=\"1\"/>", true, false},
        {"<w:b w:val=\"true\"/>", true, false},
        {"<w:b w:val=\"on\"/>", true, false},
        {"<w:b w:val=\"0\"/>", false, false},
        {"<w:b w:val=\"false\"/>", false, false},
        {"<w:b w:val=\"off\"/>", false, false},
        {"<w:b w:val=\"Off\"/>", std::nullopt, true},
        {"<w:b w:val=\"yes\"/>", std::nullopt, true},
        {"<w:b w:val=\"\"/>", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = element(c.xml);
        // For the empty fragment there is no such child, and the reader must accept the empty
        // Element and answer nullopt.
        Element b = doc.root().child(w("b"));
        if (c.raises) {
            EXPECT_THROW(read_on_off(b), ReadError);
        } else {
            EXPECT_EQ(read_on_off(b), c.want);
        }
    }
    // The lenient reader ignores case and surrounding spaces, and takes "yes" as true where the
    // strict one throws.
    auto lenient = element("<w:b w:val=\" Off \"/><w:i w:val=\"yes\"/>");
    EXPECT_EQ(read_on_off_lenient(lenient.root().child(w("b"))), false);
    EXPECT_EQ(read_on_off_lenient(lenient.root().child(w("i"))), true);
}

TEST(Alignment, NineValuesStartEndMendAndUnknownAsAbsent) {
    EXPECT_EQ(read_alignment("left"), Align::Left);
    EXPECT_EQ(read_alignment("both"), Align::Both);
    EXPECT_EQ(read_alignment("thaiDistribute"), Align::ThaiDistribute);
    EXPECT_EQ(read_alignment("start"), Align::Left);
    EXPECT_EQ(read_alignment("end"), Align::Right);
    // An unknown name, or a known one in the wrong case, gives nullopt instead of an exception.
    EXPECT_EQ(read_alignment("numTab"), std::nullopt);
    EXPECT_EQ(read_alignment("justify"), std::nullopt);
    EXPECT_EQ(read_alignment("Left"), std::nullopt);
    EXPECT_EQ(alignment_value(Align::Both), "both");
    auto doc = element("<w:jc/>");
    // A w:jc without w:val counts as no alignment, the same as an unknown value.
    EXPECT_EQ(read_jc(doc.root().child(w("jc"))), std::nullopt);
}

TEST(LineRules, AutoExactAtLeastElseUnreadable) {
    // A missing attribute means Auto, but a present one must match exactly: "Auto" with a capital
    // throws, unlike an unknown alignment.
    EXPECT_EQ(read_line_rule(std::nullopt), LineRule::Auto);
    EXPECT_EQ(read_line_rule("auto"), LineRule::Auto);
    EXPECT_EQ(read_line_rule("exact"), LineRule::Exact);
    EXPECT_EQ(read_line_rule("atLeast"), LineRule::AtLeast);
    EXPECT_THROW(read_line_rule("Auto"), ReadError);
}

TEST(SoftBreaks, CrAndTextWrappingBreaksOnly) {
    auto doc = element(
        "<w:cr/><w:br/><w:br w:type=\"textWrapping\" w:clear=\"all\"/><w:br w:type=\"page\"/>"
        "<w:br w:type=\"TextWrapping\"/><w:tab/>");
    std::vector<bool> got;
    for (Element e : doc.root().children()) got.push_back(is_soft_break(e));
    // In document order: a break with no type counts as textWrapping, while the page break, the
    // miscased type and the tab do not count.
    EXPECT_EQ(got, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST(Measures, ParsingTable) {
    struct Case {
        const char* text;
        Emu (*parse)(std::string_view);
        std::optional<Emu> want;  // nullopt: raises
    };
    // A bare number is in the parser's own unit: 1440 twips at 635 EMU each make 914400, and 24
    // half-points make 12 pt. A suffix overrides that unit, so 10.5pt is 10.5 * 12700 = 133350.
    // Ties round to the even whole number: 6.5 gives 6 and 7.5 gives 8, before the unit is
    // applied.
    const Case cases[] = {
        {"1440", parse_twips_measure, 914400},
        {" 1440 ", parse_twips_measure, 914400},
        {"54pt", parse_twips_measure, 54 * EMU_PER_PT},
        {"1in", parse_twips_measure, EMU_PER_INCH},
        {"2.54cm", parse_twips_measure, 914400},
        {"10mm", parse_twips_measure, 360000},
        {"1pc", parse_twips_measure, EMU_PER_PICA},
        {"1pi", parse_twips_measure, EMU_PER_PICA},
        // A decimal where Word writes a whole number reads as its rounded value.
        {"360.0", parse_twips_measure, 360 * EMU_PER_TWIP},
        {"6.5", parse_twips_measure, 6 * EMU_PER_TWIP},
        {"7.5", parse_twips_measure, 8 * EMU_PER_TWIP},
        {"nan", parse_twips_measure, std::nullopt},
        {"", parse_twips_measure, std::nullopt},
        {"12px", parse_twips_measure, std::nullopt},
        {"1_0", parse_twips_measure, std::nullopt},
        {"240.5", parse_signed_twips_measure, 240 * EMU_PER_TWIP},
        {"241.5", parse_signed_twips_measure, 242 * EMU_PER_TWIP},
        {"-720", parse_signed_twips_measure, -720 * EMU_PER_TWIP},
        {"-0.5in", parse_signed_twips_measure, -EMU_PER_INCH / 2},
        {"nan", parse_signed_twips_measure, std::nullopt},
        {"inf", parse_signed_twips_measure, std::nullopt},
        {"24", parse_hps_measure, 12 * EMU_PER_PT},
        {" 21 ", parse_hps_measure, 21 * EMU_PER_HALF_POINT},
        {"10.5pt", parse_hps_measure, 133350},
        {"24.0", parse_hps_measure, 12 * EMU_PER_PT},
        {"21.4", parse_hps_measure, 21 * EMU_PER_HALF_POINT},
        {"2 4", parse_hps_measure, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.want) {
            EXPECT_EQ(c.parse(c.text), *c.want);
        } else {
            EXPECT_THROW(c.parse(c.text), ReadError);
        }
    }
    // A well-formed length too large for Emu is told apart from a bad one, and
    // the typed readers take it as not set.
    for (const auto& [text, parse] : std::vector<std::pair<const char*, Emu (*)(std::string_view)>>{
             {"12345678901234567890", parse_twips_measure},
             {"-12345678901234567890", parse_signed_twips_measure},
             {"1000000000000000", parse_signed_twips_measure},
             {"99999999999999999999", parse_hps_measure},
             {"1e300in", parse_twips_measure},
             {"1e300", parse_twips_measure}}) {
        SCOPED_TRACE(text);
        try {
            // Caught by hand because EXPECT_THROW cannot look at the error code. The limit lies
            // well below 64 bits: 1000000000000000 twips would be 6.35e17 EMU and is already
            // refused.
            parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code(), ReadErrorCode::OutOfRange);
        }
        EXPECT_EQ(unless_out_of_range(parse, text), std::nullopt);
    }
    // Just the out-of-range error becomes nullopt; malformed text still throws through the
    // wrapper.
    EXPECT_THROW(unless_out_of_range(parse_twips_measure, "six"), ReadError);
    EXPECT_EQ(twips_text(914400), "1440");
    // One twip is 635 EMU, so -317 is just under half a twip and rounds to 0, written without a
    // minus sign, while -318 is just over and gives -1.
    EXPECT_EQ(twips_text(-317), "0");
    EXPECT_EQ(twips_text(-318), "-1");
    EXPECT_EQ(to_inches(457200), 0.5);
    EXPECT_EQ(to_inches_rounded(57150, 3), 0.062);  // 0.0625, half to even
    EXPECT_EQ(to_points_rounded(6350 * 21, 1), 10.5);
}

}  // namespace
}  // namespace mq::docx
