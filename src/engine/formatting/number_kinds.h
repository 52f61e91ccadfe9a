// Headings set by hand in one look whose numbers are of different kinds
// stand at different levels: a Roman numeral above a capital letter, a
// capital letter above an arabic number, as numbered sections are drawn
// ("I. METHOD", "A. Sample", "1) Recruitment"). Where the Roman count
// starts again at "I." under unnumbered headings in capitals, those head
// the paper and the numbered ones stand below them:
//
//   INTRODUCTION                 bold   -> 1
//   I. CLASSIFICATION            bold   -> 2
//   BACKGROUND STUDY             bold   -> 1
//   I. MACHINE LEARNING          bold   -> 2
//   A. STATISTICS                bold   -> 3
//   1. Supervised learning       bold   -> 4
//   Training Datasets            bold   -> 2  (unnumbered, not in capitals)
//
// The number is the typed one, else the one the paragraph's numbering
// draws. A single letter that is also a numeral ("C.", "V.", "I.") is a
// letter where it follows the letter before it ("C." after "B."), else a
// numeral.
#pragma once

#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// `headings` are the paper's headings in document order, `levels` their
// levels, `hand_set[k]` whether heading k has no heading style and no
// outline level (only those move). Each level of the hand-set headings
// that holds two kinds of number or more (or unnumbered capitals over a
// restarting Roman count) is split into one level per kind; the hand-set
// levels below it move down as far. Never fails: a heading that cannot be
// read is unnumbered.
std::vector<int> nest_by_number_kind(const std::vector<docx::Paragraph>& headings, const std::vector<int>& levels,
                                     const std::vector<bool>& hand_set);

}  // namespace mq::engine::formatting
