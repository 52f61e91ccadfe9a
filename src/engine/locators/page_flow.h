// Where Word's pages begin, read from the body as Word draws it.
//
// A text paragraph begins a new page when
//   - it has page-break-before (its own w:pPr or its style chain) or starts
//     with a <w:br w:type="page"/> before its text;
//   - an empty paragraph between the previous text and it has
//     page-break-before, or the paragraph before it or such an empty
//     paragraph holds a page break, or ends a section whose following
//     w:sectPr starts a new page (w:type absent, nextPage, evenPage,
//     oddPage; not continuous);
//   - empty paragraphs stand between the previous text and it, and the
//     estimated heights of the paragraphs since the last certain page start
//     carry it past the bottom of the page the previous text is on (a
//     paragraph kept with the next needs room for two of its lines too);
//   - the text above it on its page is only headings that head it (a
//     title over the abstract heading, a chapter's number over its name:
//     at most two, each with only empty paragraphs below it) and a running
//     head typed into the body at the top of that page (one a header of
//     its section shows, typed_running_head.h, or a line that repeats the
//     paragraph's own words, as a converted page's header line does).
// Text that merely runs over the bottom of a page is no new page: any edit
// above moves it. w:lastRenderedPageBreak is Word's cache of an old layout
// and never counts.
//
// Heights are estimates: each paragraph draws its lines (its words set
// across its line by the widths of their characters in its face, or ~0.47
// em a character in a face whose widths are not known: text_widths.h) at
// its font size times 1.15 times its line
// spacing (an exact or at-least height in points as written), plus its
// space before and after; a side spaced automatically (w:beforeAutospacing,
// w:afterAutospacing, as web paragraphs are) draws 14 pt, and between two
// neighbours where either side is automatic only the larger side stands,
// not both; so too between any two in a document whose settings do not
// turn web-style spacing off (w:doNotUseHTMLParagraphAutoSpacing), as
// LibreOffice draws it (a document without settings adds both sides). The
// page's text height is the section's page
// height less its top and bottom margins (Letter with 1-inch margins when
// the section writes none).
//
// Every test only reads and never raises: an unreadable paragraph counts
// as no evidence.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::locators {

// The w:sectPr of the section `para` belongs to: the first one at or after
// it in the body; empty when there is none.
docx::Element section_properties_of(const docx::Paragraph& para);

// The section that `para` ends (its own w:pPr/w:sectPr) is followed by one
// that starts on a new page.
bool ends_section_on_new_page(const docx::Paragraph& para);

// The body paragraph right before `para` ends a section whose following one
// starts on a new page: `para` already opens a page, and a page break
// written on it too would leave a blank page.
bool starts_section_on_new_page(const docx::Paragraph& para);

// Page-break-before on the paragraph or along its style chain.
bool breaks_page_before(const docx::Paragraph& para);

// The page ends after `para`: a page break after its text (one that opens
// its text starts its own page, one inside the text breaks the paragraph
// itself), or the end of a section that is followed by one on a new page.
bool breaks_page_after(const docx::Paragraph& para);

// The estimated height of the paragraph in points, and the text height of
// the page it is on.
double estimated_height_pt(const docx::Paragraph& para);
// The estimated number of lines its text draws across the page's text.
double estimated_lines(const docx::Paragraph& para);
double text_height_pt(const docx::Paragraph& para);

// The space `above` and `below`, drawn one under the other, share: what
// their two estimated heights count twice (0 where both sides are drawn).
double shared_space_pt(const docx::Paragraph& above, const docx::Paragraph& below);

// The estimated height of paragraphs [from, to) drawn one under the other,
// the space each two share counted once.
double estimated_run_pt(const std::vector<docx::Paragraph>& paras, std::size_t from, std::size_t to);

// Does the paragraph at `i` of the body paragraph list begin a new page as
// Word draws it (the rules above)? False for an index past the list. With
// `estimate` false only the breaks written in the document count.
bool starts_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool estimate = true);

// Where the flow sets paragraph `i`, which no written break starts, against
// the text above it (past the empty paragraphs between): on the next page
// for certain, on the same page for certain, or too close to call. The
// estimate errs the more the more text it has run over since the last
// certain page start, or the last page start Word's trace of its layout
// marks (FLOW_ERROR_SHARE of it, at least FLOW_ERROR_MIN_PT),
// so a place is certain only where the room left under the text above, or
// what overflows it, is larger than that.
// With `need` the points that must fit below the text above for `i` to
// stay there (its lines kept with a table's first row) replace the first
// line (or a heading's lines with two of the next) asked by default.
enum class FlowPlace { written, next_page, same_page, unsure };
inline constexpr double FLOW_ERROR_SHARE = 0.10;
inline constexpr double FLOW_ERROR_MIN_PT = 36.0;
FlowPlace flow_place(const std::vector<docx::Paragraph>& paras, std::size_t i,
                     std::optional<double> need = std::nullopt);

// As flow_place, for a block the list does not hold (a table) that stands
// right under paragraph `above` and needs `need` points at the foot of
// that page: written when a break after `above` ends its page.
FlowPlace flow_place_below(const std::vector<docx::Paragraph>& paras, std::size_t above, double need);

// A short paragraph in a heading style (or drawn as a heading), or a short
// bold line centred at any size, that is no caption: what heads the
// paragraph below it. Never fails.
bool heads_the_next(const docx::Paragraph& para);

// Where a page that should begin at paragraph `i` begins, so that nothing
// that heads `i` stays at the foot of the page before: the topmost of the
// headings that head it from above (as starts_new_page reads them) and a
// running head typed over them, never above `floor` and never the first
// text of the body; `i` itself when none heads it.
std::size_t page_top_for(const std::vector<docx::Paragraph>& paras, std::size_t i, std::size_t floor = 0);

// As starts_new_page, for the paragraph right after a block its author
// laid out as a page of its own (a title page with its front matter): the
// block's lines and spacing fill that page by design, so where by the
// estimated heights they leave no room for the paragraph's first line (or
// a heading kept with the next with two of its lines) it opens the next
// page, empty paragraphs between or not. Below any other text the rule
// above holds: text that runs over a page is no new page.
bool starts_new_page_after_block(const std::vector<docx::Paragraph>& paras, std::size_t i);

// The page of a block its author laid out as a page of its own (a title
// page with its front matter) that ends at `last` runs on to the author's
// own written break under it: one or two short paragraphs with text (no
// heading among them; a note's closing lines), and empty ones, stand
// between `last` and a paragraph a written break starts, no more of them
// than one page holds by the estimated heights. The
// block's page then ends by that break already, and a break written after
// `last` would set those lines alone on a page of their own.
bool block_page_ends_at_written_break(const std::vector<docx::Paragraph>& paras, std::size_t last);

// The first line with text of a block the body paragraph list does not
// hold (a content control, a table) that stands above paragraph `i` on its
// page, with only empty paragraphs between; nullopt when `i` is the first
// line of its page. A title set in a control stands so over its byline.
std::optional<docx::Paragraph> line_of_a_block_above(const std::vector<docx::Paragraph>& paras, std::size_t i);

// The estimated height in points of the empty paragraphs that stand above
// paragraph `i` at the top of its page, when nothing else stands above it
// there; nullopt when there are none or when text stands above them on
// that page. Below a block the list does not hold (a contents control, a
// table) the empty paragraphs start where its estimated lines end, and
// only those the flow carries onto the next page stand above `i`; with
// none carried over the block stands above it, and nullopt it is.
std::optional<double> empty_lead_pt(const std::vector<docx::Paragraph>& paras, std::size_t i);

// The first paragraph with text at or after `from`; paras.size() when none.
std::size_t next_text_paragraph(const std::vector<docx::Paragraph>& paras, std::size_t from);

}  // namespace mq::engine::locators
