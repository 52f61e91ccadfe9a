/*
 * Builds ordered lists of paths where an icon or data file may lie, and returns the first icon
 * that exists. current_process_paths takes a snapshot of the start path, executable and working
 * directory; unit_dir and _runtime_bases turn it into folders, and the candidate functions join
 * file names onto those. _unique_normalised then cleans each list before first_file looks at the
 * disk. The recorded start path is the only state kept between calls, so set_start_path has to run
 * before a lookup for that path to count.
 */
#include "ui/services/iconpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "core/fs.h"

namespace mq::ui::iconpath {

namespace {

// A function-local static is built on first use, so the slot works even when called during static
// initialisation. Until set_start_path fills it, start_is_program stays false.
std::string& start_path_slot() {
    static std::string argv0;
    return argv0;
}

std::optional<std::string> working_directory() {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return std::nullopt;
    return std::string(buf);
}

// Compares device and inode instead of text, so a symbolic link and its target count as the same
// file. If either path cannot be examined the answer is false.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Adds a slash only where the text so far lacks one: "/" and "icon.png" give "/icon.png". A later
// part with a leading slash is still appended; it does not restart the path.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (!out.empty() && out.back() != '/') out += '/';
        out += p;
    }
    return out;
}

std::optional<std::string> first_file(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (isfile(c)) return c;
    return std::nullopt;
}

}  // namespace

void set_start_path(std::string argv0) { start_path_slot() = std::move(argv0); }

ProcessPaths current_process_paths() {
    ProcessPaths p;
    p.start_path = start_path_slot();
    p.executable = executable_path();
    p.cwd = working_directory();
    // The slash test matters because stat would look up a bare name in the working directory,
    // while a shell finds such a name through PATH.
    p.start_is_program = !p.start_path.empty() && p.start_path.find('/') != std::string::npos &&
                         !p.executable.empty() && same_file(p.start_path, p.executable);
    return p;
}

std::string _norm(std::string_view path, const std::optional<std::string>& cwd) {
    if (!path.empty() && path.front() == '/') return normpath(path);
    if (!cwd || cwd->empty()) return std::string(path);
    return normpath(*cwd + "/" + std::string(path));
}

std::string unit_dir(const ProcessPaths& p) {
    if (p.executable.empty()) return {};
    return join({dirname(_norm(p.executable, p.cwd)), "src", "ui"});
}

std::vector<std::string> _runtime_bases(const ProcessPaths& p) {
    std::vector<std::string> raw;
    // A start path without a folder part would stand for the working
    // directory; it only counts when it names the program itself.
    if (p.start_is_program && p.start_path.find('/') != std::string::npos)
        raw.push_back(dirname(_norm(p.start_path, p.cwd)));
    if (!p.executable.empty()) raw.push_back(dirname(_norm(p.executable, p.cwd)));
    std::vector<std::string> out;
    // A base is still relative here when the working directory was unknown; it is dropped, since
    // its candidates would otherwise be looked up from the working directory. If the start path
    // /usr/local/bin/mq links to the executable /opt/app/mq, the result is /usr/local/bin, then
    // /opt/app.
    for (const std::string& b : raw)
        if (!b.empty() && b.front() == '/' && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    return out;
}

std::vector<std::string> _unique_normalised(const std::vector<std::string>& joined,
                                            const std::optional<std::string>& cwd) {
    std::vector<std::string> out;
    for (const std::string& j : joined) {
        std::string n = _norm(j, cwd);
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

// For the executable /opt/app/mq alone, the order is /opt/app/src/data, /opt/app/src/ui/data,
// /opt/app/assets and /opt/app. The last join gives /opt/app/src/data again and is dropped as a
// duplicate.
std::vector<std::string> icon_candidates(const ProcessPaths& p) {
    std::vector<std::string> joined;
    std::string u = unit_dir(p);
    if (!u.empty()) {
        joined.push_back(join({u, "..", "data", "icon.png"}));
        joined.push_back(join({u, "data", "icon.png"}));
    }
    for (const std::string& b : _runtime_bases(p)) {
        joined.push_back(join({b, "assets", "icon.png"}));
        joined.push_back(join({b, "icon.png"}));
        joined.push_back(join({b, "src", "data", "icon.png"}));
    }
    return _unique_normalised(joined, p.cwd);
}

std::vector<std::string> ico_candidates(const ProcessPaths& p) {
    std::vector<std::string> joined;
    std::string u = unit_dir(p);
    if (!u.empty()) {
        joined.push_back(join({u, "..", "..", "assets", "icon.ico"}));
        joined.push_back(join({u, "data", "icon.ico"}));
    }
    for (const std::string& b : _runtime_bases(p)) {
        joined.push_back(join({b, "assets", "icon.ico"}));
        joined.push_back(join({b, "icon.ico"}));
    }
    return _unique_normalised(joined, p.cwd);
}

// The assets folder two levels above the unit directory is the executable's own, so listing it
// here puts it ahead of the start path's folder.
std::vector<std::string> _data_candidates(std::string_view filename, const ProcessPaths& p) {
    std::vector<std::string> joined;
    std::string u = unit_dir(p);
    if (!u.empty()) {
        joined.push_back(join({u, "..", "data", filename}));
        joined.push_back(join({u, "data", filename}));
        joined.push_back(join({u, "..", "..", "assets", filename}));
    }
    for (const std::string& b : _runtime_bases(p)) {
        joined.push_back(join({b, "assets", filename}));
        joined.push_back(join({b, filename}));
        joined.push_back(join({b, "src", "data", filename}));
    }
    return _unique_normalised(joined, p.cwd);
}

std::optional<std::string> find_icon(const ProcessPaths& p) { return first_file(icon_candidates(p)); }
std::optional<std::string> find_icon_ico(const ProcessPaths& p) { return first_file(ico_candidates(p)); }

}  // namespace mq::ui::iconpath
