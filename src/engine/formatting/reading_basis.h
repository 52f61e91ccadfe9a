// What a reading of a paragraph's part rests on, one notion the check and
// the fix share. A writer that formats a part (the title, a heading, the
// abstract heading, the reference heading) does so only where its reading
// rests on a sign the paper gives: a style made for the part, an outline
// level, a heading's numbering, a look the paper gives more than one such
// paragraph, the part's own words ("References", "Title: ...") or the place
// it stands in (centred over its byline). Where it rests on one guess (a
// look no other heading shares, the first line with nothing setting it
// apart, two lines either of which could be it), the fix leaves the
// paragraph as it is and the check says what it could not tell.
//
//   "Method"   Heading 1                      -> style
//   "Method"   bold 14 pt, as "Results" is    -> repeated look
//   "Summary"  bold italic, the only one so   -> one look  (unsure)
//   "The HET"  Heading 1, its bold and centring taken away by hand,
//              drawn as no other heading is     -> undone look  (unsure)
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

enum class ReadingBasis {
    style,          // a style made for the part ("Heading 2", "Title", "Abstract")
    outline_level,  // an outline level, the paragraph's or its style's
    numbering,      // a heading's numbering: Word's, or typed numbers that count on
    repeated_look,  // a look the paper gives more than one heading
    set_apart,      // the one line of its block set bold or larger
    words,          // its own words name the part
    place,          // where it stands: a title page's first line, centred over its byline
    one_look,       // a look no other heading of the paper has
    first_line,     // the first line, nothing setting it apart from the lines under it
    not_told,       // two lines could be it, nothing telling which
    label_line,     // a bold label closed by a colon, set as the headings are, that heads no text as theirs do
    undone_look,    // a heading style's level whose look its author took away by hand, drawn as no other heading is
};

// True for a basis that rests on a sign the paper gives; false for a guess.
constexpr bool is_sure(ReadingBasis basis) {
    return basis != ReadingBasis::one_look && basis != ReadingBasis::first_line && basis != ReadingBasis::not_told &&
           basis != ReadingBasis::label_line && basis != ReadingBasis::undone_look;
}

// One word for the basis, as the readings tool prints it ("style",
// "repeated-look", "one-look", ...).
std::string_view basis_word(ReadingBasis basis);

// What a guess leaves untold, in the check's words, ending without a
// full stop ("only its look sets it apart, and no other heading of the
// paper is set so"); empty for a sure basis.
std::string_view unsure_reason(ReadingBasis basis);

// The words name a part of a paper by themselves: a front- or back-matter
// title ("References", "Acknowledgements") or an appendix's ("Appendix B:
// Tests").
bool names_a_section(std::string_view text);

// The headings a reading took among `paras` (their positions, ascending;
// `declared[k]` true where the paper declares heading k by a style, an
// outline level or a heading's numbering), each with what it rests on:
//   declared: its style's name -> style, but undone look where its author
//     took its style's look away by hand and drew it as no other heading
//     is (restyled_headings.h); an outline level -> outline level;
//     else (a chain's numbering, or drawn as declared headings are) ->
//     numbering where it draws a number, else repeated look;
//   set by hand: a front- or back-matter title or an appendix's name
//     ("Appendix B: Tests") -> words; a number
//     (typed or drawn) where another heading has one too -> numbering; a
//     look (bold, italic, underline, alignment, size) another heading has
//     -> repeated look; else one look.
// Never fails: a paragraph whose look cannot be read shares no look.
std::vector<ReadingBasis> heading_bases(const std::vector<docx::Paragraph>& paras,
                                        const std::vector<std::size_t>& headings, const std::vector<bool>& declared);

}  // namespace mq::engine::formatting
