#include "engine/formatting/typed_headings.h"

#include <unordered_set>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"

namespace mq::engine::formatting {

namespace {

std::optional<bool> drawn(const docx::Paragraph& p, OnOffProp prop);

// A line that looks set apart as a heading: bold as Word draws it, centred,
// or in title case.
bool looks_like_typed_heading(const docx::Paragraph& p, const std::string& trimmed) {
    if (is_title_cased_text(without_closing_colon(trimmed))) return true;
    if (effective_alignment(p) == docx::Align::Center) return true;
    return drawn(p, OnOffProp::Bold) == true;
}

// The words of a line, white space apart.
std::size_t word_count(const std::string& trimmed) {
    std::size_t words = 0;
    bool in_word = false;
    for (const char c : trimmed) {
        const bool space = c == ' ' || c == '\t' || c == '\n';
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return words;
}

std::optional<bool> drawn(const docx::Paragraph& p, OnOffProp prop) {
    std::vector<docx::Run> shown;
    for (const docx::Run& r : p.runs())
        if (r.has_visible_text()) shown.push_back(r);
    return run_bool_with_style(shown, p, prop);
}

// A short line that the page sets apart from the running text under it:
// more space above or below it, or another look (italic, a larger size,
// another alignment).
bool set_apart_from(const docx::Paragraph& p, const std::string& trimmed, const docx::Paragraph& text) {
    if (word_count(trimmed) >= TYPED_HEADING_MAX_WORDS || draws_list_label(p)) return false;
    const SpacingPair own = spacing_pair_of_para(p);
    const SpacingPair body = spacing_pair_of_para(text);
    if (own.before > body.before + SPACE_APART_PT || own.after > body.after + SPACE_APART_PT) return true;
    if (drawn(p, OnOffProp::Italic) == true && drawn(text, OnOffProp::Italic) != true) return true;
    const std::optional<double> size = font_size_hint(p), body_size = font_size_hint(text);
    if (size && body_size && *size >= *body_size + 1.0) return true;
    return effective_alignment(p) != effective_alignment(text);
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
                                             const std::function<bool(std::size_t)>& has_level,
                                             const std::function<const std::string&(std::size_t)>& lowered) {
    std::vector<std::size_t> lines;
    bool after_text = false;         // running text came before the block
    std::vector<std::size_t> block;  // the heading-shaped lines since
    std::unordered_set<std::string> owned;  // the lower-cased texts of excluded lines
    std::unordered_set<std::size_t> owned_sizes;  // and their lengths in bytes
    // An ASCII line keeps its length lower-cased: one of a length no owned
    // text has is none of them, and is not lower-cased to find out.
    std::string low;  // the lower-cased text of a line the caller does not keep
    const auto lowered_at = [&](std::size_t i, const std::string& t) -> const std::string& {
        if (lowered) return lowered(i);
        low = text::lower(t);
        return low;
    };
    const auto is_owned = [&](std::size_t i, const std::string& t) {
        if (owned.empty() || (text::is_ascii(t) && !owned_sizes.count(t.size()))) return false;
        return owned.count(lowered_at(i, t)) != 0;
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const std::string& t = trimmed(i);
        if (t.empty()) continue;
        // What the other readings own (a title page, the paper's title),
        // and the title said again over the text, end a block as running
        // text does: a heading may follow them.
        if (excluded.count(paras[i].element())) {
            const std::string& owned_text = lowered_at(i, t);
            owned_sizes.insert(owned_text.size());
            owned.insert(owned_text);
            after_text = true;
            block.clear();
            continue;
        }
        if (is_owned(i, t)) {
            after_text = true;
            block.clear();
            continue;
        }
        if (!is_running_text(t)) {
            block.push_back(i);
            continue;
        }
        if (after_text && !block.empty() && block.size() <= TYPED_HEADING_BLOCK)
            for (std::size_t k : block) {
                const docx::Paragraph& p = paras[k];
                if (has_level(k) || is_drop_cap(p)) continue;
                if (!has_heading_line_shape(p)) continue;
                if (looks_like_typed_heading(p, trimmed(k)) ||
                    (block.size() == 1 && set_apart_from(p, trimmed(k), paras[i])))
                    lines.push_back(k);
            }
        after_text = true;
        block.clear();
    }
    return lines;
}

}  // namespace mq::engine::formatting
