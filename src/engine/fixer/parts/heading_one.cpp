#include "engine/fixer/parts/heading_one.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/fixer/parts/heading_runs.h"
#include "engine/fixer/parts/page_breaks.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/run_font.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/drawn_alignment.h"
#include "engine/formatting/units_align.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"

namespace mq::engine::fixer {

namespace {

template <class F>
bool ignoring_failure(F&& step) {
    try {
        return step();
    } catch (...) {
        return false;
    }
}

bool write_indent(const docx::Paragraph& para, const specs::HeadingLevelFormat& f) {
    if (f.indent_in) return write_first_line_indent(para, wanted_in(*f.indent_in));
    // Without an amount only whether the first line is drawn indented is
    // ruled.
    const auto drawn_indented = [&] { return formatting::effective_first_line_indent(para).value_or(0) > 0; };
    if (f.indent) {
        if (drawn_indented()) return false;
        return write_first_line_indent(para, docx::EMU_PER_INCH / 2);
    }
    bool changed = false;
    if (const std::optional<docx::Emu> own = own_first_line_indent(para); own && *own != 0) {
        para.format().set_first_line_indent(std::nullopt);
        changed = true;
    }
    // Where the style or the document default indents the first line, an
    // own 0 holds the heading flush left.
    if (drawn_indented()) changed = write_first_line_indent(para, 0) || changed;
    return changed;
}

bool write_page_break(const docx::Paragraph& para, bool want) { return write_new_page(para, want); }

bool write_line_spacing(const docx::Paragraph& para, double want) {
    const std::int64_t line = line_240ths(want);
    if (const std::optional<docx::LineSpacing> own = own_line_spacing(para);
        own && own->rule == docx::LineRule::Auto && own->is_multiple() &&
        std::llround(std::get<double>(own->value) * 240.0) == line)
        return false;
    write_auto_line(para, line);
    return true;
}

bool write_small_caps(const docx::Run& run, bool want) {
    if (run.font().small_caps() == want) return false;
    docx::FontView(run.element()).set_small_caps(want);
    return true;
}

// Bold, italic, small capitals, font and size of the heading on `runs`; a
// note callout keeps its own look.
bool format_runs(const std::vector<docx::Run>& runs, const specs::HeadingLevelFormat& f) {
    std::optional<std::string_view> font;
    if (f.font_family && !f.font_family->empty()) font = *f.font_family;
    std::optional<double> size;
    if (f.size_pt && *f.size_pt != 0.0) size = *f.size_pt;
    bool changed = false;
    for (const docx::Run& run : runs) {
        if (is_comment_run(run) || is_note_callout_run(run)) continue;
        changed = apply_tri_state(run, "bold", f.bold) || changed;
        // The guide's italic is for Latin type: CJK characters stay upright
        // (their fonts have no italic, and a slant drawn on them misreads).
        const bool upright = f.italic == true && formatting::has_east_asian(run.text());
        if (!upright) changed = apply_tri_state(run, "italic", f.italic) || changed;
        if (f.small_caps) changed = ignoring_failure([&] { return write_small_caps(run, *f.small_caps); }) || changed;
        if (font || size) changed = set_run_font(run, font, size) || changed;
    }
    return changed;
}

}  // namespace

bool format_run_in_opening(const docx::Paragraph& para, const specs::HeadingLevelFormat& f, std::size_t count) {
    std::vector<docx::Run> runs = para.runs();
    runs.resize(std::min(count, runs.size()));
    return format_runs(runs, f);
}

bool format_run_in_runs(const std::vector<docx::Run>& runs, const specs::HeadingLevelFormat& f) {
    return format_runs(runs, f);
}

bool format_heading_one(const docx::Paragraph& para, const specs::HeadingLevelFormat& f) {
    bool changed = false;
    // A heading its indent already draws centred stays as the author set it:
    // centred on top of that indent, its text would move off the middle.
    const bool centred_by_indent = f.alignment == "center" && formatting::effective_para_alignment(para) != "center" &&
                                   formatting::drawn_para_alignment(para) == "center";
    if (f.alignment && !f.alignment->empty() && !centred_by_indent)
        changed = set_para_align(para, *f.alignment) || changed;
    changed = ignoring_failure([&] { return write_indent(para, f); }) || changed;
    changed = format_runs(para.runs(), f) || changed;
    // A heading standing on its own line keeps its words: the end mark of a
    // run-in level belongs before the text it runs into, and there is none.

    if (f.page_break_before)
        changed = ignoring_failure([&] { return write_page_break(para, *f.page_break_before); }) || changed;
    if (f.space_before_pt)
        changed = ignoring_failure([&] { return write_one_spacing(para, "space_before", *f.space_before_pt); }) ||
                  changed;
    if (f.space_after_pt)
        changed =
            ignoring_failure([&] { return write_one_spacing(para, "space_after", *f.space_after_pt); }) || changed;
    if (f.line_spacing)
        changed = ignoring_failure([&] { return write_line_spacing(para, *f.line_spacing); }) || changed;
    return changed;
}

}  // namespace mq::engine::fixer
