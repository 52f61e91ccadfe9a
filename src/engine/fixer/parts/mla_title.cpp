/*
 * Writes explicit bold-off and italic-off values on the title's visible runs and reports whether
 * anything was written and whether an underline remains.
 */
#include "engine/fixer/parts/mla_title.h"

#include <vector>

#include "core/text.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

MlaTitleFormatResult apply_mla_title_format(docx::Document& doc, long long index, bool clear_bold,
                                            bool clear_italic) {
    MlaTitleFormatResult result;
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (...) {
        return result;
    }
    if (index < 0 || index >= static_cast<long long>(paras.size())) return result;
    for (const docx::Run& run : paras[static_cast<std::size_t>(index)].runs()) {
        try {
            if (text::strip(run.text()).empty() || is_comment_run(run)) continue;
            // An unset value differs from false too, so a run with no bold setting of its own also
            // gets the explicit off value.
            if (clear_bold && run.font().bold() != false) {
                run.font().set_bold(false);
                result.changed = true;
            }
            if (clear_italic && run.font().italic() != false) {
                run.font().set_italic(false);
                result.changed = true;
            }
            if (const std::optional<std::string> u = run.font().underline(); u && *u != "none") result.underline_kept = true;
        } catch (...) {
            // A run that fails does not stop the ones after it, and a write already made to it
            // stays counted in `changed`.
            continue;
        }
    }
    return result;
}

}  // namespace mq::engine::fixer
