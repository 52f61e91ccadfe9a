/*
 * Pins down how numbers are printed, rounded, divided, parsed and put into format strings, mostly
 * through tables of an input and its exact result. Expected values follow the binary value a
 * double really holds, not the decimal typed in the source, which is why many near-halves look
 * rounded the wrong way. Equality treats -0.0 as 0.0 and NaN as unequal to itself, so those cases
 * go through signbit, isnan or printed text. One rounding test takes its expected values from
 * format_fixed and parse_float, so it relies on both being right.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/errors.h"

namespace mq {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(FloatRepr, ShortestRoundTripInPythonsLayout) {
    // Plain digits are used from 0.0001 up to below 1e16, and an exponent of at least two digits
    // outside that: 0.00001 gives 1e-05, while 9999999999999998.0 stays plain. Whole values in
    // plain form keep ".0", which tells them apart from integers.
    const std::pair<double, const char*> cases[] = {
        {12.0, "12.0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100000.0, "100000.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e100, "1e+100"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {-2.5, "-2.5"},
        {1700000000.123456, "1700000000.123456"},
        {5e-324, "5e-324"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNan, "nan"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(float_repr(v), want) << want;
}

TEST(FloatFormat, FixedRoundsTheExactBinaryValueHalvesToEven) {
    EXPECT_EQ(format_fixed(0.125, 2), "0.12");  // exact tie, to even
    // 0.375 is also an exact tie, between 0.37 and 0.38. It goes up because 8 is the even digit.
    EXPECT_EQ(format_fixed(0.375, 2), "0.38");
    EXPECT_EQ(format_fixed(2.675, 2), "2.67");  // binary value lies below the half
    EXPECT_EQ(format_fixed(0.995, 2), "0.99");
    EXPECT_EQ(format_fixed(1.005, 2), "1.00");
    EXPECT_EQ(format_fixed(8.5, 0), "8");
    EXPECT_EQ(format_fixed(9.5, 0), "10");
    // The sign survives even when all the digits round to zero. For NaN the sign is dropped.
    EXPECT_EQ(format_fixed(-0.0001, 2), "-0.00");
    EXPECT_EQ(format_fixed(1e22, 1), "10000000000000000000000.0");
    EXPECT_EQ(format_fixed(kInf, 2), "inf");
    EXPECT_EQ(format_fixed(-kNan, 2), "nan");
}

TEST(FloatFormat, GeneralUsesSixSignificantDigits) {
    // Trailing zeros and a bare point are removed, so 24.0 prints as 24. 1234567 has seven digits,
    // one more than the precision, and so is rounded and given an exponent.
    const std::pair<double, const char*> cases[] = {
        {24.0, "24"},       {19.2, "19.2"}, {1234567, "1.23457e+06"}, {0.00001, "1e-05"},
        {0.0001, "0.0001"}, {123456, "123456"}, {-0.0, "-0"},         {kInf, "inf"},
        {kNan, "nan"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(format_g(v), want) << want;
}

TEST(FloatFormat, IgnoresTheLocalesDecimalComma) {
    // A null locale name only asks for the current setting and changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(format_fixed(1.5, 2), "1.50");
    EXPECT_EQ(format_g(19.2), "19.2");
    EXPECT_EQ(parse_float("1.5"), 1.5);
    EXPECT_EQ(parse_float("1,5"), std::nullopt);
    // The locale belongs to the whole process, so leaving it changed would affect the tests that
    // run after this one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Rounding, RoundToNDigitsTiesToEvenOnTheExactValue) {
    struct Case {
        double x;
        int n;
        double want;
    };
    // 0.0625 is an exact tie and goes to the even 0.062. 0.15 is stored slightly below the half
    // and gives 0.1, 0.45 slightly above and gives 0.5. Negative digit counts round left of the
    // point: 25 to tens is a tie and gives 20, 35 gives 40.
    const Case cases[] = {
        {0.0625, 3, 0.062}, {0.1875, 3, 0.188}, {0.05, 1, 0.1},   {0.15, 1, 0.1},   {0.35, 1, 0.3},
        {0.45, 1, 0.5},     {12.25, 1, 12.2},   {1.155, 2, 1.16}, {2.675, 2, 2.67}, {2.5, 0, 2.0},
        {3.5, 0, 4.0},      {25.0, -1, 20.0},   {35.0, -1, 40.0}, {149.5, -2, 100.0}, {150.0, -2, 200.0},
        {1e300, 2, 1e300},  {0.1, 400, 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(round_to(c.x, c.n), c.want) << c.x << " to " << c.n;
    // Checked by sign bit because a comparison with 0.0 would accept either sign.
    EXPECT_TRUE(std::signbit(round_to(-0.04, 1)));
    EXPECT_TRUE(std::signbit(round_to(-4.0, -1)));
    EXPECT_EQ(round_to(kInf, 2), kInf);
    EXPECT_TRUE(std::isnan(round_to(kNan, 2)));
}

// Values that already have the digits asked, and their nearest neighbours
// either side, round as their exact decimal value does.
TEST(Rounding, RoundToAgreesWithTheExactDecimalNextToRoundValues) {
    for (int n = 0; n <= 15; ++n)
        for (const double base : {0.1, 0.5, 1.0, 10.5, 12.0, 0.375, 2.675, 123456.789, 4503599627.370496, 1e15})
            for (const double sign : {1.0, -1.0}) {
                const double x0 = sign * base;
                // The second nextafter aims at twice x0, which is away from zero for both signs,
                // so each base is tested with its closest double on either side.
                for (const double x : {x0, std::nextafter(x0, 0.0), std::nextafter(x0, 2 * x0)}) {
                    // The expected value is the correctly rounded decimal text read back as the
                    // nearest double. A shortcut that scales by a power of ten could differ from
                    // it in the last bit.
                    const double exact = *parse_float(format_fixed(x, n));
                    EXPECT_EQ(round_to(x, n), exact) << std::hexfloat << x << " to " << n;
                }
            }
}

TEST(Rounding, WholeNumbersHalvesToEven) {
    EXPECT_EQ(round_to_int(10.5), 10);
    EXPECT_EQ(round_to_int(11.5), 12);
    EXPECT_EQ(round_to_int(1687.5), 1688);
    EXPECT_EQ(round_to_int(0.5), 0);
    EXPECT_EQ(round_to_int(-2.5), -2);
    // The product is exactly 20.5, a tie that goes to the even 20. The next line has 22.5 and
    // gives 22.
    EXPECT_EQ(round_to_int(10.25 * 2), 20);
    EXPECT_EQ(round_to_int(11.25 * 2), 22);
    EXPECT_EQ(round_half_even(-0.5), 0.0);
    EXPECT_EQ(trunc_to_int(2.7), 2);
    EXPECT_EQ(trunc_to_int(-3.5), -3);
    // NaN has no whole value and is a ValueError. Infinity, and finite values beyond int64 such as
    // 1e19, are an OverflowError.
    EXPECT_THROW(round_to_int(kNan), ValueError);
    EXPECT_THROW(round_to_int(kInf), OverflowError);
    EXPECT_THROW(trunc_to_int(1e19), OverflowError);
}

TEST(Rounding, FloorDivisionRoundsTowardMinusInfinity) {
    EXPECT_EQ(floor_div(7, 2), 3);
    EXPECT_EQ(floor_div(-7, 2), -4);
    EXPECT_EQ(floor_div(7, -2), -4);
    // The remainder takes the sign of the divisor, so that quotient times divisor plus remainder
    // gives the dividend: -4 * 2 + 1 is -7, and -4 * -2 - 1 is 7.
    EXPECT_EQ(floor_mod(-7, 2), 1);
    EXPECT_EQ(floor_mod(7, -2), -1);
    EXPECT_EQ(float_floor_div(-7.5, 2.0), -4.0);
    EXPECT_EQ(float_mod(-7.5, 2.0), 0.5);
    // Dividing first would give 10.0, because the quotient just under ten rounds up to it. The
    // floor has to be taken from the exact quotient.
    EXPECT_EQ(float_floor_div(1.0, 0.1), 9.0);  // 0.1 is slightly above a tenth
    EXPECT_THROW(floor_div(1, 0), ZeroDivisionError);
    EXPECT_THROW(float_floor_div(1.0, 0.0), ZeroDivisionError);
    // The true quotient is 2^63, one more than int64 can hold.
    EXPECT_THROW(floor_div(std::numeric_limits<int64_t>::min(), -1), OverflowError);
}

TEST(Parsing, FloatsAcceptOnlyPlainDecimalNumerals) {
    // Unicode spaces around the numeral are trimmed, but the zero-width space is not one of them.
    // A value too large becomes infinity and one too small becomes a signed zero; neither counts
    // as malformed.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.", 1.0},         {".5", 0.5},          {" 12 ", 12.0},        {"\u00a012\u3000", 12.0},
        {"-2.5e3", -2500.0}, {"+1E-2", 0.01},      {"1e400", kInf},       {"-1e-400", -0.0},
        {"1,5", std::nullopt}, {"1_0", std::nullopt}, {".", std::nullopt},  {"", std::nullopt},
        {"e5", std::nullopt},  {"1e", std::nullopt},  {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"infinity", std::nullopt}, {"nan", std::nullopt}, {"1 2", std::nullopt}, {"\u200b1", std::nullopt},
        {"--1", std::nullopt}, {"１", std::nullopt},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(parse_float(s), want) << '"' << s << '"';
    EXPECT_TRUE(std::signbit(*parse_float("-1e-400")));
}

TEST(Parsing, SpecialFloatsOnlyWhenAsked) {
    // Case and outer spaces do not matter here, yet the long spelling "infinity" is still refused.
    EXPECT_EQ(parse_float_or_special(" -INF "), -kInf);
    EXPECT_TRUE(std::isnan(*parse_float_or_special("NaN")));
    EXPECT_EQ(parse_float_or_special("infinity"), std::nullopt);
    EXPECT_EQ(parse_float_or_special("2.5"), 2.5);
}

TEST(Parsing, IntegersRejectFractionsAndSeparators) {
    // A value outside int64 gives no result rather than the nearest limit. The smallest int64 has
    // no positive counterpart, so it must be accepted without first reading its digits as a
    // positive int64.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"12", 12},
        {" -7\n", -7},
        {"+007", 7},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"2.0", std::nullopt},
        {"1_0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"\u0663", std::nullopt},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(parse_int(s), want) << '"' << s << '"';
}

TEST(Parsing, DigitsOfAnyScript) {
    EXPECT_EQ(digit_value(U'\u0663'), 3);  // Arabic-Indic three
    EXPECT_EQ(digit_value(U'\uff11'), 1);  // fullwidth one
    EXPECT_EQ(digit_value(U'7'), 7);
    EXPECT_EQ(digit_value(U'\u00b2'), -1);  // superscript two is no decimal digit
    EXPECT_EQ(digit_value(U'\u4e09'), -1);  // CJK three
    EXPECT_EQ(parse_int_any_script(" \u0661\u0662 "), 12);
    // Scripts may be mixed within one number: a fullwidth one followed by an ASCII zero.
    EXPECT_EQ(parse_int_any_script("-\uff11\u0030"), -10);
    EXPECT_EQ(parse_digits("\u0967\u0966"), 10);  // Devanagari
    // parse_digits takes digits and nothing else, so spaces and signs that parse_int_any_script
    // accepts are refused.
    EXPECT_EQ(parse_digits(" 1"), std::nullopt);
    EXPECT_EQ(parse_digits("-1"), std::nullopt);
    EXPECT_EQ(parse_digits(""), std::nullopt);
}

TEST(NumberKind, IntAndFloatPrintApartAndCompareByValue) {
    const Number i = 12;
    const Number f = 12.0;
    EXPECT_EQ(i.str(), "12");
    EXPECT_EQ(f.str(), "12.0");
    EXPECT_EQ(i, f);
    EXPECT_EQ(Number(1).to_float().str(), "1.0");
    // The integer is 2^53 + 1, which no double can hold. Converting it to double before comparing
    // would give 2^53 and make the two equal.
    EXPECT_NE(Number(int64_t{9007199254740993}), Number(9007199254740992.0));
    EXPECT_NE(Number(kNan), Number(kNan));
    EXPECT_NE(Number(12), Number(12.5));
    EXPECT_EQ(Number(-0.0), Number(0));
}

TEST(PyFormat, ConversionsKeepIntAndFloatApart) {
    EXPECT_EQ(py_format("%s / %s", 12, 12.0), "12 / 12.0");
    EXPECT_EQ(py_format("%s %s %s", true, std::nullopt, 1e-5), "True None 1e-05");
    // An empty optional prints as None, while one that holds false prints as False, so "not set"
    // and "off" stay distinct.
    EXPECT_EQ(py_format("bold: %s, italic: %s", std::optional<bool>{}, std::optional<bool>{false}),
              "bold: None, italic: False");
    // %d cuts the fraction off instead of rounding, so 12.7 gives 12.
    EXPECT_EQ(py_format("%d%%", 12.7), "12%");
    EXPECT_EQ(py_format("%d", true), "1");
    EXPECT_EQ(py_format("%g pt", 24.0), "24 pt");
    EXPECT_EQ(py_format("%g", 12), "12");
    EXPECT_EQ(py_format("non-standard (%.2f x %.2f in)", 8.5, 11), "non-standard (8.50 x 11.00 in)");
    EXPECT_EQ(py_format("%.1f", 0.25), "0.2");
    // A text containing an apostrophe is put in double quotes so that it needs no escape, and the
    // no-break space is written as an escape.
    EXPECT_EQ(py_format("%r and %r", "it's", std::string("a\u00a0b")), "\"it's\" and 'a\\xa0b'");
    EXPECT_EQ(py_format("%r %r", 2.0, std::nullopt), "2.0 None");
    EXPECT_EQ(py_format("%s", Number(3)), "3");
    // The precision means different things by conversion: for %s it is a maximum length, for %d a
    // minimum number of digits filled with zeros.
    EXPECT_EQ(py_format("%.3s|%.2d", "abcdef", 5), "abc|05");
}

TEST(PyFormat, MismatchesFailAsInPython) {
    // Too few and too many arguments both fail, as does an argument of the wrong kind. Errors in
    // the format string itself are a ValueError.
    EXPECT_THROW(py_format("%s %s", 1), TypeError);
    EXPECT_THROW(py_format("%s", 1, 2), TypeError);
    EXPECT_THROW(py_format("%d", "12"), TypeError);
    EXPECT_THROW(py_format("%g", std::nullopt), TypeError);
    EXPECT_THROW(py_format("%q", 1), ValueError);
    EXPECT_THROW(py_format("50%"), ValueError);
    try {
        py_format("%d", "x");
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "%d format: a real number is required, not str");
    }
}

}  // namespace
}  // namespace mq
