/*
 * Finds a directory of default part templates and makes the document layer read its defaults from
 * there. apply() drives the work: it collects base directories, searches them, installs one reader
 * per row of the layer's part table, then test-reads the header, keeping the outcome in one
 * process-wide State. report() combines that record with a new test read. set_started_as() must
 * run before the apply() that is to use its path. State has no lock, so these three calls must not
 * overlap; only the installed readers guard themselves with a mutex.
 */
#include "engine/docx_boot/docx_boot.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"
#include "docx/defaults.h"

namespace mq::engine::docx_boot {

namespace {

constexpr const char* MUST_HAVE[] = {"default-header.xml", "default-footer.xml"};
constexpr int MAX_DEPTH = 5;

// The record of the last apply() that did its work.
struct LastApply {
    std::string templates_dir;
    std::vector<std::string> patched;
    std::vector<std::string> reasons;
    std::optional<std::variant<std::int64_t, std::string>> ok;
    // Set to 0 as soon as apply() starts work, so a search that finds nothing leaves 0 here.
    std::optional<int> count;
};

struct State {
    bool applied = false;
    LastApply last;
    std::optional<std::string> started_as;
};

// A function-local static is built on first use, so set_started_as() can store its path before
// anything else here has run.
State& state() {
    static State s;
    return s;
}

// "a" + "/" + "b", without doubling a trailing separator (the root).
std::string child_path(const std::string& parent, const std::string& name) {
    return !parent.empty() && parent.back() == '/' ? parent + name : parent + "/" + name;
}

// Separators in `dir` once the base's length has been cut from its front.
int depth_below(const std::string& base, const std::string& dir) {
    // `dir` must begin with `base`, which the walk guarantees by only extending it. For "/opt/app"
    // and "/opt/app/a/b" the rest is "/a/b", giving 2.
    int depth = 0;
    for (std::size_t i = base.size(); i < dir.size(); ++i) depth += dir[i] == '/';
    return depth;
}

// lstat reports a link as a link, not as its target, so the walk cannot loop through linked
// directories. A path that cannot be examined counts as no directory.
bool is_real_directory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Top-down walk of one base: each directory before its subdirectories, in
// listing order; links to directories are not followed and directories
// that cannot be listed are skipped. Returns the template directory or "".
std::string walk_for_templates(const std::string& base, const std::string& dir) {
    std::vector<std::string> subdirs;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return {};
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return {};
        const std::string path = child_path(dir, it->path().filename().string());
        if (is_real_directory(path)) subdirs.push_back(path);
    }
    // The directory is tested before its children, so an outer match beats a nested one. Between
    // siblings, the first listed subtree with a match wins, even if a later one holds a shallower
    // match.
    if (basename(dir) == "templates" && detail::looks_like_templates(dir)) return dir;
    // The limit comes after the test above: a "templates" directory at depth 5 is still accepted,
    // but nothing below it is visited.
    if (depth_below(base, dir) >= MAX_DEPTH) return {};
    for (const auto& sub : subdirs) {
        std::string found = walk_for_templates(base, sub);
        if (!found.empty()) return found;
    }
    return {};
}

// A provider that reads `dir`/`file_name` once and then serves its bytes. A
// failed read passes its error on and is tried again on the next call.
docx::PartProvider make_reader(const std::string& dir, const std::string& file_name) {
    struct Slot {
        std::mutex mutex;
        std::optional<std::string> bytes;
    };
    // A mutex cannot be copied, so the closure holds the slot through a shared pointer, and copies
    // of one provider share one cache.
    auto slot = std::make_shared<Slot>();
    const std::string path = join_path(dir, file_name);
    return [slot, path]() -> std::string {
        std::lock_guard lock(slot->mutex);
        // The lock is held during the read, so simultaneous first calls read the file once. If the
        // read throws, the assignment never happens and the slot stays empty.
        if (!slot->bytes) slot->bytes = read_file_bytes(path);
        return *slot->bytes;
    };
}

std::vector<std::string> patch_readers(const std::string& tpl_dir, std::vector<std::string>& reasons) {
    std::vector<std::string> patched;
    for (const auto& row : docx::default_part_table()) {
        const std::string name = std::string(row.part_type) + "." + std::string(row.reader);
        // Each row has its own try, so one failure does not stop the rest. No file is opened here:
        // a missing file other than the two identifying ones shows up only when its provider is
        // called, and still counts as patched.
        try {
            docx::install_default_part_provider(row.kind, make_reader(tpl_dir, std::string(row.file_name)));
            patched.push_back(name);
        } catch (const std::exception& e) {
            reasons.push_back("patch " + name + " failed: " + detail::error_repr(e));
        }
    }
    return patched;
}

std::variant<std::int64_t, std::string> verify() {
    try {
        return static_cast<std::int64_t>(docx::default_part_bytes(docx::DefaultPart::Header).size());
    } catch (const std::exception& e) {
        return "error: " + detail::error_repr(e);
    }
}

// The start path is read at call time, so a later set_started_as() changes what report() lists but
// not an earlier search result.
std::vector<std::string> current_program_dirs() {
    try {
        return detail::program_dirs(executable_path(), state().started_as);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

namespace detail {

std::string error_repr(const std::exception& e) { return kind_name(e) + "(" + text::repr(e.what()) + ")"; }

std::vector<std::string> program_dirs(const std::string& executable,
                                      const std::optional<std::string>& argv0) {
    std::vector<std::string> dirs;
    // Keeps first-seen order, which sets search priority. With "/opt/app" as working directory,
    // "/opt/app/bin/tool" and "./bin/tool" both give "/opt/app/bin", and the second is dropped.
    auto add = [&](const std::string& path) {
        if (path.empty()) return;
        try {
            const std::string parent = dirname(abspath(path));
            if (parent.empty()) return;
            for (const auto& d : dirs) {
                if (d == parent) return;
            }
            dirs.push_back(parent);
        } catch (const std::exception&) {
            // This path gives no candidate.
        }
    };
    add(executable);
    add(argv0.value_or(""));
    return dirs;
}

// Catching everything is what makes noexcept hold; an escaping exception would end the program.
bool looks_like_templates(const std::string& dir) noexcept {
    try {
        for (const char* name : MUST_HAVE) {
            if (!isfile(join_path(dir, name))) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The first loop finishes before any walk starts, so a later base with a direct "docx/templates"
// beats an earlier base that has one only deeper in its tree.
std::string find_templates_dir(const std::vector<std::string>& bases) {
    for (const auto& base : bases) {
        const std::string candidate = join_path(join_path(base, "docx"), "templates");
        if (looks_like_templates(candidate)) return candidate;
    }
    for (const auto& base : bases) {
        try {
            std::string found = walk_for_templates(base, base);
            if (!found.empty()) return found;
        } catch (const std::exception&) {
            // This base is abandoned; the next one is walked.
        }
    }
    return {};
}

}  // namespace detail

void set_started_as(std::optional<std::string> argv0) { state().started_as = std::move(argv0); }

int apply(const std::optional<std::string>& base_dir) {
    State& st = state();
    if (st.applied && !base_dir) return st.last.count.value_or(0);
    // Set before the search, so a failed search is also final for later calls without `base_dir`.
    st.applied = true;
    // Only the record is cleared. Readers installed by an earlier call stay in place, so after a
    // repeat that finds nothing, report() can show no directory and still give a header size.
    st.last = LastApply{};
    st.last.count = 0;

    const std::vector<std::string> bases =
        base_dir && !base_dir->empty() ? std::vector<std::string>{*base_dir} : current_program_dirs();
    const std::string tpl_dir = detail::find_templates_dir(bases);
    if (tpl_dir.empty()) {
        const std::string listed = bases.empty() ? "(无)" : text::join(bases, ", ");
        st.last.reasons.push_back("未在候选目录下找到 docx/templates（候选：" + listed + "）");
        return 0;
    }
    st.last.templates_dir = tpl_dir;
    st.last.patched = patch_readers(tpl_dir, st.last.reasons);
    st.last.count = static_cast<int>(st.last.patched.size());
    // Must follow patch_readers() so that the read goes through the new header reader, which also
    // fills its cache.
    st.last.ok = verify();
    return *st.last.count;
}

BootReport report() {
    const State& st = state();
    BootReport r;
    r.program_dirs = current_program_dirs();
    r.templates_dir = st.last.templates_dir;
    r.patched = st.last.patched;
    r.reasons = st.last.reasons;
    // Read again instead of copied from the record, so the answer is meaningful even before
    // apply() has run.
    r.templates_ok = verify();
    return r;
}

}  // namespace mq::engine::docx_boot
