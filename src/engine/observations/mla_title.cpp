#include "engine/observations/mla_title.h"

#include <exception>
#include <vector>

#include "core/text.h"
#include "docx/values.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/reference_tests.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"

namespace mq::engine::observations {

namespace {

// The longest text a heading block's line holds on one line at any usual
// size.
constexpr std::size_t ONE_LINE_CHARS_MAX = 60;

// The first paragraph with text on the first page that Word does not show
// flush left, before any section of the paper; paras.size() when none.
std::size_t first_unflushed(const std::vector<docx::Paragraph>& paras, JustifiedLines justified) {
    bool text_seen = false;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        // The title stands on the first page: a break written before a
        // later line ends the search.
        if (text_seen && locators::page_break_written_at(paras, i)) return paras.size();
        const std::string text = text::strip(paras[i].text());
        if (text.empty()) continue;
        text_seen = true;
        // A section's own heading ("Works Cited", "References", "Appendix")
        // is never the paper's title, however it is aligned, and the title
        // comes before every such section.
        if (locators::is_section_heading_title(text) || structure::opens_a_section(text)) return paras.size();
        // The heading block: lines Word shows flush left, whether their
        // own w:jc, their style or nothing at all says so.
        const docx::Align align = formatting::effective_alignment(paras[i]);
        if (align == docx::Align::Left) continue;
        if (align == docx::Align::Both && justified == JustifiedLines::block) continue;
        return i;
    }
    return paras.size();
}

}  // namespace

MlaTitleSample sample_mla_title(const docx::Document& doc, JustifiedLines justified) {
    MlaTitleSample sample;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return sample;
    }
    std::size_t i = first_unflushed(paras, justified);
    // Justified lines over a centred one are the heading block drawn flush
    // left, as Word draws a justified line too short to wrap: the centred
    // line is the title. With no centred line under them, the first
    // justified one is the candidate.
    if (justified == JustifiedLines::candidate && i < paras.size() &&
        formatting::effective_alignment(paras[i]) == docx::Align::Both) {
        const std::size_t past = first_unflushed(paras, JustifiedLines::block);
        bool short_lines = true;
        for (std::size_t k = i; k < past && short_lines; ++k)
            short_lines = text::length(text::strip(paras[k].text())) <= ONE_LINE_CHARS_MAX;
        if (short_lines && past < paras.size() &&
            formatting::effective_alignment(paras[past]) == docx::Align::Center)
            i = past;
    }
    if (i == paras.size()) return sample;
    // A cover's lines are the cover's: its centred lines name the school
    // and the kind of work, and no MLA title stands among them.
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc);
        cover && static_cast<int>(i) <= cover->last)
        return sample;

    const docx::Paragraph& candidate = paras[i];
    std::vector<docx::Run> runs = candidate.runs();
    std::erase_if(runs, [](const docx::Run& r) { return !r.has_visible_text(); });
    sample.index = static_cast<int>(i);
    sample.alignment = formatting::effective_para_alignment(candidate);
    if (!runs.empty()) {
        sample.bold = formatting::run_bool_with_style(runs, candidate, formatting::OnOffProp::Bold);
        sample.italic = formatting::run_bool_throughout(runs, candidate, formatting::OnOffProp::Italic);
    }
    sample.certain = sample.alignment == "center";
    return sample;
}

}  // namespace mq::engine::observations
