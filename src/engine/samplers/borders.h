// Border resolution of table cells: which border one side of one cell ends
// up with once its own borders (w:tcPr/w:tcBorders), the table's
// (w:tblPr/w:tblBorders) and the table style's (w:tblPr/w:tblBorders of the
// w:style that w:tblStyle names) are taken into account, and whether it is
// drawn.
//
// The first level that has the side element decides, even when it says
// "nil" or "none"; only an absent side element passes the question on:
//
//   cell  <w:tcBorders><w:left w:val="nil"/></w:tcBorders>   -> nil, not drawn
//   table <w:tblBorders><w:left w:val="single"/></w:tblBorders>  (hidden)
//
// The same side name is asked at every level, whatever row the cell is in.
// Only the exact side names are read (w:start and w:end are not left and
// right). The style's conditional formats (w:tblStylePr) of the first and
// last row and column count for the cells they cover, only where the
// table's w:tblLook turns them on (an absent w:tblLook turns none on), and
// below the table's own borders:
//
//   cell, table, style first/last row, style first/last column, style
//
// Not consulted: base styles of the table style, its banding formats and
// the document's default table style.
// Namespace mq::engine::samplers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "docx/document.h"

namespace mq::engine::samplers {

// The side names asked for.
namespace side {
inline constexpr std::string_view top = "top";
inline constexpr std::string_view bottom = "bottom";
inline constexpr std::string_view left = "left";
inline constexpr std::string_view right = "right";
inline constexpr std::string_view inside_h = "insideH";
inline constexpr std::string_view inside_v = "insideV";
}  // namespace side

// The reading of one side element.
struct BorderPair {
    std::string value;      // w:val; "single" when missing or empty, never empty
    std::int64_t size = 0;  // w:sz in eighths of a point; 0 when missing or not a whole number in range
    friend bool operator==(const BorderPair&, const BorderPair&) = default;
};

// The side element `side` of the border container `box` (w:tblBorders or
// w:tcBorders), or nullopt when the box is empty or has no such child.
std::optional<BorderPair> read_border(const docx::Element& box, std::string_view side);

// True when a border is present and its value, lower-cased, is neither
// "nil" nor "none"; the size plays no part.
bool border_visible(const std::optional<BorderPair>& border);

// The w:tblBorders of the table's style, or an empty handle: no w:tblPr,
// no or an empty w:tblStyle, no style with exactly that w:styleId, or a
// first such style whose w:tblPr has no borders. A style with that id but
// without w:tblPr is passed over. Never throws.
docx::Element table_style_borders(docx::Document& doc, const docx::Table& table);

// The border containers of a table's style: the whole table's and those of
// the conditional formats its w:tblLook enables (empty handles otherwise).
struct StyleBorders {
    docx::Element whole;
    docx::Element first_row, last_row, first_col, last_col;
};
// Never throws; what cannot be read stays empty.
StyleBorders table_style_border_parts(docx::Document& doc, const docx::Table& table);

// Where a cell stands in its table, for the conditional formats.
struct CellPlace {
    bool first_row = false, last_row = false, first_col = false, last_col = false;
};

// The border that decides side `side` of a cell at `place`, through the
// levels above; nullopt when no level has the side.
std::optional<BorderPair> effective_cell_border(const docx::Element& tbl_pr, const StyleBorders& style,
                                                const docx::Element& tc_pr, CellPlace place, std::string_view side);

// The border that decides side `side` of a cell: the cell's own (`tc_pr`),
// else the table's (`tbl_pr`), else the style's (`style_box`); each may be an
// empty handle. nullopt when no level has the side.
std::optional<BorderPair> effective_border(const docx::Element& tbl_pr, const docx::Element& style_box,
                                           const docx::Element& tc_pr, std::string_view side);

}  // namespace mq::engine::samplers
