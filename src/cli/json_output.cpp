/*
 * Both overloads use one pretty style, so either kind of value is laid out alike.
 */
#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include "core/json.h"

namespace mq::cli {

std::string json_document(const Value& value) { return dump_json(value, JsonStyle::pretty()); }

std::string json_document(const nlohmann::ordered_json& value) { return dump_json(value, JsonStyle::pretty()); }

}  // namespace mq::cli
