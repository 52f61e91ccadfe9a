// What every document fuzzer does with one package: open it like the
// reader does (with the Strict retry), measure it and check the profile
// against every built-in style.
#pragma once

#include <exception>
#include <string_view>

namespace mq::fuzz {

// Returns normally for a package that opens and checks, and for one refused
// with the reader's own error. Anything else (an error of another kind
// escaping, or a programming error such as std::out_of_range behind a
// refusal) aborts, so that libFuzzer reports the input.
void read_and_check(std::string_view package_bytes);

// True for an error that only a programming fault raises: a bad index, a
// bad optional or variant access, a bad cast, a length error.
bool is_logic_fault(const std::exception_ptr& cause);

}  // namespace mq::fuzz
