#include "engine/docx_boot/soft_breaks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/schema_order.h"
#include "docx/values.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"
#include "engine/policy/entry_markers.h"
#include "engine/structure/reference_section.h"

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
bool scan_top_level_soft_break(const Element& p) {
    for (Element child = p.first_child(); child; child = child.next_sibling()) {
        if (docx::is_soft_break(child)) return true;
        if (child.is(w("r")) && has_soft_break_child(child)) return true;
    }
    return false;
}

// Asked of every paragraph by each split; the read's one walk over the
// paragraph's runs answers it first.
docx::NodeMemo<bool>& soft_break_memo() {
    thread_local docx::NodeMemo<bool> memo;
    return memo;
}

}  // namespace

bool has_top_level_soft_break(const Element& p) {
    return docx::recall_or_compute(soft_break_memo(), docx::tree_memo_key(p),
                                   [&] { return scan_top_level_soft_break(p); });
}

void remember_top_level_soft_break(const Element& p, bool found) {
    if (p) soft_break_memo().store(docx::tree_memo_key(p), found);
}

namespace {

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

namespace {

// A block quote or a code paragraph shows its lines as one block:
// splitting would give each line the body's indent. So does a list item:
// each piece would become an item of its own and renumber the list. None of
// this needs the lines, so it is asked before they are copied.
bool is_set_as_one_block(const docx::Paragraph& para, const formatting::DocumentFonts& fonts) {
    if (formatting::draws_list_label(para)) return true;
    try {
        for (const docx::Style& style : formatting::detail::style_chain(para)) {
            const std::string name = text::lower(style.name().value_or(""));
            if (name.find("quote") != std::string::npos || name.find("block text") != std::string::npos) return true;
        }
    } catch (const std::exception&) {
    }
    return formatting::is_code_paragraph(para, fonts);
}

// A run of short lines (a poem, an address) shows its lines as one block:
// splitting would spread them apart.
bool is_run_of_short_lines(const std::vector<std::vector<Element>>& lines) {
    if (lines.size() < 4) return false;
    for (const std::vector<Element>& line : lines) {
        std::string text;
        for (const Element& el : line)
            if (el.is(w("r"))) text += docx::run_text(el);
        if (text::length(text::strip(text)) >= POEM_LINE_CHARS) return false;
    }
    return true;
}

// True when the first place along the style chain that writes `name`
// (w:pageBreakBefore, w:keepNext) sets it on.
bool style_sets(const docx::Paragraph& para, std::string_view name) {
    try {
        for (const docx::Style& style : formatting::detail::style_chain(para))
            if (const Element el = style.ppr().child(w(name))) return docx::read_on_off_lenient(el).value_or(true);
    } catch (const std::exception&) {
    }
    return false;
}

// What the pieces of one paragraph take from it, decided before the split.
struct PieceLayout {
    bool page_break_from_style = false;
    bool keep_lines = false;
    bool space_before = false;  // the paragraph shows space before its first line
    bool space_after = false;   // and after its last
};

PieceLayout layout_of(const docx::Paragraph& para) {
    PieceLayout layout;
    layout.page_break_from_style = style_sets(para, "pageBreakBefore");
    const Element own_keep = para.ppr().child(w("keepLines"));
    layout.keep_lines = own_keep ? docx::read_on_off_lenient(own_keep).value_or(true) : style_sets(para, "keepLines");
    try {
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(para);
        layout.space_before = pair.before != 0.0;
        layout.space_after = pair.after != 0.0;
    } catch (const std::exception&) {
        // Nothing known beyond the paragraph's own values, which go anyway.
    }
    return layout;
}

void set_flag(Element ppr, std::string_view name, bool on) {
    Element el = ppr.get_or_add(w(name), docx::order::ppr());
    if (on) el.remove_attr(w("val"));
    else el.set_attr(w("val"), "0");
}

// Space on one side of a piece that lies inside the original paragraph:
// none, where the paragraph showed some.
void close_side(Element ppr, bool before, bool shown) {
    Element spacing = ppr.child(w("spacing"));
    const char* names[] = {before ? "before" : "after", before ? "beforeLines" : "afterLines",
                           before ? "beforeAutospacing" : "afterAutospacing"};
    if (spacing)
        for (const char* name : names) spacing.remove_attr(w(name));
    if (shown) ppr.get_or_add(w("spacing"), docx::order::ppr()).set_attr(w(names[0]), "0");
}

// Piece `i` of `count`: only the first keeps the page break and the space
// before, only the last the space after and keep-with-next; pieces of a
// paragraph whose lines were kept together keep with the next piece.
void lay_out_piece(Element ppr, std::size_t i, std::size_t count, const PieceLayout& layout) {
    if (i > 0) {
        if (Element el = ppr.child(w("pageBreakBefore"))) el.remove();
        if (layout.page_break_from_style) set_flag(ppr, "pageBreakBefore", false);
        close_side(ppr, true, layout.space_before);
    }
    if (i + 1 < count) {
        if (Element el = ppr.child(w("keepNext"))) el.remove();
        if (layout.keep_lines) set_flag(ppr, "keepNext", true);
        close_side(ppr, false, layout.space_after);
    }
}

}  // namespace

namespace {

// What a pass over many paragraphs reads once: the package's fonts, taken
// at the first paragraph that asks, and a last say before a paragraph is
// cut (none: every paragraph that should be split is). The fonts are the
// theme's and the style sheet's defaults, which no split changes.
struct SplitPass {
    std::optional<formatting::DocumentFonts> fonts;
    std::function<bool(const docx::Paragraph&)> may_split;

    const formatting::DocumentFonts& fonts_of(const docx::Paragraph& para) {
        if (!fonts) fonts = formatting::DocumentFonts::of(para);
        return *fonts;
    }
};

int split_one(const docx::Paragraph& para, SplitPass& pass) {
    Element p = para.element();
    if (!p || !p.parent()) return 0;
    if (!has_top_level_soft_break(p)) return 0;
    if (is_set_as_one_block(para, pass.fonts_of(para))) return 0;

    auto lines = build_lines(p);
    if (lines.size() < 2) return 0;
    if (is_run_of_short_lines(lines)) return 0;
    if (pass.may_split && !pass.may_split(para)) return 0;
    const PieceLayout layout = layout_of(para);

    // Properties of the pieces, made before anything changes. The section
    // properties a paragraph may carry (it ends a section) go with the last
    // piece only: the copies leave them out, and the original element moves
    // to the last piece below.
    Element own_ppr = p.child(w("pPr"));
    const Element ppr = own_ppr ? own_ppr : p.make(w("pPr"));
    const Element sect_pr = ppr.child(w("sectPr"));
    std::vector<Element> pprs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Element copy = ppr.deep_copy();
        if (Element s = copy.child(w("sectPr"))) s.remove();
        lay_out_piece(copy, i, lines.size(), layout);
        pprs.push_back(copy);
    }

    // The first piece keeps the paragraph's own properties element (and its
    // attributes), laid out as its copy says.
    for (Element child : p.all_children()) child.remove();
    if (own_ppr) {
        for (Element child : own_ppr.all_children()) child.remove();
        for (Element child : pprs.front().all_children()) own_ppr.append(child);
        p.append(own_ppr);
    } else if (pprs.front().first_child()) {
        p.append(pprs.front());
    }
    for (const Element& el : lines.front()) p.append(el);

    Element previous = p;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Element np = p.make(w("p"));
        if (own_ppr || pprs[i].first_child()) np.append(pprs[i]);
        for (const Element& el : lines[i]) np.append(el);
        previous.insert_after(np);
        previous = np;
    }
    if (sect_pr) {
        previous.child(w("pPr")).insert_ordered(sect_pr, docx::order::ppr());
    }
    return static_cast<int>(lines.size()) - 1;
}

}  // namespace

int split_paragraph_on_soft_breaks(const docx::Paragraph& para) {
    SplitPass pass;
    return split_one(para, pass);
}

int split_paragraph_on_soft_breaks(Element p) {
    return split_paragraph_on_soft_breaks(docx::Paragraph(p, nullptr));
}

namespace {

int split_each(const std::vector<docx::Paragraph>& targets, SplitPass pass = {}) {
    int total = 0;
    for (const auto& para : targets) {
        try {
            total += split_one(para, pass);
        } catch (const std::exception&) {
            // This paragraph stays as it was; the pass goes on.
        }
    }
    return total;
}

}  // namespace


namespace {

// "Clark, L." or "O'Brien, K. M.": a surname followed by initials.
const LazyRegex SURNAME_INITIALS_RE{R"(^\p{Lu}[\p{L}\p{N}'\x{2019}\-]+(?:\s+\p{Lu}[\p{L}'\x{2019}\-]+)?,\s+\p{Lu}\.)"};

// A line that opens a reference entry: a typed marker, or a surname
// followed by initials.
bool starts_entry(std::string_view line) {
    const std::string t = text::strip(line);
    // A marker with the entry's text after it ("314." ends a page range).
    const std::optional<policy::LeadingMarker> m = policy::leading_marker(t);
    if (m && text::length(t) > m->span_cp) return true;
    return SURNAME_INITIALS_RE->match(t).has_value();
}

// The text of each line between the paragraph's top-level soft breaks.
std::vector<std::string> line_texts(const Element& p) {
    std::vector<std::string> lines(1);
    auto read_run = [&lines](const Element& run) {
        for (const Element& c : run.all_children()) {
            if (docx::is_soft_break(c))
                lines.emplace_back();
            else if (c.is(w("t")))
                lines.back() += c.text().value_or("");
            else if (c.is(w("tab")))
                lines.back() += '\t';
        }
    };
    for (const Element& child : p.all_children()) {
        if (docx::is_soft_break(child))
            lines.emplace_back();
        else if (child.is(w("r")))
            read_run(child);
        else if (!child.is(w("pPr")))
            lines.back() += docx::Paragraph(child, nullptr).text();
    }
    return lines;
}

// Inside a reference list a Shift+Enter line is an entry of its own only
// where it opens one; a paragraph with any other line stays whole, so an
// entry's second line never takes a marker of its own.
bool splits_into_entries(const docx::Paragraph& para) {
    const Element p = para.element();
    if (!has_top_level_soft_break(p)) return false;
    const std::vector<std::string> lines = line_texts(p);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!starts_entry(lines[i])) return false;
    return true;
}

// The entries of the reference list that a split would not part into
// entries: they stay whole. None when the list cannot be read.
std::unordered_set<Element> entries_kept_whole(const std::vector<docx::Paragraph>& snapshot) {
    std::unordered_set<Element> kept_whole;
    try {
        for (int i : structure::find_reference_section(snapshot).entries) {
            const docx::Paragraph& entry = snapshot.at(static_cast<std::size_t>(i));
            if (has_top_level_soft_break(entry.element()) && !splits_into_entries(entry))
                kept_whole.insert(entry.element());
        }
    } catch (const std::exception&) {
        kept_whole.clear();
    }
    return kept_whole;
}

int split_body_once(docx::Document& doc) {
    std::vector<docx::Paragraph> snapshot;
    try {
        snapshot = doc.paragraphs();
    } catch (const std::exception&) {
        return 0;
    }
    // Reference entries split only where each new line opens an entry. The
    // list is located when the first paragraph is about to be cut, before
    // any edit, so a body where nothing splits (the common case, and a body
    // split before) never reads it.
    std::optional<std::unordered_set<Element>> kept_whole;
    SplitPass pass;
    pass.may_split = [&](const docx::Paragraph& para) {
        if (!kept_whole) kept_whole = entries_kept_whole(snapshot);
        return !kept_whole->contains(para.element());
    };
    return split_each(snapshot, std::move(pass));
}

// The package a body split last finished in: its body tree and the change
// mark it left. A package still in that state has been split already, and a
// split of it finds nothing left to split (the check's read after the fix's
// own split, or a second caller of the same package).
struct LastSplit {
    std::uint64_t body_serial = 0;
    std::uint64_t mark = 0;
};
thread_local LastSplit last_split;

std::uint64_t body_serial(const docx::Document& doc) {
    try {
        return doc.body().tree_version().serial;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

int split_body_soft_breaks(docx::Document& doc) {
    const std::uint64_t serial = body_serial(doc);
    if (serial != 0 && last_split.body_serial == serial && last_split.mark == doc.package().change_mark()) return 0;
    const int added = split_body_once(doc);
    if (serial != 0) last_split = {serial, doc.package().change_mark()};
    return added;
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
        if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) continue;
        try {
            if (splits_into_entries(paras[static_cast<std::size_t>(i)]))
                targets.push_back(paras[static_cast<std::size_t>(i)]);
        } catch (const std::exception&) {
            // What cannot be read is left whole.
        }
    }
    return split_each(targets);
}

}  // namespace mq::engine
