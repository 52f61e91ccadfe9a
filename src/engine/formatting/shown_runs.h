// The runs with visible text that a body paragraph shows, as the read's one
// walk over its runs listed them (docx_reader/run_facts.h), kept until the
// paragraph's tree changes. The body font sampler and the test for a
// monospaced body read them instead of walking the runs again; with nothing
// kept each walks the runs itself, as before.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::formatting {

// A run whose text the paragraph shows (docx::for_each_shown_run) and that
// holds visible text (docx::Run::has_visible_text), with what the sampler
// reads of it without the style sheet.
struct ShownRun {
    docx::Element run;
    std::optional<docx::Emu> size;  // its own w:sz; none when unwritten or unreadable
    bool letter_or_digit = false;   // its text holds a letter or a digit
    // Where its text (docx::run_text) stands in the paragraph's text
    // (docx::paragraph_text): bytes [text_begin, text_end).
    std::uint32_t text_begin = 0;
    std::uint32_t text_end = 0;
};

// Keeps `runs` as the shown runs of `para` as it stands.
void remember_shown_runs(const docx::Paragraph& para, std::vector<ShownRun> runs);

// The shown runs kept for `para` as it stands, or nullptr.
const std::vector<ShownRun>* remembered_shown_runs(const docx::Paragraph& para);

}  // namespace mq::engine::formatting
