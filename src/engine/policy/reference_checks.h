// Heuristic checks of the form of reference entries. Each built-in style
// names, in its reference rule, the checks that fit its citation form;
// `check_reference` runs them over the entry texts and reports the worst
// result as one finding. The checks look at the shape of the entries only
// (where the year stands, how an entry begins, whether it carries a [n]
// number), never at their meaning, and nothing here changes an entry.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/policy/findings.h"
#include "engine/specs/records.h"

namespace mq::engine::policy {

// One check result; the message begins with the style in square brackets.
struct RefCheckResult {
    Severity severity = Severity::pass;
    std::string message;
};

using RefCheckFn = RefCheckResult (*)(const std::vector<std::string>& entries, std::string_view style);

// An author-year "(2020)" occurs anywhere.
RefCheckResult chk_has_year_paren(const std::vector<std::string>& entries, std::string_view style);
// Some line starts like "Smith, J.".
RefCheckResult chk_author_year_order(const std::vector<std::string>& entries, std::string_view style);
// Some line starts with a capital letter.
RefCheckResult chk_author_title_order(const std::vector<std::string>& entries, std::string_view style);
// Always an "info" asking for a manual look.
RefCheckResult chk_author_title_place_order(const std::vector<std::string>& entries, std::string_view style);
// Some entry starts with "[n]".
RefCheckResult chk_numbered_ref(const std::vector<std::string>& entries, std::string_view style);

struct RefCheck {
    std::string_view name;
    RefCheckFn fn;
};

// Check name to check function, in this order.
inline constexpr std::array<RefCheck, 5> REF_CHECKS{{
    {"has_year_paren", &chk_has_year_paren},
    {"author_year_order", &chk_author_year_order},
    {"author_title_order", &chk_author_title_order},
    {"author_title_place_order", &chk_author_title_place_order},
    {"numbered_ref", &chk_numbered_ref},
}};

// One finding of dimension "reference" on the entries: "warn" with "0
// entries" when there are none; the worst result of the spec's checks (the
// first among equals) when it names known ones; an "info" asking for a
// manual look otherwise. The expected text is the style ("" for an absent
// style and for "other" / "none" in any case). Carries no fix action.
Finding check_reference(std::optional<std::string_view> style, const std::vector<std::string>& entries,
                        const specs::StyleSpec* spec, std::string_view source = "spec");

// At most two cautious "info" hints about an APA list as a whole: no
// italics anywhere in two or more dated entries, and authors joined with
// ", and" before the year. `italics` holds one flag per entry.
std::vector<Finding> apa_reference_content_hints(const std::vector<std::string>& entries,
                                                 const std::vector<bool>& italics);

// APA reference entries are plain text: a warning naming how many of the
// entries are bold throughout (one value per entry), else nullopt.
std::optional<Finding> apa_bold_entries(const std::vector<bool>& bold);

// True when the entries' leading texts (list numbers, brackets and dashes
// removed, lower-cased) never decrease, compared code point by code point.
// Fewer than two entries are sorted.
bool is_sorted_alphabetically(const std::vector<std::string>& entries);

}  // namespace mq::engine::policy
