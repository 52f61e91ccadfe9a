/*
 * Fills one profile with the double-spaced Letter layout that serves APA-Student and MLA, then
 * overwrites what differs for IEEE-Conference. Any other key silently gets the shared values.
 */
#include "checker_fixtures.h"

namespace mq::engine::fixtures {

DocumentProfile conforming_profile(std::string_view key) {
    DocumentProfile p{};
    p.columns = 1;
    p.paper_size = "Letter";
    p.paper_width_in = 8.5;
    p.paper_height_in = 11.0;
    p.font_family = "Times New Roman";
    p.font_size_pt = 12.0;
    // Kept equal to font_size_by_family's plain counterpart above, since APA judges the size per
    // font.
    p.font_size_by_family["Times New Roman"] = 12.0;
    p.line_spacing = 2.0;
    p.body_alignment = "left";
    p.first_line_indent_in = 0.5;
    p.space_before_pt = 0.0;
    p.space_after_pt = 0.0;
    p.header_distance_in = 0.5;
    p.page_number_present = true;
    p.page_number_in = "header";
    p.page_number_alignment = "right";
    p.reference_new_page = true;
    p.margins["top"] = 1.0;
    p.margins["bottom"] = 1.0;
    p.margins["left"] = 1.0;
    p.margins["right"] = 1.0;
    // The bottom margin of 1.0 and the Letter size are left as they are; this style's expected
    // findings use the same bottom margin.
    if (key == "IEEE-Conference") {
        p.columns = 2;
        p.margins["top"] = 0.75;
        p.margins["left"] = 0.63;
        p.margins["right"] = 0.63;
        p.font_size_pt = 10.0;
        p.font_size_by_family["Times New Roman"] = 10.0;
        p.line_spacing = 1.14;
        p.body_alignment = "justify";
        p.first_line_indent_in = 0.2;
        p.page_number_present = false;
        // Without a page number, place and alignment must be empty too, or the profile would
        // contradict itself.
        p.page_number_in.reset();
        p.page_number_alignment.reset();
    }
    return p;
}

}  // namespace mq::engine::fixtures
