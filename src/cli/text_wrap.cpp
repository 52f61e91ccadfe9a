#include "cli/text_wrap.h"

#include <algorithm>

#include "core/text.h"

namespace mq::cli {
namespace {

bool is_letter(const std::u32string& w, std::ptrdiff_t i) {
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(w.size())) return false;
    char32_t c = w[static_cast<std::size_t>(i)];
    return c == U'_' || text::isalpha(c);
}

bool is_hyphen(const std::u32string& w, std::ptrdiff_t i) {
    return i >= 0 && i < static_cast<std::ptrdiff_t>(w.size()) && w[static_cast<std::size_t>(i)] == U'-';
}

// A word breaks after a hyphen that follows two letters (or letter, hyphen,
// letter) and comes before a letter and another letter, possibly with a
// hyphen between them: "AI-filled" -> "AI-" "filled"; "a-b" stays whole.
void split_word(const std::u32string& w, std::vector<std::u32string>& chunks) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k] != U'-') continue;
        auto i = static_cast<std::ptrdiff_t>(k);
        bool before = is_letter(w, i - 1) && (is_letter(w, i - 2) || (is_hyphen(w, i - 2) && is_letter(w, i - 3)));
        bool after = is_letter(w, i + 1) && (is_letter(w, i + 2) || (is_hyphen(w, i + 2) && is_letter(w, i + 3)));
        if (before && after) {
            chunks.push_back(w.substr(start, k + 1 - start));
            start = k + 1;
        }
    }
    if (start < w.size()) chunks.push_back(w.substr(start));
}

bool is_blank(const std::u32string& chunk) { return chunk == U" "; }

}  // namespace

std::vector<std::string> wrap_text(std::string_view input, int width) {
    // Chunks alternate between words (or word pieces) and single spaces.
    std::vector<std::u32string> chunks;
    const auto words = text::split(input);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) chunks.push_back(U" ");
        split_word(text::to_u32(words[i]), chunks);
    }
    std::reverse(chunks.begin(), chunks.end());

    std::vector<std::string> lines;
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    while (!chunks.empty()) {
        std::vector<std::u32string> line;
        std::size_t len = 0;
        if (!lines.empty() && is_blank(chunks.back())) chunks.pop_back();
        while (!chunks.empty() && len + chunks.back().size() <= limit) {
            len += chunks.back().size();
            line.push_back(std::move(chunks.back()));
            chunks.pop_back();
        }
        if (!chunks.empty() && chunks.back().size() > limit) {
            // A word longer than a whole line: cut it, at its last hyphen
            // within reach when there is one after a non-hyphen.
            std::u32string& chunk = chunks.back();
            std::size_t room = width < 1 ? 1 : limit - len;
            std::size_t end = room;
            if (chunk.size() > room) {
                auto hyphen = chunk.rfind(U'-', room == 0 ? 0 : room - 1);
                if (hyphen != std::u32string::npos && hyphen > 0 && hyphen < room &&
                    chunk.find_first_not_of(U'-') < hyphen) {
                    end = hyphen + 1;
                }
            }
            line.push_back(chunk.substr(0, end));
            chunk.erase(0, end);
        }
        if (!line.empty() && is_blank(line.back())) line.pop_back();
        if (!line.empty()) {
            std::u32string joined;
            for (const auto& piece : line) joined += piece;
            lines.push_back(text::to_utf8(joined));
        }
    }
    return lines;
}

std::string fill_text(std::string_view text, int width) {
    return text::join(wrap_text(text, width), "\n");
}

}  // namespace mq::cli
