// Shared helpers of the comment parser tests: maps and optionals in their
// printed form, so that an expectation shows keys, order and number kinds
// ("{'size_pt': 12.0}" is not "{'size_pt': 12}").
#pragma once

#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/value.h"

namespace mq::engine::comment_spec::testing {

inline std::string show(const Map& m) { return Value(m).repr(); }

inline std::string show(const std::optional<double>& v) { return v ? float_repr(*v) : "None"; }

inline std::string show(const std::optional<std::string>& v) { return v ? *v : "None"; }

inline std::string show(const std::optional<bool>& v) { return v ? (*v ? "True" : "False") : "None"; }

}  // namespace mq::engine::comment_spec::testing
