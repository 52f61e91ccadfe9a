// Reading a per-level rule map, choosing the rules of every level, and
// describing a rule in English.
//
// A rule value is read in one of two ways. As a tri-state: missing, none
// and "" are absent; a text is true exactly when, trimmed and lower-cased,
// it is "1", "true", "yes" or "y"; any other value by its truth. As a
// number: missing, none and "" are absent; a number as it is, a truth value
// as 1.0 / 0.0, a text when it reads as a decimal number; anything else
// (a unit such as "12pt", a list, a map) is absent.
#include "engine/specs/heading_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"

namespace mq::specs {

namespace {

// Alignment words are compared after trimming and lower-casing, so " Center " is kept as "center".
// A word outside this list leaves the alignment absent.
constexpr std::array<std::string_view, 4> HEADING_ALIGN_VALUES{"left", "center", "right", "justify"};
// Prefix words are compared after trimming only, so case counts: "roman" is kept, while "Roman"
// leaves the prefix absent.
constexpr std::array<std::string_view, 6> NUMBER_PREFIX_VALUES{"number",       "roman",       "upper_letter",
                                                               "lower_letter", "lower_roman", "number_paren"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Shared test for "no value" in read_tri and read_num. A missing key, a none and "" are treated
// alike; a text of blanks is not unset.
bool is_unset(const Value* v) {
    if (v == nullptr || v->is_none()) return true;
    const std::string* s = v->as_text();
    return s != nullptr && s->empty();
}

// Keeps absent apart from false, which bold, italic, small_caps and page_break_before rely on. A
// text that is none of the four words is false, not absent: "no", "off" and a text of blanks all
// give false.
std::optional<bool> read_tri(const Value* v) {
    if (is_unset(v)) return std::nullopt;
    if (const std::string* s = v->as_text()) {
        const std::string word = text::lower(text::strip(*s));
        return word == "1" || word == "true" || word == "yes" || word == "y";
    }
    return v->truthy();
}

std::optional<double> read_num(const Value* v) {
    if (is_unset(v)) return std::nullopt;
    // The truth value is taken before the number test, so true becomes 1.0 and false 0.0 whatever
    // as_number does with them.
    if (const auto b = v->as_bool()) return *b ? 1.0 : 0.0;
    if (const auto n = v->as_number()) return n;
    if (const std::string* s = v->as_text()) return parse_float(*s);
    return std::nullopt;
}

// The trimmed text form of a value that counts as given, else "".
std::string given_text(const Value* v) {
    // A value that is not truthy gives "" here, and a text of blanks also ends as "", so callers
    // need only one test for "nothing given".
    if (v == nullptr || !v->truthy()) return {};
    return text::strip(v->str());
}

// An alignment outside the four known words is passed through unchanged, because describe_heading
// also takes records that were not read by heading_level_format_from_dict.
std::string alignment_phrase(const std::string& alignment) {
    if (alignment == "left") return "flush-left";
    if (alignment == "center") return "centered";
    if (alignment == "right") return "flush-right";
    if (alignment == "justify") return "justified";
    return alignment;
}

// The descriptions are written out by hand and must be changed together with the fields. They need
// not match describe_heading, which would list bold and italic as two phrases for level 3.
HeadingLevelFormat generic_level(int level) {
    if (level == 1) return {.alignment = "center", .bold = true, .desc = "centered, bold"};
    if (level == 2) return {.alignment = "left", .bold = true, .desc = "flush-left, bold"};
    return {.alignment = "left", .bold = true, .italic = true, .desc = "flush-left, bold italic"};
}

}  // namespace

HeadingLevelFormat heading_level_format_from_dict(const HeadingLevelRule& raw) {
    // The static empty map lets the reference below bind to a lasting object, so a rule that is
    // not a map goes through the same reads and ends with absent values and defaults.
    static const Map empty;
    const Map& rule = raw.as_map() != nullptr ? *raw.as_map() : empty;
    auto get = [&rule](std::string_view key) { return rule.find(key); };

    HeadingLevelFormat f;
    if (const Value* v = get("alignment"); v != nullptr && !v->is_none()) {
        std::string word = text::lower(text::strip(v->str()));
        if (one_of(HEADING_ALIGN_VALUES, word)) f.alignment = std::move(word);
    }
    if (const Value* v = get("number_prefix"); v != nullptr && !v->is_none()) {
        std::string word = text::strip(v->str());
        if (one_of(NUMBER_PREFIX_VALUES, word)) f.number_prefix = std::move(word);
    }
    if (const Value* v = get("font_family"); v != nullptr && v->truthy()) f.font_family = text::strip(v->str());

    // Bold and italic stay optional, so "must not be bold" (false) differs from "no rule about
    // bold" (absent). Fields read with value_or(false) lose that difference.
    f.bold = read_tri(get("bold"));
    f.italic = read_tri(get("italic"));
    f.run_in = read_tri(get("run_in")).value_or(false);
    f.indent = read_tri(get("indent")).value_or(false);
    f.indent_in = read_num(get("indent_in"));
    f.size_pt = read_num(get("size_pt"));
    f.uppercase = read_tri(get("uppercase")).value_or(false);
    f.page_break_before = read_tri(get("page_break_before"));
    f.space_before_pt = read_num(get("space_before_pt"));
    f.space_after_pt = read_num(get("space_after_pt"));
    f.line_spacing = read_num(get("line_spacing"));
    f.small_caps = read_tri(get("small_caps"));
    f.desc = given_text(get("desc"));

    const std::string sep = given_text(get("run_in_sep"));
    // Only "." and ":" are accepted as the run-in separator. A missing one, or another such as
    // "-", becomes ".".
    f.run_in_sep = (sep == "." || sep == ":") ? sep : ".";

    // Must come after the other fields are filled, since describe_heading reads them. It returns a
    // text even for an empty record, so desc is not empty afterwards.
    if (f.desc.empty()) f.desc = describe_heading(f);
    return f;
}

HeadingFormatMap generic_heading_formats(std::int64_t levels) {
    // Clamping happens in 64 bits before the int loop: 0 or -3 gives one level, 4 gives four and
    // 50 gives nine.
    const std::int64_t top = std::clamp<std::int64_t>(levels, 1, GENERIC_HEADING_LEVELS_MAX);
    HeadingFormatMap out;
    for (int level = 1; level <= top; ++level) out.emplace(level, generic_level(level));
    return out;
}

std::string describe_heading(const HeadingLevelFormat& f) {
    std::vector<std::string> parts;
    if (f.alignment && !f.alignment->empty()) parts.push_back(alignment_phrase(*f.alignment));
    if (f.bold.value_or(false)) parts.emplace_back("bold");
    if (f.italic.value_or(false)) parts.emplace_back("italic");
    if (f.uppercase) parts.emplace_back("uppercase");
    if (f.font_family && !f.font_family->empty()) parts.push_back(*f.font_family);
    // A size of 0 is treated like an absent one and is not mentioned.
    if (f.size_pt && *f.size_pt != 0.0) parts.push_back(format_g(*f.size_pt) + " pt");

    // An explicit indent_in wins over the indent flag. With the flag alone the phrase says 0.5 in;
    // with indent_in 0.25 it says 0.25 in, flag or not; with indent_in 0 there is no phrase, even
    // if the flag is set.
    std::optional<double> indent = f.indent_in;
    if (!indent && f.indent) indent = 0.5;
    if (indent && *indent != 0.0) parts.push_back("first-line indent " + format_g(*indent) + " in");

    if (f.number_prefix && !f.number_prefix->empty()) parts.push_back("numbered (" + *f.number_prefix + ")");
    if (f.run_in) parts.emplace_back("run-in with body text");
    // Three states: true and false each get their own phrase, absent gets none.
    if (f.page_break_before) parts.emplace_back(*f.page_break_before ? "page break before" : "no page break before");

    // Both spacings must be present and 0 for the short phrase. Otherwise each present one is
    // named by itself, so 12 before and 0 after reads "12 pt before, 0 pt after".
    if (f.space_before_pt && f.space_after_pt && *f.space_before_pt == 0.0 && *f.space_after_pt == 0.0) {
        parts.emplace_back("no extra space above or below");
    } else {
        if (f.space_before_pt) parts.push_back(format_g(*f.space_before_pt) + " pt before");
        if (f.space_after_pt) parts.push_back(format_g(*f.space_after_pt) + " pt after");
    }
    if (f.line_spacing) parts.push_back(format_g(*f.line_spacing) + "x line spacing");

    if (parts.empty()) return "format not specified";
    return text::join(parts, ", ");
}

HeadingRules::HeadingRules(const Map& rules) {
    for (const auto& [key, rule] : rules) {
        // Set before the key is checked, so a map holding only unusable keys still counts as
        // given. resolve_heading_formats then returns an empty result instead of falling back to
        // the style's rules.
        given_ = true;
        add(key, rule);
    }
}

// A null pointer leaves the view as default-constructed, so empty() is true and the next source of
// rules is used. An empty map has the same effect.
HeadingRules::HeadingRules(const Map* rules) {
    if (rules != nullptr) *this = HeadingRules(*rules);
}

// A Value that holds no map counts as no rules given, not as rules without levels.
HeadingRules::HeadingRules(const Value& rules) {
    if (const Map* map = rules.as_map()) *this = HeadingRules(*map);
}

void HeadingRules::add(const Value& key, const HeadingLevelRule& rule) {
    if (const auto level = key.as_int()) add(*level, rule);
}

void HeadingRules::add(std::int64_t level, const HeadingLevelRule& rule) {
    // The range is checked before narrowing. Without this, level 4294967297 would wrap to 1 and
    // replace the real level 1 rule.
    if (level < 1 || level > std::numeric_limits<int>::max()) return;
    const int lv = static_cast<int>(level);
    // entries_ is kept sorted by level without duplicates. The binary search finds either the
    // existing entry or the place where inserting keeps the order.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), lv,
                               [](const auto& entry, int wanted) { return entry.first < wanted; });
    if (at != entries_.end() && at->first == lv) {
        // Only the address is stored, so the last rule for a level wins and the caller's container
        // must not move or drop its rules while the view is in use.
        at->second = &rule;
    } else {
        entries_.insert(at, {lv, &rule});
    }
}

HeadingFormatMap resolve_heading_formats(const HeadingRules& explicit_rules, const HeadingFormatMap* spec_formats,
                                         std::optional<std::int64_t> levels) {
    if (!explicit_rules.empty()) {
        // Only the levels that are there: a rule for level 10^9 costs one
        // entry, not a walk up to it.
        HeadingFormatMap out;
        // Each rule is read by itself. Nothing is filled in from the style's own rule for that
        // level, so a key left out stays absent or takes its default.
        for (const auto& [level, rule] : explicit_rules.levels()) {
            out.emplace(level, heading_level_format_from_dict(*rule));
        }
        return out;
    }
    if (spec_formats != nullptr && !spec_formats->empty()) return *spec_formats;
    // An absent count becomes 0, which the generic scheme raises to 1, so the result still holds
    // level 1.
    return generic_heading_formats(levels.value_or(0));
}

}  // namespace mq::specs
