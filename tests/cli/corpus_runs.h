// Running the built program over the shared corpus of real documents: where
// the corpus is, one run with its streams and a time limit, and the verdict
// on one run (status 0 with a JSON report, or 2 with one "Error: " line; no
// signal, no sanitizer report, no overrun).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cli_test_support.h"
#include "support/corpus.h"
#include "support/time_limit.h"

extern char** environ;

namespace mq::cli::testing {

namespace corpus {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The limit of one run, and of one fix, which reads, writes and saves too.
// Sanitizer builds run several times slower, so they get more room; a hang
// still shows.
#ifdef MQ_UNDER_SANITIZER
inline constexpr auto kRunLimit = 60s;
inline constexpr auto kFixLimit = 60s;
#else
inline constexpr auto kRunLimit = 10s;
inline constexpr auto kFixLimit = 20s;
#endif

using mq::testing::corpus_dir;

struct RunResult {
    int status = -1;        // exit status, or -1
    int signal = 0;         // the signal that ended it, or 0
    bool timed_out = false;
    std::chrono::milliseconds took{0};
    std::string out, err;
};

// Runs the program with `args`, its streams in files under `streams`
// (named by `stem`), killed when it outlives the limit.
inline RunResult run_program(const std::vector<std::string>& args, const std::string& streams, const std::string& stem,
                              std::chrono::milliseconds limit = kRunLimit) {
    const std::string out = streams + "/" + stem + ".out";
    const std::string err = streams + "/" + stem + ".err";
    std::vector<std::string> full{MQ_RUNTIME_DIR "/margentquire"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        r.err = "cannot start the program";
        return r;
    }
    int raw = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > limit) {
            r.timed_out = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    r.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
    r.out = read_bytes(out);
    r.err = read_bytes(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Copies of the corpus papers in `dir`, with each copy's bytes as copied, so
// a test can show that no run changed its paper.
struct PaperCopies {
    std::vector<std::string> paths, originals;
};
inline PaperCopies copy_papers(const std::vector<fs::path>& files, const fs::path& dir) {
    PaperCopies c;
    for (const fs::path& f : files) {
        c.paths.push_back((dir / f.filename()).string());
        fs::copy_file(f, c.paths.back());
        c.originals.push_back(read_bytes(c.paths.back()));
    }
    return c;
}

// One run of a paper (its index) under one --spec.
struct Job {
    std::size_t file;
    std::string spec;
};
// Every paper under every style guide.
inline std::vector<Job> every_paper_under_every_spec(std::size_t papers, const std::vector<std::string>& specs) {
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < papers; ++i)
        for (const std::string& spec : specs) jobs.push_back({i, spec});
    return jobs;
}

// What is wrong with one run, or "".
inline std::string judge(const RunResult& r) {
    if (r.timed_out) return "still running after the limit (" + std::to_string(r.took.count()) + " ms)";
    if (r.signal) return "killed by signal " + std::to_string(r.signal) + "\n" + r.err;
    if (r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error:") != std::string::npos)
        return "sanitizer report\n" + r.err;
    if (r.status == 0) {
        if (!nlohmann::json::accept(r.out)) return "status 0 without a JSON report on standard output";
        return "";
    }
    if (r.status == 2) {
        std::size_t error_lines = 0;
        std::size_t pos = 0;
        while (pos < r.err.size()) {
            std::size_t end = r.err.find('\n', pos);
            if (end == std::string::npos) end = r.err.size();
            if (r.err.compare(pos, 7, "Error: ") == 0) ++error_lines;
            pos = end + 1;
        }
        if (error_lines != 1)
            return "status 2 with " + std::to_string(error_lines) + " \"Error: \" lines\n" + r.err;
        return "";
    }
    return "status " + std::to_string(r.status) + "\n" + r.err;
}

}  // namespace corpus

}  // namespace mq::cli::testing
