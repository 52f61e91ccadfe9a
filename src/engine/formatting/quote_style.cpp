/*
 * Finds "quote" anywhere in the lowercased style name, so "Blockquote" matches too; no style, no
 * name or a failed read gives false.
 */
#include "engine/formatting/quote_style.h"

#include <optional>
#include <string>

#include "core/text.h"

namespace mq::engine::formatting {

bool in_quote_style(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = para.style();
        if (!style) return false;
        return text::lower(style->name().value_or("")).find("quote") != std::string::npos;
    } catch (...) {
        return false;
    }
}

}  // namespace mq::engine::formatting
