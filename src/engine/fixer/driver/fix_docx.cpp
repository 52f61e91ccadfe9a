#include "engine/fixer/driver/fix_docx.h"

#include "core/soft_errors.h"
#include "engine/fixer/driver/fix_state.h"

namespace mq::engine::fixer {

FixSummary fix_docx_with(const FixCallees& callees, const std::string& input_path, const std::string& output_path,
                      const TargetProfile& target, const std::vector<Finding>* findings,
                      const specs::StyleSpec* spec, const DocumentProfile* profile) {
    using namespace detail;
    // Each fix reports only the soft errors of its own steps.
    mq::clear_soft_errors();
    FixState s(callees, input_path, output_path, target);

    refuse_output_path(s);                         // 1
    open_input(s);                                 // 2
    clean_up(s);                                   // 3
    read_profile_and_references(s, profile);       // 4
    settle_spec_and_findings(s, findings, spec);   // 5
    compute_gates(s);                              // 6

    locate_title_page(s);               // 7
    exclude_from_heading_detection(s);  // 8
    assign_levels(s);                   // 9
    select_body(s);                     // 10
    gather_exemptions(s);               // 11

    start_records(s);               // 12
    fix_page_block(s);              // 13
    fix_mla_title_and_captions(s);  // 14
    fix_page_furniture(s);          // 15
    fix_new_pages(s);               // 16

    fix_abstract_block(s);             // 17
    fix_captions_and_cells(s);         // 18
    fix_tables_equations_contents(s);  // 19
    fix_references(s);                 // 20

    fix_headings(s);            // 21
    fix_title_page_format(s);   // 22
    fix_table_gap(s);           // 23
    add_summary_comment(s);     // 24
    add_references_comment(s);  // 25
    complete_summary(s);        // 26
    save_copy(s);               // 27
    return std::move(s.summary);
}

FixSummary fix_docx(const std::string& input_path, const std::string& output_path, const TargetProfile& target,
                 const std::vector<Finding>* findings, const specs::StyleSpec* spec, const DocumentProfile* profile) {
    return fix_docx_with(default_callees(), input_path, output_path, target, findings, spec, profile);
}

}  // namespace mq::engine::fixer
