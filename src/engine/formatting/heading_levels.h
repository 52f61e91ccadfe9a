// Headings the document declares, and their levels 1 to 9: from the name of
// the paragraph's style (heading and title words of several languages), else
// from the paragraph's own w:outlineLvl, else from its style's own
// w:outlineLvl. `is_heading` joins this with the pseudo-heading test, the one
// heading test that checking and fixing share.
//
//   "Heading 2", "heading2", "Überschrift 2", "标题 2"     -> 2
//   "Title", "Subtitle", "Title 2"                       -> 1
//   <w:outlineLvl w:val="1"/>                            -> 2 (9 is body text)
//
// Names are compared with all white space removed and lower-cased; every
// keyword test is a prefix test. Numbers never overflow: a value out of range
// gives no level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// Heading words; a name that begins with one and holds a run of digits
// worth 1 to 9 after it has that level.
inline constexpr std::string_view HEADING_KEYWORDS[] = {
    "heading", "título", "titulo", "titre", "überschrift", "titel",    "标题",    "標題",        "题目",
    "題目",    "見出し", "제목",   "kop",   "nagłówek",    "naglowek", "заголовок", "intestazione",
};

// Title words; a name that begins with one is level 1.
inline constexpr std::string_view TITLE_STYLE_KEYWORDS[] = {
    "title", "subtitle", "标题",   "標題",   "题目",  "題目",      "見出し",
    "제목",  "titel",    "título", "titulo", "titre", "заголовок",
};

// The title words that name the paper's own title: TITLE_STYLE_KEYWORDS
// without the entries that contain "sub".
inline constexpr std::string_view DOC_TITLE_STYLE_KEYS[] = {
    "title", "标题", "標題", "题目", "題目", "見出し", "제목", "titel", "título", "titulo", "titre", "заголовок",
};

// A style name with every white-space character removed, lower-cased.
std::string normalize_style_name(std::string_view name);

// The level a style name gives (1 to 9), or nullopt; nullopt for "".
std::optional<int> heading_level_from_name(std::optional<std::string_view> name);

// True when the name begins with a DOC_TITLE_STYLE_KEYS word ("Title",
// "Title Char", "标题 1"; not "Subtitle", not "Book Title"); false for "".
bool is_doc_title_style_name(std::optional<std::string_view> name);

// The paragraph's style names the paper's title (is_doc_title_style_name of
// its style's name). Never fails; false when the style cannot be read.
bool in_doc_title_style(const docx::Paragraph& para);

// The level from the w:outlineLvl in the paragraph style's own w:pPr (base
// styles are not consulted), or nullopt. Never fails.
std::optional<int> style_outline_level(const docx::Paragraph& para);

// The declared level: from the style name, else the paragraph's own outline
// level (an integer there decides, 9 and other out-of-range values giving
// nullopt), else the style's outline level. A pseudo heading has none, and
// so has a paragraph whose text is only a number or a label in brackets
// ("(1)", "[3]"): a code-chunk label or an equation number in a heading
// style is no heading.
std::optional<int> heading_level(const docx::Paragraph& para);

// A number or a label in brackets standing alone ("(1)", "[3]", "12",
// "2.1"), as `text` (stripped) reads.
bool is_label_only(std::string_view text);

// The label a heading opens with, its number left out: "Part 1: Reflection"
// gives "part #", "2.1 Sample" "#.#", "IV. Method" "I.", "第 3 章 …" "第 #";
// "" for a heading without one. `text` is stripped.
std::string heading_label_pattern(std::string_view text);

// Headings the page draws alike get one level. Paragraphs are drawn alike
// when they share their style, their direct look (alignment, bold, italic,
// underline, capitals, size, font, indent, a list label) and the pattern of
// the label they open with ("Part 1: ..." and "Part 3: ..." alike, "1. ..."
// and "2.1 ..." not). A direct outline level on some of them does not split
// them into two levels:
//
//   Part 1: Reflection     centred, bold                  -> 3
//   Part 2: Racism         centred, bold, outline level 3 -> 3
//
// First, what numbering makes of the levels (list_items.h): a list item
// and a caption have none, whatever outline level they carry, and headings
// numbered by one chain take the chain's levels where their styles do not
// give them all one level. Sections numbered in words in one count
// ("Section 1" ...) are one level, and so are the parts of a section
// lettered on ("a", then "b"), whatever heading styles they were set in.
//
// `levels[i]` is the level paragraph i has of its own (nullopt: none). In
// each group of paragraphs drawn alike that holds at least one level, every
// member takes the group's level: the level its style gives when the style
// is a heading style (by name or outline level), else the level most of
// the members have, the lowest-numbered one among equally many. A member
// without a level of its own joins only as a heading's shape (short, no
// closing mark, not a label alone, not a front- or back-matter title, no
// outline level of its own saying body text) in a look that sets it apart
// from text (bold, italic, underlined or in capitals). Paragraphs outside every such group keep their level. The
// answer depends on the document alone, so that the check and the fix,
// each leaving out its own paragraphs afterwards, read the same levels.
// Never fails: a paragraph whose look cannot be read keeps its level.
std::vector<std::optional<int>> drawn_alike_levels(const std::vector<docx::Paragraph>& paras,
                                                   std::vector<std::optional<int>> levels);
// How far the paper's first page runs, as a count of `paras`, where it is
// a cover or a title page: it ends by a written break within the first 40
// paragraphs and holds no running text (no sentence of two lines or
// more). 0 otherwise. Its lines are the page's own, no headings.
std::size_t opening_page_without_text(const std::vector<docx::Paragraph>& paras);

// drawn_alike_levels over each paragraph's heading_level.
std::vector<std::optional<int>> drawn_heading_levels(const std::vector<docx::Paragraph>& paras);

// True for a declared heading, else for a pseudo heading at the protection
// threshold (13 pt).
bool is_heading(const docx::Paragraph& para);

// A paragraph in a heading style (heading_level gives it a level) whose
// text runs over LONG_HEADING_CHARS characters: a paragraph of text that
// was given the wrong style, not a heading. It keeps its own formatting:
// neither the heading writer nor the body writers change it. Never fails.
inline constexpr std::size_t LONG_HEADING_CHARS = 200;
bool is_long_heading_styled(const docx::Paragraph& para);

// Of a paragraph in a heading style, a run-in heading opening its text. Of
// a long one: it opens with runs of its own set bold or italic, and the text
// after them is set in neither. Of any one: the first run with text whose own
// formatting switches off the bold or italic the style gives (w:b / w:i off)
// starts the text, and the words before it, the heading, close with a mark
// (":" "." "—" ...). The count of its runs (as para.runs() lists them) the
// heading takes; 0 when the paragraph opens no such way. Only those runs are
// formatted as the heading. Never fails.
// A run-in heading is read by its end mark too, in any heading style,
// wherever the style's bold or italic stands: the paragraph's words up to
// the first ". : ： ? !" (at most 120 characters, two letters or more, the
// mark not inside a word or number) open a sentence of four words or more
// closed by its end mark; the heading takes its runs when the mark ends one.
std::size_t run_in_heading_runs(const docx::Paragraph& para);

// The end of that run-in heading in the paragraph's text (bytes, the mark
// included); none when the paragraph opens no such way. Never fails.
std::optional<std::size_t> run_in_heading_end(const docx::Paragraph& para);

// A paragraph in a heading style that is text: a long one
// (is_long_heading_styled), or one a run-in heading opens whose text
// switches off the style's bold or italic (run_in_heading_runs). It keeps its
// own paragraph formatting; a run-in heading's runs alone are formatted.
// Never fails.
bool is_text_in_heading_style(const docx::Paragraph& para);

// A heading text put in the form of the matter-title lists: stripped,
// lower-cased, trailing ':' and '：' removed, every U+0020 removed
// ("Abstract :" -> "abstract", "Works Cited" -> "workscited").
std::string norm_matter_title(std::string_view text);

// A line whose words name an appendix and no more, with its title if it has
// one: "Appendix", "APPENDIX B", "Appendix A:", "Appendix B: Testing
// Visualizations", "Appendix 2 – Survey", "附录A"; never a sentence that
// mentions one ("Appendix A shows the items."), nor a line over 80
// characters.
bool names_an_appendix_alone(std::string_view text);

// A heading that names one appendix ("Appendix", "Appendix B: Tests",
// "Appendix 1 Example Title", "附录 A"), never the appendices' own heading
// ("Appendices").
bool names_an_appendix(std::string_view text);

}  // namespace mq::engine::formatting
