// The title line and the author and affiliation lines of a title page, as
// direct formatting: alignment of both, and bold, size, font and space
// before and after of the title (the author lines take the title font).
// The values are the target's own title-page fields, each completed from
// the style guide's title-page rule only when that guide is the baseline of
// the whole document; a value neither gives is not written. One comment on
// the title names what was asked for:
//
//   "Title page formatted per APA-Student: title centered; title bold."
//
// The title is the line set apart as one (title_page_block.h); where it
// cannot be told, no line is formatted as the title, the other lines take
// their rule, and the comment says that the title was left. A title read
// by one guess on the paper as its author left it (`prof`, the profile read
// before the fix began) is left as one not told, though the fix's own page
// break may since have set its page apart.
#pragma once

#include <vector>

#include "docx/document.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// `comments` 1 when the title page changed (one comment then added), and
// `title_formatted` 1 when the title was among the lines formatted, else 0.
struct TitlePageFormatResult {
    int title_formatted = 0;
    int comments = 0;
    friend bool operator==(const TitlePageFormatResult&, const TitlePageFormatResult&) = default;
};

// The abstract's heading and paragraphs (structure/abstract_section.h), by
// index: the abstract step's, never the title page writers', wherever the
// title page's block reaches. Never fails: none when it cannot be read.
std::vector<int> abstract_paragraphs(const std::vector<docx::Paragraph>& paras);

// `spec` and `prof` may be null. Errors of the locator, the layer and
// add_comment reach the caller.
TitlePageFormatResult apply_title_page_format(docx::Document& doc, const TargetProfile& target,
                                              const specs::StyleSpec* spec, const DocumentProfile* prof = nullptr);

}  // namespace mq::engine::fixer
