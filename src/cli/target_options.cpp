#include "cli/target_options.h"

#include "cli/handlers.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/json.h"
#include "core/output_paths.h"
#include "engine/docx_reader/read_docx.h"

namespace mq::cli {

Value read_questionnaire_file(const std::string& path) {
    std::string bytes;
    try {
        bytes = read_file_bytes(path);
    } catch (const FileNotFoundError&) {
        throw;
    } catch (const OSError& e) {
        // A folder or a file we may not read is bad input like a malformed one.
        throw ValueError(e.what());
    }
    // Notepad and PowerShell save UTF-8 with a byte-order mark.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return parse_json(bytes);
}

engine::TargetProfile target_from_options(const CommandArgs& args,
                                          const engine::TemplateTargetReader& template_reader) {
    engine::TargetSources sources;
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

bool out_names_an_input(const CommandArgs& args, const std::string& out) {
    std::vector<std::string> inputs{args.docx};
    for (const auto* source : {&args.template_path, &args.ai, &args.questionnaire})
        if (*source && !(*source)->empty()) inputs.push_back(**source);
    for (const auto& input : inputs)
        if (same_file(out, input)) return true;
    return false;
}

}  // namespace mq::cli
