// What Word would draw that LibreOffice draws otherwise, read from the
// XML: the numbered paragraphs of the body (Word shows the label of an empty
// numbered paragraph, LibreOffice shows none), and the page numbers of each
// header and footer part (LibreOffice sets a framed page number where its
// frame lands, not always where Word puts it).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace mq::cli::testing {

struct XmlDrawn {
    int numbered_paragraphs = 0;             // body paragraphs that carry list numbering
    std::map<std::string, int> page_fields;  // header or footer part -> PAGE fields in it
};

XmlDrawn xml_drawn(const std::string& docx_path);

// What Word draws of each body paragraph and each section, read from the
// XML through the style chain, property by property, as texts that differ
// exactly when the drawn values do. Paragraph properties: "font", "size",
// "bold", "italic" (the values its runs with text show), "line", "align", "first_line",
// "left", "before", "after", "page_break", "tabs", "label" (the list label
// drawn), "text"; section properties: "margins", "paper", "columns", "header";
// "header_footer": the text and PAGE fields of each header and footer part.
struct DrawnProps {
    std::vector<std::map<std::string, std::string>> paragraphs;
    // Which of them are empty paragraphs of nothing but white space, that a
    // fix takes out where they only fill a page before its break.
    std::vector<bool> padding;
    // Which of them hold nothing but a page break, that a fix moves onto
    // the paragraph under them.
    std::vector<bool> lone_break;
    // Which of them only end a section, that a fix takes out once their
    // section goes onto the paragraph above.
    std::vector<bool> lone_section_end;
    // Which of them draw nothing at all: no text, break or picture (a
    // comment or bookmark may stand in them).
    std::vector<bool> blank;
    // Which of them hold a picture and no text, no break.
    std::vector<bool> picture_only;
    // The lines of the text boxes the body's paragraphs hold, in document
    // order (a box written twice, as a drawing and its older fallback, twice).
    std::vector<std::string> boxed_texts;
    // The paragraphs in the cells of the body's tables, nested tables
    // included (text boxes not), in document order: the same properties.
    std::vector<std::map<std::string, std::string>> cells;
    // The paragraphs of the body's own content controls (a contents block
    // in a w:sdt), those in their tables and text boxes left out.
    std::vector<std::map<std::string, std::string>> controls;
    std::vector<std::map<std::string, std::string>> sections;
    // Per section: nothing but one empty continuous line under another
    // section's end (as a PDF converter ends a page), which a fix may take
    // out with the lone section end above it.
    std::vector<bool> empty_sections;
    std::map<std::string, std::string> header_footer;  // part name -> its text, its PAGE fields and alignments
};

// `split` splits the paper's soft line breaks first, as a fix does, so the
// paragraphs of a paper and of its copy stand side by side.
DrawnProps drawn_props(const std::string& docx_path, bool split);

// For each property, the paragraphs (or sections) whose drawn value differs
// between `a` and `b` (compared index by index; a paragraph or section only
// one of them has counts as different under every property). A padding
// paragraph of `a` that `b` no longer has counts under "empty_removed"
// alone, and the paragraphs after it are compared with their own; so does
// a paragraph of only a page break the copy no longer has, under
// "break_moved", the page break of the paragraph under it with it. A
// paragraph of only a picture that `b` holds and `a` does not (a floating
// picture set apart from its paragraph of text, before the paragraph that
// follows it there) counts under "picture_apart" alone, and is passed over.
std::map<std::string, int> drawn_differences(const DrawnProps& a, const DrawnProps& b);

// What the copy shows more or less than the original, as (kind, count):
// "xml_numbered_paragraphs" (the change in their number, negative when the
// copy numbers fewer) and
// "xml_page_numbers_doubled" (parts that held a page number and hold more).
std::map<std::string, int> xml_differences(const XmlDrawn& original, const XmlDrawn& copy);

}  // namespace mq::cli::testing
