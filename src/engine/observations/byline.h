// The byline of a paper: the author block under the title (names,
// affiliations, addresses), its font size and how many paragraphs it has.
//
// The byline paragraphs are the non-blank body paragraphs whose paragraph
// style name begins with one of BYLINE_STYLE_KEYWORDS ("Author", "Authors",
// "Author Name", "Affiliation", "Byline"; not "IEEE Author"), anywhere in the
// document; only when there is none, the author lines of the detected title
// page; without a title page, the lines under the paper's title on page 1
// (its front matter). A paragraph that holds several author blocks as lines
// parted by line breaks (an empty line, or a name under a block that gave
// an e-mail address, starts the next; blocks set side by side with tabs)
// counts as the blocks it draws. The size is what the byline styles define themselves (IEEE templates
// fill the author block with guidance text in a smaller placeholder size on
// the runs); only when no byline style defines a size are the run sizes
// used; when neither does, there is no size.
//
// Namespace: mq::engine::observations.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "docx/document.h"

namespace mq::engine::observations {

// Prefixes of a lower-cased byline style name. The fixers keep the same
// paragraphs out of body formatting.
inline constexpr std::array<std::string_view, 4> BYLINE_STYLE_KEYWORDS = {"author", "affiliation", "byline",
                                                                          "authors"};

struct BylineSample {
    std::optional<double> size_pt;  // points, 1 decimal; absent when nothing sets a size
    int line_count = 0;             // byline paragraphs or author blocks; 0 when no byline was found
    friend bool operator==(const BylineSample&, const BylineSample&) = default;
};

// True when a style name (any case, surrounding white space ignored) marks
// a byline paragraph.
bool is_byline_style_name(std::string_view name);

// The byline's size (the most frequent one, the first met winning a tie) and
// line count. A paragraph whose style cannot be read is passed over (or
// taken without a style size); a failing title-page fallback gives no
// byline; any other error leaves the call.
BylineSample sample_byline(docx::Document& doc);

}  // namespace mq::engine::observations
