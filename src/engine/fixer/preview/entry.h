// What the preview of a fix reads beside the planner: the notes that follow
// the change lines, and the running-head text that the fix would write,
// derived the one way that the preview, the fix command and the window all
// use. The entry points for a paper file, which follow a fix made in memory,
// sit with the fix driver (driver/fix_preview.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/fixer/preview/planner.h"

namespace mq::engine::fixer {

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
