/*
 * Counts citations by reference number: patterns find a bracketed, parenthesised or superscript
 * number list, and a match counts only if its numbers fit the reference list. Both entry points
 * return zero counts for an empty reference list and otherwise run the text through scan_text,
 * which adds to the caller's NumberCitations. Superscript set by run formatting is invisible in
 * plain text, so the paragraph walk looks for it in a second pass over the runs.
 */
#include "engine/structure/number_citations.h"

#include <charconv>
#include <exception>
#include <optional>
#include <unordered_set>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"

namespace mq::engine::structure {

namespace {

// A list of numbers and ranges: "2", "1–5", "3, 7", "1,3-5".
#define MQ_NUMBER_LIST R"(\d{1,4}(?:\s*[\x{2013}\x{2014}\-]\s*\d{1,4})?(?:\s*[,;]\s*\d{1,4}(?:\s*[\x{2013}\x{2014}\-]\s*\d{1,4})?)*)"
// The number list's inner groups do not capture, so group 1 is the whole list without its
// brackets: "[1–5]" gives "1–5".
const LazyRegex BRACKET_RE{R"(\[\s*()" MQ_NUMBER_LIST R"()\s*\])"};
const LazyRegex PAREN_RE{R"(\(\s*()" MQ_NUMBER_LIST R"()\s*\))"};
const LazyRegex SUPERSCRIPT_RE{R"(^\s*()" MQ_NUMBER_LIST R"()\s*$)"};
#undef MQ_NUMBER_LIST
const LazyRegex NUMBER_RE{R"(\d+)"};
// Words before a parenthesised number that make it number something else.
const LazyRegex NOT_A_CITATION_RE{
    R"((?:equations?|eqs?\.?|formulas?|steps?|stages?|cases?|conditions?|items?|rules?|hypothes[ie]s|no\.?)\s*$)",
    RegexFlag::ignorecase};
// What a superscript citation follows: end punctuation or a word of three
// letters or more; a unit ("m²", "cm2") or a variable ("x²") is no citation.
const LazyRegex CITING_END_RE{R"((?:[.,;:)\]"\x{201D}\x{2019}]|\p{L}{3,})$)"};
const LazyRegex UNICODE_SUPERSCRIPT_RE{R"([\x{00B9}\x{00B2}\x{00B3}\x{2070}\x{2074}-\x{2079}]+)"};

// Every number of a citation is one of the list's.
bool in_range(std::string_view numbers, std::size_t count) {
    bool any = false;
    // Only written numbers are tested, so "1–5" checks 1 and 5. With 10 entries, "3, 12" fails as
    // a whole because of the 12.
    for (const Match& m : NUMBER_RE->finditer(numbers)) {
        const std::string_view digits = *m.group();
        std::size_t value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || value < 1 || value > count) return false;
        any = true;
    }
    return any;
}

// Unicode superscript digits as ASCII digits.
std::string to_digits(std::string_view s) {
    // A digit's position here is its value, so the order must stay: "¹²" is found at 1 and 2 and
    // becomes "12".
    static constexpr std::u32string_view SUPERS = U"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    std::string out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t at = SUPERS.find(text::decode_next(s, pos));
        if (at != std::u32string_view::npos) out += static_cast<char>('0' + at);
    }
    return out;
}

void note(NumberCitations& out, int NumberCitations::*kind, std::string_view written) {
    ++(out.*kind);
    if (out.example.empty()) out.example = text::strip(written);
}

void scan_text(std::string_view t, std::size_t count, NumberCitations& out) {
    // Brackets are scanned first, so where one text holds both "(1)" and "[2]", the example kept
    // is "[2]".
    for (const Match& m : BRACKET_RE->finditer(t))
        if (in_range(*m.group(1), count)) note(out, &NumberCitations::bracketed, *m.group());
    for (const Match& m : PAREN_RE->finditer(t)) {
        if (!in_range(*m.group(1), count)) continue;
        const std::string before = text::strip(t.substr(0, m.start()));
        if (before.empty() || NOT_A_CITATION_RE->search(before)) continue;
        note(out, &NumberCitations::parenthesised, *m.group());
    }
    for (const Match& m : UNICODE_SUPERSCRIPT_RE->finditer(t)) {
        // The text before is not stripped, so the digits must directly follow the word or
        // punctuation.
        if (!CITING_END_RE->search(t.substr(0, m.start()))) continue;
        if (!in_range(to_digits(*m.group()), count)) continue;
        note(out, &NumberCitations::superscript, *m.group());
    }
}

bool superscript_run(const docx::Run& run) {
    return run.element().child(docx::w("rPr")).child(docx::w("vertAlign")).attr(docx::w("val")) == "superscript";
}

}  // namespace

NumberCitations number_citations_in_text(std::string_view text, std::size_t entry_count) {
    NumberCitations out;
    if (entry_count > 0) scan_text(text, entry_count, out);
    return out;
}

NumberCitations find_number_citations(const std::vector<docx::Paragraph>& paras, const ReferenceSection& section,
                                      std::size_t entry_count) {
    NumberCitations out;
    if (entry_count == 0) return out;
    std::unordered_set<int> list(section.entries.begin(), section.entries.end());
    list.insert(section.continuations.begin(), section.continuations.end());
    if (section.heading) list.insert(*section.heading);
    // Everything strictly between these bounds is skipped, even paragraphs the section does not
    // list, such as empty ones. With neither heading nor entries both are -1 and nothing is
    // skipped.
    const int first = section.heading ? *section.heading : section.entries.empty() ? -1 : section.entries.front();
    const int last = section.entries.empty() ? first : section.entries.back();
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const int index = static_cast<int>(i);
        if (list.contains(index) || (index > first && index < last)) continue;
        // Caught per paragraph, so one failure does not stop the scan of the rest.
        try {
            const docx::Paragraph& para = paras[i];
            scan_text(para.text(), entry_count, out);
            std::string before;  // the paragraph's text ahead of the run
            for (const docx::Run& run : para.runs()) {
                const std::string t = run.text();
                // The whole run must be a number list: "2,3" after "model" counts once, "2" after
                // "cm" does not. A raised "[2]" does not match here, so it is not counted twice.
                if (superscript_run(run) && CITING_END_RE->search(before))
                    if (const std::optional<Match> m = SUPERSCRIPT_RE->match(t); m && in_range(*m->group(1), entry_count))
                        note(out, &NumberCitations::superscript, t);
                // Added after the test, so the run never serves as its own context.
                before += t;
            }
        } catch (const std::exception&) {
            // An unreadable paragraph cites nothing.
        }
    }
    return out;
}

}  // namespace mq::engine::structure
