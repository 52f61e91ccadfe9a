// Where the window's two network services live, as configured when the
// program was built (CMake cache variables MQ_VERSION_SOURCE and
// MQ_FEEDBACK_ENDPOINT). An empty address means the service is not used.
#pragma once

#include <string>

namespace mq::ui {

// The HTTPS address of the version document; "" when none was configured.
const std::string& version_source_url();
// The HTTPS address of the feedback service; "" when none was configured.
const std::string& feedback_endpoint();

}  // namespace mq::ui
