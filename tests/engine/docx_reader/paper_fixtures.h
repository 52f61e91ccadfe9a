// Whole papers built in code for the full-profile tests: an APA student
// paper, an MLA paper, an IEEE conference paper, a paper of two sections
// with different margins and a paper whose paragraphs hold soft line
// breaks. Each returns the .docx bytes; the tests write them to a file and
// read them with read_docx.
#pragma once

#include <string>
#include <string_view>

namespace mq::engine::fixtures {

// <w:r><w:rPr>rpr</w:rPr><w:t xml:space="preserve">text</w:t></w:r>
std::string r(std::string_view text, std::string_view rpr = {});
// <w:p><w:pPr>ppr</w:pPr>content</w:p>
std::string p(std::string_view content, std::string_view ppr = {});
// A paragraph of one plain run.
std::string line(std::string_view text, std::string_view ppr = {});
// A w:style of that type, id and name with its inner XML.
std::string style(std::string_view type, std::string_view id, std::string_view name, std::string_view inner,
                  std::string_view attrs = {});
// A run holding a page break.
std::string page_break_run();
// A complex PAGE field whose cached result is `shown`.
std::string page_field(std::string_view shown);

std::string apa_student_paper();
std::string mla_paper();
std::string ieee_conference_paper();
std::string two_section_paper();
std::string soft_break_paper();

}  // namespace mq::engine::fixtures
