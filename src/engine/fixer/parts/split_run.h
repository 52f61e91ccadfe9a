// Cutting one run in two at a character position, so that formatting can
// reach part of its text (a keywords label, a run-in heading):
//
//   <w:r><w:rPr><w:b/></w:rPr><w:t>Keywords: a, b</w:t><w:footnoteReference/></w:r>
//   split at 9 ->
//   <w:r><w:rPr><w:b/></w:rPr><w:t>Keywords:</w:t></w:r>
//   <w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve"> a, b</w:t><w:footnoteReference/></w:r>
//
// Positions count the run's text as the layer reads it (docx::run_text):
// the bytes of each w:t, one for each tab, carriage return, text-wrapping
// break and no-break hyphen; every other child has no width. Only the w:t
// in which the position falls is cut. Every child from the cut on moves,
// in order, to the new run; children of no width that stand right at the
// cut (a note reference after the last letter, a field character) stay
// with the text before it. Both runs keep the properties the run had.
#pragma once

#include <cstddef>
#include <optional>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The new second run, placed right after `run`; nullopt, with nothing
// changed, when `offset` is 0 or not inside the run's text, or when it
// does not fall on a UTF-8 character boundary of the w:t it cuts.
std::optional<docx::Run> split_run(const docx::Run& run, std::size_t offset);

}  // namespace mq::engine::fixer
