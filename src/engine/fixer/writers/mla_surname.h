// The MLA running head is the author's surname and the page number; the
// surname comes from the first line of the paper's heading block (the
// writer's name, never the instructor's), else from the first author line
// of a title page. Only reads.
#pragma once

#include <string>

#include "docx/document.h"

namespace mq::engine::fixer {

// The longest first line taken for the writer's name.
inline constexpr std::size_t MLA_NAME_LINE_CHARS = 90;

// The surname for the MLA running head, or "": from the paper's first
// non-empty line when it is short (MLA_NAME_LINE_CHARS at most) and Word
// shows it flush left (left-aligned or justified), else from the first author line of the title page
// that yields words. A line loses its parenthesised parts
// and a leading label ("By:", "Name:", "Author:", ASCII or full-width colon;
// "姓名：", "作者："); a line that then reads as a date ("二〇二二年六月",
// "12 May 2024") gives no name; every character but letters of any script
// (with their combining marks), letter-numbers ("〇"), the apostrophes ' and
// ’, the hyphen and white space then separates words. A Chinese name gives all its words joined, any
// other name its last word ("O'Neil", "Ruiz-Vidal", "Müller", "김").
std::string mla_surname_from_doc(const docx::Document& doc);

}  // namespace mq::engine::fixer
