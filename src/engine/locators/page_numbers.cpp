#include "engine/locators/page_numbers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"
#include "engine/locators/text_widths.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// The w:tab stops of an element's own w:pPr/w:tabs (a w:p or a w:style).
void tabs_in(const Element& owner, std::vector<Element>& out) {
    try {
        for (const Element& tab : owner.child(w("pPr")).child(w("tabs")).children(w("tab"))) out.push_back(tab);
    } catch (const std::exception&) {
    }
}

bool has_right_tab_stop(const docx::Paragraph& para) {
    std::vector<Element> stops;
    tabs_in(para.element(), stops);
    try {
        if (para.part()) {
            docx::Styles styles(docx::styles_root(para.part()->package()));
            for (const docx::Style& s : styles.chain(para.style())) tabs_in(s.element(), stops);
        }
    } catch (const std::exception&) {
        // The stops found so far stand.
    }
    for (const Element& stop : stops)
        if (stop.attr(w("val")) == "right") return true;
    return false;
}

std::vector<docx::Paragraph> listable_paragraphs(const RenderedPart& rp, bool& ok) {
    try {
        ok = true;
        return part_paragraphs(rp.part);
    } catch (const std::exception&) {
        ok = false;
        return {};
    }
}

}  // namespace

namespace {

// What stands before the paragraph's first field begin: the tabs since the
// last positional tab, that tab's alignment, and the characters of text.
struct BeforeField {
    bool found = false;
    int tabs = 0;
    std::optional<std::string> ptab;
    std::string before_tabs;  // the text before the first of the tabs
    std::string text;
};

BeforeField before_first_field(const docx::Paragraph& para) {
    BeforeField out;
    for (const Element& run : para.element().descendants(w("r"))) {
        for (const Element& child : run.children()) {
            if (child.is(w("tab"))) {
                if (out.tabs == 0) out.before_tabs = out.text;
                ++out.tabs;
            } else if (child.is(w("ptab"))) {
                out.ptab = child.attr(w("alignment")).value_or("left");
                out.tabs = 0;
            } else if (child.is(w("t"))) {
                out.text += child.text().value_or("");
            } else if (child.is(w("fldChar")) && child.attr(w("fldCharType")) == "begin") {
                out.found = true;
                return out;
            }
        }
    }
    return out;
}

// The size of header text that writes none.
constexpr double HEADER_SIZE_PT = 11.0;

// The tabs carry the field past the line's end at the default stops.
bool tabs_overrun(const docx::Paragraph& para, const BeforeField& before, docx::Emu text_width) {
    if (text_width <= 0 || before.tabs == 0) return false;
    double size = HEADER_SIZE_PT;
    try {
        if (auto hint = formatting::font_size_hint(para)) size = *hint;
    } catch (const std::exception&) {
    }
    docx::Emu stop = docx::EMU_PER_INCH / 2;
    try {
        if (para.part()) {
            docx::Package& package = para.part()->package();
            const docx::RelatedPart settings = package.find_related(package.main_part(), docx::reltype::settings);
            if (auto v = settings ? settings.part->root().child(w("defaultTabStop")).attr(w("val")) : std::nullopt)
                if (auto twips = parse_float(*v); twips && *twips > 0)
                    stop = static_cast<docx::Emu>(*twips * static_cast<double>(docx::EMU_PER_TWIP));
        }
    } catch (const std::exception&) {
    }
    // The text before the tabs as wide as its face sets it.
    const double x =
        detail::line_width_pt(para, before.before_tabs, size) * static_cast<double>(docx::EMU_PER_PT);
    const double step = static_cast<double>(stop);
    const double reached = (std::floor(x / step) + static_cast<double>(before.tabs)) * step;
    return reached >= static_cast<double>(text_width);
}

}  // namespace

bool page_field_pushed_right_by_tab(const docx::Paragraph& para, docx::Emu text_width) {
    const BeforeField before = before_first_field(para);
    if (!before.found) return false;
    if (before.tabs >= 1 && has_right_tab_stop(para)) return true;
    return before.tabs >= 2 && !tabs_overrun(para, before, text_width);
}

std::string page_number_alignment(const docx::Paragraph& para, docx::Emu text_width) {
    // A frame places its paragraph itself, against its horizontal anchor
    // (the margins, or the paper's edge when anchored to the page).
    if (const auto x_align = para.element().child(w("pPr")).child(w("framePr")).attr(w("xAlign"))) {
        if (*x_align == "right") return "right";
        if (*x_align == "center") return "center";
        if (*x_align == "left") return "left";
    }
    // A positional tab sets what follows it against the margins.
    if (const BeforeField before = before_first_field(para); before.found && before.ptab && before.tabs == 0) {
        if (*before.ptab == "right" || *before.ptab == "center" || *before.ptab == "left") return *before.ptab;
    }
    std::string word = formatting::effective_para_alignment(para);
    if (word != "right" && page_field_pushed_right_by_tab(para, text_width)) return "right";
    return word;
}

namespace {

// The width between the margins of the section `from`; 0 when unreadable.
docx::Emu text_width_of(const docx::Document& doc, std::size_t from) {
    try {
        const std::vector<docx::Section> sections = doc.sections();
        if (sections.empty()) return 0;
        const docx::Section& s = sections[std::min(from, sections.size() - 1)];
        const docx::Emu width = s.page_width().value_or(12240 * docx::EMU_PER_TWIP) -
                                s.left_margin().value_or(docx::EMU_PER_INCH) -
                                s.right_margin().value_or(docx::EMU_PER_INCH);
        return width > 0 ? width : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

PageNumberInfo read_page_number_info(const docx::Document& doc, std::size_t from) {
    PageNumberInfo info;
    const docx::Emu text_width = text_width_of(doc, from);
    for (const RenderedPart& rp : iter_header_footer_parts(doc, from)) {
        bool ok = false;
        auto paras = listable_paragraphs(rp, ok);
        if (!ok) continue;
        // A field in a layout table's cell is the page number Word shows; a
        // bare number in a cell is table content, not a typed page number.
        for (const docx::Paragraph& para : header_text_paragraphs(rp.part)) {
            if (!para_has_page_field(para)) continue;
            if (!info.has_field || (rp.kind == "header" && info.location != "header")) {
                info.has_field = true;
                info.location = rp.kind;
                info.alignment = page_number_alignment(para, text_width);
            }
        }
        for (const docx::Paragraph& para : paras) {
            if (para_has_page_field(para)) continue;
            std::string field_free = para_text_excl_fields(para);
            if (!detect_static_page_number(field_free)) continue;
            if (!info.has_static) {
                info.has_static = true;
                info.static_text = text::strip(field_free);
            }
            if (!info.has_field && !info.location) {
                info.location = rp.kind;
                info.alignment = formatting::effective_para_alignment(para);
            }
        }
    }
    return info;
}

namespace {

// Whether a header or footer part shows a page number, a field or a typed
// one. An empty handle or an unreadable part shows none.
bool part_shows_page_number(const docx::HeaderFooter& part) {
    if (!part) return false;
    try {
        for (const docx::Paragraph& para : header_text_paragraphs(part))
            if (para_has_page_field(para)) return true;
        for (const docx::Paragraph& para : part_paragraphs(part))
            if (detect_static_page_number(para_text_excl_fields(para))) return true;
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

bool first_page_without_page_number(const docx::Document& doc, std::size_t from) {
    try {
        const std::vector<docx::Section> sections = doc.sections();
        if (from >= sections.size()) return false;
        // The first page shows the section's first-page parts where it has a
        // distinct first page; a first section of its own (a title page set
        // apart by a section break) shows its main parts on every page.
        const bool distinct_first = sections[from].different_first_page();
        if (!distinct_first && from + 1 >= sections.size()) return false;
        const docx::HeaderFooterType type =
            distinct_first ? docx::HeaderFooterType::First : docx::HeaderFooterType::Default;
        for (const docx::HeaderFooterKind kind : {docx::HeaderFooterKind::Header, docx::HeaderFooterKind::Footer}) {
            const std::vector<docx::HeaderFooter> shown = docx::shown_header_footers(sections, kind, type);
            if (from < shown.size() && part_shows_page_number(shown[from])) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> main_header_texts(const docx::Document& doc, std::size_t from) {
    std::vector<std::string> out;
    for (const RenderedPart& rp : iter_header_footer_parts(doc, from)) {
        if (rp.kind != "header" || rp.scope != "main") continue;
        std::vector<docx::Paragraph> paras;
        try {
            paras = header_text_paragraphs(rp.part);
        } catch (const std::exception&) {
            continue;
        }
        std::vector<std::string> texts;
        for (const docx::Paragraph& para : paras) {
            std::string t = para_text_excl_fields(para);
            if (!t.empty()) texts.push_back(std::move(t));
        }
        out.push_back(text::strip(text::join(texts, " ")));
    }
    return out;
}

HeaderFooterInfo read_header_footer_info(const docx::Document& doc, std::size_t from) {
    HeaderFooterInfo out;
    out.section_texts = main_header_texts(doc, from);
    std::vector<std::string> texts;
    for (const std::string& t : out.section_texts)
        if (!t.empty()) texts.push_back(t);
    out.header_text = text::strip(text::join(texts, " "));
    PageNumberInfo info = read_page_number_info(doc, from);
    out.page_number_present = info.present();
    if (out.page_number_present) out.page_number_right_aligned = info.alignment == "right";
    return out;
}

}  // namespace mq::engine::locators
