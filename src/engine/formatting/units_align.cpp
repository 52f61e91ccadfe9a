/*
 * Turns optional lengths and alignments into the rounded numbers and words that measurements
 * state; an absent value stays nullopt, except in the effective alignment, which is a word in
 * every case.
 */
#include "engine/formatting/units_align.h"

#include "core/numbers.h"
#include "engine/formatting/effective.h"

namespace mq::engine::formatting {

std::optional<double> inch(std::optional<docx::Emu> emu) {
    if (!emu) return std::nullopt;
    // Dividing as doubles keeps the fraction that whole EMU would lose: 457200 EMU gives 0.5, not
    // 0.
    return round_to(static_cast<double>(*emu) / static_cast<double>(docx::EMU_PER_INCH), 3);
}

std::optional<double> pt(std::optional<docx::Emu> emu) {
    if (!emu) return std::nullopt;
    return round_to(static_cast<double>(*emu) / static_cast<double>(docx::EMU_PER_PT), 1);
}

std::optional<std::string> align_word(std::optional<docx::Align> align) {
    if (!align) return std::nullopt;
    for (const AlignEntry& e : ALIGN_MAP)
        if (e.align == *align) return std::string(e.word);
    return std::nullopt;
}

std::string effective_para_alignment(const docx::Paragraph& para) {
    const std::optional<docx::Align> align = declared_alignment(para);
    if (!align) return "left";
    for (const AlignEntry& e : ALIGN_NAMES)
        if (e.align == *align) return std::string(e.word);
    // Reached by a declared value that ALIGN_NAMES lacks, such as Distribute, which align_word
    // calls "justify".
    return "left";
}

}  // namespace mq::engine::formatting
