#include "engine/locators/page_flow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/section.h"
#include "docx/values.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/typed_running_head.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// Word's single line for the common text fonts, as a multiple of the size.
constexpr double LINE_HEIGHT_FACTOR = 1.15;
// The average advance of a character of running text, as a multiple of the size.
constexpr double CHAR_WIDTH_EM = 0.47;
// Letter with 1-inch margins.
constexpr double DEFAULT_TEXT_HEIGHT_PT = 648.0;
constexpr double DEFAULT_TEXT_WIDTH_PT = 468.0;
// The size of text that writes none anywhere (Word's own default).
constexpr double FALLBACK_SIZE_PT = 11.0;

bool blank(const docx::Paragraph& para) {
    try {
        return text::strip(para.text()).empty();
    } catch (const std::exception&) {
        return true;
    }
}

struct PageBox {
    double height = DEFAULT_TEXT_HEIGHT_PT;
    double width = DEFAULT_TEXT_WIDTH_PT;
};

double pt_of(std::optional<docx::Emu> v, double fallback) {
    return v ? static_cast<double>(*v) / static_cast<double>(docx::EMU_PER_PT) : fallback;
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

std::optional<double> half_points(const Element& rpr) {
    if (auto v = rpr.child(w("sz")).attr(w("val")))
        if (auto n = parse_float(*v); n && *n > 0) return *n / 2.0;
    return std::nullopt;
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
    const double single = size * LINE_HEIGHT_FACTOR;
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

double height_in(const docx::Paragraph& para, double width) {
    const double size = size_of(para);
    const double line = line_height_pt(para, size);
    double lines = 1.0;
    try {
        const auto chars = static_cast<double>(text::length(text::strip(para.text())));
        lines = std::max(1.0, std::ceil(chars * size * CHAR_WIDTH_EM / width));
    } catch (const std::exception&) {
    }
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

}  // namespace

double shared_space_pt(const docx::Paragraph& above, const docx::Paragraph& below) {
    const DrawnSpacing a = drawn_spacing(above);
    const DrawnSpacing b = drawn_spacing(below);
    const bool once = a.auto_after || b.auto_before || draws_shared_space_once(below);
    return once ? std::min(a.after, b.before) : 0.0;
}

double estimated_run_pt(const std::vector<docx::Paragraph>& paras, std::size_t from, std::size_t to) {
    to = std::min(to, paras.size());
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k) {
        sum += estimated_height_pt(paras[k]);
        if (k > from) sum -= shared_space_pt(paras[k - 1], paras[k]);
    }
    return sum;
}

namespace {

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

bool keeps_with_next(const docx::Paragraph& para) { return paragraph_on_off(para, "keepNext"); }

bool hard_start(const std::vector<docx::Paragraph>& paras, std::size_t k) {
    if (breaks_page_before(paras[k]) || para_starts_with_page_break(paras[k])) return true;
    return k > 0 && breaks_page_after(paras[k - 1]);
}

}  // namespace

Element section_properties_of(const docx::Paragraph& para) {
    for (Element e = para.element(); e; e = e.next_sibling()) {
        if (e.is(w("sectPr"))) return e;
        if (e.is(w("p")))
            if (Element s = e.child(w("pPr")).child(w("sectPr"))) return s;
    }
    return {};
}

bool ends_section_on_new_page(const docx::Paragraph& para) {
    try {
        Element own = para.element().child(w("pPr")).child(w("sectPr"));
        if (!own) return false;
        Element following;
        for (Element e = para.element().next_sibling(); e && !following; e = e.next_sibling()) {
            if (e.is(w("sectPr"))) following = e;
            else if (e.is(w("p"))) following = e.child(w("pPr")).child(w("sectPr"));
        }
        if (!following) return false;
        const std::optional<std::string> type = following.child(w("type")).attr(w("val"));
        return !type || *type == "nextPage" || *type == "evenPage" || *type == "oddPage";
    } catch (const std::exception&) {
        return false;
    }
}

bool starts_section_on_new_page(const docx::Paragraph& para) {
    try {
        Element prev = para.element().previous_sibling();
        while (prev && !prev.is(w("p")) && !prev.is(w("tbl"))) prev = prev.previous_sibling();
        if (!prev || !prev.is(w("p"))) return false;
        return ends_section_on_new_page(docx::Paragraph(prev, para.part()));
    } catch (const std::exception&) {
        return false;
    }
}

bool breaks_page_before(const docx::Paragraph& para) { return page_break_before_in_effect(para); }

bool breaks_page_after(const docx::Paragraph& para) {
    return para_breaks_page_after_its_text(para) || ends_section_on_new_page(para);
}

double estimated_height_pt(const docx::Paragraph& para) { return height_in(para, page_box(para).width); }

double text_height_pt(const docx::Paragraph& para) { return page_box(para).height; }

std::optional<double> empty_lead_pt(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i == 0 || i >= paras.size()) return std::nullopt;
    if (breaks_page_before(paras[i]) || para_starts_with_page_break(paras[i])) return std::nullopt;
    std::size_t first = i;
    while (first > 0 && blank(paras[first - 1]) && !hard_start(paras, first)) --first;
    if (first == i || (first > 0 && !hard_start(paras, first))) return std::nullopt;
    const double width = page_box(paras[i]).width;
    double lead = 0.0;
    for (std::size_t k = first; k < i; ++k) lead += height_in(paras[k], width);
    // The title's own space before is the caller's: only the space the
    // empty paragraphs share among themselves is drawn once.
    for (std::size_t k = first; k + 1 < i; ++k) lead -= shared_space_pt(paras[k], paras[k + 1]);
    return lead;
}

std::size_t next_text_paragraph(const std::vector<docx::Paragraph>& paras, std::size_t from) {
    while (from < paras.size() && blank(paras[from])) ++from;
    return from;
}

namespace {

// The most headings read as heading the paragraph under them at a page's
// top: a title over a heading, a chapter's number over its name.
constexpr int HEADINGS_OVER_A_PAGE_TOP = 2;

// A running head typed at a page's top over `heading`: one that a header
// of its section shows, or a line that repeats the heading's own words (a
// converted page's header line, "ABSTRACT" over "Abstract").
bool running_head_over(const docx::Paragraph& line, const docx::Paragraph& heading) {
    if (is_typed_running_head(line)) return true;
    try {
        const auto words = [](const docx::Paragraph& p) { return text::lower(text::join(text::split(p.text()), " ")); };
        const std::string own = words(line);
        return !own.empty() && text::length(own) <= 100 && own == words(heading);
    } catch (const std::exception&) {
        return false;
    }
}

// The nearest paragraph with text above `i`, or none.
std::optional<std::size_t> text_above(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    std::size_t above = i;
    while (above > 0 && blank(paras[above - 1])) --above;
    if (above == 0) return std::nullopt;
    return above - 1;
}

// With `gap` false the estimated flow counts even where no empty
// paragraph stands between the text above and `i`.
bool starts_by_flow(const std::vector<docx::Paragraph>& paras, std::size_t i, bool estimate, bool gap = true) {
    if (breaks_page_before(paras[i]) || para_starts_with_page_break(paras[i])) return true;
    std::size_t first_empty = i;
    while (first_empty > 0 && blank(paras[first_empty - 1])) --first_empty;
    for (std::size_t k = first_empty > 0 ? first_empty - 1 : 0; k < i; ++k) {
        if (breaks_page_after(paras[k])) return true;
        if (k >= first_empty && breaks_page_before(paras[k])) return true;  // an empty paragraph on the new page
    }
    // Nothing pushes, or nothing above to push from: text that merely runs
    // over the page is left alone, since an edit above moves it.
    if (!estimate || (gap && first_empty == i) || first_empty == 0) return false;

    // The flow from the last certain page start down to `i`.
    std::size_t start = first_empty - 1;
    while (start > 0 && !hard_start(paras, start)) --start;
    const PageBox box = page_box(paras[i]);
    double y = 0.0;
    int page = 0, text_page = 0;
    for (std::size_t k = start; k < i; ++k) {
        double h = height_in(paras[k], box.width);
        if (y > 0.0 && k > start) h -= shared_space_pt(paras[k - 1], paras[k]);
        if (y > 0.0 && y + h > box.height) {
            if (blank(paras[k]) || h <= box.height / 4) {
                ++page;
                y = h;
            } else {
                y += h;
                while (y > box.height) y -= box.height, ++page;
            }
        } else {
            y += h;
        }
        if (k + 1 == first_empty) text_page = page;
    }
    // What must fit below the text above: the first line, or a heading
    // kept with the next paragraph together with two of its lines.
    double need = line_height_pt(paras[i], size_of(paras[i]));
    if (keeps_with_next(paras[i]) && i + 1 < paras.size())
        need = height_in(paras[i], box.width) + 2 * line_height_pt(paras[i + 1], size_of(paras[i + 1]));
    if (y > 0.0 && y + need > box.height) ++page;
    return page > text_page;
}

}  // namespace

bool heads_the_next(const docx::Paragraph& para) {
    try {
        return !blank(para) && formatting::is_heading(para) && !formatting::is_text_in_heading_style(para) &&
               !is_caption_paragraph(para);
    } catch (const std::exception&) {
        return false;
    }
}

bool starts_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool estimate) {
    if (i >= paras.size()) return false;
    if (starts_by_flow(paras, i, estimate)) return true;
    // The page's content begins above it: with the headings that head a
    // heading, under a running head typed at its top.
    const bool heading = heads_the_next(paras[i]);
    std::size_t at = i;
    for (int headings = 0;; ++headings) {
        std::optional<std::size_t> above = text_above(paras, at);
        if (!above) return false;
        if (running_head_over(paras[*above], paras[i])) return starts_by_flow(paras, *above, estimate);
        if (!heading || headings == HEADINGS_OVER_A_PAGE_TOP || !heads_the_next(paras[*above])) return false;
        if (starts_by_flow(paras, *above, estimate)) return true;
        at = *above;
    }
}

bool starts_new_page_after_block(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i >= paras.size()) return false;
    return starts_new_page(paras, i) || starts_by_flow(paras, i, true, false);
}

bool block_page_ends_at_written_break(const std::vector<docx::Paragraph>& paras, std::size_t last) {
    // A note's closing lines: a paragraph or two of a few lines each,
    // among empty ones.
    constexpr std::size_t MOST_PARAGRAPHS = 8;
    constexpr std::size_t MOST_WITH_TEXT = 2;
    constexpr std::size_t MOST_CHARS = 400;
    std::size_t with_text = 0;
    for (std::size_t j = last + 1; j < paras.size() && j <= last + MOST_PARAGRAPHS; ++j) {
        if (starts_new_page(paras, j, false)) return with_text > 0;
        if (blank(paras[j])) continue;
        try {
            if (formatting::heading_level(paras[j]) || heads_the_next(paras[j]) ||
                text::length(text::strip(paras[j].text())) > MOST_CHARS || ++with_text > MOST_WITH_TEXT)
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::size_t page_top_for(const std::vector<docx::Paragraph>& paras, std::size_t i, std::size_t floor) {
    if (i >= paras.size()) return i;
    const bool heading = heads_the_next(paras[i]);
    std::size_t top = i;
    for (int headings = 0; headings < HEADINGS_OVER_A_PAGE_TOP; ++headings) {
        std::optional<std::size_t> above = text_above(paras, top);
        if (!above || *above < floor || !text_above(paras, *above)) break;
        if (running_head_over(paras[*above], paras[i])) return *above;
        if (!heading || !heads_the_next(paras[*above])) break;
        top = *above;
    }
    if (top == i) return i;
    // A running head typed over the headings begins the page.
    std::optional<std::size_t> above = text_above(paras, top);
    if (above && *above >= floor && text_above(paras, *above) && running_head_over(paras[*above], paras[i])) return *above;
    return top;
}

}  // namespace mq::engine::locators
