// The running head that a built-in style guide requires, written into the
// blank headers of the copy:
//
//   APA  <w:p><w:pPr><w:tabs><w:tab w:val="right" w:pos="9360"/></w:tabs>
//        <w:jc w:val="left"/></w:pPr>SHORT TITLE<tab/>PAGE</w:p>
//   MLA  <w:p><w:pPr><w:jc w:val="right"/></w:pPr>Surname PAGE</w:p>
//
// Every header that Word shows for a section is written: the default one
// (a later section's only when it has its own), the first-page one when
// w:titlePg is on, and the even-page one when w:evenAndOddHeaders is on, so
// no page shows a number without its head. A header is written when it is
// blank (no text, no field, no drawing, picture, object or text box
// anywhere in it), or when all it shows is a lone page number: the head then
// goes in front of that number (beside it, when the number sits in a
// frame). A header holding a logo or the user's own running head is never
// touched, and a second fix writes nothing. The head is never written into
// a framed paragraph, and the APA line keeps one right tab stop at the text
// width of the section showing it, the header style's centre and right
// stops cleared; a header shared by sections of different widths (a
// landscape page) is first copied, so each width has a header of its own.
// The sections that hold only the cover pages opening the paper keep their
// headers (cover_headers.h): the head goes on the sections past the cover.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "docx/document.h"
#include "docx/section.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// What was written: the running-head text and its kind ("apa" or "mla").
struct RunningHeadResult {
    std::string running_head;
    std::string kind;
    // Sections given a header of their own because they share a header
    // with sections of another text width (a landscape page).
    int own_headers = 0;
    friend bool operator==(const RunningHeadResult&, const RunningHeadResult&) = default;
};

// The formatting of every header write: the target's body font and size
// (a size of 0 counts as none) and the right tab stop, the text width of
// the first section in twips.
struct RunningHeadBand {
    std::optional<std::string> font_family;
    std::optional<double> font_size_pt;
    std::optional<std::int64_t> right_tab;
};

// The band from the target's page values and the first section's text
// width (none when a value is missing or
// unreadable, or the document has no section); each section's write takes
// its own width where it can be read.
RunningHeadBand running_head_band(const docx::Document& doc, const TargetProfile& target);

// The section's page width less its left and right margins, in twips, and
// less its gutter where the gutter stands beside the left margin (not
// `gutter_on_top`): the width its header and its lines are drawn in, before
// any columns; none when a value is missing or unreadable.
std::optional<std::int64_t> text_width_twips(const docx::Section& section, bool gutter_on_top);

// Whether the settings keep the gutter above the top margin
// (w:gutterAtTop) rather than beside the left one.
bool gutter_at_top(const docx::Document& doc);

// True when the header holds no text, no field and no drawing, picture,
// object or text box, tables and content controls included.
bool header_is_blank(const docx::HeaderFooter& part);

// Writes the running head into one blank header (its first paragraph that
// is not framed loses its runs; one is appended when there is none), or in
// front of a header's lone page number; false, with nothing written, for an
// empty text or a header holding anything else. `kind` "mla" writes the
// surname flush right, anything else the APA line.
bool write_running_head_part(docx::HeaderFooter part, const std::string& text, const std::string& kind,
                             const RunningHeadBand& band);

// The text apply_running_head would write, or empty when it would write
// nothing: no running head is asked for, its text cannot be derived, or no
// header it goes into is blank. Reads the document only.
std::string running_head_to_write(const docx::Document& doc, const TargetProfile& target,
                                  const specs::StyleSpec& spec);

// The running head of `spec` into the blank headers of every section, when
// the target takes a built-in style guide as baseline and that guide asks
// for one; nullopt when nothing was written. A failure inside one header's
// write is passed over; failures deriving the text reach the caller.
std::optional<RunningHeadResult> apply_running_head(docx::Document& doc, const TargetProfile& target,
                                                    const specs::StyleSpec& spec);

}  // namespace mq::engine::fixer
