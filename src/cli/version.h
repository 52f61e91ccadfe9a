// The program's version text. Its one source is the file "VERSION" that
// ships beside the executable; the environment variable QRM_VERSION
// overrides every file, and "dev" is the answer when nothing is found.
// Nothing is cached: every call looks again. The lookup never fails.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mq::cli {

// Where the lookup looks. Empty or absent members add no candidate.
struct VersionPlaces {
    std::string program_root;           // the installed program's folder
    std::optional<std::string> argv0;   // the program as it was started
    std::string executable;             // the running executable's path
    std::optional<std::string> cwd;     // the working folder
};

// The places of this process: the folder of the running executable (links
// resolved), the recorded first argument, the executable and the working
// folder. A place that cannot be found is left empty.
VersionPlaces process_version_places();

// The candidate VERSION paths, in priority order: the program root, the
// folder of argv0 and of the executable (each made absolute against cwd and
// normalised), and the working folder. Duplicates stay.
std::vector<std::string> version_candidates(const VersionPlaces& places);

// The version from `override_value` (trimmed; returned as it is when not
// empty), else from the first candidate that is a regular file holding
// UTF-8 text that is not blank: trimmed, with leading "v"/"V" letters
// removed. "dev" when none does.
std::string find_version(const VersionPlaces& places, const std::optional<std::string>& override_value);

// find_version for this process and the QRM_VERSION variable.
std::string app_version();

}  // namespace mq::cli
