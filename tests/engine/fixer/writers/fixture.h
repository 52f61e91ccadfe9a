// Small documents for the writer tests, built in code, and a look at what a
// writer left in one element.
//
//   Doc d(para(run("Text"), "<w:ind w:hanging=\"360\"/>"));
//   apply_first_line_indent(page, d.paras());
//   EXPECT_EQ(d.xml(d.para().ppr()), "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>");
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
#include "docx/xml.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer::test {

// <w:r><w:rPr>rpr</w:rPr><w:t>text</w:t></w:r>; no w:rPr when rpr is empty.
inline std::string run(std::string_view text, std::string_view rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// <w:p><w:pPr>ppr</w:pPr>content</w:p>; no w:pPr when ppr is empty.
inline std::string para(std::string_view content, std::string_view ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return out + std::string(content) + "</w:p>";
}

inline std::string pstyle(std::string_view id) { return "<w:pStyle w:val=\"" + std::string(id) + "\"/>"; }

// A paragraph style with that id and display name, and extra inner XML.
inline std::string named_style(std::string_view id, std::string_view name, std::string_view inner = {},
                               std::string_view attrs = {}) {
    std::string out = "<w:style w:type=\"paragraph\" w:styleId=\"" + std::string(id) + "\"";
    if (!attrs.empty()) out += " " + std::string(attrs);
    return out + "><w:name w:val=\"" + std::string(name) + "\"/>" + std::string(inner) + "</w:style>";
}

inline std::string normal(std::string_view inner = {}) {
    return named_style("Normal", "Normal", inner, "w:default=\"1\"");
}

// The serialised element with the namespace declarations of the builder
// dropped, so expectations read like the snippets that built them.
inline std::string xml(const docx::Element& e) {
    if (!e) return "";
    std::string s = docx::serialize_element(e);
    for (std::size_t at; (at = s.find(" xmlns:")) != std::string::npos;) {
        std::size_t end = s.find('"', s.find('"', at) + 1);
        s.erase(at, end + 1 - at);
    }
    return s;
}

class Doc {
public:
    explicit Doc(const std::string& body, const std::string& styles = {}, const std::string& numbering = {})
        : doc_(docx::Document::open_bytes(build(body, styles, numbering))) {}

    docx::Document& doc() { return doc_; }
    std::vector<docx::Paragraph> paras() const { return doc_.paragraphs(); }
    docx::Paragraph para(std::size_t i = 0) const { return doc_.paragraphs().at(i); }
    std::string ppr(std::size_t i = 0) const { return xml(para(i).ppr()); }
    // The texts of `paras`, for comparing selections.
    static std::vector<std::string> texts(const std::vector<docx::Paragraph>& paras) {
        std::vector<std::string> out;
        for (const auto& p : paras) out.push_back(p.text());
        return out;
    }

private:
    static std::string build(const std::string& body, const std::string& styles, const std::string& numbering) {
        testing::DocxBuilder b;
        b.body(body).styles(styles);
        if (!numbering.empty()) b.numbering(numbering);
        return b.bytes();
    }
    docx::Document doc_;
};

}  // namespace mq::engine::fixer::test
