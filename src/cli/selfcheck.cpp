/*
 * Gathers facts about the running installation into one ordered JSON object and prints it. The
 * program folders derived from the first command-line word and the executable are both reported
 * and used as starting points for a bounded disk search for header templates. The boot report, the
 * blank document, its header and the soft errors are each tried under their own catch, so one
 * failure becomes a text in its field and the later steps still run. The header step needs the
 * blank document and is skipped without it.
 */
#include "cli/selfcheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "cli/handlers.h"
#include "cli/json_output.h"
#include "cli/platform.h"
#include "cli/process.h"
#include "core/errors.h"
#include "core/fs.h"
#include "core/soft_errors.h"
#include "docx/document.h"
#include "engine/docx_boot/docx_boot.h"

namespace mq::cli {

namespace selfcheck {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxFound = 4;
constexpr std::size_t kMaxDepth = 5;

// Keeps the order of first appearance. The linear scan is enough for program_dirs, which offers at
// most eight folders.
void add_unique(std::vector<std::string>& list, std::string item) {
    for (const auto& x : list)
        if (x == item) return;
    list.push_back(std::move(item));
}

// One search object serves all candidates in turn, so the deadline, the entry budget and the list
// of hits are shared: a large first candidate leaves less for the next ones.
class HeaderSearch {
public:
    HeaderSearch(const WalkLimits& limits, DeviceOf device_of)
        : deadline_(Clock::now() + limits.time), entries_left_(limits.entries), device_of_(std::move(device_of)) {}

    bool done() const { return found_.size() >= kMaxFound || exhausted_; }

    void walk_candidate(const std::string& candidate) {
        // The candidate's device is read once here and passed down unchanged, so deeper folders
        // are compared with the starting point and not with their parent.
        const auto device = device_of_(candidate);
        visit(candidate, candidate, device);
    }

    std::vector<std::string> found() && { return std::move(found_); }

private:
    bool spend() {
        // Once set, the flag stays set, so done() also stops the callers up the recursion and the
        // candidates still to come.
        if (entries_left_ == 0 || Clock::now() > deadline_) exhausted_ = true;
        if (exhausted_) return false;
        --entries_left_;
        return true;
    }

    // Lists a whole folder before entering any subfolder, so a hit here comes ahead of hits below
    // it.
    void visit(const std::string& candidate, const std::string& folder,
               const std::optional<std::uint64_t>& device) {
        if (done()) return;
        std::vector<std::string> subfolders;
        bool has_header = false;
        std::error_code ec;
        fs::directory_iterator it(fs::path(folder), fs::directory_options::none, ec);
        if (ec) return;  // missing, not a folder, no permission
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            // Leaving the loop keeps what was already listed: a header seen before the budget ran
            // out is still recorded below.
            if (ec || !spend()) break;
            const std::string name = it->path().filename().string();
            // A separate error code, so an entry whose kind can't be read counts as no folder and
            // doesn't end the listing.
            std::error_code kind_ec;
            if (it->is_directory(kind_ec)) {
                // is_directory follows links, so links to folders must be dropped here; otherwise
                // a link to a parent would make the walk circle.
                if (!it->is_symlink(kind_ec)) subfolders.push_back(name);
            } else if (name == "default-header.xml") {
                has_header = true;
            }
        }
        if (has_header && basename(folder) == "templates") {
            found_.push_back(join_path(folder, "default-header.xml"));
            if (done()) return;
        }
        // Depth is the number of slashes after the candidate's own text: from "/opt/app", the
        // folder "/opt/app/a/b" leaves "/a/b", which is 2. A folder at depth 5 is still listed,
        // but its subfolders are not entered.
        const std::string below = folder.substr(candidate.size());
        if (static_cast<std::size_t>(std::count(below.begin(), below.end(), '/')) >= kMaxDepth) return;
        for (const auto& name : subfolders) {
            if (done()) return;
            const std::string sub = join_path(folder, name);
            // Stay on the candidate's file system: no /proc, /sys or mounts.
            if (device && device_of_(sub) != device) continue;
            visit(candidate, sub, device);
        }
    }

    Clock::time_point deadline_;
    std::size_t entries_left_;
    bool exhausted_ = false;
    DeviceOf device_of_;
    std::vector<std::string> found_;
};

ordered_json boot_report_json(const engine::docx_boot::BootReport& r) {
    ordered_json j = ordered_json::object();
    j["program_dirs"] = r.program_dirs;
    j["templates_dir"] = r.templates_dir;
    j["patched"] = r.patched;
    j["reasons"] = r.reasons;
    // The field holds either a number or a text, and the JSON value keeps that kind.
    if (const auto* size = std::get_if<std::int64_t>(&r.templates_ok))
        j["templates_ok"] = *size;
    else
        j["templates_ok"] = std::get<std::string>(r.templates_ok);
    return j;
}

std::string compiler_version() {
#if defined(__clang__)
    return std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
           std::to_string(__clang_patchlevel__);
#elif defined(__GNUC__)
    return std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
           std::to_string(__GNUC_PATCHLEVEL__);
#elif defined(_MSC_FULL_VER)
    // The digits split as two, two and five: 193933523 becomes "19.39.33523".
    return std::to_string(_MSC_FULL_VER / 10000000) + "." + std::to_string((_MSC_FULL_VER / 100000) % 100) +
           "." + std::to_string(_MSC_FULL_VER % 100000);
#else
    return "0.0.0";
#endif
}

const char* platform_name() {
#if defined(_WIN32)
    return "win32";
#elif defined(__APPLE__)
    return "darwin";
#elif defined(__linux__)
    return "linux";
#elif defined(__FreeBSD__)
    return "freebsd";
#else
    return "unknown";
#endif
}

bool packaged_build() {
#ifdef MQ_PACKAGED_BUILD
    return true;
#else
    return false;
#endif
}

}  // namespace

std::vector<std::string> program_dirs(const std::optional<std::string>& argv0,
                                      const std::string& executable) {
    std::vector<std::string> dirs;
    // A null pointer stands for an absent argv0, so both starts go through the same loop, argv0's
    // folders first.
    for (const std::string* start : {argv0 ? &*argv0 : nullptr, &executable}) {
        if (!start || start->empty()) continue;
        const std::string folder = dirname(abspath(*start));
        std::string up = folder;
        add_unique(dirs, folder);
        // For "/opt/app/bin/tool" the list is "/opt/app/bin", "/opt/app", "/opt" and "/". Close to
        // the root the climb stays at "/", and add_unique drops the repeats.
        for (int k = 1; k <= 3; ++k) {
            up = abspath(join_path(up, ".."));
            add_unique(dirs, up);
        }
    }
    return dirs;
}

std::vector<std::string> find_header_templates(const std::vector<std::string>& candidates,
                                               const WalkLimits& limits, const DeviceOf& device_of) {
    // An empty function object, the default argument, would throw when called, so the platform's
    // lookup takes its place.
    HeaderSearch search(limits, device_of ? device_of : DeviceOf([](const std::string& path) {
        return platform::device_of(path);
    }));
    for (const auto& candidate : candidates) {
        if (search.done()) break;
        try {
            search.walk_candidate(candidate);
        } catch (const std::exception&) {
            // Ends this candidate's walk; what was found stays.
        }
    }
    return std::move(search).found();
}

std::string failure_text(const std::vector<std::string>& steps, const std::exception& error,
                         std::size_t levels) {
    std::string text = "Call path (outermost first):\n";
    // Cutting at levels drops the innermost steps; a list shorter than levels is shown whole.
    for (std::size_t i = 0; i < steps.size() && i < levels; ++i) text += "  " + steps[i] + "\n";
    return text + describe(error) + "\n";
}

}  // namespace selfcheck

int cmd_selfcheck(const CommandArgs&, Session& session) {
    using nlohmann::ordered_json;
    const std::optional<std::string> argv0 = process_argv0();
    const std::string executable = executable_path();

    ordered_json doc = ordered_json::object();
    doc["compiler_version"] = selfcheck::compiler_version();
    doc["platform"] = selfcheck::platform_name();
    doc["frozen"] = selfcheck::packaged_build();
    doc["executable"] = executable;
    doc["argv0"] = argv0.value_or("");
    doc["cwd"] = std::filesystem::current_path().string();
    const std::vector<std::string> dirs = selfcheck::program_dirs(argv0, executable);
    doc["program_dirs"] = dirs;

    try {
        doc["docx_boot"] = selfcheck::boot_report_json(engine::docx_boot::report());
    } catch (const std::exception& e) {
        doc["docx_boot"] = selfcheck::failure_text({"selfcheck", "docx_boot.report"}, e, 4);
    }

    doc["header_template_found"] = selfcheck::find_header_templates(dirs);

    // Held outside the try block so that the header step can use the document and tell by its
    // presence whether that step applies.
    std::optional<docx::Document> blank;
    try {
        blank.emplace(docx::Document::blank());
        doc["blank_doc"] = "ok";
    } catch (const std::exception& e) {
        doc["blank_doc"] = selfcheck::failure_text({"selfcheck", "Document.blank"}, e, 6);
    }
    if (blank) {
        try {
            std::vector<docx::Section> sections = blank->sections();
            // front() on an empty vector is undefined; the throw is caught below and turns this
            // case into the "header_create" text.
            if (sections.empty()) throw ValueError("the blank document has no section");
            sections.front()
                .get_or_add_header_footer(docx::HeaderFooterKind::Header, docx::HeaderFooterType::Default)
                .paragraphs();
            doc["header_create"] = "ok";
        } catch (const std::exception& e) {
            doc["header_create"] =
                selfcheck::failure_text({"selfcheck", "Section.header", "Section.get_or_add_header_footer",
                                         "HeaderFooter.paragraphs"},
                                        e, 10);
        }
    }

    try {
        doc["soft_errors"] = soft_errors();
    } catch (const std::exception& e) {
        doc["soft_errors"] = selfcheck::failure_text({"selfcheck", "soft_errors"}, e, 3);
    }

    session.console.print(json_document(doc));
    return 0;
}

}  // namespace mq::cli
