#include "engine/formatting/style_chain.h"

#include <exception>
#include <string>

#include "docx/package.h"

namespace mq::engine::formatting::detail {

docx::Styles styles_of(const docx::Paragraph& para) {
    if (!para.part()) return docx::Styles();
    return docx::Styles(docx::styles_root(para.part()->package()));
}

std::optional<docx::Style> paragraph_style(const docx::Paragraph& para) { return para.style(); }

std::vector<docx::Style> style_chain(const docx::Paragraph& para) {
    std::optional<docx::Style> style = para.style();
    if (!style) return {};
    return docx::Styles(style->element().parent()).chain(style);
}

std::string_view run_style_id(const docx::Run& run, std::string& scratch) {
    // Most runs name no style: they are answered without an attribute search.
    const docx::Element rpr = run.rpr();
    if (!rpr) return {};
    const docx::Element style = rpr.child(docx::w("rStyle"));
    std::string_view id;
    if (!style || !style.read_attr(docx::w("val"), scratch, id)) return {};
    return id;
}

std::vector<docx::Style> character_style_chain(const docx::Run& run, const docx::Paragraph& para) {
    std::string scratch;
    const std::string_view id = run_style_id(run, scratch);
    if (id.empty()) return {};
    const docx::Styles styles = styles_of(para);
    if (!styles.root()) return {};
    // The font, size, bold and code tests ask it of every run, the fix's
    // writers again after each edit of the body: the chain of a style id
    // depends on the style sheet alone, so it is kept while that sheet is
    // unchanged.
    struct Memo {
        _xmlNode* root = nullptr;
        docx::TreeVersion version;
        StringKeyMap<std::vector<docx::Style>> chains;
    };
    thread_local Memo memo;
    const docx::TreeVersion version = styles.root().tree_version();
    if (version.serial == 0) {
        std::optional<docx::Style> style = styles.by_id(id);
        return style ? styles.chain(style) : std::vector<docx::Style>{};
    }
    if (memo.root != styles.root().node() || memo.version != version) {
        memo.chains.clear();
        memo.root = styles.root().node();
        memo.version = version;
    }
    if (auto it = memo.chains.find(id); it != memo.chains.end()) return it->second;
    std::optional<docx::Style> style = styles.by_id(id);
    std::vector<docx::Style> chain = style ? styles.chain(style) : std::vector<docx::Style>{};
    memo.chains.emplace(std::string(id), chain);
    return chain;
}

std::optional<docx::MemoKey> chain_memo_key(const docx::Paragraph& para) {
    if (!para.part()) return std::nullopt;
    try {
        const docx::Element root = docx::styles_root(para.part()->package());
        // The resolvers ask it of one paragraph several times in a row: the
        // last answer stands while the paragraph's tree (its formatting
        // edits aside, which never name a style) and the sheet are as they
        // were, as the paragraph's style itself is kept.
        struct Last {
            _xmlNode* para = nullptr;
            docx::TreeVersion own;
            _xmlNode* root = nullptr;
            docx::TreeVersion sheet;
            std::optional<docx::MemoKey> key;
        };
        thread_local Last last;
        const docx::TreeVersion own = para.element().version_without(docx::format_edit::all);
        const docx::TreeVersion sheet = root.tree_version();
        const bool counted = own.serial != 0 && sheet.serial != 0;
        if (counted && last.para == para.element().node() && last.own == own && last.root == root.node() &&
            last.sheet == sheet)
            return last.key;
        const std::optional<docx::Style> style = para.style();
        const docx::Element owner = style && *style ? style->element() : root;
        std::optional<docx::MemoKey> key;
        // Only a style of this sheet stands for its chain.
        if (owner == root || owner.parent() == root) key = docx::MemoKey{owner.node(), sheet, nullptr, {}};
        if (counted) last = Last{para.element().node(), own, root.node(), sheet, key};
        return key;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

docx::Element ppr_default_owner(const docx::Paragraph& para) {
    try {
        return styles_of(para).doc_defaults().child(docx::w("pPrDefault"));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace mq::engine::formatting::detail
