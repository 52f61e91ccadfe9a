// The target format of a `check` or `fix` run, from its four format-source
// options: --spec (the style-guide base), --template (a school template
// document), --ai (an AI-filled questionnaire, YAML or JSON) and
// --questionnaire (a hand-filled questionnaire, one JSON value).
//
// The questionnaire file is read and parsed here, before anything else is
// opened, so a faulty questionnaire stops the run before the template or
// the AI file is touched. Everything else is left to build_target.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "core/value.h"
#include "engine/questionnaire/build_target.h"

namespace mq::cli {

// The parsed content of the questionnaire file at `path`, of whatever JSON
// kind it is. Errors:
// - FileNotFoundError for a missing file;
// - ValueError with the system's message for a path that cannot be read
//   otherwise (a directory, a device, a pipe, no permission);
// - FileTooLargeError (a ValueError) for a file over MAX_ANSWERS_FILE_SIZE;
// - UnicodeDecodeError for bytes that are not UTF-8;
// - JsonDecodeError for anything but one JSON value (a byte-order mark, a
//   second value, an empty file).
Value read_questionnaire_file(const std::string& path);

// The run's target: the questionnaire file read (when --questionnaire is a
// non-empty text), then build_target over --spec, --template, --ai and the
// questionnaire's value, paths passed as typed. `template_reader` turns a
// school template into its target. Catches nothing.
engine::TargetProfile target_from_options(const CommandArgs& args,
                                          const engine::TemplateTargetReader& template_reader);

// The school-template reader this build offers: the template is read as a
// document (so a missing or unreadable one fails with DocxReadError); a
// readable template is then refused, because turning a template into a
// target is not part of this build yet.
engine::TemplateTargetReader default_template_reader();

// True when `out` names the paper or one of the given format sources (the
// school template, the AI file, the questionnaire), in any spelling or
// through links: an output must never replace an input.
bool out_names_an_input(const CommandArgs& args, const std::string& out);

// The one error line for a paper path that names no readable file, or
// none: "Error: document not found: PATH" for a missing path, with what is
// there instead ("(it is a folder, not a file)", a pipe, a device, or a name
// in /dev or /proc such as /dev/stdin) for one that is no regular file, so
// that no copy name is ever made from it.
std::optional<std::string> paper_path_error(const std::string& docx);

// The line that refuses such an output.
inline constexpr const char* SAME_FILE_ERROR =
    "Error: output path points to the same file as the input (original is not overwritten).";

}  // namespace mq::cli
