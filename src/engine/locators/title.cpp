#include "engine/locators/title.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "core/regex.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/structure/document_memo.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::locators {

namespace {

bool is_non_empty(const docx::Paragraph& p) { return !text::strip(p.text()).empty(); }

// The largest size written on a run, or the style chain's when that is
// absent or 0. The chain's size depends on the paragraph's w:pStyle alone
// (all paragraphs share the body's style sheet), so it is worked out once
// per value.
class TitleSizes {
public:
    std::optional<double> of(const docx::Paragraph& p) {
        auto size = formatting::max_run_size_pt(p);
        if (size && *size != 0) return size;
        std::optional<std::string> id = p.style_id();
        auto it = chain_.find(id);
        if (it == chain_.end()) it = chain_.emplace(std::move(id), formatting::style_chain_size_pt(p)).first;
        return it->second;
    }

private:
    std::map<std::optional<std::string>, std::optional<double>> chain_;
};

// A line that names itself the title: "Title: ...".
const LazyRegex title_label_re{R"((?i)^\s*title\s*[:：])"};

// A line that only names the kind of work: a thesis, a dissertation, a
// graduation paper or design.
const LazyRegex kind_of_work_re{
    R"((?i)^(?:[\p{Han}\s]{0,14}(?:学位论文|毕业论文|毕业设计)\s*(?:[\[［(（【]\s*论\s*文\s*[\]］)）】])?|(?:(?:bachelor|master|doctoral|doctorate|ph\.?\s?d\.?|senior|honou?rs|diploma)(?:'s|’s)?\s+)?(?:thesis|dissertation))$)"};

bool in_paper_title_style(const docx::Paragraph& p) {
    const auto style = p.style();
    const std::string name = style ? text::lower(text::strip(style->name().value_or(""))) : std::string();
    return name == "title" || name == "papertitle" || text::contains(name, "paper title");
}

// The first line set apart over a byline: bold, or larger than the line
// under it, or italic over it upright, and that line opens with a
// person's name ("Jane Doe1, John Roe2"), not a heading's words.
bool set_apart_over_byline(const std::vector<docx::Paragraph>& paras, std::size_t first) {
    std::size_t next = first + 1;
    while (next < paras.size() && !is_non_empty(paras[next])) ++next;
    if (next >= paras.size()) return false;
    const std::string line = text::strip(paras[next].text());
    if (!structure::reads_as_person_name(structure::person_name_text(line.substr(0, line.find('\n')))))
        return false;
    std::vector<docx::Run> visible;
    for (const docx::Run& r : paras[first].runs())
        if (r.has_visible_text()) visible.push_back(r);
    if (visible.empty()) return false;
    if (formatting::run_bool_with_style(visible, paras[first], formatting::OnOffProp::Bold) == true) return true;
    std::vector<docx::Run> under_runs;
    for (const docx::Run& r : paras[next].runs())
        if (r.has_visible_text()) under_runs.push_back(r);
    if (formatting::run_bool_with_style(visible, paras[first], formatting::OnOffProp::Italic) == true &&
        formatting::run_bool_with_style(under_runs, paras[next], formatting::OnOffProp::Italic) != true)
        return true;
    TitleSizes sizes;
    const auto title = sizes.of(paras[first]);
    const auto under = sizes.of(paras[next]);
    return title && under && *title > *under;
}

std::optional<int> find_doc_title_index(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::size_t idx0 = 0;
    while (idx0 < paras.size() && !is_non_empty(paras[idx0])) ++idx0;
    // A line naming the kind of work over the title ("本科生毕业论文",
    // "Master's Thesis"), however large, is no title: the line under it is
    // the candidate.
    while (idx0 < paras.size() && kind_of_work_re->match(text::strip(paras[idx0].text()))) {
        ++idx0;
        while (idx0 < paras.size() && !is_non_empty(paras[idx0])) ++idx0;
    }
    if (idx0 == paras.size()) return std::nullopt;
    const docx::Paragraph& first = paras[idx0];
    // A section's name ("Acknowledgements", "致 谢") heads its section, no paper.
    if (structure::opens_a_section(first.text())) return std::nullopt;
    // Where no title page holds it, the title named as such is the title
    // however it is set, even in a heading style; in a title style, or set
    // apart over the byline, it is the title however it is aligned, unless
    // it is a section heading.
    const bool followed = std::any_of(paras.begin() + static_cast<std::ptrdiff_t>(idx0) + 1, paras.end(), is_non_empty);
    const auto first_style = first.style();
    const bool named = title_label_re->search(first.text()).has_value();
    const bool set_apart = (!formatting::heading_level(first) ||
                            formatting::is_doc_title_style_name(first_style ? first_style->name() : std::nullopt)) &&
                           (in_paper_title_style(first) || set_apart_over_byline(paras, idx0));
    if (followed && (named || set_apart) && !structure::detect_title_page(doc)) return static_cast<int>(idx0);

    const auto style = first.style();
    const bool title_style = formatting::is_doc_title_style_name(style ? style->name() : std::nullopt);
    if (formatting::heading_level(first) && !title_style) return std::nullopt;

    std::vector<docx::Run> visible;
    for (const docx::Run& r : first.runs())
        if (r.has_visible_text()) visible.push_back(r);
    if (visible.empty()) return std::nullopt;
    if (formatting::run_bool_with_style(visible, first, formatting::OnOffProp::Bold) != true) return std::nullopt;

    // Centred as Word shows it: own w:jc, style chain, document defaults.
    if (formatting::align_word(formatting::declared_alignment(first)) != "center")
        return std::nullopt;

    TitleSizes sizes;
    const auto title_size = sizes.of(first);
    if (!title_size) return std::nullopt;

    int later = 0;
    for (std::size_t i = idx0 + 1; i < paras.size(); ++i) {
        if (!is_non_empty(paras[i])) continue;
        ++later;
        auto size = sizes.of(paras[i]);
        // In the title style it is the title whatever its size beside the
        // text (a fix may set it to the body's).
        if (!title_style && size && *size >= *title_size) return std::nullopt;
    }
    if (later < 2) return std::nullopt;
    return static_cast<int>(idx0);
}

}  // namespace

std::optional<int> doc_title_index(const docx::Document& doc) {
    // The reader's steps and the observations ask it in turn.
    thread_local structure::DocumentMemo<std::optional<int>> memo;
    return memo(doc, [&] { return find_doc_title_index(doc); });
}

std::optional<std::string> title_in_first_header(const docx::Document& doc) {
    // Marks that tie a name to its affiliation, before the name ("1 Arjun
    // Hebbar") as a hand-typed byline sets them.
    static const LazyRegex leading_marks_re{R"(^[\s\d*†‡§¹²³⁴⁵⁶⁷⁸⁹⁰,]+)"};
    try {
        // The first page shows its section's own first-page header where
        // the section has one; the parts come section by section, so the
        // first of that scope is the first page's.
        const std::vector<docx::Section> sections = doc.sections();
        const bool first_own = !sections.empty() && sections.front().different_first_page();
        for (const RenderedPart& rendered : iter_header_footer_parts(doc)) {
            if (rendered.kind != "header" || rendered.scope != (first_own ? "first" : "main")) continue;
            if (!rendered.part) return std::nullopt;
            std::vector<docx::Paragraph> lines;
            for (const docx::Paragraph& p : header_text_paragraphs(rendered.part))
                if (is_non_empty(p)) lines.push_back(p);
            if (lines.size() < 2) return std::nullopt;
            const docx::Paragraph& title = lines[0];
            const std::string words = text::strip(title.text());
            if (text::split(words).size() < 3 || formatting::effective_alignment(title) != docx::Align::Center)
                return std::nullopt;
            const std::string byline = leading_marks_re->sub("", text::strip(lines[1].text()));
            if (!structure::reads_as_person_name(structure::person_name_text(byline))) return std::nullopt;
            std::vector<docx::Run> visible;
            for (const docx::Run& r : title.runs())
                if (r.has_visible_text()) visible.push_back(r);
            const bool bold =
                formatting::run_bool_with_style(visible, title, formatting::OnOffProp::Bold) == true;
            const std::optional<double> size = formatting::max_drawn_size_pt(title);
            const std::optional<double> under = formatting::max_drawn_size_pt(lines[1]);
            if (!bold && !(size && under && *size > *under)) return std::nullopt;
            return words;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace mq::engine::locators
