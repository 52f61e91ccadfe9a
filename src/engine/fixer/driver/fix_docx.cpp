/*
 * Drives the fix as one ordered list of steps that work on a single FixState, which carries the
 * document and the summary from step to step. Two families of entry points share that list:
 * fix_docx checks the output path, runs the steps and saves in one call, while run_fix stops
 * before the save and hands the document and summary on in a PendingFix. Its save then does the
 * path check and the writing. The overloads differ only in the callees they use and in whether the
 * paper comes already opened. At the end, a summary is judged for whether it holds any change at
 * all.
 */
#include "engine/fixer/driver/fix_docx.h"

#include "core/soft_errors.h"
#include "engine/fixer/driver/fix_state.h"

namespace mq::engine::fixer {

namespace {

// Steps 2 to 26: everything but the output path's refusal and the save.
void run_steps(detail::FixState& s, const std::vector<Finding>* findings, const specs::StyleSpec* spec,
               const DocumentProfile* profile) {
    using namespace detail;
    open_input(s);                                 // 2
    clean_up(s);                                   // 3
    read_profile_and_references(s, profile);       // 4
    settle_spec_and_findings(s, findings, spec);   // 5
    compute_gates(s);                              // 6

    // Steps 7 to 11 all come before the first writer, so the selections rest on the paper as
    // cleaned up and not on text or formatting that a writer has already altered.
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

    remove_padding(s);          // 20b
    fix_headings(s);            // 21
    fix_title_page_format(s);   // 22
    keep_title_page_on_its_page(s);  // 22b
    fix_table_gap(s);           // 23
    keep_labels_with_next(s);   // 23b
    set_floats_and_pictures_in_text(s);  // 23c, 23d
    // The comments and the completed summary come after the last writer; a writer added below this
    // point would run too late for them to take in its changes.
    add_summary_comment(s);     // 24
    add_references_comment(s);  // 25
    complete_summary(s);        // 26
}

}  // namespace

FixSummary fix_docx_with(const FixCallees& callees, const std::string& input_path, const std::string& output_path,
                      const TargetProfile& target, const std::vector<Finding>* findings,
                      const specs::StyleSpec* spec, const DocumentProfile* profile) {
    using namespace detail;
    // Each fix reports only the soft errors of its own steps.
    mq::clear_soft_errors();
    FixState s(callees, input_path, output_path, target);
    // Comes before the steps so that a refused path throws before the paper is even opened.
    refuse_output_path(s);  // 1
    run_steps(s, findings, spec, profile);
    save_copy(s);  // 27
    // The summary is a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(s.summary);
}

FixSummary fix_docx(const std::string& input_path, const std::string& output_path, const TargetProfile& target,
                 const std::vector<Finding>* findings, const specs::StyleSpec* spec, const DocumentProfile* profile) {
    return fix_docx_with(default_callees(), input_path, output_path, target, findings, spec, profile);
}

namespace {

// The fix in memory: on `opened` when the caller handed the paper over (its
// soft breaks split already when `splits` says how many), else on the file.
PendingFix pending_fix(const FixCallees& callees, std::optional<docx::Document> opened, const std::string& input_path,
                       const TargetProfile& target, const std::vector<Finding>* findings,
                       const specs::StyleSpec* spec, const DocumentProfile* profile, std::optional<int> splits) {
    mq::clear_soft_errors();
    // Declared before the state and so destroyed after it: a reference the state may keep to it
    // stays valid. The real path is given, and checked, only in PendingFix::save.
    const std::string no_output;
    detail::FixState s(callees, input_path, no_output, target);
    s.doc = std::move(opened);
    // A split count has meaning only for a paper handed over. Without one, a count of 3 is
    // dropped; with one, 0 is kept, since "split already, nothing found" differs from "not split
    // yet".
    s.presplit = s.doc ? splits : std::nullopt;
    run_steps(s, findings, spec, profile);
    // The steps must have left a document in the state, as it is dereferenced unchecked. Document
    // and summary are moved out, so the state is spent here; the path and same_file are copied, so
    // the result does not depend on the caller's callees staying alive.
    return PendingFix(std::move(*s.doc), std::move(s.summary), input_path, callees.same_file);
}

}  // namespace

PendingFix run_fix_with(const FixCallees& callees, const std::string& input_path, const TargetProfile& target,
                        const std::vector<Finding>* findings, const specs::StyleSpec* spec,
                        const DocumentProfile* profile) {
    // With no opened paper, step 2 has to read the file.
    return pending_fix(callees, std::nullopt, input_path, target, findings, spec, profile, std::nullopt);
}

PendingFix run_fix(const std::string& input_path, const TargetProfile& target, const std::vector<Finding>* findings,
                   const specs::StyleSpec* spec, const DocumentProfile* profile) {
    return run_fix_with(default_callees(), input_path, target, findings, spec, profile);
}

PendingFix run_fix_with(const FixCallees& callees, docx::Document opened, const std::string& input_path,
                        const TargetProfile& target, const std::vector<Finding>* findings,
                        const specs::StyleSpec* spec, const DocumentProfile* profile,
                        std::optional<int> splits) {
    return pending_fix(callees, std::move(opened), input_path, target, findings, spec, profile, splits);
}

PendingFix run_fix(docx::Document opened, const std::string& input_path, const TargetProfile& target,
                   const std::vector<Finding>* findings, const specs::StyleSpec* spec,
                   const DocumentProfile* profile, std::optional<int> splits) {
    return run_fix_with(default_callees(), std::move(opened), input_path, target, findings, spec, profile, splits);
}

// The path is checked on each call, before anything is written. The document stays in the object,
// so after a refused path or a failed save the caller can try again with another one.
void PendingFix::save(const std::string& output_path) const {
    detail::refuse_output_path(same_file_, output_path, input_path_);
    detail::save_document(doc_, output_path);
}

// Looks through "applied" first, then through the counters kept outside it. The preview plans no
// lines at all when this returns false.
bool summary_reports_a_change(const FixSummary& summary) {
    const Value* applied = summary.find("applied");
    // LEFT_UNDONE records what was not done, so it alone is no change: with only that key the
    // search goes on to the counters, while "margins" beside it returns true. A key that is not
    // text counts as a change.
    if (const Map* changes = applied ? applied->as_map() : nullptr)
        for (const auto& [key, value] : *changes)
            if (const std::string* name = key.as_text(); !name || *name != LEFT_UNDONE)
                return true;
    // An absent key and a falsy value are passed over alike, so a summary without the reference
    // keys is fine here.
    for (std::string_view key :
         {"headings_formatted", "title_page_formatted", "reference_hanging_applied", "reference_numbering_added",
          "reference_numbering_normalized", "reference_numbering_stripped", "reference_entries_reformatted",
          "reference_heading_formatted", "reference_new_page_applied", "reference_entries_spaced",
          "reference_entries_rewritten", "reference_list_labels_bracketed", "reference_list_numbering_removed"})
        if (const Value* v = summary.find(key); v && v->truthy()) return true;
    return false;
}

}  // namespace mq::engine::fixer
