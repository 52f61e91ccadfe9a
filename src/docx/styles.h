// The style sheet (w:styles): styles by id and by name, defaults, base
// chains and the document defaults.
//
// Decisions: a style without w:type is a paragraph style (the schema
// default); w:default is on for "1", "true" and "on" and off otherwise (it
// never raises); names are given as Word shows them: the built-in names
// Word stores in lower case ("heading 1" ... "heading 9", "caption",
// "header", "footer") read with a capital first letter ("Heading 1"), and a
// lookup by name accepts either form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/formats.h"
#include "docx/xml.h"

namespace mq::docx {

class Package;
class Part;

// The name Word shows for a stored style name: "heading 2" -> "Heading 2";
// every other name unchanged.
std::string display_style_name(std::string_view stored);

enum class StyleType { Paragraph, Character, Table, Numbering, Other };

class Style {
public:
    Style() = default;
    explicit Style(Element style) : el_(style) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Style& a, const Style& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }

    std::optional<std::string> name() const;      // w:name/@w:val, as Word shows it
    std::optional<std::string> style_id() const;  // @w:styleId
    std::optional<std::string> type_text() const; // @w:type as written
    StyleType type() const;
    bool is_default() const;
    std::optional<std::string> based_on() const;  // w:basedOn/@w:val
    // The first style of the sheet whose styleId is based_on(), any type.
    std::optional<Style> base() const;

    Element ppr() const { return el_.child(w("pPr")); }
    Element rpr() const { return el_.child(w("rPr")); }
    FontView font() const { return FontView(el_); }
    ParagraphFormat format() const { return ParagraphFormat(el_); }

private:
    Element el_;
};

class Styles {
public:
    Styles() = default;
    explicit Styles(Element root) : root_(root) {}

    Element root() const { return root_; }
    std::vector<Style> all() const;
    // The first style whose styleId equals `id`, any type.
    std::optional<Style> by_id(std::string_view id) const;
    // The first style with `id`, only when it is of `type`.
    std::optional<Style> by_id(std::string_view id, StyleType type) const;
    // The first style whose stored name equals `name`, else the first that
    // Word shows under the same name ("Heading 1" finds "heading 1").
    std::optional<Style> by_name(std::string_view name) const;
    // The last style of that type with w:default on.
    std::optional<Style> default_style(StyleType type) const;
    std::optional<Style> default_paragraph_style() const { return default_style(StyleType::Paragraph); }
    // `start`, then its bases; stops at a repeated styleId, a missing base
    // or a style without one. Empty when `start` is empty.
    std::vector<Style> chain(const std::optional<Style>& start) const;

    Element doc_defaults() const { return root_.child(w("docDefaults")); }
    // w:docDefaults/w:rPrDefault/w:rPr and w:docDefaults/w:pPrDefault/w:pPr.
    Element rpr_default() const { return doc_defaults().child(w("rPrDefault")).child(w("rPr")); }
    Element ppr_default() const { return doc_defaults().child(w("pPrDefault")).child(w("pPr")); }
    // w:docDefaults/w:rPrDefault/w:rPr/w:sz/@w:val as written.
    std::optional<std::string> doc_default_size_text() const;

private:
    std::vector<Style> walk_chain(const std::optional<Style>& start) const;
    Element root_;
};

// The styles part's w:styles of the package. When the package has none, a
// styles part is made from the styles provider (and related from the main
// part). Throws what the provider throws, or ReadError for bad XML.
Element styles_root(Package& package);
// Without creating anything: the w:styles, or an empty handle.
Element find_styles_root(Package& package);

}  // namespace mq::docx
