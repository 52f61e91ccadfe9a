// A console over string streams and a session that uses it, for running
// the command line in-process.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/console.h"

namespace mq::cli::testing {

struct Captured {
    std::ostringstream out_sink;
    std::ostringstream err_sink;
    Console console{Stream(out_sink, false, "UTF-8"), Stream(err_sink, false, "UTF-8")};
    Session session{console};

    Captured() { session.columns = 80; }

    std::string out() const { return out_sink.str(); }
    std::string err() const { return err_sink.str(); }
    int run(const std::vector<std::string>& args) { return main(args, session); }
};

// Sets an environment variable for one scope and puts the old state back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A fresh directory under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mq-cli-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built program (or another program of the build, by name) as a
// user does, from `cwd`, with QRM_VERSION unset and 80 columns. `args` is
// shell text: quote what needs it.
inline ProgramResult run_program(const std::string& args, const std::string& cwd,
                                 const std::string& program = "margentquire") {
    // The streams are caught outside `cwd`, which may be the source tree.
    static int runs = 0;
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("mq-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                                 .string();
    const std::string out = stem + ".out";
    const std::string err = stem + ".err";
    const std::string cmd = "cd '" + cwd +
                            "' && env -u QRM_VERSION COLUMNS=80 '" MQ_RUNTIME_DIR "/" + program + "' " + args +
                            " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    ProgramResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_bytes(out);
    r.err = read_bytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

// One run of the built program as run_program makes it, with what it
// cost: the processor time it took (user and system, which a busy machine
// does not stretch as it stretches the wall time) and the most memory it
// held.
struct ProgramCost {
    ProgramResult result;
    double cpu_seconds = 0;
    long max_rss_kb = 0;
};

inline ProgramCost run_program_costed(const std::string& args, const std::string& cwd) {
    static int runs = 0;
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("mq-cost-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                                 .string();
    // "exec" all the way down, so that the process waited for is the
    // program itself and its usage is the program's.
    const std::string cmd = "cd '" + cwd + "' && exec env -u QRM_VERSION COLUMNS=80 '" MQ_RUNTIME_DIR
                            "/margentquire' " + args + " >'" + stem + ".out' 2>'" + stem + ".err'";
    ProgramCost cost;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        cost.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        cost.max_rss_kb = usage.ru_maxrss;
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cost.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    cost.result.out = read_bytes(stem + ".out");
    cost.result.err = read_bytes(stem + ".err");
    std::filesystem::remove(stem + ".out");
    std::filesystem::remove(stem + ".err");
    return cost;
}

}  // namespace mq::cli::testing
