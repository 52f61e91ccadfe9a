// Units and alignment words of the measurements.
//
// Lengths come from the document layer as whole EMU; the profile states them
// in inches with 3 decimals (`inch`) or points with 1 decimal (`pt`), rounded
// from the exact binary value with ties to even (0.0625 in -> 0.062,
// 0.15 pt -> 0.1). Paragraph alignments are stated as one of the four words
// "left", "center", "right", "justify" (ALIGN_MAP); the effective alignment
// of a paragraph (`effective_para_alignment`) says "both" for a justified
// paragraph instead, as w:jc writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/paragraph.h"
#include "docx/units.h"
#include "docx/values.h"

namespace mq::engine::formatting {

// A length in inches, 3 decimals; nullopt for nullopt.
std::optional<double> inch(std::optional<docx::Emu> emu);
// A length in points, 1 decimal; nullopt for nullopt.
std::optional<double> pt(std::optional<docx::Emu> emu);

struct AlignEntry {
    docx::Align align;
    std::string_view word;
};

// The layer's paragraph alignments to the four alignment words, in order.
inline constexpr AlignEntry ALIGN_MAP[] = {
    {docx::Align::Left, "left"},          {docx::Align::Center, "center"},
    {docx::Align::Right, "right"},        {docx::Align::Both, "justify"},
    {docx::Align::Distribute, "justify"}, {docx::Align::LowKashida, "justify"},
    {docx::Align::MediumKashida, "justify"}, {docx::Align::HighKashida, "justify"},
    {docx::Align::ThaiDistribute, "justify"},
};

// The alignments that `effective_para_alignment` names, with their w:jc words.
inline constexpr AlignEntry ALIGN_NAMES[] = {
    {docx::Align::Left, "left"},
    {docx::Align::Center, "center"},
    {docx::Align::Right, "right"},
    {docx::Align::Both, "both"},
};

// The ALIGN_MAP word of an alignment; nullopt for nullopt. Every caller
// supplies its own default.
std::optional<std::string> align_word(std::optional<docx::Align> align);

// The alignment Word renders for a paragraph of any story (declared_alignment:
// its own w:jc, else the first along its style chain, else the document
// defaults), named by ALIGN_NAMES; "left" when none is set or the value has
// no name there ("distribute", the kashida values). Never fails.
std::string effective_para_alignment(const docx::Paragraph& para);

}  // namespace mq::engine::formatting
