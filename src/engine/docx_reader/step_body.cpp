// Body paragraph, table paragraph and font sampling.
//
// Alignment, first-line indent and spacing are counted over the body
// paragraphs as Word renders them (no alignment anywhere counts as "left",
// no indent as 0.0, a first line that begins with typed tabs or spaces as
// indented to where they end, formatting/tab_indent.h; list items, whose hanging indent draws their label,
// the further paragraphs of a list item standing under its text, and
// quotes in a quote style never count for the indents, nor rows that lay out columns with tabs
// or headings typed as plain paragraphs for the first-line indent, nor what
// is not running text (locators/running_text.h: opening lines, typed entries,
// continuations, a minority with a left edge of their own) and captions, as
// the fix writes none of these; they still count for spacing). Paragraphs that carry the
// gap next to a table are left out of the spacing count unless that leaves
// none. Fonts and sizes are counted per run with text: the font Word shows
// (the run's own, else its style chain's, else the document default, theme
// fonts resolved at each place); the run's size,
// else the first size of its style chain, else the document defaults, else
// the word processor's 10 pt. Character styles (w:rStyle) give font and
// size between the run and its paragraph's style. Runs inside tracked
// insertions and inline content controls count like the rest; a run of
// only symbols counts for the size, not the family; code (a monospaced
// font, unless the paper's own text is set in one, or a code style) counts
// for neither. Table cells are counted apart and used only
// when the body gives nothing. Symbol and math fonts count for the family
// only when nothing else is found.
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/run_facts.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/list_continuation.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/quote_style.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/typed_headings.h"
#include "engine/formatting/text_runs.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/captions.h"
#include "engine/locators/front_matter.h"
#include "engine/locators/reference_tests.h"
#include "engine/locators/running_text.h"
#include "engine/samplers/table_cells.h"
#include "engine/samplers/table_gaps.h"

namespace mq::engine::steps {

namespace {

class RunSampler {
public:
    RunSampler(BodySamples& samples, const BaseStyle& base, StyleCache& styles)
        : samples_(samples), base_(base), styles_(styles) {}

    // Counts the font and size of every run of `para` that has text.
    void sample(const docx::Paragraph& para, bool pair_by_family, bool into_body) {
        // What the paragraph's style gives, asked once per paragraph.
        std::optional<std::optional<std::string>> style_font;
        std::optional<double> inherited_size;
        if (into_body && formatting::is_code_paragraph(para, base_.fonts)) return;
        auto count = [&](const docx::Run& run, std::optional<docx::Emu> own_size, auto&& letter_or_digit) {
            std::optional<std::string> font = formatting::run_font_name(run, base_.fonts.theme);
            const CharacterStyle* character = nullptr;  // looked up when the run leaves a value to it
            if (!font) {
                character = &character_style(para, run);
                font = character->font;
            }
            if (!font) {
                if (!style_font) style_font = styles_.chain_font_name(para);
                font = *style_font;
            }
            if (!font) font = base_.fonts.default_font;
            std::optional<double> size;
            if (own_size) size = round_to(docx::to_points(*own_size), 1);
            if (!size) {
                if (!character) character = &character_style(para, run);
                size = character->size;
            }
            if (!size) {
                if (!inherited_size) inherited_size = styles_.inherited_size_pt(para);
                size = inherited_size;
            }
            // Code keeps the font and size its author gave it: neither
            // decides the body's.
            if (into_body) {
                if (formatting::is_code_font(font, para, base_.fonts)) return;
                if (!character) character = &character_style(para, run);
                if (character->code) return;
            }
            // A run of only symbols (an arrow, a check mark, a bullet typed
            // in a symbol font) shows no letter in its font, and code shows
            // its own: neither decides the body font (the body's code has
            // been left out above).
            if (font && letter_or_digit() && (into_body || !formatting::is_code_font(font, para, base_.fonts)))
                (into_body ? samples_.font_counter : samples_.table_font_counter).add(*font);
            if (into_body) {
                samples_.size_counter.add(*size);
                if (!is_symbol(font)) samples_.plain_size_counter.add(*size);
            } else {
                samples_.table_size_counter.add(*size);
            }
            if (pair_by_family && font) samples_.family_size_counter[*font].add(*size);
        };
        // The read's one walk over the paragraph has listed those runs.
        if (const std::vector<ShownRun>* shown = remembered_shown_runs(para)) {
            for (const ShownRun& r : *shown)
                count(docx::Run(r.run, para.part()), r.size, [&] { return r.letter_or_digit; });
            return;
        }
        formatting::for_each_text_run(para, [&](const docx::Run& run) {
            if (!run.has_visible_text()) return;
            std::optional<docx::Emu> own_size;
            try {
                own_size = run.font().size();
            } catch (const std::exception&) {
                own_size.reset();  // an unreadable size counts as none
            }
            count(run, own_size, [&] { return has_letter_or_digit(run.text()); });
        });
    }

private:
    // What a run's character style (w:rStyle) gives its text. Every run with
    // the same style gets the same answer (the style sheet does not change
    // during a read), so it is worked out once per style.
    struct CharacterStyle {
        std::optional<std::string> font;
        std::optional<double> size;
        bool code = false;  // a style for code
    };

    const CharacterStyle& character_style(const docx::Paragraph& para, const docx::Run& run) {
        std::optional<std::string> id;
        try {
            id = run.style_id();
        } catch (const std::exception&) {
            id.reset();  // an unreadable style reference names no style
        }
        if (!id || id->empty()) return no_character_style_;
        auto it = character_.find(*id);
        if (it == character_.end())
            it = character_
                     .emplace(std::move(*id),
                              CharacterStyle{formatting::character_style_font_name(para, run, base_.fonts.theme),
                                             formatting::character_style_size_pt(run, para),
                                             formatting::is_code_character_style(para, run)})
                     .first;
        return it->second;
    }

    bool is_symbol(const std::optional<std::string>& font) {
        if (!font) return false;
        auto it = symbol_.find(*font);
        if (it == symbol_.end()) it = symbol_.emplace(*font, formatting::is_symbol_font(font)).first;
        return it->second;
    }

    BodySamples& samples_;
    const BaseStyle& base_;
    StyleCache& styles_;
    std::unordered_map<std::string, bool> symbol_;
    std::unordered_map<std::string, CharacterStyle> character_;
    const CharacterStyle no_character_style_;
};

// Headings typed as plain paragraphs ("Introduction:" in bold between two
// paragraphs), read as the heading reading reads them, the paper's title
// and the title page setting off a block as running text does. A keywords
// line is none.
std::unordered_set<docx::Element> typed_headings(const DocumentProfile& prof, const ReferenceList& refs) {
    std::unordered_set<docx::Element> out;
    try {
        formatting::ElementSet excluded;
        for (int i : refs.skip)
            if (i >= 0 && static_cast<std::size_t>(i) < refs.paras.size())
                excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
        if (prof.doc_title_index && *prof.doc_title_index >= 0 &&
            static_cast<std::size_t>(*prof.doc_title_index) < refs.paras.size())
            excluded.insert(refs.paras[static_cast<std::size_t>(*prof.doc_title_index)].element());
        for (std::size_t i : formatting::typed_heading_lines(
                 refs.paras, excluded, [&](std::size_t k) -> const std::string& { return refs.trimmed(k); },
                 [&](std::size_t k) { return refs.heading_level(k).has_value(); },
                 [&](std::size_t k) -> const std::string& { return refs.lowered_texts()[k]; }))
            if (!locators::is_keywords_line(refs.paras[i])) out.insert(refs.paras[i].element());
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

void sample_layout(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                   const std::vector<int>& body_paras) {
    std::unordered_set<docx::Element> adjacent;
    try {
        samplers::TableGaps gaps = samplers::table_gap_samples(doc);
        prof.table_gap_samples = std::move(gaps.samples);
        adjacent = std::move(gaps.adjacent);
    } catch (const std::exception&) {
        prof.table_gap_samples = {};
        adjacent.clear();
    }

    Tally<std::string> align_counter;
    // A list item's first line is where Word draws its label, no body
    // indent, and its further paragraphs stand under its text; a block quote in a quote style keeps its own indents; a row
    // laid out with tabs keeps its first line where its tabs need it. None
    // is measured for the body indent: with nothing else left, the indent
    // is not measured at all.
    Tally<double> indent_counter;
    Tally<double> left_counter;
    const docx::Emu tab_stop = formatting::default_tab_stop(doc);
    std::vector<formatting::SpacingPair> spacing_all;
    std::vector<formatting::SpacingPair> spacing_plain;
    const std::vector<bool> continues_list = formatting::list_continuations(refs.paras);
    const std::unordered_set<docx::Element> typed = typed_headings(prof, refs);
    // What is not running text keeps its author's first line, and the body
    // indent writer leaves it so: the paper's opening lines, typed lists of
    // notes or entries, drawings' anchors, drop caps and what they open,
    // captions, a paragraph going on with the sentence above, a short line
    // whose sentence goes on under it, and paragraphs set in further than
    // the body stands.
    const std::vector<bool> entries = locators::typed_entry_lines(refs.paras);
    const std::vector<bool> opening = locators::opening_lines(refs.paras);
    const std::vector<bool> drawn_apart = locators::drawn_apart_lines(refs.paras);
    const std::vector<bool> broken_off = locators::broken_off_lines(refs.paras);
    // The body's edge is read over the paragraphs with text outside the
    // headings and the reference list, as the writer reads it.
    std::vector<docx::Paragraph> text_paras;
    for (std::size_t i = 0; i < refs.paras.size(); ++i)
        if (!refs.trimmed(i).empty() && !refs.heading_level(i) && !refs.skip.count(static_cast<int>(i)))
            text_paras.push_back(refs.at(i));
    const docx::Emu body_left = locators::body_left_indent(text_paras);
    auto running = [&](int i, const docx::Paragraph& p) {
        const std::size_t k = static_cast<std::size_t>(i);
        return !entries[k] && !opening[k] && !drawn_apart[k] && !broken_off[k] && !locators::is_caption_paragraph(p) &&
               !locators::continues_a_sentence(p) && !locators::sets_in_from_the_body(p, body_left);
    };
    for (int i : body_paras) {
        const docx::Paragraph& p = refs.at(static_cast<std::size_t>(i));
        const auto align = formatting::declared_alignment(p);
        const std::optional<std::string> label = align ? formatting::align_word(align) : std::string("left");
        if (label) align_counter.add(*label);
        // A reference entry and the lines under it (the body of a paper that
        // is only its reference list) keep the list's own indents.
        const bool own_indent = formatting::draws_list_label(p) || formatting::is_hanging_entry(p) ||
                                continues_list[static_cast<std::size_t>(i)] || formatting::in_quote_style(p) ||
                                refs.skip.count(i) != 0;
        if (!own_indent && !formatting::lays_out_with_tabs(p) && !typed.count(p.element()) && running(i, p))
            indent_counter.add(
                formatting::inch(
                    formatting::drawn_first_line_indent(p, formatting::effective_first_line_indent(p), tab_stop))
                    .value_or(0.0));
        if (!own_indent) {
            double left = 0.0;  // an unreadable left indent counts as none written
            try {
                left = formatting::inch(formatting::effective_left_indent(p)).value_or(0.0);
            } catch (const std::exception&) {
            }
            left_counter.add(left);
        }
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(p);
        spacing_all.push_back(pair);
        if (!adjacent.count(p.element())) spacing_plain.push_back(pair);
    }
    Tally<double> space_after_counter;
    Tally<double> space_before_counter;
    for (const auto& pair : spacing_plain.empty() ? spacing_all : spacing_plain) {
        space_after_counter.add(pair.after);
        space_before_counter.add(pair.before);
    }
    if (auto v = align_counter.most_common()) prof.body_alignment = *v;
    if (auto v = indent_counter.most_common()) prof.first_line_indent_in = *v;
    if (auto v = left_counter.most_common()) prof.body_left_indent_in = *v;
    if (auto v = space_after_counter.most_common()) prof.space_after_pt = *v;
    if (auto v = space_before_counter.most_common()) prof.space_before_pt = *v;
}

void collect_headings(const ReferenceList& refs, BodySamples& samples, StyleCache& styles) {
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const auto level = refs.drawn_level(i);
        if (!level || refs.trimmed(i).empty()) continue;
        // References or Acknowledgment in the IEEE template's Heading 5 (its
        // note "(Heading 5)" beside it or not) is no fifth level.
        if (detail::names_unnumbered_section(refs.trimmed(i))) continue;
        if (const auto style = styles.style_of(refs.at(i))) {
            samples.heading_styles.push_back(style->name().value_or(""));
        } else {
            samples.heading_styles.push_back("level" + std::to_string(*level));
        }
        samples.heading_levels.insert(*level);
    }
}

void sample_tables(docx::Document& doc, DocumentProfile& prof, RunSampler& runs) {
    int table_count = 0;
    Tally<double> tbl_sb;
    Tally<double> tbl_sa;
    samplers::iter_table_paragraphs(doc, [&](const docx::Paragraph& p) {
        if (detail::trimmed_text(p).empty()) return true;
        ++table_count;
        runs.sample(p, false, false);
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(p);
        tbl_sb.add(pair.before);
        tbl_sa.add(pair.after);
        return true;
    });
    prof.table_paragraph_count = table_count;
    if (auto v = tbl_sb.most_common()) prof.table_space_before_pt = *v;
    if (auto v = tbl_sa.most_common()) prof.table_space_after_pt = *v;
}

}  // namespace

BodySamples sample_body(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                        const std::vector<int>& body_paras, const BaseStyle& base, StyleCache& styles) {
    sample_layout(doc, prof, refs, body_paras);

    BodySamples samples;
    collect_headings(refs, samples, styles);
    RunSampler runs(samples, base, styles);
    for (int i : body_paras) {
        const docx::Paragraph& p = refs.at(static_cast<std::size_t>(i));
        if (auto spacing = formatting::line_spacing_of_para(p)) samples.spacing_samples.push_back(*spacing);
        runs.sample(p, true, true);
    }
    sample_tables(doc, prof, runs);
    return samples;
}

// A font draws a good share of the body when it sets at least a fifth of
// its runs.
constexpr std::size_t BODY_FONT_SHARE_DIVISOR = 5;

void decide_body_fonts(DocumentProfile& prof, const BodySamples& samples) {
    const Tally<std::string>& pool =
        samples.font_counter.empty() ? samples.table_font_counter : samples.font_counter;
    if (!pool.empty()) {
        Tally<std::string> plain;
        for (const auto& [name, count] : pool.entries())
            if (!formatting::is_symbol_font(name)) plain.add(name, count);
        prof.font_family = plain.empty() ? pool.most_common() : plain.most_common();
    }
    if (!samples.family_size_counter.empty()) {
        // A font the body is drawn in: the body's own, or one that sets a
        // good share of its runs. A passage or two set in another font is
        // no body font of the paper.
        std::size_t total = 0;
        for (const auto& [name, sizes] : samples.family_size_counter)
            for (const auto& [size, count] : sizes.entries()) total += count;
        prof.font_size_by_family.clear();
        for (const auto& [name, sizes] : samples.family_size_counter) {
            if (sizes.empty() || formatting::is_symbol_font(name)) continue;
            std::size_t runs = 0;
            for (const auto& [size, count] : sizes.entries()) runs += count;
            if (name != prof.font_family && runs * BODY_FONT_SHARE_DIVISOR < total) continue;
            prof.font_size_by_family[name] = *sizes.most_common();
        }
    }
    const Tally<double>& sizes = !samples.plain_size_counter.empty() ? samples.plain_size_counter
                                 : !samples.size_counter.empty()     ? samples.size_counter
                                                                     : samples.table_size_counter;
    if (auto v = sizes.most_common()) prof.font_size_pt = *v;
    if (!samples.spacing_samples.empty()) {
        Tally<double> rounded;
        for (double s : samples.spacing_samples) rounded.add(round_to(s, 2));
        prof.line_spacing = rounded.most_common();
    }
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (const std::string& name : samples.heading_styles)
        if (seen.insert(name).second) unique.push_back(name);
    prof.heading_styles = std::move(unique);
}

}  // namespace mq::engine::steps
