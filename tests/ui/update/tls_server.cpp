/*
 * Makes certificates and runs an HTTPS server for one connection by starting the openssl command
 * as a child process. A certificate step is run to its end and judged by its exit code, while the
 * server child keeps running beside the test. Its standard input is a pipe that carries the canned
 * reply, and what it prints goes to a temporary file that the constructor polls to learn when it
 * is listening. The object owns the child, the pipe's write end and that file, and the destructor
 * gives up all three.
 */
#include "ui/update/tls_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace mq::test {

namespace {

// Takes the arguments by value because argv points into their characters, which have to stay in
// place until the spawn call returns. Gives the exit code, or -1 when the command could not be
// started or was ended by a signal, so a caller need only compare with 0.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool make_ca(const std::string& dir, const std::string& name) {
    return run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "/" + name + ".key", "-out",
                dir + "/" + name + ".pem", "-days", "2", "-subj", "/CN=" + name}) == 0;
}

// Signs with `ca.pem` and `ca.key` in the same directory, so make_ca(dir, "ca") has to succeed
// first. The host name goes in through an extension file at the signing step, since that is where
// the certificate's extensions are taken from.
bool make_cert(const std::string& dir, const std::string& name, const std::string& san) {
    const std::string ext = dir + "/" + name + ".ext";
    std::ofstream(ext) << "subjectAltName=" << san << "\n";
    return run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "/" + name + ".key", "-out",
                dir + "/" + name + ".csr", "-subj", "/CN=" + name}) == 0 &&
           run({"openssl", "x509", "-req", "-in", dir + "/" + name + ".csr", "-CA", dir + "/ca.pem", "-CAkey",
                dir + "/ca.key", "-CAcreateserial", "-out", dir + "/" + name + ".pem", "-days", "2", "-extfile",
                ext}) == 0;
}

// The address is bound with port 0, which lets the kernel choose. getsockname then reads the
// choice back, and the socket is closed so that the server child can bind the same port.
int free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

}  // namespace

// The static local runs its initialiser once, so the slow key generation is shared by later
// callers. A failure is kept as well: after one failed step the later calls also get no value.
const std::optional<TestPki>& test_pki() {
    static const std::optional<TestPki> pki = []() -> std::optional<TestPki> {
        char tmpl[] = "/tmp/mq_pki_XXXXXX";
        if (!mkdtemp(tmpl)) return std::nullopt;
        const std::string dir = tmpl;
        // Order matters: both make_cert calls sign with "ca", so that authority is made first, and
        // || stops at the first failure.
        if (!make_ca(dir, "ca") || !make_ca(dir, "other") || !make_cert(dir, "server", "IP:127.0.0.1") ||
            !make_cert(dir, "wrong", "DNS:elsewhere.invalid"))
            return std::nullopt;
        return TestPki{dir + "/ca.pem",    dir + "/other.pem", dir + "/server.pem",
                       dir + "/server.key", dir + "/wrong.pem", dir + "/wrong.key"};
    }();
    return pki;
}

// An early return leaves ready_ false and the other members at their defaults or at what was
// acquired so far, which the destructor can tell apart.
OneShotHttpsServer::OneShotHttpsServer(const std::string& cert, const std::string& key,
                                       std::optional<std::string> reply) {
    port_ = free_port();
    char tmpl[] = "/tmp/mq_tls_out_XXXXXX";
    const int out = mkstemp(tmpl);
    if (out < 0) return;
    close(out);
    out_file_ = tmpl;
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args{"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port_),
                                  "-cert", cert, "-key", key, "-naccept", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
    // The child must not keep its own copy of the write end, or it would never see the end of its
    // input.
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    posix_spawn_file_actions_addopen(&fa, 1, out_file_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "openssl", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return;
    }
    pid_ = pid;
    stdin_fd_ = fds[1];
    // The origin goes in before the length is counted because it changes the body. With port
    // 40000, "{ORIGIN}/dl" grows from 11 to 26 bytes, and 26 is the length written.
    if (reply) {
        for (std::size_t at; (at = reply->find("{ORIGIN}")) != std::string::npos;)
            reply->replace(at, 8, url(""));
        if (const auto len = reply->find("{LENGTH}"); len != std::string::npos) {
            const auto head_end = reply->find("\r\n\r\n");
            const std::size_t body = head_end == std::string::npos ? 0 : reply->size() - head_end - 4;
            reply->replace(len, 8, std::to_string(body));
        }
        (void)!write(stdin_fd_, reply->data(), reply->size());
        // Closing marks the end of the reply, which waits in the pipe until the child reads it.
        // Without a reply the pipe stays open and empty until the destructor, which is what keeps
        // the server silent.
        close(stdin_fd_);
        stdin_fd_ = -1;
    }
    // Waits at most 250 times 20 ms, about 5 seconds, for the line openssl prints once it listens.
    for (int i = 0; i < 250 && !ready_; ++i) {
        if (output().find("ACCEPT") != std::string::npos) ready_ = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// waitpid follows the signal so that no zombie process is left behind.
OneShotHttpsServer::~OneShotHttpsServer() {
    if (stdin_fd_ >= 0) close(stdin_fd_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!out_file_.empty()) unlink(out_file_.c_str());
}

std::string OneShotHttpsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string OneShotHttpsServer::output() const {
    std::ifstream in(out_file_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace mq::test
