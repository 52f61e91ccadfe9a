#include "engine/locators/toc.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "core/numbers.h"
#include "core/ascii_case.h"
#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/spacing.h"
#include "engine/structure/list_memo.h"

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
// The title of a list of figures, tables or illustrations: a list of
// entries ending in page numbers like the contents, no heading of the text.
const LazyRegex LIST_TITLE_RE{
    R"((?i)^\s*((list|table)\s+of\s+(figures|tables|illustrations|figures\s+and\s+tables)|图\s*目\s*录|表\s*目\s*录|插\s*图\s*目\s*录|图\s*表\s*目\s*录)\s*$)"};
const LazyRegex TOC_STYLE_ID_RE{R"((?i)^toc\s*(\d)$)"};
// Word keeps the built-in name "toc 1" ... "toc 9" in w:name whatever the
// language of its interface, which localises the id ("Verzeichnis1", "TM1").
const LazyRegex TOC_STYLE_NAME_RE{R"((?i)^toc\s*(\d)$)"};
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

// A hyperlink to a "_Toc" bookmark or a field instruction that points at one
// (PAGEREF _Toc...), anywhere below `e`: the marks of one entry.
bool has_toc_link(const Element& e) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("rPr")) || c.is(w("pPr")) || c.is(w("t"))) continue;
        if (c.is(w("hyperlink")) && marks_toc_entry(c)) return true;
        if (c.is(w("instrText"))) {
            if (text::contains(text::upper(c.text().value_or("")), "_TOC")) return true;
            continue;
        }
        if (has_toc_link(c)) return true;
    }
    return false;
}

// A line of a table of contents ends in its page number: digits or a roman
// numeral after a tab, dot leaders or a space.
const LazyRegex ENDS_IN_PAGE_RE{R"((?i)[\t.\x{2026}\s](\d{1,4}|[ivxlc]{1,7})\s*$)"};

// A line inside the contents field that reads as an entry: a link to a
// heading, or a page number at its end.
bool reads_as_toc_line(const Element& p) {
    return has_toc_link(p) || ENDS_IN_PAGE_RE->search(docx::paragraph_text(p)).has_value();
}

std::optional<int> entry_level_from_xml(const Element& p) {
    const bool* known = marker_memo().lookup(docx::tree_memo_key(p));
    if (!(known ? *known : has_toc_marker(p))) return std::nullopt;
    // The field's own instruction is written in whatever paragraph the
    // contents begin in: that paragraph is an entry only when it reads as
    // one (a link to a heading, a page number at its end), not when it is
    // the title or an empty line the field starts in.
    return reads_as_toc_line(p) ? std::optional<int>(1) : std::nullopt;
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

std::string style_name_of(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        if (!style) return {};
        return text::strip(style->name().value_or(""));
    } catch (const std::exception&) {
        return {};
    }
}

// Whether a contents style's id or name can match: both patterns open with
// "toc" and a digit follows it.
bool may_name_toc_style(std::string_view s) { return s.size() > 3 && text::startswith_ascii_nocase(s, "toc"); }

std::optional<int> compute_entry_level(const docx::Paragraph& para) {
    const std::string id = style_id_of(para);
    // The match points into the text it was given: both stay in scope.
    const std::string name = style_name_of(para);
    std::optional<Match> m;
    if (may_name_toc_style(id)) m = TOC_STYLE_ID_RE->match(id);
    if (!m && may_name_toc_style(name)) m = TOC_STYLE_NAME_RE->match(name);
    if (m) {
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

namespace {

// On trimmed text (the patterns' leading white space is gone): whether it
// can open as a contents title or a list's title, by its first word, up to
// a letter "s" (which the caseless patterns also match outside ASCII).
bool may_open_contents_title(std::string_view t) {
    return text::startswith_ascii_nocase(t, "table") || text::startswith_ascii_nocase(t, "content") ||
           text::startswith(t, "\u76EE");  // 目
}
bool may_open_list_title(std::string_view t) {
    return text::startswith_ascii_nocase(t, "li") || text::startswith_ascii_nocase(t, "table") ||
           text::startswith(t, "\u56FE") || text::startswith(t, "\u8868") ||  // 图, 表
           text::startswith(t, "\u63D2");                                     // 插
}

bool is_contents_title(const docx::Paragraph& para, std::optional<int> entry_level) {
    const std::string id = style_id_of(para);
    for (std::string_view h : TOC_HEADING_STYLE_IDS)
        if (id == h) return true;
    if (entry_level) return false;
    const std::string t = text::strip(para.text());
    return may_open_contents_title(t) && TOC_TITLE_RE->match(t).has_value();
}

}  // namespace

bool is_toc_heading(const docx::Paragraph& para, std::optional<int> entry_level) {
    // The body selection asks it of every paragraph, and the observations
    // ask again: remembered with the entry level it was asked with, while
    // the paragraph and the style sheet are as they were.
    using Known = std::pair<std::optional<int>, bool>;
    thread_local docx::NodeMemo<Known> memo;
    const std::optional<docx::MemoKey> key = docx::style_memo_key(para);
    if (key)
        if (const Known* known = memo.lookup(*key); known && known->first == entry_level) return known->second;
    auto list_title = [&] {
        const std::string t = text::strip(para.text());
        return may_open_list_title(t) && LIST_TITLE_RE->match(t).has_value();
    };
    const bool heading = is_contents_title(para, entry_level) || (!entry_level && list_title());
    if (key) memo.store(*key, Known{entry_level, heading});
    return heading;
}

namespace {

// The complex fields open while the body is read, innermost last: whether
// each is a table-of-contents field. Word writes the TOC field's begin in
// the first entry and its end after the last, so every paragraph between
// them is an entry.
class FieldStack {
public:
    // Reads the paragraph's field marks in order; true when a TOC field was
    // open at any point of it.
    bool read(const Element& p) {
        bool inside = in_toc();
        walk(p, inside);
        return inside;
    }

    // Whether a TOC field is still open.
    bool open() const { return in_toc(); }

private:
    bool in_toc() const {
        for (bool toc : open_)
            if (toc) return true;
        return false;
    }
    void walk(const Element& e, bool& inside) {
        for (Element c = e.first_child(); c; c = c.next_sibling()) {
            if (c.is(w("rPr")) || c.is(w("pPr")) || c.is(w("t"))) continue;
            if (c.is(w("fldChar"))) {
                const std::string type = c.attr(w("fldCharType")).value_or("");
                if (type == "begin") open_.push_back(false);
                else if (type == "end" && !open_.empty()) open_.pop_back();
            } else if (c.is(w("instrText"))) {
                if (!open_.empty() && text::startswith(text::upper(text::strip(c.text().value_or(""))), "TOC"))
                    open_.back() = true;
                inside = inside || in_toc();
            } else {
                walk(c, inside);
            }
        }
    }
    std::vector<bool> open_;
};

std::optional<TocLocation> find_toc(const docx::Document& doc) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TocLocation loc;
    FieldStack fields;
    std::vector<int> in_field;  // counted once the field is seen to close
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const int at = static_cast<int>(i);
        bool inside = false;
        try {
            if (const Element p = paras[i].element()) inside = fields.read(p);
        } catch (const std::exception&) {
            inside = false;
        }
        if (toc_entry_level(paras[i])) {
            loc.entries.push_back(at);
        } else if (inside && !text::strip(paras[i].text()).empty() && reads_as_toc_line(paras[i].element())) {
            in_field.push_back(at);
        }
        if (!fields.open() && !in_field.empty()) {
            loc.entries.insert(loc.entries.end(), in_field.begin(), in_field.end());
            in_field.clear();
        }
    }
    std::sort(loc.entries.begin(), loc.entries.end());
    if (loc.entries.empty()) return std::nullopt;
    const int first = loc.entries.front();
    for (int i = first - 1; i >= 0 && i >= first - TITLE_SEARCH_DEPTH; --i) {
        const docx::Paragraph& above = paras[static_cast<std::size_t>(i)];
        if (is_contents_title(above, toc_entry_level(above))) {
            loc.heading = i;
            break;
        }
    }
    return loc;
}

}  // namespace

std::optional<TocLocation> detect_toc(const docx::Document& doc) {
    // Asked by the read's contents step and by the fix before its writers
    // run, of the same state of the document.
    thread_local structure::DocumentMemo<std::optional<TocLocation>> memo;
    return memo(doc, find_toc);
}

namespace {

// The paragraphs of the body's content controls in order, nested controls
// opened: Word sets its table of contents in one ("Table of Contents"),
// outside the body paragraph list.
void control_paragraphs(const Element& container, const docx::Document& doc, std::vector<docx::Paragraph>& out) {
    for (const Element& child : container.children()) {
        if (child.is(w("p"))) {
            out.emplace_back(child, &doc.main_part());
        } else if (child.is(w("sdt"))) {
            control_paragraphs(child.child(w("sdtContent")), doc, out);
        }
    }
}

// The entries and the title of a table of contents inside content
// controls, read as detect_toc reads the body.
struct ControlToc {
    std::vector<docx::Paragraph> entries;
    std::optional<docx::Paragraph> title;
};

ControlToc control_toc(const docx::Document& doc) {
    ControlToc out;
    std::vector<docx::Paragraph> paras;
    try {
        for (const Element& child : doc.body_children())
            if (child.is(w("sdt"))) control_paragraphs(child.child(w("sdtContent")), doc, paras);
    } catch (const std::exception&) {
        return out;
    }
    FieldStack fields;
    for (const docx::Paragraph& para : paras) {
        bool inside = false;
        try {
            if (const Element p = para.element()) inside = fields.read(p);
        } catch (const std::exception&) {
            inside = false;
        }
        const bool entry = toc_entry_level(para) ||
                           (inside && !text::strip(para.text()).empty() && reads_as_toc_line(para.element()));
        if (entry) out.entries.push_back(para);
        else if (out.entries.empty() && is_contents_title(para, std::nullopt)) out.title = para;
    }
    return out;
}

}  // namespace

void sample_toc(const docx::Document& doc, DocumentProfile& prof) {
    auto loc = detect_toc(doc);
    const ControlToc control = control_toc(doc);
    if (!loc && control.entries.empty()) return;
    prof.toc_detected = true;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        prof.toc_entry_count = static_cast<int>((loc ? loc->entries.size() : 0) + control.entries.size());
        return;
    }
    const auto within = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < paras.size(); };
    std::optional<docx::Paragraph> title = control.title;
    if (loc && loc->heading && within(*loc->heading)) title = paras[static_cast<std::size_t>(*loc->heading)];
    if (title) {
        prof.toc_heading_text = text::strip(title->text());
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(*title);
        prof.toc_heading_space_before_pt = sp.before;
        prof.toc_heading_space_after_pt = sp.after;
    }
    // An empty paragraph left in an entry style (the line a contents field
    // ends in) is no entry: it is neither counted nor measured.
    Tally<double> before, after;
    std::vector<docx::Paragraph> entries;
    const auto add = [&](const docx::Paragraph& para) {
        try {
            if (!text::strip(para.text()).empty()) entries.push_back(para);
        } catch (const std::exception&) {
        }
    };
    for (const docx::Paragraph& entry : control.entries) add(entry);
    if (loc)
        for (int i : loc->entries)
            if (within(i)) add(paras[static_cast<std::size_t>(i)]);
    prof.toc_entry_count = static_cast<int>(entries.size());
    for (const docx::Paragraph& entry : entries) {
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(entry);
        before.add(sp.before);
        after.add(sp.after);
    }
    if (auto v = before.most_common()) prof.toc_entry_space_before_pt = v;
    if (auto v = after.most_common()) prof.toc_entry_space_after_pt = v;
}

}  // namespace mq::engine::locators
