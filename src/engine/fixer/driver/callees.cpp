// The wiring of a fix: which built function stands behind each entry of the
// callee table. An entry left empty is marked "writer not yet built".
#include <filesystem>
#include <system_error>

#include "engine/fixer/driver/callees.h"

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
    // writer not yet built: select_paragraphs, is_block_quote, toc_heading_paragraph
    // writer not yet built: assign_heading_levels, abstract_body_indices
    // writer not yet built: the page block, captions, page furniture and new pages
    // writer not yet built: the abstract block, tables, equations, contents heading
    // writer not yet built: references, headings, title page, table gap
    return c;
}

}  // namespace

const FixCallees& default_callees() {
    static const FixCallees callees = make_default_callees();
    return callees;
}

}  // namespace mq::engine::fixer
