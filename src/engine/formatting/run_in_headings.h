// Run-in headings opening paragraphs of text: a paragraph in the text's
// own style (no heading style, no outline level) that opens with words set
// bold, or bold italic, closed by a period, a colon or a dash, the text
// running on after them on the same line:
//
//   **Meta-analysis 1.** One core assumption that undergirds ...   -> heading
//   **Linearity**: This states that all parameters I estimate ...  -> heading
//   **3. Semi-supervised learning** --- Training dataset contains  -> heading
//   **Important**, the sample was small and the results ...        -> text
//   **Note.** Each node in this diagram corresponds to ...         -> text
//
// The heading is the opening's runs alone: whoever formats it formats
// those runs and never the paragraph, which stays text.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

// The most characters a run-in heading's words hold.
inline constexpr std::size_t PLAIN_RUN_IN_MAX_CHARS = 120;
// The least words of the text a run-in heading opens.
inline constexpr int PLAIN_RUN_IN_TEXT_WORDS = 4;

struct RunInOpening {
    std::size_t runs = 0;  // the runs the heading takes, as para.runs() lists them
    bool italic = false;   // set bold italic, not bold alone
    std::size_t text_chars = 0;  // the text after the heading's mark
};

// The run-in heading opening `para`: its first runs with text set bold
// (their own w:b or their character style), and all that is bold in it;
// their words (2 letters or more, at most PLAIN_RUN_IN_MAX_CHARS) closed by
// ". : ： — –" or "--", in the opening or at the start of the text after it;
// the text after the mark of PLAIN_RUN_IN_TEXT_WORDS words or more. Never
// for a paragraph in a heading style, with an outline level, whose style
// sets it bold, that draws a list label, that is a caption, or whose
// opening is a label of the paper's own ("Note.", "Keywords:",
// "Abstract—"). Never fails: an unreadable paragraph has none.
std::optional<RunInOpening> plain_run_in_opening(const docx::Paragraph& para);

struct RunInHeading {
    std::size_t index = 0;  // in `paras`
    RunInOpening opening;
};

// The paragraphs of `paras` a run-in heading opens, in order, but those in
// `exclude` and those `list_items` marks (list_items(paras)). Two or more
// one under another (nothing but empty paragraphs between), half of them
// or more over a line of text alone (at most TERM_LINE_CHARS), are a list
// of terms and what they mean, no headings, unless each opens with a typed
// number (sections numbered on: "3. Semi-supervised learning --- ..."):
//
//   **Listening** – Cessation in behaviour, ears held open.
//   **Retreat** – Distinct move away from the speaker.
inline constexpr std::size_t TERM_LINE_CHARS = 160;
std::vector<RunInHeading> plain_run_in_headings(const std::vector<docx::Paragraph>& paras, const ElementSet& exclude,
                                                const std::vector<bool>& list_items);

}  // namespace mq::engine::formatting
