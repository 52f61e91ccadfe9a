#include "engine/fixer/writers/picture_inline.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/picture_caption_box.h"
#include "engine/fixer/writers/picture_wrap.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/line_spacing.h"
#include "engine/locators/page_heights.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;

using docx::a;
using docx::wp;
using drawing::emu_attr;
using drawing::offset_of;
using drawing::twips_attr;
using drawing::behind_text;
using drawing::in_alternate;
using drawing::in_fallback;
using drawing::is_picture;

// Less than an inch of the column beside a picture takes no words worth
// reading: the picture is as wide as its column.
constexpr std::int64_t NARROWEST_EMU = 914400;
// Set further below its paragraph's top than half an inch, a picture
// stands over room its author left for it, or apart from its paragraph on
// purpose.
constexpr std::int64_t FURTHEST_BELOW_EMU = 457200;
// A picture set a little above its paragraph's top (a line's leading).
constexpr std::int64_t FURTHEST_ABOVE_EMU = 127000;
// Within a quarter of an inch of the middle, a picture is centred.
constexpr std::int64_t CENTRED_WITHIN_EMU = 228600;






std::size_t count_drawn(const Element& p, QName name) {
    std::size_t n = 0;
    for (const Element& e : p.descendants(name))
        if (!in_fallback(e)) ++n;
    return n;
}


// No text stands beside the picture: the text keeps above and below it,
// or the column leaves less than an inch beside it, or it stands in front
// of the lines with no wrapping and the moved lines now run under it
// (where it lies over empty lines only, the room its author left for it,
// it stays).
bool nothing_beside(const Element& anchor, std::int64_t cx, std::int64_t column,
                    const std::vector<docx::Paragraph>& paras, std::size_t at) {
    if (anchor.child(wp("wrapTopAndBottom"))) return true;
    for (const char* kind : {"wrapSquare", "wrapTight", "wrapThrough"})
        if (anchor.child(wp(kind))) return column - cx < NARROWEST_EMU;
    return anchor.child(wp("wrapNone")) && at < paras.size() && lies_over_text_below(paras, at, anchor);
}

// Set against its paragraph (or its first line) at most a little below
// its top.
bool set_by_its_paragraph(const Element& anchor) {
    const Element pos = anchor.child(wp("positionV"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if (from != "paragraph" && from != "line") return false;
    const std::optional<std::int64_t> off = offset_of(pos);
    return off && *off >= -FURTHEST_ABOVE_EMU && *off <= FURTHEST_BELOW_EMU;
}

// Where the picture starts across its column, from the column's left
// edge; none where its place is read against something the column does
// not show (the page or margin of a page set in columns, a character).
std::optional<std::int64_t> left_in_column(const Element& anchor, const Element& sect, std::int64_t cx,
                                           std::int64_t column, bool in_columns) {
    const Element pos = anchor.child(wp("positionH"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("column");
    const std::string align = text::strip(pos.child(wp("align")).text().value_or(""));
    const std::optional<std::int64_t> at = offset_of(pos);
    if (from == "column" || (from == "margin" && !in_columns)) {
        if (at) return *at;
        if (align == "left" || align == "inside") return 0;
        if (align == "center") return (column - cx) / 2;
        if (align == "right" || align == "outside") return column - cx;
        return std::nullopt;
    }
    if (in_columns || !at) return std::nullopt;
    const std::int64_t left = twips_attr(sect.child(w("pgMar")), "left") * docx::EMU_PER_TWIP;
    if (from == "page" || from == "leftMargin") return *at - left;
    return std::nullopt;
}

// The alignment that sets the picture where it stood across its column.
docx::Align alignment_for(std::int64_t left, std::int64_t cx, std::int64_t column) {
    const std::int64_t right = column - left - cx;
    if (std::llabs(left - right) <= CENTRED_WITHIN_EMU) return docx::Align::Center;
    return left > right ? docx::Align::Right : docx::Align::Left;
}

// A line as high as the picture: not one of an exact height, which clips
// a picture set in it.
bool line_takes_picture(const docx::Paragraph& para) {
    const std::optional<formatting::RawLine> raw = formatting::raw_line_pt(para);
    return !(raw && raw->rule && *raw->rule == "exact");
}

}  // namespace

bool indented(const docx::Paragraph& para) {
    for (const std::optional<docx::Emu>& v :
         {formatting::effective_first_line_indent(para), formatting::effective_left_indent(para),
          formatting::effective_right_indent(para)})
        if (v && *v != 0) return true;
    return false;
}

void set_frame_in_line(Element anchor) {
    Element inline_frame = anchor.make(wp("inline"));
    for (const char* side : {"distT", "distB", "distL", "distR"})
        if (const std::optional<std::string> v = anchor.attr(QName{"", side}))
            inline_frame.set_attr(QName{"", side}, *v);
    for (const QName& name :
         {wp("extent"), wp("effectExtent"), wp("docPr"), wp("cNvGraphicFramePr"), a("graphic")})
        if (Element child = anchor.child(name)) inline_frame.append(child);
    anchor.insert_before(inline_frame);
    anchor.remove();
}

namespace {

// How many columns a section's text width holds lines of its line width.
std::optional<std::int64_t> columns_of(const LineWidths& lines, const LineWidths& text, const Element& sect) {
    const auto line = lines.find(sect);
    const auto all = text.find(sect);
    if (line == lines.end() || all == text.end() || line->second <= 0) return std::nullopt;
    return std::llround(static_cast<double>(all->second) / static_cast<double>(line->second) - 0.25);
}

}  // namespace

void BodyPlaces::read(const docx::Document& doc) {
    paras = doc.paragraphs();
    index.clear();
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), i);
}

std::optional<docx::Align> in_line_alignment(const docx::Paragraph& para, const Element& anchor, const Element& sect,
                                             std::int64_t cx, std::int64_t column, const LineWidths& lines_before,
                                             const LineWidths& text_before, const LineWidths& lines_now,
                                             const LineWidths& text_now, bool centre) {
    const bool in_columns = column_count(sect) >= 2;
    const std::optional<std::int64_t> left = left_in_column(anchor, sect, cx, column, in_columns);
    const std::optional<std::int64_t> had = columns_of(lines_before, text_before, sect);
    centre = centre || (had && had != columns_of(lines_now, text_now, sect));
    if (!left && !centre) return std::nullopt;
    const docx::Align want = centre ? docx::Align::Center : alignment_for(*left, cx, column);
    docx::Align now = formatting::effective_alignment(para);
    if (now == docx::Align::Both || now == docx::Align::Distribute) now = docx::Align::Left;
    if (now == want) return std::nullopt;
    return want;
}

std::vector<docx::Paragraph> set_lone_pictures_in_line(docx::Document& doc, const ElementSet& keep,
                                                       const LineWidths& lines_before,
                                                       const LineWidths& text_before,
                                                       std::vector<docx::Paragraph>* captioned) {
    std::vector<docx::Paragraph> out;
    const LineWidths widths = line_widths(doc);
    const LineWidths text_now = text_widths(doc);
    BodyPlaces places;
    places.read(doc);
    const std::vector<docx::Paragraph>& paras = places.paras;
    const std::unordered_map<Element, std::size_t>& index = places.index;
    ElementSet taken;
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        try {
            const auto width = widths.find(sect);
            if (width == widths.end() || width->second <= 0) continue;
            const std::int64_t column = width->second * docx::EMU_PER_TWIP;
            if (count_drawn(p, wp("anchor")) != 1 || count_drawn(p, wp("inline")) != 0 ||
                count_drawn(p, w("pict")) != 0 || count_drawn(p, w("object")) != 0 ||
                !p.descendants(w("txbxContent")).empty())
                continue;
            Element anchor;
            for (const Element& e : p.descendants(wp("anchor")))
                if (!in_fallback(e)) anchor = e;
            const docx::Paragraph para(p, &doc.main_part());
            if (in_alternate(anchor) || behind_text(anchor) || !is_picture(anchor) ||
                !locators::detail::blank(para))
                continue;
            const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
            if (!cx || *cx <= 0 || *cx > column) continue;
            const auto at = index.find(p);
            const std::size_t at_index = at == index.end() ? paras.size() : at->second;
            if (!nothing_beside(anchor, *cx, column, paras, at_index) || !set_by_its_paragraph(anchor))
                continue;
            if (!line_takes_picture(para) || indented(para)) continue;
            const std::optional<docx::Align> align = in_line_alignment(
                para, anchor, sect, *cx, column, lines_before, text_before, widths, text_now, false);
            // A caption in a text box placed by its own offset under (or
            // over) the picture stays at that offset from its paragraph,
            // which the picture set in the line no longer keeps: it comes
            // into the text with the picture.
            const CaptionBox box = at_index < paras.size() ? caption_box_of(paras, at_index, anchor, taken)
                                                           : CaptionBox{Element(), true};
            set_frame_in_line(anchor);
            if (align) para.format().set_alignment(align);
            out.push_back(para);
            if (box.anchor) {
                set_caption_in_text(doc, box.anchor, p, !box.below);
                if (box.below) keep_with_next(para);
                if (captioned) captioned->push_back(para);
                places.read(doc);
            }
        } catch (const std::exception&) {
            // this paragraph stays as it is
        }
    }
    return out;
}

}  // namespace mq::engine::fixer
