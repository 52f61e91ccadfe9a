// Which body paragraphs a fix treats as section headings, and at which
// level, decided once before any body formatting: the map's keys are kept
// out of the body writers and formatted by the heading formatter.
//
// Precedence, strongest first:
//   1. never a heading: a paragraph without text, one with a field, hyperlink or note
//      reference (para_has_field: a bookmark is an anchor and does not
//      count), one the caller excludes (the title
//      page, the reference list), the paper's title (doc_title_index), the
//      contents' heading, a list item and a caption (drawn_heading_levels);
//   2. a declared level (style name or outline level), headings the page
//      draws alike at one level, headings numbered by a chain the headings
//      use, at its levels (drawn_heading_levels)           -> (level, false)
//   3. the structural recogniser over all other paragraphs at once (bold
//      pseudo headings by size tier, numbered section lines) -> (level, true)
//   4. a plain front- or back-matter title ("References:", "Works Cited",
//      "参考文献"; never "Abstract" or "Keywords"; never a list item)
//                                                         -> (1, true)
// Then the paper's own hierarchy: a heading of 3 or 4 that stands in a
// section a declared heading opens (where the paper declares two or more)
// takes that heading's level where it is drawn alike, else stands below it;
// one set by hand above the first declared heading, drawn as those inside
// the declared sections are, takes their level, the declared headings of
// its section standing under it; and one whose number is deeper than the
// one of a heading above it ("5.1" under "5.") stands that many levels
// below it.
// Last, the run-in headings opening paragraphs of text (run_in_headings.h),
// each a level under the heading of its section, a bold italic one under a
// bold one, one numbered as the heading above it at its level, one alone in
// the section of a heading below the top level, among that heading's
// fellows, beside it; sure where
// the paper opens two paragraphs or more so or a heading stands above it.
// Their entries are marked `run_in`: only their opening's runs are the
// heading, and the paragraph stays the body writers'.
#pragma once

#include "docx/document.h"
#include "engine/fixer/common/types.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

// Empty when the target declares neither a level count nor per-level
// rules. `exclude_ps` is not changed. Errors of the locators and of the
// recogniser reach the caller.
HeadingLevelMap assign_heading_levels(const docx::Document& doc, const TargetProfile& target,
                                      const ElementSet& exclude_ps = {});

// The same reading whatever the target asks: the headings a fix takes
// where the guide has heading rules.
HeadingLevelMap heading_level_map(const docx::Document& doc, const ElementSet& exclude_ps = {});

}  // namespace mq::engine::fixer
