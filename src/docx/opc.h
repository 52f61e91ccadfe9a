// Relationship types and content types of the packages we read and write.
#pragma once

#include <string_view>

namespace mq::docx {

namespace reltype {
// Gives the relationship and content type strings that the package code compares against or falls
// back on when it sorts out the parts of a package. A relationship type says what a part is to its
// source and a content type says what its bytes hold, so names such as styles and header occur in
// both namespaces and need the qualifier.
#define MQ_RT "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
// Looked up among the package's own relationships at opening; the first internal target found in
// the package becomes the main part.
inline constexpr std::string_view office_document = MQ_RT "officeDocument";
inline constexpr std::string_view styles = MQ_RT "styles";
inline constexpr std::string_view settings = MQ_RT "settings";
inline constexpr std::string_view numbering = MQ_RT "numbering";
inline constexpr std::string_view header = MQ_RT "header";
inline constexpr std::string_view footer = MQ_RT "footer";
inline constexpr std::string_view comments = MQ_RT "comments";
inline constexpr std::string_view footnotes = MQ_RT "footnotes";
inline constexpr std::string_view endnotes = MQ_RT "endnotes";
inline constexpr std::string_view hyperlink = MQ_RT "hyperlink";
inline constexpr std::string_view image = MQ_RT "image";
inline constexpr std::string_view theme = MQ_RT "theme";
inline constexpr std::string_view font_table = MQ_RT "fontTable";
#undef MQ_RT
}  // namespace reltype

namespace ctype {
// Ends in its dot, so joining it with "styles+xml" gives a type ending in
// "wordprocessingml.styles+xml".
#define MQ_CT "application/vnd.openxmlformats-officedocument.wordprocessingml."
inline constexpr std::string_view document = MQ_CT "document.main+xml";
inline constexpr std::string_view template_document = MQ_CT "template.main+xml";
// The macro-enabled types have a different prefix and are spelled in full.
inline constexpr std::string_view macro_document = "application/vnd.ms-word.document.macroEnabled.main+xml";
inline constexpr std::string_view macro_template = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
inline constexpr std::string_view styles = MQ_CT "styles+xml";
inline constexpr std::string_view settings = MQ_CT "settings+xml";
inline constexpr std::string_view numbering = MQ_CT "numbering+xml";
inline constexpr std::string_view header = MQ_CT "header+xml";
inline constexpr std::string_view footer = MQ_CT "footer+xml";
inline constexpr std::string_view comments = MQ_CT "comments+xml";
inline constexpr std::string_view footnotes = MQ_CT "footnotes+xml";
inline constexpr std::string_view endnotes = MQ_CT "endnotes+xml";
#undef MQ_CT
inline constexpr std::string_view relationships = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view xml = "application/xml";
// Given at opening to a part that the content type table does not cover.
inline constexpr std::string_view octet_stream = "application/octet-stream";
}  // namespace ctype

}  // namespace mq::docx
