// Space before and after for two kinds of paragraph the body writers leave
// alone: the paragraphs in the cells of body tables, and the heading of the
// table of contents. The contents entries are never written: Word rebuilds
// them from the TOC styles at every update.
//
// Blank cell paragraphs (spacers, pictures only) are left as they are.
// Values are written through write_para_spacing; nullopt leaves a side.
#pragma once

#include <optional>
#include <vector>

#include "docx/document.h"

namespace mq::engine::fixer {

// The paragraphs the table spacing writer is given: every non-blank
// paragraph of the body tables (each cell once; nested tables not visited).
std::vector<docx::Paragraph> table_spacing_paragraphs(const docx::Document& doc);

// Space before and after on table_spacing_paragraphs. False without looking
// when both sides are nullopt.
bool apply_table_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                            std::optional<double> after_pt);

// The body paragraph that detect_toc names as the contents heading, or
// nullopt. Errors of the locator reach the caller.
std::optional<docx::Paragraph> toc_heading_paragraph(const docx::Document& doc);

// The contents heading only; false when there is none.
bool apply_toc_heading_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                                  std::optional<double> after_pt);

}  // namespace mq::engine::fixer
