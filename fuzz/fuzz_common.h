// What every document fuzzer does with one package: open it like the
// reader does (with the Strict retry), measure it and check the profile
// against every built-in style.
#pragma once

#include <string_view>

namespace mq::fuzz {

// Returns normally for a package that opens and checks, and for one refused
// with the reader's own error. Anything else (an error of another kind
// escaping, or a programming error such as std::out_of_range behind a
// refusal) aborts, so that libFuzzer reports the input.
void read_and_check(std::string_view package_bytes);

}  // namespace mq::fuzz
