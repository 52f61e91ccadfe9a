#include "engine/policy/reference_checks.h"

#include <algorithm>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::policy {

namespace {

const LazyRegex YEAR_PAREN_RE{R"(\(\s*\d{4}\s*\))"};
const LazyRegex AUTHOR_INITIALS_RE{R"(^[A-Z][a-z]+,\s+[A-Z]\.?)", RegexFlag::multiline};
const LazyRegex CAPITAL_START_RE{R"(^[A-Z])", RegexFlag::multiline};
const LazyRegex NUMBERED_START_RE{R"(^\s*\[\s*\d+\s*\])"};
const LazyRegex YEAR_RE{R"(\b(19|20)\d{2}\b)"};
// ", and" between author names: the next words are an author's name in one
// of the forms entries write, perhaps after a surname particle: "Jones, K."
// (surname, initial), "K. Jones" (initials, surname) or "Jones K" (surname,
// bare initials). A title's ", and Other Stories" or a publisher's ", and
// Company" is no connector.
const LazyRegex AND_CONNECTOR_RE{
    R"(,\s+(?i:and)\s+(?:(?:van|von|de|der|del|da|di|du|dos|le|la)\s+)?)"
    R"((?:\p{Lu}[\p{L}'\x{2019}\-]*,\s+\p{Lu}\.)"
    R"(|\p{Lu}\.(?:\s*-?\p{Lu}\.)*\s+(?:(?:van|von|de|der|del|da|di|du|dos|le|la)\s+)?\p{Lu}\p{L})"
    R"(|\p{Lu}[\p{L}'\x{2019}\-]*\s+\p{Lu}{1,3}(?![\p{L}\p{N}])))"};
const LazyRegex SORT_PREFIX_RE{R"(^[\s\d\.\(\)\-–—]+)"};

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

bool is_sorted_alphabetically(const std::vector<std::string>& entries) {
    if (entries.size() < 2) return true;
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const std::string& e : entries)
        keys.push_back(text::lower(SORT_PREFIX_RE->sub("", text::strip(e), 1)));
    // UTF-8 byte order is code point order.
    return std::is_sorted(keys.begin(), keys.end());
}

}  // namespace mq::engine::policy
