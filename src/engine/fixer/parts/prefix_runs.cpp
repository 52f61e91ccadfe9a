/*
 * Puts a list marker at the front of a paragraph, or takes leading characters off it, while
 * leaving the other content in place. Insertion builds a new run, gives it the format of the first
 * run with visible text, and then moves it to the front. Removal first plans its cuts over the
 * whole span and writes them only when the span can be taken in full.
 */
#include "engine/fixer/parts/prefix_runs.h"

#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

bool is_plain_text_run(const Element& r) {
    for (Element c : r.children())
        if (!c.is(w("rPr")) && !c.is(w("t"))) return false;
    return true;
}

}  // namespace

// Best effort: a failure leaves the run with whatever format it has by then, and the caller goes
// on. Old properties are cleared first, so the copy replaces them instead of mixing with them.
void inherit_run_format(docx::Run& new_run, const docx::Paragraph& para) {
    try {
        docx::Run source;
        for (const docx::Run& r : para.runs()) {
            if (r == new_run || is_comment_run(r)) continue;
            if (text::strip(r.text()).empty()) continue;
            source = r;
            break;
        }
        if (!source) return;
        const Element src_rpr = source.rpr();
        if (!src_rpr) return;
        Element rpr = new_run.element().child(w("rPr"));
        if (!rpr) rpr = new_run.element().get_or_add_first(w("rPr"));
        rpr.clear_children();
        for (Element c : src_rpr.children()) rpr.append(c.deep_copy());
    } catch (...) {
    }
}

bool insert_prefix_run(docx::Paragraph& para, std::string_view prefix) {
    Element p = para.element();
    if (!p) return false;
    // The run is filled at the paragraph's end and moved only when ready; if its text is refused,
    // removing it restores the paragraph.
    Element r = p.append(p.make(w("r")));
    docx::Run run(r, para.part());
    try {
        run.set_text(prefix);
    } catch (...) {
        r.remove();
        return false;
    }
    inherit_run_format(run, para);
    r.remove();
    // The schema wants w:pPr as the first child of w:p, so the run goes behind it, and to the very
    // front only where there is none.
    if (Element ppr = p.child(w("pPr")))
        ppr.insert_after(r);
    else if (Element first = p.first_child())
        first.insert_before(r);
    else
        p.append(r);
    return true;
}

bool drop_leading_chars(docx::Paragraph& para, std::int64_t n_chars) {
    if (n_chars == 0) return true;
    if (n_chars < 0) return false;
    std::int64_t remaining = n_chars;
    // Each run that gives up characters, with the text it keeps; and the
    // w:t elements cut inside a run that holds more than text.
    std::vector<std::pair<docx::Run, std::string>> cuts;
    std::vector<std::pair<Element, std::string>> piece_cuts;
    // Planning only, nothing is written in this loop. For runs "[1" and "2] Smith" and a count of
    // 5, the first gives up 2 characters and keeps "", the second gives up 3 and keeps "Smith".
    for (Element c = para.element().first_child(); c && remaining > 0; c = c.next_sibling()) {
        if (c.is(w("hyperlink"))) {
            if (!docx::Hyperlink(c, para.part()).text().empty()) return false;
            continue;
        }
        if (!c.is(w("r"))) continue;
        if (!is_plain_text_run(c)) {
            // The span may still end in the text before the run's first
            // other child ("1." before a tab).
            for (Element k = c.first_child(); k && remaining > 0; k = k.next_sibling()) {
                if (k.is(w("rPr"))) continue;
                // Reached only while characters are still owed, so "1." before a tab passes for a
                // count of 2 and is refused for 3.
                if (!k.is(w("t"))) return false;
                const std::string t = k.text().value_or("");
                const auto len = static_cast<std::int64_t>(text::length(t));
                const std::int64_t take = std::min(len, remaining);
                piece_cuts.emplace_back(k, text::slice(t, take));
                remaining -= take;
            }
            continue;
        }
        const std::string t = docx::run_text(c);
        if (t.empty()) continue;
        const auto len = static_cast<std::int64_t>(text::length(t));
        const std::int64_t take = std::min(len, remaining);
        cuts.emplace_back(docx::Run(c, para.part()), text::slice(t, take));
        remaining -= take;
    }
    if (remaining > 0) return false;
    for (auto& [run, rest] : cuts) run.set_text(rest);
    for (auto& [t, rest] : piece_cuts) {
        if (rest.empty()) {
            t.remove();
            continue;
        }
        t.set_text(rest);
        // Without xml:space="preserve" the white space at either end of the kept text may be lost
        // on reading.
        if (text::isspace(text::head(rest, 1)) || text::isspace(text::slice(rest, -1)))
            t.set_attr(docx::xml("space"), "preserve");
    }
    return true;
}

}  // namespace mq::engine::fixer
