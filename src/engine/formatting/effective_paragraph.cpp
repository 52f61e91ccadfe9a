#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "docx/formats.h"
#include "docx/opc.h"
#include "docx/styles.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/numbering_memo.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

using docx::Element;
using docx::w;

std::vector<docx::Style> chain_or_none(const docx::Paragraph& para) {
    try {
        return detail::style_chain(para);
    } catch (const std::exception&) {
        return {};
    }
}

// The w:numId and w:ilvl in effect: each the first written, the
// paragraph's own w:numPr first, then those along the style chain.
struct NumberingRef {
    std::optional<std::string> num_id;
    std::optional<std::string> ilvl;
};

void take_from(const Element& ppr, NumberingRef& ref) {
    const Element num_pr = ppr.child(w("numPr"));
    if (!num_pr) return;
    if (!ref.num_id) ref.num_id = num_pr.child(w("numId")).attr(w("val"));
    if (!ref.ilvl) ref.ilvl = num_pr.child(w("ilvl")).attr(w("val"));
}

Element level_of(const Element& parent, std::string_view ilvl) {
    for (const Element& lvl : parent.children(w("lvl")))
        if (lvl.attr(w("ilvl")) == ilvl) return lvl;
    return {};
}

Element find_level_in(const Element& root, const std::string& num_id, const std::string& ilvl) {
    Element num;
    for (const Element& n : root.children(w("num")))
        if (n.attr(w("numId")) == num_id) {
            num = n;
            break;
        }
    if (!num) return {};
    for (const Element& over : num.children(w("lvlOverride")))
        if (over.attr(w("ilvl")) == ilvl)
            if (Element lvl = over.child(w("lvl"))) return lvl;
    const auto abstract_id = num.child(w("abstractNumId")).attr(w("val"));
    if (!abstract_id) return {};
    for (const Element& abs : root.children(w("abstractNum")))
        if (abs.attr(w("abstractNumId")) == abstract_id) return level_of(abs, ilvl);
    return {};
}

// The levels already found, by (numId, ilvl), for one version of one
// numbering part; any edit of that part starts them over. One per thread.
struct LevelCache {
    _xmlNode* root = nullptr;
    docx::TreeVersion version;
    std::map<std::pair<std::string, std::string>, Element> levels;
};

Element find_level(docx::Package& package, const std::string& num_id, const std::string& ilvl) {
    docx::RelatedPart part = package.find_related(package.main_part(), docx::reltype::numbering);
    if (!part) return {};
    const Element root = part.part->root();
    const docx::TreeVersion version = root.tree_version();
    if (version.serial == 0) return find_level_in(root, num_id, ilvl);
    thread_local LevelCache cache;
    if (cache.root != root.node() || cache.version != version) cache = LevelCache{root.node(), version, {}};
    auto key = std::make_pair(num_id, ilvl);
    if (auto it = cache.levels.find(key); it != cache.levels.end()) return it->second;
    const Element lvl = find_level_in(root, num_id, ilvl);
    cache.levels.emplace(std::move(key), lvl);
    return lvl;
}

// The first value `read` finds among the formats after the paragraph's
// own, each read error counting as not written.
template <class T, class Read>
std::optional<T> first_of(const std::vector<docx::ParagraphFormat>& formats, Read read) {
    for (const docx::ParagraphFormat& pf : formats) {
        try {
            if (auto v = read(pf)) return v;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// An indent is looked for after the paragraph's own in its numbering
// level, then along the style chain, then in the document defaults. The
// last two depend on the style sheet alone and are remembered per style.
template <class Read>
std::optional<docx::Emu> effective_indent(const docx::Paragraph& para, Read read,
                                          docx::NodeMemo<std::optional<docx::Emu>>& from_styles) {
    if (auto own = read(para.format())) return own;
    if (Element lvl = numbering_level(para))
        if (auto v = first_of<docx::Emu>({docx::ParagraphFormat(lvl)}, read)) return v;
    return detail::recall_for_chain(from_styles, para, [&] {
        std::vector<docx::ParagraphFormat> formats;
        for (const docx::Style& style : chain_or_none(para)) formats.push_back(style.format());
        if (Element defaults = detail::ppr_default_owner(para)) formats.emplace_back(defaults);
        return first_of<docx::Emu>(formats, read);
    });
}

}  // namespace

std::optional<docx::Align> declared_alignment(const docx::Paragraph& para) {
    auto read = [](const docx::ParagraphFormat& pf) { return pf.alignment(); };
    std::vector<docx::ParagraphFormat> formats{para.format()};
    for (const docx::Style& style : chain_or_none(para)) formats.push_back(style.format());
    if (Element defaults = detail::ppr_default_owner(para)) formats.emplace_back(defaults);
    return first_of<docx::Align>(formats, read);
}

docx::Align effective_alignment(const docx::Paragraph& para) {
    return declared_alignment(para).value_or(docx::Align::Left);
}

namespace {

std::optional<NumberingUse> compute_numbering_use(const docx::Paragraph& para) {
    NumberingRef ref;
    take_from(para.ppr(), ref);
    if (!ref.num_id || !ref.ilvl) {
        // Each the first written along the chain, remembered per style.
        thread_local docx::NodeMemo<NumberingRef> memo;
        const NumberingRef styled = detail::recall_for_chain(memo, para, [&] {
            NumberingRef r;
            for (const docx::Style& style : chain_or_none(para)) take_from(style.ppr(), r);
            return r;
        });
        if (!ref.num_id) ref.num_id = styled.num_id;
        if (!ref.ilvl) ref.ilvl = styled.ilvl;
    }
    if (!ref.num_id || *ref.num_id == "0" || !para.part()) return std::nullopt;
    const std::string ilvl = ref.ilvl.value_or("0");
    const Element level = find_level(para.part()->package(), *ref.num_id, ilvl);
    if (!level) return std::nullopt;
    return NumberingUse{*ref.num_id, ilvl, level};
}

}  // namespace

namespace detail {

std::optional<NumberingState> numbering_state(docx::Package& package) {
    // Asked before every numbering answer is given: the last state read is
    // kept while no tree is edited and the package's parts and the main
    // part's relationships are as they were, unless it found the numbering
    // not yet parsed (an answer parses it).
    struct Kept {
        const docx::Package* package = nullptr;
        std::uint64_t edits = 0;
        std::uint64_t bytes_replaced = 0;
        std::uint64_t rels_stamp = 0;
        std::size_t part_count = 0;
        std::optional<NumberingState> state;
        bool unparsed = false;
    };
    thread_local Kept kept;
    const std::uint64_t edits = docx::edits_of_any_tree();
    const std::uint64_t stamp = package.main_part().rels().stamp();
    if (kept.package == &package && !kept.unparsed && kept.edits == edits &&
        kept.bytes_replaced == package.bytes_replaced() && kept.rels_stamp == stamp &&
        kept.part_count == package.part_count())
        return kept.state;
    std::optional<NumberingState> state = NumberingState{stamp, package.part_count(), nullptr, {}};
    const docx::RelatedPart part = package.find_related(package.main_part(), docx::reltype::numbering);
    if (part && part.part->parsed()) {
        const Element root = part.part->root();
        state->root = root.node();
        state->version = root.tree_version();
        if (state->version.serial == 0) state.reset();
    }
    kept = Kept{&package, edits, package.bytes_replaced(), stamp, package.part_count(), state,
                part && !part.part->parsed()};
    return state;
}

}  // namespace detail

std::optional<NumberingUse> numbering_use(const docx::Paragraph& para) {
    try {
        // Asked of every paragraph by the lists, the labels and the indents,
        // many times over.
        thread_local NumberingMemo<std::optional<NumberingUse>> memo;
        return memo(para, [&] { return compute_numbering_use(para); });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Element numbering_level(const docx::Paragraph& para) {
    const std::optional<NumberingUse> use = numbering_use(para);
    return use ? use->level : Element();
}

std::optional<std::string> drawn_list_label(const docx::Paragraph& para) {
    try {
        const Element level = numbering_level(para);
        if (!level) return std::nullopt;
        std::string label = level.child(w("lvlText")).attr(w("val")).value_or("");
        if (level.child(w("numFmt")).attr(w("val")) == "none") {
            // The level numbers draw nothing: only the literal text shows.
            std::string literal;
            for (std::size_t i = 0; i < label.size(); ++i) {
                if (label[i] == '%' && i + 1 < label.size() && label[i + 1] >= '1' && label[i + 1] <= '9') {
                    ++i;
                    continue;
                }
                literal += label[i];
            }
            label = std::move(literal);
        }
        if (label.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
        return label;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool draws_list_label(const docx::Paragraph& para) { return drawn_list_label(para).has_value(); }

std::optional<docx::Emu> effective_first_line_indent(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<docx::Emu>> from_styles;
    return effective_indent(
        para, [](const docx::ParagraphFormat& pf) { return pf.first_line_indent(); }, from_styles);
}

std::optional<docx::Emu> effective_left_indent(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<docx::Emu>> from_styles;
    return effective_indent(para, [](const docx::ParagraphFormat& pf) { return pf.left_indent(); }, from_styles);
}

std::optional<docx::Emu> effective_right_indent(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<docx::Emu>> from_styles;
    return effective_indent(para, [](const docx::ParagraphFormat& pf) { return pf.right_indent(); }, from_styles);
}

}  // namespace mq::engine::formatting
