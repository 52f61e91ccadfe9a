// What the measuring steps ask of a body paragraph's runs, gathered in one
// walk over its nodes while they are in the cache, and stored where each
// step's own question finds it: the paragraph text (docx::paragraph_text),
// the largest run size (formatting::max_run_size_pt), the table-of-contents
// entry level (locators::toc_entry_level), the tab tests
// (formatting::begins_with_tab, lays_out_with_tabs), the runs the body
// font sampler and the test for a monospaced body count
// (formatting::remembered_shown_runs) and whether the soft-break split has
// work in it (has_top_level_soft_break). Each of those walks other nodes by other
// rules; the one walk follows each rule on the nodes that rule reads, so
// every answer is the one its own walk gives. Answers stay until the paragraph's tree
// changes (the text until its text version moves); after that each
// question walks the runs again as before.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"
#include "engine/formatting/shown_runs.h"

namespace mq::engine::steps {

using formatting::remembered_shown_runs;
using formatting::ShownRun;

struct RunFacts {
    std::string text;                      // docx::paragraph_text
    bool toc_marker = false;               // a "_Toc" link or a contents field instruction
    std::optional<docx::Emu> largest_size;  // of the paragraph's own runs, blank ones too
    bool begins_with_tab = false;
    bool lays_out_with_tabs = false;
    bool top_level_soft_break = false;  // has_top_level_soft_break
    std::vector<ShownRun> shown;
};

// The facts of `para` from one walk; nullopt when a node cannot be read (each
// question then meets the failure in its own way).
std::optional<RunFacts> gather_run_facts(const docx::Paragraph& para);

// Gathers the facts of each paragraph and stores them for its questions.
void remember_run_facts(const std::vector<docx::Paragraph>& paras);

// The text holds a letter or a digit.
bool has_letter_or_digit(std::string_view text);

}  // namespace mq::engine::steps
