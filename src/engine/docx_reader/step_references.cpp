// Reference list: the entries and the heading of the bibliography as the
// document shows them.
//
// The soft line breaks inside the entries are split first, then the
// paragraph snapshot that every later step indexes is taken; the entries
// are the locator's, the ones the fix works on. Numbering counts only where Word draws a list label before the
// entry (a w:numPr of its own or of its style chain whose level draws a
// number or a bullet; w:numId 0 draws none); a typed "[1]" does not. Italic and bold
// count only when a run sets them itself; centring only when the heading
// paragraph writes it.
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "core/text.h"
#include "docx/styles.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/locators/reference_tests.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/text_runs.h"
#include "engine/docx_reader/run_facts.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/structure/number_citations.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::steps {

namespace {

// Whether the heading's words are drawn bold. A template's placeholder
// ("Works Cited" in a content control) or a linked heading holds no run of
// its own with text: the runs that hold its words are read then.
bool heading_drawn_bold(const docx::Paragraph& heading) {
    const std::vector<docx::Run> own = heading.runs();
    if (std::any_of(own.begin(), own.end(), [](const docx::Run& r) { return r.has_visible_text(); }))
        return formatting::sample_heading_format(heading).bold.value_or(false);
    std::vector<docx::Run> shown;
    formatting::for_each_text_run(heading, [&](docx::Run run) {
        if (run.has_visible_text()) shown.push_back(run);
    });
    return formatting::run_bool_with_style(shown, heading, formatting::OnOffProp::Bold).value_or(false);
}

}  // namespace

ReferenceList measure_reference_list(docx::Document& doc, DocumentProfile& prof, StyleCache& /*styles*/) {
    ReferenceList refs;
    refs.paras = doc.paragraphs();
    structure::ReferenceSection found = structure::find_reference_section(refs.paras);
    // The split works on the entries just located; when it adds no paragraph
    // the list and the location stay as they are.
    const int added =
        split_reference_soft_breaks(doc, [&](const std::vector<docx::Paragraph>&) { return found.entries; });
    if (added > 0) {
        refs.paras = doc.paragraphs();
        remember_run_facts(refs.paras);  // the split's edits dropped them
        found = structure::find_reference_section(refs.paras);
    }
    refs.facts = ParagraphFacts(refs.paras.size());
    const auto& paras = refs.paras;
    refs.ref_start = found.heading;
    prof.reference_entry_pictures = found.pictures;
    refs.ref_indices = std::move(found.entries);
    refs.ref_continuations.insert(found.continuations.begin(), found.continuations.end());
    refs.skip.insert(found.continuations.begin(), found.continuations.end());

    prof.reference_entries.clear();
    prof.reference_entries_numbered.clear();
    prof.reference_entries_italic.clear();
    prof.reference_entries_bold.clear();
    prof.reference_entries_list_label.clear();
    for (int i : refs.ref_indices) {
        const docx::Paragraph& para = paras.at(static_cast<std::size_t>(i));
        prof.reference_entries.push_back(refs.trimmed(static_cast<std::size_t>(i)));
        // One value per entry, so that entries and numbering pair by position
        // even when one test fails.
        const std::optional<std::string> label = formatting::drawn_list_label(para);
        prof.reference_entries_numbered.push_back(label.has_value());
        prof.reference_entries_list_label.push_back(label.value_or(""));
        prof.reference_entries_italic.push_back(detail::any_run_italic(para));
        prof.reference_entries_bold.push_back(detail::all_text_bold(para));
    }
    prof.reference_text = text::join(prof.reference_entries, "\n");
    {
        std::vector<docx::Paragraph> entries;
        for (int i : refs.ref_indices) entries.push_back(paras.at(static_cast<std::size_t>(i)));
        prof.reference_manager = locators::reference_manager_of(entries);
    }
    {
        structure::ReferenceSection listed;
        listed.heading = refs.ref_start;
        listed.entries = refs.ref_indices;
        listed.continuations.assign(refs.skip.begin(), refs.skip.end());
        const structure::NumberCitations cites =
            structure::find_number_citations(paras, listed, refs.ref_indices.size());
        prof.reference_number_citations = cites.cites() ? cites.total() : 0;
        prof.reference_number_citation_example = cites.cites() ? cites.example : "";
    }

    if (refs.ref_start) {
        const docx::Paragraph& heading = paras.at(static_cast<std::size_t>(*refs.ref_start));
        prof.reference_heading_text = refs.trimmed(static_cast<std::size_t>(*refs.ref_start));
        // The heading as Word draws it: its runs, then its style chain. A
        // heading style the paper names but does not define keeps Word's
        // built-in look, which cannot be read here; only then is the format
        // taken as the style's. The size is not judged: the fix writes a
        // heading's alignment and weight, never its size.
        const std::optional<std::string> id = heading.style_id();
        const std::optional<docx::Style> defined = heading.style();
        prof.reference_heading_is_style = refs.is_heading(static_cast<std::size_t>(*refs.ref_start)) && id &&
                                          !(defined && defined->style_id() == *id);
        try {
            prof.reference_heading_bold = heading_drawn_bold(heading);
            prof.reference_heading_centered = formatting::effective_alignment(heading) == docx::Align::Center;
        } catch (const std::exception&) {
            prof.reference_heading_bold = detail::any_run_bold(heading);
            prof.reference_heading_centered = heading.format().alignment() == docx::Align::Center;
        }
    } else {
        prof.reference_heading_missing = !refs.ref_indices.empty();
    }

    refs.skip.insert(refs.ref_indices.begin(), refs.ref_indices.end());
    if (refs.ref_start) refs.skip.insert(*refs.ref_start);
    return refs;
}

const std::vector<std::string>& ReferenceList::lowered_texts() const {
    if (!lowered_) {
        std::vector<std::string> out;
        out.reserve(paras.size());
        for (std::size_t i = 0; i < paras.size(); ++i) out.push_back(text::lower(trimmed(i)));
        lowered_ = std::move(out);
    }
    return *lowered_;
}

std::optional<int> ReferenceList::drawn_level(std::size_t i) const {
    // The fix's heading levels ask the same reading of the same list.
    if (!drawn_levels_) drawn_levels_ = formatting::drawn_heading_levels(paras);
    return drawn_levels_->at(i);
}

}  // namespace mq::engine::steps
