#include "xml_drawn.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "core/regex.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "docx/strict.h"
#include "docx/styles.h"
#include "engine/fixer/writers/padding.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/text_runs.h"
#include "engine/formatting/units_align.h"

namespace mq::cli::testing {
namespace {

using docx::Element;
using docx::w;

bool numbers(const Element& ppr) {
    const Element id = ppr.child(w("numPr")).child(w("numId"));
    return id && id.attr(w("val")).value_or("0") != "0";
}

// The paragraph styles that carry list numbering, through their basedOn
// chain; a style's own numId 0 switches it off.
std::set<std::string> numbered_styles(docx::Document& doc) {
    std::map<std::string, Element> styles;
    for (const Element& s : doc.styles_root().children(w("style")))
        if (auto id = s.attr(w("styleId"))) styles.emplace(*id, s);
    std::set<std::string> out;
    for (const auto& [id, style] : styles) {
        Element s = style;
        for (int depth = 0; s && depth < 20; ++depth) {
            const Element num = s.child(w("pPr")).child(w("numPr"));
            if (num.child(w("numId"))) {
                if (numbers(s.child(w("pPr")))) out.insert(id);
                break;
            }
            auto based = s.child(w("basedOn")).attr(w("val"));
            auto it = based ? styles.find(*based) : styles.end();
            s = it == styles.end() ? Element() : it->second;
        }
    }
    return out;
}

int page_fields_in(const Element& root) {
    static const Regex page(R"(^\s*PAGE\b)");
    int n = 0;
    for (const Element& t : root.descendants(w("instrText")))
        if (page.match(t.text().value_or(""))) ++n;
    for (const Element& f : root.descendants(w("fldSimple")))
        if (page.match(f.attr(w("instr")).value_or(""))) ++n;
    return n;
}

template <class F>
std::string text_of(F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        return std::string("unreadable: ") + e.what();
    }
}

std::string emu_text(std::optional<docx::Emu> v) { return v ? std::to_string(*v) : "-"; }

// The size a run draws in: its own w:sz, its character style, the
// paragraph's style chain, the document default.
std::string run_size(const docx::Paragraph& p, const docx::Run& r, const std::string& default_size) {
    if (const auto own = r.font().size()) return std::to_string(*own);
    if (const auto character = engine::formatting::character_style_size_pt(r, p))
        return std::to_string(static_cast<long long>(*character * 12700));
    if (const auto styled = engine::formatting::style_chain_size_pt(p))
        return std::to_string(static_cast<long long>(*styled * 12700));
    return default_size;
}

// Whether a page break comes before the paragraph: its own
// w:pageBreakBefore, else its style chain's.
std::string page_break(const docx::Paragraph& p) {
    const Element own = p.ppr().child(w("pageBreakBefore"));
    auto on = [](const Element& e) {
        const std::string v = e.attr(w("val")).value_or("true");
        return v != "false" && v != "0" && v != "off";
    };
    if (own) return on(own) ? "1" : "0";
    for (const docx::Style& s : engine::formatting::detail::style_chain(p))
        if (const Element e = s.element().child(w("pPr")).child(w("pageBreakBefore"))) return on(e) ? "1" : "0";
    return "0";
}

std::map<std::string, std::string> paragraph_props(const docx::Paragraph& p, const engine::formatting::DocumentFonts& fonts,
                                                   const std::string& default_size) {
    namespace f = engine::formatting;
    std::map<std::string, std::string> out;
    std::vector<docx::Run> runs;
    f::for_each_text_run(p, [&](docx::Run r) {
        if (r.has_visible_text()) runs.push_back(r);
    });
    // The values the paragraph's text shows, each once: a run split in two
    // or a number typed before the text in the same font draws alike.
    std::set<std::string> font, size, bold, italic;
    for (const docx::Run& r : runs) {
        font.insert(text_of([&] { return f::effective_font_name(p, r, fonts).value_or("-"); }));
        size.insert(text_of([&] { return run_size(p, r, default_size); }));
        const auto b = f::run_bool_with_style({r}, p, f::OnOffProp::Bold);
        const auto i = f::run_bool_with_style({r}, p, f::OnOffProp::Italic);
        bold.insert(b.value_or(false) ? "1" : "0");
        italic.insert(i.value_or(false) ? "1" : "0");
    }
    auto joined = [](const std::set<std::string>& values) {
        std::string out;
        for (const std::string& v : values) out += v + "|";
        return out;
    };
    out["font"] = joined(font);
    out["size"] = joined(size);
    out["bold"] = joined(bold);
    out["italic"] = joined(italic);
    out["line"] = text_of([&] {
        if (const auto m = f::line_spacing_of_para(p)) return std::to_string(std::llround(*m * 1000));
        const auto raw = f::raw_line_pt(p);
        return raw ? raw->line + "/" + raw->rule.value_or("") : std::string("-");
    });
    out["align"] = text_of([&] { return f::effective_para_alignment(p); });
    // A typed tab or typed spaces before the text draw the first line's
    // indent where no indent of its own is written.
    out["first_line"] = text_of([&] {
        return emu_text(f::drawn_first_line_indent(p, f::effective_first_line_indent(p), f::default_tab_stop(p)));
    });
    out["left"] = text_of([&] { return emu_text(f::effective_left_indent(p)); });
    const std::string spacing = text_of([&] {
        const f::SpacingPair s = f::spacing_pair_of_para(p);
        return std::to_string(std::llround(s.before * 10)) + "/" + std::to_string(std::llround(s.after * 10));
    });
    out["before"] = spacing.substr(0, spacing.find('/'));
    out["after"] = spacing.find('/') == std::string::npos ? spacing : spacing.substr(spacing.find('/') + 1);
    out["page_break"] = text_of([&] { return page_break(p); });
    out["tabs"] = text_of([&] {
        std::string tabs;
        for (const Element& t : p.ppr().child(w("tabs")).children(w("tab")))
            tabs += t.attr(w("val")).value_or("") + "@" + t.attr(w("pos")).value_or("") + " ";
        return tabs;
    });
    out["label"] = text_of([&] { return f::drawn_list_label(p).value_or(""); });
    out["text"] = p.text();
    return out;
}

// The paragraphs of the body's tables at any depth, a text box's own
// paragraphs left out.
std::vector<docx::Paragraph> cell_paragraphs(const docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    for (const Element& table : doc.body().children(w("tbl")))
        for (const Element& p : table.descendants(w("p"))) {
            bool boxed = false;
            for (Element up = p.parent(); up && !(up == table); up = up.parent()) boxed = boxed || up.is(w("txbxContent"));
            if (!boxed) out.emplace_back(p, &doc.main_part());
        }
    return out;
}

// The paragraphs of the body's own content controls (a contents block
// often sits in one) at any depth, those of their tables and text boxes
// left out; a bibliography's are the body's paragraphs already.
std::vector<docx::Paragraph> control_paragraphs(const docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    for (const Element& control : doc.body().children(w("sdt"))) {
        if (docx::is_bibliography_control(control)) continue;
        for (const Element& p : control.descendants(w("p"))) {
            bool inside = false;
            for (Element up = p.parent(); up && !(up == control); up = up.parent())
                inside = inside || up.is(w("txbxContent")) || up.is(w("tbl"));
            if (!inside) out.emplace_back(p, &doc.main_part());
        }
    }
    return out;
}

std::map<std::string, std::string> section_props(const docx::Section& s) {
    std::map<std::string, std::string> out;
    out["margins"] = text_of([&] {
        return emu_text(s.top_margin()) + "/" + emu_text(s.bottom_margin()) + "/" + emu_text(s.left_margin()) + "/" +
               emu_text(s.right_margin());
    });
    out["paper"] = text_of([&] { return emu_text(s.page_width()) + "x" + emu_text(s.page_height()); });
    out["columns"] = text_of([&] { return s.cols().attr(w("num")).value_or("1"); });
    out["header"] = text_of([&] { return emu_text(s.header_distance()); });
    return out;
}

}  // namespace

DrawnProps drawn_props(const std::string& docx_path, bool split) {
    const std::optional<std::string> transitional = docx::normalize_strict_ooxml(docx_path);
    docx::Document doc = transitional ? docx::Document::open_bytes(*transitional) : docx::Document::open(docx_path);
    if (split) engine::split_body_soft_breaks(doc);
    const engine::formatting::DocumentFonts fonts = engine::formatting::DocumentFonts::of(doc.package());
    std::string default_size = "-";
    if (const auto d = engine::formatting::doc_default_size_pt(doc))
        default_size = std::to_string(static_cast<long long>(*d * 12700));
    DrawnProps out;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        out.paragraphs.push_back(paragraph_props(p, fonts, default_size));
        out.padding.push_back(engine::fixer::is_plain_empty_paragraph(p));
        out.lone_break.push_back(engine::fixer::is_lone_page_break(p));
        out.lone_section_end.push_back(engine::fixer::is_lone_section_end(p));
        const Element e = p.element();
        out.blank.push_back(p.text().empty() && e.descendants(w("br")).empty() && e.descendants(w("drawing")).empty() &&
                            e.descendants(w("pict")).empty() && e.descendants(w("object")).empty());
        out.picture_only.push_back(p.text().empty() && e.descendants(w("br")).empty() &&
                                   !e.descendants(w("drawing")).empty());
        for (const Element& box : e.descendants(w("txbxContent")))
            for (const Element& q : box.descendants(w("p")))
                if (std::string t = docx::Paragraph(q, &doc.main_part()).text(); !t.empty())
                    out.boxed_texts.push_back(std::move(t));
    }
    for (const docx::Paragraph& p : cell_paragraphs(doc)) out.cells.push_back(paragraph_props(p, fonts, default_size));
    for (const docx::Paragraph& p : control_paragraphs(doc))
        out.controls.push_back(paragraph_props(p, fonts, default_size));
    for (const docx::Section& s : doc.sections()) {
        out.sections.push_back(section_props(s));
        const Element end = s.element().parent().parent();
        bool empty = end.is(w("p")) && s.element().child(w("type")).attr(w("val")).value_or("") == "continuous" &&
                     engine::fixer::is_lone_section_end(docx::Paragraph(end, &doc.main_part()));
        Element above = empty ? end.previous_sibling() : Element();
        while (above && !above.is(w("p")) && !above.is(w("tbl"))) above = above.previous_sibling();
        out.empty_sections.push_back(empty && above && above.is(w("p")) && above.child(w("pPr")).child(w("sectPr")));
    }
    static const Regex margin(R"(^/word/(header|footer)[0-9]*\.xml$)");
    for (docx::Part* part : doc.package().parts()) {
        if (!margin.match(part->name())) continue;
        std::string drawn;
        for (const Element& p : part->root().descendants(w("p"))) {
            for (const Element& t : p.descendants(w("t"))) drawn += t.text().value_or("");
            drawn += "[" + p.child(w("pPr")).child(w("jc")).attr(w("val")).value_or("") + "]";
        }
        out.header_footer[part->name()] = drawn + " pages " + std::to_string(page_fields_in(part->root()));
    }
    return out;
}

namespace {

using ParaProps = std::map<std::string, std::string>;

// The paragraph `under` as the copy shows it with the page break a lone
// break paragraph above it moved onto it.
ParaProps with_break_of(ParaProps under, const ParaProps& copy) {
    if (const auto it = copy.find("page_break"); it != copy.end()) under["page_break"] = it->second;
    return under;
}

struct LinedUp {
    std::vector<ParaProps> kept;  // the paper's paragraphs the copy holds, as set beside it
    int padding_removed = 0;
    int breaks_moved = 0;
};

// The paragraphs of `a` the copy `b` kept, in order, where `b` is `a` less
// some of its padding, of its empty paragraphs that only end a section
// (their section moved onto the paragraph above) and of its lone page
// breaks moved onto the paragraph under them (nothing else taken out or put
// in): of every way to take that
// many out, the one under which the most paragraphs keep their text, their
// blankness and then their properties. Nullopt when `b` is no such copy
// (it holds more paragraphs, or fewer than those explain).
std::optional<LinedUp> kept_past_padding(const DrawnProps& a, const DrawnProps& b) {
    const std::size_t n = a.paragraphs.size(), m = b.paragraphs.size();
    const auto flag = [](const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; };
    const auto text = [](const ParaProps& p) {
        const auto it = p.find("text");
        return it == p.end() ? std::string() : it->second;
    };
    std::size_t may_go = 0;
    for (std::size_t i = 0; i < n; ++i)
        may_go += flag(a.padding, i) || flag(a.lone_break, i) || flag(a.lone_section_end, i) ? 1 : 0;
    if (m > n || n - m > may_go) return std::nullopt;
    const std::size_t gone = n - m;
    if (gone == 0) return LinedUp{a.paragraphs};
    const auto cost = [&](const ParaProps& x, bool x_blank, std::size_t j) {
        const ParaProps& y = b.paragraphs[j];
        long c = 0;
        for (const auto& [prop, value] : x) {
            const auto it = y.find(prop);
            if (it == y.end() || it->second != value) c += prop == "text" ? 1000 : 1;
        }
        if (x_blank != flag(b.blank, j)) c += 1000;
        return c;
    };
    // best[i][d]: the least cost of lining up a[0, i) with b[0, i - d), d
    // of them taken out; how[i][d]: the step that got there (0 kept, 1
    // padding taken out, 2 a lone break moved onto the paragraph under it).
    constexpr long NONE = std::numeric_limits<long>::max();
    const std::size_t w = gone + 1;
    std::vector<long> best((n + 1) * w, NONE);
    std::vector<char> how((n + 1) * w, 0);
    best[0] = 0;
    const auto reach = [&](std::size_t i, std::size_t d, long c, char step) {
        if (c < best[i * w + d]) {
            best[i * w + d] = c;
            how[i * w + d] = step;
        }
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t d = 0; d <= gone && d <= i; ++d) {
            const long here = best[i * w + d];
            if (here == NONE) continue;
            const std::size_t j = i - d;
            if (j < m) reach(i + 1, d, here + cost(a.paragraphs[i], flag(a.blank, i), j), 0);
            if (d < gone && (flag(a.padding, i) || flag(a.lone_section_end, i))) reach(i + 1, d + 1, here, 1);
            if (d < gone && flag(a.lone_break, i) && i + 1 < n && j < m && !flag(b.lone_break, j) &&
                text(a.paragraphs[i + 1]) == text(b.paragraphs[j]))
                reach(i + 2, d + 1,
                      here + cost(with_break_of(a.paragraphs[i + 1], b.paragraphs[j]), flag(a.blank, i + 1), j), 2);
        }
    if (best[n * w + gone] == NONE) return std::nullopt;
    LinedUp out;
    for (std::size_t i = n, d = gone; i > 0;) {
        const char step = how[i * w + d];
        if (step == 1) {
            ++out.padding_removed;
            --d;
            --i;
        } else if (step == 2) {
            ++out.breaks_moved;
            out.kept.push_back(with_break_of(a.paragraphs[i - 1], b.paragraphs[i - 1 - (d - 1) - 1]));
            --d;
            i -= 2;
        } else {
            out.kept.push_back(a.paragraphs[i - 1]);
            --i;
        }
    }
    std::reverse(out.kept.begin(), out.kept.end());
    return out;
}

}  // namespace

namespace {

// `b` without the paragraphs of only a picture that `a` has none of before
// the same paragraph (read by its text), as many as `b` holds beyond `a`,
// and without the caption lines taken out of a picture's text box into
// the text with it (a line of `a`'s text boxes that `a`'s body does not
// hold), each counted in `out`.
DrawnProps without_pictures_set_apart(const DrawnProps& a, const DrawnProps& b, std::map<std::string, int>& out) {
    const auto flag = [](const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; };
    const auto text_at = [](const DrawnProps& d, std::size_t i) {
        const auto it = d.paragraphs[i].find("text");
        return it == d.paragraphs[i].end() ? std::string() : it->second;
    };
    std::vector<bool> unboxed(b.paragraphs.size(), false);
    std::size_t taken_out = 0;
    if (!a.boxed_texts.empty()) {
        std::multiset<std::string> in_body, boxed(a.boxed_texts.begin(), a.boxed_texts.end());
        for (std::size_t i = 0; i < a.paragraphs.size(); ++i) in_body.insert(text_at(a, i));
        for (std::size_t j = 0; j < b.paragraphs.size(); ++j) {
            const std::string t = text_at(b, j);
            if (t.empty()) continue;
            if (const auto at = in_body.find(t); at != in_body.end()) {
                in_body.erase(at);
                continue;
            }
            if (const auto at = boxed.find(t); at != boxed.end()) {
                boxed.erase(at);
                unboxed[j] = true;
                ++taken_out;
            }
        }
    }
    // The text of the next paragraph with any, past empty ones (which the
    // copy may have taken out).
    const auto next_text = [](const DrawnProps& d, std::size_t i) {
        for (std::size_t k = i + 1; k < d.paragraphs.size(); ++k) {
            const auto it = d.paragraphs[k].find("text");
            if (it != d.paragraphs[k].end() && !it->second.empty()) return it->second;
        }
        return std::string("\x01end");
    };
    std::multiset<std::string> before_in_a;
    for (std::size_t i = 0; i < a.paragraphs.size(); ++i)
        if (flag(a.picture_only, i)) before_in_a.insert(next_text(a, i));
    // Only as many as the copy holds beyond the paper.
    std::size_t extra = 0;
    for (std::size_t j = 0; j < b.paragraphs.size(); ++j) extra += flag(b.picture_only, j) ? 1 : 0;
    if (extra <= before_in_a.size() && taken_out == 0) return b;
    extra = extra > before_in_a.size() ? extra - before_in_a.size() : 0;
    out["picture_apart"] += static_cast<int>(taken_out);
    DrawnProps kept = b;
    kept.paragraphs.clear();
    kept.padding.clear();
    kept.lone_break.clear();
    kept.lone_section_end.clear();
    kept.blank.clear();
    kept.picture_only.clear();
    for (std::size_t j = 0; j < b.paragraphs.size(); ++j) {
        if (unboxed[j]) continue;
        if (flag(b.picture_only, j)) {
            const auto it = before_in_a.find(next_text(b, j));
            if (it == before_in_a.end() && extra > 0) {
                ++out["picture_apart"];
                --extra;
                continue;
            }
            if (it != before_in_a.end()) before_in_a.erase(it);
        }
        kept.paragraphs.push_back(b.paragraphs[j]);
        kept.padding.push_back(flag(b.padding, j));
        kept.lone_break.push_back(flag(b.lone_break, j));
        kept.lone_section_end.push_back(flag(b.lone_section_end, j));
        kept.blank.push_back(flag(b.blank, j));
        kept.picture_only.push_back(flag(b.picture_only, j));
    }
    return kept;
}

}  // namespace

std::map<std::string, int> drawn_differences(const DrawnProps& a, const DrawnProps& copy) {
    std::map<std::string, int> out;
    const DrawnProps b = without_pictures_set_apart(a, copy, out);
    auto compare = [&](const std::vector<std::map<std::string, std::string>>& x,
                       const std::vector<std::map<std::string, std::string>>& y) {
        const std::size_t n = std::max(x.size(), y.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto* l = i < x.size() ? &x[i] : nullptr;
            const auto* r = i < y.size() ? &y[i] : nullptr;
            for (const auto& [prop, value] : l ? *l : *r) {
                const bool same = l && r && r->count(prop) && r->at(prop) == value;
                if (!same) ++out[prop];
            }
        }
    };
    // The body's paragraphs side by side, past those the copy took out.
    std::optional<LinedUp> lined_up = kept_past_padding(a, b);
    if (lined_up && lined_up->padding_removed > 0) out["empty_removed"] += lined_up->padding_removed;
    if (lined_up && lined_up->breaks_moved > 0) out["break_moved"] += lined_up->breaks_moved;
    // A copy that holds other paragraphs than the paper's: each run of
    // padding the copy no longer has is passed over where the copy goes on
    // with what stood under it.
    std::vector<ParaProps> kept = lined_up ? std::move(lined_up->kept) : std::vector<ParaProps>();
    const auto flag = [](const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; };
    const auto text = [](const std::vector<std::map<std::string, std::string>>& v, std::size_t i) {
        const auto it = v[i].find("text");
        return it == v[i].end() ? std::string() : it->second;
    };
    for (std::size_t i = 0, j = 0; !lined_up && i < a.paragraphs.size();) {
        // A run of padding the copy no longer has, and a page break alone in
        // its paragraph under it that the copy moved onto the text below:
        // the copy goes on with what stood under them (or ends).
        std::size_t k = i;
        while (k < a.paragraphs.size() && flag(a.padding, k)) ++k;
        const bool moved = flag(a.lone_break, k) && k + 1 < a.paragraphs.size() && j < b.paragraphs.size() &&
                           !flag(b.lone_break, j) && text(a.paragraphs, k + 1) == text(b.paragraphs, j);
        if (moved) {
            out["empty_removed"] += static_cast<int>(k - i);
            ++out["break_moved"];
            kept.push_back(with_break_of(a.paragraphs[k + 1], b.paragraphs[j]));
            i = k + 2;
            ++j;
            continue;
        }
        bool gone = k > i && (j >= b.paragraphs.size() ? k == a.paragraphs.size()
                                                       : k < a.paragraphs.size() &&
                                                             text(a.paragraphs, k) == text(b.paragraphs, j));
        // A blank paragraph of the copy is the padding kept, or the blank
        // one under it (an empty paragraph ending a section): the paragraph
        // after it tells, lining up only where the padding is gone.
        if (gone && flag(b.blank, j)) {
            const auto same_after = [&](std::size_t at) {
                return at + 1 < a.paragraphs.size() && j + 1 < b.paragraphs.size() &&
                       text(a.paragraphs, at + 1) == text(b.paragraphs, j + 1);
            };
            gone = same_after(k) && !same_after(i);
        }
        if (gone) {
            out["empty_removed"] += static_cast<int>(k - i);
            i = k;
            continue;
        }
        kept.push_back(a.paragraphs[i]);
        ++i;
        ++j;
    }
    compare(kept, b.paragraphs);
    compare(a.cells, b.cells);
    compare(a.controls, b.controls);
    // Sections of one empty line the copy took out: the rest side by side.
    // Its line stood on the page of the section above, which it now joins:
    // it is drawn otherwise where that section is.
    std::vector<std::map<std::string, std::string>> sections;
    std::vector<std::pair<std::size_t, std::size_t>> joined;  // (taken out, the section above it in `sections`)
    std::size_t extra = a.sections.size() > b.sections.size() ? a.sections.size() - b.sections.size() : 0;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        if (extra > 0 && !sections.empty() && flag(a.empty_sections, i)) {
            --extra;
            joined.emplace_back(i, sections.size() - 1);
            continue;
        }
        sections.push_back(a.sections[i]);
    }
    compare(sections, b.sections);
    for (const auto& [gone, above] : joined)
        for (const auto& [prop, value] : a.sections[gone])
            if (above < b.sections.size() && (!b.sections[above].count(prop) || b.sections[above].at(prop) != value))
                ++out[prop];
    for (const auto& [part, text] : b.header_footer)
        if (auto it = a.header_footer.find(part); it == a.header_footer.end() || it->second != text)
            ++out["header_footer"];
    return out;
}

XmlDrawn xml_drawn(const std::string& docx_path) {
    const std::optional<std::string> transitional = docx::normalize_strict_ooxml(docx_path);
    docx::Document doc = transitional ? docx::Document::open_bytes(*transitional) : docx::Document::open(docx_path);
    XmlDrawn d;
    const std::set<std::string> styles = numbered_styles(doc);
    for (const Element& p : doc.body().descendants(w("p"))) {
        const Element ppr = p.child(w("pPr"));
        if (ppr.child(w("numPr")).child(w("numId"))) {
            d.numbered_paragraphs += numbers(ppr) ? 1 : 0;
            continue;
        }
        if (auto style = ppr.child(w("pStyle")).attr(w("val")); style && styles.count(*style)) ++d.numbered_paragraphs;
    }
    static const Regex margin(R"(^/word/(header|footer)[0-9]*\.xml$)");
    for (docx::Part* part : doc.package().parts())
        if (margin.match(part->name())) d.page_fields[part->name()] = page_fields_in(part->root());
    return d;
}

std::map<std::string, int> xml_differences(const XmlDrawn& original, const XmlDrawn& copy) {
    std::map<std::string, int> out;
    if (const int n = copy.numbered_paragraphs - original.numbered_paragraphs; n != 0)
        out["xml_numbered_paragraphs"] = n;
    int doubled = 0;
    for (const auto& [part, n] : copy.page_fields)
        if (auto it = original.page_fields.find(part); it != original.page_fields.end() && it->second > 0 && n > it->second)
            ++doubled;
    if (doubled) out["xml_page_numbers_doubled"] = doubled;
    return out;
}

}  // namespace mq::cli::testing
