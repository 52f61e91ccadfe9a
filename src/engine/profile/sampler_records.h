// Records made by the table, equation and style-guide samplers and kept in the
// document profile as they are returned.
//
// Every record has a `visit_fields(record, f)` that calls f(key, field) for
// each field in declaration order; the keys are the record's own key names, so
// a generic writer (the profile's JSON form) needs no per-record code.
//
// A mapping of the observations that may be "empty" (no acknowledgment found,
// no footnote, ...) is an std::optional of its record: std::nullopt is the
// empty mapping.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace mq::engine {

namespace detail {
template <class Self, class T>
concept SelfOf = std::same_as<std::remove_const_t<Self>, T>;
}  // namespace detail

// The space between one body table and the text next to it.
struct TableGapSample {
    int index = 0;                    // 1 for the first body table
    std::optional<double> before_pt;  // gap above, points
    bool before_blank = false;        // a blank line already separates
    std::optional<double> after_pt;   // gap below, points
    bool after_blank = false;         // a blank line or a table note follows
    bool before_same_page = false;    // false when the element above starts a new page
    bool after_same_page = false;     // false when the element below starts a new page
    friend bool operator==(const TableGapSample&, const TableGapSample&) = default;
};

template <detail::SelfOf<TableGapSample> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("index", r.index);
    f("before_pt", r.before_pt);
    f("before_blank", r.before_blank);
    f("after_pt", r.after_pt);
    f("after_blank", r.after_blank);
    f("before_same_page", r.before_same_page);
    f("after_same_page", r.after_same_page);
}

// Which border rules one table draws.
struct TableLineState {
    int index = 0;  // table number from 1
    int rows = 0;
    int cols = 0;
    bool has_top = false;
    bool has_bottom = false;
    bool has_header_line = false;
    bool has_vertical = false;
    bool has_inside_h = false;
    bool three_line = false;
    friend bool operator==(const TableLineState&, const TableLineState&) = default;
};

template <detail::SelfOf<TableLineState> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("index", r.index);
    f("rows", r.rows);
    f("cols", r.cols);
    f("has_top", r.has_top);
    f("has_bottom", r.has_bottom);
    f("has_header_line", r.has_header_line);
    f("has_vertical", r.has_vertical);
    f("has_inside_h", r.has_inside_h);
    f("three_line", r.three_line);
}

// Layout of one paragraph holding Office Math (never the math text).
struct EquationSample {
    int index = 0;  // number among the equation paragraphs, from 1
    bool display = false;
    int display_count = 0;
    int inline_count = 0;
    std::optional<std::string> alignment;  // of the display math
    std::string align_para;                // "left", "center", "right" or "both"
    std::optional<double> size_pt;
    std::optional<double> space_before_pt;
    std::optional<double> space_after_pt;
    std::optional<double> line_spacing;
    std::optional<std::string> number_text;  // the lone equation number, e.g. "(1)"
    bool number_at_right = false;
    bool number_by_tab = false;
    bool in_table = false;
    friend bool operator==(const EquationSample&, const EquationSample&) = default;
};

template <detail::SelfOf<EquationSample> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("index", r.index);
    f("display", r.display);
    f("display_count", r.display_count);
    f("inline_count", r.inline_count);
    f("alignment", r.alignment);
    f("align_para", r.align_para);
    f("size_pt", r.size_pt);
    f("space_before_pt", r.space_before_pt);
    f("space_after_pt", r.space_after_pt);
    f("line_spacing", r.line_spacing);
    f("number_text", r.number_text);
    f("number_at_right", r.number_at_right);
    f("number_by_tab", r.number_by_tab);
    f("in_table", r.in_table);
}

// Guidance text of a published paper template left in the document.
struct BoilerplateHit {
    std::string where;  // "body", "header" or "footer"
    int index = 0;      // paragraph position in its part
    std::string text;   // trimmed, cut to 60 characters plus "…"
    friend bool operator==(const BoilerplateHit&, const BoilerplateHit&) = default;
};

template <detail::SelfOf<BoilerplateHit> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("where", r.where);
    f("index", r.index);
    f("text", r.text);
}

// One match of a text-style pattern in a body paragraph.
struct TextStyleHit {
    int para = 0;      // body paragraph index
    std::string text;  // cut to 48 characters plus "…"
    friend bool operator==(const TextStyleHit&, const TextStyleHit&) = default;
};

template <detail::SelfOf<TextStyleHit> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("text", r.text);
}

// A table or figure caption label as written (IEEE observations).
struct IeeeCaptionLabel {
    std::string kind;  // "table" or "figure"
    int para = 0;
    std::string label;
    std::int64_t number = 0;
    std::string numeral;  // "roman" or "arabic"
    bool uppercase = false;
    bool ends_with_period = false;
    std::string text;
    std::optional<bool> caption_above_table;  // table labels only; absent = key not present
    friend bool operator==(const IeeeCaptionLabel&, const IeeeCaptionLabel&) = default;
};

template <detail::SelfOf<IeeeCaptionLabel> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("kind", r.kind);
    f("para", r.para);
    f("label", r.label);
    f("number", r.number);
    f("numeral", r.numeral);
    f("uppercase", r.uppercase);
    f("ends_with_period", r.ends_with_period);
    f("text", r.text);
    f("caption_above_table", r.caption_above_table);
}

// The two order checks of figure and table first mentions.
struct IeeeCaptionPosition {
    std::optional<bool> figure_ref_order_ok;
    std::optional<bool> table_ref_order_ok;
    friend bool operator==(const IeeeCaptionPosition&, const IeeeCaptionPosition&) = default;
};

template <detail::SelfOf<IeeeCaptionPosition> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("figure_ref_order_ok", r.figure_ref_order_ok);
    f("table_ref_order_ok", r.table_ref_order_ok);
}

// One figure mention of the text.
struct IeeeFigureRef {
    int para = 0;
    std::int64_t number = 0;
    std::string text;
    friend bool operator==(const IeeeFigureRef&, const IeeeFigureRef&) = default;
};

template <detail::SelfOf<IeeeFigureRef> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("number", r.number);
    f("text", r.text);
}

struct IeeeFirstFootnote {
    int count = 0;
    std::string first_text;  // cut to 80 characters
    bool numbered = false;
    friend bool operator==(const IeeeFirstFootnote&, const IeeeFirstFootnote&) = default;
};

template <detail::SelfOf<IeeeFirstFootnote> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("count", r.count);
    f("first_text", r.first_text);
    f("numbered", r.numbered);
}

struct IeeeAcknowledgment {
    int para = 0;
    std::string spelling;  // "acknowledgment" or "acknowledgement"
    std::string text;
    friend bool operator==(const IeeeAcknowledgment&, const IeeeAcknowledgment&) = default;
};

template <detail::SelfOf<IeeeAcknowledgment> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("spelling", r.spelling);
    f("text", r.text);
}

struct IeeeCoi {
    int para = 0;
    std::string text;
    friend bool operator==(const IeeeCoi&, const IeeeCoi&) = default;
};

template <detail::SelfOf<IeeeCoi> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("text", r.text);
}

struct IeeeBiography {
    int para = 0;
    std::optional<bool> name_bold;
    std::string text;
    friend bool operator==(const IeeeBiography&, const IeeeBiography&) = default;
};

template <detail::SelfOf<IeeeBiography> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("name_bold", r.name_bold);
    f("text", r.text);
}

struct IeeeIndexTerms {
    int para = 0;
    std::string text;
    bool in_abstract_block = false;
    bool is_last_in_abstract = false;
    friend bool operator==(const IeeeIndexTerms&, const IeeeIndexTerms&) = default;
};

template <detail::SelfOf<IeeeIndexTerms> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("text", r.text);
    f("in_abstract_block", r.in_abstract_block);
    f("is_last_in_abstract", r.is_last_in_abstract);
}

// A bracketed or parenthesised number found in the abstract.
struct IeeeAbstractRef {
    int para = 0;
    std::string text;
    friend bool operator==(const IeeeAbstractRef&, const IeeeAbstractRef&) = default;
};

template <detail::SelfOf<IeeeAbstractRef> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("para", r.para);
    f("text", r.text);
}

// A heading that begins with a section number (level and text, cut to 50).
struct NumberedHeading {
    int level = 0;
    std::string text;
    friend bool operator==(const NumberedHeading&, const NumberedHeading&) = default;
};

template <detail::SelfOf<NumberedHeading> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("level", r.level);
    f("text", r.text);
}

}  // namespace mq::engine
