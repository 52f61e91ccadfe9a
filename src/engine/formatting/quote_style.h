// A block quote by its paragraph style.
//
// A paragraph whose style is named for a quote ("Quote", "Block Quote",
// "Intense Quote", any case) is a block quote: its own indents set it apart
// from the running text, so the fix keeps them and the body indent is not
// measured from it.
#pragma once

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// The paragraph's own style names a quote. Never fails.
bool in_quote_style(const docx::Paragraph& para);

}  // namespace mq::engine::formatting
