/*
 * Turns indents typed as spaces or tabs into paragraph formatting that accounts for the typing.
 * Each writer measures where the typed characters already take the text, compares that with the
 * wanted place, and writes only on a difference. The tab writers compare lengths rounded to whole
 * twips and report a failure as false.
 */
#include "engine/fixer/writers/running_text.h"

#include <cstdlib>
#include <exception>
#include <optional>

#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/tab_indent.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

bool drawn_centred_or_right(const docx::Paragraph& para) {
    try {
        const docx::Align a = formatting::effective_alignment(para);
        return a == docx::Align::Center || a == docx::Align::Right;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<docx::Emu> indent_after_typed_spaces(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu spaces = formatting::typed_space_width(para);
    if (spaces == 0) return wanted;
    if (spaces >= wanted) return std::nullopt;
    return wanted - spaces;
}

bool write_leading_tab_stop(const docx::Paragraph& para, docx::Emu wanted) {
    try {
        const docx::Emu at = as_stored_length(wanted);
        if (at <= 0 || formatting::effective_first_line_indent(para).value_or(0) > 0) return false;
        const docx::Emu reach = formatting::leading_tab_reach(para, 0, formatting::default_tab_stop(para));
        if (std::llabs(reach - at) <= docx::EMU_PER_TWIP) return false;
        docx::ParagraphFormat format = para.format();
        // Stops already marked "clear" stay, since they cancel inherited ones. The paragraph's own
        // stops must go first, so that the positions read next are those still in force.
        for (const docx::TabStop& stop : format.tab_stops())
            if (stop.position && *stop.position > 0 && *stop.position < at && stop.alignment != "clear")
                docx::Element(stop.element).remove();
        // For a wanted 457200 EMU, an inherited stop at 228600 would catch the tab first, so it is
        // cleared on this paragraph.
        for (const docx::Emu stop : formatting::tab_stop_positions(para))
            if (stop > 0 && stop < at) format.add_tab_stop(stop, "clear");
        format.add_tab_stop(at, "left");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool write_tab_led_item_indent(const docx::Paragraph& para) {
    try {
        const docx::Emu left = formatting::effective_left_indent(para).value_or(0);
        const docx::Emu start = left + formatting::effective_first_line_indent(para).value_or(0);
        const docx::Emu reach =
            as_stored_length(formatting::leading_tab_reach(para, start, formatting::default_tab_stop(para)));
        if (reach <= start || std::llabs(reach - left) <= docx::EMU_PER_TWIP) return false;
        // With no indents and a tab reaching 457200, left becomes 457200 and first line -457200,
        // so the line still starts at 0.
        const bool wrote_left = write_left_indent(para, reach);
        // The first-line write stands before the || because the reverse order would skip it
        // whenever the left indent was written.
        return write_first_line_indent(para, start - reach) || wrote_left;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::fixer
