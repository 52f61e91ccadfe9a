/*
 * Reads and writes whole files through POSIX descriptors, works on paths as plain text and asks
 * the system for the executable, home folder and environment. The plain writers truncate their
 * destination in place, while atomic_write_text and copy_file_preserving fill a fresh "NAME.tmp"
 * and rename it as the last step. System failures leave as exceptions through throw_os_error,
 * except where a function answers with false or an empty text. FdGuard owns the descriptors, so a
 * throw in the middle of the work still closes them.
 */
#include "core/fs.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/utf8.h"

namespace mq {
namespace {

// Closes a file descriptor on scope exit.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    // A copy would close the same descriptor a second time.
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const noexcept { return fd_; }
    // Closes now; the errno of a failed close, else 0.
    int close() {
        int fd = fd_;
        // Cleared before the close, so the destructor skips it even when the close fails; by then
        // the number may belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

void write_all(const std::string& path, std::string_view data) {
    // O_TRUNC empties an existing file here, before the first byte is written. The mode 0666, less
    // the umask, matters only when the file is created.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw_os_error(errno, path);
    FdGuard guard(fd);
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_os_error(errno, path);
        }
        // write may take fewer bytes than offered: if 4 of 10 go out, the next round starts at the
        // fifth.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some write errors surface only at the close. The destructor would drop them, so the close is
    // explicit.
    if (int err = guard.close()) throw_os_error(err, path);
}

std::string to_platform_line_ends(std::string_view text) {
#ifdef _WIN32
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
#else
    return std::string(text);
#endif
}

// Any failure of stat, a missing file as well as a folder that may not be searched, gives false
// and leaves `mode` as it was.
bool stat_mode(const std::string& path, mode_t& mode) noexcept {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    mode = st.st_mode;
    return true;
}

}  // namespace

std::string read_file_bytes(const std::string& path) {
    // Opening a folder for reading succeeds on Linux; it is the first read that then fails with
    // EISDIR.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw_os_error(errno, path);
    FdGuard guard(fd);
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_os_error(errno, path);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

std::string read_text_file(const std::string& path) { return decode_text(read_file_bytes(path)); }

std::string decode_text(std::string_view bytes) {
    // The check runs over the whole input first. After it the loop can go byte by byte, since in
    // valid UTF-8 a '\r' byte is never part of a longer character.
    check_utf8(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            text += '\n';
            // Skips the '\n' of a pair, so "a\r\nb\rc" becomes "a\nb\nc" and not one line more.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text += c;
        }
    }
    return text;
}

void write_text_file(const std::string& path, std::string_view text) {
    write_all(path, to_platform_line_ends(text));
}

void write_file_bytes(const std::string& path, std::string_view data) { write_all(path, data); }

void write_text_file_atomic(const std::string& path, std::string_view text) {
    write_file_atomic(path, to_platform_line_ends(text));
}

void make_private_dirs(const std::string& path) {
    if (path.empty() || isdir(path)) return;
    std::string parent = dirname(path);
    // Parents come first: for "a/b/c" with only "a" present, "a/b" is made, then "a/b/c". The
    // recursion ends at an existing folder, at "" above a bare name, or at "/", which is its own
    // dirname.
    if (parent != path) make_private_dirs(parent);
    if (::mkdir(path.c_str(), 0700) != 0) {
        // Saved at once, because the stat inside isdir may overwrite errno.
        int err = errno;
        // Another process may have made the folder since the test above. A trailing slash also
        // ends here: for "x/" the parent step has already made "x".
        if (err == EEXIST && isdir(path)) return;
        throw_os_error(err, path);
    }
}

namespace {

// A new file at `path` for writing, private to the user: whatever was at
// `path` goes first (a link is removed, never followed), and the file is
// created exclusively, so a link planted in between fails the open.
int open_fresh_private(const std::string& path) {
    // A folder, or a name we may not remove, stays: the exclusive open
    // reports it.
    (void)::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw_os_error(errno, path);
    return fd;
}

// Leaves the descriptor open, so that the caller can still set mode and times on it and check the
// close.
void write_fd(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw_os_error(errno, path);
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

bool atomic_write_text(const std::string& path, std::string_view text) noexcept {
    try {
        std::string parent = dirname(path);
        if (!parent.empty()) make_private_dirs(parent);
        std::string tmp = path + ".tmp";
        {
            // The inner block ends the writing before the rename, so the name `path` appears only
            // on a fully written and closed file.
            FdGuard guard(open_fresh_private(tmp));
            write_fd(guard.get(), to_platform_line_ends(text), tmp);
            if (int err = guard.close()) throw_os_error(err, tmp);
        }
        return ::rename(tmp.c_str(), path.c_str()) == 0;
    } catch (...) {
        return false;
    }
}

void copy_file_preserving(const std::string& src, const std::string& dst) {
    // The times as they were before this read touched them.
    struct stat st {};
    if (::stat(src.c_str(), &st) != 0) throw_os_error(errno, src);
    std::string data = read_file_bytes(src);
    std::string tmp = dst + ".tmp";
    {
        FdGuard guard(open_fresh_private(tmp));
        write_fd(guard.get(), data, tmp);
        // The file was created with 0600, and fchmod ignores the umask, so the bits of `src`
        // arrive exactly.
        if (::fchmod(guard.get(), st.st_mode & 07777) != 0) throw_os_error(errno, tmp);
#if defined(__APPLE__)
        const struct timespec times[2] = {st.st_atimespec, st.st_mtimespec};
#else
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
#endif
        // Set after the last write, which would otherwise move the modification time to now.
        // futimens takes the access time first.
        if (::futimens(guard.get(), times) != 0) throw_os_error(errno, tmp);
        if (int err = guard.close()) throw_os_error(err, tmp);
    }
    // Up to this step `dst` is untouched. A rename keeps the modification time just set.
    if (::rename(tmp.c_str(), dst.c_str()) != 0) throw_os_error(errno, dst);
}

// Works on the text alone, so "a/link/.." gives "a" wherever the link leads. For example,
// "/a/./b/../c//" leaves the parts "a" and "c" and gives "/a/c".
std::string normpath(std::string_view path) {
    if (path.empty()) return ".";
    std::size_t initial_slashes = 0;
    // "//a" keeps both slashes, "///a" keeps one; POSIX lets a system treat exactly two in its own
    // way.
    if (path.starts_with('/')) initial_slashes = path.starts_with("//") && !path.starts_with("///") ? 2 : 1;
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            // A kept ".." must not be popped by the next one: "../../a" stays as it is.
            parts.push_back(part);
        } else if (!parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (initial_slashes == 0) {
            parts.push_back(part);  // a leading ".." of a relative path stays
        }
        // ".." at the root is dropped
    }
    std::string out(initial_slashes, '/');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out.empty() ? "." : out;
}

std::string abspath(std::string_view path) {
    if (path.starts_with('/')) return normpath(path);
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means that the buffer is too small for the working folder, so it doubles and asks
    // again; other errors throw without a file name.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) throw_os_error(errno);
        buffer.resize(buffer.size() * 2);
    }
    return normpath(join_path(buffer.data(), path));
}

std::string join_path(std::string_view head, std::string_view tail) {
    // An empty head adds no "/", which would turn a relative tail into an absolute path. An empty
    // tail leaves a trailing slash: "a" and "" give "a/".
    if (tail.starts_with('/') || head.empty()) return std::string(tail);
    std::string out(head);
    if (!out.ends_with('/')) out += '/';
    out += tail;
    return out;
}

std::pair<std::string, std::string> splitext(std::string_view path) {
    std::size_t sep = path.rfind('/');
    std::size_t dot = path.rfind('.');
    std::size_t name_start = sep == std::string_view::npos ? 0 : sep + 1;
    // A dot before the last "/" belongs to a folder: "a.b/c" has no extension.
    if (dot != std::string_view::npos && dot >= name_start) {
        // Leading dots of the name do not start an extension.
        for (std::size_t i = name_start; i < dot; ++i) {
            if (path[i] != '.') return {std::string(path.substr(0, dot)), std::string(path.substr(dot))};
        }
    }
    return {std::string(path), std::string()};
}

std::string basename(std::string_view path) {
    std::size_t sep = path.rfind('/');
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string dirname(std::string_view path) {
    std::size_t sep = path.rfind('/');
    if (sep == std::string_view::npos) return {};
    // Cut just after the last "/", so that a root can be told from a name: "/a" leaves "/", while
    // "a//b" leaves "a//" and then "a".
    std::string_view head = path.substr(0, sep + 1);
    if (head.find_first_not_of('/') == std::string_view::npos) return std::string(head);  // only slashes
    while (head.ends_with('/')) head.remove_suffix(1);
    return std::string(head);
}

bool isfile(const std::string& path) noexcept {
    mode_t mode = 0;
    return stat_mode(path, mode) && S_ISREG(mode);
}

bool isdir(const std::string& path) noexcept {
    mode_t mode = 0;
    return stat_mode(path, mode) && S_ISDIR(mode);
}

bool exists(const std::string& path) noexcept {
    mode_t mode = 0;
    return stat_mode(path, mode);
}

std::string executable_path() {
    std::error_code ec;
    // The error_code form reports failure without throwing, as on systems that have no /proc.
    auto target = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : target.string();
}

std::string home_dir() {
    if (auto home = env_var_nonempty("HOME")) return *home;
    std::vector<char> buffer(16384);
    struct passwd pw {};
    struct passwd* result = nullptr;
    // A user without an entry gives 0 with a null result, hence both tests. pw_dir points into
    // `buffer`; the returned string copies it before the buffer goes.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

std::optional<std::string> env_var(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied, since a later change of the environment may invalidate the pointer from getenv.
    return std::string(value);
}

std::optional<std::string> env_var_nonempty(const char* name) {
    auto value = env_var(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace mq
