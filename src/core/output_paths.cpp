/*
 * Decides whether two paths reach the same file and picks names for new output that nothing holds
 * yet. The numbered names tried by unique_output_path and save_at_free_name come from one helper,
 * which passes the number to path_that_fits as part of the tail, so both walk the same sequence.
 * The first only looks at the disk; the second writes a temporary file completely and then claims
 * a name for it, going on to the next number when another process got there first.
 */
#include "core/output_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/fs.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

// The absolute path with every existing link resolved; the text itself when
// that fails.
std::string resolved(const std::string& path) {
    try {
        std::error_code ec;
        // Only the part of the path that exists has its links resolved, so an output not yet
        // created can still be compared. abspath comes first because weakly_canonical can leave a
        // relative path relative.
        fs::path p = fs::weakly_canonical(fs::path(abspath(path)), ec);
        if (ec) return path;
        return normpath(p.string());
    } catch (...) {
        return path;
    }
}

// `path` itself for n = 1, else base-n.ext, fitted to the folder's limit.
std::string numbered(const std::string& path, long n) {
    if (n == 1) return path;
    auto [base, ext] = splitext(path);
    // For "a/report.docx" and n = 2 the tail is "-2.docx". Since a tail is never cut, a shortened
    // stem still gives a different name for each n.
    return path_that_fits(base, "-" + std::to_string(n) + ext);
}

}  // namespace

std::string path_that_fits(const std::string& base, const std::string& tail, std::size_t room) {
#ifdef _WIN32
    const std::size_t slash = base.find_last_of("/\\");
#else
    const std::size_t slash = base.find_last_of('/');
#endif
    const std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    const std::string stem = slash == std::string::npos ? base : base.substr(slash + 1);
    const std::size_t limit = name_limit(folder.empty() ? "." : folder);
    if (stem.size() + tail.size() + room <= limit) return base + tail;
    // With a limit of 255, the tail "_fixed.docx" (11 bytes) and room 4, a stem over 240 bytes is
    // cut to 240. The comparison keeps the unsigned subtraction from wrapping when tail and room
    // alone fill the limit.
    const std::size_t keep = limit > tail.size() + room ? limit - tail.size() - room : 0;
    return folder + cut_to_bytes(stem, std::max<std::size_t>(keep, 1)) + tail;
}

bool same_file(const std::string& a, const std::string& b) noexcept {
    if (a.empty() || b.empty()) return false;
    try {
#ifdef _WIN32
        auto fold = [](std::string s) {
            for (char& c : s) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                if (c == '/') c = '\\';
            }
            return s;
        };
        if (fold(resolved(a)) == fold(resolved(b))) return true;
#else
        if (resolved(a) == resolved(b)) return true;
#endif
        std::error_code ec;
        // Different resolved texts can still be one file, as with hard links, but only files that
        // exist can be compared on disk.
        if (!fs::exists(a, ec) || !fs::exists(b, ec)) return false;
        const bool same = fs::equivalent(a, b, ec);
        return !ec && same;
    } catch (...) {
        // The function is noexcept, so an exception leaving it, even a failed allocation, would
        // end the program.
        return false;
    }
}

std::string unique_output_path(const std::string& path) {
    if (!exists(path)) return path;
    for (long n = 2;; ++n) {
        std::string candidate = numbered(path, n);
        if (!exists(candidate)) return candidate;
    }
}

namespace {

// An OSError from writing the temporary file, told as one about the file
// it stands for.
class SaveError : public OSError {
public:
    SaveError(const OSError& e, const std::string& tmp, const std::string& path)
        : OSError(e.errno_value(), path, renamed(e.what(), tmp, path)) {}

private:
    static std::string renamed(std::string text, const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so the loop ends even when `to` contains
        // `from`.
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    }
};

}  // namespace

std::string save_at_free_name(const std::string& path, const std::function<void(const std::string&)>& write) {
    const std::string folder = dirname(path);
    remove_stale_temporaries(path.find('/') == std::string::npos ? std::string() : folder);
    const std::string tmp = temporary_path_beside(path);
    try {
        write(tmp);
    } catch (const OSError& e) {
        (void)::unlink(tmp.c_str());
        throw SaveError(e, tmp, path);
    } catch (...) {
        (void)::unlink(tmp.c_str());
        throw;
    }
    for (long n = 1;; ++n) {
        std::string candidate = numbered(path, n);
        if (exists(candidate)) continue;
        // A link fails when anything, even a dangling link, has the name.
        if (::link(tmp.c_str(), candidate.c_str()) == 0) {
            (void)::unlink(tmp.c_str());
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            // A file system without hard links: hold the name, then move
            // the written file over it.
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd >= 0) {
                ::close(fd);
                if (::rename(tmp.c_str(), candidate.c_str()) == 0) return candidate;
                // Saved before the two unlink calls, which may overwrite errno.
                const int err = errno;
                (void)::unlink(candidate.c_str());
                (void)::unlink(tmp.c_str());
                throw_os_error(err, candidate);
            }
        }
        // Here errno comes from link, or from open when the fallback could not create the name.
        const int err = errno;
        (void)::unlink(tmp.c_str());
        throw_os_error(err, candidate);
    }
}

}  // namespace mq
