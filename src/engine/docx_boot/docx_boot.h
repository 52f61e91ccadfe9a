// Start-up: point the document-object layer at the program's own default part
// templates (header, footer, settings, styles, comments), found in a
// "docx/templates" directory near the program.
//
// The search runs over the candidate base directories: the running
// executable's own directory first, then the directory of the path the
// program was started as (so a "docx/templates" folder in the user's working
// directory never wins over the installed one). For each base in order the
// fast path "<base>/docx/templates" is tried; then each base's tree is walked
// top-down, without following links to directories, for a directory named
// "templates" at most five levels below. A template directory holds
// "default-header.xml" and "default-footer.xml" as regular files.
//
// When a directory is found, each of the layer's five default-part
// providers is replaced by a reader of that directory's file, which reads the
// file once and keeps its bytes. When none is found nothing is replaced and
// the reason is recorded for the self-check. Nothing here raises.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mq::engine::docx_boot {

// What the self-check prints: where the program looked and what it did.
struct BootReport {
    std::vector<std::string> program_dirs;  // the candidate base directories
    std::string templates_dir;              // the directory found, or ""
    std::vector<std::string> patched;       // "header.template", ... in table order
    std::vector<std::string> reasons;       // why a step found nothing or failed
    // The header template's size in bytes through the current provider, or
    // "error: " followed by the error's representation.
    std::variant<std::int64_t, std::string> templates_ok;
};

// Records the path the program was started as (the first element of its
// argument vector); the launcher calls it before apply(). Absent or empty
// adds no candidate.
void set_started_as(std::optional<std::string> argv0);

// Finds the template directory and installs its readers; returns how many
// providers were replaced (0 to 5). The first call without `base_dir` does
// the work once; later calls without it return the first count. A non-empty
// `base_dir` is searched instead of the program's directories, and any call
// with `base_dir` (even empty) does the work again.
int apply(const std::optional<std::string>& base_dir = std::nullopt);

// A fresh report: the candidate directories are computed anew, the header
// template is read through the current provider.
BootReport report();

namespace detail {

// The candidate bases: the directory of `executable`, then that of `argv0`;
// each made absolute against the working directory and normalised lexically
// (links are not resolved); empty texts and repeats are skipped.
std::vector<std::string> program_dirs(const std::string& executable, const std::optional<std::string>& argv0);

// True when both identifying files are regular files directly in `dir`.
bool looks_like_templates(const std::string& dir) noexcept;

// The template directory under `bases` (fast path for every base, then the
// bounded walks), or "".
std::string find_templates_dir(const std::vector<std::string>& bases);

// The representation of an error in the reasons and in "templates_ok": its
// kind and its quoted message, as in FileNotFoundError("[Errno 2] ...").
std::string error_repr(const std::exception& e);

}  // namespace detail

}  // namespace mq::engine::docx_boot
