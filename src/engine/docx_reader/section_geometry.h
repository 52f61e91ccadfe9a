// Section geometry: the read-only operations the page-setup step uses to read
// margins, page size and columns of a section, and to pick the body section.
//
// Values come in two forms. Through the document-object layer they are EMU
// lengths. As raw "w:sectPr" attribute text they are twips ("1440"), or a
// number with a "pt" or "in" unit ("54pt", written by Strict packages);
// twips_to_inch reads that text with 4 decimals. No value is inherited from
// another section: a missing child or attribute gives the reader's fallback.
//
// WordprocessingML marks only where a section ends, so the blocks of each
// section are counted in one pass over the body:
//   <w:p/> <w:p><w:pPr><w:sectPr/></w:pPr></w:p> <w:tbl/> <w:p/> <w:sectPr/>
//   -> (first sectPr, 2 blocks), (body sectPr, 2 blocks)
// The body section is the one with most blocks, ties to the later one.
// Internal names of the module live in mq::engine::detail.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/section.h"
#include "docx/xml.h"
#include "core/ordered_map.h"

namespace mq::engine::detail {

// Attribute text in twips, or with a "pt" / "in" unit (any letter case, white
// space allowed), as inches rounded to 4 decimals; absent for absent text and
// for text of any other form ("2.54cm", "", a word) or too large for the
// document layer (10^15 twips and more).
std::optional<double> twips_to_inch(const std::optional<std::string>& raw);

// The attributes of the first child `tag` of `sect_pr` by local name
// (namespace removed) with their text unchanged; empty when there is none.
OrderedMap<std::string, std::string> sect_attr(const docx::Element& sect_pr, docx::QName tag);

// max(1, "num" of "w:cols"); 1 when missing or not an integer ("2.0", "x").
int sect_columns(const docx::Element& sect_pr);

// The same through the layer's section, reading "w:num" by qualified name;
// any failure gives 1.
int section_columns(const docx::Section& section);

// The PAPER_SIZES name of the section's page, absent when a side is missing,
// matches no size, or cannot be read.
std::optional<std::string> section_paper_size(const docx::Section& section);

// One record per section in body order: (its "w:sectPr", blocks it covers).
// Paragraphs and tables directly in the body count as one block each; other
// children (content controls and what they hold, bookmarks) count nothing.
// Empty when the body cannot be reached.
std::vector<std::pair<docx::Element, int>> body_sections(const docx::Document& doc);

// The "w:sectPr" of the section covering most blocks (ties to the later
// one); empty when there is no section or every section covers no block.
docx::Element body_section(const docx::Document& doc);

// What one section holds of the paper's text: its "w:sectPr", how many
// body paragraphs (non-blank paragraphs directly in the body, outside the
// front matter of page 1: the title page's block, or the block under the
// paper's title), whether it holds a line of the title page from its title
// to its last author line, and the last front-matter paragraph it holds.
// A section holding only the title, the author lines or a table has no
// body paragraphs:
//   [title, author] sectPr(1 col) [Abstract, text...] sectPr(2 cols)
//   -> (first, 0, true), (body, n, false)
// The paper's first section, when the next starts on the same page
// (continuous) and it holds no line longer than a title page's, is its
// title area: the columns below it are set apart from it on purpose.
struct SectionText {
    docx::Element sect_pr;
    int body_paragraphs = 0;
    bool title_block = false;
    bool title_area = false;
    int first = -1, last = -1;    // its body paragraphs (w:p directly in the body)
    int front_matter_last = -1;   // the last front-matter paragraph it holds
};
// One record per section in body order; empty when the body cannot be
// reached. Without a title page or a title every non-blank paragraph is
// body text.
std::vector<SectionText> section_texts(const docx::Document& doc);

// The paragraphs (w:p directly in the body) of the paper's title area set
// apart above its columns: the first section, when it is the title area
// and the section after it has more columns. The fix's column writer leaves
// such a section where it sets the body in columns; its lines are the
// title and its byline, never body text. Empty without one; never fails.
std::vector<docx::Element> title_area_paragraphs(const docx::Document& doc);

// The "w:sectPr" of each section that holds nothing but the cover pages
// opening the paper (structure::read_cover), or an empty page right under
// them: its author set those pages out on their own paper and margins,
// and they keep them. A section that holds a cover page together with the
// paper's text is none of them.
// Empty without a cover or when the body cannot be reached.
std::vector<docx::Element> cover_sections(const docx::Document& doc);

// Whether the cover is exactly the first page of the section it shares with
// the text (one page opening the paper, no section of its own), and that
// page is, or can be made, the section's distinct first page: w:titlePg is
// on, or it is off and the section has no first-page header or footer of
// its own (which turning it on would bring out). The first-page header and
// footer are then the cover's, and they stay as they are. False without a
// cover and when the body cannot be read.
bool cover_is_first_page(const docx::Document& doc);

// `sections` less the cover's own (cover_sections), for the readings of
// the paper's page geometry; all of them when the cover's are all there are.
std::vector<docx::Section> sections_past_cover(const docx::Document& doc, const std::vector<docx::Section>& sections);

// The "w:sectPr" of the section holding most body paragraphs (ties to the
// later one); empty when no section holds any.
docx::Element body_text_section(const std::vector<SectionText>& sections);

}  // namespace mq::engine::detail
