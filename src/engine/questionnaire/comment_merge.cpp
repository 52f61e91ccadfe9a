/*
 * Lays stated comment values over measured ones and boils per-table and per-entry findings down to
 * one yes or no. merge_comment_values writes value and origin together, so that resolution stays
 * in step with the map. The two template_ functions build on the counting functions and differ in
 * how they round the half that is needed.
 */
#include "engine/questionnaire/comment_merge.h"

#include <algorithm>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine {

namespace {

// A number marker at the start of an entry, followed by one white-space
// character.
const LazyRegex LEADING_NUM_RE{R"(^\s*(?:\[\s*\d+\s*\]|\(\s*\d+\s*\)|\d+\s*[.)])\s)"};

// An absent list and an empty one differ: absent falls back to the target field names, while an
// empty span allows no key.
bool allows(const std::optional<std::span<const std::string_view>>& allowed, std::string_view key) {
    if (!allowed) return is_target_field(key);
    return std::find(allowed->begin(), allowed->end(), key) != allowed->end();
}

std::vector<std::string> non_blank(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        std::string s = text::strip(e);
        if (!s.empty()) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

namespace detail {

std::vector<std::string> merge_comment_values(mq::Map& dst, const mq::Map* src, Resolution& resolution,
                                              std::string_view origin,
                                              std::optional<std::span<const std::string_view>> allowed) {
    std::vector<std::string> written;
    if (!src) return written;
    for (const auto& [key, value] : *src) {
        const std::string* name = key.as_text();
        // None means the comment said nothing about the key, so the measured value stays.
        if (value.is_none() || !name || !allows(allowed, *name)) continue;
        dst.set(key, value);
        resolution[*name] = std::string(origin);
        written.push_back(*name);
    }
    return written;
}

}  // namespace detail

std::size_t count_three_line_tables(const std::vector<TableLineState>& tables) {
    return static_cast<std::size_t>(
        std::count_if(tables.begin(), tables.end(), [](const TableLineState& t) { return t.three_line; }));
}

bool template_requires_three_line(const std::vector<TableLineState>& tables) {
    const std::size_t c = count_three_line_tables(tables);
    // Doubling the count avoids integer division: 2 of 4 tables are enough (4 >= 4), 1 of 3 is not
    // (2 >= 3 fails). Without c > 0 an empty list would pass as 0 >= 0.
    return !tables.empty() && c > 0 && 2 * c >= tables.size();
}

// The marker must be followed by white space: "[3] Smith" counts, "[3]Smith" does not. Nor does a
// bare "[3] ", whose last blank is trimmed away before the match.
std::size_t count_numbered_entries(const std::vector<std::string>& entries) {
    std::size_t c = 0;
    for (const auto& e : non_blank(entries))
        if (LEADING_NUM_RE->match(e)) ++c;
    return c;
}

std::optional<bool> template_entries_numbered(const std::vector<std::string>& entries) {
    const std::size_t n = non_blank(entries).size();
    if (n == 0) return std::nullopt;
    // The half is rounded down, so 2 numbered entries of 5 are enough. The lower bound of 1
    // matters for a single entry, where 1 / 2 is 0 and an unnumbered list would pass.
    return count_numbered_entries(entries) >= std::max<std::size_t>(1, n / 2);
}

}  // namespace mq::engine
