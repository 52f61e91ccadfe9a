// The list markers of reference entries: "[n] " for a numbered style, none
// for an author-date list. The marker is the reference list's one licence
// to change characters, so it is recognised narrowly:
//
//   a leading marker  "[n]", "(n)", "n." or "n)", white space allowed before
//                     and inside it, whose number lies between 1 and the
//                     number of entries; "(n)", "n." and "n)" must also be
//                     followed by white space or end where a run's text ends
//                     ("1." in a run of its own). "[n]" needs nothing after
//                     it, so "[4]Smith" is numbered already.
//
//   "2020. Annual report"  no marker (2020 is a year, not an entry number)
//   "1984 Orwell"          no marker
//   "1.5 million ..."      no marker (nothing after the full stop)
//
// Normalising turns a plain marker into "[n] " with its digits as written;
// numbering gives every entry without a marker the lowest number no entry
// carries; stripping takes a marker off. An entry that begins with two
// markers ("1. 2. Smith") is not stripped while the second would be a
// marker too, so a fix removes at most one and a second fix finds nothing
// to remove. Markers are taken off the front of plain-text runs and added
// as runs of their own, so fields, hyperlinks, bookmarks and note
// references stay in place; an entry whose marker cannot be taken off
// that way is left untouched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

struct LeadingMarker {
    bool bracketed = false;     // "[n]"
    std::string digits;         // as written ("07", "１")
    std::int64_t number = 0;    // their value
    std::size_t span_cp = 0;    // white space before, the marker, white space after
    friend bool operator==(const LeadingMarker&, const LeadingMarker&) = default;
};

// The leading marker of `text` in a list of `entry_count` entries.
// `run_ends` are the code-point offsets at which a run's text ends (a
// paragraph's, from marker_run_ends); empty, only white space counts after
// a plain marker.
std::optional<LeadingMarker> leading_marker(std::string_view text, std::size_t entry_count,
                                            const std::vector<std::size_t>& run_ends = {});

// The offsets at which the texts of the paragraph's direct runs and of the
// runs of its direct hyperlinks end, ascending, in code points of its text.
std::vector<std::size_t> marker_run_ends(const docx::Paragraph& para);

// The plain pattern test of a marker followed by white space (any number),
// for callers that have the entry text only; nullopt counts as "".
bool has_leading_number(std::optional<std::string_view> text);

// The numbers of the entries' bracketed leading markers.
std::set<std::int64_t> existing_numbers(const std::vector<docx::Paragraph>& entries);

// Each returns the number of entries it changed; blank entries and entries
// whose marker cannot be taken off are left as they are.
int normalize_number_markers(std::vector<docx::Paragraph>& entries);
int apply_reference_numbering(std::vector<docx::Paragraph>& entries);
int strip_reference_numbering(std::vector<docx::Paragraph>& entries);

}  // namespace mq::engine::fixer
