#include "engine/observations/mla_title.h"

#include <exception>
#include <vector>

#include "core/text.h"
#include "docx/values.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/units_align.h"

namespace mq::engine::observations {

MlaTitleSample sample_mla_title(docx::Document& doc) {
    MlaTitleSample sample;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return sample;
    }
    std::size_t i = 0;
    for (; i < paras.size(); ++i) {
        if (text::strip(paras[i].text()).empty()) continue;
        // The heading block: lines Word shows flush left, whether their
        // own w:jc, their style or nothing at all says so.
        if (formatting::effective_alignment(paras[i]) == docx::Align::Left) continue;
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
        sample.italic = formatting::run_bool_with_style(runs, candidate, formatting::OnOffProp::Italic);
    }
    sample.certain = sample.alignment == "center";
    return sample;
}

}  // namespace mq::engine::observations
