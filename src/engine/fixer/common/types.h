// Types the fixer's writers, part fixers, planner and driver share.
#pragma once

#include <utility>
#include <vector>

#include "docx/paragraph.h"
#include "docx/xml.h"
#include "engine/formatting/level_map.h"
#include "engine/formatting/reading_basis.h"

namespace mq::engine::fixer {

using formatting::ElementSet;

// Lists of paragraph handles, in document order. Sets hold paragraph
// elements (ElementSet, compared by node: they hold across walks of the
// paragraph list, handles do not) or body paragraph indices (IndexSet).
using Paras = std::vector<docx::Paragraph>;

// One heading of the level map: its level (1 or more), whether it is a
// hand-made heading without a heading style, and what the reading rests on:
// the heading writer formats only a heading read for sure, and the body
// writers leave the others as they are too.
struct HeadingLevel {
    int level = 1;
    bool is_pseudo = false;
    formatting::ReadingBasis basis = formatting::ReadingBasis::style;
    // A run-in heading opening a paragraph of text: its opening's runs
    // alone are the heading, the paragraph stays the text's.
    bool run_in = false;
    bool sure() const { return formatting::is_sure(basis); }
    friend bool operator==(const HeadingLevel&, const HeadingLevel&) = default;
};
// Paragraph element -> heading level, in document order.
using HeadingLevelMap = std::vector<std::pair<docx::Element, HeadingLevel>>;

// The ten switches of the reference step, in the writer's order.
struct ReferenceFlags {
    bool fix_hang = false;
    bool fix_number = false;
    bool fix_font = false;
    bool fix_size = false;
    bool fix_spacing = false;
    bool fix_new_page = false;
    bool fix_heading = false;
    bool fix_rewrite = false;
    bool fix_sb = false;
    bool fix_sa = false;
    friend bool operator==(const ReferenceFlags&, const ReferenceFlags&) = default;
};

}  // namespace mq::engine::fixer
