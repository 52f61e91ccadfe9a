// WordprocessingML snippets and short readings for the writer tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "docx/qname.h"
#include "docx/xml.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer::fixtures {

inline docx::Document open(const testing::DocxBuilder& b) { return docx::Document::open_bytes(b.bytes()); }

// A run holding one w:t.
inline std::string run(std::string_view text, std::string_view rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

inline std::string para_xml(std::string_view inner, std::string_view ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return out + std::string(inner) + "</w:p>";
}

inline std::string para(std::string_view text, std::string_view ppr = {}) {
    return para_xml(text.empty() ? std::string() : run(text), ppr);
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

// A school logo: a filled VML rectangle (no image part needed), red so that
// a rendering shows it apart from the text.
inline std::string logo_run() {
    return "<w:r><w:pict><v:rect style=\"width:60pt;height:30pt\" fillcolor=\"#D00000\" stroked=\"f\"/>"
           "</w:pict></w:r>";
}

// A section properties element with Letter page, 1 in margins and `extra`
// children (header references, w:titlePg, w:cols).
inline std::string sect_pr(std::string_view extra = {}) {
    return "<w:sectPr>" + std::string(extra) +
           "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
           "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

inline std::string header_ref(const std::string& rid, std::string_view type = "default") {
    return "<w:headerReference w:type=\"" + std::string(type) + "\" r:id=\"" + rid + "\"/>";
}
inline std::string footer_ref(const std::string& rid, std::string_view type = "default") {
    return "<w:footerReference w:type=\"" + std::string(type) + "\" r:id=\"" + rid + "\"/>";
}

// One word per direct child of the paragraph after its w:pPr: "'text'" for
// a run of text, "FIELD" for a run holding a whole PAGE field, "fld" for a
// run holding part of another field, "LOGO" for a run with a picture or a
// drawing, the local name for anything else; joined by " ".
inline std::string shape_of(const docx::Element& p) {
    using docx::w;
    std::string out;
    for (const docx::Element& c : p.children()) {
        if (c.is(w("pPr"))) continue;
        std::string word;
        if (!c.is(w("r"))) {
            word = std::string(c.local_name());
        } else if (c.child(w("pict")) || c.child(w("drawing"))) {
            word = "LOGO";
        } else if (c.child(w("instrText")) && c.children(w("fldChar")).size() == 3) {
            word = "FIELD";
        } else if (c.child(w("fldChar")) || c.child(w("instrText"))) {
            word = "fld";
        } else {
            word = "'" + docx::run_text(c) + "'";
        }
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

inline const char* const CENTRED = "<w:jc w:val=\"center\"/>";

// A cover of label/value lines on a page and section of its own, then the
// text in a second section, with `cover_refs` on the cover's section and
// `text_refs` on the text's.
inline std::string covered_paper(const std::string& cover_refs, const std::string& text_refs) {
    return para("本科生毕业论文", CENTRED) + para("姓    名：") + para("学    号：") + para("导师姓名：") +
           para("二〇二二年六月", CENTRED) + "<w:p><w:pPr>" + sect_pr(cover_refs) + "</w:pPr></w:p>" +
           para(
               "Students who read for pleasure at least one hour a week rated their own confidence higher.") +
           para("The survey ran over two terms at three schools of the district.") + sect_pr(text_refs);
}

// A title page: title, the given author paragraphs, then an Abstract line.
inline docx::Document paper(const std::string& title, const std::vector<std::string>& authors) {
    std::string body = para(title, CENTRED);
    for (const std::string& a : authors) body += para_xml(a, CENTRED);
    body += para("Abstract", CENTRED) + para("We study things.") + sect_pr();
    return open(testing::DocxBuilder().body(body));
}

}  // namespace mq::engine::fixer::fixtures
