#include "docx/markup.h"

#include <algorithm>
#include <cstring>

namespace mq::docx {

Markup count_markup(std::string_view xml) {
    Markup m;
    const std::size_t n = xml.size();
    m.tags = static_cast<std::uint64_t>(std::count(xml.begin(), xml.end(), '<'));
    std::size_t at = 0;
    const auto skip_past = [&](std::string_view end) {
        const std::size_t found = xml.find(end, at);
        at = found == std::string_view::npos ? n : found + end.size();
    };
    while (at < n) {
        const std::size_t open = xml.find('<', at);
        m.text_bytes += (open == std::string_view::npos ? n : open) - at;
        if (open == std::string_view::npos) break;
        at = open + 1;
        if (xml.substr(at, 3) == "!--") {
            skip_past("-->");
            continue;
        }
        if (xml.substr(at, 8) == "![CDATA[") {
            const std::size_t start = at + 8;
            const std::size_t end = xml.find("]]>", start);
            m.text_bytes += (end == std::string_view::npos ? n : end) - start;
            at = end == std::string_view::npos ? n : end + 3;
            continue;
        }
        if (at < n && (xml[at] == '?' || xml[at] == '!' || xml[at] == '/')) {
            skip_past(">");
            continue;
        }
        // The name, then the attributes up to the tag's end.
        const std::size_t name_start = at;
        while (at < n && !std::strchr(" \t\r\n/><", xml[at])) ++at;
        const std::string_view name = xml.substr(name_start, at - name_start);
        const std::size_t colon = name.rfind(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == "p") ++m.paragraphs;
        std::uint64_t count = 0;
        while (at < n && xml[at] != '>' && xml[at] != '<') {
            const char c = xml[at];
            if (c == '"' || c == '\'') {
                const std::size_t close = xml.find(c, at + 1);
                at = close == std::string_view::npos ? n : close + 1;
                continue;
            }
            if (c == '=') ++count;
            ++at;
        }
        if (at < n && xml[at] == '>') ++at;
        m.attributes += count;
        m.most_attributes = std::max(m.most_attributes, count);
    }
    return m;
}

}  // namespace mq::docx
