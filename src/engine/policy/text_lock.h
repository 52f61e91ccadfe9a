// The text lock: the product changes styles and layout only, never the
// characters of the paper (apart from the few cases the fixers list). The
// checker and the fixer read this one switch. A requirement that could only
// be met by changing text (heading numbering, capitals, missing title-page
// content) is reported as an "info" note that says the text stays as it is
// and what the user has to do; the fixer never renumbers or uppercases.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/policy/findings.h"

namespace mq::engine::policy {

inline constexpr bool TEXT_IS_LOCKED = true;

// Appends the "info" note "Level <lvl> heading numbering/case (left as-is
// on purpose)" listing `text_bits` as the expected text; appends nothing
// when `text_bits` is empty. Attaches no fix action.
void append_text_lock_note(std::vector<Finding>& findings, int lvl, const std::vector<std::string>& text_bits,
                           std::string_view source);

}  // namespace mq::engine::policy
