// The whole document profile as JSON: every field in declaration order, under
// its own name. Absent values are null, the empty mappings of the
// observations are {}, integer keys (heading levels) are written as text.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/profile/profile.h"

namespace mq::engine {

nlohmann::ordered_json profile_to_json(const DocumentProfile& profile);

// The same form for one heading-level sample (all thirteen keys).
nlohmann::ordered_json heading_sample_to_json(const HeadingFormatSample& sample);

}  // namespace mq::engine
