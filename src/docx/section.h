// Sections (w:sectPr) with their page geometry, headers and footers.
//
// Section order: the w:sectPr inside the w:pPr of each direct body w:p, in
// document order, then the body-level w:sectPr. A header or footer of a
// type that a section does not reference itself is linked to the previous
// section's: the nearest earlier section that names one supplies it.
//
// Geometry is in EMU, nullopt when the element or attribute is missing:
// pgSz/@w:w, @w:h and pgMar/@w:left, @w:right, @w:header, @w:footer,
// @w:gutter (ST_TwipsMeasure),
// pgMar/@w:top, @w:bottom (ST_SignedTwipsMeasure). An unreadable value
// raises ReadError(BadValue).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"
#include "docx/values.h"
#include "docx/xml.h"

namespace mq::docx {

class Part;

enum class HeaderFooterKind { Header, Footer };

// A header or footer part; empty when no section names one.
class HeaderFooter {
public:
    HeaderFooter() = default;
    explicit HeaderFooter(Part* part) : part_(part) {}

    explicit operator bool() const { return part_ != nullptr; }
    Part* part() const { return part_; }
    // w:hdr / w:ftr, or empty.
    Element root() const;
    // The direct w:p children of the root, bound to the part.
    std::vector<Paragraph> paragraphs() const;
    // A new w:p appended at the end of the root.
    Paragraph add_paragraph();

private:
    Part* part_ = nullptr;
};

class Section {
public:
    Section() = default;
    Section(Element sect_pr, Part* main) : el_(sect_pr), main_(main) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Section& a, const Section& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }
    Element pg_sz() const { return el_.child(w("pgSz")); }
    Element pg_mar() const { return el_.child(w("pgMar")); }
    Element cols() const { return el_.child(w("cols")); }
    // w:pgSz/@w:orient as written.
    std::optional<std::string> orientation() const { return pg_sz().attr(w("orient")); }

    std::optional<Emu> page_width() const;
    std::optional<Emu> page_height() const;
    std::optional<Emu> top_margin() const;
    std::optional<Emu> bottom_margin() const;
    std::optional<Emu> left_margin() const;
    std::optional<Emu> right_margin() const;
    std::optional<Emu> header_distance() const;
    std::optional<Emu> footer_distance() const;
    // pgMar/@w:gutter: room kept for binding beside the left margin (above
    // the top one when the settings ask for w:gutterAtTop).
    std::optional<Emu> gutter() const;

    // Each write creates w:pgSz / w:pgMar at its schema place and sets that
    // one attribute in whole twips. A negative value for an unsigned
    // attribute raises ValueError.
    void set_page_width(Emu value);
    void set_page_height(Emu value);
    void set_top_margin(Emu value);
    void set_bottom_margin(Emu value);
    void set_left_margin(Emu value);
    void set_right_margin(Emu value);
    void set_header_distance(Emu value);
    void set_footer_distance(Emu value);

    // w:titlePg, strict on/off (raises for a bad value).
    std::optional<bool> title_page() const;
    // The same, with a missing or unreadable value counting as off.
    bool different_first_page() const;
    // Writes w:titlePg at its schema place, on (no w:val) or off ("0").
    void set_title_page(bool on);

    // No own w:headerReference / w:footerReference of that type.
    bool is_linked_to_previous(HeaderFooterKind kind, HeaderFooterType type) const;
    // Read-only: the part this section shows (own, else inherited), or an
    // empty handle when no section up to this one names one.
    HeaderFooter header_footer(HeaderFooterKind kind, HeaderFooterType type) const;
    HeaderFooter header(HeaderFooterType type = HeaderFooterType::Default) const {
        return header_footer(HeaderFooterKind::Header, type);
    }
    HeaderFooter footer(HeaderFooterType type = HeaderFooterType::Default) const {
        return header_footer(HeaderFooterKind::Footer, type);
    }
    // Get-or-create: as above, but when no section names a part a new one
    // is made from the header/footer provider (unique name, relationship,
    // content type) and referenced from the first section's w:sectPr.
    HeaderFooter get_or_add_header_footer(HeaderFooterKind kind, HeaderFooterType type);
    // Makes `part` this section's own part of that type: its reference of
    // that type (replaced when it has one) names `part`, through the main
    // part's relationship to it or a new one. An empty `part` does nothing.
    void set_own_header_footer(HeaderFooterKind kind, HeaderFooterType type, const HeaderFooter& part);
    // A new part beside `source` holding a copy of it (its XML as it stands
    // and its relationships, so pictures and links still resolve), made this
    // section's own of that type; empty when `source` is.
    HeaderFooter add_header_footer_copy(HeaderFooterKind kind, HeaderFooterType type, const HeaderFooter& source);
    // A new blank part from the header/footer provider, made this section's
    // own of that type (the sections before it keep what they show).
    HeaderFooter add_own_header_footer(HeaderFooterKind kind, HeaderFooterType type);

    // Position in the document's section list, or -1.
    int index() const;

private:
    std::optional<Emu> measure(const Element& e, QName attr, bool is_signed) const;
    void set_measure(QName container, QName attr, Emu value, bool is_signed);
    Element own_reference(HeaderFooterKind kind, HeaderFooterType type) const;
    // The part an own reference names.
    HeaderFooter referenced(const Element& ref) const;
    friend std::vector<HeaderFooter> shown_header_footers(const std::vector<Section>&, HeaderFooterKind,
                                                          HeaderFooterType);
    Element el_;
    Part* main_ = nullptr;
};

// Ends a section at `paragraph`, a w:p directly in the body that holds no
// w:sectPr, before the section `next` (the w:sectPr that now ends the
// paragraph's section): the paragraph's w:pPr gets a copy of `next`
// (page size, margins, header and footer references, settings) that
// starts as `next` started, with one column (w:cols keeps only w:space)
// and no w:sectPrChange, and `next` becomes w:type "continuous", so the
// new section runs on the same page. A page-number restart stays with the
// first of the two. Returns the new w:sectPr; empty, nothing written, when
// the paragraph already ends a section.
Element end_section_before(Element paragraph, Element next);

// The sections of the main part's body, in order.
std::vector<Section> sections_of(Part& main);

// For each section of `all` (as sections_of gives them), the part of that
// kind and type it shows: its own, else the nearest earlier section's, else
// an empty handle. One pass over the list, however many sections it has.
std::vector<HeaderFooter> shown_header_footers(const std::vector<Section>& all, HeaderFooterKind kind,
                                               HeaderFooterType type);

}  // namespace mq::docx
