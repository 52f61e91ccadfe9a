#include "engine/fixer/parts/heading_runs.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

bool is_line_break(const Element& c) {
    if (c.is(w("cr"))) return true;
    if (!c.is(w("br"))) return false;
    const std::string type = c.attr(w("type")).value_or("textWrapping");
    return type == "textWrapping";
}

// Removes the white space at the end of the run's text, from its last
// children backwards; children of no width are passed over and stay.
void drop_trailing_space(const docx::Run& run) {
    std::vector<Element> kids = run.element().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Element c = *it;
        if (c.is(w("rPr"))) return;
        if (c.is(w("tab")) || c.is(w("ptab")) || is_line_break(c)) {
            c.remove();
            continue;
        }
        if (c.is(w("noBreakHyphen"))) return;
        if (!c.is(w("t"))) continue;
        const std::string t = c.text().value_or("");
        const std::string kept = text::rstrip(t);
        if (kept == t && !kept.empty()) return;
        if (kept.empty()) {
            c.remove();
            continue;
        }
        c.set_text(kept);
        return;
    }
}

}  // namespace

bool apply_tri_state(const docx::Run& run, std::string_view attr, std::optional<bool> want) {
    if (!want || (attr != "bold" && attr != "italic")) return false;
    try {
        const bool bold = attr == "bold";
        const std::optional<bool> current = bold ? run.font().bold() : run.font().italic();
        if (current == want) return false;
        if (bold)
            run.font().set_bold(*want);
        else
            run.font().set_italic(*want);
        return true;
    } catch (...) {
        return false;
    }
}

std::string run_in_sep(const specs::HeadingLevelFormat& f) { return f.run_in_sep.empty() ? "." : f.run_in_sep; }

std::string run_in_sep(const mq::Map& rule) {
    const mq::Value* v = rule.find("run_in_sep");
    if (!v || v->is_none()) return ".";
    std::string sep = v->str();
    return sep.empty() ? "." : sep;
}

bool ensure_trailing_period(const docx::Paragraph& para, std::string_view sep) {
    docx::Run last;
    for (const docx::Run& r : para.runs())
        if (!is_comment_run(r)) last = r;
    if (!last) return false;
    const std::string mark = sep.empty() ? std::string(".") : std::string(sep);
    const std::string t = last.text();
    const std::string end = text::rstrip(t);
    if (text::endswith(end, mark)) return false;
    for (std::string_view stop : {".", ":", "?", "!"})
        if (text::endswith(end, stop)) return false;
    if (!t.empty() && t.back() == ' ') drop_trailing_space(last);
    last.append_text(mark + " ");
    return true;
}

bool has_pseudo_heading(const HeadingLevelMap& map) {
    for (const auto& entry : map)
        if (entry.second.is_pseudo) return true;
    return false;
}

}  // namespace mq::engine::fixer
