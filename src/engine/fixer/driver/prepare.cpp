// Steps 1 to 6 of a fix: refuse a bad output path, open the paper, remove
// the tool's old comments and split soft breaks, read the profile and the
// reference paragraphs, settle the spec and the findings, compute the gates.
// Only the soft-break split, the profile read and the reference-heading
// lookup go on after an error; every other error ends the fix.
#include <cstdint>
#include <exception>

#include "core/errors.h"
#include "engine/checker/run_check.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/preview/gates.h"
#include "engine/locators/reference_tests.h"
#include "engine/specs/lookup.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::fixer::detail {

namespace {

constexpr const char* SAME_PATH_MESSAGE =
    "The output path must differ from the input path (the original is not overwritten)";

}  // namespace

void refuse_output_path(const std::function<bool(const std::string&, const std::string&)>& same_file,
                        const std::string& output_path, const std::string& input_path) {
    if (output_path.empty()) throw ValueError(SAME_PATH_MESSAGE);
    if (same_file && same_file(output_path, input_path)) throw ValueError(SAME_PATH_MESSAGE);
}

void refuse_output_path(FixState& s) { refuse_output_path(s.callees.same_file, s.output_path, s.input_path); }

void open_input(FixState& s) {
    // The reader's own opening, so a Strict-namespace paper that the check
    // reads is fixed too; its copy is saved with Transitional names. A caller
    // that opened the paper already has handed its package over.
    if (!s.doc) s.doc.emplace(open_docx_package(s.input_path));
}

void clean_up(FixState& s) {
    if (s.presplit) {
        // The soft breaks were split before the clean-up that normally comes
        // first. When the clean-up changes nothing the order does not
        // matter; else the paper is opened afresh and cleaned in order.
        const std::uint64_t mark = s.document().package().change_mark();
        if (s.callees.strip_our_comments) s.callees.strip_our_comments(s.document());
        if (s.document().package().change_mark() == mark) {
            s.split_count = *s.presplit;
            return;
        }
        s.doc.emplace(open_docx_package(s.input_path));
    }
    if (s.callees.strip_our_comments) s.callees.strip_our_comments(s.document());
    try {
        s.split_count = split_body_soft_breaks(s.document());
    } catch (const std::exception&) {
        s.split_count = 0;
    }
}

void read_profile_and_references(FixState& s, const DocumentProfile* given) {
    // A profile the caller measured from the same file stands for reading it
    // again.
    s.given_prof = given;
    if (!given) {
        try {
            s.prof.emplace(read_docx(s.input_path));
        } catch (const std::exception&) {
            s.prof.reset();
        }
    }
    s.ref_indices = locators::reference_paragraph_indices(s.document());
    s.ref_set = IndexSet(s.ref_indices.begin(), s.ref_indices.end());
    try {
        structure::ReferenceSection section = structure::find_reference_section(s.document().paragraphs());
        if (section.heading) s.ref_set.insert(*section.heading);
        // Continuation lines of an entry are part of the list, not body text.
        s.ref_set.insert(section.continuations.begin(), section.continuations.end());
    } catch (const std::exception&) {
        // The entries alone stay in the set.
    }
}

void settle_spec_and_findings(FixState& s, const std::vector<Finding>* findings, const Spec* spec) {
    s.spec = spec ? spec : &specs::resolve_spec(s.target);
    if (findings) {
        s.findings = findings;
    } else {
        // The check of a profile already read is the check of the file; only
        // when the read failed does the check read the file once more (and
        // raise its error).
        if (const DocumentProfile* prof = s.profile())
            s.own_findings = check_profile(*prof, s.target);
        else
            s.own_findings = run_check(s.input_path, s.target).findings;
        s.findings = &s.own_findings;
    }
}

void compute_gates(FixState& s) {
    for (const Finding& f : *s.findings)
        if (f.fix) s.fix_dims.insert(f.fix->dimension);
    s.heading_only_levels = heading_scope(s.findings).value_or(std::set<int>{});
    s.heading_reported = heading_problems_reported(s.findings);
    s.ref_reported = reference_problems_reported(s.findings);
}

}  // namespace mq::engine::fixer::detail
