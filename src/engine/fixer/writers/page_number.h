// The automatic page number at the place the target asks for, in every
// header or footer a section shows there, and no page number in the other
// place, so that no page shows two:
//
//   position        written into   alignment   cleared
//   "top-right"     headers        right       footers
//   "bottom-center" footers        center      headers
//   "bottom-right"  footers        right       headers
//   anything else   headers        right       footers
//
// Clearing takes out whole runs: the runs of PAGE fields (NUMPAGES,
// SECTIONPAGES and PAGEREF too) and of typed numbers ("Page 3", "- 3 -",
// "第 3 页"); runs of other fields, pictures and drawings stay, and so does
// other text on the line ("Confidential"). It sees the paragraphs inside
// top-level content controls, where Word's page-number gallery puts them.
// Paragraph elements are never removed.
//
// The sections that hold only the cover pages opening the paper keep their
// headers and footers as they are (cover_headers.h): the number goes on the
// sections past the cover. So do the sections of front matter (two or
// more, or one where the text after it starts its count afresh) that draw
// no number on any page while the text after them does. A paper that draws
// its numbers in text boxes of its headers or footers, or types a roman
// numeral where the new number would go, keeps its numbering: the record
// then holds only "left", the sentence that says why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "docx/section.h"

namespace mq::engine::fixer {

// "location", "alignment", "added", "replaced", "aligned_only",
// "removed_elsewhere" in that order, "counted_on" when sections were made
// to count on, "front_unnumbered" (how many sections of front matter were
// left unnumbered) and "title_page_unnumbered" (a title page counted as 0
// left so) where the paper's own unnumbered pages stayed so,
// "emptied_cleared" when parts left with nothing their author
// wrote lost the rules and table their number stood in (how many parts),
// then "left_text" when words typed
// around a removed number stayed (each text once, as the paragraph now
// reads); empty when all four counts are 0; only "left" when the paper's
// numbering was left as it is. The three first counts are
// parts, the last paragraphs. `head_numbered`: the running head the fix
// wrote carries the page number, so the sections count on from one
// another even where this writer finds every number already in place.
Map apply_page_number(docx::Document& doc, const std::string& position, bool head_numbered = false);

// A section that starts its count again at a number past 1, in the number
// format of the section before (a figure's page of its own section set to
// go on at "18"), carries on the count by hand: the number fits only the
// pages as the author's copy fell. Once a fix moves the lines, each such
// section counts on from the one before instead, so that no number shows
// twice or is skipped. A restart at 1, into another format (roman front
// matter, then the text), or after a section that draws no number (a
// cover) is the author's own and stays. Returns the first
// paragraph of each section that now counts on (the paragraph that ends the
// section before, where the section opens with a table), in order.
std::vector<docx::Paragraph> count_on_resumed_counts(docx::Document& doc);

// How many sections past the cover open the paper as front matter its
// author left unnumbered while the text after them is numbered: the
// page-number and running-head writers leave them as they are.
std::size_t unnumbered_front_sections(const docx::Document& doc);

// The number of the part's paragraphs from which a page number was
// removed; 0 when its paragraphs cannot be read.
int strip_page_numbers_in_part(const docx::HeaderFooter& part);
// The same, adding to `left` the text left in a paragraph whose number
// went while words typed around it stayed.
int strip_page_numbers_in_part(const docx::HeaderFooter& part, std::vector<std::string>* left);

}  // namespace mq::engine::fixer
