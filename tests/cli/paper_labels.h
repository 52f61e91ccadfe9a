// A paper's labels, written by a reader of its drawn pages, and their
// comparison with what the program reads the paper's paragraphs to be.
//
// A label file holds, one a line (a note may follow after two spaces and
// '#'; lines that begin with '#' are comments):
//
//   @title-page own|shared|none
//   @cover N
//   @title-elsewhere header|textbox|table
//   <index> <role> [<level or kind>] | <first words>
//
// the index being a body paragraph's (as `paper_readings --paragraphs`
// numbers them) or "cN" for the N-th paragraph of a body-level content
// control. Unlisted paragraphs are body text or empty.
//
// The comparison goes reading by reading (title, front matter, title page,
// cover, headings and their levels, abstract, references, captions, list
// items); each paragraph where the two differ is one disagreement.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/fixer/driver/paper_readings.h"

namespace mq::cli::labels {

struct Label {
    std::string index;  // "12" or "c3"
    std::string role;   // "heading 2", "front name", "reference", ...
    std::string words;  // as the label gives them
    int line = 0;       // in the file
};

struct LabelFile {
    std::optional<std::string> title_page;
    std::optional<int> cover;
    std::optional<std::string> title_elsewhere;
    std::vector<Label> labels;
    std::vector<std::string> errors;  // lines that are no label, with their number
};

LabelFile parse_labels(const std::string& text);

struct Disagreement {
    std::string reading;  // "heading", "heading level", "title page", ...
    std::string index;    // the paragraph's, or "-" for the paper as a whole
    std::string label;    // what the labels say ("body" for an unlisted paragraph)
    std::string program;  // what the program reads ("body" when nothing)
    std::string words;
    friend bool operator==(const Disagreement&, const Disagreement&) = default;
};

// The paper's paragraphs inside body-level content controls, in order (the
// "cN" of the labels): their text, and their index in the body paragraph
// list where it holds them (a bibliography control's).
struct ControlParagraph {
    std::string text;
    std::optional<int> body_index;
};
std::vector<ControlParagraph> content_control_texts(const std::string& docx_path);

// Every disagreement between the labels and the readings. A label whose
// words do not open its paragraph is looked for among the paragraphs near
// it; one found nowhere is a disagreement of reading "words".
std::vector<Disagreement> compare(const LabelFile& labels, const engine::fixer::PaperReadings& readings,
                                  const std::vector<ControlParagraph>& control_texts = {});

std::string describe(const Disagreement& d);

// A disagreement known and why, as the list in the test holds it: the
// document (its stem, "<guide>__<name>"), the reading, and either the
// paragraph's index or the count of that reading's disagreements in the
// document ("3 rows").
struct Known {
    const char* document;
    const char* reading;
    const char* index_or_count;
    const char* reason;
};

struct KnownMatch {
    std::vector<Disagreement> unlisted;     // beyond the list
    std::vector<const Known*> stale;        // listed for the document, no longer seen
};

// Holds the disagreements of `document` against the rows of `known` for it.
KnownMatch match_known(const std::string& document, const std::vector<Disagreement>& found,
                       const std::vector<Known>& known);

}  // namespace mq::cli::labels
