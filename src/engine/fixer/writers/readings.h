// The current values the writers compare their targets with, one function
// per reading, so that every writer reads a value the same way.
//
// Each reading gives nullopt both for an absent value and for one the
// document holds in a form that cannot be read ("360.0" for a first-line
// indent, "6.5" for a space before, "start" or "numTab" for an alignment):
// the writers compare for equality only, so an unreadable value counts as
// differing and is replaced by the target. None of these functions fails.
//
// Own values only (the paragraph's or run's direct formatting), except
// `effective_line_spacing`, which follows the paragraph style chain.
#pragma once

#include <optional>
#include <string>

#include "docx/formats.h"
#include "docx/paragraph.h"
#include "docx/section.h"
#include "docx/units.h"

namespace mq::engine::fixer {

using docx::Emu;

// The paragraph's own w:jc/@w:val when it is one of the nine readable
// alignment words ("left", "center", "right", "both", "distribute",
// "lowKashida", "mediumKashida", "highKashida", "thaiDistribute");
// nullopt for a missing w:jc and for any other word ("start", "end").
std::optional<std::string> own_alignment_value(const docx::Paragraph& para);

// Own w:ind: w:left (signed), and the first line (-w:hanging, else w:firstLine).
std::optional<Emu> own_left_indent(const docx::Paragraph& para);
std::optional<Emu> own_first_line_indent(const docx::Paragraph& para);

// Own w:spacing/@w:before or @w:after.
enum class SpacingSide { Before, After };
std::optional<Emu> own_space(const docx::Paragraph& para, SpacingSide side);

// Own w:spacing/@w:line with its rule.
std::optional<docx::LineSpacing> own_line_spacing(const docx::Paragraph& para);
// The line spacing of the paragraph's own w:pPr, else of the first style
// of its style chain that writes one (the document defaults are not
// consulted); a value that cannot be read counts as none at its level.
std::optional<docx::LineSpacing> effective_line_spacing(const docx::Paragraph& para);

// The run's own w:rFonts/@w:ascii and w:sz.
std::optional<std::string> own_run_font(const docx::Run& run);
std::optional<Emu> own_run_size(const docx::Run& run);

// A section's page geometry.
enum class SectionLength { PageWidth, PageHeight, Top, Bottom, Left, Right, Header };
std::optional<Emu> section_length(const docx::Section& section, SectionLength which);

}  // namespace mq::engine::fixer
