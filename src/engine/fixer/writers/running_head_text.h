// The running-head text, taken from the paper itself: the APA short title
// (the title in capitals, cut to the style's limit at a space), and the test
// by which the MLA surname (mla_surname.h) keeps a Chinese name whole. The
// fix writes the text into the headers; the fix preview shows it before
// anything is written. Nothing here changes the document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// The title of the title page (else the first non-blank body paragraph),
// upper-cased with the full case mapping, white space collapsed to single
// spaces. Longer than `max_chars` code points (none or 0: no limit), it is
// cut to that many, then back to its last space when the piece holds one,
// and space, comma, semicolon, colon, hyphen and en and em dashes are
// stripped from both ends of the piece. "" when the document has no text.
// Title-page failures are absorbed; reading the paragraph list is not.
std::string short_title_from_doc(const docx::Document& doc, std::optional<int> max_chars);

// The running-head text of `spec` for the paper: the MLA surname for the
// kind "mla", else the APA short title cut to the guide's limit. The fix
// writes it and the preview shows it, so both take it from here.
std::string running_head_text(const docx::Document& doc, const specs::StyleSpec& spec);

// True when a character of a token lies in U+4E00..U+9FFF: such a name is
// kept whole, since it is not divided into given name and surname.
bool is_chinese_name(const std::vector<std::string>& tokens);

}  // namespace mq::engine::fixer
