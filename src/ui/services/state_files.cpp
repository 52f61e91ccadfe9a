/*
 * Resolves the per-user state files: an environment override wins, then the current folder's file,
 * which is first filled from the former folder when only that one has it.
 */
#include "ui/services/state_files.h"

#include <exception>

#include "core/fs.h"

namespace mq::ui {

const StatePaths& state_paths() {
    static const StatePaths paths = [] {
        std::string home = home_dir();
        std::string dir = join_path(home, ".margentquire");
        std::string former = join_path(home, ".quire-elder-global");
        return StatePaths{join_path(dir, "settings.json"), join_path(former, "settings.json"),
                          join_path(dir, "recents.json"), join_path(former, "recents.json")};
    }();
    return paths;
}

std::string choose_state_file(const char* env_name, const std::string& path, const std::string& legacy) {
    if (auto override_path = env_var_nonempty(env_name)) return *override_path;
    // Once `path` exists this test fails, so a later call does not copy the former file over it.
    if (!exists(path) && exists(legacy)) {
        try {
            make_private_dirs(dirname(path));
            copy_file_preserving(legacy, path);
        } catch (const std::exception&) {
            return legacy;
        }
    }
    return path;
}

}  // namespace mq::ui
