// English words for the values the fix's comments show: the style guide,
// a line spacing, an alignment, a measured value with a fallback, and the
// four margins as measured before the fix. Pure functions of their
// arguments; never dependent on the interface language.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/profile/profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// The style guide's key ("APA-Student", ...), never its display name;
// "Custom" for "Other", a missing spec or an empty key.
std::string spec_label(const specs::StyleSpec* spec);

// "single", "1.5 lines", "double" (within 1e-6, inclusive), else the "%g"
// form followed by "x" (1.15x, 3x, 1.23457e+06x); "" for none or anything
// that is not a number (a text holding a number counts as that number).
std::string line_spacing_label(const Value& v);

// The display word of an alignment word ("justify" -> "Justified"); a word
// without one comes back unchanged (case counts), none gives "unknown".
std::string align_label(const Value& v);

// The profile's field `field` as a value, or `fallback` when there is no
// profile, no such field, or the field holds none. Measured zeros, false
// and empty texts are returned as they are.
Value before(const DocumentProfile* prof, std::string_view field, const Value& fallback = "unknown");

// "top 1.00\" / bottom 1.00\" / left 1.25\" / right 1.25\"", a side without
// a measured value as "n/a".
std::string margins_before(const DocumentProfile* prof);

// A value as a real number (an int, a float, a truth value, or a text
// holding a number). Throws ValueError for a text that holds no number and
// TypeError for any other kind.
double to_real(const Value& v);

}  // namespace mq::engine::fixer
