// Run-level steps of heading formatting, shared with the reference heading:
//
//   apply_tri_state      bold or italic as an explicit value on one run,
//                        only when the rule says something about it:
//                        true  -> <w:b/>            (a w:val removed)
//                        false -> <w:b w:val="0"/>  (never removed)
//   run_in_sep           the end mark of a run-in level ("." when unset)
//   ensure_trailing_period
//                        that mark and one space at the end of a run-in
//                        heading: "Prior work" -> "Prior work: "
//   has_pseudo_heading   whether a level map holds a hand-made heading
//
// The end mark is the one place in heading formatting where characters of
// the paper change, and it is not held back by the text lock: it is part of
// a run-in heading's format. Only the run's text changes; w:rPr, note and
// comment references, drawings and field characters stay in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// `attr` "bold" (w:b) or "italic" (w:i) of the run's own w:rPr set to
// `want`. False, writing nothing, for an unset `want`, another `attr`, an
// own value that already equals `want` or cannot be read (a w:val outside
// 1/true/on/0/false/off), or a failed write. Absent never equals a wanted
// value: a run bold only through its style gets an explicit <w:b/>.
bool apply_tri_state(const docx::Run& run, std::string_view attr, std::optional<bool> want);

// The rule's run_in_sep, "." when it is missing or empty. The dictionary
// form reads the "run_in_sep" entry.
std::string run_in_sep(const specs::HeadingLevelFormat& f);
std::string run_in_sep(const mq::Map& rule);

// Ends the heading with `sep` ("." when empty) and one space, in its last
// direct run that is not a comment-reference run. Nothing when that run's
// text, trailing white space ignored, already ends with `sep`, ".", ":",
// "?" or "!" (only that run counts), or when there is no such run. A text
// ending in a space first loses its trailing white space:
// "Method " -> "Method. ". A heading closing on a footnote or endnote
// callout takes the mark before it and no space: "Method¹" -> "Method.¹".
// True when the run changed.
bool ensure_trailing_period(const docx::Paragraph& para, std::string_view sep);

// True when any entry of the map is a pseudo heading.
bool has_pseudo_heading(const HeadingLevelMap& map);

}  // namespace mq::engine::fixer
