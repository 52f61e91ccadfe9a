// Readings of a drawing's XML that the writers placing pictures share: its
// measures, its place and what it draws.
#pragma once

#include <cstdint>
#include <optional>

#include "docx/xml.h"

namespace mq::docx {
class Document;
}

namespace mq::engine::fixer::drawing {

// An unqualified attribute (cx, cy, behindDoc's siblings) read as a whole
// number of EMU; nullopt where it is missing or no number.
std::optional<std::int64_t> emu_attr(const docx::Element& e, const char* name);
// The wp:posOffset under a wp:positionH or wp:positionV; nullopt where the
// position is aligned instead.
std::optional<std::int64_t> offset_of(const docx::Element& pos);
// A w: attribute in twips, 0 where it is missing or no number.
std::int64_t twips_attr(const docx::Element& e, const char* name);
// Within the form of a drawing that stands in for another for older
// readers (mc:Fallback), or within any alternate content.
bool in_fallback(const docx::Element& e);
bool in_alternate(const docx::Element& e);
// A picture or chart of its own under a wp:anchor or wp:inline: not a text
// box, a shape or a group, which are often labels laid over a drawing.
bool is_picture(const docx::Element& anchor);
// A floating drawing set behind the text (wp:anchor behindDoc).
bool behind_text(const docx::Element& anchor);

// Where a floating drawing stands on its page: at the head or the foot of
// its page's text (aligned to the top or the bottom of the margin or the
// page), or none for one placed otherwise, which the text around it sets.
enum class Edge { head, foot };
std::optional<Edge> edge_of(const docx::Element& anchor);

// The element that stands for a drawing's frame in its run: the alternate
// content that holds it with its older form, or its own w:drawing.
docx::Element whole_frame(const docx::Element& anchor);

// Whether the body holds a drawing, a VML picture or an embedded object
// anywhere (in its tables and text boxes too): without one the writers that
// place pictures find nothing to place. The answer is kept until the body
// changes.
bool body_shows_pictures(const docx::Document& doc);

}  // namespace mq::engine::fixer::drawing
