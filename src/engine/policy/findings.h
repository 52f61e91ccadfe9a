// The result of a check and the contract between checking and fixing.
//
// A check makes an ordered sequence of `Finding`s; a finding that the fixer
// may act on carries a `FixAction`. The fixer works only from those actions
// and never decides on its own what to change, so what a report calls wrong
// and what a fix changes cannot drift apart. The same records feed the
// reports, the JSON output and the window.
//
// All names live in namespace mq::engine.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace mq::engine {

// The severity scale, lowest first; the underlying value is the rank.
enum class Severity : int {
    pass = 0,  // the requirement is met
    info = 1,  // advisory, unreadable, or would need the text to change
    warn = 2,  // a deviation that should be corrected
    fail = 3,  // a clear violation
};

// Severity word and rank, lowest first ("pass" 0, "info" 1, "warn" 2, "fail" 3).
inline constexpr std::array<std::pair<std::string_view, int>, 4> SEVERITY_ORDER{{
    {"pass", 0},
    {"info", 1},
    {"warn", 2},
    {"fail", 3},
}};

constexpr int severity_rank(Severity s) noexcept { return static_cast<int>(s); }

// "pass", "info", "warn" or "fail".
std::string_view severity_name(Severity s) noexcept;

// The severity of one of the four words (exact text); absent otherwise.
std::optional<Severity> parse_severity(std::string_view word) noexcept;

// The higher of two severities; the first one on a tie.
constexpr Severity worse(Severity a, Severity b) noexcept { return severity_rank(b) > severity_rank(a) ? b : a; }

// What the fixer may change for one dimension.
struct FixAction {
    // The fixer's action name: "margins", "font", "heading", "title_page_layout", ...
    std::string dimension;
    // The target value of that dimension (none, flag, int, float, text or a
    // map of such values), shown in previews and reports.
    mq::Value value{};
    std::string note{};
    // Heading levels the fix is limited to (dimension "heading" only);
    // empty: no particular level.
    std::vector<int> levels{};

    friend bool operator==(const FixAction&, const FixAction&) = default;
};

// One check result.
struct Finding {
    // The requirement judged: a TargetProfile field name, a page key or the
    // name of a check ("margins", "heading", "page_number", ...).
    std::string dimension;
    Severity severity = Severity::pass;
    // Short English title, such as "Body font size".
    std::string message;
    // The requirement in words.
    std::string expected{};
    // What the document has, in words.
    std::string actual{};
    // Origin tag of the requirement ("spec", "school", "user", "ai_import",
    // ...), or "doc" / "document" for an observation about the paper.
    std::string source{};
    // The fix this finding authorises.
    std::optional<FixAction> fix{};

    friend bool operator==(const Finding&, const Finding&) = default;
};

// Findings per severity, always all four.
struct SeverityCounts {
    std::size_t pass = 0;
    std::size_t info = 0;
    std::size_t warn = 0;
    std::size_t fail = 0;

    std::size_t count(Severity s) const noexcept;
    std::size_t& count(Severity s) noexcept;
    // ("pass", n), ("info", n), ("warn", n), ("fail", n), in this order.
    std::array<std::pair<std::string_view, std::size_t>, 4> entries() const noexcept;

    friend bool operator==(const SeverityCounts&, const SeverityCounts&) = default;
};

// Counts the findings per severity; zero for a severity none has.
SeverityCounts summarize(const std::vector<Finding>& findings) noexcept;

// Display word of each alignment value.
struct AlignLabel {
    std::string_view value;
    std::string_view label;
};
inline constexpr std::array<AlignLabel, 4> ALIGN_LABEL{{
    {"left", "Left"},
    {"justify", "Justified"},
    {"center", "Center"},
    {"right", "Right"},
}};

// The ALIGN_LABEL label of `value`; absent for any other word.
std::optional<std::string_view> align_label(std::string_view value) noexcept;
// The label, or the value itself when it has none.
std::string align_label_or_value(std::string_view value);

// Example shown for each heading numbering style.
struct NumberPrefixHint {
    std::string_view style;
    std::string_view example;
};
inline constexpr std::array<NumberPrefixHint, 6> NUMBER_PREFIX_HINT{{
    {"roman", "I., II., III."},
    {"upper_letter", "A., B., C."},
    {"number", "1., 2., 3."},
    {"number_paren", "1), 2), 3)"},
    {"lower_letter", "a), b), c)"},
    {"lower_roman", "i), ii), iii)"},
}};

// The example of a numbering style; absent for a style the table lacks.
std::optional<std::string_view> number_prefix_hint(std::string_view style) noexcept;

}  // namespace mq::engine
