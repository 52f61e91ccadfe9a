// Template comment reading: the Word comments of an open document as
// TemplateComment records, for the template comment-spec parser.
//
// The comments part is the one the main part relates to by the comments
// relationship, else the package part named "/word/comments.xml" in any
// letter case. Each "w:comment" child of its root with an integer "w:id" and
// a non-blank body gives one record, in the order of the part:
//
//   <w:comment w:id="3" w:author=" Dept "><w:p><w:r><w:t>Heading 1:</w:t></w:r></w:p>
//                                         <w:p><w:r><w:t>Arial, 14 pt</w:t></w:r></w:p></w:comment>
//   -> {id 3, author "Dept", text "Heading 1: Arial, 14 pt", anchor ...}
//
// The anchor is the index, in the body paragraph list, of the first body
// paragraph holding a "w:commentRangeStart" with the comment's id (anywhere
// inside the paragraph: runs, hyperlinks, content controls, text boxes).
// Range starts in tables, headers, notes or between paragraphs anchor
// nothing. Nothing in the document is changed; a document without a
// readable comments part yields an empty list.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/package.h"
#include "docx/xml.h"
#include "engine/profile/profile.h"

namespace mq::engine {

// The comments of an open document whose body soft-break pass has run, so
// that the anchors index the same list as every other paragraph index.
std::vector<TemplateComment> read_template_comments(docx::Document& doc);

// The same over a package; `body_paragraphs` is the body paragraph list
// (after soft-break splitting) that the anchors index.
std::vector<TemplateComment> read_template_comments(docx::Package& package,
                                                    const std::vector<docx::Element>& body_paragraphs);

}  // namespace mq::engine
