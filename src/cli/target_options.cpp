/*
 * Turns the format options of a run into a target and judges the paths given with them. The
 * questionnaire is loaded, stripped of a byte-order mark, parsed and checked for its keys before
 * build_target receives it with the other sources. The path checks work apart from that: one words
 * the refusal of an unusable paper path, the other compares an output path with the inputs.
 */
#include "cli/target_options.h"

#include <filesystem>

#include "cli/handlers.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/json.h"
#include "core/output_paths.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/ai_file.h"

namespace mq::cli {

Value read_questionnaire_file(const std::string& path) {
    std::string bytes;
    try {
        bytes = read_input_file(path, engine::MAX_ANSWERS_FILE_SIZE);
    } catch (const FileNotFoundError&) {
        // Rethrown as it is, so that a missing file keeps its own type and is not turned into a
        // ValueError by the handler below.
        throw;
    } catch (const OSError& e) {
        // A folder or a file we may not read is bad input like a malformed one.
        throw ValueError(e.what());
    }
    // Notepad and PowerShell save UTF-8 with a byte-order mark.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    Value answers = parse_json(bytes);
    engine::check_answer_keys(answers, path);
    return answers;
}

engine::TargetProfile target_from_options(const CommandArgs& args,
                                          const engine::TemplateTargetReader& template_reader) {
    engine::TargetSources sources;
    // An empty option text counts as not given, so no file is read and the source stays unset.
    if (args.questionnaire && !args.questionnaire->empty())
        sources.questionnaire = read_questionnaire_file(*args.questionnaire);
    sources.spec_key = args.spec;
    sources.template_path = args.template_path;
    sources.ai = args.ai;
    return engine::build_target(sources, template_reader);
}

engine::TemplateTargetReader default_template_reader() {
    return [](const std::string& path, const std::optional<std::string>& reference_style) {
        return engine::read_template_target(path, reference_style);
    };
}

std::optional<std::string> paper_path_error(const std::string& docx) {
    namespace fs = std::filesystem;
    const std::string missing = "Error: document not found: " + docx;
    std::error_code ec;
    // status follows links, so a link to a folder is reported as a folder and a dangling link as
    // missing.
    const fs::file_status st = fs::status(docx, ec);
    if (ec || !fs::exists(st)) return missing;
    const char* what = nullptr;
    switch (st.type()) {
        case fs::file_type::regular: break;
        case fs::file_type::directory: what = "a folder"; break;
        case fs::file_type::fifo: what = "a pipe"; break;
        case fs::file_type::character:
        case fs::file_type::block: what = "a device"; break;
        case fs::file_type::socket: what = "a socket"; break;
        default: return missing + " (it is not a regular file)";
    }
    // /dev/stdin and /proc/self/fd/N may lead to a file, but they name a
    // stream: a copy beside them would go to /dev.
    const std::string absolute = normpath(abspath(docx));
    // A kind found above wins: "/dev/null" is called a device, while "/dev/stdin" redirected from
    // a regular file gets its answer here.
    if (!what && (absolute.starts_with("/dev/") || absolute.starts_with("/proc/"))) what = "a device or stream name";
    if (!what) return std::nullopt;
    return missing + " (it is " + what + ", not a file)";
}

bool out_names_an_input(const CommandArgs& args, const std::string& out) {
    std::vector<std::string> inputs{args.docx};
    // --spec is left out because it is passed on as a key, not as a path.
    for (const auto* source : {&args.template_path, &args.ai, &args.questionnaire})
        if (*source && !(*source)->empty()) inputs.push_back(**source);
    for (const auto& input : inputs)
        if (same_file(out, input)) return true;
    return false;
}

}  // namespace mq::cli
