// Files, lexical paths and the process environment. Paths are UTF-8 texts.
// OS failures throw OSError / FileNotFoundError ("[Errno N] ...: 'path'").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mq {

// The whole file as bytes.
std::string read_file_bytes(const std::string& path);

// The whole of a file the user gave as input, at most `max_bytes` long. It is
// opened without blocking (a FIFO never hangs the open) and tested on the
// handle, so what is read is what was tested: a folder throws OSError
// (EISDIR), anything else but a regular file NotARegularFileError, a longer
// file FileTooLargeError, all before a byte is read. Open and read failures throw OSError / FileNotFoundError.
std::string read_input_file(const std::string& path, std::uint64_t max_bytes);

// A regular file opened for reading as read_input_file opens it.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();
    // The size the handle reports.
    std::uint64_t size() const { return size_; }
    // Up to `n` more bytes (fewer only at the end of the file).
    std::string read(std::uint64_t n);

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The whole file as strict UTF-8 text, "\r\n" and "\r" turned into "\n".
// A byte-order mark is kept. Invalid UTF-8 throws UnicodeDecodeError.
std::string read_text_file(const std::string& path);
// The same for bytes already read.
std::string decode_text(std::string_view bytes);

// Replaces the file with `text` in text mode: "\n" becomes the platform's
// line end, no byte-order mark. Creates no folder.
void write_text_file(const std::string& path, std::string_view text);

// Replaces the file with `data` as it is. Creates no folder.
void write_file_bytes(const std::string& path, std::string_view data);

// Saves `data` at `path` as the program saves what it makes for the user
// (copies, reports): written to a new file in the same folder, flushed to
// disk and renamed over `path`, so a failure (a full disk) leaves an
// earlier file there whole and no partial file behind. The permission bits
// of a file replaced are kept. Only a regular file is ever replaced: a
// device, a pipe or a symbolic link at `path` throws NotARegularFileError,
// a folder OSError (EISDIR), and what was there stays. Other failures throw OSError.
void write_file_atomic(const std::string& path, std::string_view data);
// The same in text mode, as write_text_file writes.
void write_text_file_atomic(const std::string& path, std::string_view text);

// The longest file name, in bytes, that the file system holding `folder`
// ("" for the working folder) takes; 255 where it cannot be asked, as for a
// folder not made yet.
std::size_t name_limit(const std::string& folder);

// The longest start of `s` of at most `n` bytes that ends between two
// UTF-8 characters; never empty when `s` is not and `n` > 0 (one whole
// character is kept).
std::string cut_to_bytes(const std::string& s, std::size_t n);

// A new hidden name in the folder of `path` for a file being written
// (".NAME.mqPID-N.tmp"), unique within this process; NAME is cut when the
// whole name would be longer than the folder takes.
std::string temporary_path_beside(const std::string& path);
// Removes from `folder` ("" for the working folder) the temporary files
// that runs of this program which have ended (killed, or the machine went
// down) left there: only regular files of ours, by their name, of a process
// that no longer runs. Never throws.
void remove_stale_temporaries(const std::string& folder) noexcept;

// Atomic replacement of a per-user file: creates the missing parent folders
// private to the user (0700), writes "NAME.tmp" beside NAME (text mode,
// 0600; an old .tmp, even a link, is removed first and never followed),
// then renames it over NAME. Returns false on any failure, leaving the old
// NAME intact (the .tmp may remain). Never throws.
bool atomic_write_text(const std::string& path, std::string_view text) noexcept;

// Creates `path` and its missing parents, each new folder private to the
// user (0700); existing folders are left as they are. Throws OSError.
void make_private_dirs(const std::string& path);

// Copies `src` to `dst` with its content, permission bits and access and
// modification times, through "dst.tmp" (created as atomic_write_text does)
// renamed over `dst`. Throws OSError / FileNotFoundError.
void copy_file_preserving(const std::string& src, const std::string& dst);

// Lexical normalisation: "" -> "."; "." steps dropped; ".." pops the step
// before it, stays at the start of a relative path and is dropped at the
// root; repeated separators merge except exactly two leading "/"; no
// trailing separator.
std::string normpath(std::string_view path);

// normpath(cwd + "/" + path) for a relative path, normpath(path) otherwise.
std::string abspath(std::string_view path);

// Joins with "/" unless `tail` is absolute (then `tail` alone).
std::string join_path(std::string_view head, std::string_view tail);

// (root, ext): ext is the last "." of the last step and what follows, "" when
// the step has no dot after its leading dots. "a/b.tar.gz" -> ("a/b.tar", ".gz"),
// ".docx" -> (".docx", "").
std::pair<std::string, std::string> splitext(std::string_view path);

// The part after the last "/" ("" for "a/"), and the part before it without
// trailing "/" (kept for the root: "/a" -> "/").
std::string basename(std::string_view path);
std::string dirname(std::string_view path);

// All three follow links: isfile for a regular file, isdir for a folder,
// exists for anything (a dangling link does not exist).
bool isfile(const std::string& path) noexcept;
bool isdir(const std::string& path) noexcept;
bool exists(const std::string& path) noexcept;

// The running executable's absolute path; "" when it cannot be found.
std::string executable_path();

// The user's home directory: HOME when set and non-empty, else the password
// database; "" when neither gives one.
std::string home_dir();

// The environment variable `name`, absent when unset.
std::optional<std::string> env_var(const char* name);
// The same, with an empty value counted as unset.
std::optional<std::string> env_var_nonempty(const char* name);

}  // namespace mq
