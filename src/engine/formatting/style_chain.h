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
#include <vector>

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

// The w:docDefaults/w:pPrDefault of the paragraph's package, the owner of the
// document's default paragraph properties; an empty handle when there is none
// or the style sheet cannot be read.
docx::Element ppr_default_owner(const docx::Paragraph& para);

}  // namespace mq::engine::formatting::detail
