#include "engine/locators/toc.h"

#include <array>
#include <exception>
#include <string_view>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/spacing.h"

namespace mq::engine::locators {

using docx::Element;
using docx::w;

bool marks_toc_entry(const Element& e) {
    if (e.is(w("hyperlink"))) return text::startswith(e.attr(w("anchor")).value_or(""), "_Toc");
    if (e.is(w("instrText"))) {
        const std::string instr = text::upper(e.text().value_or(""));
        return text::contains(instr, "_TOC") || text::startswith(text::strip(instr), "TOC");
    }
    return false;
}

namespace {

const LazyRegex TOC_TITLE_RE{R"((?i)^\s*(table\s+of\s+contents|contents|目\s*录|目\s*次|目\s*錄)\s*$)"};
const LazyRegex TOC_STYLE_ID_RE{R"((?i)^toc\s*(\d)$)"};
constexpr std::array<std::string_view, 1> TOC_HEADING_STYLE_IDS = {"tocheading"};

// The number of paragraphs above the first entry that may hold the title.
constexpr int TITLE_SEARCH_DEPTH = 4;

// A hyperlink to a "_Toc" bookmark, or a field instruction of a table of
// contents, anywhere below `e`. One walk without lists: it runs for every
// paragraph several times per read. Property blocks and text pieces hold
// neither, so the walk does not go into them (a run's properties are most of
// a paragraph's nodes).
bool has_toc_marker(const Element& e) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("rPr")) || c.is(w("pPr")) || c.is(w("t"))) continue;
        if (marks_toc_entry(c)) return true;
        if (c.is(w("instrText"))) continue;
        if (has_toc_marker(c)) return true;
    }
    return false;
}

// Marker answers stored by a walk that read the paragraph's runs for other
// answers; any edit of the paragraph's tree drops them.
docx::NodeMemo<bool>& marker_memo() {
    thread_local docx::NodeMemo<bool> memo;
    return memo;
}

std::optional<int> entry_level_from_xml(const Element& p) {
    const bool* known = marker_memo().lookup(docx::tree_memo_key(p));
    if (known ? *known : has_toc_marker(p)) return 1;
    return std::nullopt;
}

}  // namespace

std::string style_id_of(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        if (!style) return {};
        return text::lower(text::strip(style->style_id().value_or("")));
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

std::optional<int> compute_entry_level(const docx::Paragraph& para) {
    const std::string id = style_id_of(para);
    if (auto m = TOC_STYLE_ID_RE->match(id)) {
        std::size_t pos = 0;
        std::string digit = m->str(1);
        return digit_value(text::decode_next(digit, pos));
    }
    Element p = para.element();
    if (!p) return std::nullopt;
    try {
        return entry_level_from_xml(p);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<int> toc_entry_level(const docx::Paragraph& para) {
    // Several steps of a read ask it of every paragraph.
    thread_local docx::NodeMemo<std::optional<int>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] { return compute_entry_level(para); });
}

void remember_toc_marker(const docx::Paragraph& para, bool marker) {
    if (const Element p = para.element()) marker_memo().store(docx::tree_memo_key(p), marker);
}

bool is_toc_heading(const docx::Paragraph& para) { return is_toc_heading(para, toc_entry_level(para)); }

bool is_toc_heading(const docx::Paragraph& para, std::optional<int> entry_level) {
    const std::string id = style_id_of(para);
    for (std::string_view h : TOC_HEADING_STYLE_IDS)
        if (id == h) return true;
    if (entry_level) return false;
    return TOC_TITLE_RE->match(text::strip(para.text())).has_value();
}

std::optional<TocLocation> detect_toc(const docx::Document& doc) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TocLocation loc;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (toc_entry_level(paras[i])) loc.entries.push_back(static_cast<int>(i));
    if (loc.entries.empty()) return std::nullopt;
    const int first = loc.entries.front();
    for (int i = first - 1; i >= 0 && i >= first - TITLE_SEARCH_DEPTH; --i) {
        if (is_toc_heading(paras[static_cast<std::size_t>(i)])) {
            loc.heading = i;
            break;
        }
    }
    return loc;
}

void sample_toc(const docx::Document& doc, DocumentProfile& prof) {
    auto loc = detect_toc(doc);
    if (!loc) return;
    prof.toc_detected = true;
    prof.toc_entry_count = static_cast<int>(loc->entries.size());
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return;
    }
    const auto within = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < paras.size(); };
    if (loc->heading && within(*loc->heading)) {
        const docx::Paragraph& title = paras[static_cast<std::size_t>(*loc->heading)];
        prof.toc_heading_text = text::strip(title.text());
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(title);
        prof.toc_heading_space_before_pt = sp.before;
        prof.toc_heading_space_after_pt = sp.after;
    }
    Tally<double> before, after;
    for (int i : loc->entries) {
        if (!within(i)) continue;
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(paras[static_cast<std::size_t>(i)]);
        before.add(sp.before);
        after.add(sp.after);
    }
    if (auto v = before.most_common()) prof.toc_entry_space_before_pt = v;
    if (auto v = after.most_common()) prof.toc_entry_space_after_pt = v;
}

}  // namespace mq::engine::locators
