// The tool's Word comments in the comments part of a document.
//
// Every comment the tool writes has the author COMMENT_AUTHOR, the one mark
// by which a later fix recognises it; comments of anybody else are never
// changed. A comment spans the whole paragraph it explains:
//
//   <w:p><w:pPr/><w:commentRangeStart w:id="5"/> ...content...
//        <w:commentRangeEnd w:id="5"/><w:r><w:commentReference w:id="5"/></w:r></w:p>
//
// The comments part is the one the main document part relates to with the
// comments relationship; only add_comment creates one. The layer keeps one
// live tree per part whatever its kind, and a part's bytes follow its tree,
// so every edit goes to that tree. Only the comments part and the main
// document part are searched and edited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "docx/document.h"
#include "docx/opc.h"

namespace mq::engine::comments {

inline constexpr std::string_view COMMENT_AUTHOR = "Margent Quire";
inline constexpr std::string_view COMMENT_INITIALS = "QRM";
inline constexpr std::string_view COMMENT_CT = docx::ctype::comments;
inline constexpr std::string_view COMMENT_PARTNAME = "/word/comments.xml";

// One comment of the tool's, as add_comment writes it into w:comments:
// w:comment (w:id, w:author, w:date, w:initials, in that order) holding one
// w:p, one w:r, one w:t with xml:space="preserve" and the text unchanged,
// line feeds included.
struct ToolComment {
    std::int64_t id = 0;
    std::string date;  // UTC, "%Y-%m-%dT%H:%M:%SZ"
    std::string text;
};

// The bytes of a new comments part: a declaration and an empty w:comments.
std::string comments_part_skeleton();

// The current time in UTC, to the second, as "%Y-%m-%dT%H:%M:%SZ".
std::string utc_timestamp();

// The id a new comment gets: one more than the largest whole-number w:id
// among the w:comment children of `root`, 0 when there is none. A w:id that
// is missing or not a whole number is passed over.
std::int64_t next_comment_id(const docx::Element& root);

// Appends one tool comment to `paragraph` (a paragraph of the main part):
// creates the comments part when the document has none, appends the
// comment, and puts the range start after the paragraph's w:pPr (else
// first), the range end and the reference run last; a paragraph inside the
// content control of Word's bibliography field has its comment on the body
// paragraph above the control (else below it). Returns the new id.
// Throws ValueError, before anything changes, for a text that XML cannot
// hold or when the main part relates more than one comments part.
std::int64_t add_comment(docx::Document& document, const docx::Paragraph& paragraph, std::string_view text);

// Removes the tool's comments (author exactly COMMENT_AUTHOR), every
// comment sharing one of their ids, and their range marks and reference
// marks in the main part; a run that held a reference mark goes only when
// nothing but its w:rPr is left, so no text of the paper is lost. Returns
// the number of distinct ids removed; 0 when the document has no comments
// part (nothing is created) or none of the tool's comments. A comments part
// that is not well-formed XML raises ReadError.
int strip_our_comments(docx::Document& document);

// Removes the tool's comment `id`, which add_comment wrote on `anchor`:
// its entry in the comments part, its range marks and its reference run.
// A comment of anybody else, or an id the part does not hold, is left and
// gives false.
bool remove_our_comment(docx::Document& document, std::int64_t id, const docx::Paragraph& anchor);

// The comments of the tool's author in the comments part; 0 without one.
int count_our_comments(const docx::Document& document);

}  // namespace mq::engine::comments
