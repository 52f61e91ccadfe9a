// The review dialog's page edits, written back into a built target just
// before the check runs. Only a value the user really changed is stored,
// with the origin "user"; a text that echoes the current value changes
// nothing, so a style-guide value keeps its origin "spec". A clear word
// ("", "—", "-", "none", "None") removes a clearable requirement together
// with its origin. An edit that cannot be read is ignored silently; a
// changed value no page can hold (a 25-inch margin, 8 columns) throws
// TargetValueError and leaves the target unchanged.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ordered_map.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// Field name or page key -> the text in the field (absent counts as "").
using PageEdits = OrderedMap<std::string, std::optional<std::string>>;

inline constexpr std::array<std::string_view, 5> CLEAR_WORDS{"", "\u2014", "-", "none", "None"};

// The ten numeric page keys, stored as floats.
inline constexpr std::array<std::string_view, 10> PAGE_FLOAT_KEYS{
    "margin_top_in", "margin_bottom_in",     "margin_left_in",  "margin_right_in", "font_size_pt",
    "line_spacing",  "first_line_indent_in", "space_before_pt", "space_after_pt",  "header_distance_in",
};

// Applies `edits` to `target` in place, in the order of `edits`.
void apply_page_overrides(TargetProfile& target, const PageEdits& edits);

}  // namespace mq::engine
