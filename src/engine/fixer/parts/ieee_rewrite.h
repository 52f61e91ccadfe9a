// Rewriting APA author-date reference entries into the IEEE citation form:
//
//   Smith, J. A., & Lee, K. (2020). Deep learning for cats. Journal of
//   Feline Studies, 12(3), 45-67.
//   -> J. A. Smith and K. Lee, "Deep learning for cats," Journal of Feline
//      Studies, vol. 12, no. 3, pp. 45-67, 2020.
//
//   Becker, T., Muller, R., & Schmidt, F. (2019). A book title. Springer.
//   -> T. Becker, R. Muller, and F. Schmidt, A book title. Springer, 2019.
//
// One of the few changes of a paper's characters, and a heuristic: no
// format source switches it on (only a caller that builds its target
// itself can), and it touches only an entry that plainly parses and sits
// in one run of plain text. Known weak spots, kept because the change
// preview counts the same way: the title ends at its first full stop
// ("Dr. Who" gives the title "Dr"), a journal entry without an issue takes
// the book form with the journal as its publisher, a hyphenated initial
// keeps only its first letter ("J.-P." gives "J."), and authors elided
// with ". . ." are dropped silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"

namespace mq::engine::fixer {

// True when the entry already reads as IEEE: after a leading "[n]" it
// holds "vol." or "no." before a digit or "pp." before white space, or it
// starts with an initial ("J. Smith ..."). Case-sensitive.
bool looks_like_ieee(std::string_view text);

// "Smith, J. A., & Lee, K." -> "J. A. Smith and K. Lee"; three or more
// authors get a serial comma and "and". Nullopt without a surname-initials
// pair.
std::optional<std::string> apa_authors_to_ieee(std::string_view s);

// The IEEE form of one APA entry (without a list marker), or nullopt when
// the entry does not parse.
std::optional<std::string> apa_to_ieee(std::string_view text);

// Rewrites the entries at `ref_indices` (body paragraph indices) that hold
// no field, hyperlink, bookmark or note reference, have exactly one run
// besides comment-mark runs, whose run holds only text, does not read as
// IEEE yet and parses. The run keeps its w:rPr. Returns the number
// rewritten; an index outside the paragraph list throws std::out_of_range.
int reformat_ieee_reference_entries(docx::Document& doc, const std::vector<int>& ref_indices);

}  // namespace mq::engine::fixer
