// The keywords line of the abstract block ("Keywords: a, b"): its own
// first-line indent and the italic of its label alone, explained by a Word
// comment on the line. The label is the line's opening through its colon
// ("Keywords:", "Key words :", "关键词："); when a run holds the end of the
// label and text after it, that run is cut in two (split_run) so that only
// the label half changes. No character changes.
#pragma once

#include <optional>

#include "core/value.h"
#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// True when the line was changed (and the comment added). A none setting is
// left alone; nothing happens without an abstract block holding the line.
bool apply_keywords_format(docx::Document& doc, std::optional<bool> label_italic, std::optional<double> indent_in);

// The label runs' direct italic set to `want` (true bare, false w:val="0"),
// the run straddling the label's end cut first; when it cannot be cut,
// every run of the line. True when any run was written.
bool set_keywords_label_italic(const docx::Paragraph& para, bool want);

}  // namespace mq::engine::fixer
