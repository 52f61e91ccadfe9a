// Walks of an element's subtree that answer several names at once, for a
// reading that would otherwise walk the same nodes once per name.
#pragma once

#include <vector>

#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::docx {

// The descendants of `el` named `a` or `b`, in document order (`el`
// excluded), found in one walk.
std::vector<Element> descendants_named(const Element& el, QName a, QName b);

}  // namespace mq::docx
