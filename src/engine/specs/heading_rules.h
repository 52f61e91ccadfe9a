// Which formatting rule applies to each heading level, and that rule in
// words. The rule engine, the fixer and the change preview share this one
// answer, so headings are checked and fixed against the same rules.
//
// Per-level rules given by a school template, a questionnaire or an AI file
// are plain maps (`HeadingLevelRule`): their writers put different key sets
// into them (the comment parser adds keys outside the record, the spec
// builder keeps absent entries) and their values are untyped, so they stay
// dynamic values here and are read key by key into a `HeadingLevelFormat`.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/specs/records.h"

namespace mq::specs {

// One heading level's rule: a Value holding a Map from key (text) to value.
// Read keys: alignment, bold, italic, run_in, indent, indent_in,
// font_family, size_pt, number_prefix, uppercase, page_break_before,
// space_before_pt, space_after_pt, line_spacing, small_caps, desc,
// run_in_sep; every other key is ignored.
using HeadingLevelRule = Value;

// The most levels the generic scheme fills in: Word's nine heading levels,
// the range the questionnaire allows for a level count.
inline constexpr int GENERIC_HEADING_LEVELS_MAX = 9;

// The record a rule describes. Only known keys are read; a value that is
// not acceptable is dropped to absent or the field's default, never
// guessed. A `raw` that is not a map reads as an empty map. An empty
// description is replaced by describe_heading of the record.
HeadingLevelFormat heading_level_format_from_dict(const HeadingLevelRule& raw);

// The generic scheme, each deeper level lighter: level 1 centred bold,
// level 2 flush-left bold, deeper levels flush-left bold italic. Holds the
// levels 1 to max(levels, 1), at most GENERIC_HEADING_LEVELS_MAX of them.
HeadingFormatMap generic_heading_formats(std::int64_t levels);

// The rule in English phrases joined by ", ", or "format not specified".
std::string describe_heading(const HeadingLevelFormat& f);

// Explicit per-level rules, as any of the shapes a target may keep them in:
// a Map (or a Value holding one) keyed by integer levels, or a range of
// (integer level, rule) pairs. Keys that are not integers, levels below 1
// and levels beyond a 32-bit integer are no levels: they are ignored, but
// still make the explicit rules count as given. Only
// refers to the rules; they must outlive the view.
class HeadingRules {
public:
    HeadingRules() = default;
    HeadingRules(std::nullptr_t) {}
    HeadingRules(const Map& rules);
    HeadingRules(const Map* rules);
    HeadingRules(const Value& rules);
    template <class R>
        requires std::ranges::input_range<const R> &&
                 std::is_lvalue_reference_v<std::ranges::range_reference_t<const R>> &&
                 requires(std::ranges::range_reference_t<const R> e) {
                     { e.first } -> std::convertible_to<std::int64_t>;
                     requires std::same_as<std::remove_cvref_t<decltype(e.second)>, HeadingLevelRule>;
                 }
    HeadingRules(const R& rules) {
        for (const auto& entry : rules) {
            given_ = true;
            add(static_cast<std::int64_t>(entry.first), entry.second);
        }
    }

    // True when no rule at all was given. Rules whose keys are all no
    // levels still count as given.
    bool empty() const noexcept { return !given_; }
    // The levels in ascending order, each with its rule (for a level given
    // twice, the later rule).
    const std::vector<std::pair<int, const HeadingLevelRule*>>& levels() const noexcept { return entries_; }

private:
    void add(std::int64_t level, const HeadingLevelRule& rule);
    void add(const Value& key, const HeadingLevelRule& rule);

    bool given_ = false;
    std::vector<std::pair<int, const HeadingLevelRule*>> entries_;
};

// The rules for all levels: the explicit rules alone when there are any
// (a level they leave out stays out, even when the result is empty); else
// a copy of `spec_formats` when it is given and not empty; else the generic
// scheme for `levels` (0 when absent). `levels` is used for nothing else.
HeadingFormatMap resolve_heading_formats(const HeadingRules& explicit_rules = {},
                                         const HeadingFormatMap* spec_formats = nullptr,
                                         std::optional<std::int64_t> levels = std::nullopt);

}  // namespace mq::specs
