#include "engine/locators/page_heights.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/section.h"
#include "docx/values.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/text_widths.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// The size of text that writes none anywhere (Word's own default).
constexpr double FALLBACK_SIZE_PT = 11.0;

double pt_of(std::optional<docx::Emu> v, double fallback) {
    return v ? static_cast<double>(*v) / static_cast<double>(docx::EMU_PER_PT) : fallback;
}

std::optional<double> half_points(const Element& rpr) {
    if (auto v = rpr.child(w("sz")).attr(w("val")))
        if (auto n = parse_float(*v); n && *n > 0) return *n / 2.0;
    return std::nullopt;
}

// Space before and after as drawn (14 pt on a side spaced automatically),
// and which sides are automatic.
struct DrawnSpacing {
    double before = 0.0;
    double after = 0.0;
    bool auto_before = false;
    bool auto_after = false;
};

DrawnSpacing drawn_spacing(const docx::Paragraph& para) {
    DrawnSpacing out;
    try {
        const formatting::SpacingPair sp = formatting::spacing_pair_of_para(para);
        out.before = sp.before;
        out.after = sp.after;
    } catch (const std::exception&) {
    }
    const formatting::AutoSpacing automatic = formatting::auto_spacing_of_para(para);
    out.auto_before = automatic.before;
    out.auto_after = automatic.after;
    return out;
}

// Whether the document draws the space between two paragraphs once, as
// the larger of the space after the one and before the other: a document
// with settings that do not ask for web-style spacing to be left out
// (w:doNotUseHTMLParagraphAutoSpacing) is drawn so by LibreOffice; one
// without settings adds the two.
bool draws_shared_space_once(const docx::Paragraph& para) {
    try {
        if (!para.part()) return false;
        docx::Package& package = para.part()->package();
        const docx::RelatedPart settings = package.find_related(package.main_part(), docx::reltype::settings);
        if (!settings) return false;
        Element flag = settings.part->root().child(w("compat")).child(w("doNotUseHTMLParagraphAutoSpacing"));
        return !flag || !docx::read_on_off(flag).value_or(true);
    } catch (const std::exception&) {
        return false;
    }
}

// An on/off paragraph property as Word applies it: the paragraph's own,
// else the first style of its chain that writes it; false when none does.
bool paragraph_on_off(const docx::Paragraph& para, std::string_view name) {
    try {
        if (Element own = para.element().child(w("pPr")).child(w(name))) return docx::read_on_off(own).value_or(false);
        for (const docx::Style& style : formatting::detail::style_chain(para))
            if (Element e = style.ppr().child(w(name))) return docx::read_on_off(e).value_or(false);
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

Element section_properties_of(const docx::Paragraph& para) {
    // Every paragraph of a section shares its w:sectPr, so the walk to the
    // section's end answers for each paragraph it passes: asked of every
    // paragraph of a long section, the body is walked once, not once per
    // paragraph. Which w:sectPr follows a paragraph changes only with the
    // body's shape (formatting edits pass over).
    thread_local docx::NodeMemo<_xmlNode*> memo;
    const Element start = para.element();
    const docx::TreeVersion version = start.version_without(docx::format_edit::all);
    const auto key = [&version](const Element& e) { return docx::MemoKey{e.node(), version, nullptr, {}}; };
    std::vector<Element> passed;
    Element found;
    for (Element e = start; e; e = e.next_sibling()) {
        if (e.is(w("sectPr"))) {
            found = e;
            break;
        }
        if (!e.is(w("p"))) continue;
        if (const std::optional<_xmlNode*> known = memo.find(key(e))) {
            found = Element(*known);
            break;
        }
        passed.push_back(e);
        if (Element s = e.child(w("pPr")).child(w("sectPr"))) {
            found = s;
            break;
        }
    }
    for (const Element& p : passed) memo.store(key(p), found.node());
    return found;
}

double shared_space_pt(const docx::Paragraph& above, const docx::Paragraph& below) {
    const DrawnSpacing a = drawn_spacing(above);
    const DrawnSpacing b = drawn_spacing(below);
    const bool once = a.auto_after || b.auto_before || draws_shared_space_once(below);
    return once ? std::min(a.after, b.before) : 0.0;
}

namespace detail {

bool blank(const docx::Paragraph& para) {
    try {
        return text::strip(para.text()).empty();
    } catch (const std::exception&) {
        return true;
    }
}

PageBox page_box(const docx::Paragraph& para) {
    PageBox box;
    try {
        Element s = section_properties_of(para);
        if (!s) return box;
        docx::Section sec(s, nullptr);
        const double h = pt_of(sec.page_height(), 792.0) - pt_of(sec.top_margin(), 72.0) - pt_of(sec.bottom_margin(), 72.0);
        const double wd = pt_of(sec.page_width(), 612.0) - pt_of(sec.left_margin(), 72.0) - pt_of(sec.right_margin(), 72.0);
        if (h > 72.0) box.height = h;
        if (wd > 72.0) box.width = wd;
    } catch (const std::exception&) {
    }
    return box;
}

// The size the paragraph draws its lines at: its text's, the paragraph
// mark's for an empty one, else its style chain's, else the document's.
namespace {

// size_of, for a paragraph whose text is known to be empty or not.
double size_for(const docx::Paragraph& para, bool empty) {
    try {
        if (empty)
            if (auto s = half_points(para.element().child(w("pPr")).child(w("rPr")))) return *s;
        if (auto s = formatting::font_size_hint(para)) return *s;
        Element defaults = formatting::detail::styles_of(para).root().child(w("docDefaults"));
        if (auto s = half_points(defaults.child(w("rPrDefault")).child(w("rPr")))) return *s;
    } catch (const std::exception&) {
    }
    return FALLBACK_SIZE_PT;
}

}  // namespace

double size_of(const docx::Paragraph& para) { return size_for(para, blank(para)); }

double line_height_pt(const docx::Paragraph& para, double size) {
    const double single = size * formatting::SINGLE_LINE_EM;
    try {
        if (auto raw = formatting::raw_line_pt(para); raw && raw->rule && *raw->rule != "auto") {
            if (auto twips = parse_float(raw->line)) {
                const double pt = *twips / 20.0;
                return *raw->rule == "exact" ? pt : std::max(pt, single);
            }
        }
        return single * formatting::line_spacing_of_para(para).value_or(1.0);
    } catch (const std::exception&) {
        return single;
    }
}

// The height of the tallest picture set in the paragraph's lines (a
// DrawingML inline drawing of its own runs), in points; 0 without one.
double tallest_inline_picture_pt(const docx::Paragraph& para) {
    double tallest = 0.0;
    try {
        const auto each = [](const Element& parent, docx::QName name, auto&& visit) {
            for (Element c = parent.first_child(); c; c = c.next_sibling())
                if (c.is(name)) visit(c);
        };
        each(para.element(), w("r"), [&](const Element& run) {
            each(run, w("drawing"), [&](const Element& drawing) {
                each(drawing, {docx::ns::wp, "inline"}, [&](const Element& frame) {
                    if (const auto cy = frame.child({docx::ns::wp, "extent"}).attr({"", "cy"}))
                        if (const auto emu = parse_float(*cy); emu && *emu > 0)
                            tallest = std::max(tallest, *emu / static_cast<double>(docx::EMU_PER_PT));
                });
            });
        });
    } catch (const std::exception&) {
    }
    return tallest;
}

namespace {

double lines_at(const docx::Paragraph& para, double size, double width) {
    try {
        return paragraph_lines(para, text::strip(para.text()), size, width);
    } catch (const std::exception&) {
        return 1.0;
    }
}

}  // namespace

double lines_in(const docx::Paragraph& para, double width) { return lines_at(para, size_of(para), width); }

double height_in(const docx::Paragraph& para, double width) {
    // The text is read once for whether it is empty and for its lines.
    std::optional<std::string> text;
    try {
        text = text::strip(para.text());
    } catch (const std::exception&) {
    }
    const double size = size_for(para, !text || text->empty());
    const double line = line_height_pt(para, size);
    const double lines = text ? paragraph_lines(para, *text, size, width) : 1.0;
    const DrawnSpacing sp = drawn_spacing(para);
    // A picture set in the line makes that line its own height (an exact
    // line height clips it).
    double drawn = lines * line;
    if (const double picture = tallest_inline_picture_pt(para); picture > 0.0) {
        double picture_line = picture;
        try {
            const auto raw = formatting::raw_line_pt(para);
            if (raw && raw->rule && *raw->rule == "exact") picture_line = line;
        } catch (const std::exception&) {
        }
        drawn = std::max(drawn, (lines - 1.0) * line + std::max(line, picture_line));
    }
    return drawn + sp.before + sp.after;
}

namespace {

// Word's cell margins on either side when the table sets none (0.08 inch).
constexpr double CELL_MARGIN_PT = 5.4;
// The narrowest text a cell is read to draw.
constexpr double MIN_CELL_TEXT_PT = 18.0;

double twips_pt(const Element& e, std::string_view attr) {
    if (auto v = e.attr(w(attr)))
        if (auto n = parse_float(*v); n && *n > 0) return *n / 20.0;
    return 0.0;
}

// The lines of a paragraph that stand together at a page's foot: all of
// a paragraph of three lines or fewer, else the two a page may not part
// (Word's widow and orphan control), with the space before.
double paragraph_top_in(const docx::Paragraph& para, double width) {
    const double whole = height_in(para, width);
    const double line = line_height_pt(para, size_of(para));
    const DrawnSpacing sp = drawn_spacing(para);
    if (whole - sp.before - sp.after <= 3 * line + 0.01) return whole;
    return sp.before + 2 * line;
}

// What of the row must stand at a page's foot for the table to begin
// there: the whole row where it may not break across pages (w:cantSplit),
// else the first lines of its cells.
double row_top_in(const Element& tr, docx::Part* part, const std::vector<double>& grid, double width) {
    const bool whole = docx::read_on_off(tr.child(w("trPr")).child(w("cantSplit"))).value_or(false);
    const std::vector<Element> cells = tr.children(w("tc"));
    double tallest = 0.0;
    std::size_t column = 0;
    for (const Element& tc : cells) {
        int span = 1;
        if (auto v = tc.child(w("tcPr")).child(w("gridSpan")).attr(w("val")))
            if (auto n = parse_float(*v); n && *n >= 1) span = static_cast<int>(*n);
        double cell = 0.0;
        for (int k = 0; k < span && column < grid.size(); ++k) cell += grid[column++];
        if (cell <= 0.0) cell = width / static_cast<double>(std::max<std::size_t>(1, cells.size()));
        cell = std::max(MIN_CELL_TEXT_PT, cell - 2 * CELL_MARGIN_PT);
        const std::vector<docx::Paragraph> paras = docx::paragraphs_in(tc, part);
        if (!whole) {
            if (!paras.empty()) tallest = std::max(tallest, paragraph_top_in(paras.front(), cell));
            continue;
        }
        double drawn = 0.0;
        for (std::size_t k = 0; k < paras.size(); ++k) {
            drawn += height_in(paras[k], cell);
            if (k > 0) drawn -= shared_space_pt(paras[k - 1], paras[k]);
        }
        tallest = std::max(tallest, drawn);
    }
    if (!whole) return tallest;
    const Element set = tr.child(w("trPr")).child(w("trHeight"));
    const double at_least = twips_pt(set, "val");
    const std::optional<std::string> rule = set.attr(w("hRule"));
    if (rule && *rule == "exact" && at_least > 0.0) return at_least;
    if (rule && *rule == "auto") return tallest;
    return std::max(tallest, at_least);
}

}  // namespace

double table_top_in(const Element& tbl, docx::Part* part, double width) {
    try {
        if (!tbl || !tbl.is(w("tbl"))) return 0.0;
        const Element first = tbl.child(w("tr"));
        if (!first) return 0.0;
        std::vector<double> grid;
        for (const Element& col : tbl.child(w("tblGrid")).children(w("gridCol")))
            grid.push_back(twips_pt(col, "w"));
        return row_top_in(first, part, grid, width);
    } catch (const std::exception&) {
        return 0.0;
    }
}

bool keeps_with_next(const docx::Paragraph& para) { return paragraph_on_off(para, "keepNext"); }

}  // namespace detail

}  // namespace mq::engine::locators
