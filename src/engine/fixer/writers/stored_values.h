// Target values as the document will store them, and the conversion of
// target values that arrive as dynamic values.
//
// Writers compare the value that will be stored, not the raw target: a
// target that the stored unit cannot hold exactly (11.3 pt, 2.3 pt, 1.08
// lines, 0.74 in) is then written once, and a second fix finds it in place.
//
//   wanted_pt(2.3)            29209 EMU (integer part of pt x 12700)
//   stored_twips(29209)       46        (EMU / 635, rounded)
//   as_stored_length(29209)   29210 EMU (what the document reads back)
//   half_points(wanted_pt(11.3)) 22     (integer part of EMU / 12700 x 2)
//   line_240ths(1.08)         259       (integer part of x 152400 EMU, / 635 rounded)
#pragma once

#include <cstdint>
#include <optional>

#include "core/value.h"
#include "docx/units.h"

namespace mq::engine::fixer {

using docx::Emu;

// The integer part of points x 12700 / inches x 914400, in double precision.
Emu wanted_pt(double points);
Emu wanted_in(double inches);

// A length as whole twips (the attribute text), and the length those twips
// read back as.
std::int64_t stored_twips(Emu wanted);
Emu as_stored_length(Emu wanted);

// A run size as whole half-points (the half point at or below the size),
// and the length that reads back.
std::int64_t half_points(Emu wanted);
Emu as_stored_size(Emu wanted);

// A line-spacing multiple as the w:line value in 240ths of a line.
std::int64_t line_240ths(double multiple);

// A target value as a floating-point number: an int, a float or a bool as
// its value, a text when it holds a decimal number; nullopt otherwise.
std::optional<double> to_float(const Value& value);
// The same for a page key; nullopt when the key is absent or holds none.
// `present` (when given) tells a present non-none value that did not convert
// apart from an absent one.
std::optional<double> page_float(const Map& page, std::string_view key, bool* present = nullptr);

// The same, but a present value that does not convert throws ValueError.
std::optional<double> required_page_float(const Map& page, std::string_view key);

}  // namespace mq::engine::fixer
