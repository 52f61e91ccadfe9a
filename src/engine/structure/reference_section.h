// The reference list of a paper: its heading and the entry paragraphs under
// it, the one answer that the reader, the soft-break splitting of the
// reference area and the fixers all use.
//
// A heading candidate is a short paragraph (at most 40 characters trimmed)
// whose lower-cased text contains a reference word ("references",
// "bibliography", "works cited", ...; "Preferences" too). Body text that
// merely names the section ("See the References section below.") is not
// taken: the candidate counts only when the next non-empty paragraph looks
// like a bibliography entry, or when the candidate is itself a heading.
// The entries are the non-empty paragraphs after it up to the next heading
// or another end of the list (reference_extent.h), each paragraph that
// continues the entry above it left out of the list.
// Among the candidates that yield at least one entry, the first whose text
// is itself a reference heading ("References", "7. References", "VII.
// REFERENCES") wins over one that merely contains the word ("How to Cite
// References"); among equals the first wins.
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

// Walks `paras` (the body paragraph list) afresh on every call; only reads.
ReferenceSection find_reference_section(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::structure
