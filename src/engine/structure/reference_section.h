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
// continues the entry above it left out of the list. The first candidate
// that yields at least one entry wins.
//
// Namespace mq::engine::structure.
#pragma once

#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::structure {

struct ReferenceSection {
    std::optional<int> heading;  // index of the heading paragraph
    std::vector<int> entries;    // ascending, after the heading; empty exactly when no heading
    // Paragraphs that continue the entry above them, ascending: part of the
    // list, never entries of their own.
    std::vector<int> continuations;
    friend bool operator==(const ReferenceSection&, const ReferenceSection&) = default;
};

// `paras` is the body paragraph list; only reads. The answer is remembered
// for the same list while its trees are unchanged.
ReferenceSection find_reference_section(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::structure
