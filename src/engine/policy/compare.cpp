/*
 * Grades a measured value by its absolute distance from the required one, then softens the grade
 * according to where the requirement came from. Both comparison functions share one threshold rule
 * and write the deviation into the text only when the value does not pass. Softening is a separate
 * step on a finished severity, which the page number check reuses with a fixed starting grade. The
 * remaining functions turn loosely typed requirements into numbers or point texts and look up
 * origin tags in the target.
 */
#include "engine/policy/compare.h"

#include <cmath>

#include "core/text.h"
#include "engine/policy/tolerances.h"
#include "engine/specs/lookup.h"

namespace mq::engine::policy {

namespace {

// Both bounds are inclusive. The warn bound is tested first, so tol_warn must stay below tol_fail
// for a warn to be possible: with 0.1 and 0.25, a deviation of 0.2 warns and 0.3 fails. A NaN
// deviation fails both tests and grades as fail.
Severity by_deviation(double deviation, double tol_fail, double tol_warn) {
    if (deviation <= tol_warn) return Severity::pass;
    return deviation <= tol_fail ? Severity::warn : Severity::fail;
}

}  // namespace

Judgement cmp_margin(const std::optional<Number>& measured, const Number& expected) {
    if (!measured) return {Severity::info, "Could not read (document may have no section or be protected)"};
    const double deviation = std::fabs(measured->as_double() - expected.as_double());
    const Severity sev = by_deviation(deviation, MARGIN_TOL_FAIL, MARGIN_TOL_WARN);
    std::string actual = measured->str() + std::string(MARGIN_INCH_MARK);
    if (sev != Severity::pass)
        actual += " (deviation " + format_fixed(deviation, 2) + std::string(MARGIN_INCH_MARK) + ")";
    return {sev, std::move(actual)};
}

Judgement cmp_num(const std::optional<Number>& measured, const Number& expected, double tol_fail, double tol_warn,
                  std::string_view unit) {
    if (!measured) return {Severity::info, "Could not read (unable to determine this dimension from the document)"};
    const double deviation = std::fabs(measured->as_double() - expected.as_double());
    const Severity sev = by_deviation(deviation, tol_fail, tol_warn);
    std::string actual = measured->str() + std::string(unit);
    if (sev != Severity::pass) actual += " (deviation " + format_fixed(deviation, 2) + ")";
    return {sev, std::move(actual)};
}

Severity downgrade(Severity sev, std::string_view origin, bool is_page_or_heading, std::optional<std::string_view> dim,
                   std::optional<std::string_view> spec_key) {
    if (!is_page_or_heading || origin != "spec" || (sev != Severity::warn && sev != Severity::fail)) return sev;
    const bool apa = spec_key && !spec_key->empty() && text::startswith(*spec_key, "APA");
    const bool apa_fixed = dim && (*dim == "alignment" || *dim == "first_line_indent" || *dim == "heading");
    // A call without a dimension or a style key cannot keep the warn and ends as info.
    return apa && apa_fixed ? Severity::warn : Severity::info;
}

Severity page_number_severity(std::string_view origin, const TargetProfile& target) {
    std::optional<std::string_view> spec_key;
    if (target.spec_key) spec_key = *target.spec_key;
    const Severity sev = downgrade(Severity::warn, origin, true, "page_number", spec_key);
    // Page numbers are not among the dimensions APA keeps, so a "spec" origin arrives here as info
    // under every style key; other origins stay at warn.
    if (sev == Severity::info && specs::spec_is_baseline(target)) return Severity::warn;
    return sev;
}

std::string pt_txt(const mq::Value& val) {
    const std::optional<double> v = to_real(val);
    return v ? format_g(*v) : std::string("unknown");
}

std::string pt_txt(std::optional<double> val) { return val ? format_g(*val) : std::string("unknown"); }

std::optional<double> to_real(const mq::Value& val) {
    // A truth value has a number form here, so pt_txt prints true as "1".
    if (const auto b = val.as_bool()) return *b ? 1.0 : 0.0;
    if (const auto n = val.as_number()) return n;
    if (const std::string* s = val.as_text()) return parse_float_or_special(*s);
    return std::nullopt;
}

std::optional<Number> to_number(const mq::Value& val) { return val.to_number(); }

std::string origin_of(const TargetProfile& target, std::string_view key, std::string_view fallback) {
    if (const std::string* entry = find_resolution(target, key)) return *entry;
    return std::string(fallback);
}

bool is_explicit_origin(const std::optional<std::string>& normalised_origin) {
    return normalised_origin &&
           (*normalised_origin == "user" || *normalised_origin == "school" || *normalised_origin == "ai_import");
}

bool origin_is_explicit(const TargetProfile& target, std::string_view key) {
    const std::string* entry = find_resolution(target, key);
    if (!entry) return false;
    // The entry is normalised before the test, while origin_of hands it back as written; a missing
    // entry is never explicit.
    return is_explicit_origin(origin_of_source(std::optional<std::string>(*entry)));
}

}  // namespace mq::engine::policy
