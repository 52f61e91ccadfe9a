#include "core/text.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace mq::text {
namespace {

using Strings = std::vector<std::string>;

TEST(Utf8, StrictValidation) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"\u00e9\u4e2d\U0001f600", true},
        {"\xc3", false},              // truncated
        {"\xc0\xaf", false},          // overlong "/"
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate U+D800
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation byte
        {"\xef\xbb\xbf", true},       // BOM is a character like any other
    };
    for (const auto& [s, ok] : cases) EXPECT_EQ(is_valid_utf8(s), ok) << repr(s);
    EXPECT_EQ(to_u32("a\xff" "b"), U"a\uFFFDb");
    EXPECT_EQ(to_utf8(U"\u00e9\U0001f600"), "\u00e9\U0001f600");
    EXPECT_EQ(to_utf8(char32_t{0xD800}), "\uFFFD");
}

// The ASCII test reads eight bytes at a time: a byte beyond ASCII is found
// in every place of a word and of the tail, whatever the length.
TEST(Utf8, AsciiTestFindsAByteBeyondAsciiAnywhere) {
    EXPECT_TRUE(is_ascii(""));
    for (std::size_t n = 1; n <= 19; ++n) {
        EXPECT_TRUE(is_ascii(std::string(n, 'a'))) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string s(n, 'a');
            s[at] = '\x80';
            EXPECT_FALSE(is_ascii(s)) << n << " " << at;
            EXPECT_EQ(strip(" " + s + " "), s) << n << " " << at;
        }
    }
}

// The length counts what decoding reads, one by one, wherever the non-ASCII
// or malformed bytes stand among runs of ASCII of any length.
TEST(CodePoints, LengthCountsAsDecodingReadsWhereverTheBytesStand) {
    auto decoded = [](std::string_view s) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < s.size(); ++count) decode_next(s, pos);
        return count;
    };
    for (const std::string piece : {"\u00e9", "\u4e2d", "\U0001f600", "\x80", "\xe4\xb8", "\xc0\xaf", "\xff"})
        for (std::size_t n = 0; n <= 19; ++n)
            for (std::size_t at = 0; at <= n; ++at) {
                const std::string s = std::string(at, 'a') + piece + std::string(n - at, 'b');
                EXPECT_EQ(length(s), decoded(s)) << n << " " << at;
            }
    EXPECT_EQ(length("abcdefgh\xe4\xb8"), 10u);
    EXPECT_EQ(length(std::string(17, 'a')), 17u);
}

// Whether a text is longer than a bound agrees with its length, where the
// bytes alone tell and where they leave it open.
TEST(CodePoints, LongerThanAgreesWithTheLength) {
    for (const std::string piece : {"a", "\u00e9", "\u4e2d", "\U0001f600", "\xff"})
        for (std::size_t count = 0; count <= 12; ++count) {
            std::string s;
            for (std::size_t k = 0; k < count; ++k) s += piece;
            for (std::size_t n = 0; n <= 14; ++n) EXPECT_EQ(longer_than(s, n), length(s) > n) << count << " " << n;
        }
}

TEST(CodePoints, LengthSliceAndCutCountCodePoints) {
    const std::string s = "a\u00e9\u4e2d\U0001f600z";  // 5 code points, 11 bytes
    EXPECT_EQ(length(s), 5u);
    EXPECT_EQ(slice(s, 1, 3), "\u00e9\u4e2d");
    EXPECT_EQ(slice(s, -2), "\U0001f600z");
    EXPECT_EQ(slice(s, 3, 1), "");
    EXPECT_EQ(slice(s, -100, 100), s);
    EXPECT_EQ(head(s, 2), "a\u00e9");
    EXPECT_EQ(tail(s, 2), "\U0001f600z");
    EXPECT_EQ(tail(s, 0), "");
    EXPECT_EQ(char_at(s, -2), "\U0001f600");
    EXPECT_EQ(char_at(s, 5), "");
    EXPECT_EQ(cut(s, 5), s);
    EXPECT_EQ(cut(s, 3), "a\u00e9\u4e2d\u2026");
    EXPECT_EQ(byte_offset(s, 3), 6u);
    EXPECT_EQ(cp_index(s, 6), 3u);
}

TEST(WhiteSpace, TheOneTableDrivesIsspaceStripAndSplit) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U'\x1c', U'\x1f', U' ', U'\u0085', U'\u00a0',
                       U'\u1680', U'\u2000', U'\u200a', U'\u2028', U'\u2029', U'\u202f', U'\u205f', U'\u3000'})
        EXPECT_TRUE(isspace(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : {U'\u200b', U'\ufeff', U'\u180e', U'a', U'\0'})
        EXPECT_FALSE(isspace(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(isspace(std::string_view("\u3000 \x1c")));
    EXPECT_FALSE(isspace(std::string_view("")));

    EXPECT_EQ(strip("\u00a0 a b\x1f\u3000"), "a b");
    EXPECT_EQ(strip("\u200bx\u200b"), "\u200bx\u200b");
    EXPECT_EQ(lstrip("  a  "), "a  ");
    EXPECT_EQ(rstrip("  a  "), "  a");
    EXPECT_EQ(strip(" \t "), "");
    EXPECT_EQ(lstrip("vV12v", "vV"), "12v");
    EXPECT_EQ(rstrip("end...", "."), "end");
    EXPECT_EQ(strip("\u2014\u2014x\u2014", "\u2014"), "x");
    // Text with non-ASCII bytes is stripped from its two ends only; the ends
    // must match a decoding from the start, ill-formed bytes included (each
    // one a replacement, which is no space).
    for (std::string_view t :
         {"\u00a0\u00e9\u2003", "\u3000\u3000", "a\xc2\xa0", "a\xa0", "a\x80\x80\x80\x80\xc2\xa0",
          "\xe2\x80\xc2\xa0", "\xc2\xa0\xe3\x80", "\xe3\x80\x80\xa0", "\x80\xc2\xa0", "\xc2\xa0\x80",
          "x\xf0\x90\x80\x80 ", " \xed\xa0\x80 ", "\u2028x\u2029"})
        EXPECT_EQ(strip(t), rstrip(lstrip(t))) << testing::PrintToString(std::string(t));
    // Stripping white space or a set of characters from the end matches a
    // decoding from the start on the same texts, with a set that holds the
    // replacement too.
    const auto strip_end_from_start = [](std::string_view t, auto drop) {
        std::size_t pos = 0, end = 0;
        while (pos < t.size())
            if (!drop(decode_next(t, pos))) end = pos;
        return std::string(t.substr(0, end));
    };
    for (std::string_view t :
         {"\u00a0\u00e9\u2003", "\u3000\u3000", "a\xc2\xa0", "a\xa0", "a\x80\x80\x80\x80\xc2\xa0",
          "\xe2\x80\xc2\xa0", "\xc2\xa0\xe3\x80", "\xe3\x80\x80\xa0", "\x80\xc2\xa0", "\xc2\xa0\x80",
          "x\xf0\x90\x80\x80 ", " \xed\xa0\x80 ", "\u2028x\u2029", "title\uff1a:", "a\xe3\x80\uff1a", "\uff1a"}) {
        EXPECT_EQ(rstrip(t), strip_end_from_start(t, [](char32_t c) { return isspace(c); }))
            << testing::PrintToString(std::string(t));
        for (std::string_view set : {"\u00a0\u3000 ", ":\uff1a", "\ufffd\u00a0"}) {
            SCOPED_TRACE(testing::PrintToString(std::string(t)) + " " + testing::PrintToString(std::string(set)));
            const std::u32string cps = to_u32(set);
            EXPECT_EQ(rstrip(t, set),
                      strip_end_from_start(t, [&](char32_t c) { return cps.find(c) != std::u32string::npos; }));
            EXPECT_EQ(strip(t, set), rstrip(lstrip(t, set), set));
        }
    }

    EXPECT_EQ(split("  a \u00a0b\x1c\nc  "), (Strings{"a", "b", "c"}));
    EXPECT_EQ(split(" \u3000 "), Strings{});
    EXPECT_EQ(join(split("a \u2003 b\tc"), ""), "abc");
    EXPECT_EQ(split("a\u200bb"), Strings{"a\u200bb"});
}

TEST(WhiteSpace, SplitBySeparatorKeepsEmptyPieces) {
    EXPECT_EQ(split("a,,b", ","), (Strings{"a", "", "b"}));
    EXPECT_EQ(split("a, b, c", ", ", 1), (Strings{"a", "b, c"}));
    EXPECT_EQ(split("", ","), Strings{""});
    EXPECT_THROW(split("a", ""), ValueError);
}

TEST(WhiteSpace, SplitlinesBreaksAtEveryLineBoundary) {
    EXPECT_EQ(splitlines("a\nb\r\nc\rd\ve\ff\x1cg\x1dh\x1ei\u0085j\u2028k\u2029l"),
              (Strings{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}));
    EXPECT_EQ(splitlines("a\n\nb\n"), (Strings{"a", "", "b"}));
    EXPECT_EQ(splitlines("a\x1f" "b"), Strings{"a\x1f" "b"});  // unit separator is space, not a break
    EXPECT_EQ(splitlines("a\r\nb", true), (Strings{"a\r\n", "b"}));
    EXPECT_EQ(splitlines(""), Strings{});
}

TEST(Case, FullMappingInTheRootLocale) {
    EXPECT_EQ(lower("\u0130"), "i\u0307");  // İ -> i + combining dot above
    EXPECT_EQ(upper("stra\u00dfe"), "STRASSE");
    EXPECT_EQ(upper("\ufb01"), "FI");
    EXPECT_EQ(lower("\u039f\u0394\u039f\u03a3"), "\u03bf\u03b4\u03bf\u03c2");  // final sigma
    EXPECT_EQ(lower("I"), "i");                                                 // not Turkish
    EXPECT_EQ(upper("i"), "I");
    EXPECT_EQ(ascii_lower("\u00c9Thesis.DOCX"), "\u00c9thesis.docx");
    EXPECT_EQ(length(lower("\u0130")), 2u);
}

TEST(Properties, PerCodePointAndPerTextAsPython) {
    EXPECT_TRUE(isdigit(U'\u00b2'));  // superscript: Numeric_Type Digit
    EXPECT_TRUE(isdigit(U'\u2460'));  // circled one
    EXPECT_TRUE(isdigit(U'\u0663'));
    EXPECT_FALSE(isdigit(U'\u00bd'));  // a fraction is numeric only
    EXPECT_FALSE(isdigit(U'\u4e09'));
    EXPECT_TRUE(isnumeric(U'\u4e09'));
    EXPECT_FALSE(isdecimal(U'\u00b2'));
    EXPECT_TRUE(isdigit(std::string_view("12\u00b3")));
    EXPECT_FALSE(isdigit(std::string_view("")));
    EXPECT_FALSE(isdigit(std::string_view("1 2")));

    EXPECT_TRUE(isalpha(std::string_view("\u00e9\u4e2d\u02b0")));  // Ll, Lo, Lm
    EXPECT_FALSE(isalpha(std::string_view("e\u0301")));             // a combining mark is no letter
    EXPECT_TRUE(isalnum(std::string_view("a1\u00bd")));

    EXPECT_TRUE(isupper(std::string_view("ABC 12!")));
    EXPECT_FALSE(isupper(std::string_view("12!")));  // no cased character
    EXPECT_FALSE(isupper(std::string_view("ABc")));
    EXPECT_FALSE(isupper(std::string_view("A\u01c5")));  // title case Dž
    EXPECT_TRUE(islower(std::string_view("abc \u4e2d")));
    EXPECT_TRUE(islower(std::string_view("\u02b0a")));  // modifier letter with the Lowercase property
    EXPECT_FALSE(islower(std::string_view("")));
    EXPECT_TRUE(isupper(U'\u2160'));  // Roman numeral one: Uppercase, though not Lu
}

TEST(Replace, LiteralLeftToRightWithCount) {
    EXPECT_EQ(replace("aaa", "a", "b"), "bbb");
    EXPECT_EQ(replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace("aaa", "a", "b", 2), "bba");
    EXPECT_EQ(replace("\u00e9\u00e9", "", "-"), "-\u00e9-\u00e9-");
    EXPECT_EQ(replace("ab", "", "-", 2), "-a-b");
    EXPECT_EQ(replace("abc", "x", "y"), "abc");
    EXPECT_TRUE(startswith("thesis.docx", "the"));
    EXPECT_TRUE(endswith("thesis.docx", ".docx"));
    EXPECT_FALSE(endswith("x", ".docx"));
    EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(join(Strings{}, ", "), "");
}

TEST(Repr, QuotesAndEscapesAsPython) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"it's", "\"it's\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's \"x\"", "'it\\'s \"x\"'"},
        {"a\\b", "'a\\\\b'"},
        {"\t\n\r", "'\\t\\n\\r'"},
        {"\x01\x7f", "'\\x01\\x7f'"},
        {"\u00a0", "'\\xa0'"},
        {"\u00ad", "'\\xad'"},    // soft hyphen, Cf
        {"\u200b", "'\\u200b'"},  // zero-width space, Cf
        {"\u3000", "'\\u3000'"},  // ideographic space, Zs
        {"\u2028", "'\\u2028'"},
        {"\ue000", "'\\ue000'"},            // private use
        {"\U000e0001", "'\\U000e0001'"},    // language tag, Cf
        {"\U0010ffff", "'\\U0010ffff'"},    // unassigned
        {"caf\u00e9 \u4e2d \U0001f600", "'caf\u00e9 \u4e2d \U0001f600'"},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(repr(s), want);
    EXPECT_EQ(repr_optional(std::nullopt), "None");
    EXPECT_EQ(repr_optional(std::string("APA")), "'APA'");
}

TEST(Time, UtcTimestampInWholeSeconds) {
    EXPECT_EQ(utc_timestamp(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(utc_timestamp(1700000000), "2023-11-14T22:13:20Z");
    EXPECT_EQ(utc_timestamp_now().size(), 20u);
}

}  // namespace
}  // namespace mq::text

TEST(Counts, WordsAreRunsBetweenAnySpaceAndLettersAreAnyScript) {
    struct Case {
        std::string_view s;
        int words, letters;
    };
    for (const Case& c : {Case{"", 0, 0}, Case{"  Meta-analysis 1.  ", 2, 12}, Case{"a\u00A0b\tc\nd", 4, 4},
                          Case{"第1章 绪论", 2, 4}, Case{"--- 42 ---", 3, 0}}) {
        EXPECT_EQ(mq::text::count_words(c.s), c.words) << c.s;
        EXPECT_EQ(mq::text::count_letters(c.s), c.letters) << c.s;
    }
}
