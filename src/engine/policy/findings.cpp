/*
 * Turns severities, alignment values and numbering styles into display words, reads severities
 * back from words, and tallies findings. Lookups by word scan the header's constant tables for an
 * exact, case-sensitive match.
 */
#include "engine/policy/findings.h"

namespace mq::engine {

std::string_view severity_name(Severity s) noexcept {
    switch (s) {
        case Severity::pass: return "pass";
        case Severity::info: return "info";
        case Severity::warn: return "warn";
        case Severity::fail: return "fail";
    }
    return "pass";
}

std::optional<Severity> parse_severity(std::string_view word) noexcept {
    // The cast relies on each rank in the table equalling its enumerator's value: "warn" gives 2,
    // which is Severity::warn.
    for (const auto& [name, rank] : SEVERITY_ORDER)
        if (name == word) return static_cast<Severity>(rank);
    return std::nullopt;
}

std::size_t SeverityCounts::count(Severity s) const noexcept {
    switch (s) {
        case Severity::pass: return pass;
        case Severity::info: return info;
        case Severity::warn: return warn;
        case Severity::fail: return fail;
    }
    return 0;
}

std::size_t& SeverityCounts::count(Severity s) noexcept {
    switch (s) {
        case Severity::info: return info;
        case Severity::warn: return warn;
        case Severity::fail: return fail;
        // A reference must name some counter, so pass shares the final return with values outside
        // the enum; the const overload gives 0 for those.
        case Severity::pass: break;
    }
    return pass;
}

std::array<std::pair<std::string_view, std::size_t>, 4> SeverityCounts::entries() const noexcept {
    return {{{"pass", pass}, {"info", info}, {"warn", warn}, {"fail", fail}}};
}

SeverityCounts summarize(const std::vector<Finding>& findings) noexcept {
    SeverityCounts counts;
    // `counts` is not const, so this picks the reference overload and increments the member
    // itself.
    for (const Finding& f : findings) ++counts.count(f.severity);
    return counts;
}

std::optional<std::string_view> align_label(std::string_view value) noexcept {
    for (const auto& row : ALIGN_LABEL)
        if (row.value == value) return row.label;
    return std::nullopt;
}

std::string align_label_or_value(std::string_view value) {
    // "justify" gives "Justified", while an unlisted "middle" comes back unchanged.
    return std::string(align_label(value).value_or(value));
}

std::optional<std::string_view> number_prefix_hint(std::string_view style) noexcept {
    for (const auto& row : NUMBER_PREFIX_HINT)
        if (row.style == style) return row.example;
    return std::nullopt;
}

}  // namespace mq::engine
