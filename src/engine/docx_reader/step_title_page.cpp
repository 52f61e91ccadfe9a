// Title page and front matter: which paragraphs are body text, and the
// centred title.
//
// The title-page block (title and author lines), the cover pages that open
// the paper, or the title area set apart above the paper's columns in a
// section of its own, join the paragraphs that are not body text. The body paragraphs that the body and block-quote steps
// sample are the remaining non-empty paragraphs that are neither headings
// (declared, hand-made, numbered or merely heading-shaped), nor a table of
// contents, nor in a front-matter style, nor holding a field that keeps its
// own look (locators/field_look.h); of those, list items (a paragraph
// Word draws with a list label), answer scales ("1 2 3 4 5", "Strongly
// disagree … Strongly agree") and the paragraphs after the reference list
// (appendix items, questionnaires) count only when no other is left; when
// nothing is left, only the first five tests apply; and when that leaves
// nothing either, the paragraphs under the reference list's entries (the
// annotations of an annotated bibliography), else the entries, are the body.
//
// The centred title is the first paragraph outside that set whose own w:jc
// centres it (centring taken from a style does not count), headings
// included. Above it, the left-aligned text lines are counted.
#include <exception>
#include <unordered_set>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/scale_line.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/structural_map.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/field_look.h"
#include "engine/locators/toc.h"
#include "engine/structure/abstract_titles.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_sampling.h"

namespace mq::engine::steps {

namespace {

void skip_title_page_block(docx::Document& doc, ReferenceList& refs) {
    // A cover's lines are no body text either.
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc))
        for (int i = 0; i <= cover->last; ++i) refs.skip.insert(i);
    // Nor are the titles over the abstracts after it.
    for (int i : structure::titles_over_abstracts(doc)) refs.skip.insert(i);
    // Nor are the lines of a title area set apart above the columns.
    if (const std::vector<docx::Element> area = engine::detail::title_area_paragraphs(doc); !area.empty()) {
        const std::unordered_set<docx::Element> lines(area.begin(), area.end());
        for (std::size_t i = 0; i < refs.paras.size(); ++i)
            if (lines.count(refs.paras[i].element())) refs.skip.insert(static_cast<int>(i));
    }
    std::optional<structure::TitlePageLocation> probe;
    try {
        probe = structure::detect_title_page(doc);
    } catch (const std::exception&) {
        probe.reset();
    }
    if (!probe) return;
    refs.skip.insert(probe->title);
    refs.skip.insert(probe->authors.begin(), probe->authors.end());
}

// Tests 1 to 5 of the body selection: outside `skip`, with text, not a
// heading, not a table-of-contents entry or heading.
bool passes_relaxed(const ReferenceList& refs, std::size_t i) {
    return !refs.skip.count(static_cast<int>(i)) && !refs.trimmed(i).empty() && !refs.is_heading(i) &&
           !refs.toc_entry_level(i) && !refs.is_toc_heading(i);
}

// List items, a questionnaire's answer scales and what follows the
// reference list (appendix items, questionnaires) are sampled only when the
// body has nothing else.
bool outside_running_text(const ReferenceList& refs, std::size_t i) {
    if (!refs.ref_indices.empty() && static_cast<int>(i) > refs.ref_indices.back()) return true;
    return formatting::draws_list_label(refs.paras[i]) || formatting::is_scale_line(refs.trimmed(i));
}

std::vector<int> select_body(const ReferenceList& refs, StyleCache& styles) {
    const auto& paras = refs.paras;
    formatting::ElementSet excluded;
    for (int i : refs.skip)
        if (i >= 0 && static_cast<std::size_t>(i) < paras.size())
            excluded.insert(paras[static_cast<std::size_t>(i)].element());
    std::vector<docx::Paragraph> pseudo_candidates;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (!refs.heading_level(i)) pseudo_candidates.push_back(paras[i]);
    const formatting::LevelMap structural =
        formatting::structural_heading_map(pseudo_candidates, std::nullopt, excluded);

    std::vector<int> core;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        if (!passes_relaxed(refs, i)) continue;
        if (detail::is_front_style(p, styles)) continue;
        // The structural map above has already answered this for most
        // paragraphs; the answer is remembered.
        if (formatting::is_section_heading_line(p)) continue;
        if (structural.contains(p.element())) continue;
        if (formatting::is_standalone_heading_text(refs.trimmed(i))) continue;
        // What keeps a field's look (contents entries, a list of figures'
        // placeholder line, captions) is no running text: the body writers
        // leave it as its field and styles set it.
        if (locators::keeps_field_look(p)) continue;
        core.push_back(static_cast<int>(i));
    }
    std::vector<int> running;
    for (int i : core)
        if (!outside_running_text(refs, static_cast<std::size_t>(i))) running.push_back(i);
    if (!running.empty()) return running;
    if (!core.empty()) return core;
    std::vector<int> relaxed;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (passes_relaxed(refs, i)) relaxed.push_back(static_cast<int>(i));
    if (!relaxed.empty()) return relaxed;
    // A paper whose whole text is its reference list (an annotated
    // bibliography) has its running text in the annotations under the
    // entries, which the fix sets in the body's font, size and spacing;
    // the entries themselves take the reference list's own, and are read
    // only where the list has no annotation.
    auto listed = [&](const auto& indices) {
        std::vector<int> out;
        for (int i : indices)
            if (i >= 0 && static_cast<std::size_t>(i) < paras.size() &&
                !refs.trimmed(static_cast<std::size_t>(i)).empty() && !refs.is_heading(static_cast<std::size_t>(i)))
                out.push_back(i);
        return out;
    };
    if (std::vector<int> annotations = listed(refs.ref_continuations); !annotations.empty()) return annotations;
    return listed(refs.ref_indices);
}

// The longest text read as one line of the body at any usual size.
constexpr std::size_t ONE_LINE_CHARS_MAX = 60;

void measure_centred_title(DocumentProfile& prof, const ReferenceList& refs) {
    const auto& paras = refs.paras;
    std::optional<std::size_t> title_idx;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (refs.skip.count(static_cast<int>(i)) || refs.trimmed(i).empty()) continue;
        if (paras[i].format().alignment() == docx::Align::Center) {
            title_idx = i;
            break;
        }
    }
    if (!title_idx) return;
    const docx::Paragraph& title = paras[*title_idx];
    prof.title_text = refs.trimmed(*title_idx);
    prof.title_alignment = "center";
    prof.title_bold = detail::any_run_bold(title);
    prof.title_italic = detail::all_text_italic(title);
    prof.title_underline = detail::any_run_single_underline(title);

    int left_lines = 0;
    for (std::size_t i = 0; i < *title_idx; ++i) {
        if (refs.skip.count(static_cast<int>(i)) || refs.trimmed(i).empty() || refs.is_heading(i)) continue;
        const auto align = formatting::declared_alignment(paras[i]);
        const std::optional<std::string> label = align ? formatting::align_word(align) : std::string("left");
        // A justified line too short to wrap is drawn flush left: Word
        // justifies every line of a paragraph but its last.
        const bool one_justified_line =
            align == docx::Align::Both && text::length(refs.trimmed(i)) <= ONE_LINE_CHARS_MAX;
        if (label != "left" && !one_justified_line) continue;
        // A heading block typed as one paragraph of lines parted by line
        // breaks draws each of its lines.
        for (const std::string& line : text::split(refs.trimmed(i), "\n"))
            if (!text::strip(line).empty()) ++left_lines;
    }
    prof.first_page_left_lines = left_lines;
}

}  // namespace

std::vector<int> measure_title_page(docx::Document& doc, DocumentProfile& prof, ReferenceList& refs,
                                    StyleCache& styles) {
    skip_title_page_block(doc, refs);
    std::vector<int> body_paras = select_body(refs, styles);
    measure_centred_title(prof, refs);
    structure::sample_title_page(doc, prof);
    return body_paras;
}

}  // namespace mq::engine::steps
