// Small reads shared by the measuring steps.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"
#include "engine/docx_reader/style_cache.h"

namespace mq::engine::steps::detail {

// The paragraph's text without surrounding white space.
std::string trimmed_text(const docx::Paragraph& para);

// True when at least one direct run sets bold (italic) on itself; a value
// inherited from a style, unset or off does not count. A value the layer
// cannot read raises.
bool any_run_bold(const docx::Paragraph& para);
bool any_run_italic(const docx::Paragraph& para);
// Every run of visible text bold by its own formatting; false without
// visible text.
bool all_text_bold(const docx::Paragraph& para);
// Every run with visible text sets italic on itself, as all_text_bold: a
// title with only a work's name in italics is no italic title.
bool all_text_italic(const docx::Paragraph& para);
// True when at least one direct run sets the plain single underline itself.
bool any_run_single_underline(const docx::Paragraph& para);

// The direct runs whose text is not blank, in order.
std::vector<docx::Run> text_runs(const docx::Paragraph& para);

// Front-matter style names begin with one of these keys.
inline constexpr std::array<std::string_view, 12> FRONT_STYLE_KEYS = {
    "author",   "affiliation", "paper title", "papertitle", "paper subtitle", "papersubtitle",
    "abstract", "keyword",     "index term",  "sponsor",    "cover page",     "title",
};

// True when the paragraph's style name (trimmed, lower-cased) equals or
// begins with a FRONT_STYLE_KEYS entry: Title, Keywords, Author, Paper Title,
// an abstract text style; not Subtitle or Normal. False when the name cannot
// be read.
bool is_front_style(const docx::Paragraph& para, StyleCache& styles);

// True when the heading's text names an unnumbered section
// (locators::is_section_heading_title), alone or before a note in
// parentheses that a template leaves beside it ("Acknowledgment (Heading
// 5)"): such a heading is none of the paper's levels.
bool names_unnumbered_section(const std::string& text);

}  // namespace mq::engine::steps::detail
