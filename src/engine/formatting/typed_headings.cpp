#include "engine/formatting/typed_headings.h"

#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/section_lines.h"

namespace mq::engine::formatting {

namespace {

// A line that looks set apart as a heading: bold as Word draws it, centred,
// or in title case.
bool looks_like_typed_heading(const docx::Paragraph& p, const std::string& trimmed) {
    if (is_title_cased_text(without_closing_colon(trimmed))) return true;
    if (effective_alignment(p) == docx::Align::Center) return true;
    std::vector<docx::Run> shown;
    for (const docx::Run& r : p.runs())
        if (r.has_visible_text()) shown.push_back(r);
    return run_bool_with_style(shown, p, OnOffProp::Bold) == true;
}

// A dropped capital: the first letter of the paragraph after it, drawn in
// a frame beside that paragraph's lines, not a line of its own.
bool is_drop_cap(const docx::Paragraph& p) {
    const auto drop = p.ppr().child(docx::w("framePr")).attr(docx::w("dropCap"));
    return drop && *drop != "none";
}

}  // namespace

bool is_running_text(const std::string& trimmed) {
    return !trimmed.empty() && !is_standalone_heading_text(without_closing_colon(trimmed));
}

std::vector<std::size_t> typed_heading_lines(const std::vector<docx::Paragraph>& paras, const ElementSet& excluded,
                                             const std::function<const std::string&(std::size_t)>& trimmed,
                                             const std::function<bool(std::size_t)>& has_level) {
    std::vector<std::size_t> lines;
    bool after_text = false;         // running text came before the block
    std::vector<std::size_t> block;  // the heading-shaped lines since
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const std::string& t = trimmed(i);
        if (t.empty()) continue;
        if (!is_running_text(t)) {
            block.push_back(i);
            continue;
        }
        if (after_text && !block.empty() && block.size() <= TYPED_HEADING_BLOCK)
            for (std::size_t k : block) {
                const docx::Paragraph& p = paras[k];
                if (has_level(k) || excluded.count(p.element()) || is_drop_cap(p)) continue;
                if (!has_heading_line_shape(p)) continue;
                if (looks_like_typed_heading(p, trimmed(k))) lines.push_back(k);
            }
        after_text = true;
        block.clear();
    }
    return lines;
}

}  // namespace mq::engine::formatting
