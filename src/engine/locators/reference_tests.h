// Small text tests around the reference list: what a reference heading and a
// reference entry look like, and whether a paragraph opens with a quotation;
// and the reference entry indices the fixer works on.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::locators {

// A reference heading holds at most this many characters after trimming.
inline constexpr std::size_t REF_HEADING_MAX_LEN = 40;
// A reference heading with a title before its name ("Diversity Paper:
// Bibliography") holds at most this many characters.
inline constexpr std::size_t REF_TITLED_HEADING_MAX_LEN = 100;
// The names of a reference section, lower case: the one list the check and
// the fix take a reference heading from.
inline constexpr std::array<std::string_view, 24> REF_HEADING_MARKERS = {
    "references",
    "reference list",
    "bibliography",
    "works cited",
    "works consulted",
    "literature cited",
    "references cited",
    "references and notes",
    "citations",
    "annotated bibliography",
    "sources",
    "参考文献",
    "参考资料",
    "引用文献",
    // The same names in the other languages papers are written in.
    "bibliografía",
    "bibliografia",
    "referencias",
    "referencias bibliográficas",
    "referências",
    "referências bibliográficas",
    "bibliographie",
    "références",
    "literaturverzeichnis",
    "riferimenti bibliografici",
};

// True when the trimmed, lower-cased text is itself a REF_HEADING_MARKERS
// entry, after an optional section number ("7. References", "VII.
// REFERENCES", "2.3 Bibliography") and before optional end punctuation
// ("References:", "Works Cited."), or when the part after its last colon or
// dash is one and the part before is a title, no sentence ("Diversity
// Paper: Bibliography", "Appendix B – References", "Part 3: Works Cited");
// "How to Cite References", "Notes and References on Method", "Preferences",
// "--bibliography=FILE" and "We read it. These are the references" are not.
bool is_ref_heading_text(std::string_view text);
// The same without a title before the name: the text is the name alone.
bool is_bare_ref_heading_text(std::string_view text);

// True when the trimmed text, apart from end punctuation, names an
// unnumbered section ("REFERENCES", "Acknowledgments", "Appendix B", or a
// reference heading): the heading of such a section is not one of the
// paper's heading levels, whatever its style, and takes the guide's rule for
// that heading.
bool is_section_heading_title(std::string_view text);

// True when `para` can be the heading of the reference list: its text
// passes is_ref_heading_text and it is neither a bulleted list item nor a
// line of code (a code or verbatim style, a monospaced font). A heading
// numbered through its style is a heading.
bool is_ref_heading_paragraph(const docx::Paragraph& para);
// The same, given the paragraph's text (docx::paragraph_text, or that text
// stripped) where the caller has it.
bool is_ref_heading_paragraph(const docx::Paragraph& para, std::string_view text);

// True when the trimmed text has the shape of a reference entry, the first
// of these deciding: it opens with a bracketed number ("[12]"); it holds a
// year 1900-2099 in parentheses, optionally with one lower-case letter
// ("(1998b)"); it holds such a year as a whole word and is longer than 25
// characters; it holds "doi", "http://", "https://" or "Retrieved from" in
// any case; it is longer than 20 characters, holds two full stops and opens
// with an upper-case letter.
bool looks_like_reference_entry(std::string_view text);

// True when the trimmed text (none counts as empty) opens with a quotation
// mark (" ' “ ‘ « 「) and some later character closes one (" ' ” ’ » 」);
// the marks need not pair up.
bool is_quoted_paragraph(std::optional<std::string_view> text);
// A quotation standing as the whole paragraph: it opens with a quotation
// mark and the last closing mark ends it, with at most a citation in
// parentheses and end punctuation after it. A paragraph that opens with a
// quoted title or phrase and goes on in the writer's own words is none.
bool is_quoted_throughout(std::string_view text);

// The reader's filter of the entries it samples: every paragraph of the
// list counts except template guidance text; false when `i` addresses no
// paragraph of `paras`.
bool is_real_ref_entry(const std::vector<docx::Paragraph>& paras, int i);

// The program whose bibliography field holds the entries: "Zotero",
// "EndNote" or "Mendeley" for their ADDIN fields, "Word" for its own
// BIBLIOGRAPHY field; "" when no entry holds such a field.
std::string reference_manager_of(const std::vector<docx::Paragraph>& entries);
// Whether `para` holds such a field: reference_manager_of({para}) is not
// "", read in one pass over the paragraph's nodes.
bool holds_reference_manager_field(const docx::Paragraph& para);

// The entry indices of the reference list, after splitting the entries at
// their soft line breaks exactly as the reader does, so that checking and
// fixing address the same paragraphs. Changes the document: every index
// after the first split point moves, and the result addresses the body
// paragraph list as it stands afterwards. Empty without a reference list
// (the document is then left alone); the heading is not among the indices.
// An error while reading a paragraph reaches the caller.
std::vector<int> reference_paragraph_indices(docx::Document& doc);

}  // namespace mq::engine::locators
