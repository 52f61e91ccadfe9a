// Heading format measurement: how deep the headings go and how each level is
// formatted, taken whole from the first eligible paragraph of that level.
//
// Styled pass: paragraphs with a declared level (style name or outline
// level; headings the page draws alike at one level, as the fix reads them)
// outside the reference list, the title page and the document title, and
// not in a front-matter style. The pseudo pass takes the headings that the
// structural heading map finds by shape among the paragraphs without a
// declared level, as the fix's level map does: beside styled headings it
// gives the levels no style gives; alone, its samples are marked as pseudo. The deepest level counts declared levels only. A paper where
// neither pass finds a heading is searched for lines that may still be
// headings typed as plain paragraphs, so that the check can tell such a
// paper from one whose text runs without sections.
#include <algorithm>
#include <exception>
#include <map>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/reading_basis.h"
#include "engine/formatting/run_in_headings.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/structural_map.h"
#include "engine/formatting/typed_headings.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/reference_tests.h"
#include "engine/locators/title.h"
#include "engine/locators/toc.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/abstract_titles.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::steps {

namespace {

// The heading's format as sampled, its new page read as every new-page
// question reads it: a break the document writes there, from the
// paragraph, its style chain, a typed break or a section break.
HeadingFormatSample sample_at(const ReferenceList& refs, std::size_t i, const BaseStyle& base) {
    HeadingFormatSample s = formatting::sample_heading_format(refs.paras[i], base.fonts);
    s.page_break_before = locators::page_break_written_at(refs.paras, i);
    return s;
}

// The title page's title, lower-cased; empty without a title page.
std::string title_page_title(const docx::Document& doc, const ReferenceList& refs) {
    try {
        const std::optional<structure::TitlePageLocation> tp = structure::detect_title_page(doc);
        if (!tp || tp->title < 0 || static_cast<std::size_t>(tp->title) >= refs.paras.size()) return {};
        return text::lower(refs.trimmed(static_cast<std::size_t>(tp->title)));
    } catch (const std::exception&) {
        return {};
    }
}

std::map<int, HeadingFormatSample> styled_pass(const DocumentProfile& prof, const ReferenceList& refs,
                                               const BaseStyle& base, StyleCache& styles,
                                               const std::string& title, const formatting::ElementSet& excluded,
                                               const std::map<std::size_t, formatting::ReadingBasis>& unsure) {
    std::map<int, HeadingFormatSample> samples;
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const docx::Paragraph& p = refs.paras[i];
        const int index = static_cast<int>(i);
        if (refs.skip.count(index) || excluded.count(p.element())) continue;
        if (prof.doc_title_index == index) continue;
        const auto level = refs.drawn_level(i);
        if (!level) continue;
        if (detail::is_front_style(p, styles)) continue;
        // The title said again over the text is the title, no level's sample.
        if (!title.empty() && text::lower(refs.trimmed(i)) == title) continue;
        if (refs.trimmed(i).empty()) continue;
        if (detail::names_unnumbered_section(refs.trimmed(i))) continue;
        // The contents' heading is no level's sample.
        if (locators::is_toc_heading(p)) continue;
        // A heading read by a guess is no level's sample.
        if (samples.count(*level) || unsure.count(i)) continue;
        samples.emplace(*level, sample_at(refs, i, base));
    }
    return samples;
}

// The first heading-styled paragraph that names an unnumbered section, the
// reference heading aside (the reference checks judge that one).
std::optional<HeadingFormatSample> section_heading_sample(const DocumentProfile& prof,
                                                          const ReferenceList& refs, const BaseStyle& base,
                                                          StyleCache& styles) {
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const int index = static_cast<int>(i);
        if (refs.skip.count(index) || prof.doc_title_index == index) continue;
        if (!refs.drawn_level(i) || detail::is_front_style(refs.paras[i], styles)) continue;
        if (!locators::is_section_heading_title(refs.trimmed(i))) continue;
        return sample_at(refs, i, base);
    }
    return std::nullopt;
}

// What is never taken for a heading: the reference list, the title page's
// lines (its author note's label in a heading style too) and the main title.
formatting::ElementSet heading_exclusions(docx::Document& doc, const ReferenceList& refs) {
    formatting::ElementSet excluded;
    for (int i : refs.skip)
        if (i >= 0 && static_cast<std::size_t>(i) < refs.paras.size())
            excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
    // Where there is no title page, the front matter over the text.
    try {
        std::optional<structure::FrontMatterSpan> block;
        if (const std::optional<structure::TitlePageLocation> tp = structure::detect_title_page(doc))
            block = structure::title_block_span(refs.paras, *tp);
        else
            block = structure::read_front_matter_span(doc);
        if (block)
            for (int i = std::max(block->first, 0); i <= block->last && static_cast<std::size_t>(i) < refs.paras.size(); ++i)
                excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
    } catch (const std::exception&) {
    }
    if (const auto title = locators::doc_title_index(doc))
        excluded.insert(refs.paras.at(static_cast<std::size_t>(*title)).element());
    // After a cover, the titles over the abstracts.
    for (int i : structure::titles_over_abstracts(doc))
        if (static_cast<std::size_t>(i) < refs.paras.size())
            excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
    return excluded;
}

// The hand-set headings, and in `labels` the bold labels set as they are
// over no text of their own.
formatting::LevelMap pseudo_map(const ReferenceList& refs, const formatting::ElementSet& excluded,
                                formatting::LevelMap& labels) {
    std::vector<docx::Paragraph> candidates;
    for (std::size_t i = 0; i < refs.paras.size(); ++i)
        if (!refs.drawn_level(i)) candidates.push_back(refs.paras[i]);
    return formatting::structural_heading_map(candidates, std::nullopt, excluded, &labels);
}

// The headings the fix takes (the declared and drawn levels, and the
// structural map's headings set by hand) read by one guess, as positions:
// the check says it could not tell them, and no level is sampled from them.
std::map<std::size_t, formatting::ReadingBasis> unsure_headings(docx::Document& doc, const ReferenceList& refs,
                                                                formatting::ElementSet excluded,
                                                                const formatting::LevelMap& pseudo,
                                                                const formatting::LevelMap& labels) {
    // A cover's lines are the cover's, no headings.
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc))
        for (int i = 0; i <= cover->last && static_cast<std::size_t>(i) < refs.paras.size(); ++i)
            excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
    std::vector<std::size_t> headings;
    std::vector<bool> declared;
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const docx::Paragraph& p = refs.paras[i];
        if (excluded.count(p.element()) || refs.trimmed(i).empty() || refs.is_toc_heading(i)) continue;
        if (refs.drawn_level(i)) {
            headings.push_back(i);
            declared.push_back(true);
        } else if (pseudo.contains(p.element())) {
            headings.push_back(i);
            declared.push_back(false);
        }
    }
    const std::vector<formatting::ReadingBasis> bases = formatting::heading_bases(refs.paras, headings, declared);
    std::map<std::size_t, formatting::ReadingBasis> out;
    for (std::size_t k = 0; k < headings.size(); ++k)
        if (!formatting::is_sure(bases[k])) out.emplace(headings[k], bases[k]);
    for (std::size_t i = 0; i < refs.paras.size(); ++i)
        if (!excluded.count(refs.paras[i].element()) && labels.contains(refs.paras[i].element()))
            out.emplace(i, formatting::ReadingBasis::label_line);
    return out;
}

// A run-in heading opening a paragraph of text where nothing but its own
// look says so: the paper opens no other paragraph so and no heading
// stands above it. The fix leaves it; the check says it could not tell.
std::optional<std::size_t> unsure_run_in_heading(const ReferenceList& refs, formatting::ElementSet excluded,
                                                 const formatting::LevelMap& pseudo) {
    try {
        const structure::AbstractSection abs = structure::find_abstract_section(refs.paras);
        for (int i : abs.body)
            if (i >= 0 && static_cast<std::size_t>(i) < refs.paras.size())
                excluded.insert(refs.paras[static_cast<std::size_t>(i)].element());
    } catch (const std::exception&) {
    }
    const std::vector<formatting::RunInHeading> found =
        formatting::plain_run_in_headings(refs.paras, excluded, formatting::list_items(refs.paras));
    if (found.size() != 1) return std::nullopt;
    for (std::size_t i = 0; i < found[0].index; ++i)
        if (!excluded.count(refs.paras[i].element()) && (refs.drawn_level(i) || pseudo.contains(refs.paras[i].element())))
            return std::nullopt;
    return found[0].index;
}

std::map<int, HeadingFormatSample> pseudo_pass(const ReferenceList& refs, const formatting::LevelMap& pseudo,
                                               const std::map<std::size_t, formatting::ReadingBasis>& unsure,
                                               const BaseStyle& base) {
    std::map<int, std::size_t> first_of_level;
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const auto level = pseudo.find(refs.paras[i].element());
        if (!level || refs.trimmed(i).empty() || unsure.count(i)) continue;
        first_of_level.emplace(*level, i);
    }
    std::map<int, HeadingFormatSample> samples;
    for (const auto& [level, i] : first_of_level) samples.emplace(level, sample_at(refs, i, base));
    return samples;
}

// Lines that may be headings typed as plain paragraphs, which no heading
// reading took.
int count_typed_heading_lines(const ReferenceList& refs, const formatting::ElementSet& excluded) {
    return static_cast<int>(formatting::typed_heading_lines(
                                refs.paras, excluded, [&](std::size_t i) -> const std::string& { return refs.trimmed(i); },
                                [&](std::size_t i) { return refs.drawn_level(i).has_value(); },
                                [&](std::size_t i) -> const std::string& { return refs.lowered_texts()[i]; })
                                .size());
}

bool has_note_callout(const docx::Paragraph& p) {
    for (const docx::Run& r : p.runs())
        if (r.element().child(docx::w("footnoteReference")) || r.element().child(docx::w("endnoteReference")))
            return true;
    return false;
}

int count_note_callouts(const DocumentProfile& prof, const ReferenceList& refs, StyleCache& styles) {
    int n = 0;
    for (std::size_t i = 0; i < refs.paras.size(); ++i) {
        const int index = static_cast<int>(i);
        if (refs.skip.count(index) || prof.doc_title_index == index) continue;
        if (!refs.drawn_level(i) || refs.trimmed(i).empty()) continue;
        if (detail::is_front_style(refs.paras[i], styles)) continue;
        if (has_note_callout(refs.paras[i])) ++n;
    }
    return n;
}

}  // namespace

void measure_heading_formats(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                             const BodySamples& samples, const BaseStyle& base, StyleCache& styles) {
    prof.heading_levels_used = samples.heading_levels.empty() ? 0 : *samples.heading_levels.rbegin();
    prof.section_heading_format = section_heading_sample(prof, refs, base, styles);
    prof.heading_note_callouts = count_note_callouts(prof, refs, styles);
    const formatting::ElementSet excluded = heading_exclusions(doc, refs);
    formatting::LevelMap labels;
    const formatting::LevelMap by_shape = pseudo_map(refs, excluded, labels);
    const std::map<std::size_t, formatting::ReadingBasis> unsure =
        unsure_headings(doc, refs, excluded, by_shape, labels);
    // A heading whose style's look its author took away is a heading still:
    // only its level is untold.
    for (const auto& [i, basis] : unsure)
        prof.unsure_readings.push_back({basis == formatting::ReadingBasis::undone_look ? "heading level" : "heading",
                                        static_cast<int>(i), refs.trimmed(i),
                                        std::string(formatting::unsure_reason(basis))});
    if (const std::optional<std::size_t> run_in = unsure_run_in_heading(refs, excluded, by_shape))
        prof.unsure_readings.push_back({"heading", static_cast<int>(*run_in), refs.trimmed(*run_in),
                                        std::string(formatting::unsure_reason(formatting::ReadingBasis::one_look))});
    std::map<int, HeadingFormatSample> styled =
        styled_pass(prof, refs, base, styles, title_page_title(doc, refs), excluded, unsure);
    std::map<int, HeadingFormatSample> pseudo = pseudo_pass(refs, by_shape, unsure, base);
    if (!styled.empty()) {
        // Hand-made headings beside styled ones, at levels no style gives,
        // are the fix's headings too: judged as the styled ones are.
        for (auto& [level, sample] : pseudo) styled.emplace(level, std::move(sample));
        prof.heading_formats = std::move(styled);
        return;
    }
    if (pseudo.empty()) {
        prof.typed_heading_lines = count_typed_heading_lines(refs, excluded);
        return;
    }
    prof.heading_formats = std::move(pseudo);
    prof.heading_formats_are_pseudo = true;
}

}  // namespace mq::engine::steps
