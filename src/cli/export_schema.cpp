// `export-schema OUT`: copies the blank AI questionnaire template to OUT.
// The template is read whole before OUT is opened, so OUT may even name
// the template itself. OUT is saved as `check --out` saves a report: whole,
// through a new file renamed over it, and only over a regular file (a pipe,
// a link or a device stays what it is). A destination that cannot be
// written is bad input (one "Error: " line, status 2, nothing left behind);
// a template that cannot be read is a broken installation and reaches the
// launcher.
#include "cli/handlers.h"
#include "core/fs.h"

namespace mq::cli {

int cmd_export_schema(const CommandArgs& args, Session& session) {
    const std::string out = args.out.value_or("");
    if (!isfile(session.template_path)) {
        session.console.print_error("Error: built-in template file not found.");
        return 2;
    }
    const std::string content = read_text_file(session.template_path);
    try {
        write_text_file_atomic(out, content);
    } catch (const OSError& e) {
        session.console.print_error("Error: cannot write " + out + ": " + e.what());
        return 2;
    }
    session.console.print("AI questionnaire template exported to: " + out);
    return 0;
}

}  // namespace mq::cli
