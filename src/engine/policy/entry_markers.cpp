#include "engine/policy/entry_markers.h"

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::policy {

namespace {

// A marker at the start with the white space after it; group 1 holds the
// digits of "[n]", group 2 those of "(n)", group 3 those of "n." and "n)".
// A digit right after the marker makes it part of a number ("1.5").
const LazyRegex MARKER_RE{R"(^(\s*(?:\[\s*(\d+)\s*\]|\(\s*(\d+)\s*\)|(\d+)\s*[.)]))(?!\d)\s*)"};

bool is_blank(std::string_view text) { return text::strip(text).empty(); }

}  // namespace

std::optional<LeadingMarker> leading_marker(std::string_view text) {
    const std::optional<Match> m = MARKER_RE->match(text);
    if (!m) return std::nullopt;
    LeadingMarker marker;
    marker.bracketed = m->has(2);
    marker.digits = m->has(2) ? m->str(2) : m->has(3) ? m->str(3) : m->str(4);
    marker.marker_cp = text::length(m->str(1));
    marker.span_cp = m->end_cp();
    const std::optional<std::int64_t> number = parse_int_any_script(marker.digits);
    if (!number) return std::nullopt;
    marker.number = *number;
    return marker;
}

std::vector<std::optional<LeadingMarker>> typed_markers(const std::vector<std::string>& texts) {
    std::vector<std::optional<LeadingMarker>> out(texts.size());
    std::vector<std::int64_t> places(texts.size(), 0);
    std::int64_t place = 0;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (is_blank(texts[i])) continue;
        places[i] = ++place;
        std::optional<LeadingMarker> m = leading_marker(texts[i]);
        if (!m || m->number < 1 || static_cast<std::uint64_t>(m->number) > texts.size()) continue;
        if (!m->bracketed) ++plain;
        out[i] = std::move(m);
    }
    // One plain number in a list is a marker only where a list would begin
    // or have it: 1, or its own place; "3." before the entries of an
    // unnumbered list is the entry's text.
    if (plain == 1)
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (out[i] && !out[i]->bracketed && out[i]->number != 1 && out[i]->number != places[i]) out[i].reset();
    return out;
}

}  // namespace mq::engine::policy
