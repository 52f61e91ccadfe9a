// Checks shared by the reference-marker tests: that a fix changed the
// entries' texts by their markers only, and that everything an entry holds
// besides plain text stayed in place.
#pragma once

#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "core/regex.h"

namespace mq::engine::fixer::test {

// A leading "[n]", "(n)", "n." or "n)", spaced or not ("(3)Clark").
inline const LazyRegex ANY_MARKER_RE{R"(^\s*(?:\[\s*\d+\s*\]|\(\s*\d+\s*\)|\d+\s*[.)])(?!\d)\s*)"};

// The text without one leading marker and the white space around it.
inline std::string without_one_marker(const std::string& text) {
    if (auto m = ANY_MARKER_RE->match(text)) return text.substr(m->end());
    return text;
}

// A second marker of at most three digits (a year is text).
inline const LazyRegex SECOND_MARKER_RE{R"(^(?:\[\s*\d{1,3}\s*\]|\(\s*\d{1,3}\s*\)|\d{1,3}\s*[.)])(?!\d))"};

inline bool doubly_marked(const std::string& text) {
    const std::string rest = without_one_marker(text);
    return rest != text && SECOND_MARKER_RE->match(rest).has_value();
}

// True when `now` is `before` with at most one marker added, replaced or
// taken off at the front, and `now` does not begin with two markers where
// `before` did not ("[3] (3)Clark" from "(3)Clark" is a doubled marker).
inline bool differs_only_by_marker(const std::string& before, const std::string& now) {
    if (doubly_marked(now) && !doubly_marked(before)) return false;
    const std::string a[] = {before, without_one_marker(before)};
    const std::string b[] = {now, without_one_marker(now)};
    for (const std::string& x : a)
        for (const std::string& y : b)
            if (x == y) return true;
    return false;
}

// The paragraph's children other than runs, and the children of its runs
// other than w:rPr and w:t, serialised in order: the part of an entry no
// marker may touch.
inline std::vector<std::string> non_text_children(const docx::Paragraph& p) {
    std::vector<std::string> out;
    for (const docx::Element& c : p.element().children()) {
        if (c.is(docx::w("pPr"))) continue;
        if (c.is(docx::w("r"))) {
            // A run's text may lose its marker; its other children may not.
            for (const docx::Element& k : c.children())
                if (!k.is(docx::w("rPr")) && !k.is(docx::w("t"))) out.push_back(xml(k));
            continue;
        }
        out.push_back(xml(c));
    }
    return out;
}

}  // namespace mq::engine::fixer::test
