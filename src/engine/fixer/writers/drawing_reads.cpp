/*
 * Answers questions about a drawing's measures, position and content by walking the XML around its
 * anchor, without changing it. Missing or unreadable measures come back as nullopt or 0, so
 * callers need not check the elements first. The one state kept is a per-thread answer on whether
 * the body shows pictures, tied to the body's tree version.
 */
#include "engine/fixer/writers/drawing_reads.h"

#include <exception>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "docx/xml_search.h"

namespace mq::engine::fixer::drawing {

using docx::Element;
using docx::QName;

std::optional<std::int64_t> emu_attr(const Element& e, const char* name) {
    const std::optional<std::string> v = e.attr(QName{"", name});
    if (!v) return std::nullopt;
    return parse_int(text::strip(*v));
}

std::optional<std::int64_t> offset_of(const Element& pos) {
    const Element off = pos.child(docx::wp("posOffset"));
    if (!off) return std::nullopt;
    return parse_int(text::strip(off.text().value_or("")));
}

std::int64_t twips_attr(const Element& e, const char* name) {
    return parse_int(e.attr(docx::w(name)).value_or("0")).value_or(0);
}

namespace {

// The climb starts at the parent, so an element is not counted as being under itself.
bool under(const Element& e, std::string_view name) {
    for (Element up = e.parent(); up; up = up.parent())
        if (up.ns_uri() == docx::ns::mc && up.local_name() == name) return true;
    return false;
}

}  // namespace

bool in_fallback(const Element& e) { return under(e, "Fallback"); }
bool in_alternate(const Element& e) { return under(e, "AlternateContent"); }

bool is_picture(const Element& anchor) {
    // Text box content anywhere inside rules the drawing out first, even if the box also holds a
    // picture.
    if (!anchor.descendants(docx::w("txbxContent")).empty()) return false;
    const Element data = anchor.child(docx::a("graphic")).child(docx::a("graphicData"));
    const std::string uri = data.attr(QName{"", "uri"}).value_or("");
    return text::contains(uri, "/picture") || text::contains(uri, "/chart");
}

bool behind_text(const docx::Element& anchor) {
    const std::optional<std::string> behind = anchor.attr(docx::QName{"", "behindDoc"});
    return behind && (*behind == "1" || *behind == "true");
}

std::optional<Edge> edge_of(const Element& anchor) {
    const Element pos = anchor.child(docx::wp("positionV"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    // Alignments measured from other bases, such as a paragraph or a line, say nothing about the
    // page's head or foot. A position given by wp:posOffset has no wp:align and also ends in
    // nullopt.
    if (from != "margin" && from != "page" && from != "topMargin" && from != "bottomMargin") return std::nullopt;
    const std::string align = text::strip(pos.child(docx::wp("align")).text().value_or(""));
    // Vertically, "inside" is grouped with the top and "outside" with the bottom.
    if (align == "top" || align == "inside") return Edge::head;
    if (align == "bottom" || align == "outside") return Edge::foot;
    return std::nullopt;
}

Element whole_frame(const Element& anchor) {
    Element drawing = anchor.parent();
    for (Element up = drawing; up; up = up.parent()) {
        // Stopping at the run or paragraph keeps alternate content wrapped around the whole run,
        // or around an enclosing text box, from being taken for this drawing's frame. For w:r >
        // mc:AlternateContent > mc:Choice > w:drawing > wp:anchor the result is the
        // mc:AlternateContent, so both forms are handled together.
        if (up.is(docx::w("r")) || up.is(docx::w("p"))) break;
        if (up.ns_uri() == docx::ns::mc && up.local_name() == "AlternateContent") return up;
    }
    return drawing;
}

namespace {

// The body's tree and edit count the last answer was read at.
struct PicturesRead {
    docx::TreeVersion at;
    bool shows = false;
};
// One answer per thread, so no lock is needed; reading another document replaces it.
thread_local PicturesRead last_read;

}  // namespace

bool body_shows_pictures(const docx::Document& doc) {
    try {
        const Element body = doc.body();
        const docx::TreeVersion now = body.tree_version();
        // A serial of 0 is never matched or stored, so such a tree is searched on each call.
        if (now.serial != 0 && last_read.at == now) return last_read.shows;
        const bool shows = docx::holds_any(body, {docx::w("drawing"), docx::w("pict"), docx::w("object")});
        if (now.serial != 0) last_read = {now, shows};
        return shows;
    } catch (const std::exception&) {
        return true;  // each writer reads for itself
    }
}

}  // namespace mq::engine::fixer::drawing
