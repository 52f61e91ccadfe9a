// `fix DOCX`: writes a corrected copy of a paper, never the paper itself.
//
// The command checks its inputs, builds the target, checks the paper once
// and makes the fix in memory with the findings of that one check; only when
// the plan that follows this fix lists a change is the copy saved, to --out
// as typed (an earlier file there is replaced; anything but a file is
// refused) or beside the paper as NAME_fixed.EXT (the paper's own
// extension, so a .docm stays one), numbered -2, -3, ... until the name is
// free and held from the moment it is chosen. An output that names the
// paper or a format source is refused, and so is a .docx name for the copy
// of a .docm paper.
// With --preview it lists the planned changes, found the same way, and
// writes nothing.
//
// Exit status 0 for a copy written, nothing to change or a preview shown;
// 2 after one "Error: " line on standard error. With --json standard output
// holds nothing but the one JSON document.
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_release.h"
#include "cli/fix_summary_lines.h"
#include "cli/handlers.h"
#include "cli/json_output.h"
#include "cli/target_options.h"
#include "core/errors.h"
#include "engine/questionnaire/value_limits.h"
#include "core/fs.h"
#include "core/output_paths.h"
#include "core/text.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"

namespace mq::cli {
namespace {

const char* const kTargetFailed = "Error: failed to build target profile: ";
const char* const kNoChange = "This document already meets the target format.";
// A fix whose every write would leave the pages as they are writes no copy,
// as for a conforming paper, and names what is left for the author.
const char* const kNoChangeLeft = "This document already meets the target format in everything the fix can change.";
const char* const kLeftHeader = "Left for you (the fix cannot change these):";
const char* const kNoCopy = "No corrected copy was generated.";
const std::string MACRO_COPY_ERROR =
    "Error: the paper is a macro-enabled document (.docm) and its copy must keep that extension; "
    "Word does not open a macro package under another name: ";

// A macro-enabled paper's copy named anything but .docm (.docx, .dotx, no
// extension): Word refuses to open it.
bool renames_a_macro_paper(const std::string& docx, const std::string& out) {
    return text::ascii_lower(splitext(docx).second) == ".docm" && text::ascii_lower(splitext(out).second) != ".docm";
}

List text_list(const std::vector<std::string>& lines) {
    List list;
    for (const auto& l : lines) list.emplace_back(l);
    return list;
}

// Runs `work`; an unreadable paper, a refused value or a file-system
// failure is printed as the command's one "Error: " line and gives false.
template <class Work>
bool ran_or_reported(Console& console, Work&& work) {
    try {
        work();
        return true;
    } catch (const engine::DocxReadError& e) {
        console.print_error(std::string("Error: ") + e.what());
    } catch (const ValueError& e) {
        console.print_error(std::string("Error: ") + e.what());
    } catch (const OSError& e) {
        console.print_error(std::string("Error: ") + e.what());
    }
    return false;
}

// The check's findings that still stand: what the paper does not meet and
// the fix cannot change, one line each ("Body font: Comic Sans (expected
// Times New Roman)").
std::vector<std::string> left_for_the_author(const std::vector<engine::Finding>& findings) {
    std::vector<std::string> out;
    for (const engine::Finding& f : findings) {
        if (f.severity != engine::Severity::warn && f.severity != engine::Severity::fail) continue;
        std::string line = f.message;
        if (!f.actual.empty()) line += ": " + f.actual;
        if (!f.expected.empty()) line += " (expected " + f.expected + ")";
        out.push_back(std::move(line));
    }
    return out;
}

void print_noop(Console& console, bool as_json, const std::vector<std::string>& left) {
    const std::string message = std::string(left.empty() ? kNoChange : kNoChangeLeft) + " " + kNoCopy;
    if (as_json) {
        Map doc{{"ok", true}, {"mode", "noop"}, {"output", Value()}, {"changes", List{}}, {"message", message}};
        if (!left.empty()) doc["left_for_you"] = text_list(left);
        console.write_json(json_document(doc));
    } else {
        console.print("✓ " + message);
        if (left.empty()) return;
        console.print(std::string("  ") + kLeftHeader);
        for (const auto& line : left) console.print("    " + line);
    }
}

int preview(const CommandArgs& args, const engine::TargetProfile& target, Console& console) {
    engine::fixer::ChangeLines lines;
    if (!ran_or_reported(console, [&] { lines = engine::fixer::preview_fix(args.docx, target, "en"); })) return 2;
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
    return path_that_fits(base, "_fixed" + ext, NUMBER_ROOM);
}

int cmd_fix(const CommandArgs& args, Session& session) {
    Console& console = session.console;
    console.init();
    const bool as_json = args.json;
    const std::string& docx = args.docx;
    const std::string out = args.out.value_or("");

    if (auto problem = paper_path_error(docx)) {
        console.print_error(*problem);
        return 2;
    }
    if (!args.preview && !out.empty() && out_names_an_input(args, out)) {
        console.print_error(SAME_FILE_ERROR);
        return 2;
    }
    if (!args.preview && !out.empty() && renames_a_macro_paper(docx, out)) {
        console.print_error(MACRO_COPY_ERROR + out);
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

    if (args.preview) return preview(args, *target, console);

    // One check and one fix, made in memory: the plan follows what that fix
    // changes, and the copy it made is the one saved.
    std::optional<engine::fixer::FixPlan> plan;
    if (!ran_or_reported(console, [&] { plan.emplace(engine::fixer::plan_fix(docx, *target, "en")); })) return 2;
    if (plan->lines.empty()) {
        const std::vector<std::string> left = left_for_the_author(plan->run.findings);
        release_held(session, plan);
        print_noop(console, as_json, left);
        return 0;
    }

    // The default name is taken only by the whole copy, written first under
    // a temporary name: a run killed midway leaves no file a user could take
    // for a copy, and a second fix started beside this one takes the next name.
    std::string output = out;
    const bool saved = out.empty()
                           ? ran_or_reported(console, [&] {
                                 output = save_at_free_name(default_fixed_path(docx),
                                                            [&](const std::string& tmp) { plan->fix.save(tmp); });
                             })
                           : ran_or_reported(console, [&] { plan->fix.save(output); });
    if (!saved) return 2;
    session.saved_copy = output;

    // A copy is written only for a planned change, so the list is never
    // empty; should the summary name none, the planned lines stand in.
    const Map summary = plan->fix.summary();
    std::vector<std::string> lines = summary_lines(summary);
    if (lines.empty()) lines = plan->lines;
    release_held(session, plan);
    if (as_json) {
        Map doc{{"ok", true}, {"mode", "fix"}, {"output", output}, {"summary", summary}, {"changes", text_list(lines)}};
        console.write_json(json_document(doc));
    } else {
        console.print("✓ Fixed document generated: " + output);
        console.print("  Applied this run:");
        for (const auto& line : lines) console.print("    " + line);
    }
    return 0;
}

}  // namespace mq::cli
