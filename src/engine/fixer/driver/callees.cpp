// The wiring of a fix: which built function stands behind each entry of the
// callee table. An entry left empty is marked "writer not yet built".
#include <filesystem>
#include <system_error>

#include "engine/fixer/driver/callees.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/fixer/writers/cell_toc_spacing.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/run_font.h"
#include "engine/fixer/writers/running_head.h"

namespace mq::engine::fixer {

namespace {

// Until the output-path rules are wired: both paths made absolute with
// links resolved as far as they exist, then compared, then asked of the
// file system. Never throws.
bool paths_name_one_file(const std::string& a, const std::string& b) noexcept {
    if (a.empty() || b.empty()) return false;
    try {
        namespace fs = std::filesystem;
        std::error_code ec1, ec2;
        fs::path pa = fs::weakly_canonical(fs::absolute(a), ec1);
        fs::path pb = fs::weakly_canonical(fs::absolute(b), ec2);
        if (!ec1 && !ec2 && pa == pb) return true;
        std::error_code ec;
        return fs::equivalent(a, b, ec) && !ec;
    } catch (...) {
        return false;
    }
}

FixCallees make_default_callees() {
    FixCallees c;
    c.same_file = paths_name_one_file;
    c.abstract_section = [](const Doc& doc) { return structure::find_abstract_section(doc.paragraphs()); };
    // writer not yet built: strip_our_comments, add_comment, build_summary_text

    c.select_paragraphs = [](Doc& doc, const IndexSet& ref_set, bool include_reference,
                             const ElementSet* heading_ps) {
        return select_paragraphs(doc, ref_set, include_reference, heading_ps);
    };
    c.is_block_quote = [](const docx::Paragraph& p) { return is_block_quote(p); };
    c.toc_heading_paragraph = [](const Doc& doc) { return toc_heading_paragraph(doc); };
    // writer not yet built: assign_heading_levels, abstract_body_indices

    // writer not yet built: apply_margins, apply_header_distance
    c.apply_font_and_size = [](const mq::Map& page, const Paras& paras) { return apply_font_and_size(page, paras); };
    c.apply_line_spacing = [](const mq::Map& page, const Paras& paras) { return apply_line_spacing(page, paras); };
    c.apply_alignment = [](const mq::Map& page, const Paras& paras) { return apply_alignment(page, paras); };
    c.apply_first_line_indent = [](const mq::Map& page, const Paras& paras) {
        return apply_first_line_indent(page, paras);
    };
    c.apply_space_after = [](const mq::Map& page, const Paras& paras) { return apply_space_after(page, paras); };
    c.apply_space_before = [](const mq::Map& page, const Paras& paras) { return apply_space_before(page, paras); };
    c.apply_block_quote_indent = [](const Paras& paras) { return apply_block_quote_indent(paras); };

    // writer not yet built: MLA title, caption typography, columns, paper size
    c.apply_running_head = [](Doc& doc, const Target& target, const Spec& spec) {
        mq::Map r;
        if (std::optional<RunningHeadResult> head = apply_running_head(doc, target, spec)) {
            r["running_head"] = head->running_head;
            r["kind"] = head->kind;
        }
        return r;
    };
    // writer not yet built: page number, title page and body text on new pages
    // writer not yet built: the abstract block, captions, tables, equations
    c.apply_table_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_table_spacing_pt(doc, before, after);
    };
    c.apply_toc_heading_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_toc_heading_spacing_pt(doc, before, after);
    };
    // writer not yet built: references, headings, title page, table gap
    return c;
}

}  // namespace

const FixCallees& default_callees() {
    static const FixCallees callees = make_default_callees();
    return callees;
}

}  // namespace mq::engine::fixer
