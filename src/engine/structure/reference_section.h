// The reference list of a paper: its heading and the entry paragraphs under
// it, the one answer that the reader, the soft-break splitting of the
// reference area and the fixers all use.
//
// A heading candidate is a paragraph whose text is the name of a reference
// section ("References", "7. Bibliography", "Works Cited:"; the list is
// locators::REF_HEADING_MARKERS), never a bulleted list item or a line of
// code. Body text that merely names the section is not taken, and a
// heading paragraph only counts when the next non-empty paragraph looks
// like a bibliography entry, or when the candidate is itself a heading.
// The entries are the non-empty paragraphs after it up to the next heading
// or another end of the list (reference_extent.h), each paragraph that
// continues the entry above it, the template's guidance text and the group
// headings inside the list left out of the entries; guidance or a stray
// line that no entry follows (a template's notice, a lone "." under the
// list) is past the list's end. A group heading is a
// short line set apart (a heading level deeper than the list's heading, bold
// or centred) that has no entry's shape and stands over an entry; it does
// not end the list, and the list may open with one. Where two or more of the entries stand in a bibliography
// paragraph style (a style named or based on "Bibliography", "References"
// or a localised form), only those are entries. The first candidate that
// yields at least one entry wins.
//
// A list without a heading is found as well: the first run of two or more
// paragraphs in a bibliography style, or the paragraphs from a reference
// manager's bibliography field on; `heading` is then empty. Where no list
// is found but a reference heading stands over pictures alone, the heading
// and the number of pictures are given.
//
// Namespace mq::engine::structure.
#pragma once

#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::structure {

struct ReferenceSection {
    std::optional<int> heading;  // index of the heading paragraph
    std::vector<int> entries;    // ascending, after the heading; empty when no list is found
    // Paragraphs of the list that are no entries of their own, ascending:
    // those that continue the entry above them, and template guidance.
    std::vector<int> continuations;
    // The group headings inside the list ("Part 2: Primary Sources"), among
    // `continuations` as well: each opens a group of entries.
    std::vector<int> groups;
    // The annotations under entries (an annotated bibliography's), among
    // `continuations` as well: an annotation, and what follows one under
    // the same entry.
    std::vector<int> annotations;
    // A heading with pictures under it and no entry of text: the pictures
    // (the list pasted as images), `entries` then empty.
    int pictures = 0;
    friend bool operator==(const ReferenceSection&, const ReferenceSection&) = default;
};

// `paras` is the body paragraph list; only reads. The answer is remembered
// for the same list while its trees are unchanged.
ReferenceSection find_reference_section(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::structure
