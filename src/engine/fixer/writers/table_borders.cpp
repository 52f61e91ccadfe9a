/*
 * Puts table borders into property containers while keeping their children in a fixed order. A
 * caller first gets the border container from `ordered_child`, with the list matching its parent,
 * then passes it to `write_border` for each edge. Both find a place the same way: before the first
 * child that must come later, or at the end.
 */
#include "engine/fixer/writers/table_borders.h"

#include <algorithm>
#include <array>
#include <string>

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;

constexpr std::array<std::string_view, 8> EDGE_ORDER{"top",     "left",    "bottom", "right",
                                                     "insideH", "insideV", "tl2br",  "tr2bl"};

bool named_in(const Element& e, const std::vector<QName>& names) {
    return std::any_of(names.begin(), names.end(), [&](const QName& n) { return e.is(n); });
}

}  // namespace

const std::vector<QName>& tblpr_after_borders() {
    static const std::vector<QName> names{w("shd"),        w("tblLayout"),      w("tblCellMar"), w("tblLook"),
                                          w("tblCaption"), w("tblDescription"), w("tblPrChange")};
    return names;
}

const std::vector<QName>& tcpr_after_borders() {
    static const std::vector<QName> names{w("shd"),       w("noWrap"),   w("tcMar"),    w("textDirection"),
                                          w("tcFitText"), w("vAlign"),   w("hideMark"), w("headers"),
                                          w("cellIns"),   w("cellDel"),  w("cellMerge"), w("tcPrChange")};
    return names;
}

// The outer walk is over the children, so the order within `after_tags` has no effect. With
// w:tblW, w:tblLayout and w:tblLook present, a new w:tblBorders lands before w:tblLayout.
Element ordered_child(Element parent, QName tag, const std::vector<QName>& after_tags) {
    if (Element found = parent.child(tag)) return found;
    Element fresh = parent.make(tag);
    for (Element c : parent.children())
        if (named_in(c, after_tags)) return c.insert_before(fresh);
    return parent.append(fresh);
}

void write_border(Element box, std::string_view side, std::string_view val, int sz) {
    // A side outside the list keeps its own name, gets an empty `later` and so goes last.
    const auto at = std::find(EDGE_ORDER.begin(), EDGE_ORDER.end(), side);
    const QName name = w(at != EDGE_ORDER.end() ? *at : side);
    if (Element old = box.child(name)) old.remove();
    Element edge = box.make(name);
    edge.set_attr(w("val"), val);
    // For "nil" and "none" `sz` is ignored, so callers may pass 0.
    if (val != "nil" && val != "none") {
        edge.set_attr(w("sz"), std::to_string(sz));
        edge.set_attr(w("space"), "0");
        edge.set_attr(w("color"), "auto");
    }
    // For "bottom" this holds right, insideH, insideV, tl2br and tr2bl; in a box of top, left and
    // insideH the edge goes before insideH.
    std::vector<QName> later;
    if (at != EDGE_ORDER.end())
        for (auto it = at + 1; it != EDGE_ORDER.end(); ++it) later.push_back(w(*it));
    for (Element c : box.children())
        if (named_in(c, later)) {
            c.insert_before(edge);
            return;
        }
    box.append(edge);
}

}  // namespace mq::engine::fixer
