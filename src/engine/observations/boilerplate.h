// Template guidance text left in a paper: the placeholder author lines,
// instructions and dummy publication line that official conference
// templates carry and that must be removed before submission.
//
// A text is guidance text when it holds one of a fixed list of complete
// phrases (TEMPLATE_BOILERPLATE_CUES) or is, as a whole, one of the
// placeholder lines of a template (TEMPLATE_PLACEHOLDER_LINES), so ordinary
// sentences are not taken for leftovers. A paragraph also holds guidance
// text when a stretch of its highlighted runs (w:highlight other than
// "none") is, as a whole, a placeholder line: templates mark the words to
// replace that way inside a longer line. Templates write their instructions
// in red: a paragraph whose every visible run is drawn red, or a red
// stretch set in parentheses ("（黑体小2号加粗居中）"), is guidance text too,
// and so is a note its author left to fill in ("TODO: explain the method").
// Body paragraphs and the paragraphs of every header and
// footer that Word renders are scanned; table cells are not. Nothing is
// removed: the tool never rewrites the characters of a paper.
//
// Namespace: mq::engine::observations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::observations {

// Lower-case phrases, found as substrings of the lower-cased trimmed text.
// clang-format off
inline constexpr std::array<std::string_view, 15> TEMPLATE_BOILERPLATE_CUES = {
    "this electronic document is a",
    "given name surname",
    "dept. name of organization",
    "identify applicable funding agency",
    "name of organization",
    "ieee conference templates contain guidance text",
    "xxx-x-xxxx-xxxx-x/xx",  // the dummy publication number of the template footer
    "use style: paper title",
    "are not captured in xplore",
    "first a. author",     // the IEEE journal template's author line
    "replace this line",   // "REPLACE THIS LINE WITH YOUR PAPER IDENTIFICATION NUMBER"
    // What Chinese thesis templates leave: filler body text ("正文正文…"),
    // a chapter title placeholder, crosses for a name or a number ("导师
    // ×××", "××××年"), and the filler word "balabala".
    "正文正文",
    "第一章标题",
    "\u00d7\u00d7\u00d7",
    "balabala",
};
// Placeholders an MLA template writes as a line of their own (a header's
// "Last Name" before its page number) or a thesis template as the title or
// the reference list it stands for: lower-case, the whole trimmed text
// with a page number after it dropped. As parts of a sentence they are
// ordinary words.
inline constexpr std::array<std::string_view, 7> TEMPLATE_PLACEHOLDER_LINES = {
    "name",
    "last name",
    "instructor's name",
    "instructor\u2019s name",
    "thesis title",           // English thesis templates' title page
    "your name",
    "[reference list here]",  // and their reference list
};
// clang-format on

// True when the trimmed, lower-cased text holds a cue or is a placeholder
// line; false for an empty text. Never throws.
bool is_template_boilerplate_text(std::string_view text);

// Every body paragraph ("body", its body paragraph index) and then every
// rendered header and footer paragraph ("header" / "footer", its index in
// its own part) that holds guidance text, in scanning order; a part reached
// from several sections gives its hits again. An error while walking the
// headers and footers ends that walk, keeping the hits found so far; an
// error in the body walk leaves the call.
std::vector<BoilerplateHit> sample_template_boilerplate(docx::Document& doc);
// The same, with the body paragraph list and each paragraph's trimmed,
// lower-cased text (same length) already at hand.
std::vector<BoilerplateHit> sample_template_boilerplate(docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                                                        const std::vector<std::string>& lowered);

}  // namespace mq::engine::observations
