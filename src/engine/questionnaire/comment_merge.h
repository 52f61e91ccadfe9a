// How a school template's comment values win over its measured values, and
// the two counts that turn per-table and per-entry measurements into one
// requirement each (table ruling, reference numbering).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/profile/sampler_records.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

namespace detail {

// Lays the stated values of `src` over `dst`: every entry of `src`, in its
// order, whose value is not none and whose key is in `allowed` replaces (or
// adds) the key in `dst` and records `origin` for it in `resolution`.
// False, zero and "" are stated values. Without `allowed` the TargetProfile
// field names are allowed (page keys are not field names: a merge into the
// page map passes PAGE_KEYS). Returns the keys written, in `src` order.
// A null or empty `src` changes nothing.
std::vector<std::string> merge_comment_values(
    mq::Map& dst, const mq::Map* src, Resolution& resolution, std::string_view origin,
    std::optional<std::span<const std::string_view>> allowed = std::nullopt);

}  // namespace detail

// The number of tables ruled as three-line tables.
std::size_t count_three_line_tables(const std::vector<TableLineState>& tables);

// True when the template asks for three-line tables: at least one of them
// and at least half of all tables are ruled so.
bool template_requires_three_line(const std::vector<TableLineState>& tables);

// The number of non-blank entries whose trimmed text starts with a number
// marker ("[12] ", "(12) ", "12. ", "12) ").
std::size_t count_numbered_entries(const std::vector<std::string>& entries);

// Whether the template's reference list counts as numbered: at least
// max(1, n / 2) of its n non-blank entries are numbered. Absent when there
// is no non-blank entry.
std::optional<bool> template_entries_numbered(const std::vector<std::string>& entries);

}  // namespace mq::engine
