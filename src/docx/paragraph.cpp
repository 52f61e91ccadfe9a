// Paragraphs, runs, hyperlinks and the text rules.
#include "docx/paragraph.h"

#include <cstdint>
#include <exception>
#include <unordered_map>

#include "core/pointer_map.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/package.h"
#include "docx/values.h"

namespace mq::docx {

namespace {

// White space as the text utilities define it (U+200B and U+FEFF are not).
bool is_space_cp(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

char32_t decode_at(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return c;
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
    return cp;
}

bool edge_is_space(std::string_view s) {
    if (s.empty()) return false;
    std::size_t last = s.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(s[last]) & 0xC0) == 0x80) --last;
    return is_space_cp(decode_at(s, 0)) || is_space_cp(decode_at(s, last));
}

}  // namespace

std::string run_text(const Element& r) {
    std::string out;
    for (Element c = r.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("t"))) {
            out += c.text().value_or("");
        } else if (c.is(w("tab")) || c.is(w("ptab"))) {
            out += '\t';
        } else if (c.is(w("cr")) || (c.is(w("br")) && is_soft_break(c))) {
            out += '\n';
        } else if (c.is(w("noBreakHyphen"))) {
            out += '-';
        }
    }
    return out;
}

namespace {

std::string compute_paragraph_text(const Element& p) {
    std::string out;
    for_each_shown_run(p, [&](const Element& r) { out += run_text(r); });
    return out;
}

// Paragraph texts are asked for again and again by the measuring passes and
// the fix's steps, so they are remembered per tree until an edit that can
// change a text (the tree's text version says so): the writers' formatting
// edits inside w:rPr and w:pPr keep them.
// A few trees are kept at once (the body and the header and footer parts of
// the document being read); past that the memory starts over.
struct TextCache {
    std::uint64_t generation = 0;
    PointerMap<_xmlNode, std::string> texts;
};

constexpr std::size_t MAX_CACHED_TREES = 16;

// The remembered texts of the tree `version` names, started afresh when
// that tree has changed since they were stored.
TextCache& text_cache(const TreeVersion& version) {
    thread_local std::unordered_map<std::uint64_t, TextCache> caches;
    thread_local std::uint64_t last_serial = 0;
    thread_local TextCache* last = nullptr;
    TextCache* cache = last && last_serial == version.serial ? last : nullptr;
    if (!cache) {
        auto found = caches.find(version.serial);
        if (found == caches.end()) {
            if (caches.size() >= MAX_CACHED_TREES) caches.clear();
            found = caches.emplace(version.serial, TextCache{version.generation, {}}).first;
        }
        cache = &found->second;
        last_serial = version.serial;
        last = cache;
    }
    if (cache->generation != version.generation) {
        cache->texts.clear();
        cache->generation = version.generation;
    }
    return *cache;
}

}  // namespace

std::string paragraph_text(const Element& p) {
    // The text reads runs, hyperlinks and the pieces of a run, never a
    // property block: its text version covers every input.
    const TreeVersion version = p.text_version();
    if (version.serial == 0) return compute_paragraph_text(p);
    TextCache& cache = text_cache(version);
    if (const std::string* known = cache.texts.find(p.node())) return *known;
    std::string text = compute_paragraph_text(p);
    cache.texts.insert_or_assign(p.node(), text);
    return text;
}

void remember_paragraph_text(const Element& p, std::string text) {
    const TreeVersion version = p.text_version();
    if (version.serial == 0) return;
    text_cache(version).texts.insert_or_assign(p.node(), std::move(text));
}

// ---- Run

bool Run::has_visible_text() const {
    // Tabs and line breaks are white space; a non-breaking hyphen is not.
    for (Element c = el_.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("t"))) {
            if (c.any_text([](std::string_view s) { return !s.empty() && !text::isspace(s); })) return true;
        } else if (c.is(w("noBreakHyphen"))) {
            return true;
        }
    }
    return false;
}

std::vector<Element> Run::text_elements(std::string_view text) const {
    std::vector<Element> out;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        if (end <= start) return;
        std::string_view piece = text.substr(start, end - start);
        Element t = el_.make(w("t"));
        t.set_text(piece);
        if (edge_is_space(piece)) t.set_attr(xml("space"), "preserve");
        out.push_back(t);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\t' || c == '\n' || c == '\r') {
            flush(i);
            out.push_back(el_.make(c == '\t' ? w("tab") : w("br")));
            start = i + 1;
        }
    }
    flush(text.size());
    return out;
}

void Run::set_text(std::string_view text) {
    if (!el_) return;
    auto fresh = text_elements(text);  // built first: an illegal text changes nothing
    for (Element c : el_.all_children())
        if (!c.is(w("rPr"))) c.remove();
    for (Element e : fresh) el_.append(e);
}

void Run::append_text(std::string_view text) {
    if (!el_) return;
    for (Element e : text_elements(text)) el_.append(e);
}

void Run::prefix_text(std::string_view text) {
    if (!el_) return;
    auto fresh = text_elements(text);
    Element anchor = el_.child(w("rPr"));
    for (Element e : fresh) {
        if (anchor) {
            anchor.insert_after(e);
        } else if (Element first = el_.first_child()) {
            first.insert_before(e);
        } else {
            el_.append(e);
        }
        anchor = e;
    }
}

void Run::transform_text(const std::function<std::string(std::string_view)>& change) {
    for (Element t : el_.children(w("t"))) {
        std::string before = t.text().value_or("");
        std::string after = change(before);
        if (after != before) t.set_text(after);
    }
}

// ---- Hyperlink

std::vector<Run> Hyperlink::runs() const {
    const std::vector<Element> found = el_.children(w("r"));
    std::vector<Run> out;
    out.reserve(found.size());
    for (Element r : found) out.emplace_back(r, part_);
    return out;
}

std::string Hyperlink::text() const {
    std::string out;
    for (Element r : el_.children(w("r"))) out += run_text(r);
    return out;
}

std::optional<std::string> Hyperlink::address() const {
    auto id = rel_id();
    if (!id || !part_) return std::nullopt;
    const Relationship* rel = part_->rels().by_id(*id);
    if (!rel || !rel->external) return std::nullopt;
    return rel->target;
}

// ---- Paragraph

bool Paragraph::in_main_part() const { return part_ && &part_->package().main_part() == part_; }

std::vector<Run> Paragraph::runs() const {
    const std::vector<Element> found = el_.children(w("r"));
    std::vector<Run> out;
    out.reserve(found.size());
    for (Element r : found) out.emplace_back(r, part_);
    return out;
}

std::vector<Hyperlink> Paragraph::hyperlinks() const {
    std::vector<Hyperlink> out;
    for (Element h : el_.children(w("hyperlink"))) out.emplace_back(h, part_);
    return out;
}

std::optional<std::string> Paragraph::style_id() const { return ppr().child(w("pStyle")).attr(w("val")); }

namespace {

// The key with the paragraph's tree at its full version, or passing over
// `passed_over` when given.
std::optional<MemoKey> style_key(const Paragraph& para, std::optional<FormatEdits> passed_over) {
    if (!para.part()) return std::nullopt;
    try {
        const Element root = styles_root(para.part()->package());
        const Element el = para.element();
        const TreeVersion own = passed_over ? el.version_without(*passed_over) : el.tree_version();
        return MemoKey{el.node(), own, root.node(), root.tree_version()};
    } catch (const std::exception&) {
        // No style sheet to be had: nothing is remembered, and the answer
        // meets the same failure in its own way.
        return std::nullopt;
    }
}

}  // namespace

std::optional<MemoKey> style_memo_key(const Paragraph& para) { return style_key(para, std::nullopt); }

std::optional<MemoKey> style_memo_key(const Paragraph& para, FormatEdits passed_over) {
    return style_key(para, passed_over);
}

std::optional<Style> Paragraph::style() const {
    if (!part_) return std::nullopt;
    // Asked of every paragraph many times over, by every memo keyed by the
    // paragraph's style. The answer reads the paragraph's w:pStyle and the
    // sheet alone, so it is kept across the writers' edits of formatting
    // (which never touch w:pStyle) and dropped by any other edit of the
    // body or of the sheet.
    thread_local NodeMemo<std::optional<Style>> memo;
    return recall_or_compute(memo, style_memo_key(*this, format_edit::all), [&]() -> std::optional<Style> {
        // The sheet answers the id and the default from its index, kept
        // while the sheet is unchanged.
        const Styles styles(styles_root(part_->package()));
        std::string scratch;
        std::string_view id;
        if (el_.child(w("pPr")).child(w("pStyle")).read_attr(w("val"), scratch, id))
            if (auto s = styles.by_id(id, StyleType::Paragraph)) return s;
        return styles.default_paragraph_style();
    });
}

Run Paragraph::add_run(std::string_view text) {
    Run run(el_.append_new(w("r")), part_);
    if (!text.empty()) run.set_text(text);
    return run;
}

Paragraph Paragraph::insert_paragraph_after() {
    if (!el_) return {};
    return Paragraph(el_.insert_after(el_.make(w("p"))), part_);
}

std::vector<Paragraph> paragraphs_in(const Element& parent, Part* part) {
    std::vector<Paragraph> out;
    for (Element p : parent.children(w("p"))) out.emplace_back(p, part);
    return out;
}

}  // namespace mq::docx
