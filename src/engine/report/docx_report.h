// The Word report: one Report rendered as a .docx made from the document
// layer's blank document, with the head block and the sections of the
// Markdown report in the same order and with the same texts. It differs in
// presentation only: headings in the styles "Title" and "Heading 1", plain
// paragraphs for the head lines, "List Bullet" paragraphs for list items,
// italic paragraphs for the remarks, bold runs for labels, a bracketed
// upper-case tag ("[PASS]") in place of the severity icons, and no
// running-head limit (the Report does not carry the target that decides it).
//
// Nothing is recomputed: labels, conflicts, counts and limits come from the
// Report and the vocabulary. All names live in namespace mq::engine::report.
#pragma once

#include <string>
#include <string_view>

#include "engine/report/report.h"

namespace mq::engine::report {

// The tag of a finding: "PASS", "WARN", "FAIL", "INFO", or any other
// severity text in upper case.
std::string severity_tag(std::string_view severity);

// Writes `rep` as a Word document to `out_path`, replacing a file there, and
// returns `out_path` unchanged. The document is built in memory and saved
// once, atomically (mq::write_file_atomic): a path that cannot be written,
// or one where something other than a regular file is, fails with
// mq::OSError and leaves what was there; no folder is created. Catches
// nothing.
std::string build_docx_report(const Report& rep, const std::string& out_path);

}  // namespace mq::engine::report
