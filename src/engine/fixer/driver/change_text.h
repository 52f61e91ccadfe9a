// Helpers the rows of the change table share: reading a record, the number
// forms of the texts, and the row lists of the two halves of the table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/fixer/driver/change_table.h"

namespace mq::engine::fixer::change {

inline constexpr std::string_view ARROW = "  →  ";  // in the summary comment
inline constexpr std::string_view TO = " → ";       // in the command lines
inline constexpr std::string_view INCH = "″";        // in the command lines

const Value& get(const Map& record, std::string_view key);
const Value& get(const Value& record, std::string_view key);
// Held with a value other than none.
bool given(const Map& record, std::string_view key);
// Held with a value that counts as true.
bool set(const Map& record, std::string_view key);
bool set(const Value& record, std::string_view key);

std::string plain(const Value& v);
std::string two_decimals(const Value& v);
// "%g" of a number; anything else as it prints.
std::string general(const Value& v);
bool is_unknown(const Value& v);
std::string join(const std::vector<std::string>& parts, std::string_view sep);

// The profile's before value of `field`, "unknown" without one.
Value before_value(const ChangeView& v, std::string_view field);
// The value the changed paragraphs drew before `key`'s write, when the
// scope gives one; else the profile's before value of `field`.
Value drawn_before(const ChangeView& v, std::string_view key, std::string_view field);
// " (12 of 40 paragraphs)" when `key`'s change reached only some of the
// paragraphs (sections) its writer was given; "" otherwise.
std::string scope_words(const ChangeView& v, std::string_view key);
// "<b> pt", or `unknown_text` when the profile gives no before value.
std::string points_before(const Value& b, std::string_view unknown_text);

// "<label>: single  →  double", or "<label>: set to double" without a
// before value.
std::string line_spacing_change(std::string_view label, const Value& before, const Value& after);

// The rows of the page, body and page-furniture steps, then those of the
// abstract, captions, tables, equations, references, headings and title page.
void add_page_rows(std::vector<ChangeRow>& rows);
void add_part_rows(std::vector<ChangeRow>& rows);

}  // namespace mq::engine::fixer::change
