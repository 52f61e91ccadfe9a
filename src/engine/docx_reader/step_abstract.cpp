// Abstract and keywords.
//
// The front-matter scan only says whether the words Abstract and Author Note
// occur as labels anywhere. The abstract step then measures the block that
// the shared abstract locator finds (the same paragraphs the checker and the
// fixer address): the body without its keywords line for indent, spacing,
// size, bold and alignment; the heading for the page break, alignment, bold
// and italic; the keywords line for its italics and indent; and whether the
// text after the block starts a new page.
#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/styles.h"
#include "docx/units.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/step_helpers.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/front_matter.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::steps {

namespace {

// The size of the paragraph's first run that has text and writes a size,
// else the size its text inherits (style chain, document defaults, 10 pt).
double abstract_size(const docx::Paragraph& p, StyleCache& styles) {
    for (const docx::Run& run : p.runs()) {
        if (!run.has_visible_text()) continue;
        if (auto own = run.font().size()) return round_to(docx::to_points(*own), 1);
    }
    return styles.inherited_size_pt(p);
}

// The bold state of the first run with text: its own w:b, else the first
// style of the paragraph's chain that sets bold; unset counts as not bold.
// Nullopt when no run has text.
std::optional<bool> abstract_bold(const docx::Paragraph& p) {
    const std::vector<docx::Run> runs = detail::text_runs(p);
    if (runs.empty()) return std::nullopt;
    std::optional<bool> bold = runs.front().font().bold();
    if (!bold) {
        try {
            const std::optional<docx::Style> style = p.style();
            for (const docx::Style& s :
                 docx::Styles(style ? style->element().parent() : docx::Element()).chain(style)) {
                if (auto b = s.font().bold()) {
                    bold = b;
                    break;
                }
            }
        } catch (const std::exception&) {
            bold.reset();
        }
    }
    return bold.value_or(false);
}

// The alignment Word shows: left when nothing is written anywhere.
std::optional<std::string> alignment_label(const docx::Paragraph& p) {
    return formatting::align_word(formatting::effective_alignment(p));
}

}  // namespace

void scan_front_matter(DocumentProfile& prof, const ReferenceList& refs) {
    const locators::FrontMatterLabels labels = locators::scan_front_matter(refs.paras, refs.lowered_texts());
    // An abstract the locator found is one, titled in any language.
    prof.has_abstract = labels.has_abstract || refs.abstract().heading.has_value();
    prof.has_author_note = labels.has_author_note;
}

void measure_abstract(DocumentProfile& prof, const ReferenceList& refs, StyleCache& styles) {
    const auto& paras = refs.paras;
    const structure::AbstractSection& found = refs.abstract();
    if (!found.heading || found.body.empty()) {
        try {
            prof.abstract_label_only = structure::abstract_label_only(paras);
        } catch (const std::exception&) {
            prof.abstract_label_only = false;
        }
        return;
    }
    auto at = [&](int i) -> const docx::Paragraph& { return paras.at(static_cast<std::size_t>(i)); };
    const std::vector<int> sampled = locators::abstract_body_style_indices(paras, found.body);

    Tally<double> indents;
    Tally<double> before;
    Tally<double> after;
    Tally<double> sizes;
    Tally<bool> bolds;
    Tally<std::string> aligns;
    for (int i : sampled)
        indents.add(formatting::inch(formatting::effective_first_line_indent(at(i))).value_or(0.0));
    prof.abstract_first_line_indent_in = indents.most_common();
    for (int i : sampled) {
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(at(i));
        before.add(pair.before);
        after.add(pair.after);
    }
    prof.abstract_space_before_pt = before.most_common();
    prof.abstract_space_after_pt = after.most_common();
    for (int i : sampled) {
        sizes.add(abstract_size(at(i), styles));
        if (auto bold = abstract_bold(at(i))) bolds.add(*bold);
        if (auto label = alignment_label(at(i))) aligns.add(*label);
    }
    prof.abstract_font_size_pt = sizes.most_common();
    if (auto v = bolds.most_common()) prof.abstract_bold = v;
    if (auto v = aligns.most_common()) prof.abstract_alignment = v;

    const auto head_index = static_cast<std::size_t>(*found.heading);
    const docx::Paragraph& heading = paras.at(head_index);
    prof.abstract_new_page = locators::starts_new_page(paras, head_index);
    prof.abstract_heading_alignment = alignment_label(heading);
    prof.abstract_run_in = structure::abstract_is_run_in(found);
    // A run-in abstract's heading is its label: the runs it starts in.
    std::vector<docx::Run> head_runs = detail::text_runs(heading);
    if (prof.abstract_run_in)
        if (const std::size_t label = structure::run_in_label_length(heading.text()); label > 0) {
            std::vector<docx::Run> in_label;
            std::size_t pos = 0;
            for (const docx::Run& r : heading.runs()) {
                const std::string t = r.text();
                if (pos >= label) break;
                if (!text::strip(t).empty()) in_label.push_back(r);
                pos += t.size();
            }
            if (!in_label.empty()) head_runs = std::move(in_label);
        }
    if (const auto& runs = head_runs; !runs.empty()) {
        prof.abstract_heading_bold =
            formatting::run_bool_with_style(runs, heading, formatting::OnOffProp::Bold);
        prof.abstract_heading_italic =
            formatting::run_bool_with_style(runs, heading, formatting::OnOffProp::Italic);
    }

    // The paragraph that carries the keywords label ("Keywords: a, b", or
    // the label standing alone over its terms).
    if (const std::vector<int> keywords = locators::keywords_line_of(paras, found.body); !keywords.empty()) {
        const docx::Paragraph& k = at(keywords.front());
        if (const auto runs = detail::text_runs(k); !runs.empty())
            prof.keywords_label_italic =
                formatting::run_bool_with_style(runs, k, formatting::OnOffProp::Italic);
        prof.keywords_indent_in =
            formatting::inch(formatting::effective_first_line_indent(k)).value_or(0.0);
    }

    // The body begins after the abstract, a second one in the thesis's
    // other language included.
    if (const std::optional<std::size_t> start = structure::body_start_after_abstract(paras);
        start && *start < paras.size()) {
        const std::size_t next = locators::next_text_paragraph(paras, *start);
        prof.text_break_before = next < paras.size() && locators::starts_new_page(paras, next);
    }
}

}  // namespace mq::engine::steps
