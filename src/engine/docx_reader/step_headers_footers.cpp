// Headers, footers and page numbers, and whether the reference list starts
// a new page. The header and footer parts are read as Word renders them
// (the locators decide which parts count and what a page number is), past
// the cover's own sections; the header distance is the first one a section
// past the cover's own states.
#include <exception>

#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/page_numbers.h"

namespace mq::engine::steps {

void measure_headers_footers(docx::Document& doc, const std::vector<docx::Section>& sections,
                             DocumentProfile& prof) {
    // The cover's own sections keep their headers and footers: the fix
    // writes none there, and they are not read.
    std::size_t from = 0;
    try {
        from = sections.size() - detail::sections_past_cover(doc, sections).size();
    } catch (const std::exception&) {
        from = 0;
    }
    locators::HeaderFooterInfo head = locators::read_header_footer_info(doc, from);
    prof.header_text = std::move(head.header_text);
    prof.section_header_texts = std::move(head.section_texts);
    prof.page_number_present = head.page_number_present;
    prof.page_number_right_aligned = head.page_number_right_aligned;

    const PageNumberInfo info = locators::read_page_number_info(doc, from);
    prof.page_number_in = info.location;
    prof.page_number_alignment = info.alignment;
    prof.page_number_is_static = info.has_static && !info.has_field;
    prof.page_number_static_text = info.static_text;
    // A cover that is the first page keeps that page's header and footer.
    prof.page_number_missing_on_first_page = prof.page_number_present &&
                                             locators::first_page_without_page_number(doc, from) &&
                                             !detail::cover_is_first_page(doc);

    try {
        prof.header_distance_in = std::nullopt;
        for (const docx::Section& section : detail::sections_past_cover(doc, sections)) {
            if (auto distance = formatting::inch(section.header_distance())) {
                prof.header_distance_in = distance;
                break;
            }
        }
    } catch (const std::exception&) {
        prof.header_distance_in = std::nullopt;
    }
}

void measure_reference_new_page(DocumentProfile& prof, const ReferenceList& refs) {
    if (!refs.ref_start) {
        prof.reference_new_page = std::nullopt;
        return;
    }
    const auto start = static_cast<std::size_t>(*refs.ref_start);
    try {
        const locators::FlowPlace place = locators::flow_place(refs.paras, start);
        prof.reference_new_page = place == locators::FlowPlace::written;
        prof.reference_page_by_flow = place == locators::FlowPlace::next_page;
        prof.reference_page_unsure = place == locators::FlowPlace::unsure;
    } catch (const std::exception&) {
        prof.reference_new_page = std::nullopt;
        prof.reference_page_by_flow = false;
        prof.reference_page_unsure = false;
    }
}

}  // namespace mq::engine::steps
