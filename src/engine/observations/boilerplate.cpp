#include "engine/observations/boilerplate.h"

#include <algorithm>
#include <string>

#include "core/text.h"

namespace mq::engine::observations {

bool is_template_boilerplate_text(std::string_view raw) {
    std::string low = text::lower(text::strip(raw));
    if (low.empty()) return false;
    return std::any_of(TEMPLATE_BOILERPLATE_CUES.begin(), TEMPLATE_BOILERPLATE_CUES.end(),
                       [&](std::string_view cue) { return text::contains(low, cue); });
}

}  // namespace mq::engine::observations
