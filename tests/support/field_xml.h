// WordprocessingML for the fields, hyperlinks and bookmarks a paragraph can
// hold, around run XML the caller builds.
#pragma once

#include <string>
#include <string_view>

namespace mq::testing {

inline std::string bookmark_xml(std::string_view name) {
    return "<w:bookmarkStart w:id=\"1\" w:name=\"" + std::string(name) + "\"/><w:bookmarkEnd w:id=\"1\"/>";
}
inline std::string hyperlink_xml(const std::string& runs, std::string_view anchor = "x") {
    return "<w:hyperlink w:anchor=\"" + std::string(anchor) + "\">" + runs + "</w:hyperlink>";
}
inline std::string field_char_xml(std::string_view type) {
    return "<w:r><w:fldChar w:fldCharType=\"" + std::string(type) + "\"/></w:r>";
}
inline std::string instr_text_xml(std::string_view text) {
    return "<w:r><w:instrText>" + std::string(text) + "</w:instrText></w:r>";
}
// A complex field: its code, then its result's runs.
inline std::string complex_field_xml(std::string_view code, const std::string& result_runs) {
    return field_char_xml("begin") + instr_text_xml(code) + field_char_xml("separate") + result_runs +
           field_char_xml("end");
}

}  // namespace mq::testing
