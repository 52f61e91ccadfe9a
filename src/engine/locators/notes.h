// Counting the real footnotes and endnotes of a paper. The notes parts also
// keep the separator line, the continuation separator and the continuation
// notice as entries with a w:type; those, and entries whose w:id is not a
// positive integer, are not notes. The part's bytes are parsed into a tree of
// their own with the layer's safe parser (no entities, no DTD, no network)
// and never written back.
#pragma once

#include "docx/document.h"
#include "engine/profile/profile.h"

namespace mq::engine::locators {

enum class NoteKind { Footnote, Endnote };

// The number of w:footnote (w:endnote) children of the footnotes (endnotes)
// part's root that have no non-empty w:type and a w:id above 0 (white space
// and a sign allowed; a missing or empty id is 0; an id that is no integer
// or lies outside the 64-bit range skips the entry). 0 when the main part
// has no such relationship, several, or a part that is not well-formed.
int count_note_entries(const docx::Document& doc, NoteKind kind);

// footnote_count, then endnote_count.
void sample_notes(const docx::Document& doc, DocumentProfile& prof);

}  // namespace mq::engine::locators
