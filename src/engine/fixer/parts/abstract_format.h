// The abstract body's own format: run size and bold, paragraph alignment and
// space after, for style guides whose abstract differs from the body text
// (a conference abstract in 9 pt bold, justified). The abstract heading and
// the keywords line are left to their own writers.
//
// Size and space after count as in place within 0.5 pt; bold is compared
// with the run's own w:b only (bold from a style is not seen, so "not
// bold" writes nothing on a run without w:b). A space after written under
// a w:afterLines would not show, so the line-unit form is removed first.
#pragma once

#include "core/value.h"
#include "docx/document.h"

namespace mq::engine::fixer {

// Each value none leaves that property alone: `size_pt` points, `bold` a
// truth value, `alignment` "left", "center", "right" or "justify" in any
// case (another word is ignored), `space_after_pt` points. False without an
// abstract. A size that is not a number throws ValueError when a run with
// a size of its own is compared; a single failed write is passed over.
// True when anything was written.
bool apply_abstract_format(docx::Document& doc, const Value& size_pt = {}, const Value& bold = {},
                           const Value& alignment = {}, const Value& space_after_pt = {});

}  // namespace mq::engine::fixer
