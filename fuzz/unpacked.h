// A package written out as text, so that a fuzzer mutates part contents
// instead of compressed bytes: each member is a line "@@@ <name>" followed
// by its bytes up to the next such line.
//
//   @@@ [Content_Types].xml
//   <?xml ...?><Types ...>...</Types>
//   @@@ word/document.xml
//   ...
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mq::fuzz {

using Members = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view MEMBER_MARK = "@@@ ";

inline std::string pack_text(const Members& members) {
    std::string out;
    for (const auto& [name, data] : members) {
        if (!out.empty()) out += '\n';
        out.append(MEMBER_MARK).append(name).append("\n").append(data);
    }
    return out;
}

inline Members unpack_text(std::string_view text) {
    Members members;
    std::size_t pos = text.starts_with(MEMBER_MARK) ? 0 : text.find(std::string("\n").append(MEMBER_MARK));
    while (pos != std::string_view::npos) {
        if (text[pos] == '\n') ++pos;
        std::size_t name_start = pos + MEMBER_MARK.size();
        std::size_t name_end = text.find('\n', name_start);
        if (name_end == std::string_view::npos) name_end = text.size();
        std::size_t next = text.find(std::string("\n").append(MEMBER_MARK), name_end);
        std::size_t data_start = name_end < text.size() ? name_end + 1 : name_end;
        std::size_t data_end = next == std::string_view::npos ? text.size() : next;
        members.emplace_back(std::string(text.substr(name_start, name_end - name_start)),
                             std::string(text.substr(data_start, data_end - data_start)));
        pos = next;
    }
    return members;
}

}  // namespace mq::fuzz
