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
#include "engine/structure/title_page.h"

namespace mq::engine::observations {

MlaTitleSample sample_mla_title(const docx::Document& doc, JustifiedLines justified) {
    MlaTitleSample sample;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return sample;
    }
    std::size_t i = 0;
    bool text_seen = false;
    for (; i < paras.size(); ++i) {
        // The title stands on the first page: a break written before a
        // later line ends the search.
        if (text_seen && locators::page_break_written_at(paras, i)) return sample;
        const std::string text = text::strip(paras[i].text());
        if (text.empty()) continue;
        text_seen = true;
        // A section's own heading ("Works Cited", "References", "Appendix")
        // is never the paper's title, however it is aligned, and the title
        // comes before every such section.
        if (locators::is_section_heading_title(text) || structure::opens_a_section(text)) return sample;
        // The heading block: lines Word shows flush left, whether their
        // own w:jc, their style or nothing at all says so.
        const docx::Align align = formatting::effective_alignment(paras[i]);
        if (align == docx::Align::Left) continue;
        if (align == docx::Align::Both && justified == JustifiedLines::block) continue;
        break;
    }
    if (i == paras.size()) return sample;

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
