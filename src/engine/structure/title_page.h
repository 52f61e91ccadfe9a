// Whether a paper opens with a title page, and if so which body paragraph
// is its title and which lines under it name the authors and their
// affiliations. The reader, the title-page sampler, the byline sampler and
// the fixers all take the title page from here.
//
// Conservative: a cover that opens the paper (cover.h) is none, a title
// page needs a positive sign, and a first paragraph
// that is a chapter heading ("Heading 1", "1. Introduction", a left-aligned
// hand-made heading, "Introduction" or "Contents" however it is set) is
// never a title. Two exceptions: a first line that labels itself
// ("Title: ...") is a title however it is set, and a heading-styled first
// line with a name line under it ("Jane Doe1, John Roe2") is a title where a
// written new page follows within the first paragraphs (a converter's
// title), or where the word Abstract or Keywords is there too: its author
// lines are then the name and affiliation lines under it, up to the first
// heading (an "Author Note" heading), whether the page ends by a break or
// by flow.
//
// The first sign is a new page after centred short lines: a page break or a
// section break on a new page within the first 20 body paragraphs (or, under
// at most eight lines, later where all above it fits on about one page by
// the estimated heights), or empty
// paragraphs whose estimated heights push the next text to the second page,
// with only centred lines of at most 150 characters (at least two, none a
// list item or a contents line) and empty paragraphs before it; the first may be a centred
// heading. A first paragraph in a Title or Subtitle style (a converter's
// title) and the name lines under it need not be centred. Every line
// before that new page is a title-page line.
//
// Otherwise the sign is the word Abstract or Keywords among the first 60
// body paragraphs or in a body table, and no heading style may open the
// paper. The author lines are then the non-empty lines of at most 90
// characters among the 7 paragraphs after the title, up to an
// Abstract/Keywords line or a heading:
//
//   0 "A Study of Things"  (Title style)    -> title 0
//   1 "Jane Doe"  2 "John Roe"  3 ""  4 "University of X"
//   5 "Abstract"                            -> authors 1, 2, 4
//
// Namespace mq::engine::structure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"

namespace mq::engine::structure {

// Body paragraphs that may hold the signal.
inline constexpr std::size_t TITLE_PAGE_SIGNAL_WINDOW = 60;
// Paragraphs after the title that may hold author lines.
inline constexpr std::size_t TITLE_PAGE_AUTHOR_WINDOW = 7;
// The longest author line, in characters after trimming.
inline constexpr std::size_t TITLE_PAGE_AUTHOR_MAX_CHARS = 90;
// A page break that ends a title page lies within these first body paragraphs.
inline constexpr std::size_t TITLE_PAGE_BREAK_WINDOW = 20;
// The longest line of a title page ended by a page break.
inline constexpr std::size_t TITLE_PAGE_LINE_MAX_CHARS = 150;

struct TitlePageLocation {
    int title = 0;             // the first body paragraph with non-blank text
    std::vector<int> authors;  // ascending, each in title+1 .. title+7; may be empty
    friend bool operator==(const TitlePageLocation&, const TitlePageLocation&) = default;
};

// Indices into the body paragraph list, or nullopt when there is no title
// page. Errors of the layer and of the heading and alignment tests reach
// the caller; the style name and the table walk never fail the call.
std::optional<TitlePageLocation> detect_title_page(const docx::Document& doc);

// The line names a section that opens a paper's front or text matter
// ("Introduction", "Contents", "Acknowledgements", "致 谢"): the page it
// heads is no title page, and it is no title.
bool opens_a_section(const std::string& text);

}  // namespace mq::engine::structure
