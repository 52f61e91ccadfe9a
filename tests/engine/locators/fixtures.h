// Small WordprocessingML snippets for the locator tests.
#pragma once

#include <string>
#include <string_view>

#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::engine::locators::fixtures {

inline docx::Document open(const testing::DocxBuilder& b) { return docx::Document::open_bytes(b.bytes()); }

// A run holding one w:t.
inline std::string run(std::string_view text, std::string_view rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// A paragraph of raw content with optional paragraph properties.
inline std::string para_xml(std::string_view inner, std::string_view ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return out + std::string(inner) + "</w:p>";
}

// A paragraph of one run of text.
inline std::string para(std::string_view text, std::string_view ppr = {}) {
    return para_xml(text.empty() ? std::string() : run(text), ppr);
}

// A paragraph of one run in the paragraph style `style_id`.
inline std::string styled(std::string_view style_id, std::string_view text) {
    return para(text, "<w:pStyle w:val=\"" + std::string(style_id) + "\"/>");
}

// A paragraph style definition.
inline std::string pstyle(std::string_view id, std::string_view name, std::string_view inner = {}) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + std::string(id) + "\"><w:name w:val=\"" +
           std::string(name) + "\"/>" + std::string(inner) + "</w:style>";
}

// The "Normal" default paragraph style, so that documents need no styles provider.
inline std::string normal_style(std::string_view inner = {}) {
    return "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>" +
           std::string(inner) + "</w:style>";
}

// A complex field: begin, instruction, separate, cached result, end.
inline std::string complex_field(std::string_view instr, std::string_view result) {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">" +
           std::string(instr) + "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           run(result) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

inline std::string simple_field(std::string_view instr, std::string_view result) {
    return "<w:fldSimple w:instr=\"" + std::string(instr) + "\">" + run(result) + "</w:fldSimple>";
}

}  // namespace mq::engine::locators::fixtures
