// The current values the writers compare their targets with, one function
// per reading, so that every writer reads a value the same way.
//
// Each reading gives nullopt both for an absent value and for one the
// document holds in a form that cannot be read ("360.0" for a first-line
// indent, "6.5" for a space before, "start" or "numTab" for an alignment):
// the writers compare for equality only, so an unreadable value counts as
// differing and is replaced by the target. None of these functions fails.
//
// The body writers compare with what Word shows, read as the checker reads
// it (the rendered_* readings): a paragraph whose style, numbering level or
// document defaults already give the target gets nothing written, and a
// fixed copy re-checks clean. The paragraph's own value still decides
// first, and an own value that cannot be read still counts as differing.
// The own_* readings look at direct formatting only.
#pragma once

#include <optional>
#include <string>

#include "docx/formats.h"
#include "docx/paragraph.h"
#include "docx/section.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/formatting/effective.h"

namespace mq::engine::fixer {

using docx::Emu;

// The paragraph's own w:jc/@w:val when it is one of the nine readable
// alignment words ("left", "center", "right", "both", "distribute",
// "lowKashida", "mediumKashida", "highKashida", "thaiDistribute");
// nullopt for a missing w:jc and for any other word ("start", "end").
std::optional<std::string> own_alignment_value(const docx::Paragraph& para);

// The alignment Word shows (own w:jc, else the style chain, else the
// document defaults, else left; "start" and "end" read as left and right);
// nullopt when the own w:jc holds a value that cannot be read ("numTab").
std::optional<docx::Align> rendered_alignment(const docx::Paragraph& para);

// The indents Word shows (own value, else the numbering level, else the style
// chain, else the document defaults, else 0); nullopt when the own value
// cannot be read. The left indent is w:left, else w:start.
std::optional<Emu> rendered_left_indent(const docx::Paragraph& para);
std::optional<Emu> rendered_first_line_indent(const docx::Paragraph& para);

// Own w:ind: w:left (signed), and the first line (-w:hanging, else w:firstLine).
std::optional<Emu> own_left_indent(const docx::Paragraph& para);
std::optional<Emu> own_first_line_indent(const docx::Paragraph& para);

// Own w:spacing/@w:before or @w:after.
enum class SpacingSide { Before, After };
std::optional<Emu> own_space(const docx::Paragraph& para, SpacingSide side);

// The space Word shows on one side: 14 pt where the side is spaced
// automatically (formatting/spacing.h); else the own w:before / w:after, exact;
// else the first value along the style chain and the document defaults as
// the checker reads it (points with 1 decimal), 0 when none writes one.
// nullopt when the own element holds the side in line units or in a form
// that cannot be read.
std::optional<Emu> rendered_space(const docx::Paragraph& para, SpacingSide side);

// Own w:spacing/@w:line with its rule.
std::optional<docx::LineSpacing> own_line_spacing(const docx::Paragraph& para);
// The line-spacing multiple Word shows, as the checker reads it: own w:pPr,
// style chain, document defaults, else 1.0. nullopt for an exact or
// at-least rule on the paragraph and for an own value that cannot be read.
std::optional<double> rendered_line_spacing(const docx::Paragraph& para);

// The run's own w:rFonts/@w:ascii and w:sz.
std::optional<std::string> own_run_font(const docx::Run& run);
std::optional<Emu> own_run_size(const docx::Run& run);
// The font the run shows in: its own w:rFonts, else the style chain of its
// paragraph, else the document default, theme fonts resolved at each place.
std::optional<std::string> rendered_run_font(const docx::Paragraph& para, const docx::Run& run,
                                             const formatting::DocumentFonts& fonts);

// A section's page geometry.
enum class SectionLength { PageWidth, PageHeight, Top, Bottom, Left, Right, Header };
std::optional<Emu> section_length(const docx::Section& section, SectionLength which);

}  // namespace mq::engine::fixer
