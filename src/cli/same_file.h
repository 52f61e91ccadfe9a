// Whether two paths name the same file, so that a command never writes over
// one of its own inputs.
#pragma once

#include <string>

namespace mq::cli {

// False when either path is empty. True when both, made absolute with links
// resolved (as far as they exist), are equal, or else when both exist and
// are the same file on disk (hard links, bind mounts). When resolving fails
// the paths are compared as given; when comparing the files fails the
// answer is false. Never throws.
bool same_file(const std::string& a, const std::string& b) noexcept;

}  // namespace mq::cli
