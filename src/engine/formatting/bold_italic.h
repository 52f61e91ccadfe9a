// Whether a group of runs of one paragraph renders bold (or italic): true,
// false, or nullopt when neither the runs nor any style involved says so.
// Nullopt is never folded into false: false means the paper sets the text
// not bold, and reading an unset value that way would make the fixer change
// a paper that no requirement covers.
//
// Order of evidence: the runs' own w:b / w:i (any run on -> true, every run
// off -> false); then the runs' character styles and their bases (w:rStyle,
// then w:basedOn; lenient w:val
// reading, the first style that writes the element decides); then the
// paragraph's style chain. The document defaults are not consulted.
#pragma once

#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

enum class OnOffProp { Bold, Italic };

// `runs` are runs of `para` (choosing them is the caller's task); empty runs
// give nullopt without consulting any style. Never fails: unreadable values
// count as not set.
std::optional<bool> run_bool_with_style(const std::vector<docx::Run>& runs, const docx::Paragraph& para,
                                        OnOffProp prop);

// The runs' text as a whole: true when every run renders it so, false when
// one run does and another does not (a work's name set in italics inside a
// title), else as run_bool_with_style reads the group. Never fails.
std::optional<bool> run_bool_throughout(const std::vector<docx::Run>& runs, const docx::Paragraph& para,
                                        OnOffProp prop);

// The last step alone: what the paragraph's style chain gives its text (the
// first style that writes the element decides); nullopt when none does or
// the chain cannot be read.
std::optional<bool> style_chain_bool(const docx::Paragraph& para, OnOffProp prop);

}  // namespace mq::engine::formatting
