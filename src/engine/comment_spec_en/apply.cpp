// Applying one rule segment: the category decides which section the
// segment's values go to and under which keys. Generic attributes come from
// parse_attrs; the categories with phrases of their own go to their section
// parser, whose answer is passed on.
#include <optional>

#include "engine/comment_spec_en/attributes.h"
#include "engine/comment_spec_en/measures.h"
#include "engine/comment_spec_en/parser.h"
#include "engine/comment_spec_en/sections.h"
#include "engine/comment_spec_en/vocabulary.h"

namespace mq::engine::comment_spec::detail {

namespace {

const LazyRegex LABEL_RE{R"re(\blabel\b)re", PATTERN_FLAGS};

// The body size an earlier segment wrote, else 12 pt: it turns an indent in
// characters into inches.
double font_size_hint(const Map& page) {
    // Only segments applied before this one are seen, so the order of segments can change how an
    // indent in characters is converted.
    const Value* size = page.find("font_size_pt");
    if (size && !size->is_none()) {
        const auto v = size->as_number(true);
        // A stored 0 counts as no size and falls through to 12, as does a value that is not a
        // number.
        if (v && *v != 0.0) return *v;
    }
    return 12.0;
}

// The first heading-level pattern that yields a level of at least 1.
std::optional<int> heading_level(std::string_view seg) {
    // Each pattern gets one search, for its first match. A match whose number is unreadable or
    // below 1 moves on to the next pattern, not to a later match of the same one.
    for (const LazyRegex* pattern : {&HEADING_AFTER_RE, &HEADING_H_RE, &HEADING_BEFORE_RE}) {
        const auto m = (*pattern)->search(seg);
        if (!m) continue;
        const auto level = num(m->group(1));
        if (level && *level >= 1) return level;
    }
    return std::nullopt;
}

// Copies the attributes named in `keys` (attribute key, page key) to page.
template <class Keys>
bool copy_page_keys(const CommentAttributes& attrs, const Keys& keys, Map& page) {
    // The map holds only what the segment mentions, so a page key whose attribute is absent keeps
    // the value an earlier segment gave it. The answer stays false when the segment has attributes
    // but none of them is listed in `keys`.
    const Map found = attrs.to_map();
    bool wrote = false;
    for (const auto& [attr_key, page_key] : keys) {
        if (const Value* v = found.find(attr_key)) {
            page.set(page_key, *v);
            wrote = true;
        }
    }
    return wrote;
}

bool apply_heading(CommentSpecResult& out, std::string_view seg, double hint) {
    const auto level = heading_level(seg);
    if (!level) return false;
    const CommentAttributes attrs = parse_attrs(seg, hint);
    if (attrs.empty()) return false;
    // The rule starts from a fresh map of nones, not from what the level already holds, so
    // attributes of an earlier segment for the same level are not carried over. With "bold, 14 pt"
    // the rule has bold true and size_pt 14, and the other 11 keys stay none.
    Map rule = heading_dict();
    for (const auto& [key, value] : attrs.to_map()) rule.set(key, value);
    out.heading_formats.set(*level, std::move(rule));
    return true;
}

// Keeps the title's attributes twice: title_format takes the whole set, while title_page gets only
// the keys below that were mentioned and keeps its others. Italic, line spacing, indent and upper
// case reach title_format alone, and still make the answer true.
bool apply_title(CommentSpecResult& out, std::string_view seg, double hint) {
    const CommentAttributes attrs = parse_attrs(seg, hint);
    if (attrs.empty()) return false;
    out.title_format = attrs;
    Map& tp = out.title_page;
    // The title page stores a yes or no here: "center" gives true, "left", "right" or "justify"
    // gives false, and no mention leaves the key alone.
    if (attrs.alignment) tp.set("title_page_title_centered", *attrs.alignment == "center");
    if (attrs.bold) tp.set("title_page_title_bold", *attrs.bold);
    if (attrs.space_before_pt) tp.set("title_page_space_before_pt", *attrs.space_before_pt);
    if (attrs.space_after_pt) tp.set("title_page_space_after_pt", *attrs.space_after_pt);
    if (attrs.size_pt) tp.set("title_page_title_size_pt", *attrs.size_pt);
    if (attrs.font_family) tp.set("title_page_title_font", *attrs.font_family);
    return true;
}

// Takes alignment, bold and italic only. A segment that states just a size or a font writes
// nothing and answers false.
bool apply_abstract_heading(CommentSpecResult& out, std::string_view seg, double hint) {
    const CommentAttributes attrs = parse_attrs(seg, hint);
    bool wrote = false;
    if (attrs.alignment) {
        out.abstract.set("abstract_heading_alignment", *attrs.alignment);
        wrote = true;
    }
    if (attrs.bold) {
        out.abstract.set("abstract_heading_bold", *attrs.bold);
        wrote = true;
    }
    if (attrs.italic) {
        out.abstract.set("abstract_heading_italic", *attrs.italic);
        wrote = true;
    }
    return wrote;
}

bool apply_abstract_body(CommentSpecResult& out, std::string_view seg, double hint) {
    // Parsing comes before the first write, so a ValueError from parse_attrs leaves the abstract
    // map as it was.
    const CommentAttributes attrs = parse_attrs(seg, hint);
    Map& abs = out.abstract;
    bool wrote = false;
    auto put = [&](const char* key, Value v) {
        abs.set(key, std::move(v));
        wrote = true;
    };
    if (attrs.first_line_indent_in) put("abstract_first_line_indent_in", *attrs.first_line_indent_in);
    if (attrs.space_before_pt) put("abstract_space_before_pt", *attrs.space_before_pt);
    if (attrs.space_after_pt) put("abstract_space_after_pt", *attrs.space_after_pt);
    if (attrs.size_pt) put("abstract_font_size_pt", *attrs.size_pt);
    if (attrs.alignment) put("abstract_alignment", *attrs.alignment);
    // A statement about bold in the segment itself wins. Otherwise false is written only if a bold
    // heading is already in the map, so this depends on the heading segment being applied first;
    // that write alone makes the answer true.
    if (attrs.bold) {
        put("abstract_bold", *attrs.bold);
    } else if (const Value* heading_bold = abs.find("abstract_heading_bold");
               heading_bold && *heading_bold == Value(true)) {
        // A bold abstract heading does not make the abstract text bold.
        put("abstract_bold", false);
    }
    return wrote;
}

bool apply_keywords(CommentSpecResult& out, std::string_view seg, double hint) {
    const CommentAttributes attrs = parse_attrs(seg, hint);
    bool wrote = false;
    // An absent and a negated italic both compare unequal to true, so "label not italic" stores
    // nothing here rather than false.
    if (attrs.italic == true && LABEL_RE->search(seg)) {
        out.abstract.set("keywords_label_italic", true);
        wrote = true;
    }
    // An indent of 0 is a found value and is stored; only an absent one is skipped.
    if (attrs.first_line_indent_in) {
        out.abstract.set("keywords_indent_in", *attrs.first_line_indent_in);
        wrote = true;
    }
    return wrote;
}

bool apply_toc(CommentSpecResult& out, std::string_view seg, double hint) {
    const CommentAttributes attrs = parse_attrs(seg, hint);
    bool wrote = false;
    if (attrs.space_before_pt) {
        out.toc.set("toc_heading_space_before_pt", *attrs.space_before_pt);
        wrote = true;
    }
    if (attrs.space_after_pt) {
        out.toc.set("toc_heading_space_after_pt", *attrs.space_after_pt);
        wrote = true;
    }
    return wrote;
}

}  // namespace

bool apply_part(CommentSpecResult& out, Category cat, std::string_view seg, const TemplateComment& /*meta*/) {
    // Read before the segment is applied, so a size stated in this segment is not the hint;
    // parse_attrs prefers such a size over the hint anyway.
    const double hint = font_size_hint(out.page);
    switch (cat) {
        case Category::heading: return apply_heading(out, seg, hint);
        case Category::title: return apply_title(out, seg, hint);
        case Category::abstract_heading: return apply_abstract_heading(out, seg, hint);
        case Category::abstract_body: return apply_abstract_body(out, seg, hint);
        case Category::keywords: return apply_keywords(out, seg, hint);
        case Category::body: return copy_page_keys(parse_attrs(seg, hint), BODY_PAGE_KEYS, out.page);
        case Category::margins: return parse_margins(seg, out.page);
        case Category::paper_size: return parse_paper(seg, out.structural);
        case Category::columns: return parse_columns(seg, out.structural);
        case Category::tables: return parse_table_rules(seg, out.table, out.structural, out.page);
        case Category::equations: return parse_equation_rules(seg, out.equation);
        case Category::references: return parse_reference(seg, out.reference);
        case Category::caption_table: return parse_caption(seg, out.caption, CaptionOf::table);
        case Category::caption_figure: return parse_caption(seg, out.caption, CaptionOf::figure);
        case Category::page_number: return parse_page_number(seg, out.page);
        // These three categories go through the same key table, so which of them was chosen makes
        // no difference to what is written.
        case Category::font:
        case Category::line_spacing:
        case Category::indent: return copy_page_keys(parse_attrs(seg, hint), GENERIC_PAGE_KEYS, out.page);
        case Category::toc: return apply_toc(out, seg, hint);
        case Category::unknown: break;
    }
    return false;
}

}  // namespace mq::engine::comment_spec::detail
