// Which rules each body table draws, against the three-line rule of the
// style guides: a rule above the table, one under the header row, one under
// the table, and no vertical rules and no rules between body rows.
//
// A side of a cell counts as drawn when its effective border (cell, else
// table, else table style; see borders.h) is present and not "nil"/"none".
// The table-line criterion over rows R1..Rn (n >= 2):
// R1 is the header row: the first row, or the first below a caption set in
// the table's own first rows (caption_rows).
//   has_top          some distinct cell of R1 has a drawn top
//   has_bottom       some distinct cell of Rn has a drawn bottom
//   has_header_line  some distinct cell of R1 has a drawn bottom
//   has_vertical     some cell of any row has a drawn left, right or insideV
//   has_inside_h     some cell of any row has a drawn insideH
//   three_line       the first three and neither of the last two
// Widths, colours and spacing play no part. Namespace mq::engine::samplers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::samplers {

// The criterion for one table, given its rows (at least two for a
// meaningful answer): rows, cols (distinct cells of the first row) and the
// six flags; `index` is left 0. What the layer cannot give counts as no
// border. Shared with the table fixer, so both agree on three-line tables.
TableLineState table_line_state(docx::Document& doc, const docx::Table& table,
                                const std::vector<docx::Row>& rows);

// How many of the first rows hold only a caption ("Table 2", its title):
// they come before the header row, which leaves two rows or more below
// them. 0 when none does or the rows cannot be read.
std::size_t caption_rows(const docx::Document& doc, const std::vector<docx::Row>& rows);

// One record per table of ruled_tables (body tables and the tables of the
// body's text boxes) with two or more rows that is no layout table
// (layout_tables.h), in document order; `index` is the table's place among
// all those tables from 1, so skipped tables leave gaps. Empty when the tables cannot be listed.
std::vector<TableLineState> sample_table_lines(docx::Document& doc);

// The English wording of one record: "three-line (top / header / bottom, no
// vertical rules)", or its problems joined by ", " in the order "vertical
// rules", "inner horizontal rules", "no top rule", "no bottom rule", "no rule
// under the header"; "unknown" for no record.
std::string describe_table_lines(const std::optional<TableLineState>& state);

}  // namespace mq::engine::samplers
