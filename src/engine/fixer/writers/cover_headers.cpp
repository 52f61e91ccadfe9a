/*
 * Keeps header and footer parts shown by opening cover sections apart from those of the text that
 * follows. The cover is measured as the number of sections dropped from the front of the section
 * list, and sections after it that share its parts are handed copies or blank parts. A caller's
 * predicate decides whether a part is going to be written to, so the splitting has to run before
 * that writing. For a cover sharing its section with the text, the first-page parts and w:titlePg
 * do the separating instead.
 */
#include "engine/fixer/writers/cover_headers.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/numbers.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"

namespace mq::engine::fixer {

namespace {

using docx::HeaderFooter;
using docx::HeaderFooterKind;
using docx::HeaderFooterType;

// A failed read gives an empty list, which the callers take as nothing to do.
std::vector<docx::Section> all_sections(const docx::Document& doc) {
    try {
        return doc.sections();
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<HeaderFooterType> shown_types(const docx::Section& section, bool even_pages) {
    // The default type is listed even with w:titlePg on, since pages after the first still show
    // it.
    std::vector<HeaderFooterType> types{HeaderFooterType::Default};
    if (section.different_first_page()) types.push_back(HeaderFooterType::First);
    if (even_pages) types.push_back(HeaderFooterType::Even);
    return types;
}

// Whether the part draws a page number field.
bool draws_page_field(const HeaderFooter& part) {
    if (!part) return false;
    try {
        for (const docx::Paragraph& p : locators::part_paragraphs(part))
            if (locators::para_has_page_field(p)) return true;
        for (const docx::Paragraph& p : locators::header_cell_paragraphs(part))
            if (locators::para_has_page_field(p)) return true;
    } catch (const std::exception&) {
    }
    // A part that throws while being read also ends here and counts as drawing no number.
    return false;
}

}  // namespace

bool first_page_counted_as_zero(const docx::Document& doc) {
    try {
        const std::vector<docx::Section> sections = sections_past_cover_pages(doc);
        if (sections.empty()) return false;
        const docx::Section& first = sections.front();
        if (!first.different_first_page()) return false;
        // Only an explicit start of 0 passes the test below: a missing w:pgNumType, a missing
        // w:start or a start of 1 gives false.
        const std::optional<std::string> start = first.element().child(docx::w("pgNumType")).attr(docx::w("start"));
        const std::optional<std::int64_t> from = start ? parse_int(*start) : std::nullopt;
        if (!from || *from != 0) return false;
        bool numbered = false;
        for (const HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer}) {
            // One numbered first-page part settles the answer at once, while the default parts are
            // gathered over both kinds: a plain header with a numbered footer still gives true.
            if (draws_page_field(first.header_footer(kind, HeaderFooterType::First))) return false;
            numbered = numbered || draws_page_field(first.header_footer(kind, HeaderFooterType::Default));
        }
        return numbered;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::Section> sections_past_cover_pages(const docx::Document& doc) {
    const std::vector<docx::Section> sections = all_sections(doc);
    if (sections.empty()) return sections;
    try {
        return detail::sections_past_cover(doc, sections);
    } catch (const std::exception&) {
        // When the cover cannot be worked out every section is returned, so the count of cover
        // sections comes to 0 and no parts are split.
        return sections;
    }
}

int own_parts_past_cover(docx::Document& doc, HeaderFooterKind kind, bool even_pages,
                         const std::function<bool(const HeaderFooter&)>& would_write) {
    // The sections past the cover are the tail of the full list, so the difference in size is the
    // index of the first of them: 5 sections with 3 past the cover give 2. Without a cover it is
    // 0, which own_parts_from turns away.
    const std::size_t first = all_sections(doc).size() - sections_past_cover_pages(doc).size();
    return own_parts_from(doc, first, kind, even_pages, would_write);
}

int own_parts_from(docx::Document& doc, std::size_t first, HeaderFooterKind kind, bool even_pages,
                   const std::function<bool(const HeaderFooter&)>& would_write) {
    std::vector<docx::Section> sections = all_sections(doc);
    if (first == 0 || first >= sections.size()) return 0;

    // Every part of this kind a cover's section names or shows.
    std::vector<docx::Part*> cover_parts;
    // All three types are gathered whether or not the cover displays them, because a later section
    // may show as its default part one that the cover names under another type.
    for (const HeaderFooterType type :
         {HeaderFooterType::Default, HeaderFooterType::First, HeaderFooterType::Even}) {
        const std::vector<HeaderFooter> shown = docx::shown_header_footers(sections, kind, type);
        for (std::size_t i = 0; i < first && i < shown.size(); ++i)
            if (shown[i]) cover_parts.push_back(shown[i].part());
    }
    // Pairs each cover part with the copy made of it. Two later sections showing the same cover
    // header thus end up on one shared copy, and `made` rises by 1, not 2.
    std::vector<std::pair<docx::Part*, HeaderFooter>> copies;
    int made = 0;
    for (std::size_t i = first; i < sections.size(); ++i) {
        docx::Section& section = sections[i];
        for (const HeaderFooterType type : shown_types(section, even_pages)) {
            try {
                // Read inside the loop, because sections handled earlier may have been given parts
                // by now.
                const HeaderFooter part = section.header_footer(kind, type);
                const bool cover_part = part && std::find(cover_parts.begin(), cover_parts.end(),
                                                          part.part()) != cover_parts.end();
                // A part no cover uses is skipped without asking `would_write`. The predicate does
                // see an empty handle when the section shows no part, so it must accept one.
                if ((part && !cover_part) || !would_write(part)) continue;
                if (!part) {
                    if (section.add_own_header_footer(kind, type)) ++made;
                    continue;
                }
                auto copy = std::find_if(copies.begin(), copies.end(),
                                         [&](const auto& c) { return c.first == part.part(); });
                if (copy != copies.end()) {
                    // Pointing a section at an existing copy makes no new part, so it is not
                    // counted.
                    section.set_own_header_footer(kind, type, copy->second);
                } else if (HeaderFooter own = section.add_header_footer_copy(kind, type, part)) {
                    copies.emplace_back(part.part(), own);
                    ++made;
                }
            } catch (const std::exception&) {
                // this part stays as it is; the writer passes over what it cannot own
            }
        }
    }
    return made;
}

bool give_cover_its_first_page(docx::Document& doc) {
    // Asked first because a title page counted as 0 already has w:titlePg on and an unnumbered
    // first page, so nothing needs writing.
    if (first_page_counted_as_zero(doc)) return true;
    if (!detail::cover_is_first_page(doc)) return false;
    std::vector<docx::Section> sections = all_sections(doc);
    if (sections.empty()) return false;
    docx::Section& first = sections.front();
    if (first.different_first_page()) return true;
    try {
        // Both kinds are copied before the flag goes on, as turning it on first would leave the
        // cover without its header or footer if a copy failed. A kind the section does not show
        // gets no first-page part.
        for (const HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer})
            if (const HeaderFooter shown = first.header_footer(kind, HeaderFooterType::Default))
                first.add_header_footer_copy(kind, HeaderFooterType::First, shown);
        first.set_title_page(true);
        return true;
    } catch (const std::exception&) {
        // Parts that could not all be made leave w:titlePg off: the page
        // shows its default ones, and the cover is treated as the text.
        return false;
    }
}

}  // namespace mq::engine::fixer
