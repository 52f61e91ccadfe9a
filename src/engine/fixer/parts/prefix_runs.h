// Adding and removing a list marker at the start of a paragraph without
// rebuilding the paragraph: the marker goes in as a run of its own, and old
// characters come off the front of the runs that hold nothing but text.
//
//   <w:p><w:pPr/><w:bookmarkStart/><w:r><w:rPr><w:b/></w:rPr><w:t>Smith</w:t></w:r></w:p>
//   insert_prefix_run(p, "[3] ") ->
//   <w:p><w:pPr/><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">[3] </w:t></w:r>
//        <w:bookmarkStart/><w:r>...Smith...</w:r></w:p>
//
// Drawings, note references, field characters, page breaks, hyperlinks
// and the other runs stay exactly as they were. Counts are in code points
// of the paragraph text (docx::paragraph_text).
#pragma once

#include <cstdint>
#include <string_view>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// A run holding `prefix`, with the run properties of the paragraph's first
// text run, put directly after w:pPr (else first). False only when the run
// cannot be made (a prefix XML cannot hold); the paragraph is then as it was.
bool insert_prefix_run(docx::Paragraph& para, std::string_view prefix);

// Gives `new_run` a copy of the w:rPr children of the paragraph's first
// direct run that is not `new_run`, not a comment-reference run and whose
// text is not blank. No such run, or one without w:rPr: nothing. Never fails.
void inherit_run_format(docx::Run& new_run, const docx::Paragraph& para);

// Removes the first `n_chars` characters of the paragraph text, all or
// nothing, out of the text of runs: plain-text runs (children besides
// w:rPr all w:t), and the w:t before the first other child of a run that
// holds more ("1." before a w:tab). True when that many were removed or
// `n_chars` is 0; false, with nothing changed, for a negative count, too
// few characters, or a hyperlink with text, a tab, break or other element
// within the span.
bool drop_leading_chars(docx::Paragraph& para, std::int64_t n_chars);

}  // namespace mq::engine::fixer
