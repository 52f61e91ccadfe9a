// `check DOCX`: checks one paper against the target the options give,
// prints the report (Markdown, or JSON with --json) and saves a copy when
// --out names a file. The paper and the format sources are only read; the
// --out file is the only file written, and never one of the inputs; it is
// saved as a copy is, through a new file renamed over it, and only a file
// is ever replaced there.
//
// Exit status 0 whenever the report was produced, whatever it found; 2
// after one "Error: " line on standard error for a missing or unreadable
// document, a bad format source or an output that cannot be written.
// Standard output carries only the report (and, in Markdown mode, the
// "Report written to: " line); with --json it holds nothing but the JSON.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/check_json.h"
#include "cli/exit_release.h"
#include "cli/handlers.h"
#include "cli/json_output.h"
#include "cli/target_options.h"
#include "core/errors.h"
#include "engine/questionnaire/value_limits.h"
#include "core/fs.h"
#include "core/text.h"
#include "engine/checker/run_check.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/profile/profile.h"
#include "engine/report/docx_report.h"
#include "engine/report/markdown.h"

namespace mq::cli {
namespace {

const char* const kTargetFailed = "Error: failed to build target profile: ";

}  // namespace

int cmd_check(const CommandArgs& args, Session& session) {
    Console& console = session.console;
    console.init();
    const std::string& docx = args.docx;
    const std::string out = args.out.value_or("");

    if (auto problem = paper_path_error(docx)) {
        console.print_error(*problem);
        return 2;
    }
    if (!out.empty() && out_names_an_input(args, out)) {
        console.print_error(SAME_FILE_ERROR);
        return 2;
    }

    const engine::TemplateTargetReader reader =
        session.template_reader ? session.template_reader : default_template_reader();
    std::optional<engine::TargetProfile> target;
    std::optional<engine::CheckResult> run;
    std::optional<docx::Document> opened;
    try {
        target = target_from_options(args, reader);
        opened.emplace(engine::open_docx_package(docx));
        run = engine::run_check(*opened, *target);
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    } catch (const engine::TargetValueError& e) {
        console.print_error(std::string("Error: ") + e.what());
        return 2;
    } catch (const ValueError& e) {
        console.print_error(kTargetFailed + std::string(e.what()));
        return 2;
    } catch (const FileNotFoundError& e) {
        console.print_error(kTargetFailed + std::string(e.what()));
        return 2;
    }
    release_held(session, opened);

    if (args.json) {
        const std::string text = json_document(report_to_dict(docx, *target, run->profile, run->findings));
        console.write_json(text);
        if (out.empty()) return 0;
        try {
            write_text_file_atomic(out, text);
        } catch (const OSError& e) {
            console.print_error("Error: cannot write " + out + ": " + e.what());
            return 2;
        }
        console.print_error("");
        console.print_error("JSON report written to: " + out);
        return 0;
    }

    const engine::report::Report rep =
        engine::report::build_report(docx, *target, run->profile, run->findings);
    console.print(rep.markdown);
    if (out.empty()) return 0;
    try {
        if (text::endswith(text::ascii_lower(out), ".docx"))
            engine::report::build_docx_report(rep, out);
        else
            write_text_file_atomic(out, rep.markdown);
    } catch (const OSError& e) {
        console.print_error("Error: cannot write " + out + ": " + e.what());
        return 2;
    }
    console.print("");
    console.print("Report written to: " + out);
    return 0;
}

}  // namespace mq::cli
