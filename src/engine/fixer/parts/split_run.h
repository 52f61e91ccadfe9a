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
#include <functional>
#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The new second run, placed right after `run`; nullopt, with nothing
// changed, when `offset` is 0 or not inside the run's text, or when it
// does not fall on a UTF-8 character boundary of the w:t it cuts.
std::optional<docx::Run> split_run(const docx::Run& run, std::size_t offset);

// The runs that hold the first `end` bytes of the paragraph's text (a label
// such as "Keywords:" or "Abstract\u2014"), in order, runs without text left
// out. The run that holds text on both sides of `end` is cut there when
// `cut` says so and its first part ends the list; when it is not cut (`cut`
// says no, or the cut cannot be made) it is left out and `whole` is false.
struct OpeningRuns {
    std::vector<docx::Run> runs;
    bool whole = true;
};
OpeningRuns opening_runs(const docx::Paragraph& para, std::size_t end,
                         const std::function<bool(const docx::Run&)>& cut);

}  // namespace mq::engine::fixer
