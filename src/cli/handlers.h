// The sub-command handlers. Each takes the parsed arguments and the
// session and returns the exit status.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "core/errors.h"

namespace mq::cli {

// Runs the desktop window until it is closed: 0 then, 1 when the window
// cannot be loaded or ends with an error (after a fatal message).
int cmd_gui(const CommandArgs& args, Session& session);

// Copies the blank AI questionnaire template to args.out.
int cmd_export_schema(const CommandArgs& args, Session& session);

// Checks args.docx against the target of the options and prints (and with
// --out saves) the report: 0 whatever the check found, 2 after one "Error: "
// line for bad input.
int cmd_check(const CommandArgs& args, Session& session);

// Prints the installation's facts as one JSON document; returns 0.
int cmd_selfcheck(const CommandArgs& args, Session& session);

// Writes a corrected copy of args.docx (or, with --preview, lists the
// changes): 0 when the copy was written, nothing needed changing or the
// preview was shown; 2 after one "Error: " line for bad input or a copy
// that cannot be written.
int cmd_fix(const CommandArgs& args, Session& session);

// The default name of the corrected copy: "_fixed" before the extension of
// the last path step, in the paper's folder (thesis.docx -> thesis_fixed.docx,
// .docx -> .docx_fixed).
std::string default_fixed_path(const std::string& input_path);

// A command or component this build does not contain.
class NotAvailableError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "NotImplementedError"; }
};

// No display to open the window on (X11 without a reachable DISPLAY).
class NoDisplayError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "NoDisplayError"; }
};

// A fatal message: the native error box where there is one, else the text
// and a line feed on the console's error stream. Never fails.
void fatal_message(const std::string& message, Console& console) noexcept;

// The text shown when the window's code cannot be loaded; `details` is the
// failure's message.
std::string toolkit_missing_text(const std::string& details);
// The text shown when there is no display to open the window on.
std::string no_display_text(const std::string& details);

}  // namespace mq::cli
