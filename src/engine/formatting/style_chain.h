// The style chain of a paragraph, shared by the resolvers of this module.
//
// The chain is the paragraph's style (the paragraph style named by its
// w:pStyle, else the document's default paragraph style), then its base
// style through w:basedOn (the first w:style of that id, any type), and so
// on. It ends at a style without a base, at a base that does not exist, or
// at a style already visited, so a w:basedOn loop ends the walk. The
// document defaults (w:docDefaults) are never part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/string_key.h"
#include "docx/node_memo.h"
#include "docx/paragraph.h"
#include "docx/styles.h"

namespace mq::engine::formatting::detail {

// The style sheet of the paragraph's package (made from the styles provider
// when the package has none); an empty sheet for a paragraph bound to no
// part. May throw what the layer throws.
docx::Styles styles_of(const docx::Paragraph& para);

// The paragraph's style, or nullopt. May throw what the layer throws.
std::optional<docx::Style> paragraph_style(const docx::Paragraph& para);

// The paragraph's style and its bases, in order; empty when the paragraph has
// no style. May throw what the layer throws.
std::vector<docx::Style> style_chain(const docx::Paragraph& para);

// The run's character style (its w:rStyle, a style of the sheet) and its
// bases through w:basedOn, in order; empty when the run names none or a
// style the sheet lacks. May throw what the layer throws.
std::vector<docx::Style> character_style_chain(const docx::Run& run, const docx::Paragraph& para);

// The id the run's w:rStyle names, read in place (`scratch` holds it only
// when the value is not stored as one text); empty when it names none.
std::string_view run_style_id(const docx::Run& run, std::string& scratch);

// Answers read from a run's character style chain alone, kept per style id
// while the style sheet is unchanged: the size, bold and font tests ask
// them of every run. A run that names no style is answered afresh; so is
// one whose sheet's edits are not counted. A failure of `compute` (or of
// reading the run's style id) keeps nothing and reaches the caller. Use
// one per thread.
template <class Value>
class CharacterStyleMemo {
public:
    template <class Compute>
    Value operator()(const docx::Run& run, const docx::Paragraph& para, Compute&& compute) {
        std::string scratch;
        const std::string_view id = run_style_id(run, scratch);
        if (id.empty()) return compute();
        const docx::Styles styles = styles_of(para);
        if (!styles.root()) return compute();
        const docx::TreeVersion version = styles.root().tree_version();
        if (version.serial == 0) return compute();
        if (root_ != styles.root().node() || version_ != version) {
            known_.clear();
            root_ = styles.root().node();
            version_ = version;
        }
        if (auto it = known_.find(id); it != known_.end()) return it->second;
        std::string key(id);
        Value value = compute();
        known_.emplace(std::move(key), value);
        return value;
    }

private:
    _xmlNode* root_ = nullptr;
    docx::TreeVersion version_;
    StringKeyMap<Value> known_;
};

// The w:docDefaults/w:pPrDefault of the paragraph's package, the owner of the
// document's default paragraph properties; an empty handle when there is none
// or the style sheet cannot be read.
docx::Element ppr_default_owner(const docx::Paragraph& para);

// Where an answer read only from the paragraph's style chain and the
// document defaults is remembered: the paragraph's style element (the style
// sheet's root when it has no style) at the sheet's version. The key does
// not depend on the body, so an edit of the body keeps the answer, while
// another w:pStyle names another style and any edit of the sheet (a style
// changed or added) moves its version. nullopt outside a part or when the
// sheet cannot be had; the paragraph's own formats are never part of it.
std::optional<docx::MemoKey> chain_memo_key(const docx::Paragraph& para);

// `compute()` remembered under chain_memo_key(para); a failure of `compute`
// is not remembered.
template <class Value, class Compute>
Value recall_for_chain(docx::NodeMemo<Value>& memo, const docx::Paragraph& para, Compute&& compute) {
    return docx::recall_or_compute(memo, chain_memo_key(para), std::forward<Compute>(compute));
}

}  // namespace mq::engine::formatting::detail
