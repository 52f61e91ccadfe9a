/*
 * Turns a list of heading text requirements into a single informational finding appended to the
 * caller's list.
 */
#include "engine/policy/text_lock.h"

#include "core/numbers.h"
#include "core/text.h"

namespace mq::engine::policy {

void append_text_lock_note(std::vector<Finding>& findings, int lvl, const std::vector<std::string>& text_bits,
                           std::string_view source) {
    if (text_bits.empty()) return;
    // The designated initializers must keep the order in which Finding declares its members. Two
    // bits "1." and "uppercase" give the expected text "1., uppercase".
    findings.push_back({.dimension = "heading",
                        .severity = Severity::info,
                        .message = py_format("Level %d heading numbering/case (left as-is on purpose)", lvl),
                        .expected = text::join(text_bits, ", "),
                        .actual = "Text is never rewritten (format-only tool). Add the numbering or uppercasing "
                                  "yourself, or use Word multi-level list numbering.",
                        .source = std::string(source)});
}

}  // namespace mq::engine::policy
