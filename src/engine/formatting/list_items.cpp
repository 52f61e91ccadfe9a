#include "engine/formatting/list_items.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/typed_lists.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::formatting {

namespace {

// The level the paragraph's style gives it, by its name or its own
// outline level.
// Both read the paragraph's style alone: remembered per style while the
// sheet is unchanged.
bool has_heading_style(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<bool> memo;
    try {
        return detail::recall_for_chain(memo, para, [&] {
            const std::optional<docx::Style> style = detail::paragraph_style(para);
            return heading_level_from_name(style ? style->name() : std::nullopt) || style_outline_level(para);
        });
    } catch (const std::exception&) {
        return false;
    }
}

bool in_list_style(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<bool> memo;
    try {
        return detail::recall_for_chain(memo, para, [&] {
            const std::optional<docx::Style> style = detail::paragraph_style(para);
            const std::optional<std::string> name = style ? style->name() : std::nullopt;
            return name && is_list_style_name(*name);
        });
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<int> list_style_level(const docx::Paragraph& para) {
    if (!in_list_style(para)) return std::nullopt;
    try {
        const std::optional<docx::Style> style = detail::paragraph_style(para);
        const auto raw = style ? style->name() : std::nullopt;
        const std::string name = raw ? normalize_style_name(*raw) : std::string();
        if (!name.empty() && name.back() >= '1' && name.back() <= '9' &&
            (name.size() < 2 || !std::isdigit(static_cast<unsigned char>(name[name.size() - 2]))))
            return name.back() - '0';
    } catch (const std::exception&) {
    }
    return 1;
}

namespace {

// The paragraph's style chain draws its text in capitals or small capitals.
bool style_sets_capitals(const docx::Paragraph& para) {
    try {
        std::optional<docx::Style> style = detail::paragraph_style(para);
        for (int depth = 0; style && depth < 20; ++depth, style = style->base()) {
            const docx::Element rpr = style->rpr();
            for (const char* name : {"caps", "smallCaps"})
                if (const docx::Element e = rpr.child(docx::w(name)))
                    return e.attr(docx::w("val")).value_or("1") != "0" && e.attr(docx::w("val")).value_or("1") != "false";
        }
    } catch (const std::exception&) {
    }
    return false;
}

// Short, without a closing mark (a label's colon allowed), and drawn apart
// from text: bold, italic, underlined, in capitals, or in a heading style.
bool reads_as_heading_line(const docx::Paragraph& para, const std::string& text) {
    if (!is_standalone_heading_text(without_closing_colon(text))) return false;
    if (has_heading_style(para) || text::isupper(text)) return true;
    try {
        std::vector<docx::Run> runs;
        for (const docx::Run& r : para.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        if (runs.empty()) return false;
        if (run_bool_with_style(runs, para, OnOffProp::Bold) == true ||
            run_bool_with_style(runs, para, OnOffProp::Italic) == true)
            return true;
        const docx::FontView first = runs.front().font();
        return first.underline().value_or("none") != "none" || first.small_caps().value_or(false) ||
               first.rpr().child(docx::w("caps")) || style_sets_capitals(para);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool is_list_style_name(std::string_view name) {
    const std::string n = normalize_style_name(name);
    return n.rfind("list", 0) == 0 || n.rfind("列表", 0) == 0;
}

namespace {

// The members of a chain that numbers paragraphs in heading styles (Word's
// multilevel list of the headings, "2.1" "2.1.1" ...) and that are drawn
// with one of its numbers at a level the headings use or below it are
// headings too, wherever their text is a heading's line ("2.1.1.1 连接组学"
// in List Paragraph under "2.1.1" in Heading 5): the numbering makes them
// so, however the chain's other members are spaced. Each takes the chain's
// level; its members in heading styles keep theirs.
void headings_numbering_members(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                                const std::vector<std::size_t>& members, const std::vector<int>& ilvl_of,
                                const std::string& num_id, ListReading& out) {
    std::optional<int> top;  // the outermost level a heading style holds
    for (std::size_t i : members)
        if (has_heading_style(paras[i])) top = std::min(top.value_or(ilvl_of[i]), ilvl_of[i]);
    if (!top) return;
    int outer = *top;  // the chain's outermost level among its members
    for (std::size_t i : members) outer = std::min(outer, ilvl_of[i]);
    for (std::size_t i : members) {
        if (!has_heading_style(paras[i]) &&
            (ilvl_of[i] < *top || !is_standalone_heading_text(texts[i]) ||
             drawn_list_label(paras[i]).value_or("").find('%') == std::string::npos))
            continue;
        out.item[i] = false;
        out.chain_level[i] = ilvl_of[i] - outer + 1;
        out.chain[i] = num_id;
    }
}

ListReading compute_lists(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts) {
    ListReading out{std::vector<bool>(paras.size(), false), typed_list_levels(paras, texts),
                    std::vector<std::optional<int>>(paras.size()), std::vector<std::optional<std::string>>(paras.size())};
    std::vector<std::optional<std::string>> chain_of(paras.size());
    std::vector<int> ilvl_of(paras.size(), 0);
    std::map<std::string, std::vector<std::size_t>> chains;
    std::map<std::string, bool> numbers;  // every label of the chain is a number
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        if (texts[i].empty()) continue;
        const bool heading_style = has_heading_style(p);
        const std::optional<std::string> label = drawn_list_label(p);
        if (!label) {
            out.item[i] = !heading_style && (in_list_style(p) || out.typed_level[i]);
            continue;
        }
        out.item[i] = !heading_style;
        const std::optional<NumberingUse> use = numbering_use(p);
        if (!use) continue;
        chains[use->num_id].push_back(i);
        if (!numbers.count(use->num_id)) numbers[use->num_id] = true;
        if (label->find('%') == std::string::npos) numbers[use->num_id] = false;
        chain_of[i] = use->num_id;
        try {
            ilvl_of[i] = use->ilvl.empty() ? 0 : std::stoi(use->ilvl);
        } catch (const std::exception&) {
        }
    }
    // A fixed number drawn before one paragraph alone is that paragraph's
    // number, as if typed: it numbers no list, and the line is a list item
    // only where its style makes it one (a heading's line, a note typed
    // under the text with its mark, are none).
    for (const auto& [num_id, members] : chains)
        if (members.size() == 1 && fixed_number_label(paras[members.front()]))
            out.item[members.front()] = in_list_style(paras[members.front()]) &&
                                        !is_standalone_heading_text(texts[members.front()]);
    // A chain whose numbers head the text: at least two, each a heading's
    // line, text of another kind between each two of one level.
    for (const auto& [num_id, members] : chains) {
        if (!numbers[num_id] || members.size() < 2) continue;
        bool headings = true;
        for (std::size_t k = 0; headings && k < members.size(); ++k) {
            const std::size_t i = members[k];
            headings = reads_as_heading_line(paras[i], texts[i]);
            if (!headings || k + 1 == members.size() || ilvl_of[members[k + 1]] > ilvl_of[i]) continue;
            bool text_between = false;
            for (std::size_t j = i + 1; j < members[k + 1] && !text_between; ++j)
                text_between = !texts[j].empty() && chain_of[j] != num_id;
            headings = text_between;
        }
        if (!headings) {
            headings_numbering_members(paras, texts, members, ilvl_of, num_id, out);
            continue;
        }
        // Its levels are the headings' levels where it is a heading's
        // numbering: a heading style's or an outline level's among its
        // members, or the numbering of the style its members share.
        const bool declared = std::any_of(members.begin(), members.end(), [&](std::size_t i) {
            return has_heading_style(paras[i]) || paras[i].ppr().child(docx::w("outlineLvl"));
        });
        const bool by_style = std::all_of(members.begin(), members.end(), [&](std::size_t i) {
            return !paras[i].ppr().child(docx::w("numPr"));
        });
        int top = ilvl_of[members.front()];
        for (std::size_t i : members) top = std::min(top, ilvl_of[i]);
        for (std::size_t i : members) {
            out.item[i] = false;
            if (!declared && !by_style) continue;
            out.chain_level[i] = ilvl_of[i] - top + 1;
            out.chain[i] = num_id;
        }
    }
    return out;
}

ListReading compute_lists(const std::vector<docx::Paragraph>& paras) { return compute_lists(paras, stripped_texts(paras)); }

// The heading maps, the body selection and the observations each ask it of
// the same list; an edit of the body, its styles or its numbering starts
// over.
structure::ListMemo<ListReading>& list_memo() {
    thread_local structure::ListMemo<ListReading> memo;
    return memo;
}

}  // namespace

ListReading read_lists(const std::vector<docx::Paragraph>& paras) {
    return list_memo()(paras, [](const std::vector<docx::Paragraph>& ps) { return compute_lists(ps); });
}

std::vector<bool> list_items(const std::vector<docx::Paragraph>& paras) { return read_lists(paras).item; }

std::vector<bool> list_items(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts) {
    return list_memo()(paras, [&](const std::vector<docx::Paragraph>& ps) { return compute_lists(ps, texts); }).item;
}

namespace {

// A number standing alone: "2", "3.1", "4.".
const LazyRegex FIXED_NUMBER{R"(^\d{1,3}(?:\.\d{1,3})*\.?$)"};

}  // namespace

std::optional<std::string> fixed_number_label(const docx::Paragraph& para) {
    std::optional<std::string> label = drawn_list_label(para);
    if (!label || label->find('%') != std::string::npos) return std::nullopt;
    std::string number = text::strip(*label);
    if (!FIXED_NUMBER->match(number)) return std::nullopt;
    return number;
}

std::string numbered_line_text(const docx::Paragraph& para) {
    try {
        if (const std::optional<std::string> number = fixed_number_label(para)) return *number + " " + para.text();
        return para.text();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace mq::engine::formatting
