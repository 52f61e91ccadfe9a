// The preview for a document file and a target: the bare change list, the
// text a user reads before fixing, and the running-head text that the fix
// would write, derived the one way that the preview, the fix command and the
// window all use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/fixer/preview/planner.h"

namespace mq::engine::fixer {

// Checks the paper and returns the planned changes; empty when it conforms.
// The running head is derived as for preview_fix, so a paper whose only
// change is the running head still gets its line (and its copy).
// DocxReadError for an unreadable paper.
ChangeLines compute_changes(const std::string& input_path, const TargetProfile& target, std::string_view lang = "en");

// The change lines followed by the notes, or the no-change sentence followed
// by the notes; never empty. DocxReadError for an unreadable paper.
std::vector<std::string> preview_fix(const std::string& input_path, const TargetProfile& target,
                                     std::string_view lang = "en");

// The remark on table paragraphs, which are not modified; empty without any.
std::vector<std::string> preview_notes(const DocumentProfile& prof, std::string_view lang = "en");

// The running-head text the fix would write: empty unless a finding's fix
// action names "running_head" and the writer would fill at least one blank
// header (a paper whose headers all hold something gets no running head, so
// no line either); the paper is opened again for it and any failure gives
// the empty text.
std::string running_head_preview_text(const std::string& input_path, const TargetProfile& target,
                                      const std::vector<Finding>& findings);

}  // namespace mq::engine::fixer
