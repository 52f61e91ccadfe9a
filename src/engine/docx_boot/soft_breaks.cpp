#include "engine/docx_boot/soft_breaks.h"

#include "docx/schema_order.h"
#include "docx/values.h"

namespace mq::engine {

using docx::Element;
using docx::w;

namespace detail {

std::vector<std::vector<Element>> run_pieces(const Element& run) {
    std::vector<std::vector<Element>> pieces(1);
    for (const Element& child : run.all_children()) {
        if (child.is(w("rPr"))) continue;
        if (docx::is_soft_break(child)) {
            pieces.emplace_back();
            continue;
        }
        pieces.back().push_back(child.deep_copy());
    }
    return pieces;
}

Element new_run(const Element& like_run, const std::vector<Element>& children) {
    Element run = like_run.make(w("r"));
    if (Element rpr = like_run.child(w("rPr"))) run.append(rpr.deep_copy());
    for (const Element& c : children) run.append(c);
    return run;
}

}  // namespace detail

namespace {

bool has_soft_break_child(const Element& el) {
    for (Element child = el.first_child(); child; child = child.next_sibling())
        if (docx::is_soft_break(child)) return true;
    return false;
}

// True when a direct child, or a direct child of a direct run, is a soft break.
bool has_top_level_soft_break(const Element& p) {
    for (Element child = p.first_child(); child; child = child.next_sibling()) {
        if (docx::is_soft_break(child)) return true;
        if (child.is(w("r")) && has_soft_break_child(child)) return true;
    }
    return false;
}

// The lines of the paragraph, all made of copies.
std::vector<std::vector<Element>> build_lines(const Element& p) {
    std::vector<std::vector<Element>> lines(1);
    for (const Element& child : p.all_children()) {
        if (child.is(w("pPr"))) continue;
        if (docx::is_soft_break(child)) {
            lines.emplace_back();
            continue;
        }
        if (child.is(w("r")) && has_soft_break_child(child)) {
            const auto pieces = detail::run_pieces(child);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0) lines.emplace_back();
                if (!pieces[i].empty()) lines.back().push_back(detail::new_run(child, pieces[i]));
            }
            continue;
        }
        lines.back().push_back(child.deep_copy());
    }
    return lines;
}

}  // namespace

int split_paragraph_on_soft_breaks(Element p) {
    if (!p || !p.parent()) return 0;
    if (!has_top_level_soft_break(p)) return 0;

    const Element ppr = p.child(w("pPr"));
    auto lines = build_lines(p);
    if (lines.size() < 2) return 0;

    // Properties of the new paragraphs, copied before anything changes. The
    // section properties a paragraph may carry (it ends a section) go with the
    // last piece only: the copies leave them out, and the original element
    // moves to the last piece below.
    const Element sect_pr = ppr ? ppr.child(w("sectPr")) : Element{};
    std::vector<Element> new_pprs;
    if (ppr) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            Element copy = ppr.deep_copy();
            if (Element s = copy.child(w("sectPr"))) s.remove();
            new_pprs.push_back(copy);
        }
    }

    for (Element child : p.all_children()) {
        if (!child.is(w("pPr"))) child.remove();
    }
    for (const Element& el : lines.front()) p.append(el);

    Element previous = p;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Element np = p.make(w("p"));
        if (ppr) np.append(new_pprs[i - 1]);
        for (const Element& el : lines[i]) np.append(el);
        previous.insert_after(np);
        previous = np;
    }
    if (sect_pr) {
        Element last_ppr = previous.child(w("pPr"));
        last_ppr.insert_ordered(sect_pr, docx::order::ppr());
    }
    return static_cast<int>(lines.size()) - 1;
}

int split_paragraph_on_soft_breaks(const docx::Paragraph& para) {
    return split_paragraph_on_soft_breaks(para.element());
}

namespace {

int split_each(const std::vector<docx::Paragraph>& targets) {
    int total = 0;
    for (const auto& para : targets) {
        try {
            total += split_paragraph_on_soft_breaks(para);
        } catch (const std::exception&) {
            // This paragraph stays as it was; the pass goes on.
        }
    }
    return total;
}

}  // namespace

int split_body_soft_breaks(docx::Document& doc) {
    std::vector<docx::Paragraph> snapshot;
    try {
        snapshot = doc.paragraphs();
    } catch (const std::exception&) {
        return 0;
    }
    return split_each(snapshot);
}

int split_reference_soft_breaks(docx::Document& doc, const ReferenceEntryLocator& entries_of) {
    std::vector<int> entries;
    try {
        entries = entries_of(doc.paragraphs());
    } catch (const std::exception&) {
        return 0;
    }
    if (entries.empty()) return 0;
    const auto paras = doc.paragraphs();
    std::vector<docx::Paragraph> targets;
    for (int i : entries) {
        if (i >= 0 && static_cast<std::size_t>(i) < paras.size())
            targets.push_back(paras[static_cast<std::size_t>(i)]);
    }
    return split_each(targets);
}

}  // namespace mq::engine
