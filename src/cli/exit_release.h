// What a command leaves behind when the process ends right after it.
//
// A long paper's trees hold hundreds of thousands of nodes; freeing them one
// by one as the command returns costs a tenth of a fix and changes nothing
// the user sees. When the session says the process ends with the command,
// the paper's document is handed over here and never freed: the system
// takes the memory back at exit. Sanitizer and fuzz builds never say so, so
// every tree is freed there and a leak check sees each one go.
#pragma once

#include <optional>
#include <utility>

#include "cli/command_line.h"

namespace mq::cli {

// Empties `held`: freed now, or, when the session ends the process, moved to
// storage that is never freed.
template <class T>
void release_held(const Session& session, std::optional<T>& held) {
    if (held && session.trees_left_at_exit) static_cast<void>(new T(std::move(*held)));
    held.reset();
}

}  // namespace mq::cli
