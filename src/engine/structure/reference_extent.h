// Where a reference list ends, and which paragraphs continue the entry
// above them rather than start one.
//
// The list ends before the first of: a heading ("Appendix" however it is
// set, or any paragraph with a heading level), a table, a "Table 1" or
// "Figure 1" caption, a paragraph that holds a picture, an IEEE author
// biography ("Jane Doe (M'19) received the ..."), or the start of a new
// section (the paragraph before ends one). A paragraph numbered by the same
// Word list as the entry before it goes on with the list whatever it holds,
// and so do the empty paragraphs and the section's end between them: Word
// runs the list's numbers on across them.
//
// A paragraph continues the entry above it when it is indented as a block
// (no first-line indent of its own) and its first line starts at least a
// fifth of an inch further right than the entry's first line (the
// continuation lines of an entry typed as paragraphs of their own to draw a
// hanging indent), or when it begins with spaces that the entry's first
// line does not. An annotation continues its entry too: a block indented
// a fifth of an inch or more further right than the entry's own lines (its
// first line not hanging), or a paragraph in an annotation style. Under an entry that Word's list numbering numbers, a
// paragraph that draws no number and whose first line starts under the
// entry's text continues it as well, and so does one right under such an
// entry that stops short of its end ("Afef Mdhaffar, Tarak Chaari,
// Kaouthar"). A line that is the entry's web address or DOI alone, and a
// word or two the entry wrapped onto a line of its own ("Passport."), belong
// to the entry above.
//
// A label after the entries ("Reviewer notes:") ends the list. A line
// without a word (a stray "." or "s") continues no entry.
//
// Namespace mq::engine::structure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::structure {

// The paragraph at `k` (after at least one entry, empty or not) or something
// between it and the paragraph before it ends the reference list.
bool ends_reference_list(const std::vector<docx::Paragraph>& paras, std::size_t k);

// The text is a short label that opens what follows it: a few words
// ending with a colon, no entry's shape.
bool is_label_line(const std::string& text);

// The text holds no word: no two letters or digits run together (".",
// "s", "—"). Such a line under a list is a stray keystroke, no entry's.
bool is_stray_line(const std::string& text);

// `para` continues the entry whose first paragraph is `entry`.
bool continues_entry(const docx::Paragraph& entry, const docx::Paragraph& para);

// `para`, which continues the entry `entry`, is its annotation rather than
// the rest of its text: a paragraph in an annotation style, or prose of its
// own (more words than a line holds, opening with a capital letter or a
// number, no lone web address) under an entry whose text is closed (it
// ends with a stop, a closing bracket or its web address).
bool annotates_entry(const docx::Paragraph& entry, const docx::Paragraph& para);

// The hanging indent an entry draws with a continuation paragraph: how far
// right of the entry's first line the continuation's first line starts.
docx::Emu drawn_hanging(const docx::Paragraph& entry, const docx::Paragraph& continuation);

}  // namespace mq::engine::structure
