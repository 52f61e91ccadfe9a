// The command line's JSON documents (check and fix with --json,
// selfcheck): two spaces per level, members in insertion order,
// characters outside ASCII written as themselves, no final line break
// (Console::write_json adds the one line feed).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/value.h"

namespace mq::cli {

std::string json_document(const Value& value);
std::string json_document(const nlohmann::ordered_json& value);

}  // namespace mq::cli
