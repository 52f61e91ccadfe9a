// WordprocessingML snippets for the observation tests: paragraphs with a
// style, paragraph properties and runs, and the styles they name.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"
#include "support/docx_builder.h"

namespace mq::engine::observations::fixtures {

// Text escaped for XML character data.
inline std::string esc(std::string_view t) {
    std::string out;
    for (char c : t) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One run: `rpr` holds the children of w:rPr ("<w:b/>").
inline std::string run(std::string_view text, std::string_view rpr = "") {
    std::string r = "<w:r>";
    if (!rpr.empty()) r += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    return r + "<w:t xml:space=\"preserve\">" + esc(text) + "</w:t></w:r>";
}

// A paragraph of ready-made runs; `ppr` holds the children of w:pPr.
inline std::string para_runs(std::string_view runs, std::string_view ppr = "") {
    std::string p = "<w:p>";
    if (!ppr.empty()) p += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return p + std::string(runs) + "</w:p>";
}

// A paragraph of one run.
inline std::string para(std::string_view text, std::string_view ppr = "", std::string_view rpr = "") {
    return para_runs(text.empty() ? std::string() : run(text, rpr), ppr);
}

inline std::string style_ref(std::string_view id) { return "<w:pStyle w:val=\"" + std::string(id) + "\"/>"; }
inline std::string jc(std::string_view value) { return "<w:jc w:val=\"" + std::string(value) + "\"/>"; }

// A paragraph in the paragraph style `id`.
inline std::string styled(std::string_view id, std::string_view text, std::string_view rpr = "") {
    return para(text, style_ref(id), rpr);
}

// A paragraph style; `inner` holds further children (w:basedOn, w:pPr, w:rPr).
inline std::string paragraph_style(std::string_view id, std::string_view name, std::string_view inner = "",
                                   bool is_default = false) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + std::string(id) + "\"" +
           (is_default ? " w:default=\"1\"" : "") + "><w:name w:val=\"" + std::string(name) + "\"/>" +
           std::string(inner) + "</w:style>";
}

// "Normal" as the default paragraph style and "Heading1".."Heading3".
inline std::string base_styles() {
    return paragraph_style("Normal", "Normal", "", true) + paragraph_style("Heading1", "heading 1") +
           paragraph_style("Heading2", "heading 2") + paragraph_style("Heading3", "heading 3");
}

inline docx::Document open(const testing::DocxBuilder& builder) {
    return docx::Document::open_bytes(builder.bytes());
}

// A document of these body children with the base styles plus `styles`.
inline docx::Document document(const std::vector<std::string>& body, std::string_view styles = "") {
    std::string inner;
    for (const auto& b : body) inner += b;
    testing::DocxBuilder builder;
    builder.body(inner).styles(base_styles() + std::string(styles));
    return open(builder);
}

inline std::string table() {
    return "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol "
           "w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>cell</w:t>"
           "</w:r></w:p></w:tc></w:tr></w:tbl>";
}

}  // namespace mq::engine::observations::fixtures

// Readable failure output for the records that have visit_fields: "{key:
// value, ...}". Found by argument-dependent lookup in the records' namespaces.
namespace mq::engine::observations::fixtures::print {

template <class T>
void value(std::ostream& os, const T& v);

template <class T>
concept Visitable = requires(const T& r) {
    visit_fields(r, [](const char*, const auto&) {});
};

template <class T>
void value(std::ostream& os, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        os << (v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        os << '"' << v << '"';
    } else if constexpr (requires {
                             v.has_value();
                             *v;
                         }) {
        if (v)
            value(os, *v);
        else
            os << "none";
    } else if constexpr (requires {
                             v.begin();
                             v.end();
                         }) {
        os << '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) os << ", ";
            first = false;
            value(os, e);
        }
        os << ']';
    } else if constexpr (Visitable<T>) {
        os << '{';
        bool first = true;
        visit_fields(v, [&](const char* key, const auto& field) {
            if (!first) os << ", ";
            first = false;
            os << key << ": ";
            value(os, field);
        });
        os << '}';
    } else {
        os << v;
    }
}

}  // namespace mq::engine::observations::fixtures::print

namespace mq::engine {
template <class T>
requires observations::fixtures::print::Visitable<T>
void PrintTo(const T& v, std::ostream* os) { observations::fixtures::print::value(*os, v); }
}  // namespace mq::engine

namespace mq::engine::observations {
template <class T>
requires fixtures::print::Visitable<T>
void PrintTo(const T& v, std::ostream* os) { fixtures::print::value(*os, v); }
}  // namespace mq::engine::observations
