#include "engine/policy/reference_checks.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <unicode/ucol.h>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::policy {

namespace {

// "(2020)", "(2020a)", and a date with its year first: "(2010, July 31)".
const LazyRegex YEAR_PAREN_RE{R"(\(\s*\d{4}[a-z]?(?:,\s*[^()]{1,30}?)?\s*\))"};
const LazyRegex AUTHOR_INITIALS_RE{R"(^[A-Z][a-z]+,\s+[A-Z]\.?)", RegexFlag::multiline};
const LazyRegex CAPITAL_START_RE{R"(^[A-Z])", RegexFlag::multiline};
const LazyRegex NUMBERED_START_RE{R"(^\s*\[\s*\d+\s*\])"};
const LazyRegex YEAR_RE{R"(\b(19|20)\d{2}\b)"};
// "and" between author names: after a comma, the next words are an
// author's name in one of the forms entries write, perhaps after a surname
// particle: "Jones, K." (surname, initial), "K. Jones" (initials, surname)
// or "Jones K" (surname, bare initials); without a comma, a name set as
// initials and surname ("N. Cristianini and J. Shawe-Taylor"); between two
// full names ("Kerry L. Lee, and Daniel B. Mark", "Xiong Jiao, and Ying
// Wang"); and after an entry's first author set surname first ("Tversky,
// Amos, and Daniel Kahneman"). A title's ", and Other Stories" or a publisher's ", and Company"
// is no connector.
const LazyRegex AND_CONNECTOR_RE{
    R"(,\s+(?i:and)\s+(?:(?:van|von|de|der|del|da|di|du|dos|le|la)\s+)?)"
    R"((?:\p{Lu}[\p{L}'\x{2019}\-]*,\s+\p{Lu}\.)"
    R"(|\p{Lu}\.(?:\s*-?\p{Lu}\.)*\s+(?:(?:van|von|de|der|del|da|di|du|dos|le|la)\s+)?\p{Lu}\p{L})"
    R"(|\p{Lu}[\p{L}'\x{2019}\-]*\s+\p{Lu}{1,3}(?![\p{L}\p{N}])))"
    R"(|[\p{L}.]\s+(?i:and)\s+\p{Lu}\.(?:\s*-?\p{Lu}\.)*\s+(?:(?:van|von|de|der|del|da|di|du|dos|le|la)\s+)?\p{Lu}\p{Ll})"
    R"(|\p{Lu}\p{Ll}+(?:\s+\p{Lu}\.)*\s+\p{Lu}[\p{L}'\x{2019}\-]+,\s+(?i:and)\s+)"
    R"(\p{Lu}\p{Ll}+(?:\s+\p{Lu}\.)*\s+\p{Lu}[\p{L}'\x{2019}\-]+(?!\p{L}))"
    R"(|^\s*(?:\[\d+\]\s*)?\p{Lu}[\p{L}'\x{2019}\-]+,\s+\p{Lu}\p{Ll}+(?:\s+\p{Lu}\p{Ll}+)?(?:\s+\p{Lu}\.)?,\s+)"
    R"((?i:and)\s+\p{Lu}\p{Ll}+(?:\s+\p{Lu}\.)*\s+\p{Lu}[\p{L}'\x{2019}\-]+)"};
const LazyRegex SORT_PREFIX_RE{R"(^[\s\d\.\(\)\-–—]+)"};
const LazyRegex SORT_BRACKET_RE{R"(^\[\s*\d+\s*\]\s*)"};
// Quotation marks and brackets before a title or a name.
const LazyRegex SORT_QUOTE_RE{R"(^[\s"'\x{201C}\x{201D}\x{2018}\x{2019}\x{00AB}\x{300C}\[(]+)"};
// A surname particle or an article a reader may sort past.
const LazyRegex SORT_PARTICLE_RE{
    R"(^(?:(?:van|von|de|der|den|del|della|da|di|du|dos|das|le|la|ten|ter|al|el)\s+)+|^(?:the|a|an)\s+)",
    RegexFlag::ignorecase};
// An entry by the author of the entry above it, its name set as a rule
// ("---. Title", "———, ed. Title").
const LazyRegex SORT_REPEAT_RE{R"(^\s*(?:[-\x{2013}\x{2014}_]\s*){3,}[.,]?)"};
// Where a surname ends: its comma, the year in parentheses, or a full stop.
const LazyRegex SORT_SURNAME_END_RE{R"([,(.])"};

std::string bracket(std::string_view style) { return "[" + std::string(style) + "] "; }

std::string joined(const std::vector<std::string>& entries) { return text::join(entries, "\n"); }

std::string count(std::size_t n) { return std::to_string(n); }

std::string display_style(std::optional<std::string_view> style) {
    if (!style) return "";
    const std::string norm = text::lower(text::strip(*style));
    if (norm.empty() || norm == "other" || norm == "none") return "";
    return std::string(*style);
}

const RefCheck* find_check(std::string_view name) {
    for (const RefCheck& c : REF_CHECKS)
        if (c.name == name) return &c;
    return nullptr;
}

// The part of an entry before its first "(", first year or first opening
// quotation mark (where an IEEE or MLA title starts).
std::string_view author_segment(std::string_view entry) {
    std::size_t cut = std::min({entry.find('('), entry.find("\u201c"), entry.find('"')});
    if (const auto m = YEAR_RE->search(entry)) cut = std::min(cut, m->start());
    return cut == std::string_view::npos ? entry : entry.substr(0, cut);
}

}  // namespace

RefCheckResult chk_has_year_paren(const std::vector<std::string>& entries, std::string_view style) {
    if (YEAR_PAREN_RE->search(joined(entries)))
        return {Severity::pass,
                bracket(style) + "Detected author-year form with '(year)' (" + count(entries.size()) + " entries)"};
    return {Severity::warn, bracket(style) + "No author-year '(year)' pattern detected; please verify reference format"};
}

RefCheckResult chk_author_year_order(const std::vector<std::string>& entries, std::string_view style) {
    if (AUTHOR_INITIALS_RE->search(joined(entries)))
        return {Severity::pass, bracket(style) + "Entry start matches author-year form"};
    return {Severity::info,
            bracket(style) + "Entry does not start with typical 'Author, Initials'; please verify manually"};
}

RefCheckResult chk_author_title_order(const std::vector<std::string>& entries, std::string_view style) {
    if (CAPITAL_START_RE->search(joined(entries)))
        return {Severity::pass,
                bracket(style) + "Works Cited format roughly matches (" + count(entries.size()) + " entries)"};
    return {Severity::warn,
            bracket(style) + "Entries do not start with a capital letter; please verify Works Cited format"};
}

RefCheckResult chk_author_title_place_order(const std::vector<std::string>& entries, std::string_view style) {
    return {Severity::info, bracket(style) + count(entries.size()) +
                                " bibliographic entries detected; please verify 'Author. Title. Place: Publisher, Year.'"};
}

RefCheckResult chk_numbered_ref(const std::vector<std::string>& entries, std::string_view style) {
    const auto k = std::count_if(entries.begin(), entries.end(),
                                 [](const std::string& e) { return NUMBERED_START_RE->match(e).has_value(); });
    if (k > 0)
        return {Severity::pass, bracket(style) + "Numbered form matches (" + count(static_cast<std::size_t>(k)) + "/" +
                                    count(entries.size()) + " entries start with [n])"};
    return {Severity::warn, bracket(style) + "No numbered [n] form detected; please verify reference format"};
}

Finding check_reference(std::optional<std::string_view> style, const std::vector<std::string>& entries,
                        const specs::StyleSpec* spec, std::string_view source) {
    const std::string shown = display_style(style);
    const std::string n = count(entries.size());
    Finding f{.dimension = "reference", .severity = Severity::info, .message = "", .source = std::string(source)};
    if (entries.empty()) {
        f.severity = Severity::warn;
        f.message = "No reference entries detected (missing References / Bibliography / Works Cited section)";
        f.expected = shown;
        f.actual = "0 entries";
        return f;
    }
    const std::vector<std::string> no_checks;
    const std::vector<std::string>& names = spec ? spec->reference.checks : no_checks;
    if (!names.empty()) {
        std::optional<RefCheckResult> worst;
        for (const std::string& name : names) {
            const RefCheck* check = find_check(name);
            if (!check) continue;
            RefCheckResult r = check->fn(entries, shown);
            if (!worst || severity_rank(r.severity) > severity_rank(worst->severity)) worst = std::move(r);
        }
        f.expected = shown;
        f.actual = n + " entries";
        if (worst) {
            f.severity = worst->severity;
            f.message = std::move(worst->message);
        } else {
            f.message = bracket(shown) + n + " entries detected; please verify manually.";
        }
        return f;
    }
    if (shown.empty()) {
        f.message =
            "Reference style not specified \u2014 reference entries were NOT checked. Choose APA, MLA or IEEE to have "
            "them checked";
        f.actual = n + " entries found";
    } else {
        f.message = "Reference style " + shown + " has no built-in entry checks; " + n +
                    " entries were found \u2014 please verify them manually against your school template";
        f.actual = n + " entries";
    }
    return f;
}

std::vector<Finding> apa_reference_content_hints(const std::vector<std::string>& entries,
                                                 const std::vector<bool>& italics) {
    std::vector<Finding> hints;
    const bool any_year = std::any_of(entries.begin(), entries.end(),
                                      [](const std::string& e) { return YEAR_RE->search(e).has_value(); });
    const bool any_italic = std::find(italics.begin(), italics.end(), true) != italics.end();
    if (entries.size() >= 2 && any_year && !any_italic) {
        hints.push_back({.dimension = "reference",
                         .severity = Severity::info,
                         .message = "Reference italics",
                         .expected = "Journal names and book/report titles should be italicized (APA 7th \u00a76.22 / 10.1)",
                         .actual = "No italicized text found in any reference entry; verify journal names and book "
                                   "titles are italicized",
                         .source = "spec"});
    }
    const auto c = std::count_if(entries.begin(), entries.end(), [](const std::string& e) {
        return AND_CONNECTOR_RE->search(author_segment(e)).has_value();
    });
    if (c >= 1) {
        hints.push_back({.dimension = "reference",
                         .severity = Severity::info,
                         .message = "Reference author connector",
                         .expected = "Use '&' before the last author (APA 7th \u00a79.7), e.g. 'Smith, J., & Jones, K.'",
                         .actual = count(static_cast<std::size_t>(c)) + " entr" + (c == 1 ? "y" : "ies") +
                                   " use 'and' between authors instead of '&'",
                         .source = "spec"});
    }
    return hints;
}

std::optional<Finding> apa_bold_entries(const std::vector<bool>& bold) {
    const auto n = static_cast<std::size_t>(std::count(bold.begin(), bold.end(), true));
    if (n == 0) return std::nullopt;
    return Finding{.dimension = "reference",
                   .severity = Severity::warn,
                   .message = "Reference entries in bold",
                   .expected = "Reference entries in plain text, not bold (APA 7th)",
                   .actual = count(n) + " of " + count(bold.size()) + " entries are bold",
                   .source = "spec"};
}

namespace {

// The readings of an entry a reader may sort it by: the surname as written
// and, where it opens with a particle ("van", "de") or an article ("The"),
// the surname without it; each the surname, then the rest of the entry.
std::vector<std::pair<std::string, std::string>> sort_readings(const std::string& entry) {
    std::string t = SORT_PREFIX_RE->sub("", text::strip(entry), 1);
    t = SORT_BRACKET_RE->sub("", t, 1);
    t = SORT_QUOTE_RE->sub("", t, 1);
    auto split = [](const std::string& s) {
        const std::optional<Match> m = SORT_SURNAME_END_RE->search(s);
        const std::size_t at = m ? m->start() : s.size();
        return std::pair{s.substr(0, at), s.substr(at)};
    };
    std::vector<std::pair<std::string, std::string>> out{split(t)};
    if (const std::optional<Match> m = SORT_PARTICLE_RE->match(t)) out.push_back(split(t.substr(m->end())));
    return out;
}

// Compares as a reader does: letter case, accents and punctuation aside.
class ReaderOrder {
  public:
    ReaderOrder() {
        UErrorCode status = U_ZERO_ERROR;
        coll_ = ucol_open("", &status);
        if (U_FAILURE(status)) {
            coll_ = nullptr;
            return;
        }
        ucol_setStrength(coll_, UCOL_PRIMARY);
        ucol_setAttribute(coll_, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
    }
    ~ReaderOrder() {
        if (coll_) ucol_close(coll_);
    }
    ReaderOrder(const ReaderOrder&) = delete;
    ReaderOrder& operator=(const ReaderOrder&) = delete;
    // -1, 0 or 1.
    int compare(const std::string& a, const std::string& b) const {
        if (!coll_) return a < b ? -1 : a == b ? 0 : 1;
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = ucol_strcollUTF8(coll_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                    static_cast<int32_t>(b.size()), &status);
        if (U_FAILURE(status)) return a < b ? -1 : a == b ? 0 : 1;
        return r == UCOL_LESS ? -1 : r == UCOL_EQUAL ? 0 : 1;
    }

  private:
    UCollator* coll_ = nullptr;
};

}  // namespace

bool is_sorted_alphabetically(const std::vector<std::string>& entries) {
    if (entries.size() < 2) return true;
    const ReaderOrder order;
    std::vector<std::vector<std::pair<std::string, std::string>>> readings;
    readings.reserve(entries.size());
    for (const std::string& e : entries) {
        // A stray mark or letter under the list ("s", ".") is no entry to sort.
        std::size_t letters = 0;
        std::size_t pos = 0;
        while (pos < e.size() && letters < 2)
            if (text::isalpha(text::decode_next(e, pos))) ++letters;
        if (letters < 2) continue;
        // "---." files the entry with the one above it, under the same name.
        if (SORT_REPEAT_RE->match(e) && !readings.empty()) {
            readings.push_back(readings.back());
            continue;
        }
        readings.push_back(sort_readings(e));
    }
    // Each neighbouring pair is in order by some reading of each.
    for (std::size_t i = 1; i < readings.size(); ++i) {
        bool in_order = false;
        for (const auto& [a_name, a_rest] : readings[i - 1])
            for (const auto& [b_name, b_rest] : readings[i]) {
                const int by_name = order.compare(a_name, b_name);
                if (by_name < 0 || (by_name == 0 && order.compare(a_rest, b_rest) <= 0)) in_order = true;
            }
        if (!in_order) return false;
    }
    return true;
}

}  // namespace mq::engine::policy
