#include "engine/locators/page_heights.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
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
double size_of(const docx::Paragraph& para) {
    try {
        if (blank(para))
            if (auto s = half_points(para.element().child(w("pPr")).child(w("rPr")))) return *s;
        if (auto s = formatting::font_size_hint(para)) return *s;
        Element defaults = formatting::detail::styles_of(para).root().child(w("docDefaults"));
        if (auto s = half_points(defaults.child(w("rPrDefault")).child(w("rPr")))) return *s;
    } catch (const std::exception&) {
    }
    return FALLBACK_SIZE_PT;
}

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
        for (const Element& run : para.element().children(w("r")))
            for (const Element& drawing : run.children(w("drawing")))
                for (const Element& frame : drawing.children({docx::ns::wp, "inline"}))
                    if (const auto cy = frame.child({docx::ns::wp, "extent"}).attr({"", "cy"}))
                        if (const auto emu = parse_float(*cy); emu && *emu > 0)
                            tallest = std::max(tallest, *emu / static_cast<double>(docx::EMU_PER_PT));
    } catch (const std::exception&) {
    }
    return tallest;
}

double lines_in(const docx::Paragraph& para, double width) {
    try {
        return paragraph_lines(para, text::strip(para.text()), size_of(para), width);
    } catch (const std::exception&) {
        return 1.0;
    }
}

double height_in(const docx::Paragraph& para, double width) {
    const double size = size_of(para);
    const double line = line_height_pt(para, size);
    const double lines = lines_in(para, width);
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

bool keeps_with_next(const docx::Paragraph& para) { return paragraph_on_off(para, "keepNext"); }

}  // namespace detail

}  // namespace mq::engine::locators
