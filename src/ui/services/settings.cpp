/*
 * Keeps the interface language as the one member of a small JSON file: the path is resolved afresh
 * on each load and save, unsupported codes are turned away in both directions, and exceptions stop
 * here, becoming the default language or false.
 */
#include "ui/services/settings.h"

#include "core/fs.h"
#include "core/json.h"
#include "ui/services/langs.h"
#include "ui/services/state_files.h"

namespace mq::ui {

std::string settings_file() {
    const StatePaths& paths = state_paths();
    return choose_state_file("QRM_SETTINGS_FILE", paths.settings_file, paths.settings_file_legacy);
}

std::string load_lang() noexcept {
    try {
        // Even a load can write to disk, since resolving the path may first copy the former file
        // into place.
        std::string path = settings_file();
        if (!isfile(path)) return std::string(DEFAULT_LANG);
        Value stored = parse_json(read_file_bytes(path));
        if (const Value* lang = stored.get("lang")) {
            if (const std::string* code = lang->as_text(); code && is_supported_lang(*code)) return *code;
        }
    } catch (...) {
    }
    return std::string(DEFAULT_LANG);
}

bool save_lang(std::string_view lang) noexcept {
    if (!is_supported_lang(lang)) return false;
    try {
        std::string path = settings_file();
        Map stored;
        stored.set("lang", Value(lang));
        return atomic_write_text(path, dump_json(Value(std::move(stored)), JsonStyle::one_line()));
    } catch (...) {
        return false;
    }
}

std::string detect_lang() noexcept { return load_lang(); }

}  // namespace mq::ui
