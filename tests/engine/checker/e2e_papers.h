// Whole papers built in code for the end-to-end checks: for APA (student),
// MLA and IEEE (conference) one paper that meets its style guide and one
// with a handful of clear deviations. Each returns the .docx bytes; the
// tests write them to a file and hand the path to run_check.
#pragma once

#include <string>

namespace mq::engine::e2e {

// A student paper: a title page (bold centred title three double-spaced
// lines down, a blank line, the centred author block with course,
// instructor and date) on a page of its own, an abstract page closed by its
// keywords line, two heading levels in heading styles, "References" on a
// new page with hanging entries, and a PAGE field at the top right.
std::string apa_conforming();
// The same paper with a title that is not bold and sits at the top margin,
// no instructor on the title page, a 1.5-inch left margin, Calibri at
// 12 pt, single spacing, justified text without a first-line indent, the
// page number typed as "Page 1" centred in the footer, a level-1 heading
// style that is neither centred nor bold, and a first reference entry
// without a hanging indent.
std::string apa_deviating();

// The heading block at the top left, a centred title, "Works Cited" on a
// new page, centred and not bold, and a running head of the surname and a
// PAGE field at the top right.
std::string mla_conforming();
// The same paper with a half-inch top margin, a header 0.3 inch from the
// top, Arial at 11 pt, 1.5 line spacing, justified text with a quarter-inch
// indent, the page number alone at the right of the footer (so no running
// head), a bold "Works Cited" heading and a first entry without a hanging
// indent.
std::string mla_deviating();

// A one-column title section, then the two-column body in 10 pt Times New
// Roman justified at 1.14 lines, opening with the run-in abstract and the
// Index Terms; numbered headings in heading styles (I., A.) set as the
// style guide wants them, and typed [n] references hanging a quarter inch
// in 8 pt.
std::string ieee_conforming();
// The same paper with a one-column body in 12 pt, double spacing, left
// alignment, a level-1 heading style that is bold and flush left, the
// first heading typed without its roman number, and a first reference
// entry without its [n] number and without a hanging indent.
std::string ieee_deviating();
// The conforming paper with its references numbered by a Word list
// ("[1]", "[2]") instead of typed numbers.
std::string ieee_word_list_references();

// No title page and no heading styles: a centred, bold 16 pt title over
// the text, and headings made by hand in bold runs, centred at 14 pt for
// the first level and, against APA's rule, centred at 12 pt for the second.
std::string hand_made_headings();

}  // namespace mq::engine::e2e
