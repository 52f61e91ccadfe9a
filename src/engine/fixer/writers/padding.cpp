#include "engine/fixer/writers/padding.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/schema_order.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// What a run of padding may hold: its properties and text that draws
// nothing.
bool blank_run(const Element& run) {
    for (Element child = run.first_child(); child; child = child.next_sibling()) {
        if (child.is(w("rPr")) || child.is(w("lastRenderedPageBreak")) || child.is(w("tab")) || child.is(w("cr")))
            continue;
        // A soft line break draws only an empty line.
        if (child.is(w("br")) && (!child.attr(w("type")) || child.attr_is(w("type"), "textWrapping"))) continue;
        if (child.is(w("t"))) {
            if (!text::strip(child.text().value_or("")).empty()) return false;
            continue;
        }
        return false;
    }
    return true;
}

bool plain_properties(const Element& ppr) {
    if (!ppr) return true;
    for (std::string_view name : {"sectPr", "pBdr", "shd", "framePr"})
        if (ppr.child(w(name))) return false;
    // Numbering switched off (w:numId 0, as Word writes it under a
    // numbered style) draws no label.
    if (const Element num = ppr.child(w("numPr")))
        return num.child(w("numId")).attr_is(w("val"), "0");
    return true;
}

// Text, a picture or a table: what a page's padding stands under.
bool draws_content(const Element& e, docx::Part* part) {
    if (e.is(w("tbl"))) return true;
    if (!e.is(w("p"))) return false;
    const docx::Paragraph para(e, part);
    if (holds_picture(para)) return true;
    try {
        return !text::strip(para.text()).empty();
    } catch (const std::exception&) {
        return false;
    }
}

// The page ends right above `e`, the body element under the padding, by
// a break written there: page-break-before in effect on it, a page break
// before its text (in a run of its own or the text's), or, for an empty
// paragraph, a page break it holds or the end of a section followed by
// one on a new page. A paragraph whose page a break above the headings
// over it opened is no such place: padding under those headings is the
// space the author set between them.
bool opens_new_page(const Element& e, docx::Part* part) {
    // A block content control (a bibliography, a table of contents) opens
    // a page where its first paragraph does.
    if (e.is(w("sdt"))) {
        const Element content = e.child(w("sdtContent"));
        for (Element c = content ? content.first_child() : Element{}; c; c = c.next_sibling())
            if (c.is(w("p")) || c.is(w("sdt")) || c.is(w("tbl"))) return opens_new_page(c, part);
        return false;
    }
    if (!e.is(w("p"))) return false;
    const docx::Paragraph para(e, part);
    if (locators::page_break_before_in_effect(para) || locators::para_starts_with_page_break(para)) return true;
    for (const Element& run : e.descendants(w("r")))
        for (const Element& child : run.children()) {
            if (child.is(w("br")) && child.attr_is(w("type"), "page")) return true;
            if (child.is(w("t")) && !text::strip(child.text().value_or("")).empty()) return false;
        }
    return !draws_content(e, part) && locators::breaks_page_after(para);
}

// A run of padding among the body's elements, [first, end), that stands
// right under text, a table or a picture that neither ends a section nor
// breaks the page after it.
struct PaddingRun {
    std::size_t first = 0, end = 0;
};

std::vector<PaddingRun> padding_runs(const std::vector<Element>& children, docx::Part* part) {
    std::vector<PaddingRun> runs;
    const auto plain = [&](std::size_t k) { return is_plain_empty_paragraph(docx::Paragraph(children[k], part)); };
    std::size_t i = 0;
    while (i < children.size()) {
        if (!plain(i)) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < children.size() && plain(i)) ++i;
        if (first == 0) continue;
        const Element above = children[first - 1];
        if (!draws_content(above, part)) continue;
        if (above.is(w("p"))) {
            const docx::Paragraph para(above, part);
            if (para.sect_pr() || locators::breaks_page_after(para)) continue;
        }
        runs.push_back({first, i});
    }
    return runs;
}

}  // namespace

bool is_plain_empty_paragraph(const docx::Paragraph& para) {
    try {
        const Element p = para.element();
        if (!p.is(w("p")) || !p.parent().is(w("body"))) return false;
        // Most paragraphs hold a word: their runs rule them out before the
        // properties are read.
        for (Element child = p.first_child(); child; child = child.next_sibling())
            if (child.is(w("r")) && !blank_run(child)) return false;
        for (Element child = p.first_child(); child; child = child.next_sibling()) {
            if (child.is(w("pPr"))) {
                if (!plain_properties(child)) return false;
            } else if (child.is(w("r"))) {
                continue;  // blank, as read above
            } else if (child.is(w("bookmarkStart"))) {
                if (!child.attr_is(w("name"), "_GoBack")) return false;
            } else if (!child.is(w("bookmarkEnd")) && !child.is(w("proofErr"))) {
                return false;
            }
        }
        // Numbering from the style chain draws a label even on an empty
        // line; a page break before it starts the next page there.
        return !formatting::numbering_level(para) && !locators::page_break_before_in_effect(para);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::Paragraph> headings_paged_by_padding(const docx::Document& doc) {
    // Fewer empty paragraphs are the space an author sets between parts.
    constexpr std::size_t PADDING_MIN = 3;
    std::vector<docx::Paragraph> out;
    try {
        docx::Part* part = &doc.main_part();
        const std::vector<Element> children = doc.body_children();
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        std::unordered_map<Element, std::size_t> index;
        for (std::size_t k = 0; k < paras.size(); ++k) index.emplace(paras[k].element(), k);
        for (const PaddingRun& run : padding_runs(children, part)) {
            if (run.end - run.first < PADDING_MIN || run.end >= children.size()) continue;
            const auto at = index.find(children[run.end]);
            if (at == index.end()) continue;
            const docx::Paragraph& heading = paras[at->second];
            if (text::strip(heading.text()).empty() || !locators::heads_the_next(heading)) continue;
            // The estimate knows pages, not columns.
            const std::optional<std::string> columns =
                locators::section_properties_of(heading).child(w("cols")).attr(w("num"));
            if (columns && *columns != "1" && *columns != "0") continue;
            if (locators::page_break_written_at(paras, at->second) || !locators::starts_new_page(paras, at->second, true))
                continue;
            out.push_back(heading);
        }
    } catch (const std::exception&) {
    }
    return out;
}

std::vector<PaddingRemoved> remove_padding_before_breaks(docx::Document& doc, const ElementSet& keep) {
    docx::Part* part = &doc.main_part();
    const std::vector<Element> children = doc.body_children();
    // Found first, taken out after: each run is judged on the body as the
    // author left it.
    std::vector<std::pair<PaddingRun, PaddingRemoved>> found;
    for (const PaddingRun& run : padding_runs(children, part)) {
        const Element above = children[run.first - 1];
        const bool at_end = run.end == children.size() || children[run.end].is(w("sectPr"));
        if (!at_end && !opens_new_page(children[run.end], part)) continue;
        bool kept = false;
        for (std::size_t k = run.first; k < run.end; ++k) kept = kept || keep.count(children[k]);
        if (kept) continue;
        // A body that ended in a table would lose the paragraph Word keeps
        // under it.
        const std::size_t last = at_end && above.is(w("tbl")) ? run.end - 1 : run.end;
        if (last == run.first) continue;
        PaddingRemoved r;
        if (above.is(w("p"))) r.anchor = docx::Paragraph(above, part);
        else if (last < children.size() && children[last].is(w("p"))) r.anchor = docx::Paragraph(children[last], part);
        r.count = static_cast<int>(last - run.first);
        r.at_end = at_end;
        found.emplace_back(PaddingRun{run.first, last}, r);
    }
    std::vector<PaddingRemoved> removed;
    for (const auto& [run, r] : found) {
        for (std::size_t k = run.first; k < run.end; ++k) {
            Element gone = children[k];
            gone.remove();
        }
        removed.push_back(r);
    }
    return removed;
}

bool is_lone_page_break(const docx::Paragraph& para) {
    const Element p = para.element();
    if (!p.is(w("p")) || !p.parent().is(w("body"))) return false;
    // Without a page break in a run of its own there is none to move: most
    // paragraphs are ruled out before their properties and texts are read.
    bool holds_break = false;
    for (Element child = p.first_child(); child && !holds_break; child = child.next_sibling())
        if (child.is(w("r")))
            for (Element c = child.first_child(); c && !holds_break; c = c.next_sibling())
                holds_break = c.is(w("br")) && c.attr_is(w("type"), "page");
    if (!holds_break) return false;
    bool page_break = false;
    for (Element child = p.first_child(); child; child = child.next_sibling()) {
        if (child.is(w("pPr"))) {
            if (!plain_properties(child)) return false;
        } else if (child.is(w("r"))) {
            for (Element c = child.first_child(); c; c = c.next_sibling()) {
                if (c.is(w("br")) && c.attr_is(w("type"), "page")) {
                    page_break = true;
                    continue;
                }
                if (c.is(w("rPr")) || c.is(w("lastRenderedPageBreak"))) continue;
                if (c.is(w("t")) && text::strip(c.text().value_or("")).empty()) continue;
                return false;
            }
        } else if (!child.is(w("bookmarkStart")) && !child.is(w("bookmarkEnd")) && !child.is(w("proofErr"))) {
            return false;
        }
    }
    return page_break;
}

std::vector<docx::Paragraph> move_lone_page_breaks(docx::Document& doc, const ElementSet& keep) {
    docx::Part* part = &doc.main_part();
    std::vector<docx::Paragraph> moved;
    std::vector<Element> children;
    try {
        children = doc.body_children();
    } catch (const std::exception&) {
        return moved;
    }
    for (std::size_t k = 0; k + 1 < children.size(); ++k) {
        Element lone = children[k];
        Element next = children[k + 1];
        if (keep.count(lone) || keep.count(next) || (k > 0 && keep.count(children[k - 1])) ||
            !is_lone_page_break(docx::Paragraph(lone, part)) || !next.is(w("p")))
            continue;
        if (!draws_content(next, part)) continue;
        docx::Paragraph target(next, part);
        try {
            if (locators::page_break_before_in_effect(target) || locators::para_starts_with_page_break(target))
                continue;
            // Bookmarks the break paragraph held go on with the text.
            for (Element mark : lone.children()) {
                if (!mark.is(w("bookmarkStart")) && !mark.is(w("bookmarkEnd"))) continue;
                mark.remove();
                Element first = next.child(w("pPr")) ? next.child(w("pPr")).next_sibling() : next.first_child();
                if (first) first.insert_before(mark);
                else next.append(mark);
            }
            target.get_or_add_ppr().get_or_add(w("pageBreakBefore"), docx::order::ppr());
            lone.remove();
            moved.push_back(target);
        } catch (const std::exception&) {
        }
    }
    return moved;
}

bool is_lone_section_end(const docx::Paragraph& para) {
    const Element p = para.element();
    if (!p.is(w("p")) || !p.parent().is(w("body"))) return false;
    const Element ppr = p.child(w("pPr"));
    if (!ppr || !ppr.child(w("sectPr"))) return false;
    for (std::string_view name : {"pBdr", "shd", "framePr", "numPr", "pageBreakBefore"})
        if (ppr.child(w(name))) return false;
    for (const Element& child : p.children()) {
        if (child.is(w("pPr")) || child.is(w("proofErr"))) continue;
        if (!child.is(w("r")) || !blank_run(child)) return false;
    }
    // A heading, a numbered line or a page break its style gives is more
    // than the section's end.
    try {
        return !formatting::numbering_level(para) && !locators::page_break_before_in_effect(para) &&
               !formatting::is_heading(para);
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// A section of nothing but its own empty line: a lone section end right
// under another section's end, continuous, with no header, footer or
// count of its own that a later section would inherit or a page show.
bool empty_continuous_section(const Element& lone, const Element& above, docx::Part* part) {
    if (!above.is(w("p")) || !above.child(w("pPr")).child(w("sectPr"))) return false;
    if (!is_lone_section_end(docx::Paragraph(lone, part))) return false;
    const Element sect = lone.child(w("pPr")).child(w("sectPr"));
    if (sect.child(w("type")).attr(w("val")).value_or("") != "continuous") return false;
    for (std::string_view name : {"headerReference", "footerReference", "titlePg"})
        if (sect.child(w(name))) return false;
    return !sect.child(w("pgNumType")).attr(w("start"));
}

}  // namespace

std::vector<docx::Paragraph> move_lone_section_ends(docx::Document& doc, const ElementSet& keep,
                                                    std::vector<docx::Paragraph>* emptied) {
    docx::Part* part = &doc.main_part();
    std::vector<docx::Paragraph> moved;
    std::vector<Element> children;
    try {
        children = doc.body_children();
    } catch (const std::exception&) {
        return moved;
    }
    // A one-line continuous section of an empty paragraph under a lone
    // section end, before a section on a new page (as a PDF converter ends
    // each page), draws nothing: it goes, and the section end above it,
    // now right before the new page, goes onto its text below.
    ElementSet under_emptied;
    for (std::size_t k = 1; k < children.size(); ++k) {
        const Element lone = children[k];
        if (keep.count(lone) || !empty_continuous_section(lone, children[k - 1], part)) continue;
        try {
            if (!locators::breaks_page_after(docx::Paragraph(lone, part))) continue;
            Element(lone).remove();
            under_emptied.insert(children[k - 1]);
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
        } catch (const std::exception&) {
        }
    }
    for (std::size_t k = 1; k < children.size(); ++k) {
        Element lone = children[k];
        Element above = children[k - 1];
        if (keep.count(lone) || keep.count(above) || !is_lone_section_end(docx::Paragraph(lone, part)) ||
            !above.is(w("p")) ||
            above.child(w("pPr")).child(w("sectPr")) || !draws_content(above, part))
            continue;
        try {
            docx::Paragraph text(above, part);
            // Only a section that the next one follows on a new page: the
            // empty line carried over alone would draw that page empty.
            if (!locators::breaks_page_after(docx::Paragraph(lone, part)) ||
                locators::para_breaks_page_after_its_text(text))
                continue;
            Element sect = lone.child(w("pPr")).child(w("sectPr"));
            text.get_or_add_ppr().insert_ordered(sect, docx::order::ppr());
            if (emptied && under_emptied.count(lone)) emptied->push_back(text);
            lone.remove();
            moved.push_back(text);
        } catch (const std::exception&) {
        }
    }
    return moved;
}

}  // namespace mq::engine::fixer
