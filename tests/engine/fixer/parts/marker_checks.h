// Checks shared by the reference-marker tests: that a fix changed the
// entries' texts by their markers only, and that everything an entry holds
// besides plain text stayed in place.
#pragma once

#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "engine/fixer/common/tables.h"

namespace mq::engine::fixer::test {

// The text without one leading marker and the white space around it.
inline std::string without_one_marker(const std::string& text) {
    if (auto m = NUM_MARKER_ANY_RE->match(text)) return text.substr(m->end());
    return text;
}

// True when `now` is `before` with at most one marker added, replaced or
// taken off at the front.
inline bool differs_only_by_marker(const std::string& before, const std::string& now) {
    const std::string a[] = {before, without_one_marker(before)};
    const std::string b[] = {now, without_one_marker(now)};
    for (const std::string& x : a)
        for (const std::string& y : b)
            if (x == y) return true;
    return false;
}

// The paragraph's children other than runs of plain text (only w:rPr and
// w:t), serialised in order: the part of an entry no marker may touch.
inline std::vector<std::string> non_text_children(const docx::Paragraph& p) {
    std::vector<std::string> out;
    for (const docx::Element& c : p.element().children()) {
        if (c.is(docx::w("pPr"))) continue;
        if (c.is(docx::w("r"))) {
            bool plain = true;
            for (const docx::Element& k : c.children()) plain = plain && (k.is(docx::w("rPr")) || k.is(docx::w("t")));
            if (plain) continue;
        }
        out.push_back(xml(c));
    }
    return out;
}

}  // namespace mq::engine::fixer::test
