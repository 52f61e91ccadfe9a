// Files, lexical paths and the process environment. Paths are UTF-8 texts.
// OS failures throw OSError / FileNotFoundError ("[Errno N] ...: 'path'").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mq {

// The whole file as bytes.
std::string read_file_bytes(const std::string& path);

// The whole file as strict UTF-8 text, "\r\n" and "\r" turned into "\n".
// A byte-order mark is kept. Invalid UTF-8 throws UnicodeDecodeError.
std::string read_text_file(const std::string& path);

// Replaces the file with `text` in text mode: "\n" becomes the platform's
// line end, no byte-order mark. Creates no folder.
void write_text_file(const std::string& path, std::string_view text);

// Replaces the file with `data` as it is. Creates no folder.
void write_file_bytes(const std::string& path, std::string_view data);

// Atomic replacement: creates the parent folders, writes "NAME.tmp" beside
// NAME (text mode), then renames it over NAME. Returns false on any failure,
// leaving the old NAME intact (the .tmp may remain). Never throws.
bool atomic_write_text(const std::string& path, std::string_view text) noexcept;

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
