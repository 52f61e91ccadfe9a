// Page numbers in header and footer paragraphs come in two forms: a field
// that Word fills in on every page,
//   <w:fldSimple w:instr=" PAGE "/>   or
//   <w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r> ...
// and a number typed by hand ("Page 3", "- 1 -", "第 1 页"). These three
// tools tell them apart; none of them changes the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/paragraph.h"

namespace mq::engine::locators {

// A typed page number cut into the text before the digits, the digits as
// written (one to three) and the text after them; the three together give
// back the trimmed text that was tested.
struct StaticPageNumber {
    std::string prefix;
    std::string number;
    std::string suffix;
    friend bool operator==(const StaticPageNumber&, const StaticPageNumber&) = default;
};

// True when the paragraph holds a w:fldSimple whose w:instr, or a
// w:instrText whose text, contains "PAGE" once upper-cased (so NUMPAGES,
// SECTIONPAGES and PAGEREF count too). An instruction split over several
// w:instrText elements is not joined. False for an empty handle.
bool para_has_page_field(const docx::Paragraph& para);

// The paragraph's w:t texts in document order, trimmed, leaving out every
// w:t inside a w:fldSimple and every w:t between a field "begin" and the
// next "end" (one flag, no nesting count, reset per paragraph). On a failure,
// or for an empty handle, the layer's paragraph text, untrimmed.
std::string para_text_excl_fields(const docx::Paragraph& para);

// The typed page number that the whole trimmed text is, or nullopt: an
// optional page word ("page", "p.", "第"), an optional dash, one to three
// digits, an optional "页", "of" or "/", an optional dash. A text holding
// more than three digits in all is never one.
std::optional<StaticPageNumber> detect_static_page_number(std::optional<std::string_view> text);

}  // namespace mq::engine::locators
