/*
 * Writes direct formatting on one reference entry at a time and reports whether anything changed,
 * so that a caller can count the entries touched. Line spacing is set on the paragraph, font and
 * size on its shown runs, and the space before and after through a separate call. A further test
 * recognises a run that holds only a page break.
 */
#include "engine/fixer/parts/reference_entry.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/run_font.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

// Measured in line multiples: one stored step is 1/240, about 0.0042, so this absorbs
// floating-point error and never hides a real difference.
constexpr double LINE_TOL = 1e-6;

// True when the paragraph's own line spacing is the multiple `line` (in
// 240ths) would store.
bool line_in_place(const docx::Paragraph& para, std::int64_t line) {
    // Spacing that comes only from a style, or is not a multiple, counts as not in place and gets
    // written over.
    const std::optional<docx::LineSpacing> own = own_line_spacing(para);
    if (!own || !own->is_multiple()) return false;
    return std::abs(std::get<double>(own->value) - static_cast<double>(line) / 240.0) <= LINE_TOL;
}

}  // namespace

bool format_reference_entry(const docx::Paragraph& para, std::optional<std::string_view> font,
                            std::optional<double> size_pt, std::optional<double> line_spacing) {
    bool changed = false;
    if (line_spacing) {
        const std::int64_t line = line_240ths(*line_spacing);
        if (!line_in_place(para, line)) {
            // A failed write leaves `changed` as it was, and the font and size are still tried.
            try {
                write_auto_line(para, line);
                changed = true;
            } catch (...) {
            }
        }
    }
    if (font && font->empty()) font.reset();
    if (size_pt && *size_pt == 0) size_pt.reset();
    if (!font && !size_pt) return changed;
    // The runs of a link (a DOI, a URL) take the entry's font and size too.
    std::vector<docx::Run> runs;
    // The runs are collected before the first write, so the walk never runs over elements being
    // changed.
    docx::for_each_shown_run(para.element(), [&](const docx::Element& r) { runs.emplace_back(r, para.part()); });
    for (const docx::Run& run : runs) {
        if (is_comment_run(run)) continue;
        // The call stands left of the ||, since on the right it would be skipped for every run
        // after the first change.
        changed = set_run_font(run, font, size_pt) || changed;
    }
    return changed;
}

// Only presence is tested here, so 0 pt is a value to write, unlike a size of 0 in the function
// above.
bool apply_entry_spacing(const docx::Paragraph& para, std::optional<double> before_pt,
                         std::optional<double> after_pt) {
    bool changed = false;
    if (before_pt) changed = write_one_spacing(para, "space_before", *before_pt) || changed;
    if (after_pt) changed = write_one_spacing(para, "space_after", *after_pt) || changed;
    return changed;
}

bool is_page_break_only(const docx::Run& run) {
    try {
        if (!text::strip(run.text()).empty()) return false;
        bool page_break = false;
        for (const docx::Element& child : run.element().children()) {
            if (child.is(w("rPr"))) continue;
            if (child.is(w("br"))) {
                // A line or column break is tolerated but does not count; at least one break of
                // type "page" is needed for true.
                if (child.attr(w("type")) == "page") page_break = true;
                continue;
            }
            if (child.is(w("tab")) || child.is(w("cr")) || child.is(w("lastRenderedPageBreak")) || child.is(w("t")))
                continue;
            return false;
        }
        return page_break;
    } catch (...) {
        return false;
    }
}

}  // namespace mq::engine::fixer
