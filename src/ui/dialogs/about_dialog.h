// Texts of the About dialog that are computed rather than looked up.
#pragma once

#include <string>
#include <string_view>

namespace mq::ui {

// The version line in `lang`: about_version filled with `version`. A
// version that is no number ("dev", "") loses the "v" that the Chinese
// line puts before the number.
std::string about_version_line(std::string_view lang, const std::string& version);

}  // namespace mq::ui
