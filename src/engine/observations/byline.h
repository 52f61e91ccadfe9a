// The byline of a paper: the author block under the title (names,
// affiliations, addresses), its font size and how many lines it draws.
//
// The byline paragraphs are the non-blank body paragraphs whose paragraph
// style name begins with one of BYLINE_STYLE_KEYWORDS ("Author", "Authors",
// "Author Name", "Affiliation", "Byline"; not "IEEE Author"), anywhere in the
// document; only when there is none, the lines of the detected title page's
// block under its title; without a title page, the lines under the paper's
// title on page 1 (its front matter); where page 1's body opens with the
// abstract, the lines under the title in the header Word draws on that
// page. The count is of the author lines the page draws: each paragraph's
// lines parted by line breaks (and, where author blocks stand side by side,
// each tab-parted cell of a line), empty lines aside, and aside too a
// paragraph of one line of eight words or more, most of them in lower case
// (a subtitle set in the author style); a line among other lines of its
// paragraph is the block's. The size is the one the text of those lines is
// drawn at, run by run (its own size, else its character style's, its
// paragraph style chain's, the document defaults'), the most frequent,
// text set as superscript or subscript aside (drawn smaller than its size);
// none when no other author text is left.
//
// Namespace: mq::engine::observations.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "docx/document.h"

namespace mq::engine::observations {

// Prefixes of a lower-cased byline style name. The fixers keep the same
// paragraphs out of body formatting.
inline constexpr std::array<std::string_view, 4> BYLINE_STYLE_KEYWORDS = {"author", "affiliation", "byline",
                                                                          "authors"};

struct BylineSample {
    std::optional<double> size_pt;  // points, 1 decimal; absent when no author line has text
    int line_count = 0;             // author lines drawn; 0 when no byline was found
    std::vector<double> other_sizes_pt = {};  // the other sizes drawn, the larger share first
    friend bool operator==(const BylineSample&, const BylineSample&) = default;
};

// True when a style name (any case, surrounding white space ignored) marks
// a byline paragraph.
bool is_byline_style_name(std::string_view name);

// The byline's size (the one most of its text's characters draw in, the
// first met winning a tie), the other sizes it draws in, and its line
// count. A paragraph whose style cannot be read is passed over; a
// failing title-page fallback gives no byline; any other error leaves the
// call.
BylineSample sample_byline(docx::Document& doc);

}  // namespace mq::engine::observations
