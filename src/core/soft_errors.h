// The process-wide list of failures that optional steps caught and survived.
// Main thread only. A fix empties the list when it starts, so that its
// summary reports only the failures of that fix.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace mq {

// Appends "where: Kind: message" (an empty message leaves the trailing ": ").
// Never throws.
void soft_fail(std::string_view where, const std::exception& error) noexcept;

// A copy of the list, oldest first.
std::vector<std::string> soft_errors();

// Empties the list (the start of a fix).
void clear_soft_errors() noexcept;

}  // namespace mq
