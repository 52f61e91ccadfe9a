/*
 * Finds the version text to show. An override that isn't blank wins; otherwise VERSION files are
 * tried in a fixed order of folders, and the first one that yields a text decides. Gathering the
 * places is kept apart from the search, which works on the VersionPlaces value it is given.
 * Failures fall back to the next place or finally to "dev".
 */
#include "cli/version.h"

#include <filesystem>
#include <system_error>

#include "cli/process.h"
#include "core/fs.h"
#include "core/text.h"

namespace mq::cli {
namespace {

const char* const kFallback = "dev";

// dirname(abspath(path)) against the given working folder.
std::optional<std::string> folder_of(const std::string& path, const std::optional<std::string>& cwd) {
    if (path.empty()) return std::nullopt;
    std::string absolute;
    if (!path.empty() && path.front() == '/') {
        absolute = normpath(path);
    } else {
        // A relative path means nothing without a working folder, so this candidate is left out.
        if (!cwd) return std::nullopt;
        absolute = normpath(join_path(*cwd, path));
    }
    return dirname(absolute);
}

// A missing, blank or unreadable file gives none, which lets the search go on. "v1.4.2" with a
// line feed comes back as "1.4.2".
std::optional<std::string> version_in(const std::string& path) {
    try {
        if (!isfile(path)) return std::nullopt;
        std::string content = text::strip(read_text_file(path));
        if (content.empty()) return std::nullopt;
        return text::lstrip(content, "vV");
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

VersionPlaces process_version_places() {
    VersionPlaces places;
    places.executable = executable_path();
    if (!places.executable.empty()) {
        std::error_code ec;
        // Resolves links, so a program started through a link in "/usr/bin" looks beside its real
        // file first. The unresolved path stays in executable and supplies a later candidate.
        auto real = std::filesystem::canonical(places.executable, ec);
        places.program_root = dirname(ec ? places.executable : real.string());
    }
    places.argv0 = process_argv0();
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    if (!ec) places.cwd = cwd.string();
    return places;
}

std::vector<std::string> version_candidates(const VersionPlaces& places) {
    std::vector<std::string> out;
    if (!places.program_root.empty()) out.push_back(normpath(join_path(places.program_root, "VERSION")));
    if (places.argv0)
        if (auto dir = folder_of(*places.argv0, places.cwd)) out.push_back(join_path(*dir, "VERSION"));
    // Without links this repeats the first folder, which costs only a second look at the same
    // file.
    if (auto dir = folder_of(places.executable, places.cwd)) out.push_back(join_path(*dir, "VERSION"));
    if (places.cwd) out.push_back(join_path(*places.cwd, "VERSION"));
    return out;
}

std::string find_version(const VersionPlaces& places, const std::optional<std::string>& override_value) {
    if (override_value) {
        // Only white space is trimmed here: an override "v2" stays "v2", unlike text read from a
        // file.
        std::string v = text::strip(*override_value);
        if (!v.empty()) return v;
    }
    for (const auto& path : version_candidates(places))
        if (auto v = version_in(path)) return *v;
    return kFallback;
}

std::string app_version() {
    try {
        return find_version(process_version_places(), env_var("QRM_VERSION"));
    } catch (...) {
        return kFallback;
    }
}

}  // namespace mq::cli
