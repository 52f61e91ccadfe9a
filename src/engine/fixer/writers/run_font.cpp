#include "engine/fixer/writers/run_font.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"
#include "docx/schema_order.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/math_text.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/text_runs.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

const std::initializer_list<std::string_view> LATIN_SLOTS = {"ascii", "hAnsi", "cs"};
const std::initializer_list<std::string_view> LATIN_THEME_SLOTS = {"asciiTheme", "hAnsiTheme", "cstheme"};
const std::initializer_list<std::string_view> THEME_SLOTS = {"asciiTheme", "hAnsiTheme", "eastAsiaTheme", "cstheme"};

// Writes w:sz when the stored size differs; true when written.
bool write_size(const docx::Run& run, Emu wanted) {
    const Emu stored = as_stored_size(wanted);
    if (own_run_size(run) == stored) return false;
    run.font().set_size_text(std::to_string(half_points(wanted)));
    return true;
}

template <class F>
bool guarded(F&& step) {
    try {
        return step();
    } catch (...) {
        return false;
    }
}

bool has_latin_theme_font(const docx::Element& rfonts) {
    for (std::string_view attr : LATIN_THEME_SLOTS)
        if (rfonts.has_attr(w(attr))) return true;
    return false;
}

// The font a writer gives its runs, with what its writes ask of the name,
// read once for all the runs.
struct TargetFont {
    explicit TargetFont(std::string_view font)
        : name(font), east_asian(formatting::is_east_asian_font(font)), legal(docx::is_xml_legal(font)) {}
    std::string name;
    bool east_asian;
    bool legal;
};

// Writes `name` into the Latin and complex-script slots (w:ascii, w:hAnsi,
// w:cs), and into w:eastAsia too when it is an East Asian font, each only
// when it differs, and drops the theme attributes of the slots written,
// which win over the name of their slot. A failure keeps what was written
// so far.
bool write_slots(const docx::Run& run, const TargetFont& target) {
    const std::string& name = target.name;
    const bool east_asian = target.east_asian;
    bool changed = false;
    try {
        docx::Element rpr = run.font().get_or_add_rpr();
        docx::Element fonts = rpr.child(w("rFonts"));
        // A w:rFonts made here holds no theme attribute to drop.
        const bool fresh = !fonts;
        if (fresh) {
            fonts = rpr.get_or_add(w("rFonts"), docx::order::rpr());
            changed = true;
        }
        if (fonts.set_attrs(docx::ns::w, LATIN_SLOTS, name)) changed = true;
        if (east_asian && fonts.set_attrs(docx::ns::w, {"eastAsia"}, name)) changed = true;
        if (!fresh && fonts.remove_attrs(docx::ns::w, east_asian ? THEME_SLOTS : LATIN_THEME_SLOTS)) changed = true;
    } catch (...) {
    }
    return changed;
}

// The name step, then the slots: a name that is not legal XML text fails
// the name step and the slot writes alike, leaving what the steps left.
bool write_font_slots_stepwise(const docx::Run& run, const TargetFont& target) {
    const bool named = guarded([&] {
        if (own_run_font(run) == target.name) return false;
        run.font().set_name(target.name);
        return true;
    });
    return write_slots(run, target) || named;
}

// With a name that is legal XML text no write can fail, so the name step
// is the slot pass itself.
bool write_font_slots(const docx::Run& run, const TargetFont& target) {
    if (!target.legal) return write_font_slots_stepwise(run, target);
    return write_slots(run, target);
}

// The font a run without one of its own shows in a paragraph (its style
// chain's, else the document default), read the first time a run asks and
// then kept for the paragraph's other runs: the writes to its runs change
// neither the paragraph's style nor the style sheet.
using InheritedFont = formatting::InheritedFontName;

// `font` is nullptr where the run keeps its font.
bool set_one_run(const docx::Run& run, const formatting::DocumentFonts& fonts, InheritedFont& inherited,
                 const TargetFont* font, std::optional<double> size_pt) {
    bool changed = false;
    // Math keeps its own font: an equation's letters drawn in the body
    // font are no longer its letters.
    if (font && !font->name.empty() && formatting::is_math_run(inherited.paragraph(), run, fonts.theme))
        font = nullptr;
    if (font && !font->name.empty()) {
        const std::string& name = font->name;
        // A run without a Latin font of its own that already shows the
        // target (from its character style, its paragraph's style or the
        // document defaults) keeps its w:rPr. An East Asian target also
        // asks for the run's East Asian slot.
        const bool in_place = guarded([&] {
            const docx::Element own = run.rpr().child(w("rFonts"));
            if (formatting::rfonts_name(own, fonts.theme) || has_latin_theme_font(own)) return false;
            if (font->east_asian && own && own.attr(w("eastAsia")) != name) return false;
            if (auto character = formatting::character_style_font_name(inherited.paragraph(), run, fonts.theme))
                return *character == name;
            return inherited.get() == name;
        });
        if (!in_place) changed = write_font_slots(run, *font) || changed;
    }
    if (size_pt) changed = guarded([&] { return write_size(run, wanted_pt(*size_pt)); }) || changed;
    return changed;
}

}  // namespace

bool set_run_font(const docx::Paragraph& para, const docx::Run& run, const formatting::DocumentFonts& fonts,
                  std::optional<std::string_view> font, std::optional<double> size_pt) {
    InheritedFont inherited(para, fonts);
    std::optional<TargetFont> target;
    if (font) target.emplace(*font);
    return set_one_run(run, fonts, inherited, target ? &*target : nullptr, size_pt);
}

bool set_run_font(const docx::Run& run, std::optional<std::string_view> font, std::optional<double> size_pt) {
    const docx::Paragraph para(run.element().parent(), run.part());
    return set_run_font(para, run, formatting::DocumentFonts::of(para), font, size_pt);
}

bool apply_font_and_size(const Map& page, const std::vector<docx::Paragraph>& paras) {
    std::optional<std::string> font;
    if (const Value* v = page.find("font_family"); v && !v->is_none()) font = v->str();
    const std::optional<double> size = required_page_float(page, "font_size_pt");
    if (!font && !size) return false;
    std::optional<TargetFont> target;
    if (font) target.emplace(*font);
    bool changed = false;
    const formatting::DocumentFonts fonts =
        paras.empty() ? formatting::DocumentFonts{} : formatting::DocumentFonts::of(paras.front());
    for (const docx::Paragraph& para : paras) {
        // A wholly bold short line keeps its size where the body size would
        // make it a pseudo heading: the next read would format it as one.
        const std::optional<double> para_size =
            size && formatting::size_would_make_pseudo_heading(para, *size) ? std::nullopt : size;
        bool para_changed = false;
        InheritedFont inherited(para, fonts);
        for (const docx::Run& run : formatting::text_runs(para)) {
            if (is_comment_run(run) || is_note_mark_run(run) || formatting::is_code_run(run, inherited)) continue;
            para_changed = set_one_run(run, fonts, inherited, target ? &*target : nullptr, para_size) || para_changed;
        }
        changed = para_changed || changed;
    }
    return changed;
}

SizeByFontResult apply_size_by_font_family(const std::vector<docx::Paragraph>& paras,
                                           const specs::FontSizeTable& pairs) {
    SizeByFontResult result;
    if (pairs.empty()) return result;
    for (const docx::Paragraph& para : paras) {
        for (const docx::Run& run : para.runs()) {
            if (is_comment_run(run)) continue;
            if (text::strip(run.text()).empty()) continue;
            const std::optional<std::string> name = formatting::run_font_name(run);
            const std::optional<double> size = specs::size_for_font(name, pairs);
            if (!size || *size == 0) continue;
            if (formatting::size_would_make_pseudo_heading(para, *size)) continue;
            try {
                const std::optional<docx::Emu> current = run.font().size();
                // Within 0.01 pt of the size as it will be stored.
                const Emu wanted = wanted_pt(*size);
                const double stored_pt = docx::to_points(as_stored_size(wanted));
                if (current && std::abs(docx::to_points(*current) - stored_pt) <= 0.01 + 1e-9) continue;
                run.font().set_size_text(std::to_string(half_points(wanted)));
            } catch (...) {
                continue;
            }
            ++result.count;
            auto it = result.detail.begin();
            while (it != result.detail.end() && it->first != *name) ++it;
            if (it == result.detail.end())
                result.detail.emplace_back(*name, *size);
            else
                it->second = *size;
        }
    }
    return result;
}

}  // namespace mq::engine::fixer
