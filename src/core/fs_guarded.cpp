// The files a user hands the program and the files it saves for the user:
// inputs are tested before they are read, outputs replace their
// destination whole or not at all.
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>

#include "core/errors.h"
#include "core/fs.h"

namespace mq {

InputFile::InputFile(const std::string& path) : path_(path) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer forever.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw_os_error(errno, path);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        ::close(fd_);
        throw_os_error(err, path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        if (S_ISDIR(st.st_mode)) throw_os_error(EISDIR, path);
        throw NotARegularFileError(path);
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InputFile::read(std::uint64_t n) {
    std::string data;
    char buffer[65536];
    while (data.size() < n) {
        const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, n - data.size());
        const ssize_t got = ::read(fd_, buffer, static_cast<std::size_t>(want));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw_os_error(errno, path_);
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

std::string read_input_file(const std::string& path, std::uint64_t max_bytes) {
    InputFile file(path);
    if (file.size() > max_bytes) throw FileTooLargeError(path, max_bytes);
    // A file that grows while it is read still stops at the limit.
    std::string data = file.read(max_bytes + 1);
    if (data.size() > max_bytes) throw FileTooLargeError(path, max_bytes);
    return data;
}

namespace {

// Writes all of `bytes` to `fd`; the errno of the failure, else 0.
int write_fd(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

namespace {

// The folder part of `path` with its "/" ("" for a bare name).
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

constexpr std::string_view TEMP_MARK = ".mq";
constexpr std::string_view TEMP_END = ".tmp";

// The process that made a temporary file of ours, from its name
// (".NAME.mqPID-N.tmp"); 0 for any other name.
pid_t temporary_owner(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(TEMP_END)) return 0;
    name.remove_suffix(TEMP_END.size());
    const std::size_t mark = name.rfind(TEMP_MARK);
    if (mark == std::string_view::npos || mark == 0) return 0;
    std::string_view rest = name.substr(mark + TEMP_MARK.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size()) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

}  // namespace

std::size_t name_limit(const std::string& folder) {
    constexpr std::size_t fallback = 255;
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : fallback;
}

std::string cut_to_bytes(const std::string& s, std::size_t n) {
    if (n >= s.size()) return s;
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    if (end == 0 && n > 0)  // one whole character, however long
        while (++end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) {
        }
    return s.substr(0, end);
}

std::string temporary_path_beside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = folder_of(path);
    const std::string tail =
        std::string(TEMP_MARK) + std::to_string(::getpid()) + "-" + std::to_string(++counter) + std::string(TEMP_END);
    const std::size_t limit = name_limit(folder);
    const std::size_t room = limit > tail.size() + 1 ? limit - tail.size() - 1 : 1;
    return folder + "." + cut_to_bytes(base, room) + tail;
}

void remove_stale_temporaries(const std::string& folder) noexcept {
    const std::string dir = folder.empty() ? std::string(".") : folder;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = folder.empty() ? std::string() : (folder.ends_with('/') ? folder : folder + "/");
    while (const dirent* e = ::readdir(d)) {
        const pid_t owner = temporary_owner(e->d_name);
        // Only the files of a run that has ended: a live run's are in use.
        if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        const std::string path = prefix + e->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            (void)::unlink(path.c_str());
    }
    ::closedir(d);
}

void write_file_atomic(const std::string& path, std::string_view data) {
    // Renaming over a device, a pipe or a link would put a file in its place
    // (as root, over /dev/null), so anything but a regular file stays.
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) throw_os_error(EISDIR, path);
    if (replacing && !S_ISREG(old.st_mode)) throw NotARegularFileError(path);

    // What an interrupted run of ours left beside it goes first.
    remove_stale_temporaries(folder_of(path));
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tmp = temporary_path_beside(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) throw_os_error(errno, path);
    }
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw_os_error(err, path);
    };
    if (replacing) (void)::fchmod(fd, old.st_mode & 07777);
    if (int err = write_fd(fd, data)) fail(err);
    if (::fsync(fd) != 0) fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace mq
