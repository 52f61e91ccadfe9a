// WordprocessingML snippets for the sampler and locator tests, so each test
// spells out the document it reads.
#pragma once

#include <string>
#include <vector>

#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::engine::fixtures {

// A document whose body holds `body` and whose styles part holds `styles`
// (no styles part at all when `styles` is empty).
inline docx::Document open(const std::string& body, const std::string& styles = {}) {
    testing::DocxBuilder b;
    b.body(body);
    if (!styles.empty()) b.styles(styles);
    return docx::Document::open_bytes(b.bytes());
}

// <w:p> with optional w:pPr content and one run of `text` (no run when the
// text is empty) with optional w:rPr content.
inline std::string p(const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + ppr + "</w:pPr>";
    if (!text.empty()) {
        out += "<w:r>";
        if (!rpr.empty()) out += "<w:rPr>" + rpr + "</w:rPr>";
        out += "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    }
    return out + "</w:p>";
}

// A paragraph in style `style_id`.
inline std::string styled(const std::string& text, const std::string& style_id, const std::string& ppr = {}) {
    return p(text, "<w:pStyle w:val=\"" + style_id + "\"/>" + ppr);
}

// A w:tc holding `content` (paragraphs, nested tables; a bare text becomes
// one paragraph) with optional w:tcPr content.
inline std::string tc(const std::string& content, const std::string& tcpr = {}) {
    std::string inner = content.rfind("<w:", 0) == 0 ? content : p(content);
    return "<w:tc>" + (tcpr.empty() ? "" : "<w:tcPr>" + tcpr + "</w:tcPr>") + inner + "</w:tc>";
}

inline std::string tr(const std::vector<std::string>& cells) {
    std::string out = "<w:tr>";
    for (const auto& c : cells) out += c;
    return out + "</w:tr>";
}

inline std::string tbl(const std::vector<std::string>& rows, const std::string& tblpr = {}) {
    std::string out = "<w:tbl>";
    if (!tblpr.empty()) out += "<w:tblPr>" + tblpr + "</w:tblPr>";
    for (const auto& r : rows) out += r;
    return out + "</w:tbl>";
}

// A border container (w:tblBorders / w:tcBorders content) from side=value
// pairs such as {"top", "single"}.
inline std::string borders(const std::vector<std::pair<std::string, std::string>>& sides) {
    std::string out;
    for (const auto& [side, val] : sides) out += "<w:" + side + " w:val=\"" + val + "\" w:sz=\"4\"/>";
    return out;
}

// A paragraph style; `extra` goes inside the w:style element.
inline std::string para_style(const std::string& id, const std::string& name, const std::string& extra = {}) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + extra +
           "</w:style>";
}

}  // namespace mq::engine::fixtures
