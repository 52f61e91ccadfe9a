// The reference list brought into the target's form in one pass: the APA
// entries rewritten into IEEE form (only when a caller that builds its own
// target asks for it), hanging indents, list markers, the entries' font,
// size, line spacing and spacing, and the heading's page break, bold and
// centring, and the heading kept with the first entry. A list is numbered in one form or not at all: numbers the text
// cites are never taken off, and a list numbered in two forms is left as it
// is. Each step runs only when its switch is on and the target wants
// a value; everything is direct formatting of the entries and the heading,
// and the only characters that change are the entries' markers and the
// rewritten entries. Writes no comment. A list that a reference manager's
// bibliography field makes is not edited: only its heading is formatted.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/common/types.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

struct ReferenceFormatResult {
    bool hanging_applied = false;   // the hanging-indent step ran
    int numbering_added = 0;
    int numbering_normalized = 0;
    int numbering_stripped = 0;
    int rewritten = 0;
    int entry_reformatted = 0;      // font, size or line spacing changed
    int entry_spacing_applied = 0;  // space before or after changed
    int heading_formatted = 0;      // 1 when the heading's bold or alignment changed
    // What was written on the heading, in the words of a heading comment
    // ("centered, bold"); empty when nothing was.
    std::string heading_written;
    bool new_page_applied = false;  // the heading's page break changed
    bool heading_kept_with_next = false;  // keep-with-next written on the heading
    int list_labels_bracketed = 0;  // entries whose Word list label became "[n]"
    int list_numbering_removed = 0; // entries whose Word list numbering was switched off
    // An unnumbered guide and a numbered list: the entries whose numbers
    // stayed because the text cites them by number, and those citations.
    int numbers_kept = 0;
    int number_citations = 0;
    // Numbers taken off a list the text does not cite by number.
    bool numbers_uncited = false;
    // A numbered guide and a list numbered partly by Word's list numbering,
    // partly by typed markers or not at all: its markers were left as they
    // are, the entries whose marker differs from the rest counted here.
    int numbering_mixed = 0;
    // Paragraphs of the list left as they are: those under an entry (its
    // annotation, its continued lines) and the group headings in the list.
    int under_entries_kept = 0;
    int group_headings_kept = 0;
    // The program whose citation field makes the list ("Zotero", "EndNote",
    // "Mendeley", "Word"); its entries are then left as they are, since the
    // program rebuilds them on its next refresh. Empty otherwise.
    std::string reference_manager;
    friend bool operator==(const ReferenceFormatResult&, const ReferenceFormatResult&) = default;
};

// The record with its keys in field order.
Map to_map(const ReferenceFormatResult& r);

// `ref_indices`: the entries' body paragraph indices as the locator gave
// them before any write; empty, nothing is written (the heading neither).
// An index outside the paragraph list throws std::out_of_range.
ReferenceFormatResult apply_reference_format(docx::Document& doc, const TargetProfile& target,
                                             const std::vector<int>& ref_indices, const ReferenceFlags& flags);

}  // namespace mq::engine::fixer
