// Body line spacing, alignment and first-line indent, as the paragraphs'
// own w:pPr formatting:
//
//   line spacing 2.0     <w:spacing w:line="480" w:lineRule="auto"/>
//   alignment "justify"  <w:jc w:val="both"/>
//   indent 0.5 in        <w:ind w:firstLine="720" w:left="0"/>
//
// Each value is compared with what Word shows for the paragraph, as the
// checker reads it: its own formatting, else its style chain (and numbering
// level, for indents), else the document defaults. A paragraph justified by
// its style therefore gets no w:jc for "justify", and one for "left". Line
// spacing counts as in place within 0.01 of the stored multiple. A current
// own value that cannot be read counts as differing and is replaced, so no
// valid document makes these fail.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The w:jc value of an alignment word by the fixer's ALIGN_ENUM table
// ("justify" writes "both"), or nullopt for any other word.
std::optional<std::string_view> align_value(std::string_view word);

// The largest difference from the stored multiple that still counts as the
// target line spacing.
inline constexpr double LINE_SPACING_TOL = 0.01;

// page["line_spacing"] on every paragraph whose effective spacing differs.
// Throws ValueError when the page value is not a number.
bool apply_line_spacing(const Map& page, const std::vector<docx::Paragraph>& paras);

// One paragraph's alignment from an alignment word; false for an unknown
// word, when the alignment already holds, and on any failure.
bool set_para_align(const docx::Paragraph& para, std::string_view align);
// page["body_alignment"] on every paragraph; false for a missing, empty or
// unknown word.
bool apply_alignment(const Map& page, const std::vector<docx::Paragraph>& paras);

// page["first_line_indent_in"] and a left indent of 0 on every paragraph.
// Throws ValueError when the page value is not a number.
bool apply_first_line_indent(const Map& page, const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::fixer
