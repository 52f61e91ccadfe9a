#include "engine/fixer/preview/entry.h"

#include <exception>

#include "docx/document.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/preview/vocabulary.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {

std::string running_head_preview_text(const std::string& input_path, const TargetProfile& target,
                                      const std::vector<Finding>& findings) {
    bool wanted = false;
    for (const Finding& f : findings)
        if (f.fix && f.fix->dimension == "running_head") wanted = true;
    if (!wanted) return "";
    try {
        const specs::StyleSpec& spec = specs::resolve_spec(target);
        // Opened and split as the fix opens its copy, so a Strict paper or
        // a title glued to the next line gives the text the fix writes.
        docx::Document doc = open_docx_package(input_path);
        try {
            (void)split_body_soft_breaks(doc);
        } catch (const std::exception&) {
        }
        return running_head_to_write(doc, target, spec);
    } catch (const std::exception&) {
        return "";
    }
}

std::vector<std::string> preview_notes(const DocumentProfile& prof, std::string_view lang) {
    if (prof.table_paragraph_count == 0) return {};
    std::string note(NOTES_TMPL.in(lang_of(lang)));
    note.replace(note.find("{n}"), 3, std::to_string(prof.table_paragraph_count));
    return {note};
}

}  // namespace mq::engine::fixer
