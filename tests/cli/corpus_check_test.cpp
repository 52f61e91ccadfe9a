// `check --json` on every real document of the shared corpus with every
// --spec, run as a user runs it: each run ends with status 0 and a JSON
// report, or with status 2 and exactly one "Error: " line; it is not killed
// by a signal (nor by a sanitizer), ends within the time limit and leaves
// the paper byte for byte as it was.
//
// The corpus is MQ_CORPUS_DIR, else ../shared/corpus beside the repository;
// the test is skipped when neither is there. The runs go on a few threads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli_test_support.h"

extern char** environ;

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::read_bytes;
using testing::TempDir;

#if defined(__SANITIZE_ADDRESS__)
#define MQ_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MQ_UNDER_SANITIZER 1
#endif
#endif

// The limit of one run. Sanitizer builds run several times slower, so they
// get more room; a hang still shows.
#ifdef MQ_UNDER_SANITIZER
constexpr auto kRunLimit = 60s;
#else
constexpr auto kRunLimit = 10s;
#endif

fs::path corpus_dir() {
    if (const char* env = std::getenv("MQ_CORPUS_DIR"); env && *env) return env;
    return fs::path(MQ_SOURCE_DIR) / ".." / "shared" / "corpus";
}

struct RunResult {
    int status = -1;        // exit status, or -1
    int signal = 0;         // the signal that ended it, or 0
    bool timed_out = false;
    std::chrono::milliseconds took{0};
    std::string out, err;
};

// Runs the program with `args`, its streams in files under `streams`
// (named by `stem`), killed when it outlives the limit.
RunResult run_program(const std::vector<std::string>& args, const std::string& streams, const std::string& stem) {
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
        if (std::chrono::steady_clock::now() - start > kRunLimit) {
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

// What is wrong with one run, or "".
std::string judge(const RunResult& r) {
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

TEST(CorpusCheck, EveryDocumentWithEveryStyleIsReportedOrRefusedCleanly) {
    const fs::path dir = corpus_dir();
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir << " (set MQ_CORPUS_DIR)";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".docx") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no .docx in " << dir;

    // The papers are copies, so that a write would show and never reach
    // the corpus; the streams go elsewhere, so the papers' folder must end
    // as it began.
    TempDir papers, streams;
    std::vector<std::string> copies, originals;
    for (std::size_t i = 0; i < files.size(); ++i) {
        copies.push_back(papers / files[i].filename().string());
        fs::copy_file(files[i], copies.back());
        originals.push_back(read_bytes(copies.back()));
    }

    struct Job {
        std::size_t file;
        std::string spec;
    };
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const std::string& spec : spec_keys()) jobs.push_back({i, spec});

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    std::vector<std::string> problems;
    std::size_t reported = 0, refused = 0;
    std::chrono::milliseconds slowest{0};
    std::string slowest_run;
    auto worker = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            const RunResult r = run_program({"check", copies[job.file], "--spec", job.spec, "--json"}, streams.path(),
                                      "run" + std::to_string(j));
            const std::string problem = judge(r);
            std::lock_guard lock(mu);
            const std::string name = files[job.file].filename().string() + " --spec " + job.spec;
            if (!problem.empty()) problems.push_back(name + ": " + problem);
            (r.status == 0 ? reported : refused) += problem.empty() ? 1 : 0;
            if (r.took > slowest) {
                slowest = r.took;
                slowest_run = name;
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    for (const auto& p : problems) ADD_FAILURE() << p;
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(read_bytes(copies[i]), originals[i]) << files[i].filename() << " was changed";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(papers.path())) ++entries;
    EXPECT_EQ(entries, files.size()) << "check wrote a file beside the papers";

    std::cout << "[ corpus   ] " << files.size() << " documents x " << spec_keys().size() << " styles: " << reported
              << " reported, " << refused << " refused; slowest " << slowest.count() << " ms (" << slowest_run
              << ")\n";
}

}  // namespace
}  // namespace mq::cli
