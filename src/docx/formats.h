// Font and paragraph-format views: typed reads and writes of the run
// properties (first w:rPr) and paragraph properties (first w:pPr) of an
// owner element, a w:r / w:p or a w:style (its own values only).
//
// Reads return nullopt when the element or attribute is missing and raise
// ReadError(BadValue) for a present value outside its type. Writes create
// the property container and the property at their schema place.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "docx/units.h"
#include "docx/values.h"
#include "docx/xml.h"

namespace mq::docx {

class FontView {
public:
    FontView() = default;
    // `owner` is a w:r, an m:r, a w:style, a w:pPr (paragraph-mark run
    // properties) or a w:rPrDefault.
    explicit FontView(Element owner) : owner_(owner) {}

    Element owner() const { return owner_; }
    Element rpr() const;  // the first w:rPr, or empty
    Element get_or_add_rpr();

    // w:b / w:i with the strict on/off reading.
    std::optional<bool> bold() const;
    std::optional<bool> italic() const;
    // true writes the bare element (any w:val removed), false w:val="0".
    void set_bold(bool on);
    void set_italic(bool on);
    // w:smallCaps, read and written the same way.
    std::optional<bool> small_caps() const;
    void set_small_caps(bool on);
    // w:u/@w:val ("single", "none", ...), nullopt without one.
    std::optional<std::string> underline() const;
    // w:sz/@w:val as ST_HpsMeasure; w:szCs is never read.
    std::optional<Emu> size() const;
    // Writes w:sz (or w:szCs) as the given text of half-points.
    void set_size_text(const std::string& half_points);
    void set_complex_size_text(const std::string& half_points);
    // w:rFonts/@w:ascii. Setting writes w:ascii and w:hAnsi.
    std::optional<std::string> name() const;
    void set_name(const std::string& name);
    // Raw reads of w:vertAlign/@w:val and w:rStyle/@w:val.
    std::optional<std::string> vert_align() const;
    std::optional<std::string> style_id() const;

private:
    void set_on_off(QName name, bool on);
    Element owner_;
};

struct LineSpacing {
    std::variant<double, Emu> value;  // a multiple (Auto) or a length
    LineRule rule = LineRule::Auto;
    bool is_multiple() const { return std::holds_alternative<double>(value); }
};

struct TabStop {
    std::optional<std::string> alignment;  // w:val
    std::optional<Emu> position;           // w:pos (ST_SignedTwipsMeasure)
    std::optional<std::string> leader;     // w:leader
    Element element;
};

class ParagraphFormat {
public:
    ParagraphFormat() = default;
    // `owner` is a w:p, a w:style or a w:pPrDefault.
    explicit ParagraphFormat(Element owner) : owner_(owner) {}

    Element owner() const { return owner_; }
    Element ppr() const;  // the first w:pPr, or empty
    Element get_or_add_ppr();

    // w:jc through read_alignment: unknown values read as not set.
    std::optional<Align> alignment() const;
    // Writes w:jc/@w:val; nullopt removes w:jc.
    void set_alignment(std::optional<Align> align);

    // w:ind/@w:left (else @w:start) and @w:right (else @w:end), signed;
    // first line = -w:hanging when present, else w:firstLine (unsigned).
    std::optional<Emu> left_indent() const;
    std::optional<Emu> right_indent() const;
    std::optional<Emu> first_line_indent() const;
    void set_left_indent(std::optional<Emu> value);
    void set_right_indent(std::optional<Emu> value);
    // Negative writes w:hanging, else w:firstLine; the other is removed.
    void set_first_line_indent(std::optional<Emu> value);

    // w:spacing/@w:line with w:lineRule; nullopt without w:line.
    std::optional<LineSpacing> line_spacing() const;
    // A multiple writes w:line = multiple x 240 rounded and "auto"; a length
    // writes twips with "exact" or "atLeast".
    void set_line_spacing(const LineSpacing& spacing);
    // w:spacing/@w:before, @w:after (unsigned). Negative writes raise ValueError.
    std::optional<Emu> space_before() const;
    std::optional<Emu> space_after() const;
    void set_space_before(std::optional<Emu> value);
    void set_space_after(std::optional<Emu> value);

    // The element's own w:pageBreakBefore, strict on/off.
    std::optional<bool> page_break_before() const;
    void set_page_break_before(bool on);

    // w:tabs/w:tab in document order.
    std::vector<TabStop> tab_stops() const;
    // Inserts before the first stop with a greater position; others stay.
    Element add_tab_stop(Emu position, const std::string& alignment, const std::optional<std::string>& leader = {});

private:
    std::optional<Emu> ind_twips(QName attr, bool is_signed) const;
    void set_spacing_attr(QName attr, std::optional<Emu> value);
    Element owner_;
};

}  // namespace mq::docx
