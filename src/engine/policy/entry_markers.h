// The typed markers at the start of reference entries ("[3] ", "(3)",
// "3.", "3)"), decided over the whole list: the check, the preview and the
// fix all ask here what a marker is. A leading number is a marker only when
// the list's numbers can be its entries' places, so a year ("2020. Annual
// report") or a lone "3." before an unnumbered list is the entry's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::engine::policy {

struct LeadingMarker {
    bool bracketed = false;     // "[n]"
    std::string digits;         // as written ("07", "１")
    std::int64_t number = 0;    // their value
    std::size_t marker_cp = 0;  // white space before and the marker, in code points
    std::size_t span_cp = 0;    // and the white space after it
    friend bool operator==(const LeadingMarker&, const LeadingMarker&) = default;
};

// The marker shape at the start of one text, whatever the list around it.
std::optional<LeadingMarker> leading_marker(std::string_view text);

// The typed leading markers of a list's entry texts, one per entry, in
// order (blank entries have none).
std::vector<std::optional<LeadingMarker>> typed_markers(const std::vector<std::string>& texts);

}  // namespace mq::engine::policy
