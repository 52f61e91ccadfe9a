/*
 * Turns two build-time macros into strings, each built on first call and then kept.
 */
#include "ui/update/build_settings.h"

namespace mq::ui {

const std::string& version_source_url() {
    static const std::string url = MQ_VERSION_SOURCE;
    return url;
}

const std::string& feedback_endpoint() {
    static const std::string url = MQ_FEEDBACK_ENDPOINT;
    return url;
}

}  // namespace mq::ui
