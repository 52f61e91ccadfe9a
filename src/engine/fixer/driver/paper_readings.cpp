#include "engine/fixer/driver/paper_readings.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/parts/heading_levels.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/fixer/writers/heading_block.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/typed_lists.h"
#include "engine/locators/front_matter.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/title.h"
#include "engine/locators/toc.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/abstract_titles.h"
#include "engine/structure/cover.h"
#include "engine/structure/reference_section.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer {

namespace {

using detail::FixState;

bool has_text(const PaperReadings& r, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < r.texts.size() && !text::strip(r.texts[static_cast<std::size_t>(i)]).empty();
}

bool has_letter_or_digit(const std::string& t) {
    for (std::size_t at = 0; at < t.size();)
        if (text::isalnum(text::decode_next(t, at))) return true;
    return false;
}

// The indices of `set`'s paragraphs that hold text, ascending.
std::vector<int> indices_of(const PaperReadings& r, const Paras& paras, const ElementSet& set) {
    std::vector<int> out;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (set.count(paras[i].element()) && has_text(r, static_cast<int>(i))) out.push_back(static_cast<int>(i));
    return out;
}

void read_title_page(FixState& s, const Paras& paras, PaperReadings& r) {
    if (const std::optional<structure::Cover> cover = structure::read_cover(s.document())) r.cover_pages = cover->pages;
    // A cover's pictures (a crest, a university's name drawn as a wordmark)
    // are the cover's as its lines are: the fix leaves them too.
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (s.cover_ps.count(paras[i].element()) && (has_text(r, static_cast<int>(i)) || holds_picture(paras[i])))
            r.cover.push_back(static_cast<int>(i));

    std::optional<structure::TitlePageLocation> loc;
    try {
        loc = structure::detect_title_page(s.document());
    } catch (const std::exception&) {
    }
    if (loc) {
        const std::optional<structure::TitlePageBlock> block = structure::read_title_page_block(paras, *loc);
        const bool sure = block && block->title && formatting::is_sure(block->title_basis);
        // The title's lines: its first, and its subtitle or further lines
        // that go on with it.
        std::vector<int> title_lines;
        if (block && block->title) {
            title_lines.push_back(*block->title);
            for (int i : block->title_more)
                if (has_text(r, i)) title_lines.push_back(i);
        }
        (sure ? r.title : r.unsure_title) = title_lines;
        r.front = indices_of(r, paras, s.tp_block_ps);
        // A line of marks alone (a dash or a rule between the title and
        // the byline) is no front-matter line: the block keeps it as it is.
        std::erase_if(r.front, [&](int i) {
            return !has_letter_or_digit(r.texts[static_cast<std::size_t>(i)]) ||
                   (sure && std::find(title_lines.begin(), title_lines.end(), i) != title_lines.end());
        });
        // The title said again over the text.
        if (s.title_again)
            for (std::size_t i = 0; i < paras.size(); ++i)
                if (paras[i].element() == s.title_again) (sure ? r.title : r.unsure_title).push_back(static_cast<int>(i));
        const int last = block ? block->last : loc->title;
        try {
            const std::size_t next = locators::next_text_paragraph(paras, static_cast<std::size_t>(last) + 1);
            bool own = next < paras.size() && locators::starts_new_page_after_block(paras, next);
            // A title page that holds the abstract under its block ends
            // where the abstract does: the text opens the next page.
            if (!own && next < paras.size()) {
                const structure::AbstractSection abs = structure::find_abstract_section(paras);
                if (abs.heading == static_cast<int>(next) && !abs.body.empty()) {
                    const std::size_t after =
                        locators::next_text_paragraph(paras, static_cast<std::size_t>(abs.body.back()) + 1);
                    own = after < paras.size() && locators::starts_new_page(paras, after);
                }
            }
            r.title_page = own ? "own" : "shared";
        } catch (const std::exception&) {
            r.title_page = "shared";
        }
        return;
    }
    const DocumentProfile* prof = s.profile();
    std::optional<int> title;
    if (prof && prof->mla_title_index && prof->mla_title_certain)
        title = prof->mla_title_index;
    else
        try {
            title = locators::doc_title_index(s.document());
        } catch (const std::exception&) {
        }
    // A cover's lines are the cover's: the fix leaves them as they are.
    if (title && std::find(r.cover.begin(), r.cover.end(), *title) != r.cover.end()) title.reset();
    if (title && has_text(r, *title)) r.title.push_back(*title);
    r.front = indices_of(r, paras, s.front_matter_ps);
    std::erase_if(r.front, [&](int i) { return std::find(r.cover.begin(), r.cover.end(), i) != r.cover.end(); });
    // The heading block over an MLA title (name, instructor, course, date),
    // as the fix spaces it.
    if (prof && prof->mla_title_index && prof->mla_title_certain && title == prof->mla_title_index) {
        ElementSet block;
        for (const docx::Paragraph& p : heading_block_lines(paras, *title)) block.insert(p.element());
        for (int i : indices_of(r, paras, block))
            if (std::find(r.front.begin(), r.front.end(), i) == r.front.end()) r.front.push_back(i);
        std::sort(r.front.begin(), r.front.end());
    }
    // After a cover, the title over each abstract heads that abstract's page.
    for (int i : structure::titles_over_abstracts(s.document()))
        if (has_text(r, i) && std::find(r.title.begin(), r.title.end(), i) == r.title.end()) r.title.push_back(i);
    std::sort(r.title.begin(), r.title.end());
    std::erase_if(r.front, [&](int i) { return std::find(r.title.begin(), r.title.end(), i) != r.title.end(); });
    // A title and byline set in the first page's header head the page the
    // text shares.
    if (!r.title.empty() || !r.front.empty() || (prof && prof->header_title_text)) r.title_page = "shared";
}

// The level of a list item Word numbers: its list level, 1 for the outer.
int list_level(const docx::Paragraph& para) {
    if (const std::optional<formatting::NumberingUse> use = formatting::numbering_use(para))
        try {
            return std::stoi(use->ilvl.empty() ? "0" : use->ilvl) + 1;
        } catch (const std::exception&) {
        }
    return 1;
}

// Lines a list style sets without a label, drawn as a list's lines: two
// or more short lines, one under the other, each in a list style, at the
// level its style names ("List 2"). A paragraph of text set in "List
// Paragraph" (a sentence, a note under a bullet) is the text it reads as.
std::vector<std::optional<int>> list_style_items(const PaperReadings& r, const Paras& paras, const std::set<int>& taken) {
    std::vector<std::optional<int>> line(paras.size());
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!has_text(r, static_cast<int>(i)) || taken.count(static_cast<int>(i)) || formatting::draws_list_label(paras[i]))
            continue;
        const std::string t = text::strip(r.texts[i]);
        if (text::length(t) > 80 || text::endswith(t, ".") || text::endswith(t, "。")) continue;
        line[i] = formatting::list_style_level(paras[i]);
    }
    std::vector<std::optional<int>> out(paras.size());
    std::optional<std::size_t> prev;  // the line with text above
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!has_text(r, static_cast<int>(i))) continue;
        if (prev && line[*prev] && line[i]) out[*prev] = line[*prev], out[i] = line[i];
        prev = i;
    }
    return out;
}

void read_parts(FixState& s, const Paras& paras, PaperReadings& r) {
    std::unordered_map<docx::Element, int> index;
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), static_cast<int>(i));
    auto index_of = [&](const docx::Element& e) {
        auto it = index.find(e);
        return it == index.end() ? -1 : it->second;
    };

    // The headings as the fix takes them, also under a guide without
    // heading rules (where it formats none).
    if (s.level_map.empty()) s.level_map = heading_level_map(s.document(), s.heading_exclude_ps);
    for (const auto& [element, level] : detail::without_ruled_abstract_heading(s))
        if (const int i = index_of(element); has_text(r, i))
            (level.sure() ? r.headings : r.unsure_headings).push_back({i, level.level});
    for (std::vector<PaperReadings::Levelled>* v : {&r.headings, &r.unsure_headings})
        std::sort(v->begin(), v->end(), [](const auto& a, const auto& b) { return a.index < b.index; });

    try {
        const structure::AbstractSection abs = structure::find_abstract_section(paras);
        r.abstract_heading = abs.heading;
        for (int i : abs.body)
            if (has_text(r, i)) r.abstract.push_back(i);
        r.keywords = locators::keywords_line_of(paras, abs.body);
        // The abstract in the paper's other language.
        const structure::AbstractSection other = structure::find_other_abstract(paras);
        r.other_abstract_heading = other.heading;
        for (int i : other.body)
            if (has_text(r, i)) r.abstract.push_back(i);
        for (int i : locators::keywords_line_of(paras, other.body)) r.keywords.push_back(i);
        std::sort(r.abstract.begin(), r.abstract.end());
        std::sort(r.keywords.begin(), r.keywords.end());
    } catch (const std::exception&) {
    }
    // An "Index Terms—" line, as the check reads it, is the keywords line.
    if (const DocumentProfile* prof = s.profile(); r.keywords.empty() && prof && prof->ieee_index_terms)
        if (const int i = prof->ieee_index_terms->para; has_text(r, i)) r.keywords.push_back(i);
    try {
        if (const std::optional<locators::TocLocation> toc = locators::detect_toc(s.document())) {
            r.contents_heading = toc->heading;
            for (int i : toc->entries)
                if (has_text(r, i)) r.contents.push_back(i);
        }
    } catch (const std::exception&) {
    }
    try {
        const structure::ReferenceSection refs = structure::find_reference_section(paras);
        r.reference_heading = refs.heading;
        r.references = refs.entries;
        r.reference_groups = refs.groups;
        auto among = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
        for (int i : refs.continuations)
            if (!among(refs.groups, i) && has_text(r, i))
                (among(refs.annotations, i) ? r.annotations : r.reference_more).push_back(i);
    } catch (const std::exception&) {
    }
    if (s.callees.caption_paragraphs)
        for (const docx::Paragraph& p : s.callees.caption_paragraphs(s.document()))
            if (const int i = index_of(p.element()); has_text(r, i)) r.captions.push_back(i);
    if (s.callees.equation_paragraphs)
        for (const docx::Paragraph& p : s.callees.equation_paragraphs(s.document()))
            if (const int i = index_of(p.element()); i >= 0) r.equations.push_back(i);
    std::sort(r.captions.begin(), r.captions.end());
    std::sort(r.equations.begin(), r.equations.end());
    r.equations.erase(std::unique(r.equations.begin(), r.equations.end()), r.equations.end());
    r.quotes = indices_of(r, paras, s.quote_ps);

    // What is read as a part of its own is no list item and no code.
    std::set<int> taken(r.title.begin(), r.title.end());
    taken.insert(r.cover.begin(), r.cover.end());
    for (const auto& h : r.headings) taken.insert(h.index);
    for (const auto& h : r.unsure_headings) taken.insert(h.index);
    for (const std::vector<int>* v :
         {&r.references, &r.reference_more, &r.annotations, &r.reference_groups, &r.captions, &r.contents})
        taken.insert(v->begin(), v->end());
    if (r.reference_heading) taken.insert(*r.reference_heading);
    const formatting::DocumentFonts fonts = formatting::DocumentFonts::of(s.document().package());
    const std::vector<std::optional<int>> typed = formatting::typed_list_levels(paras);
    const std::vector<std::optional<int>> styled_items = list_style_items(r, paras, taken);
    // A number its numbering draws before one line alone numbers no list.
    const formatting::ListReading lists = formatting::read_lists(paras);
    // A bulleted line that holds an equation alone is an item all the same.
    auto holds_math = [&](std::size_t i) {
        return !paras[i].element().descendants(docx::m("oMath")).empty();
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const int k = static_cast<int>(i);
        if (taken.count(k)) continue;
        if (!has_text(r, k)) {
            if (formatting::draws_list_label(paras[i]) && holds_math(i)) r.list_items.push_back({k, list_level(paras[i])});
            continue;
        }
        if (formatting::draws_list_label(paras[i]) && (lists.item[i] || !formatting::fixed_number_label(paras[i]))) {
            r.list_items.push_back({k, list_level(paras[i])});
        } else if (typed[i]) {
            r.list_items.push_back({k, *typed[i]});
        } else if (styled_items[i]) {
            r.list_items.push_back({k, *styled_items[i]});
        } else if (formatting::is_code_paragraph(paras[i], fonts)) {
            r.code.push_back(k);
        }
    }
}

}  // namespace

PaperReadings read_paper_readings(const std::string& input_path, const TargetProfile& target) {
    using namespace detail;
    const std::string no_output;
    FixState s(default_callees(), input_path, no_output, target);
    open_input(s);
    clean_up(s);
    read_profile_and_references(s, nullptr);
    settle_spec_and_findings(s, nullptr, nullptr);
    compute_gates(s);
    locate_title_page(s);
    exclude_from_heading_detection(s);
    assign_levels(s);
    select_body(s);
    gather_exemptions(s);

    PaperReadings r;
    const Paras paras = s.document().paragraphs();
    r.texts.reserve(paras.size());
    for (const docx::Paragraph& p : paras) r.texts.push_back(p.text());
    read_title_page(s, paras, r);
    read_parts(s, paras, r);
    return r;
}

std::string first_words(std::string_view text, std::size_t limit) {
    std::string out;
    bool space = false;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if ((c & 0xC0) != 0x80) {
            if (chars == limit) {
                out += " …";
                return out;
            }
            if (space) out += ' ';
            space = false;
            ++chars;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::map<int, std::vector<std::string>> roles_by_paragraph(const PaperReadings& r) {
    std::map<int, std::vector<std::string>> roles;
    auto add = [&](int i, std::string role) {
        std::vector<std::string>& v = roles[i];
        if (std::find(v.begin(), v.end(), role) == v.end()) v.push_back(std::move(role));
    };
    auto add_all = [&](const std::vector<int>& v, const std::string& role) {
        for (int i : v) add(i, role);
    };
    add_all(r.cover, "cover");
    add_all(r.title, "title");
    add_all(r.front, "front");
    add_all(r.unsure_title, "unsure title");
    for (const std::optional<int>& h : {r.abstract_heading, r.other_abstract_heading})
        if (h) add(*h, "abstract-heading");
    add_all(r.keywords, "keywords");
    add_all(r.abstract, "abstract");
    if (r.contents_heading) add(*r.contents_heading, "contents-heading");
    add_all(r.contents, "contents");
    if (r.reference_heading) add(*r.reference_heading, "reference-heading");
    add_all(r.references, "reference");
    add_all(r.reference_more, "reference-more");
    add_all(r.annotations, "annotation");
    add_all(r.reference_groups, "group-heading");
    for (const auto& h : r.headings) add(h.index, "heading " + std::to_string(h.level));
    for (const auto& h : r.unsure_headings) add(h.index, "unsure heading " + std::to_string(h.level));
    add_all(r.captions, "caption");
    for (const auto& l : r.list_items) add(l.index, "list " + std::to_string(l.level));
    add_all(r.quotes, "quote");
    add_all(r.equations, "equation");
    add_all(r.code, "code");
    return roles;
}

std::string in_label_form(const PaperReadings& r) {
    std::ostringstream out;
    out << "@title-page " << r.title_page << "\n@cover " << r.cover_pages << "\n";
    for (const auto& [i, names] : roles_by_paragraph(r)) {
        const std::string words =
            i >= 0 && static_cast<std::size_t>(i) < r.texts.size() ? first_words(r.texts[static_cast<std::size_t>(i)], 60) : "";
        out << i << ' ' << names.front() << " | " << words;
        for (std::size_t k = 1; k < names.size(); ++k) out << (k == 1 ? "  # also " : ", ") << names[k];
        out << "\n";
    }
    return out.str();
}

}  // namespace mq::engine::fixer
