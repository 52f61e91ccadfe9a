// Where the program's icon files lie: "icon.png" (and "icon.ico" for the
// native icon on Windows) beside the program, in the source layout or an
// installed one. Pure path logic, no toolkit.
//
// Only the program's own folders are searched: the folder of the running
// executable and, when the start path names that same program, the folder
// of the start path. The working directory never is, so a file planted in
// whatever folder the program was started from is never loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::ui::iconpath {

// What the lookups read from the process, read anew at every call.
struct ProcessPaths {
    std::string start_path;          // argv[0]; "" when unknown
    bool start_is_program = false;   // the start path names the running executable
    std::string executable;          // absolute; "" when unknown
    std::optional<std::string> cwd;  // absent when it cannot be determined
};

// Records argv[0] for the lookups (the launcher calls it once).
void set_start_path(std::string argv0);
ProcessPaths current_process_paths();

// Absolute (joined to `cwd` when relative) and lexically normalised, links
// and case kept; the argument unchanged when a relative path meets an
// unknown working directory.
std::string _norm(std::string_view path, const std::optional<std::string>& cwd);

// The unit directory: "src/ui" inside the program directory; "" when the
// executable is unknown.
std::string unit_dir(const ProcessPaths& p);

// The program's base directories, in order, none empty or twice: the start
// path's folder (only when it names the program) and the executable's.
std::vector<std::string> _runtime_bases(const ProcessPaths& p);

std::vector<std::string> icon_candidates(const ProcessPaths& p = current_process_paths());
std::vector<std::string> ico_candidates(const ProcessPaths& p = current_process_paths());
std::vector<std::string> _data_candidates(std::string_view filename,
                                          const ProcessPaths& p = current_process_paths());

// The first candidate that is an existing regular file (links followed).
std::optional<std::string> find_icon(const ProcessPaths& p = current_process_paths());
std::optional<std::string> find_icon_ico(const ProcessPaths& p = current_process_paths());

// Normalises every joined entry and keeps the first of equal ones.
std::vector<std::string> _unique_normalised(const std::vector<std::string>& joined,
                                            const std::optional<std::string>& cwd);

}  // namespace mq::ui::iconpath
