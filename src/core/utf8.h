// Strict UTF-8 decoding checks with the decoder's own error messages.
#pragma once

#include <string_view>

namespace mq {

// Throws UnicodeDecodeError unless `bytes` is well-formed UTF-8 (shortest
// forms, no surrogates, nothing above U+10FFFF). The message names the first
// bad sequence: "'utf-8' codec can't decode byte 0xff in position 3: invalid
// start byte", "... bytes in position 0-1: invalid continuation byte",
// "... unexpected end of data".
void check_utf8(std::string_view bytes);

}  // namespace mq
