// `fix DOCX`: writes a corrected copy of a paper, never the paper itself.
//
// The command checks its inputs, builds the target, checks the paper once,
// asks whether a fix would change anything and only then runs the fix with
// the findings of that one check; the copy goes to --out as typed (an
// earlier file there is replaced) or beside the paper as NAME_fixed.docx,
// numbered -2, -3, ... until the name is free. An output that names the
// paper or a format source is refused. With --preview it lists the planned
// changes and writes nothing.
//
// Exit status 0 for a copy written, nothing to change or a preview shown;
// 2 after one "Error: " line on standard error. With --json standard output
// holds nothing but the one JSON document.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/fix_summary_lines.h"
#include "cli/handlers.h"
#include "cli/json_output.h"
#include "cli/target_options.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/output_paths.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/preview/entry.h"
#include "engine/fixer/preview/planner.h"
#include "engine/profile/profile.h"
#include "engine/specs/lookup.h"

namespace mq::cli {
namespace {

const char* const kTargetFailed = "Error: failed to build target profile: ";
const char* const kNoChange = "This document already meets the target format.";
const char* const kNoCopy = "No corrected copy was generated.";

// "Could not write output file: " and the system's text, as the fix's own
// failed save reads.
class CopyNotWritten : public OSError {
public:
    CopyNotWritten(int err, const std::string& path)
        : OSError(err, path, "Could not write output file: " + std::string(OSError(err, path).what())) {}
};

List text_list(const std::vector<std::string>& lines) {
    List list;
    for (const auto& l : lines) list.emplace_back(l);
    return list;
}

// Whether the fix summary reports any change to the paper.
bool summary_reports_a_change(const Map& summary) {
    const Value* applied = summary.find("applied");
    if (applied && applied->truthy()) return true;
    for (std::string_view key :
         {"headings_formatted", "title_page_formatted", "reference_hanging_applied", "reference_numbering_added",
          "reference_numbering_normalized", "reference_numbering_stripped", "reference_entries_reformatted",
          "reference_heading_formatted", "reference_new_page_applied"})
        if (const Value* v = summary.find(key); v && v->truthy()) return true;
    return false;
}

// A free hidden name beside `path` for the copy of a fix on trial.
std::string trial_path(const std::string& path) {
    const std::string dir = dirname(path);
    const std::string stem = "." + basename(path) + ".trial-" + std::to_string(::getpid());
    for (int n = 0;; ++n) {
        const std::string candidate = join_path(dir.empty() ? "." : dir, stem + (n ? "-" + std::to_string(n) : "") + ".docx");
        if (!exists(candidate)) return candidate;
    }
}

// Runs the fix into a hidden file beside `output` and moves it into place
// only when the summary reports a change. The summary, or nullopt when
// nothing changed (no file is left behind either way).
std::optional<Map> fix_on_trial(const std::string& input, const std::string& output,
                                const engine::TargetProfile& target, const engine::CheckResult& run,
                                const specs::StyleSpec& spec) {
    const std::string trial = trial_path(output);
    Map summary;
    try {
        summary = engine::fixer::fix_docx(input, trial, target, &run.findings, &spec, &run.profile);
    } catch (const OSError& e) {
        std::remove(trial.c_str());
        // The copy could not be saved: name the path the user asked for.
        if (e.filename() == trial && e.errno_value() != 0) throw CopyNotWritten(e.errno_value(), output);
        throw;
    } catch (...) {
        std::remove(trial.c_str());
        throw;
    }
    if (!summary_reports_a_change(summary)) {
        std::remove(trial.c_str());
        return std::nullopt;
    }
    if (std::rename(trial.c_str(), output.c_str()) != 0) {
        const int err = errno;
        std::remove(trial.c_str());
        throw CopyNotWritten(err, output);
    }
    return summary;
}

void print_noop(Console& console, bool as_json) {
    if (as_json) {
        Map doc{{"ok", true}, {"mode", "noop"}, {"output", Value()}, {"changes", List{}},
                {"message", std::string(kNoChange) + " " + kNoCopy}};
        console.write_json(json_document(doc));
    } else {
        console.print(std::string("✓ ") + kNoChange + " " + kNoCopy);
    }
}

int preview(const CommandArgs& args, const engine::TargetProfile& target, Console& console) {
    engine::fixer::ChangeLines lines;
    try {
        lines = engine::fixer::preview_fix(args.docx, target, "en");
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    }
    if (args.json) {
        console.write_json(json_document(Map{{"ok", true}, {"mode", "preview"}, {"changes", text_list(lines)}}));
    } else {
        console.print("Format fixes to apply (preview — only the items that will actually change):");
        for (const auto& line : lines) console.print("  - " + line);
    }
    return 0;
}

}  // namespace

std::string default_fixed_path(const std::string& input_path) {
    auto [base, ext] = splitext(input_path);
    return base + "_fixed" + ext;
}

int cmd_fix(const CommandArgs& args, Session& session) {
    Console& console = session.console;
    console.init();
    const bool as_json = args.json;
    const std::string& docx = args.docx;
    const std::string out = args.out.value_or("");

    if (!isfile(docx)) {
        console.print_error("Error: document not found: " + docx);
        return 2;
    }
    if (!args.preview && !out.empty() && out_names_an_input(args, out)) {
        console.print_error(SAME_FILE_ERROR);
        return 2;
    }

    const engine::TemplateTargetReader reader =
        session.template_reader ? session.template_reader : default_template_reader();
    std::optional<engine::TargetProfile> target;
    try {
        target = target_from_options(args, reader);
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    } catch (const ValueError& e) {
        console.print_error(kTargetFailed + std::string(e.what()));
        return 2;
    } catch (const FileNotFoundError& e) {
        console.print_error(kTargetFailed + std::string(e.what()));
        return 2;
    }

    if (args.preview) return preview(args, *target, console);

    std::optional<engine::CheckResult> run;
    try {
        run = engine::run_check(docx, *target);
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    }
    // The running head is derived as the preview derives it, so a change the
    // preview lists is a change the fix makes.
    const engine::fixer::ChangeLines planned = engine::fixer::compute_changes(
        run->profile, *target, "en", &run->findings,
        engine::fixer::running_head_preview_text(docx, *target, run->findings));
    if (planned.empty()) {
        print_noop(console, as_json);
        return 0;
    }

    const std::string output = out.empty() ? unique_output_path(default_fixed_path(docx)) : out;
    if (out_names_an_input(args, output)) {
        console.print_error(SAME_FILE_ERROR);
        return 2;
    }
    const specs::StyleSpec& spec = specs::resolve_spec(*target);
    std::optional<Map> summary;
    try {
        summary = fix_on_trial(docx, output, *target, *run, spec);
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    } catch (const ValueError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    } catch (const OSError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    }
    if (!summary) {
        print_noop(console, as_json);
        return 0;
    }

    const std::vector<std::string> lines = summary_lines(*summary);
    if (as_json) {
        Map doc{{"ok", true}, {"mode", "fix"}, {"output", output}, {"summary", *summary}, {"changes", text_list(lines)}};
        console.write_json(json_document(doc));
    } else {
        console.print("✓ Fixed document generated: " + output);
        console.print("  Applied this run:");
        for (const auto& line : lines) console.print("    " + line);
    }
    return 0;
}

}  // namespace mq::cli
