/*
 * Walks the body paragraphs once and reduces what it finds to two votes. Each accepted label line
 * adds one entry to the bold list, and the paragraph after it may add one to the italic list. The
 * lists are voted on separately, so the bold verdict can be present while the italic one is
 * absent.
 */
#include "engine/observations/apa_caption_typography.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/text.h"
#include "engine/formatting/bold_italic.h"
#include "engine/locators/captions.h"

namespace mq::engine::observations {

namespace {

std::vector<docx::Run> non_blank_runs(const docx::Paragraph& p) {
    std::vector<docx::Run> runs = p.runs();
    std::erase_if(runs, [](const docx::Run& r) { return !r.has_visible_text(); });
    return runs;
}

// True when at least half of the entries are true; absent without entries.
std::optional<bool> majority(const std::vector<bool>& samples) {
    if (samples.empty()) return std::nullopt;
    auto yes = static_cast<std::size_t>(std::count(samples.begin(), samples.end(), true));
    // Doubling avoids a rounded-down half: 1 of 3 gives 2 >= 3, false, while 3 / 2 would round to
    // 1 and let it pass.
    return 2 * yes >= samples.size();
}

}  // namespace

CaptionTypographySample sample_caption_typography(docx::Document& doc) {
    CaptionTypographySample sample;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return sample;
    }
    std::vector<bool> label_bolds;
    std::vector<bool> title_italics;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        if (!locators::is_caption_paragraph(p)) continue;
        if (!CAPTION_PURE_LABEL_RE->match(text::strip(p.text()))) continue;
        std::vector<docx::Run> runs = non_blank_runs(p);
        if (runs.empty()) continue;
        // Comparing with true turns an absent value into a false entry, so the line still weighs
        // in the vote.
        label_bolds.push_back(formatting::run_bool_with_style(runs, p, formatting::OnOffProp::Bold) == true);

        if (i + 1 >= paras.size()) continue;
        const docx::Paragraph& q = paras[i + 1];
        // A caption here is not lost: the loop reaches it next and tests it as a label itself.
        if (text::strip(q.text()).empty() || locators::is_caption_paragraph(q)) continue;
        std::vector<docx::Run> title_runs = non_blank_runs(q);
        if (title_runs.empty()) continue;
        title_italics.push_back(
            formatting::run_bool_with_style(title_runs, q, formatting::OnOffProp::Italic) == true);
    }
    sample.count = static_cast<int>(label_bolds.size());
    sample.caption_label_bold = majority(label_bolds);
    sample.caption_title_italic = majority(title_italics);
    return sample;
}

}  // namespace mq::engine::observations
