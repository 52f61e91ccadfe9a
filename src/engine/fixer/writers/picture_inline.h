// Floating pictures alone in their paragraph set in the line.
//
// A picture floating in a paragraph that holds nothing else, set against
// that paragraph a little below its top, keeps the place its author gave
// it on the page only while the lines around it stay where they were:
// when the fix moves the lines (other spacing, margins, paper or columns),
// the picture is laid out again from where its paragraph now begins, and
// Word and LibreOffice each push it back onto its page in their own way
// where that runs past the page's foot, over the lines above it or its own
// caption. Where no text stands beside it anyway (the text keeps above and
// below it, or it is as wide as its column but for less than an inch), or
// where it stands in front of the text with no wrapping and the moved
// lines now run under it, it is drawn just so as a picture set in the line
// of its own paragraph: it takes that paragraph's place in the flow, its
// caption comes with it wherever the page breaks, and it stands where it
// stood across the column (left, centred or right, the paragraph's
// alignment written where it differs), or centred where the page is now
// set in another number of columns, whose old places say nothing of the
// new ones.
//
// Left as they are: a picture behind the text, one the text runs beside,
// one in front of the text over empty lines only (room left for it), one
// set against the page or the margin from top to foot (placed at the head
// or the foot of its page), one set far below its paragraph, text boxes,
// shapes and groups, a paragraph that holds text, another picture or a
// second drawing, one drawn with an exact line height (which would clip a
// picture in the line), one with an indent, and the cover's. A second fix
// finds no floating picture to set.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/values.h"
#include "engine/fixer/common/types.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

// Turns an anchored frame into a frame set in the line, in place: its size,
// name, description and picture kept, its place and wrapping dropped.
void set_frame_in_line(docx::Element anchor);

// The body's paragraphs and each one's place among them, read again once
// a writer has added or taken out paragraphs.
struct BodyPlaces {
    std::vector<docx::Paragraph> paras;
    std::unordered_map<docx::Element, std::size_t> index;
    void read(const docx::Document& doc);
};

// The alignment the paragraph `para`, holding the picture `anchor` (`cx`
// EMU wide) of the section `sect`, takes once the picture is set in its
// line, where it differs from the paragraph's: where the picture stood
// across its `column`, or centred where the section now has another number
// of columns than in `lines_before` and `text_before` (or `centre` asks
// it). None where it draws so already or its place cannot be read.
std::optional<docx::Align> in_line_alignment(const docx::Paragraph& para, const docx::Element& anchor, const docx::Element& sect,
                                             std::int64_t cx, std::int64_t column, const LineWidths& lines_before,
                                             const LineWidths& text_before, const LineWidths& lines_now,
                                             const LineWidths& text_now, bool centre);

// The paragraph draws a first-line, left or right indent: a picture set in
// its line would stand off its place.
bool indented(const docx::Paragraph& para);

// The paragraphs whose picture was set in the line, in body order; the
// paragraphs of `keep` (the cover's) are passed over. `lines_before` and
// `text_before` hold each section's line and text width before the page
// setup (empty where it changed neither). A caption set in a text box by
// the picture (picture_caption_box.h) is taken out of its box into the
// text beside it, the picture kept with a caption under it; `captioned`,
// where given, gathers those pictures' paragraphs.
std::vector<docx::Paragraph> set_lone_pictures_in_line(docx::Document& doc, const ElementSet& keep,
                                                       const LineWidths& lines_before = {},
                                                       const LineWidths& text_before = {},
                                                       std::vector<docx::Paragraph>* captioned = nullptr);

}  // namespace mq::engine::fixer
