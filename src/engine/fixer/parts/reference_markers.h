// The list markers of reference entries: "[n] " for a numbered style, none
// for an author-date list. The marker is the reference list's one licence
// to change characters, so it is recognised narrowly, over the whole list:
//
//   a typed marker    "[n]", "(n)", "n." or "n)" at the start, white space
//                     allowed before and inside it, its number between 1
//                     and the number of entries, never with a digit right
//                     after it ("1.5"). The only plain number of a list
//                     counts when it is 1 or the entry's place among the
//                     entries. No space is needed after any of
//                     them: "(12)Smith", "4.Davis" and "[3]Smith" are
//                     marked.
//   a drawn marker    Word's own list numbering: an entry whose numbering
//                     level draws a number or a bullet is marked, and no
//                     typed marker is added to it.
//
//   "2020. Annual report"  no marker (no list has 2020 entries)
//   "1984 Orwell"          no marker
//   "1.5 million ..."      no marker
//
// Normalising turns a plain marker into "[n] " with its digits as written
// ("1.\tSmith" becomes "[1]\tSmith": the tab that aligns the entries
// stays); numbering gives every entry without a marker the lowest number
// no entry carries; stripping takes a typed marker off. An entry that
// begins with two markers ("1. 2. Smith") is not stripped while the second
// would be a marker too, so a second fix finds nothing to remove. Markers
// are taken off the front of the text runs and added as runs of their own,
// so fields, hyperlinks, bookmarks and note references stay in place; an
// entry whose marker cannot be taken off that way is left untouched.
//
// Word's numbering is changed on the list, never on the shared abstract
// numbering: a level drawing "1." or "(1)" is given "[1]" through a level
// override of the entries' own w:num; for an unnumbered style the entries'
// numbering is switched off (w:numId 0) and the hanging indent it drew is
// written on the paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"
#include "engine/policy/entry_markers.h"

namespace mq::engine::fixer {

using policy::LeadingMarker;
// The preview and the fix both decide what a marker is here, as the check
// does.
using policy::typed_markers;

// What the three marker operations would change in a list, from the entry
// texts and whether Word numbers each entry (a missing flag counts as
// false): the plain markers made "[n] ", the entries given a number, the
// typed markers taken off.
struct MarkerPlan {
    int normalise = 0;
    int number = 0;
    int strip = 0;
    int word_numbered = 0;
};
MarkerPlan plan_markers(const std::vector<std::string>& texts, const std::vector<bool>& word_numbered);

// True when Word's list numbering draws a label before the entry.
bool word_numbered(const docx::Paragraph& para);

// The plain pattern test of a marker followed by white space (any number),
// for callers that have the entry text only; nullopt counts as "".
bool has_leading_number(std::optional<std::string_view> text);

// The numbers of the entries' bracketed leading markers.
std::set<std::int64_t> existing_numbers(const std::vector<docx::Paragraph>& entries);

// Each returns the number of entries it changed; blank entries, entries
// Word numbers and entries whose marker cannot be taken off are left as
// they are (stripping takes typed markers off Word-numbered entries too).
int normalize_number_markers(std::vector<docx::Paragraph>& entries);
int apply_reference_numbering(std::vector<docx::Paragraph>& entries);
int strip_reference_numbering(std::vector<docx::Paragraph>& entries);

// Word's list numbering of the entries: levels drawing "%1." or "(%1)"
// ("%1)" too) get "[%1]" through a level override on their w:num; the
// number of entries whose label changed.
int bracket_list_labels(std::vector<docx::Paragraph>& entries);
// Switches the entries' list numbering off (w:numId 0), writing on each the
// left and hanging indent its level drew; the number of entries changed.
int remove_list_numbering(std::vector<docx::Paragraph>& entries);

}  // namespace mq::engine::fixer
