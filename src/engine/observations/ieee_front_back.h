// The front- and back-matter steps of the IEEE observations, run by
// sample_ieee_extras after the caption and mention steps:
//
//   first footnote   "/word/footnotes.xml" read as raw XML: how many real
//                    footnotes (identifier 1 or more), the first one's text,
//                    and whether they are numbered 1, 2, ..., count
//   cue paragraphs   the last paragraph that begins with "acknowledg",
//                    "conflict(s) of interest", "index terms" / "indexterm"
//                    or "biography" / "biographies"
//   abstract         bracketed citation numbers and parenthesised equation
//                    numbers in the abstract paragraphs
//   special heads    recognised headings such as "VI. REFERENCES" whose
//                    core word is a special section and that carry a number
//
// Namespace: mq::engine::observations::ieee (internal to the observations).
#pragma once

#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/observations/ieee_captions_refs.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::observations::ieee {

// Fills `first_footnote`; any error (an unreadable package walk only ends
// the walk; bytes that are not well-formed XML end the step) leaves it empty.
void observe_first_footnote(const docx::Document& doc, IeeeObservations& rec);

// Fills `acknowledgment`, `coi`, `index_terms`, `biography` and
// `abstract_numbered_refs` from the paragraphs, their texts and their
// trimmed, lower-cased texts (all the same length) and the abstract block
// located in them. Errors (a run's unreadable bold) leave the call.
void observe_front_back_matter(const std::vector<docx::Paragraph>& paras,
                               const std::vector<std::string>& texts, const std::vector<std::string>& lowered,
                               const structure::AbstractSection& abstract, IeeeObservations& rec);

// Appends to `numbered_singular_heads`; any error ends the step and keeps
// what was appended so far.
void observe_numbered_singular_heads(const std::vector<docx::Paragraph>& paras, IeeeObservations& rec);

}  // namespace mq::engine::observations::ieee
