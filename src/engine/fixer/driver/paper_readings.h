// What the program reads each paragraph of a paper to be, as check and fix
// share it: the fix's own reading steps run on the paper (nothing is
// written), and their answers are gathered by body paragraph index, the
// numbering check and fix use (after soft breaks are split).
//
// The readings: the title page and whether it has a page of its own, the
// cover, the title, the front matter, the headings and the levels the fix
// formats them at, the abstract with its keywords line, the contents, the
// reference list, captions, list items, block quotations, equations and
// code. `in_label_form` prints them one paragraph a line, as a reader of
// the drawn pages labels a paper:
//
//   @title-page own
//   @cover 0
//   0 title | Sleep and Reading in the First Year
//   1 front | Jane Doe
//   7 heading 1 | Method
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

struct PaperReadings {
    // "own": a title page ended by a new page (after the abstract, where
    // the page holds it under the block); "shared": a title block that
    // heads the first page of text; "none": no title block.
    std::string title_page = "none";
    int cover_pages = 0;
    std::vector<int> cover;  // the cover's paragraphs with text
    std::vector<int> title;
    // The first line of a title block read as its title by one guess: it
    // stays among the front matter, and the fix leaves it as it is.
    std::vector<int> unsure_title;
    std::vector<int> front;  // the front matter's other paragraphs with text
    struct Levelled {
        int index = 0;
        int level = 0;
        friend bool operator==(const Levelled&, const Levelled&) = default;
    };
    // As the heading writer is given them: a styled heading's level, or the
    // level the recogniser gave a heading set by hand.
    std::vector<Levelled> headings;
    // Headings read by one guess: the fix leaves them as they are.
    std::vector<Levelled> unsure_headings;
    std::optional<int> abstract_heading;
    // The abstract in the paper's other language, which the fix leaves.
    std::optional<int> other_abstract_heading;
    // The blocks' paragraphs with text, both abstracts', their keywords
    // lines among them.
    std::vector<int> abstract;
    std::vector<int> keywords;
    std::optional<int> contents_heading;
    std::vector<int> contents;
    std::optional<int> reference_heading;
    std::vector<int> references;      // each entry's first paragraph
    std::vector<int> reference_more;  // paragraphs that continue the entry above
    std::vector<int> annotations;     // an annotated list's notes under its entries
    std::vector<int> reference_groups;
    std::vector<int> captions;
    std::vector<Levelled> list_items;  // level 1 = the list's outer level
    std::vector<int> quotes;
    std::vector<int> equations;
    std::vector<int> code;
    // The text of every body paragraph, by index.
    std::vector<std::string> texts;
};

// Reads `input_path` under `target` as a fix would before it writes.
// Errors as fix_docx's steps 2 to 11 (DocxReadError for a paper that
// cannot be opened).
PaperReadings read_paper_readings(const std::string& input_path, const TargetProfile& target);

// Each paragraph's readings in the labels' words ("title", "front",
// "heading 2", "reference-more", "list 1", ...), by body index; the part a
// paragraph is read as comes first. Paragraphs read as body text are not
// in it.
std::map<int, std::vector<std::string>> roles_by_paragraph(const PaperReadings& readings);

// The readings one paragraph a line, in document order, each with the
// paragraph's first words; paragraphs read as body text are left out.
std::string in_label_form(const PaperReadings& readings);

// The first `limit` characters of `text` (whole characters), white space
// folded to single spaces, " …" after a cut.
std::string first_words(std::string_view text, std::size_t limit = 90);

}  // namespace mq::engine::fixer
