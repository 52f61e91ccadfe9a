// Reference section locator.
#include "engine/structure/reference_section.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/locators/reference_tests.h"
#include "engine/structure/list_memo.h"
#include "engine/structure/reference_extent.h"

namespace mq::engine::structure {

namespace {

bool has_level(const docx::Paragraph& para) { return formatting::heading_level(para).has_value(); }

bool holds_picture(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    return !p.descendants(docx::w("drawing")).empty() || !p.descendants(docx::w("pict")).empty();
}

// The heading's name is "Citations" (after a number or a title, before
// end punctuation).
bool names_citing(const std::string& heading) {
    std::string low = text::lower(heading);
    if (const std::size_t colon = low.find_last_of(":："); colon != std::string::npos && colon + 1 < low.size())
        low = low.substr(colon + 1);
    low = text::strip(text::rstrip(text::strip(low), ":：.。"));
    return low.ends_with("citations") && text::split(low).size() <= 2;
}

// The longest line taken as a group heading inside a list.
constexpr std::size_t GROUP_HEADING_MAX_CHARS = 80;

// The next non-empty paragraph after `k`, or n.
std::size_t next_filled(const std::vector<std::string>& trimmed, std::size_t k) {
    for (++k; k < trimmed.size() && trimmed[k].empty(); ++k) {
    }
    return k;
}

// The paragraph at `k` heads a group of entries inside the list whose
// heading has `list_level` (none: a heading without a level): a short line
// without an entry's shape, set apart by a deeper heading level, bold or
// centring, not the name of another section, and the next paragraph is an
// entry, set as the entry before it (`previous`, when there is one) is.
bool is_group_heading(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& trimmed,
                      std::size_t k, std::optional<int> list_level, const int* previous = nullptr) {
    const std::string& t = trimmed[k];
    if (t.empty() || text::length(t) > GROUP_HEADING_MAX_CHARS) return false;
    if (locators::looks_like_reference_entry(t) || locators::is_section_heading_title(t)) return false;
    const std::size_t next = next_filled(trimmed, k);
    if (next >= paras.size() || has_level(paras[next]) || !locators::looks_like_reference_entry(trimmed[next]))
        return false;
    try {
        if (previous) {
            const docx::Paragraph& before = paras[static_cast<std::size_t>(*previous)];
            if (formatting::effective_left_indent(before).value_or(0) !=
                    formatting::effective_left_indent(paras[next]).value_or(0) ||
                formatting::effective_first_line_indent(before).value_or(0) !=
                    formatting::effective_first_line_indent(paras[next]).value_or(0))
                return false;
        }
        if (const std::optional<int> level = formatting::heading_level(paras[k]))
            return !list_level || *level > *list_level;
        return formatting::effective_alignment(paras[k]) == docx::Align::Center ||
               formatting::sample_heading_format(paras[k]).bold.value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

// Names of a bibliography paragraph style, lower case, spaces and hyphens
// taken out: Word's own, the reference managers', pandoc's, and their
// localised forms.
constexpr std::array<std::string_view, 12> BIBLIOGRAPHY_STYLE_KEYS = {
    "bibliography", "reference",      "references",    "workscited",   "literaturverzeichnis", "bibliographie",
    "bibliografia", "bibliografía",   "références",    "referencias",  "参考文献",             "书目",
};

std::string style_key(std::string_view name) {
    std::string key;
    for (char c : text::lower(name))
        if (c != ' ' && c != '-' && c != '_') key += c;
    return key;
}

// The paragraph's style, or one it is based on, is a bibliography style.
bool chain_in_bibliography_style(const docx::Style& first) {
    std::optional<docx::Style> style = first;
    for (int depth = 0; style && *style && depth < 10; ++depth) {
        for (const std::optional<std::string>& name : {style->name(), style->style_id()}) {
            if (!name) continue;
            const std::string key = style_key(*name);
            for (std::string_view known : BIBLIOGRAPHY_STYLE_KEYS)
                if (key == known) return true;
        }
        style = style->base();
    }
    return false;
}

bool in_bibliography_style(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = para.style();
        if (!style || !*style) return false;
        // The answer is the style's, read from the style sheet alone: kept
        // per style while the sheet is unchanged.
        thread_local docx::NodeMemo<bool> memo;
        return docx::recall_or_compute(memo, docx::tree_memo_key(style->element()),
                                       [&] { return chain_in_bibliography_style(*style); });
    } catch (const std::exception&) {
    }
    return false;
}

// The entries and the paragraphs of the list that are none, from `j` on,
// up to the end of the list.
ReferenceSection collect_entries(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& trimmed,
                                 std::size_t j, std::optional<int> list_level) {
    const std::size_t n = paras.size();
    ReferenceSection out;
    // The paragraphs kept in the list as none of its entries (guidance,
    // stray lines), not as the rest of the entry above them.
    std::vector<int> strays;
    for (std::size_t k = j; k < n; ++k) {
        if (!out.entries.empty() && ends_reference_list(paras, k)) break;
        if (trimmed[k].empty()) continue;
        const int* previous = out.entries.empty() ? nullptr : &out.entries.back();
        if (is_group_heading(paras, trimmed, k, list_level, previous)) {
            out.groups.push_back(static_cast<int>(k));
            out.continuations.push_back(static_cast<int>(k));
            continue;
        }
        if (has_level(paras[k])) break;
        // A label after the entries opens something else ("Reviewer notes:").
        if (!out.entries.empty() && is_label_line(trimmed[k])) break;
        // A continuation line belongs to the entry above it; the template's
        // guidance left in the list is none of its entries.
        if (!out.entries.empty() && continues_entry(paras[static_cast<std::size_t>(out.entries.back())], paras[k])) {
            const int entry = out.entries.back();
            const bool after_annotation = !out.annotations.empty() && out.annotations.back() > entry;
            if (after_annotation || annotates_entry(paras[static_cast<std::size_t>(entry)], paras[k]))
                out.annotations.push_back(static_cast<int>(k));
            out.continuations.push_back(static_cast<int>(k));
            continue;
        }
        if (!locators::is_real_ref_entry(paras, static_cast<int>(k)) || is_stray_line(trimmed[k])) {
            out.continuations.push_back(static_cast<int>(k));
            strays.push_back(static_cast<int>(k));
            continue;
        }
        out.entries.push_back(static_cast<int>(k));
    }
    // What no entry follows and no entry carries on is past the list's end:
    // the template's notice under the list, a stray mark left below it.
    if (!out.entries.empty())
        std::erase_if(out.continuations, [&](int k) {
            return k > out.entries.back() && std::find(strays.begin(), strays.end(), k) != strays.end();
        });
    // Entries in a bibliography style, two or more: only they are entries.
    std::vector<int> styled;
    for (int i : out.entries)
        if (in_bibliography_style(paras[static_cast<std::size_t>(i)])) styled.push_back(i);
    if (styled.size() >= 2) out.entries = std::move(styled);
    return out;
}

// A list without a heading: the first run of two or more paragraphs in a
// bibliography style, or the paragraphs a reference manager's bibliography
// field fills.
ReferenceSection headless_section(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& trimmed) {
    const std::size_t n = paras.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (trimmed[i].empty() || has_level(paras[i])) continue;
        const bool field = locators::holds_reference_manager_field(paras[i]);
        if (!field && !in_bibliography_style(paras[i])) continue;
        std::size_t run = 0;
        for (std::size_t k = i; k < n && run < 2; ++k) {
            if (trimmed[k].empty()) continue;
            if (!in_bibliography_style(paras[k])) break;
            ++run;
        }
        if (!field && run < 2) continue;
        ReferenceSection found = collect_entries(paras, trimmed, i, std::nullopt);
        if (found.entries.empty()) continue;
        return found;
    }
    return {};
}

ReferenceSection locate_reference_section(const std::vector<docx::Paragraph>& paras) {
    const std::size_t n = paras.size();
    std::vector<std::string> trimmed;
    trimmed.reserve(n);
    for (const auto& p : paras) trimmed.push_back(text::strip(p.text()));

    ReferenceSection pictured;
    for (std::size_t i = 0; i < n; ++i) {
        if (!locators::is_ref_heading_paragraph(paras[i], trimmed[i])) continue;
        std::size_t j = i + 1;
        int pictures = 0;
        for (; j < n && trimmed[j].empty(); ++j) pictures += holds_picture(paras[j]) ? 1 : 0;
        if (pictures > 0 && !pictured.heading && (j >= n || has_level(paras[j]))) {
            pictured.heading = static_cast<int>(i);
            pictured.pictures = pictures;
        }
        if (j >= n) continue;
        // A heading level vouches for a heading named alone; a title before
        // the name may be the paper's own title over its title page.
        const std::optional<int> level = formatting::heading_level(paras[i]);
        const bool vouched = level && locators::is_bare_ref_heading_text(trimmed[i]);
        if (!locators::looks_like_reference_entry(paras[j].text()) && !vouched &&
            !is_group_heading(paras, trimmed, j, level))
            continue;
        ReferenceSection found = collect_entries(paras, trimmed, j, level);
        if (found.entries.empty()) continue;
        // "Citations" names a list, or a chapter about citing: a list only
        // where most of what stands under it is shaped as entries.
        if (names_citing(trimmed[i])) {
            std::size_t shaped = 0;
            for (int e : found.entries) shaped += locators::looks_like_reference_entry(trimmed[e]) ? 1 : 0;
            if (shaped * 2 < found.entries.size()) continue;
        }
        found.heading = static_cast<int>(i);
        return found;
    }
    ReferenceSection headless = headless_section(paras, trimmed);
    return headless.entries.empty() ? pictured : headless;
}

}  // namespace

ReferenceSection find_reference_section(const std::vector<docx::Paragraph>& paras) {
    // The reader, the fix's preparation and its reference step ask for it of
    // the same list. It reads indents (a continuation line), run fonts (a
    // code heading), numbering (a Word list that goes on) and whether a
    // paragraph ends a section, and alignment (a centred line may head a
    // group of entries), but no spacing, tab stops, keep flags, run sizes,
    // page breaks before, section or table settings or comment marks: the
    // writers' edits of those keep it.
    using namespace docx::format_edit;
    thread_local ListMemo<ReferenceSection> memo(spacing | tabs | keep | run_size | page_break | section | table |
                                                 marks);
    return memo(paras, locate_reference_section);
}

}  // namespace mq::engine::structure
