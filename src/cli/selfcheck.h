// `selfcheck`: a hidden troubleshooting command that prints, as one JSON
// document, the facts of the running installation:
//
//   "compiler_version"       the toolchain the program was built with
//   "platform"               "linux", "darwin", "win32", ...
//   "frozen"                 whether this is the packaged build
//   "executable", "argv0", "cwd"
//   "program_dirs"           the folders of argv0 and of the executable,
//                            each with three ancestors, without repeats
//   "docx_boot"              the start-up template step's report
//   "header_template_found"  up to four default-header.xml files on disk
//   "blank_doc"              "ok" or the failure of making a blank document
//   "header_create"          "ok" or the raw failure of creating a page
//                            header (absent when blank_doc failed)
//   "soft_errors"            the failures optional fix steps survived
//
// Each guarded step that fails shows a failure text instead of its value:
// the steps on the way to the failure (outermost first, cut to a few), then
// "Kind: message" and a line feed. The command changes no file and returns 0.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mq::cli {

namespace selfcheck {

// The candidate program folders for the first command-line word and the
// executable (either may be empty and is then skipped): each made absolute
// against the working folder and normalised lexically, its folder part and
// that folder's parent, grandparent and great-grandparent; repeats left out.
std::vector<std::string> program_dirs(const std::optional<std::string>& argv0, const std::string& executable);

// Bounds of the header-template search over all candidates together.
struct WalkLimits {
    std::chrono::milliseconds time{3000};
    std::size_t entries = 200000;
};

// The file system a folder lies on (none when it cannot be told): the
// platform's by default; tests give their own.
using DeviceOf = std::function<std::optional<std::uint64_t>(const std::string&)>;

// Up to four paths of "default-header.xml" files that lie directly in a
// folder named "templates" at most five levels below a candidate (six below
// a candidate ending in a separator), in walk order: top-down, entries as
// the file system lists them, candidates in order. Links to folders are not
// entered, nor folders of another file system than the candidate's (which
// keeps /proc, /sys and network mounts out); unreadable folders add nothing.
// The search stops early at the limits.
std::vector<std::string> find_header_templates(const std::vector<std::string>& candidates,
                                               const WalkLimits& limits = {}, const DeviceOf& device_of = {});

// A failure text: "Call path (outermost first):", the first `levels` of
// `steps` indented by two, then "Kind: message" and "\n".
std::string failure_text(const std::vector<std::string>& steps, const std::exception& error,
                         std::size_t levels);

}  // namespace selfcheck

}  // namespace mq::cli
