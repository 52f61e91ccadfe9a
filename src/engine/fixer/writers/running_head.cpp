#include "engine/fixer/writers/running_head.h"

#include <exception>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/fixer/writers/mla_surname.h"
#include "engine/fixer/writers/page_field.h"
#include "engine/fixer/writers/running_head_text.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::HeaderFooterKind;
using docx::HeaderFooterType;
using docx::w;

std::optional<double> number_of(const Value* v) {
    if (!v || v->is_none()) return std::nullopt;
    if (auto n = v->as_number()) return n;
    if (const std::string* s = v->as_text()) return parse_float(*s);
    return std::nullopt;
}

// Elements that make a header hold something besides empty runs.
bool holds_content(const Element& e) {
    if (e.is(w("t"))) return !text::strip(e.text().value_or("")).empty();
    return e.is(w("fldSimple")) || e.is(w("fldChar")) || e.is(w("instrText")) || e.is(w("drawing")) ||
           e.is(w("pict")) || e.is(w("object")) || e.is(w("txbxContent")) || e.is(w("sym")) ||
           e.is(w("noBreakHyphen")) || (e.local_name() == "AlternateContent");
}

}  // namespace

RunningHeadBand running_head_band(const docx::Document& doc, const TargetProfile& target) {
    RunningHeadBand band;
    if (const Value* family = target.page.find("font_family"); family && family->as_text())
        band.font_family = *family->as_text();
    if (auto size = number_of(target.page.find("font_size_pt")); size && *size != 0) band.font_size_pt = size;
    try {
        const std::vector<docx::Section> sections = doc.sections();
        if (!sections.empty()) {
            const docx::Section& first = sections.front();
            const auto width = first.page_width();
            const auto left = first.left_margin();
            const auto right = first.right_margin();
            if (width && left && right) band.right_tab = (*width - *left - *right) / docx::EMU_PER_TWIP;
        }
    } catch (const std::exception&) {
        band.right_tab.reset();
    }
    return band;
}

bool header_is_blank(const docx::HeaderFooter& part) {
    for (const Element& e : part.root().self_and_descendants())
        if (holds_content(e)) return false;
    return true;
}

namespace {

std::optional<docx::Emu> band_size(const RunningHeadBand& band) {
    if (!band.font_size_pt) return std::nullopt;
    return static_cast<docx::Emu>(*band.font_size_pt * docx::EMU_PER_PT);
}

// Sets the running head's alignment and, for APA, its one right tab stop.
void lay_out_head_line(docx::Paragraph& para, bool mla, const RunningHeadBand& band) {
    try {
        para.format().set_alignment(mla ? docx::Align::Right : docx::Align::Left);
    } catch (const std::exception&) {
    }
    if (!mla && band.right_tab) {
        try {
            keep_one_right_tab(para, *band.right_tab);
        } catch (const std::exception&) {
        }
    }
}

// The running head put in front of the page field that a header already
// shows alone: the blank runs around the field go, the field stays.
bool head_before_lone_field(docx::Paragraph para, const std::string& text, bool mla, const RunningHeadBand& band) {
    Element p = para.element();
    bool in_field = false;
    Element first_field;
    std::vector<Element> blank_runs;
    for (Element c = p.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("fldSimple"))) {
            if (!first_field) first_field = c;
            continue;
        }
        if (!c.is(w("r"))) continue;
        bool field_here = in_field;
        for (const Element& k : c.children()) {
            if (k.is(w("fldChar"))) {
                field_here = true;
                const auto type = k.attr(w("fldCharType"));
                if (type == "begin") in_field = true;
                else if (type == "end") in_field = false;
            } else if (k.is(w("instrText"))) {
                field_here = true;
            }
        }
        if (field_here) {
            if (!first_field) first_field = c;
        } else {
            blank_runs.push_back(c);
        }
    }
    if (!first_field) return false;
    for (Element& r : blank_runs) r.remove();
    lay_out_head_line(para, mla, band);
    docx::Run head = para.add_run(mla ? text + " " : text + "\t");
    Element head_el = head.element();
    first_field.insert_before(head_el);
    restore_run_fmt(head, band.font_family, band_size(band), std::nullopt);
    return true;
}

// A framed page number keeps its frame; the running head's text goes into
// a free paragraph of the header (or a new one) beside it.
bool head_beside_framed_field(docx::HeaderFooter part, const std::vector<docx::Paragraph>& paras,
                              const std::string& text, bool mla, const RunningHeadBand& band) {
    docx::Paragraph para;
    for (const docx::Paragraph& p : paras)
        if (is_free_paragraph(p) && !locators::para_has_page_field(p)) {
            para = p;
            break;
        }
    if (!para) para = part.add_paragraph();
    if (!para) return false;
    lay_out_head_line(para, mla, band);
    docx::Run head = para.add_run(text);
    restore_run_fmt(head, band.font_family, band_size(band), std::nullopt);
    return true;
}

}  // namespace

bool write_running_head_part(docx::HeaderFooter part, const std::string& text, const std::string& kind,
                             const RunningHeadBand& band) {
    if (text.empty()) return false;
    const bool mla = kind == "mla";
    std::vector<docx::Paragraph> paras;
    bool blank = false;
    std::optional<docx::Paragraph> lone;
    try {
        paras = locators::part_paragraphs(part);
        blank = header_is_blank(part);
        if (!blank) lone = lone_page_number(part);
    } catch (const std::exception&) {
        return false;
    }
    if (!blank) {
        // A header showing only its page number gets the head beside it.
        if (!lone) return false;
        if (is_framed(*lone)) return head_beside_framed_field(part, paras, text, mla, band);
        return head_before_lone_field(*lone, text, mla, band);
    }

    // Never into a frame: its text would sit where the frame is anchored.
    docx::Paragraph para;
    for (const docx::Paragraph& p : paras)
        if (!is_framed(p)) {
            para = p;
            break;
        }
    if (!para) {
        try {
            para = part.add_paragraph();
        } catch (const std::exception&) {
            return false;
        }
        if (!para) return false;
    }
    for (docx::Run& r : para.runs()) {
        try {
            r.element().remove();
        } catch (const std::exception&) {
        }
    }

    lay_out_head_line(para, mla, band);
    docx::Run head = para.add_run(mla ? text + " " : text + "\t");
    restore_run_fmt(head, band.font_family, band_size(band), std::nullopt);
    docx::Run field = write_page_field(para);
    restore_run_fmt(field, band.font_family, band_size(band), std::nullopt);
    return true;
}

namespace {

// The header types of section `index` that the running head goes into: its
// default header unless it inherits the previous one, the first-page one
// when w:titlePg is on, and the even-page one when `even_pages` is on.
std::vector<HeaderFooterType> head_types(const docx::Section& section, std::size_t index, bool even_pages) {
    std::vector<HeaderFooterType> types;
    bool own = true;
    if (index > 0) {
        try {
            own = !section.is_linked_to_previous(HeaderFooterKind::Header, HeaderFooterType::Default);
        } catch (const std::exception&) {
            own = true;
        }
    }
    if (own) types.push_back(HeaderFooterType::Default);
    if (section.different_first_page()) types.push_back(HeaderFooterType::First);
    if (even_pages) types.push_back(HeaderFooterType::Even);
    return types;
}

bool even_headers_on(const docx::Document& doc) {
    try {
        return doc.even_and_odd_headers().value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::Section> sections_of(const docx::Document& doc) {
    try {
        return doc.sections();
    } catch (const std::exception&) {
        return {};
    }
}

// The text and kind the style guide asks for; an empty text when the target
// takes no built-in guide as baseline or the guide has no running head.
RunningHeadResult wanted_head(const docx::Document& doc, const TargetProfile& target, const specs::StyleSpec& spec) {
    if (!specs::spec_is_baseline(target.spec_key) || !spec.running_head) return {};
    return {running_head_text(doc, spec), spec.running_head_kind.empty() ? "apa" : spec.running_head_kind};
}

}  // namespace

std::string running_head_to_write(const docx::Document& doc, const TargetProfile& target,
                                  const specs::StyleSpec& spec) {
    const RunningHeadResult want = wanted_head(doc, target, spec);
    if (want.running_head.empty()) return "";
    const bool even_pages = even_headers_on(doc);
    const std::vector<docx::Section> sections = sections_of(doc);
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const HeaderFooterType type : head_types(sections[i], i, even_pages)) {
            try {
                // A header no section names yet is made blank by the write.
                const docx::HeaderFooter part = sections[i].header_footer(HeaderFooterKind::Header, type);
                if (!part) return want.running_head;
                (void)locators::part_paragraphs(part);
                if (header_is_blank(part) || lone_page_number(part)) return want.running_head;
            } catch (const std::exception&) {
            }
        }
    return "";
}

std::optional<RunningHeadResult> apply_running_head(docx::Document& doc, const TargetProfile& target,
                                                    const specs::StyleSpec& spec) {
    const RunningHeadResult want = wanted_head(doc, target, spec);
    if (want.running_head.empty()) return std::nullopt;

    const RunningHeadBand band = running_head_band(doc, target);
    const bool even_pages = even_headers_on(doc);
    std::vector<docx::Section> sections = sections_of(doc);

    bool wrote = false;
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const HeaderFooterType type : head_types(sections[i], i, even_pages)) {
            try {
                if (write_running_head_part(sections[i].get_or_add_header_footer(HeaderFooterKind::Header, type),
                                            want.running_head, want.kind, band))
                    wrote = true;
            } catch (const std::exception&) {
            }
        }
    if (!wrote) return std::nullopt;
    return want;
}

}  // namespace mq::engine::fixer
