/*
 * These tests hold Regex to Python's matching rules: Unicode-aware classes and case folding, named
 * groups, stepping over empty matches, and literal replacement text. Two small helpers run
 * finditer and flatten its matches to spans or strings, so a test can compare a whole scan in one
 * line. Offsets come in two units, bytes and code points, and the tests tell them apart with
 * non-ASCII subjects. Later tests cover malformed subjects, runaway backtracking, repeated runs of
 * one pattern and a pattern shared between threads.
 */
#include "core/regex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/errors.h"
#include "support/time_limit.h"

namespace mq {
namespace {

// "(start,end)" of every finditer match, in code points.
std::string spans(const Regex& re, std::string_view s) {
    std::string out;
    for (const Match& m : re.finditer(s))
        out += "(" + std::to_string(m.start_cp()) + "," + std::to_string(m.end_cp()) + ")";
    return out;
}

// Empty matches stay in the list as "", so a pattern that can match nothing adds entries.
std::vector<std::string> words(const Regex& re, std::string_view s) {
    std::vector<std::string> out;
    for (const Match& m : re.finditer(s)) out.push_back(m.str());
    return out;
}

TEST(Regex, NamedGroupsAndAbsentVersusEmptyGroups) {
    // The (?:...) groups capture nothing, so the numbers are pre = 1, num = 2 and suf = 3, and
    // group 4 is out of range.
    const Regex re(R"(^[\s\u00a0]*(?P<pre>(?:(?:page|p\.|第)\s*)?[-–—]?\s*)(?P<num>\d{1,3})(?P<suf>\s*(?:页|of|/)?\s*[-–—]?)[\s\u00a0]*$)",
                   RegexFlag::ignorecase);
    auto m = re.fullmatch("\u00a0PAGE \u2013 12 \u2013");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->str("pre"), "PAGE \u2013 ");
    EXPECT_EQ(m->group("num"), "12");
    EXPECT_EQ(m->str("suf"), " \u2013");
    EXPECT_EQ(m->group_index("num"), 2u);
    EXPECT_EQ(m->group_count(), 3u);
    // \d takes any Unicode decimal digit, here two Arabic-Indic ones; pre and suf then match as
    // empty.
    auto arabic = re.fullmatch("\u0661\u0662");
    ASSERT_TRUE(arabic);
    EXPECT_EQ(arabic->str("num"), "\u0661\u0662");
    // suf can take " of ", but nothing in the pattern can take the "30" after it.
    EXPECT_FALSE(re.fullmatch("page 12 of 30"));
    EXPECT_THROW(m->group("missing"), std::out_of_range);
    EXPECT_THROW(m->group(4), std::out_of_range);

    // (x)? takes no part in the match, so group 2 is absent and has no start, while (y*) does take
    // part and matches the empty string at the end.
    const Regex opt(R"((a)(x)?(y*))");
    auto o = opt.match("a");
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->has(2));
    EXPECT_EQ(o->group(2), std::nullopt);
    EXPECT_EQ(o->start(2), Match::npos);
    EXPECT_TRUE(o->has(3));
    EXPECT_EQ(o->group(3), std::string_view(""));
}

TEST(Regex, CaseInsensitiveMatchingIsUnicodeAware) {
    const Regex re("\u00e9l\u00e8ve", RegexFlag::ignorecase);
    EXPECT_TRUE(re.fullmatch("\u00c9L\u00c8VE"));
    EXPECT_FALSE(Regex("\u00e9l\u00e8ve").search("\u00c9L\u00c8VE"));
    EXPECT_TRUE(Regex("(?i)^toc\\s*(\\d)$").match("TOC 3"));
    // A scoped flag only covers its group.
    const Regex scoped(R"((?i:chapter)\s+[IVX]+\b)");
    EXPECT_TRUE(scoped.search("CHAPTER IV"));
    EXPECT_FALSE(scoped.search("CHAPTER iv"));
    EXPECT_TRUE(Regex("[a-z]+", RegexFlag::ignorecase).fullmatch("\u212a"));  // Kelvin sign folds to k
}

TEST(Regex, WhiteSpaceClassIsTheTextSet) {
    const Regex s(R"(\s)");
    // The separators U+001C to U+001F count as white space; the zero-width space, U+180E and the
    // byte order mark do not.
    EXPECT_TRUE(s.fullmatch("\x1c"));
    EXPECT_TRUE(s.fullmatch("\x1f"));
    EXPECT_TRUE(s.fullmatch("\u3000"));
    EXPECT_FALSE(s.fullmatch("\u200b"));
    EXPECT_FALSE(s.fullmatch("\u180e"));
    EXPECT_FALSE(s.fullmatch("\ufeff"));
    EXPECT_TRUE(Regex(R"(\S)").fullmatch("\u200b"));
    EXPECT_FALSE(Regex(R"(\S)").fullmatch("\x1d"));
    // Inside brackets, plain and negated.
    EXPECT_EQ(words(Regex(R"([\s\u00a0]+)"), "a\x1e\u00a0b c"), (std::vector<std::string>{"\x1e\u00a0", " "}));
    // The control character \x1c belongs to \s, so it ends the run "12" and "!" becomes a match of
    // its own.
    EXPECT_EQ(words(Regex(R"([^A-Za-z'\-\s]+)"), "ab-c 12\x1c!"), (std::vector<std::string>{"12", "!"}));
    // A double negative: everything that is neither non-space nor a line feed, which leaves white
    // space other than LF.
    EXPECT_EQ(words(Regex(R"([^\S\n]+)"), "a \t\nb\x1c"), (std::vector<std::string>{" \t", "\x1c"}));
    EXPECT_EQ(words(Regex(R"([\S\n]+)"), "a b\n c"), (std::vector<std::string>{"a", "b\n", "c"}));
}

TEST(Regex, WordCharactersAreLettersNumbersAndUnderscore) {
    // A combining mark is no word character, so it splits the name.
    EXPECT_EQ(words(Regex(R"(\w+)"), "Mu\u0308ller, K."), (std::vector<std::string>{"Mu", "ller", "K"}));
    // The code points are M, u, the mark, l, l, e, r. The mark at index 2 is no word character, so
    // there is a boundary on both sides of it, at 2 and at 3.
    EXPECT_EQ(spans(Regex(R"(\b)"), "Mu\u0308ller"), "(0,0)(2,2)(3,3)(7,7)");
    // A superscript two and a Roman numeral are numbers and so word characters, although \d does
    // not take the superscript.
    EXPECT_EQ(words(Regex(R"(\w+)"), "x_1 \u00b2\u2163 \u4e2d\u6587"), (std::vector<std::string>{"x_1", "\u00b2\u2163", "\u4e2d\u6587"}));
    EXPECT_EQ(words(Regex(R"([^\W\d]+)"), "ab12c_"), (std::vector<std::string>{"ab", "c_"}));
    EXPECT_EQ(words(Regex(R"(\d+)"), "1 \u0661\u0662 \u00b2"), (std::vector<std::string>{"1", "\u0661\u0662"}));
    EXPECT_FALSE(Regex(R"(\B)").search(""));
}

TEST(Regex, SearchMatchFullmatchAndLineRules) {
    const Regex re("b+");
    EXPECT_EQ(re.search("abbc")->start(), 1u);
    EXPECT_FALSE(re.match("abbc"));
    // The second argument moves the anchor: match must now begin at offset 1, the first b.
    EXPECT_TRUE(re.match("abbc", 1));
    EXPECT_FALSE(re.fullmatch("bbc"));
    EXPECT_TRUE(Regex("a|ab").fullmatch("ab"));  // backtracks to cover the whole text

    EXPECT_TRUE(Regex("a$").search("a\n"));  // $ before a final line feed
    EXPECT_FALSE(Regex(R"(a\Z)").search("a\n"));
    EXPECT_FALSE(Regex("a.c").search("a\nc"));
    EXPECT_TRUE(Regex("a.c").search("a\rc"));  // only LF is a line end
    EXPECT_TRUE(Regex("a.c", RegexFlag::dotall).search("a\nc"));
    // Because \r is neither a word character nor a line end, $ cannot match after "cd" and that
    // line drops out.
    EXPECT_EQ(words(Regex(R"(^\w+$)", RegexFlag::multiline), "ab\ncd\r\nef\n"), (std::vector<std::string>{"ab", "ef"}));
    // {,2} means zero to two, so five x's give 2 + 2 + 1 and then an empty match at the end.
    EXPECT_EQ(words(Regex("x{,2}"), "xxxxx"), (std::vector<std::string>{"xx", "xx", "x", ""}));
}

TEST(Regex, FinditerAndSubStepOverEmptyMatchesAsPython) {
    // After "x" at 2 to 3, an empty match is still allowed right where it ended, at 3.
    EXPECT_EQ(spans(Regex("x*"), "abxd"), "(0,0)(1,1)(2,3)(3,3)(4,4)");
    // An empty match does not advance the scan: position 0 is tried again for a non-empty match,
    // which finds "a".
    EXPECT_EQ(spans(Regex("|a"), "a"), "(0,0)(0,1)(1,1)");
    // The two dashes in a row are the replaced "x" and the empty match just before "d".
    EXPECT_EQ(Regex("x*").sub("-", "abxd"), "-a-b--d-");
    EXPECT_EQ(Regex("").sub("-", "\u00e9\u4e2d"), "-\u00e9-\u4e2d-");
    // The replacement is literal text.
    EXPECT_EQ(Regex(R"((\d+))").sub(R"([\1] & $1)", "a 12 b 3"), R"(a [\1] & $1 b [\1] & $1)");
    EXPECT_EQ(Regex(R"(\d)").sub("#", "1a2b3", 2), "#a#b3");
    // The literal is split after \x1c because a hex escape would otherwise swallow the following
    // "c" as another digit.
    EXPECT_EQ(Regex(R"(\s+)").subn(" ", "a \u00a0 b\x1c" "c"), std::make_pair(std::string("a b c"), std::size_t{2}));
    EXPECT_EQ(Regex(R"(\d+)").sub([](const Match& m) { return "<" + m.str() + ">"; }, "a1b22"), "a<1>b<22>");
    // Offsets in bytes and in code points.
    auto m = Regex("\u4e2d").search("\u00e9\u00e9\u4e2d");
    ASSERT_TRUE(m);
    // Each é takes two bytes in UTF-8, so the third character starts at byte 4 but at code point
    // 2.
    EXPECT_EQ(m->start(), 4u);
    EXPECT_EQ(m->start_cp(), 2u);
    EXPECT_EQ(m->end_cp(), 3u);
}

TEST(Regex, PythonPatternSyntax) {
    EXPECT_TRUE(Regex(R"(\u00e9\U0001F600)").fullmatch("\u00e9\U0001f600"));
    EXPECT_TRUE(Regex(R"([\u4e00-\u9fff]+)").fullmatch("\u4e2d\u6587"));
    EXPECT_TRUE(Regex(R"((?P<a>x)(?P=a))").fullmatch("xx"));
    // The lookahead demands a digit somewhere in the label, so "3a" passes where a plain word
    // would not.
    EXPECT_TRUE(Regex(R"(^(?:table|fig\.)\s*(?=[0-9a-z]*\d)[0-9a-z]+\b)", RegexFlag::ignorecase).search("Fig. 3a"));
    // A "]" placed first in a class is a literal member, not the end of the class.
    EXPECT_TRUE(Regex("[]a]+").fullmatch("]a"));
    EXPECT_TRUE(Regex("[[a]+").fullmatch("[a"));
    const std::string odd = "a.b*c(d)[e]\\f$ \u00e9";
    EXPECT_TRUE(Regex(Regex::escape(odd)).fullmatch(odd));
    EXPECT_THROW(Regex("(unclosed"), ValueError);
    EXPECT_THROW(Regex("[a"), ValueError);
}

TEST(Regex, InvalidSubjectIsAnErrorNotANoMatch) {
    EXPECT_THROW(Regex("a").search("a\xff"), ValueError);
    // The whole subject is checked, even where an anchored match reads only
    // its start, and by every entry point.
    const std::string bad_tail = std::string(40, 'a') + "\xc3";
    EXPECT_THROW(Regex("a").match(bad_tail), ValueError);
    EXPECT_THROW(Regex("b").finditer(bad_tail), ValueError);
    EXPECT_THROW(Regex("a").sub([](const Match&) { return std::string("b"); }, bad_tail), ValueError);
    EXPECT_EQ(Regex("a+").match(std::string(40, 'a'))->str(0), std::string(40, 'a'));
}

TEST(Regex, MatchLimitCountsAsNoMatchAndDoesNotHang) {
    const std::string subject = std::string(40, 'a') + "!";
    const auto t0 = std::chrono::steady_clock::now();
    // Forty a's can be divided among the nested repeats in exponentially many ways, and the "!"
    // makes each of them fail.
    EXPECT_FALSE(Regex("(a+)+$").search(subject));
    EXPECT_TRUE(Regex("(a+)+!").search(subject));  // the same shape matches where it can
    // The group may repeat zero times, so an empty match at the very end exists even though "!"
    // blocks the earlier text.
    EXPECT_TRUE(Regex(R"((\w+\s?)*$)").finditer(std::string(5, 'w') + " !").size() > 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, mq::testing::time_limit(std::chrono::seconds(5)));

    // A long but sound text still matches the heavy reference pattern.
    const Regex apa(R"(^\s*(?P<authors>.+?)\s*\((?P<year>\d{4}(?:[-/]\d{1,4})?)\)\.\s*(?P<title>.+?)\.\s*(?P<rest>.+?)\s*\.?$)");
    std::string entry;
    for (int i = 0; i < 500; ++i) entry += "Smith, J., ";
    entry += "Lee, K. (2019/2020). A title. Journal, 1(2), 3-4.";
    // The lazy authors group has to grow across 500 names of 11 characters, 5,500 in all, before
    // it reaches the year, so a match limit set too low would lose this match.
    auto m = apa.match(entry);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->str("year"), "2019/2020");
    EXPECT_EQ(m->str("title"), "A title");
    // The last full stop goes to the optional \.? and is not part of rest.
    EXPECT_EQ(m->str("rest"), "Journal, 1(2), 3-4");
}

// A search whose backtracking outgrows the compiled code's small stack is
// still answered (by the interpreter), not reported as a failure.
TEST(Regex, DeepSearchBeyondTheCompiledStackStillMatches) {
    const std::string subject = std::string(20000, 'a') + "x";
    auto m = Regex("(a|b)*x").search(subject);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->end(), subject.size());
}

// A pattern runs interpreted at first and as machine code once it has run
// often; every way of running it keeps its answers across the change, the
// anchored ways their anchoring.
TEST(Regex, AnswersStayTheSameAsAPatternRunsOften) {
    const Regex re(R"(b+(c)?)");
    const Regex runaway("(a+)+$");
    const std::string no_end = std::string(40, 'a') + "!";
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(re.search("abbc")->str(0), "bbc");
        // Offset 3 is the "c", with no b from there on.
        EXPECT_EQ(re.search("abbc", 3), std::nullopt);
        EXPECT_FALSE(re.match("abbc"));
        EXPECT_EQ(re.match("abbc", 1)->str(1), "c");
        EXPECT_FALSE(re.fullmatch("bbcx"));
        EXPECT_EQ(re.fullmatch("bb")->group(1), std::nullopt);
        EXPECT_EQ(spans(re, "bxbcb"), "(0,1)(2,4)(4,5)");
        EXPECT_EQ(re.sub("-", "abxbc"), "a-x-");
        // Each of these searches backtracks heavily before it gives up, so they stop after 40
        // rounds to keep the test short.
        if (i < 40) {  // a few runs past the change
            EXPECT_FALSE(runaway.search(no_end));
        }
    }
}

const LazyRegex kLazy{R"(^(?P<n>\d+)\.)"};

TEST(Regex, LazyPatternCompilesOnceAcrossThreads) {
    std::vector<std::thread> threads;
    std::vector<const Regex*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Each thread writes its own element of a vector sized beforehand, so no lock is
            // needed; i is captured by value because the loop goes on changing it.
            seen[i] = &kLazy.get();
            EXPECT_EQ(kLazy->match("12. x")->str("n"), "12");
        });
    for (auto& t : threads) t.join();
    // Equal addresses show that all threads got the same Regex object.
    for (const Regex* r : seen) EXPECT_EQ(r, seen[0]);
}

}  // namespace
}  // namespace mq
