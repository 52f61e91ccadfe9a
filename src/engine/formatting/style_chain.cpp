#include "engine/formatting/style_chain.h"

#include <exception>
#include <string>
#include <unordered_map>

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

std::vector<docx::Style> character_style_chain(const docx::Run& run, const docx::Paragraph& para) {
    std::optional<std::string> id = run.style_id();
    if (!id || id->empty()) return {};
    const docx::Styles styles = styles_of(para);
    if (!styles.root()) return {};
    // The font, size, bold and code tests ask it of every run, the fix's
    // writers again after each edit of the body: the chain of a style id
    // depends on the style sheet alone, so it is kept while that sheet is
    // unchanged.
    struct Memo {
        _xmlNode* root = nullptr;
        docx::TreeVersion version;
        std::unordered_map<std::string, std::vector<docx::Style>> chains;
    };
    thread_local Memo memo;
    const docx::TreeVersion version = styles.root().tree_version();
    if (version.serial == 0) {
        std::optional<docx::Style> style = styles.by_id(*id);
        return style ? styles.chain(style) : std::vector<docx::Style>{};
    }
    if (memo.root != styles.root().node() || memo.version != version) {
        memo.chains.clear();
        memo.root = styles.root().node();
        memo.version = version;
    }
    if (auto it = memo.chains.find(*id); it != memo.chains.end()) return it->second;
    std::optional<docx::Style> style = styles.by_id(*id);
    std::vector<docx::Style> chain = style ? styles.chain(style) : std::vector<docx::Style>{};
    memo.chains.emplace(std::move(*id), chain);
    return chain;
}

std::optional<docx::MemoKey> chain_memo_key(const docx::Paragraph& para) {
    if (!para.part()) return std::nullopt;
    try {
        const docx::Element root = docx::styles_root(para.part()->package());
        const std::optional<docx::Style> style = para.style();
        const docx::Element owner = style && *style ? style->element() : root;
        // Only a style of this sheet stands for its chain.
        if (owner != root && owner.parent() != root) return std::nullopt;
        return docx::MemoKey{owner.node(), root.tree_version(), nullptr, {}};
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
