// The front matter that opens a paper with a title page, read as one
// block, and the line of it that is the title.
//
// The block runs from the title page's title down to the first paragraph
// that is not front matter: an Abstract heading, the paper's title repeated
// over the text, a heading (an "Author Note" heading and the paragraphs
// under it belong to the block), a section's name set flush with the text
// ("Introduction:"), a contents line, a table, a new page, or
// the first body paragraph (a long paragraph, or a sentence of eight words
// or more, that names none of the front matter's cues: correspondence,
// e-mail, word count, draft, running head, keywords, ORCID, a department
// or a university, an address ...). Short lines (dates, course,
// instructor, "Draft version", word counts, keywords before the abstract)
// and bylines of names with their marks, however long, belong to it, and
// so does an author block typed as one paragraph of such lines parted by
// soft line breaks. The block never
// reaches past the page it starts on, but for an author note whose
// "Author Note" heading heads the next page (under at most three lines
// of its note): the block then runs on through the note.
//
// The title is the line set apart as one, among the title page's own lines:
// a line in a Title style, else the centred line under an MLA heading block
// (two or more lines drawn flush left, in any order), else the one line
// drawn bold, or larger than every other line, else the first line (a guess
// where nothing sets it apart); a subtitle or a second line of a bold title
// goes on with it. Where the first line reads as a person's name and a later
// line reads as a title, and nothing sets either apart, the title cannot be
// told: `title` is then none and no line is to be formatted as the title.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "engine/formatting/reading_basis.h"
#include "engine/structure/title_page.h"

namespace mq::engine::structure {

// Paragraphs after the title that the block may span at most.
inline constexpr std::size_t FRONT_MATTER_WINDOW = 40;

struct TitlePageBlock {
    TitlePageLocation location;  // as detect_title_page gives it
    std::optional<int> title;    // the title line; none when it cannot be told
    // What the title's reading rests on: a title style, the one line set
    // bold or larger, its place (centred, an MLA heading block over it),
    // the words of a title under a byline; or a guess (the first line,
    // flush left over lines set as it is), or not told (no title). Only a
    // sure title is formatted.
    formatting::ReadingBasis title_basis = formatting::ReadingBasis::not_told;
    // The lines right under the title that go on with it, ascending: its
    // subtitle (in a Subtitle style) or its further lines, drawn bold and
    // aligned as the bold title is, none of them a name or a front-matter
    // cue. The title's spacing after goes under the last of them.
    std::vector<int> title_more;
    std::vector<int> lines;      // the block's other paragraphs with text, ascending
    // The title page's own lines, ascending, the title among them: the
    // block's lines above an author note, without those that name a note,
    // an address or a count.
    std::vector<int> own;
    int last = 0;                // the block's last paragraph with text
};

// The last line of the title: the title line, or the last line that goes
// on with it; none when the title cannot be told.
std::optional<int> title_last_line(const TitlePageBlock& block);

// Paragraphs after the block in which the title may be said again.
inline constexpr std::size_t TITLE_AGAIN_WINDOW = 150;

// The paragraph after the block that says the title again over the text,
// as APA's papers do on the first page of text: the first within
// TITLE_AGAIN_WINDOW paragraphs whose letters and digits are the title's
// (the title line, or it with the lines that go on with it), letter case,
// spaces and stops aside. None when the title cannot be told or holds
// fewer than 10 letters and digits, and when that paragraph heads the
// reference list (an annotated bibliography's title over its entries).
std::optional<int> title_said_again(const std::vector<docx::Paragraph>& paras, const TitlePageBlock& block);

// The text reads as a person's name: two to four capitalised words or
// initials, none of them a word that joins a title's words.
bool reads_as_person_name(const std::string& text);
// The line names what front matter holds: a correspondence, e-mail,
// note, count, date-of-submission cue, or an affiliation.
bool names_front_matter(const std::string& text);
// The line names an affiliation (a department, a university, ...).
bool names_affiliation(const std::string& text);
// The line signs a person's name as a byline does: several names joined,
// or one with its initials or affiliation marks ("Prof. Dhotre V.A.",
// "Kim A. Park,1"), not two capitalised words alone ("Author Note").
bool reads_as_signed_name(const std::string& text);

// The line reads as one of an author block's: a person's name or a byline,
// an affiliation, a front-matter cue (e-mail, correspondence, ...), a
// date, a course or an instructor (a digit or a title of address), a name
// or a label of a Chinese title page.
bool reads_as_author_line(const std::string& text);
// Under a centred title, a line drawn flush left that reads as none of an
// author block's lines (a section's name, "Poverty: An Overview") is the
// text's, and no title page line: the title page's lines stand centred as
// their title does.
bool leaves_centred_title(const docx::Paragraph& title, const docx::Paragraph& line);
// The line is running text: longer than a front-matter line, or a
// sentence of eight words or more.
bool reads_as_running_text(const std::string& text);
// The first name of a byline line, without affiliation marks or the word
// that opens it: "Jane Doe1,2 and John Roe3", "By Jane Doe" -> "Jane Doe".
std::string person_name_text(const std::string& line);

// Front matter stands below the title page's own lines (an author note):
// the space above it places it on the page.
bool front_matter_below_own_lines(const std::optional<TitlePageBlock>& block);

// The block over the body paragraph list of `doc`, or none without a title
// page. Errors as detect_title_page's.
std::optional<TitlePageBlock> read_title_page_block(const docx::Document& doc);
std::optional<TitlePageBlock> read_title_page_block(const std::vector<docx::Paragraph>& paras,
                                                    const TitlePageLocation& location);

// The front matter that opens the paper's first page, as body indices
// [first, last]: the title page's block (its title and author lines
// included), or, where the paper has no title page, the block under the
// paper's title set apart on page 1 (locators::doc_title_index) down to the
// first heading or body paragraph. None without either. A thesis's later
// front pages (declarations, abstracts) are never part of it. Errors as
// detect_title_page's.
struct FrontMatterSpan {
    int first = 0;
    int last = 0;
};
std::optional<FrontMatterSpan> read_front_matter_span(const docx::Document& doc);

// The title page's lines as body indices [first, last]: from its first
// title or author line down to the block's last line (its author note,
// corresponding-author and date lines included), or to its last title or
// author line where the block cannot be read. Never a heading of the text.
FrontMatterSpan title_block_span(const std::vector<docx::Paragraph>& paras, const TitlePageLocation& location);

}  // namespace mq::engine::structure
