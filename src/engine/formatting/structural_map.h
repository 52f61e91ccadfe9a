// The structural heading map: which of a list of paragraphs without a
// declared level are headings, and at which level. It is the one answer that
// the reader's per-level heading sampling and the fixer's level assignment
// share, so a check and the following fix agree on it.
//
// Two parts, in this order of entries:
// - the pseudo headings of `pseudo_heading_level_map`, less the front- and
//   back-matter titles ("Abstract", "References", "目录", ...), their levels
//   renumbered without gaps;
// - numbered section lines ("1. Introduction", "2.1 Sample") below the
//   deepest pseudo-heading level, by the depth of their number (capped at
//   5): first the top-level lines, then depth 2, 3, ..., each in paragraph
//   order. They enter only when the top-level numbers run 1, 2, 3, ...
//   (restarts at 1 allowed), and a deeper line only under a top-level number
//   that is present.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

// Front- and back-matter titles, in the form of `norm_matter_title`.
inline constexpr std::string_view MATTER_TITLES[] = {
    "abstract",   "abstractpage",     "keywords",        "contents",        "tableofcontents",
    "acknowledgment", "acknowledgments", "acknowledgement", "acknowledgements", "appendix",
    "appendices", "reference",        "references",      "bibliography",    "workscited",
    "摘要",       "关键词",           "目录",            "致谢",            "附录",
    "参考文献",
};

// The deepest level a numbered section line gets.
inline constexpr int NUMBERED_LINE_MAX_LEVEL = 5;

// The lines the paper opens with above its first running text and its
// first styled heading that name its authors and their affiliations (a
// name with an initial, names joined by a comma or "and", a name over an
// affiliation, an affiliation), and its first line where they begin on one of the two
// lines under it: its title. They are front
// matter, never headings, however they are set.
ElementSet opening_front_lines(const std::vector<docx::Paragraph>& paras);

// The depth of a heading's number: typed ("5.1 Rail Fence" in `text`, its
// trimmed text), drawn by its numbering as fixed text ("5.1") or drawn by
// its numbering's counters ("5." at the list's first level is 1); nullopt
// without one.
std::optional<std::size_t> number_depth(const docx::Paragraph& para, const std::string& text);

// `min_pt` is passed on to the pseudo-heading map (nullopt: its 10 pt);
// no element of `exclude_ps` is ever a key. A new map owned by the caller;
// empty for an empty `paras`. Errors of the layer while reading a
// paragraph's text reach the caller.
//
// Where `unsure_labels` is given, it receives the lines the map leaves out
// that are set as its bold hand-set headings are: wholly bold labels closed
// by a colon, in a size such a heading is drawn in, that the map does not
// take as headings (over a list, a table or a short line, or the one label
// the paper sets so over text: "Reviewer notes:" over a list). Whether such
// a label heads a section or introduces what follows, its look cannot
// tell: each comes at the level of the first heading it shares its size
// with, for the reader to leave as it stands.
LevelMap structural_heading_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt = std::nullopt,
                                const ElementSet& exclude_ps = {}, LevelMap* unsure_labels = nullptr);

}  // namespace mq::engine::formatting
