#include "engine/fixer/writers/page_number.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/schema_order.h"
#include "engine/fixer/writers/cover_headers.h"
#include "engine/fixer/writers/header_page_number.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::HeaderFooterKind;
using docx::w;

// The words typed around a page number: "Page … of …", "第 … 页",
// "共 … 页", and numerals typed beside the field (a typed "Ⅰ" or "1").
const LazyRegex PAGE_WORD_RE{R"((?i)\bpages?\b|\bof\b|第|页|共)", RegexFlag::none};
const LazyRegex PAGE_DECORATION_RE{R"([\s\-–—./:：|()（）\[\]0-9\x{2160}-\x{217F}]+)", RegexFlag::none};
// Text that ends by leading to a number: a page word or a dash.
const LazyRegex DANGLING_LEAD_RE{R"((?i)(?:\bpage|\bp\.|第|[\-–—/:：])\s*$)", RegexFlag::none};
// A roman numeral typed alone on its line, as front matter numbers its
// pages ("iv", "- IX -", "Ⅲ").
const LazyRegex TYPED_ROMAN_RE{
    R"(^[\s\x{00a0}]*[\-–—]?\s*(?:[ivx]{1,6}|[IVX]{1,6}|[\x{2160}-\x{217F}]{1,4})\s*[\-–—]?[\s\x{00a0}]*$)",
    RegexFlag::none};

bool typed_roman(const std::string& text) { return TYPED_ROMAN_RE->search(text).has_value(); }

// Whether a line is a number typed by hand as the page's.
bool typed_number(const std::string& text) {
    return locators::detect_static_page_number(text).has_value() || typed_roman(text);
}

struct Layout {
    HeaderFooterKind kind;
    const char* location;
    const char* alignment;
};

Layout layout_of(const std::string& position) {
    if (position == "bottom-center") return {HeaderFooterKind::Footer, "footer", "center"};
    if (position == "bottom-right") return {HeaderFooterKind::Footer, "footer", "right"};
    return {HeaderFooterKind::Header, "header", "right"};
}

bool holds_picture(const Element& r) {
    for (const char* name : {"drawing", "pict", "object"})
        if (r.child(w(name))) return true;
    return static_cast<bool>(r.child(docx::QName{docx::ns::mc, "AlternateContent"}));
}

bool names_page(std::string instr) {
    for (char& ch : instr) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return instr.find("PAGE") != std::string::npos;
}

// What each direct run of a paragraph is, as far as fields go.
enum class RunRole { Plain, PageField, OtherField };

// Complex fields are begin .. end runs; nested fields belong to the
// outermost one, whose instruction decides.
std::vector<RunRole> run_roles(const std::vector<docx::Run>& runs) {
    std::vector<RunRole> roles(runs.size(), RunRole::Plain);
    std::size_t start = 0;
    int depth = 0;
    std::string instr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Element r = runs[i].element();
        for (Element c = r.first_child(); c; c = c.next_sibling()) {
            if (c.is(w("fldChar"))) {
                const std::string type = c.attr(w("fldCharType")).value_or("");
                if (type == "begin") {
                    if (depth++ == 0) {
                        start = i;
                        instr.clear();
                    }
                } else if (type == "end" && depth > 0 && --depth == 0) {
                    const RunRole role = names_page(instr) ? RunRole::PageField : RunRole::OtherField;
                    for (std::size_t k = start; k <= i; ++k) roles[k] = role;
                }
            } else if (c.is(w("instrText")) && depth > 0) {
                instr += c.text().value_or("");
            }
        }
    }
    // A field left open to the end of the paragraph: judged by what it says so far.
    if (depth > 0) {
        const RunRole role = names_page(instr) ? RunRole::PageField : RunRole::OtherField;
        for (std::size_t k = start; k < runs.size(); ++k) roles[k] = role;
    }
    return roles;
}

// Removes runs by role; a picture run outside a field loses only its text.
// True when anything went.
bool remove_runs(const docx::Paragraph& p, bool plain_too) {
    const std::vector<docx::Run> runs = p.runs();
    const std::vector<RunRole> roles = run_roles(runs);
    bool removed = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        try {
            Element r = runs[i].element();
            if (roles[i] == RunRole::PageField) {
                r.remove();
                removed = true;
            } else if (roles[i] == RunRole::Plain && plain_too) {
                if (!holds_picture(r)) {
                    r.remove();
                    removed = true;
                    continue;
                }
                for (Element c : r.children())
                    if (c.is(w("t")) || c.is(w("tab")) || c.is(w("ptab"))) {
                        c.remove();
                        removed = true;
                    }
            }
        } catch (const std::exception&) {
            // this run stays; the others are still cleared
        }
    }
    return removed;
}

bool strip_paragraph(const docx::Paragraph& p, std::vector<std::string>* left) {
    const bool typed = typed_number(p.text());
    if (!typed && !locators::para_has_page_field(p)) return false;
    bool removed = false;
    for (Element f : p.element().descendants(w("fldSimple"))) {
        try {
            if (!names_page(f.attr(w("instr")).value_or("")) || !f.parent()) continue;
            f.remove();
            removed = true;
        } catch (const std::exception&) {
        }
    }
    if (typed) return remove_runs(p, true) || removed;
    std::string residue = PAGE_WORD_RE->sub("", locators::para_text_excl_fields(p));
    residue = PAGE_DECORATION_RE->sub("", residue);
    removed = remove_runs(p, residue.empty()) || removed;
    // Words typed to lead to the number ("Printed 1 May – page ") stay as
    // typed; the summary names them.
    if (removed && !residue.empty() && left) {
        const std::string rest = text::strip(locators::para_text_excl_fields(p));
        if (DANGLING_LEAD_RE->search(rest).has_value()) left->push_back(rest);
    }
    return removed;
}

// The parts of `kind` a section shows, as the writing pass lists them, but
// only those that exist: clearing never makes a part.
std::vector<docx::HeaderFooter> existing_parts_of(const docx::Section& section, HeaderFooterKind kind,
                                                  int index, bool even_pages, bool first_page) {
    using docx::HeaderFooterType;
    std::vector<docx::HeaderFooter> out;
    auto add = [&](HeaderFooterType type) {
        if (docx::HeaderFooter part = section.header_footer(kind, type)) out.push_back(part);
    };
    bool own = true;
    if (index > 0) {
        try {
            own = !section.is_linked_to_previous(kind, HeaderFooterType::Default);
        } catch (const std::exception&) {
            own = true;
        }
    }
    if (own) add(HeaderFooterType::Default);
    bool first = false;
    try {
        first = first_page && section.different_first_page();
    } catch (const std::exception&) {
        first = false;
    }
    if (first) add(HeaderFooterType::First);
    if (even_pages) add(HeaderFooterType::Even);
    return out;
}

// Whether clearing would take anything out of the part.
bool shows_page_number(const docx::HeaderFooter& part) {
    if (!part) return false;
    try {
        for (const docx::Paragraph& p : locators::part_paragraphs(part))
            if (locators::para_has_page_field(p) || typed_number(p.text())) return true;
        for (const docx::Paragraph& p : locators::header_cell_paragraphs(part))
            if (locators::para_has_page_field(p)) return true;
    } catch (const std::exception&) {
    }
    return false;
}

// The text of a paragraph element's runs, wherever they lie in it.
std::string element_text(const Element& p) {
    std::string out;
    for (const Element& t : p.descendants(w("t"))) out += t.text().value_or("");
    return out;
}

// A page number the part draws in a text box or shape, where the writer can
// neither take it out nor tell for sure where it lands on the page.
bool boxed_page_number(const docx::HeaderFooter& part) {
    try {
        const Element root = part.root();
        if (!root) return false;
        for (const Element& box : root.descendants(w("txbxContent"))) {
            for (const Element& f : box.descendants(w("fldSimple")))
                if (names_page(f.attr(w("instr")).value_or(""))) return true;
            for (const Element& it : box.descendants(w("instrText")))
                if (names_page(it.text().value_or(""))) return true;
            for (const Element& p : box.descendants(w("p")))
                if (typed_number(element_text(p))) return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

// A roman numeral typed as the page number where the writer would put its
// own: replacing it would change how the page counts, so it stays.
bool typed_roman_number(const docx::HeaderFooter& part) {
    try {
        for (const docx::Paragraph& p : locators::part_paragraphs(part))
            if (!locators::para_has_page_field(p) && typed_roman(p.text())) return true;
    } catch (const std::exception&) {
    }
    return false;
}

// The parts of `kind` a section shows.
std::vector<docx::HeaderFooter> shown_parts(const docx::Section& section, HeaderFooterKind kind, bool even_pages) {
    using docx::HeaderFooterType;
    std::vector<docx::HeaderFooter> out;
    std::vector<HeaderFooterType> types{HeaderFooterType::Default};
    try {
        if (section.different_first_page()) types.push_back(HeaderFooterType::First);
    } catch (const std::exception&) {
    }
    if (even_pages) types.push_back(HeaderFooterType::Even);
    for (const HeaderFooterType type : types)
        if (docx::HeaderFooter part = section.header_footer(kind, type)) out.push_back(part);
    return out;
}

// Whether the section starts its count afresh (w:pgNumType w:start).
bool restarts_count(const docx::Section& section) {
    try {
        return section.element().child(w("pgNumType")).attr(w("start")).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// How many of the sections opening `sections` draw no page number on any
// of their pages while a later one does: front matter the author left
// unnumbered, with the numbers starting in the text. A single such section
// is a title page set apart, which takes the number where the guide asks
// for one on every page, unless the text after it starts its count afresh:
// then the author's count leaves that page out, and so does the fix. 0 when
// every section draws one, or none does.
std::size_t unnumbered_front(const std::vector<docx::Section>& sections, bool even_pages) {
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer})
            for (const docx::HeaderFooter& part : shown_parts(sections[i], kind, even_pages))
                if (shows_page_number(part) || boxed_page_number(part))
                    return i >= 2 || (i == 1 && restarts_count(sections[i])) ? i : 0;
    return 0;
}

// The number format a section counts its pages in ("decimal" unless it
// writes another).
std::string number_format(const docx::Section& section) {
    return section.element().child(w("pgNumType")).attr(w("fmt")).value_or("decimal");
}

// Makes the numbered sections count on from one another: a restart in the
// same number format as the section before goes (the pages would read
// "1, 1, 2"; a restart where the format changes, as from roman front
// matter to the text, stays), and no section starts at 0. Where the
// numbered sections follow a cover's own, left unnumbered, the first of
// them starts at 1: the cover's pages are not the paper's. A title page
// counted as 0 and left unnumbered (`zero_hidden`) keeps its 0, so that the
// page after it still reads 1. Returns how many sections were written.
std::int64_t count_on(const std::vector<docx::Section>& sections, bool after_cover, bool zero_hidden) {
    std::int64_t written = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Element sect = sections[i].element();
        Element type = sect.child(w("pgNumType"));
        const std::optional<std::string> start = type.attr(w("start"));
        if (!start) {
            if (i == 0 && after_cover) {
                if (!type) type = sect.get_or_add(w("pgNumType"), docx::order::sect_pr());
                type.set_attr(w("start"), "1");
                ++written;
            }
            continue;
        }
        const std::optional<std::int64_t> from = parse_int(*start);
        if (i > 0 && number_format(sections[i]) == number_format(sections[i - 1])) {
            type.remove_attr(w("start"));
            ++written;
        } else if (from && *from <= 0 && !(i == 0 && zero_hidden && *from == 0)) {
            type.set_attr(w("start"), "1");
            ++written;
        }
    }
    return written;
}

// What an author writes into a header or footer besides its rules and
// empty cells: text, pictures, shapes, fields, content controls.
bool holds_anything_written(const docx::Element& root) {
    for (const Element& e : root.self_and_descendants()) {
        if (e.is(w("t")) && e.text() && !text::strip(*e.text()).empty()) return true;
        for (const char* name : {"drawing", "pict", "object", "fldSimple", "fldChar", "sdt", "instrText"})
            if (e.is(w(name))) return true;
    }
    return false;
}

// Once its page number has gone, a part that holds nothing else its author
// wrote loses the rules and the table its number stood in, which would
// be drawn as a line and an empty stub under every page: one plain
// paragraph of its own stays. True when anything was taken out.
bool clear_emptied_part(const docx::HeaderFooter& part) {
    const Element root = part.root();
    if (!root || holds_anything_written(root)) return false;
    bool changed = false;
    for (Element c = root.first_child(); c;) {
        const Element next = c.next_sibling();
        if (c.is(w("tbl"))) {
            c.remove();
            changed = true;
        }
        c = next;
    }
    for (const Element& border : root.descendants(w("pBdr"))) {
        Element(border).remove();
        changed = true;
    }
    if (!root.child(w("p"))) docx::HeaderFooter(part).add_paragraph();
    return changed;
}

}  // namespace

std::vector<docx::Paragraph> count_on_resumed_counts(docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    std::vector<docx::Section> sections;
    try {
        sections = doc.sections();
    } catch (const std::exception&) {
        return out;
    }
    for (std::size_t i = 1; i < sections.size(); ++i) {
        try {
            Element type = sections[i].element().child(w("pgNumType"));
            const std::optional<std::int64_t> from = parse_int(type.attr(w("start")).value_or(""));
            if (!from || *from <= 1 || number_format(sections[i]) != number_format(sections[i - 1])) continue;
            // The count goes on from pages that show it: after a section
            // that draws no number (a cover) the start is the author's own.
            bool before_numbered = false;
            for (const HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer})
                for (const docx::HeaderFooter& part : shown_parts(sections[i - 1], kind, even_pages_on(doc)))
                    before_numbered = before_numbered || shows_page_number(part);
            if (!before_numbered) continue;
            // The section opens under the paragraph that ends the one before.
            const Element end = sections[i - 1].element().parent().parent();
            if (!end.is(w("p"))) continue;
            Element first = end.next_sibling();
            while (first && !first.is(w("p")) && !first.is(w("tbl")) && !first.is(w("sdt")))
                first = first.next_sibling();
            if (first && !first.is(w("p"))) {
                const std::vector<Element> inner = first.descendants(w("p"));
                first = inner.empty() ? Element() : inner.front();
            }
            type.remove_attr(w("start"));
            out.emplace_back(first ? first : end, &doc.main_part());
        } catch (const std::exception&) {
        }
    }
    return out;
}

std::size_t unnumbered_front_sections(const docx::Document& doc) {
    return unnumbered_front(sections_past_cover_pages(doc), even_pages_on(doc));
}

int strip_page_numbers_in_part(const docx::HeaderFooter& part) { return strip_page_numbers_in_part(part, nullptr); }

int strip_page_numbers_in_part(const docx::HeaderFooter& part, std::vector<std::string>* left) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = locators::part_paragraphs(part);
    } catch (const std::exception&) {
        return 0;
    }
    int count = 0;
    for (const docx::Paragraph& p : paras)
        if (strip_paragraph(p, left)) ++count;
    // A field in a table cell goes too; the other cells stay as they are.
    for (const docx::Paragraph& p : locators::header_cell_paragraphs(part))
        if (locators::para_has_page_field(p) && strip_paragraph(p, left)) ++count;
    return count;
}

Map apply_page_number(docx::Document& doc, const std::string& position, bool head_numbered) {
    const Layout lay = layout_of(position);
    const HeaderFooterKind other =
        lay.kind == HeaderFooterKind::Header ? HeaderFooterKind::Footer : HeaderFooterKind::Header;
    std::int64_t added = 0, replaced = 0, aligned = 0, removed = 0, cleared = 0;
    bool changed = false;

    const bool even = even_pages_on(doc);
    std::vector<docx::Section> sections = sections_past_cover_pages(doc);
    // Numbers drawn in text boxes, or typed in roman where the new one would
    // go, cannot be taken out or replaced for sure: the paper keeps its own
    // numbering, and the fix says so.
    for (const docx::Section& section : sections)
        for (const HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer})
            for (const docx::HeaderFooter& part : shown_parts(section, kind, even)) {
                if (!boxed_page_number(part) && !(kind == lay.kind && typed_roman_number(part))) continue;
                Map out;
                out["left"] = std::string(
                    "Page numbers left as they are: the paper draws its own in text boxes of its headers or "
                    "footers, or types them by hand in roman numerals, where the fix can neither take them out nor "
                    "replace them for sure. Move them to the ") +
                    lay.location + " (" + lay.alignment + "-aligned) yourself if the guide asks for it.";
                return out;
            }
    // Front matter the author left unnumbered while the text is numbered
    // stays unnumbered, as a cover does: the number goes on from the text's
    // first section.
    const std::size_t covers = doc.sections().size() - sections.size();
    const std::size_t front = unnumbered_front(sections, even);
    sections.erase(sections.begin(), sections.begin() + static_cast<std::ptrdiff_t>(front));
    // The cover and front matter keep their own headers and footers: the
    // sections past them first get parts of their own where they would
    // write into theirs.
    own_parts_from(doc, covers + front, lay.kind, even, [](const docx::HeaderFooter&) { return true; });
    own_parts_from(doc, covers + front, other, even,
                   [](const docx::HeaderFooter& part) { return shows_page_number(part); });
    // A cover sharing its section is left as it is where it is exactly the
    // section's distinct first page.
    const bool zero_hidden = front == 0 && first_page_counted_as_zero(doc);
    const bool cover_first_page = front == 0 && give_cover_its_first_page(doc);

    const bool gutter_on_top = gutter_at_top(doc);
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const docx::HeaderFooter& part :
             parts_of(sections[i], lay.kind, static_cast<int>(i), even, i > 0 || !cover_first_page)) {
            std::optional<std::int64_t> line_end;
            try {
                line_end = text_width_twips(sections[i], gutter_on_top);
            } catch (const std::exception&) {
                line_end.reset();
            }
            auto [action, did] = ensure_page_number_in_part(part, lay.alignment, line_end);
            if (!did) continue;
            if (action == "added") ++added;
            else if (action == "replaced") ++replaced;
            else if (action == "kept") ++aligned;
            else continue;
            changed = true;
        }
    // The pages the fix numbers, here or in the running head it wrote, read
    // 1, 2, 3 on.
    const std::int64_t counted_on =
        added + replaced > 0 || head_numbered ? count_on(sections, covers + front > 0, zero_hidden) : 0;
    if (counted_on > 0) changed = true;
    std::vector<std::string> left;
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const docx::HeaderFooter& part :
             existing_parts_of(sections[i], other, static_cast<int>(i), even, i > 0 || !cover_first_page))
            if (int n = strip_page_numbers_in_part(part, &left)) {
                removed += n;
                changed = true;
                if (clear_emptied_part(part)) ++cleared;
            }

    Map out;
    if (!changed) return out;
    out["location"] = lay.location;
    out["alignment"] = lay.alignment;
    out["added"] = added;
    out["replaced"] = replaced;
    out["aligned_only"] = aligned;
    out["removed_elsewhere"] = removed;
    if (counted_on > 0) out["counted_on"] = counted_on;
    if (front > 0) out["front_unnumbered"] = static_cast<std::int64_t>(front);
    if (zero_hidden) out["title_page_unnumbered"] = true;
    if (cleared > 0) out["emptied_cleared"] = cleared;
    if (!left.empty()) {
        List texts;
        for (const std::string& t : left)
            if (std::find(texts.begin(), texts.end(), Value(t)) == texts.end()) texts.emplace_back(t);
        out["left_text"] = std::move(texts);
    }
    return out;
}

}  // namespace mq::engine::fixer
