// Reference formatting: the hanging indent, font, size, line spacing and
// spacing of the reference entries, each the most frequent value over the
// entries (or their runs). An entry whose continuation lines are paragraphs
// of their own draws its hanging indent with them.
//
// Template guidance text left in the reference area gives no font, size or
// spacing sample (it still counts for the hanging indent), and a run whose
// whole text is a short parenthesised label ("(Style Hint)") gives no font
// or size. A run's size is the one Word draws: its own, else its character
// style's, else the entry's style chain's, else the document defaults'.
#include <unordered_set>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/reference_tests.h"
#include "engine/structure/reference_extent.h"

namespace mq::engine::steps {

namespace {

const LazyRegex STYLE_HINT_RE{R"(^\([A-Za-z][A-Za-z ]{0,28}\)$)"};

}  // namespace

void measure_reference_format(DocumentProfile& prof, const ReferenceList& refs, const BaseStyle& base,
                              StyleCache& styles) {
    if (refs.ref_indices.empty()) return;
    const auto& paras = refs.paras;

    // An entry without a hanging indent of its own may draw one with the
    // continuation paragraphs under it.
    Tally<double> hangs;
    const std::unordered_set<int> entries(refs.ref_indices.begin(), refs.ref_indices.end());
    for (int i : refs.ref_indices) {
        const auto at = static_cast<std::size_t>(i);
        const auto fli = formatting::inch(formatting::effective_first_line_indent(paras.at(at)));
        double hang = fli && *fli < 0 ? round_to(-*fli, 3) : 0.0;
        std::size_t next = at + 1;
        while (next < paras.size() && refs.trimmed(next).empty()) ++next;
        if (hang == 0.0 && next < paras.size() && !entries.count(static_cast<int>(next)) &&
            structure::continues_entry(paras[at], paras[next]))
            hang = round_to(formatting::inch(structure::drawn_hanging(paras[at], paras[next])).value_or(0.0), 3);
        hangs.add(hang);
    }
    prof.reference_hanging_indent_in = hangs.most_common();

    std::vector<int> real;
    for (int i : refs.ref_indices)
        if (locators::is_real_ref_entry(paras, i)) real.push_back(i);

    Tally<std::string> fonts;
    Tally<double> sizes;
    Tally<double> spacings;
    Tally<double> before;
    Tally<double> after;
    for (int i : real) {
        const docx::Paragraph& para = paras[static_cast<std::size_t>(i)];
        for (const docx::Run& run : para.runs()) {
            const std::string content = text::strip(run.text());
            if (content.empty() || STYLE_HINT_RE->match(content)) continue;
            // A run that names no font for its text shows in the style
            // chain's or the document's; a bare number marker is no evidence.
            std::optional<std::string> font = formatting::ref_entry_font_name(run, base.fonts.theme);
            if (!font && !formatting::is_ref_marker(content))
                font = styles.chain_font_name(para).value_or(base.fonts.default_font.value_or(""));
            if (font && !font->empty()) fonts.add(*font);
            std::optional<double> size = formatting::pt(run.font().size());
            if (!size) size = formatting::character_style_size_pt(run, para);
            if (!size) size = styles.inherited_size_pt(para);
            if (*size != 0.0) sizes.add(*size);
        }
        if (auto spacing = formatting::line_spacing_of_para(para)) spacings.add(round_to(*spacing, 2));
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(para);
        before.add(pair.before);
        after.add(pair.after);
    }
    if (auto v = fonts.most_common()) prof.reference_font_family = *v;
    if (auto v = sizes.most_common()) prof.reference_size_pt = *v;
    if (auto v = spacings.most_common()) prof.reference_line_spacing = *v;
    if (auto v = before.most_common()) prof.reference_space_before_pt = *v;
    if (auto v = after.most_common()) prof.reference_space_after_pt = *v;
}

}  // namespace mq::engine::steps
