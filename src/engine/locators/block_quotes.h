// Block quotations as the page sets them apart from the running text.
//
// A body paragraph is a line of a block quotation when
//   - its style is named for a quote (formatting::in_quote_style); or
//   - it is prose of PROSE_QUOTE_MIN_WORDS words or more set in by a left
//     indent of 0.4 inch or more (w:ind w:left, not a list's), its first
//     line not indented further, between paragraphs of text (or headings)
//     that are not set in so; or
//   - it is one of two or more short lines in a row (verse: each under
//     VERSE_LINE_MAX_CHARS characters), each drawn set in by 0.4 inch or
//     more (a left indent, or a typed tab or spaces), under a paragraph of
//     text whose words end with ":" or "," (the sentence that introduces
//     them).
// Headings, list items and captions are none. `body` holds the indices of
// the body paragraphs to consider (the title page, references and headings
// already left out by the caller).
//
//   <w:p><w:r><w:t>... as the chorus sings,</w:t></w:r></w:p>
//   <w:p><w:r><w:tab/><w:t>Cry, cry misfortune! I cannot bear to look.</w:t></w:r></w:p>
//   <w:p><w:r><w:tab/><w:t>Many things I wish to ask</w:t></w:r></w:p>
//   -> the two tabbed lines
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::locators {

// The set-in distance from which a paragraph stands apart, inches.
inline constexpr double BLOCK_QUOTE_MIN_INDENT_IN = 0.4;
// The fewest words of a quotation set off as a block (APA's forty).
inline constexpr std::size_t PROSE_QUOTE_MIN_WORDS = 40;
// The longest line of verse, in characters.
inline constexpr std::size_t VERSE_LINE_MAX_CHARS = 80;

// The indices of `body` (ascending, into `paras`) that are lines of a block
// quotation, ascending; `tab_stop` is the document's default tab stop
// (formatting::default_tab_stop), `trimmed(i)` the text of paragraph i
// without surrounding white space and `is_heading(i)` formatting::
// is_heading of it, as the caller keeps them. Only reads; never fails (an
// unreadable paragraph is none).
std::vector<int> block_quote_lines(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body,
                                   docx::Emu tab_stop, const std::function<const std::string&(std::size_t)>& trimmed,
                                   const std::function<bool(std::size_t)>& is_heading);

}  // namespace mq::engine::locators
