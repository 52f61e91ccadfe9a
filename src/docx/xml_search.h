// Questions asked of a whole subtree that stop at the first node answering
// them, for readings of a whole part (the body) that a list of descendants
// would make dear.
#pragma once

#include <initializer_list>

#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::docx {

// Whether any element under `e` (itself excluded) has one of these names.
bool holds_any(const Element& e, std::initializer_list<QName> names);

}  // namespace mq::docx
