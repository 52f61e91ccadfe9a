#include "engine/fixer/writers/running_head.h"

#include <exception>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/mla_surname.h"
#include "engine/fixer/writers/page_field.h"
#include "engine/fixer/writers/running_head_text.h"
#include "engine/locators/header_footer_parts.h"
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

bool write_running_head_part(docx::HeaderFooter part, const std::string& text, const std::string& kind,
                             const RunningHeadBand& band) {
    if (text.empty()) return false;
    std::vector<docx::Paragraph> paras;
    try {
        paras = locators::part_paragraphs(part);
        if (!header_is_blank(part)) return false;
    } catch (const std::exception&) {
        return false;
    }

    docx::Paragraph para;
    if (!paras.empty()) {
        para = paras.front();
    } else {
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

    const std::optional<std::string> name = band.font_family;
    std::optional<docx::Emu> size;
    if (band.font_size_pt) size = static_cast<docx::Emu>(*band.font_size_pt * docx::EMU_PER_PT);
    const bool mla = kind == "mla";
    try {
        para.format().set_alignment(mla ? docx::Align::Right : docx::Align::Left);
    } catch (const std::exception&) {
    }
    if (!mla && band.right_tab) {
        try {
            para.format().add_tab_stop(*band.right_tab * docx::EMU_PER_TWIP, "right");
        } catch (const std::exception&) {
        }
    }
    docx::Run head = para.add_run(mla ? text + " " : text + "\t");
    restore_run_fmt(head, name, size, std::nullopt);
    docx::Run field = write_page_field(para);
    restore_run_fmt(field, name, size, std::nullopt);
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
                if (header_is_blank(part)) return want.running_head;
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
