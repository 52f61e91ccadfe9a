// Namespace-qualified names. Elements and attributes are matched by namespace
// URI and local name, never by prefix, so `w("p")` matches <w:p> and
// <x:p xmlns:x="...wordprocessingml/2006/main"> alike.
#pragma once

#include <string_view>

namespace mq::docx {

namespace ns {
// WordprocessingML main namespace of the Transitional schema ("w").
inline constexpr std::string_view w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Office document relationships, also the stem of relationship types ("r").
inline constexpr std::string_view r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Office Math ("m").
inline constexpr std::string_view m = "http://schemas.openxmlformats.org/officeDocument/2006/math";
// The XML namespace itself (xml:space).
inline constexpr std::string_view xml = "http://www.w3.org/XML/1998/namespace";
// "[Content_Types].xml".
inline constexpr std::string_view content_types = "http://schemas.openxmlformats.org/package/2006/content-types";
// The ".rels" parts.
inline constexpr std::string_view package_rels = "http://schemas.openxmlformats.org/package/2006/relationships";
// Markup compatibility ("mc").
inline constexpr std::string_view mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// Word 2010 extensions ("w14"), drawing ("wp") and DrawingML ("a").
inline constexpr std::string_view w14 = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr std::string_view wp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr std::string_view a = "http://schemas.openxmlformats.org/drawingml/2006/main";
}  // namespace ns

// Hosts of the two families of namespace names: Strict names live under
// "http://purl.oclc.org/ooxml/...", Transitional ones under
// "http://schemas.openxmlformats.org/...".
inline constexpr std::string_view STRICT_HOST = "purl.oclc.org";
inline constexpr std::string_view TRANSITIONAL_HOST = "schemas.openxmlformats.org";

// The conventional prefix of a known namespace URI, or "" when unknown.
constexpr std::string_view conventional_prefix(std::string_view uri) {
    if (uri == ns::w) return "w";
    if (uri == ns::r) return "r";
    if (uri == ns::m) return "m";
    if (uri == ns::xml) return "xml";
    if (uri == ns::mc) return "mc";
    if (uri == ns::w14) return "w14";
    if (uri == ns::wp) return "wp";
    if (uri == ns::a) return "a";
    return "";
}

// A qualified name. An empty `ns` is "no namespace" (the attributes of
// relationships and content types: Id, Type, Target, PartName, ...).
struct QName {
    std::string_view ns;
    std::string_view local;
    friend constexpr bool operator==(const QName&, const QName&) = default;
};

constexpr QName w(std::string_view local) { return {ns::w, local}; }
constexpr QName r(std::string_view local) { return {ns::r, local}; }
constexpr QName m(std::string_view local) { return {ns::m, local}; }
// DrawingML: a picture's placement (wp) and its own description (a).
constexpr QName wp(std::string_view local) { return {ns::wp, local}; }
constexpr QName a(std::string_view local) { return {ns::a, local}; }
constexpr QName xml(std::string_view local) { return {ns::xml, local}; }
// An attribute without namespace.
constexpr QName plain(std::string_view local) { return {{}, local}; }

}  // namespace mq::docx
