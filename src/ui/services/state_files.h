// Where the per-user state files lie: "settings.json" (the interface
// language) and "recents.json" (the recent format sources) in the folder
// ".margentquire" of the home directory. QRM_SETTINGS_FILE and
// QRM_RECENTS_FILE replace the two paths; they are read at every call,
// count as unset when empty and are used exactly as given (no "~"
// expansion, relative to the working directory). A file missing from
// ".margentquire" while the former folder ".quire-elder-global" holds it is
// copied over (content, permission bits, times) by the next load or save;
// the former file stays where it is.
#pragma once

#include <string>

namespace mq::ui {

// The four default paths, fixed at first use from the home directory.
struct StatePaths {
    std::string settings_file;         // SETTINGS_FILE
    std::string settings_file_legacy;  // SETTINGS_FILE_LEGACY
    std::string recents_file;          // RECENTS_FILE
    std::string recents_file_legacy;   // RECENTS_FILE_LEGACY
};
const StatePaths& state_paths();

// The file to use now: the override when `env_name` is set and non-empty;
// else `path`, after copying `legacy` to it when `path` does not exist and
// `legacy` does. A failed copy makes `legacy` the file in use for this call.
std::string choose_state_file(const char* env_name, const std::string& path, const std::string& legacy);

}  // namespace mq::ui
