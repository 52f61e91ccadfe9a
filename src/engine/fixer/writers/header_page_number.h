// The page number of one header or footer part, and the parts of a section
// that must show it.
//
// A part keeps the page number it already shows: a PAGE field stays (it is
// aligned only when it stands alone on its line), a typed number becomes a
// field in its own words, and only a part without either gets a new field,
// in its first empty paragraph that holds no picture and is not framed, or
// a new one at its end. Nothing else in the part is removed or moved:
// logos, text boxes and other fields stay, and a paragraph holding a
// picture keeps its alignment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/section.h"

namespace mq::engine::fixer {

// The soft-error place of a part whose paragraphs cannot be read.
inline constexpr const char* READ_HEADER_PARAGRAPHS = "page_number:read_header_paragraphs";

// (action, changed): ("kept", whether the lone field was realigned),
// ("replaced", true), ("added", true), or ("", false) when the part's
// paragraphs cannot be read (a soft error is recorded) or no paragraph can
// be appended. `align` is an alignment word ("right", "center").
// `line_end_twips`, the text width of the section the part serves, lets a
// right-aligned number join a running head typed on the header's one line.
std::pair<std::string, bool> ensure_page_number_in_part(const docx::HeaderFooter& part, std::string_view align,
                                                        std::optional<std::int64_t> line_end_twips = std::nullopt);

// Whether even-page parts are shown: w:evenAndOddHeaders on in the
// settings; off without settings, and when the setting cannot be read.
bool even_pages_on(const docx::Document& doc);

// The parts of kind `kind` that section `index` (from 0) must treat, made
// from the default template where no section up to the first has one: its
// default part unless a later section inherits it (an unreadable link state
// counts as its own), its first-page part when w:titlePg is on (unreadable:
// off) and `first_page` holds (false: the first page is a cover's, left as
// it is), and its even-page part when `even_pages` is on.
std::vector<docx::HeaderFooter> parts_of(docx::Section& section, docx::HeaderFooterKind kind, int index,
                                         bool even_pages, bool first_page = true);

}  // namespace mq::engine::fixer
