// Every paragraph of the body, table-cell paragraphs included, each once.
//
// The body paragraph list holds no table-cell paragraphs, yet a numbered
// display equation is often laid out as a borderless one-row table (the
// equation in one cell, its number in the next). This walk gives first the
// body paragraph list (in_table false), then, table by table, the
// paragraphs of the cells of each body table and of the tables nested in
// them at any depth (in_table true). Within one cell its own paragraphs
// come before those of its nested tables. A w:tc that the row grid lists
// several times (spanned or vertically merged) is walked at its first place
// only; the set of seen cells is shared by all tables of one walk.
//
// Only the body is walked, never headers, footers or notes. Nothing here
// writes to the document. Namespace mq::engine::samplers.
#pragma once

#include <functional>
#include <vector>

#include "docx/document.h"

namespace mq::engine::samplers {

struct WalkedParagraph {
    docx::Paragraph paragraph;
    bool in_table = false;
};

// Called once per walked paragraph; return false to end the walk.
using ParagraphWalkVisitor = std::function<bool(const docx::Paragraph&, bool in_table)>;

// The walk, lazily: each level is listed when it is reached. Failures of
// the layer skip what cannot be listed (the rest of the body list, a
// table, a row, the rest of a cell's paragraphs or nested tables); what the
// visitor throws reaches the caller.
void iter_all_paragraphs(const docx::Document& doc, const ParagraphWalkVisitor& visit);

// The whole walk as a list.
std::vector<WalkedParagraph> all_paragraphs(const docx::Document& doc);

}  // namespace mq::engine::samplers
