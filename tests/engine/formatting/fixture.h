// Small documents for the formatting tests, built in code.
//
//   Doc d(para(run("Results", "<w:b/><w:sz w:val=\"28\"/>")),
//         style("H", "<w:name w:val=\"Heading 2\"/>"));
//   heading_level(d.para());
//
// The document always gets a styles part (empty unless given), so that no
// default style sheet takes part in a test by accident.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "support/docx_builder.h"

namespace mq::engine::formatting::test {

// <w:r><w:rPr>rpr</w:rPr><w:t xml:space="preserve">text</w:t></w:r>; no
// w:rPr when rpr is empty.
inline std::string run(std::string_view text, std::string_view rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    out += "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
    return out;
}

// <w:p><w:pPr>ppr</w:pPr>content</w:p>; no w:pPr when ppr is empty.
inline std::string para(std::string_view content, std::string_view ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return out + std::string(content) + "</w:p>";
}

// <w:pStyle w:val="id"/>
inline std::string pstyle(std::string_view id) { return "<w:pStyle w:val=\"" + std::string(id) + "\"/>"; }

// A w:style with that id and type, extra attributes and inner XML.
inline std::string style(std::string_view id, std::string_view inner, std::string_view type = "paragraph",
                         std::string_view attrs = {}) {
    std::string out = "<w:style w:type=\"" + std::string(type) + "\" w:styleId=\"" + std::string(id) + "\"";
    if (!attrs.empty()) out += " " + std::string(attrs);
    return out + ">" + std::string(inner) + "</w:style>";
}

// The default paragraph style "Normal" with the given inner XML (after its name).
inline std::string normal(std::string_view inner = {}) {
    return style("Normal", "<w:name w:val=\"Normal\"/>" + std::string(inner), "paragraph", "w:default=\"1\"");
}

class Doc {
public:
    explicit Doc(const std::string& body, const std::string& styles = {})
        : doc_(docx::Document::open_bytes(testing::DocxBuilder().body(body).styles(styles).bytes())) {}
    // A document from a builder the test filled itself (a theme, numbering).
    explicit Doc(const testing::DocxBuilder& builder) : doc_(docx::Document::open_bytes(builder.bytes())) {}

    docx::Document& doc() { return doc_; }
    std::vector<docx::Paragraph> paras() const { return doc_.paragraphs(); }
    docx::Paragraph para(std::size_t i = 0) const { return doc_.paragraphs().at(i); }

private:
    docx::Document doc_;
};

}  // namespace mq::engine::formatting::test
