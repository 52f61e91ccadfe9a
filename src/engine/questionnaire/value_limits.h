// The values a page can hold. A questionnaire, an AI file, a template's
// comment or the review dialog may state any number; before anything is
// checked or written, each value is held against what a page can show:
// sizes of 1 pt to 200 pt, line spacing of 0.01 to 10 (less would be
// written as 0), no negative spacing or margin, left and right margins that
// leave at least 1 inch of text width and top and bottom margins that leave
// at least 1 inch of text height on the paper, 1 to 4 columns, a font name
// that is not a number and at most 31 characters long (as in Word).
// Measurements read from a template document are never held against these
// limits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/value.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// A stated value no page can hold, or a value of the wrong type. Its text
// is one line: "<key> = <value>: <what is allowed>".
class TargetValueError : public ValueError {
public:
    using ValueError::ValueError;
    // The text value_error_text makes, its parts kept for a caller that
    // words them its own way (the window, in its language).
    TargetValueError(std::string_view key, const mq::Value& value, std::string_view allowed);
    const std::string& key() const noexcept { return key_; }
    const std::string& shown_value() const noexcept { return shown_; }
    const std::string& allowed() const noexcept { return allowed_; }

private:
    std::string key_, shown_, allowed_;
};

// "<key> = <value>: <allowed>", the value as the source wrote it.
std::string value_error_text(std::string_view key, const mq::Value& value, std::string_view allowed);
// The value as value_error_text writes it.
std::string shown_value_text(const mq::Value& value);

// What is wrong with `value` for `key`, or none when a page can hold it.
// `values` holds the other values of the same source (the paper size and
// the opposite margin are read from it; Letter without a paper size).
std::optional<std::string> value_limit_problem(std::string_view key, const mq::Value& value, const mq::Map& values);

// Throws TargetValueError for the first value of `values` (in their order)
// that no page can hold; the heading rules' numbers are held too.
void check_value_limits(const mq::Map& values, const HeadingFormats& headings = {});

// The page values and fields of `target` (the review dialog's result) as
// one map, for check_value_limits.
mq::Map stated_values(const TargetProfile& target);

}  // namespace mq::engine
