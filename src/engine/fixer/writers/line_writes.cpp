/*
 * Sets a paragraph's direct line spacing, overriding its style's.
 */
#include "engine/fixer/writers/line_writes.h"

#include <string>

#include "docx/schema_order.h"

namespace mq::engine::fixer {

void write_auto_line(const docx::Paragraph& para, std::int64_t line) {
    docx::Element spacing = para.format().get_or_add_ppr().get_or_add(docx::w("spacing"), docx::order::ppr());
    spacing.set_attr(docx::w("line"), std::to_string(line));
    // A leftover "exact" rule would make 480 mean 24 points instead of double spacing.
    spacing.set_attr(docx::w("lineRule"), "auto");
}

}  // namespace mq::engine::fixer
