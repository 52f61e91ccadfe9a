// The abstract block of a paper: the abstract heading and the paragraphs of
// the abstract, including the keywords (or index terms) line that closes
// it. The reader measures, the IEEE observations read and the fixers format
// exactly these paragraphs.
//
// Only positive signals count. Four rules, each over the whole list, the
// first that finds a heading deciding:
//   1. a heading (style or outline level) whose compacted title is an
//      abstract title ("Abstract", "摘要", "Abstract Page"): the body runs
//      to the next heading;
//   2. a paragraph in a style whose name contains "abstract" whose text
//      opens with the word Abstract ("Abstract—This paper ..."): it is
//      both the heading and the first body paragraph; an "Index Terms" or
//      "Keywords" line closes the block;
//   3. among the first 60 paragraphs (a professional paper's abstract may
//      follow a long author note), a plain short abstract title followed
//      by some text (at most 12 paragraphs of it) that ends where the page
//      shows it ends: at a keywords line ("Keywords:", or a "Keywords"
//      label, heading or not, over its line), at a written page or section
//      break, or at the next heading (styled, or a bold line set as one);
//   4. among the same first paragraphs, a run-in abstract in any style: a
//      paragraph that opens with "Abstract" set off by a dash, a colon or
//      a full stop, its words on the same line ("Abstract\u2014This paper
//      ...", "Abstract: We ..."). Like rule 2's it is both the heading and
//      the first body paragraph; the block runs on to where rule 3's would
//      end (an "Index Terms" or keywords line included), and where nothing
//      ends it within 12 paragraphs it is the label's paragraph alone.
// In every rule the title of an abstract in another language
// (find_other_abstract) ends the block.
// The compacted title is the trimmed, lower-cased text without its U+0020
// spaces and without a converter's anchor mark before it ("摘 要" and
// "¶ Abstract" are titles, "Abstract:" and "摘　要" are not).
//
// Namespace mq::engine::structure.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::structure {

inline constexpr std::string_view ABSTRACT_TITLES[] = {"abstract", "摘要", "abstractpage"};
// Rule 3 looks among the first this many paragraphs (empty ones count).
inline constexpr std::size_t ABS_FALLBACK_WINDOW = 60;
// The longest trimmed text of a plain abstract title.
inline constexpr std::size_t ABS_FALLBACK_MAX_CHARS = 40;
// Rule 3 takes at most this many paragraphs with text before the end.
inline constexpr std::size_t ABS_KEYWORDS_LOOKAHEAD = 12;

struct AbstractSection {
    std::optional<int> heading;  // index of the heading paragraph
    // Ascending. Rule 1: after the heading, possibly empty. Rule 2: starts
    // with the heading itself. Rule 3: after the heading, at least one
    // entry, the keywords line last when there is one. Rule 4: as rule 2.
    // Empty when no heading.
    std::vector<int> body;
    friend bool operator==(const AbstractSection&, const AbstractSection&) = default;
};

// A run-in abstract: its heading paragraph ("Abstract—This paper ...") is
// the first paragraph of its body, so the heading's alignment is the
// abstract's own. The check does not judge it and the fix does not write it.
bool abstract_is_run_in(const AbstractSection& loc);

// The length, in bytes of the paragraph's text, of a run-in abstract's label
// with the mark that sets it off ("Abstract\u2014", "Abstract:", "ABSTRACT.");
// 0 when the text does not open with one. The label's runs, not the
// abstract's text, carry the heading's bold and italic.
std::size_t run_in_label_length(std::string_view text);

// `paras` is the body paragraph list; only reads. The answer is remembered
// for the same list while its trees are unchanged.
AbstractSection find_abstract_section(const std::vector<docx::Paragraph>& paras);

// The paper's other abstract: a thesis's abstract in its second language
// ("摘要" then "ABSTRACT", "Resumen" then "Summary"). Its title is an
// abstract title in one of the common languages, a heading or not, and
// stands right after the first abstract's block (past at most three short
// lines, the title in that language) or right before the first's heading,
// its block running up to it. The block ends as the first's does (its
// keywords line included); under a plain title it must end within
// ABS_KEYWORDS_LOOKAHEAD paragraphs. A run-in label after the first
// ("Abstract: We ...") is one too. The check and the fix read and format
// the first abstract; the other is left as its author set it. Empty when
// there is none; only reads.
//
// Where no rule above finds an abstract, two such titled blocks in a row
// among the first paragraphs are read as the two abstracts: the first is
// find_abstract_section's.
AbstractSection find_other_abstract(const std::vector<docx::Paragraph>& paras);

// Where the body begins after the abstract: the paragraph right after the
// abstract block, or, when a second abstract follows it (a thesis's
// abstract in its other language: an abstract title in one of the common
// languages), the paragraph right after that one's block; where a written
// break starts the next page within a few short lines after it ("Word
// count: 4683 words"), that page's first paragraph. nullopt when
// there is no abstract block; paras.size() when nothing follows it. Only
// reads.
std::optional<std::size_t> body_start_after_abstract(const std::vector<docx::Paragraph>& paras);

// An abstract title stands in the list with no text after it: the next
// paragraph with text is a heading or a keywords line, or there is none.
// Only reads.
bool abstract_label_only(const std::vector<docx::Paragraph>& paras);

// Where no abstract block is found because nothing marks its end (a plain
// abstract title, alone on its line among the first 60 paragraphs, whose
// text runs on with no keywords line, break or heading to close it): the first paragraph with text under the
// title, when it is no heading and no keywords line. Its start is known, so the body's writers leave it as
// its author set it. nullopt otherwise; only reads.
std::optional<int> unclosed_abstract_opening(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::structure
