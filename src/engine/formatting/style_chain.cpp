#include "engine/formatting/style_chain.h"

#include <exception>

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
    const std::optional<std::string> id = run.style_id();
    if (!id || id->empty()) return {};
    const docx::Styles styles = styles_of(para);
    if (!styles.root()) return {};
    std::optional<docx::Style> style = styles.by_id(*id);
    if (!style) return {};
    return styles.chain(style);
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
