// Strict-to-Transitional package conversion.
#include "docx/strict.h"

#include <algorithm>
#include <exception>

#include "docx/package.h"
#include "docx/relationships.h"
#include "docx/zip.h"

namespace mq::docx {

// Turns a Strict package into a Transitional one by plain text replacement, without parsing any
// XML. A path is read into bytes, the bytes are unpacked into members, and one marker search
// decides whether anything is rewritten. If so, each XML member passes through the whole name
// table and the archive is built again. The sorted table is the only shared state, and it does not
// change once built.
#define MQ_S "http://purl.oclc.org/ooxml"
#define MQ_T "http://schemas.openxmlformats.org"
const std::array<NamespacePair, 19> STRICT_TO_TRANSITIONAL = {{
    {MQ_S "/officeDocument/relationships", MQ_T "/officeDocument/2006/relationships"},
    {MQ_S "/officeDocument/docProps/core-properties", MQ_T "/package/2006/metadata/core-properties"},
    {MQ_S "/officeDocument/docPropsVTypes", MQ_T "/officeDocument/2006/docPropsVTypes"},
    {MQ_S "/officeDocument/extendedProperties", MQ_T "/officeDocument/2006/extended-properties"},
    {MQ_S "/officeDocument/custom-properties", MQ_T "/officeDocument/2006/custom-properties"},
    {MQ_S "/officeDocument/customXml", MQ_T "/officeDocument/2006/customXml"},
    {MQ_S "/officeDocument/math", MQ_T "/officeDocument/2006/math"},
    {MQ_S "/officeDocument", MQ_T "/officeDocument/2006/relationships"},
    {MQ_S "/wordprocessingml/main", MQ_T "/wordprocessingml/2006/main"},
    {MQ_S "/drawingml/main", MQ_T "/drawingml/2006/main"},
    {MQ_S "/drawingml/wordprocessingDrawing", MQ_T "/drawingml/2006/wordprocessingDrawing"},
    {MQ_S "/drawingml/picture", MQ_T "/drawingml/2006/picture"},
    {MQ_S "/drawingml/chart", MQ_T "/drawingml/2006/chart"},
    {MQ_S "/drawingml/chartDrawing", MQ_T "/drawingml/2006/chartDrawing"},
    {MQ_S "/drawingml/diagram", MQ_T "/drawingml/2006/diagram"},
    {MQ_S "/drawingml/lockedCanvas", MQ_T "/drawingml/2006/lockedCanvas"},
    {MQ_S "/package/2006/relationships", MQ_T "/package/2006/relationships"},
    {MQ_S "/package/2006/content-types", MQ_T "/package/2006/content-types"},
    {MQ_S "/markup-compatibility/2006", MQ_T "/markup-compatibility/2006"},
}};
#undef MQ_S
#undef MQ_T

namespace {

// Only detects a Strict package and is never replaced itself. It has no scheme and no path after
// the root, so one search covers every Strict name in the table.
constexpr std::string_view STRICT_MARK = "purl.oclc.org/ooxml";

}  // namespace

// Longest first matters because "/officeDocument" is also the start of "/officeDocument/math".
// Replaced first, it would leave ".../officeDocument/2006/relationships/math", which the longer
// pair could no longer match.
const std::array<NamespacePair, 19>& strict_ns_sorted() {
    static const std::array<NamespacePair, 19> sorted = [] {
        auto s = STRICT_TO_TRANSITIONAL;
        std::stable_sort(s.begin(), s.end(),
                         [](const NamespacePair& a, const NamespacePair& b) { return a.strict.size() > b.strict.size(); });
        return s;
    }();
    return sorted;
}

// Makes one pass per pair, each over the result of the pass before. No Transitional name contains
// a Strict one, so replaced text is not matched again.
std::string rewrite_strict_ns(std::string data) {
    for (const auto& pair : strict_ns_sorted()) {
        std::size_t at = data.find(pair.strict);
        if (at == std::string::npos) continue;
        std::string out;
        // A starting size only: the wordprocessingml main name grows from 48 to 60 bytes at each
        // hit, so the string may still reallocate.
        out.reserve(data.size());
        std::size_t from = 0;
        while (at != std::string::npos) {
            out.append(data, from, at - from);
            out += pair.transitional;
            // Both offsets refer to the old data, so skip the length of the Strict name, not of
            // its replacement.
            from = at + pair.strict.size();
            at = data.find(pair.strict, from);
        }
        out.append(data, from, std::string::npos);
        data = std::move(out);
    }
    return data;
}

std::optional<std::string> normalize_strict_ooxml_bytes(std::string_view archive) {
    try {
        std::vector<zip::Member> members = zip::read_archive(archive);
        bool strict = std::any_of(members.begin(), members.end(), [](const zip::Member& m) {
            return zip::is_xml_member(m.name) && m.data.find(STRICT_MARK) != std::string::npos;
        });
        if (!strict) return std::nullopt;
        for (auto& m : members)
            if (zip::is_xml_member(m.name)) m.data = rewrite_strict_ns(std::move(m.data));
        return zip::write_archive(members);
    } catch (const std::exception&) {
        // Callers get the same nullopt for a failure as for a package that is not Strict.
        return std::nullopt;
    }
}

std::optional<std::string> normalize_strict_ooxml(const std::string& path) {
    try {
        // Reading inside the try turns a failed file read into nullopt too.
        return normalize_strict_ooxml_bytes(read_package_file(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace mq::docx
