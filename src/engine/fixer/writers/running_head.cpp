#include "engine/fixer/writers/running_head.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/values.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/fixer/writers/cover_headers.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/fixer/writers/mla_surname.h"
#include "engine/fixer/writers/page_field.h"
#include "engine/fixer/writers/page_number.h"
#include "engine/fixer/writers/running_head_text.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::Part;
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
        if (!sections.empty()) band.right_tab = text_width_twips(sections.front(), gutter_at_top(doc));
    } catch (const std::exception&) {
        band.right_tab.reset();
    }
    return band;
}

std::optional<std::int64_t> text_width_twips(const docx::Section& section, bool gutter_on_top) {
    try {
        const auto width = section.page_width();
        const auto left = section.left_margin();
        const auto right = section.right_margin();
        if (!width || !left || !right) return std::nullopt;
        docx::Emu inner = *width - *left - *right;
        if (!gutter_on_top)
            if (const auto gutter = section.gutter()) inner -= *gutter;
        return inner / docx::EMU_PER_TWIP;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool gutter_at_top(const docx::Document& doc) {
    try {
        return docx::read_on_off(doc.settings_root().child(w("gutterAtTop"))).value_or(false);
    } catch (const std::exception&) {
        return false;
    }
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
std::vector<HeaderFooterType> head_types(const docx::Section& section, std::size_t index, bool even_pages,
                                         bool first_page = true) {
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
    if (first_page && section.different_first_page()) types.push_back(HeaderFooterType::First);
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
    std::vector<docx::Section> sections = sections_past_cover_pages(doc);
    const std::size_t front = unnumbered_front_sections(doc);
    sections.erase(sections.begin(), sections.begin() + static_cast<std::ptrdiff_t>(front));
    const bool cover_first_page =
        front == 0 && (first_page_counted_as_zero(doc) || detail::cover_is_first_page(doc));
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const HeaderFooterType type :
             head_types(sections[i], i, even_pages, i > 0 || !cover_first_page)) {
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

namespace {

bool writable_header(const docx::HeaderFooter& part) {
    try {
        (void)locators::part_paragraphs(part);
        return header_is_blank(part) || lone_page_number(part).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the section shows its header of `type` at all.
bool shows(const docx::Section& section, HeaderFooterType type, bool even_pages) {
    if (type == HeaderFooterType::First) return section.different_first_page();
    if (type == HeaderFooterType::Even) return even_pages;
    return true;
}

// A header part that the head is about to be written into and that sections
// of different text widths show would put the number of some of them short
// of, or past, their right margin: each width past the first that shows the
// part gets a copy of its own, and a later section that only inherited the
// part is pointed back to it. Returns how many headers were added.
int give_each_width_its_header(std::vector<docx::Section>& sections, HeaderFooterType type, bool even_pages,
                               bool gutter_on_top) {
    const std::vector<docx::HeaderFooter> shown =
        docx::shown_header_footers(sections, HeaderFooterKind::Header, type);
    struct Family {
        Part* original;
        std::int64_t width;  // of the first section showing the original
        std::vector<std::pair<std::int64_t, docx::HeaderFooter>> copies;
    };
    std::vector<Family> families;
    std::vector<Part*> passed_over;
    auto family_of = [&](Part* p) -> Family* {
        for (Family& f : families)
            if (f.original == p) return &f;
        return nullptr;
    };
    int own = 0;
    docx::HeaderFooter effective;  // what the section walked last shows now
    for (std::size_t i = 0; i < sections.size(); ++i) {
        docx::Section& section = sections[i];
        const docx::HeaderFooter orig = shown[i];
        const bool has_own = !section.is_linked_to_previous(HeaderFooterKind::Header, type);
        const docx::HeaderFooter now = has_own ? orig : effective;
        // A section that never shows this header passes on what it names.
        docx::HeaderFooter want = now;
        if (orig && shows(section, type, even_pages)) {
            want = orig;
            Part* p = orig.part();
            Family* fam = family_of(p);
            const std::optional<std::int64_t> width = text_width_twips(section, gutter_on_top);
            if (!fam && width && std::find(passed_over.begin(), passed_over.end(), p) == passed_over.end()) {
                if (writable_header(orig)) {
                    families.push_back({p, *width, {}});
                    fam = &families.back();
                } else {
                    passed_over.push_back(p);
                }
            }
            if (fam && width && fam->width != *width) {
                auto it = std::find_if(fam->copies.begin(), fam->copies.end(),
                                       [&](const auto& c) { return c.first == *width; });
                if (it != fam->copies.end()) {
                    want = it->second;
                } else {
                    want = section.add_header_footer_copy(HeaderFooterKind::Header, type, orig);
                    fam->copies.emplace_back(*width, want);
                    ++own;
                }
            }
        }
        if (want.part() != now.part()) section.set_own_header_footer(HeaderFooterKind::Header, type, want);
        effective = want;
    }
    return own;
}

}  // namespace

std::optional<RunningHeadResult> apply_running_head(docx::Document& doc, const TargetProfile& target,
                                                    const specs::StyleSpec& spec) {
    RunningHeadResult want = wanted_head(doc, target, spec);
    if (want.running_head.empty()) return std::nullopt;

    const RunningHeadBand band = running_head_band(doc, target);
    const bool even_pages = even_headers_on(doc);
    const bool gutter_on_top = gutter_at_top(doc);
    // The cover, and front matter its author left unnumbered, keep their
    // own headers: the sections past them first get headers of their own
    // where the head would go into theirs.
    std::vector<docx::Section> sections = sections_past_cover_pages(doc);
    const std::size_t covers = doc.sections().size() - sections.size();
    const std::size_t front = unnumbered_front_sections(doc);
    own_parts_from(doc, covers + front, HeaderFooterKind::Header, even_pages,
                   [](const docx::HeaderFooter& part) { return !part || writable_header(part); });
    sections = sections_past_cover_pages(doc);
    sections.erase(sections.begin(), sections.begin() + static_cast<std::ptrdiff_t>(front));
    // A cover sharing its section keeps its page's header where it is
    // exactly the section's distinct first page.
    const bool cover_first_page = front == 0 && give_cover_its_first_page(doc);

    // The APA number sits at a tab stop at the text width, which is each
    // section's own: parts shared across widths are split first. A part no
    // section names yet is made now, so it can be split like the others.
    if (want.kind != "mla" && sections.size() > 1) {
        try {
            for (std::size_t i = 0; i < sections.size(); ++i)
                for (const HeaderFooterType type :
                     head_types(sections[i], i, even_pages, i > 0 || !cover_first_page))
                    (void)sections[i].get_or_add_header_footer(HeaderFooterKind::Header, type);
            for (const HeaderFooterType type : {HeaderFooterType::Default, HeaderFooterType::First,
                                                HeaderFooterType::Even})
                want.own_headers += give_each_width_its_header(sections, type, even_pages, gutter_on_top);
        } catch (const std::exception&) {
        }
    }

    bool wrote = false;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        RunningHeadBand own_band = band;
        if (const auto width = text_width_twips(sections[i], gutter_on_top)) own_band.right_tab = width;
        for (const HeaderFooterType type :
             head_types(sections[i], i, even_pages, i > 0 || !cover_first_page)) {
            try {
                if (write_running_head_part(sections[i].get_or_add_header_footer(HeaderFooterKind::Header, type),
                                            want.running_head, want.kind, own_band))
                    wrote = true;
            } catch (const std::exception&) {
            }
        }
    }
    if (!wrote) return std::nullopt;
    return want;
}

}  // namespace mq::engine::fixer
