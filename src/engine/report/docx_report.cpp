/*
 * Renders a finished Report as a Word document in memory and saves it in one step at the end. The
 * entry point writes the title and three head lines, then calls one writer per section in a fixed
 * order. The writers add to the same open document and draw their numbers from one SectionCounter,
 * so their call order decides both position and numbering. Shared texts come from the layout and
 * vocabulary helpers that the Markdown rendering also uses.
 */
#include "engine/report/docx_report.h"

#include "core/text.h"
#include "docx/document.h"
#include "engine/report/layout.h"
#include "engine/report/vocabulary.h"

namespace mq::engine::report {

namespace {

constexpr std::string_view BULLET = "List Bullet";

// Calling next() uses up a number, so call this only once the section is certain to be written.
void write_heading(docx::Document& doc, SectionCounter& sections, std::string_view title) {
    doc.add_heading(sections.next(title), 1);
}

// A paragraph of the default style holding one italic run.
void write_remark(docx::Document& doc, std::string_view text) {
    doc.add_paragraph().add_run(text).set_italic(true);
}

// A "List Bullet" paragraph: a bold run, then a plain run when `plain` is not empty.
void write_labelled_item(docx::Document& doc, std::string_view bold, std::string_view plain) {
    // The paragraph starts without text, so its content is made of separate runs and bold is set
    // on the first one only.
    auto para = doc.add_paragraph({}, BULLET);
    para.add_run(bold).set_bold(true);
    if (!plain.empty()) para.add_run(plain);
}

void write_resolution(docx::Document& doc, SectionCounter& sections, const Report& rep) {
    write_heading(doc, sections, RESOLUTION_TITLE);
    if (rep.resolution.empty()) {
        doc.add_paragraph(NO_RESOLUTION);
    } else {
        for (const auto& group : group_by_source(rep.resolution)) {
            // Two dimensions from the questionnaire give "Questionnaire (2 items): " in bold, then
            // "Paper size, Column layout" in plain text.
            write_labelled_item(doc,
                                group.source + " (" + std::to_string(group.dimensions.size()) + " items): ",
                                join(group.dimensions, ", "));
        }
    }
    write_remark(doc, GENERAL_SPEC_REMARK);
}

void write_notes(docx::Document& doc, SectionCounter& sections, const Report& rep) {
    // Leaving before the heading keeps the numbers free of gaps: with neither notes nor conflicts,
    // the limits become section 2.
    if (rep.notes.empty()) return;
    write_heading(doc, sections, NOTES_TITLE);
    for (const auto& note : rep.notes) doc.add_paragraph(note, BULLET);
}

void write_conflicts(docx::Document& doc, SectionCounter& sections, const Report& rep) {
    if (rep.conflicts.empty()) return;
    write_heading(doc, sections, CONFLICTS_TITLE);
    write_remark(doc, CONFLICTS_LEAD_IN);
    for (const auto& c : rep.conflicts) write_labelled_item(doc, c.dim + ": ", c.left + " \u2192 " + c.right);
}

void write_limits(docx::Document& doc, SectionCounter& sections) {
    write_heading(doc, sections, LIMITS_TITLE);
    write_remark(doc, LIMITS_LEAD_IN);
    for (auto limit : KNOWN_LIMITATIONS) doc.add_paragraph(limit, BULLET);
}

void write_findings(docx::Document& doc, SectionCounter& sections, const Report& rep) {
    write_heading(doc, sections, FINDINGS_TITLE);
    for (const Finding* f : findings_for_display(rep.findings)) {
        auto para = doc.add_paragraph({}, BULLET);
        // The space that parts the label from the message belongs to the bold run, since the
        // message is added as it stands.
        para.add_run("[" + severity_tag(severity_name(f->severity)) + "] [" + f->dimension + "] ")
            .set_bold(true);
        para.add_run(f->message);
        // The tail brings its own two leading spaces and is empty when the finding states neither
        // side.
        const std::string tail = expected_actual_text(*f);
        if (!tail.empty()) para.add_run(tail);
    }
}

}  // namespace

std::string severity_tag(std::string_view severity) { return text::upper(severity); }

std::string build_docx_report(const Report& rep, const std::string& out_path) {
    // Nothing touches out_path until the save at the end, so an exception while building leaves an
    // earlier report in place.
    auto doc = docx::Document::blank();
    SectionCounter sections;

    doc.add_heading(REPORT_TITLE, 0);
    doc.add_paragraph("Document: " + std::string(meta_text(rep, "docx")));
    doc.add_paragraph("Spec: " + spec_text(rep));
    doc.add_paragraph(summary_text(rep.summary));

    write_resolution(doc, sections, rep);
    write_notes(doc, sections, rep);
    write_conflicts(doc, sections, rep);
    write_limits(doc, sections);
    write_findings(doc, sections, rep);

    // Through a new file renamed over the old report: a failed write (a full
    // disk) leaves the earlier report whole.
    doc.save_atomic(out_path);
    return out_path;
}

}  // namespace mq::engine::report
