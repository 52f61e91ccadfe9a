// Section geometry: margins and header distance, paper size and columns,
// written into every section (each w:sectPr of a section break and the
// body's last one), none preferred, except the sections that hold only
// the cover pages opening the paper (detail::cover_sections): a cover is
// left as its author laid it out, on its own paper and margins.
//
// Lengths are compared as they will be stored (whole twips), so a target
// such as 0.984 in is stored as "1417" once and then found in place. A
// stored value that cannot be read counts as differing and is replaced.
// A w:pgMar that a writer creates carries all seven attributes the schema
// requires, the ones not written with Word's defaults:
//
//   <w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"
//            w:header="720" w:footer="720" w:gutter="0"/>
//
// Paper size keeps each section's orientation (width > height is
// landscape) and counts as in place within 1000 EMU per side. Columns are
// edited on w:cols directly: w:num (absent is one column) and w:space,
// "425" when missing for two or more columns; only sections holding body
// text are given the target count.
#pragma once

#include "core/value.h"
#include "docx/document.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

// A page within a point of the paper on each side already is that paper.
inline constexpr docx::Emu PAPER_SIZE_TOL = docx::EMU_PER_PT;
inline constexpr const char* COLUMN_SPACE_DEFAULT = "425";

// The four margins of the page dictionary ("margin_top_in", ...). Throws
// ValueError for a value that is not a number and for a negative left or
// right margin.
bool apply_margins(docx::Document& doc, const Map& page);
// page["header_distance_in"]; false for a value that is not a number. A
// section that cannot be read or written is passed over.
bool apply_header_distance(docx::Document& doc, const Map& page);

// The least header distance a header written by the fix is given room
// with; LibreOffice saves 0 for a paper that had no header.
inline constexpr double HEADER_ROOM_MIN_IN = 0.3;
inline constexpr double HEADER_ROOM_DEFAULT_IN = 0.5;

// Gives the headers of the fix room: every section with a w:pgMar whose
// header distance is under 0.3 in (a w:pgMar without w:header counts as 0)
// gets page["header_distance_in"], else 0.5 in. Returns the distance
// written in inches, or nullopt when no section was written. Sections
// without w:pgMar are not given one.
std::optional<double> give_headers_room(docx::Document& doc, const Map& page);

// target.paper_size, a name of PAPER_SIZES (exact case); other names write
// nothing. A section that cannot be read or written is passed over.
bool apply_paper_size(docx::Document& doc, const TargetProfile& target);
// What the column writer did: whether it wrote, whether it ended the
// front matter with a continuous section break so that it spans the page
// above the columns, and whether it left a section's count because the
// title page and the body share that section (two columns there would
// split the title; a section break after the author block is needed first).
struct ColumnsResult {
    bool changed = false;
    bool title_section_ended = false;
    bool title_shares_body = false;
};

// target.columns (below 1 counts as 1), written only into the sections
// that hold body text: a section holding only the title, the author lines
// or a table keeps its layout, and so does a title area the paper sets
// apart above its columns, and a section of several columns whose text all
// stands above the abstract heading (a byline set one author a column),
// where fewer columns are asked. Where the front matter of page 1
// (`front_end`, its last paragraph as read before the fix changed anything;
// empty: read here) shares a section that takes the columns with body text,
// that paragraph, with the empty lines under it, first ends a section of one
// column continuous with the body's, so that only the text below it is set
// in columns. A section whose count changes gets a whole new w:cols
// (w:num, w:space, w:sep; the old w:col widths and w:equalWidth go). w:cols
// is created only when something is written into it.
ColumnsResult apply_columns(docx::Document& doc, const TargetProfile& target, docx::Element front_end = {});

}  // namespace mq::engine::fixer
