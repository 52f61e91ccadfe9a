// Cover pages that open a paper and are not a paper's title page: a cover
// laid out in label/value lines ("姓 名：", "导师姓名：", "Name: …"), typed
// with tabs, over underlined blanks, in text boxes ("Prepared by: …") or set
// in a table; a declaration or statement page (原创性声明,
// 版权声明, "Declaration", "Statement of Originality"); a form (a table with
// empty cells to fill in or sign). Their author laid them out by hand: no
// guide's title-page rule applies to them, and neither the title-page nor
// the body or table writers change them.
//
// The pages are read as Word breaks them: a page ends at a written page
// break, a page-break-before or a section break on a new page; pages that
// end only by flow are no cover pages, and all of them lie within the
// first paragraphs of the paper. A page of label/value lines or a form
// holds short lines only (no sentence of running text), the label/value
// lines at least two and at least half of the others; a declaration page
// opens with its heading and may hold its statement. The first page must
// be one of the three kinds; the pages after it belong to the cover while
// each is one of them too, or a page whose text a conversion could not
// decode (half its lines or more hold U+FFFD): nothing can be read of it,
// so it is left as it is with the cover.
//
//   本科生毕业论文 / [题目： | ____] / [姓 名： | ____] [学 号： | ____] /
//   二〇二二年六月 / (section break)     -> a cover of label/value lines
//
// Namespace mq::engine::structure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"

namespace mq::engine::structure {

// A first page that holds pictures alone, no line of text (a crest, a
// notice set as a picture), ended by a written new page: a cover that
// names no title, so the title page may follow it.
inline constexpr std::string_view PICTURES_ALONE = "a page of pictures alone";

struct Cover {
    // What the first page is: "a cover in label/value lines", "a
    // declaration page", "a form" or PICTURES_ALONE.
    std::string kind;
    int last = 0;                       // the body paragraph that ends the cover pages
    std::vector<docx::Element> tables;  // the body tables on the cover pages
    int pages = 0;                      // how many pages the cover draws, blank pages its breaks leave included
};

// The cover pages that open `doc`, or none. Only reads; never raises (a
// document that cannot be read has no cover).
std::optional<Cover> read_cover(const docx::Document& doc);

// The line reads as a label and its value, or a label standing alone
// before its blank ("作 者： 郑 盼 盼", "题目：", "Student ID: 1234"): a short
// label without digits before a colon, that names none of a title page's
// own lines (title, running head, keywords, correspondence, ...).
bool is_label_value_line(const std::string& text);

// The paragraph is a label over its blank, as a printed form sets it: a
// short label, plain, then an underlined value or blank to fill in ("姓 名
// ____刘长江____").
bool is_fill_in_line(const docx::Paragraph& para);

}  // namespace mq::engine::structure
