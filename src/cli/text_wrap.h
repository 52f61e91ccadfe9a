// Paragraph wrapping for help screens. Widths count code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mq::cli {

// Runs of white space become one space, the ends are trimmed, and the text
// is broken greedily into lines of at most `width` code points: at spaces,
// after a hyphen inside a word ("auto-" + "numbered"), and inside a word
// longer than a line. An empty or blank text gives no lines.
std::vector<std::string> wrap_text(std::string_view text, int width);

// The lines of wrap_text joined by "\n" (no final line break).
std::string fill_text(std::string_view text, int width);

}  // namespace mq::cli
