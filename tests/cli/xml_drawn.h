// What Word would draw that LibreOffice draws otherwise, read from the
// XML: the numbered paragraphs of the body (Word shows the label of an empty
// numbered paragraph, LibreOffice shows none), and the page numbers of each
// header and footer part (LibreOffice sets a framed page number where its
// frame lands, not always where Word puts it).
#pragma once

#include <map>
#include <string>

namespace mq::cli::testing {

struct XmlDrawn {
    int numbered_paragraphs = 0;             // body paragraphs that carry list numbering
    std::map<std::string, int> page_fields;  // header or footer part -> PAGE fields in it
};

XmlDrawn xml_drawn(const std::string& docx_path);

// What the copy shows more or less than the original, as (kind, count):
// "xml_numbered_paragraphs" (the change in their number, negative when the
// copy numbers fewer) and
// "xml_page_numbers_doubled" (parts that held a page number and hold more).
std::map<std::string, int> xml_differences(const XmlDrawn& original, const XmlDrawn& copy);

}  // namespace mq::cli::testing
