// Programs the tests may use when the machine has them (LibreOffice,
// pdftoppm, openssl): tests that need one skip with a message without it.
#pragma once

#include <string>
#include <string_view>

namespace mq::testing {

// The full path of `name` in a folder of PATH, or "" when there is none.
std::string program_on_path(std::string_view name);

}  // namespace mq::testing
