// Small helpers the caption, style-guide, byline, table, equation, contents,
// abstract, page and header areas share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/check_run.h"

namespace mq::engine::checker {

// The target's style key, upper-cased, begins with `word` ("APA", "MLA",
// "IEEE"); no key counts as the empty text.
inline bool style_prefix_is(const CheckRun& run, std::string_view word) {
    return text::startswith(text::upper(run.target.spec_key.value_or("")), word);
}

// A point value in the general form followed by " pt" ("12 pt", "10.5 pt").
inline std::string pt_text(double v) { return format_g(v) + " pt"; }

// The reading, with the note that the cover's own sections were left out
// (their pages keep their geometry, headers and footers).
inline std::string past_cover(const CheckRun& run, std::string actual) {
    if (run.prof.cover_sections <= 0) return actual;
    return actual + (run.prof.cover_sections == 1 ? " (the cover's own section is left as it is)"
                                                  : " (the cover's own sections are left as they are)");
}

// The measured value as a Number for the comparators (absent stays absent).
inline std::optional<Number> as_measured(std::optional<double> v) {
    if (!v) return std::nullopt;
    return Number(*v);
}

// The requirement of the target, else the style guide's.
template <class T>
std::optional<T> target_or(const std::optional<T>& target_value, const std::optional<T>& spec_value) {
    return target_value ? target_value : spec_value;
}

// The requirement of the target, else the style guide's in baseline mode only.
template <class T>
std::optional<T> target_or_baseline(const CheckRun& run, const std::optional<T>& target_value,
                                    const std::optional<T>& spec_value) {
    if (target_value) return target_value;
    return run.baseline ? spec_value : std::nullopt;
}

}  // namespace mq::engine::checker
