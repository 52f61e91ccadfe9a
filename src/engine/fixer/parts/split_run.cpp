/*
 * Cuts a run at a byte offset by giving a second run a copy of the properties and moving the later
 * children into it. split_run makes all its refusals before the first change to the tree, so a
 * nullopt leaves the run whole. opening_runs walks a paragraph's runs with the same byte count and
 * calls it for the one run that straddles the end.
 */
#include "engine/fixer/parts/split_run.h"

#include <string>
#include <vector>

#include "docx/qname.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// The width of one run child in the run's text (see docx::run_text).
std::size_t text_width(const Element& c) {
    if (c.is(w("t"))) return c.text().value_or("").size();
    if (c.is(w("tab")) || c.is(w("ptab")) || c.is(w("cr")) || c.is(w("noBreakHyphen"))) return 1;
    if (c.is(w("br"))) {
        // A w:br without a type is a text-wrapping break by default; page and column breaks have
        // no width.
        const std::string type = c.attr(w("type")).value_or("textWrapping");
        return type == "textWrapping" ? 1 : 0;
    }
    return 0;
}

bool is_utf8_boundary(const std::string& s, std::size_t at) {
    // UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) a cut at 1 lands on A9,
    // which masks to 0x80 and is refused.
    return at == 0 || at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80;
}

bool edge_is_space(const std::string& s) {
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    return !s.empty() && (space(s.front()) || space(s.back()));
}

void set_t_text(Element& t, const std::string& text) {
    t.set_text(text);
    // Without xml:space="preserve" Word drops white space at the edges of a w:t, and a cut often
    // leaves a space there.
    if (edge_is_space(text))
        t.set_attr(docx::xml("space"), "preserve");
}

}  // namespace

std::optional<docx::Run> split_run(const docx::Run& run, std::size_t offset) {
    Element r = run.element();
    if (!r || offset == 0) return std::nullopt;

    // Find the first child that goes to the new run, and the w:t to cut.
    std::vector<Element> kids;
    for (Element c = r.first_child(); c; c = c.next_sibling())
        if (!c.is(w("rPr"))) kids.push_back(c);
    std::size_t pos = 0;
    std::size_t first_moved = kids.size();
    Element cut;
    std::size_t cut_at = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t width = text_width(kids[i]);
        // Skipped before the offset test, so a child of no width at the cut does not start the
        // moved part.
        if (width == 0) continue;
        if (pos >= offset) {
            first_moved = i;
            break;
        }
        // "Keywords: a, b" is 14 bytes: split at 9, with pos 0, it ends past the offset, so cut_at
        // is 9 and the move starts at the next child.
        if (pos + width > offset) {
            if (!kids[i].is(w("t"))) return std::nullopt;
            cut = kids[i];
            cut_at = offset - pos;
            first_moved = i + 1;
            break;
        }
        pos += width;
    }
    // A cut inside the last child also leaves first_moved at the end, so `cut` is tested as well.
    if (!cut && first_moved == kids.size()) return std::nullopt;  // offset at or past the end

    std::string head, tail;
    if (cut) {
        const std::string text = cut.text().value_or("");
        if (!is_utf8_boundary(text, cut_at)) return std::nullopt;
        head = text.substr(0, cut_at);
        tail = text.substr(cut_at);
    }

    Element fresh = r.make(w("r"));
    if (Element rpr = r.child(w("rPr"))) fresh.append(rpr.deep_copy());
    if (cut) {
        Element t = fresh.append_new(w("t"));
        set_t_text(t, tail);
    }
    // Goes through the list collected earlier, since moving a child changes its sibling links.
    for (std::size_t i = first_moved; i < kids.size(); ++i) fresh.append(kids[i]);
    if (cut) set_t_text(cut, head);
    r.insert_after(fresh);
    return docx::Run(fresh, run.part());
}

OpeningRuns opening_runs(const docx::Paragraph& para, std::size_t end,
                         const std::function<bool(const docx::Run&)>& cut) {
    OpeningRuns out;
    std::size_t pos = 0;
    for (const docx::Run& r : para.runs()) {
        if (pos >= end) break;
        const std::size_t start = pos;
        const std::size_t len = r.text().size();
        pos += len;
        if (len == 0) continue;
        // The paragraph offset becomes one within the run by taking off `start`. After a split `r`
        // holds only the first part, while `pos` still counts the uncut length, so the loop ends
        // before it could take the second part.
        if (pos > end && (!cut(r) || !split_run(r, end - start))) {
            out.whole = false;
            break;
        }
        out.runs.push_back(r);
    }
    return out;
}

}  // namespace mq::engine::fixer
