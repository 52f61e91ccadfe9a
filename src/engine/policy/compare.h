// Turning a measured value and a required one into a severity and an
// English "actual" text, the severity policy that softens requirements
// coming only from a built-in style guide, and the number forms the
// findings share. Everything here is a pure function of its arguments.
//
// Number texts: a measured or required number is written in its plain form
// (Number::str: 1.0, 1.25, 2 for an integer); a deviation with exactly two
// decimals (0.05, 1.00); a point size in the general form (12, 10.5).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/value.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::policy {

// A severity with the actual text that explains it.
struct Judgement {
    Severity severity = Severity::pass;
    std::string actual;

    friend bool operator==(const Judgement&, const Judgement&) = default;
};

// The inch mark of margin texts (a plain double quote) and of the other
// inch values (U+2033).
inline constexpr std::string_view MARGIN_INCH_MARK = "\"";
inline constexpr std::string_view INCH_MARK = "\u2033";

// A margin in inches against the required one: "info" with "Could not read
// (document may have no section or be protected)" when unmeasured; else
// pass within MARGIN_TOL_WARN ("1.0\""), warn within MARGIN_TOL_FAIL, fail
// beyond, the last two as "1.25\" (deviation 0.25\")".
Judgement cmp_margin(const std::optional<Number>& measured, const Number& expected);

// Any other number: "info" with "Could not read (unable to determine this
// dimension from the document)" when unmeasured; else pass within
// `tol_warn` (measured and unit: "12.0pt"), warn within `tol_fail`, fail
// beyond, the last two as "11.0pt (deviation 1.00)" (no unit after the
// deviation).
Judgement cmp_num(const std::optional<Number>& measured, const Number& expected, double tol_fail, double tol_warn,
                  std::string_view unit);

// The severity policy. A "warn" or "fail" of a page-level or heading
// dimension whose origin is exactly "spec" becomes "info", except that the
// dimensions "alignment", "first_line_indent" and "heading" keep "warn" (a
// "fail" lowered to it) under a style key beginning with "APA". Every other
// case comes back unchanged.
Severity downgrade(Severity sev, std::string_view origin, bool is_page_or_heading,
                   std::optional<std::string_view> dim = std::nullopt,
                   std::optional<std::string_view> spec_key = std::nullopt);

// The severity of a missing or misplaced page number: "warn" for an
// explicit origin and for "spec" when the target has a style-guide
// baseline; "info" otherwise. Never "fail".
Severity page_number_severity(std::string_view origin, const TargetProfile& target);

// A point value in the general form ("12", "10.5"); "unknown" when the
// value is absent or not a number.
std::string pt_txt(const mq::Value& val);
std::string pt_txt(std::optional<double> val);

// A value as a real number the way the checks convert requirements: a
// number as it is, a truth value as 1.0 / 0.0, a numeric text parsed
// ("inf" and "nan" included); absent for none and everything else.
std::optional<double> to_real(const mq::Value& val);

// An int or a float value as a Number that keeps its kind; absent for
// every other kind.
std::optional<Number> to_number(const mq::Value& val);

// The origin tag of a requirement: the target's `resolution` entry for
// `key` as written, or `fallback` when there is none.
std::string origin_of(const TargetProfile& target, std::string_view key, std::string_view fallback);

// True when the `resolution` entry of `key`, normalised by
// origin_of_source, is "user", "school" or "ai_import".
bool origin_is_explicit(const TargetProfile& target, std::string_view key);
bool is_explicit_origin(const std::optional<std::string>& normalised_origin);

}  // namespace mq::engine::policy
