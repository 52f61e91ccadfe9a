// The process's argument list as the rest of the program reads it. The
// launcher records it at start; a start without arguments is recorded as
// the program path followed by "gui".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mq::cli {

// Empty until the launcher records it.
const std::vector<std::string>& process_argv();
void set_process_argv(std::vector<std::string> argv);

// The first word (the program as it was started), absent when the list is
// empty.
std::optional<std::string> process_argv0();

}  // namespace mq::cli
