// A loopback HTTPS server for one request, made with the openssl command:
// a certificate authority of its own (made once per test run), server
// certificates for 127.0.0.1 and for a foreign host name, and a server
// that answers the first connection with a canned reply (or never answers).
#pragma once

#include <optional>
#include <string>

namespace mq::test {

struct TestPki {
    std::string ca;           // the CA the client trusts
    std::string other_ca;     // a CA that signed nothing here
    std::string cert, key;    // 127.0.0.1, signed by `ca`
    std::string wrong_cert, wrong_key;  // "elsewhere.invalid", signed by `ca`
};

// Made on first use; no value when openssl is missing or fails.
const std::optional<TestPki>& test_pki();

class OneShotHttpsServer {
public:
    // Answers the first connection with `reply` (raw HTTP bytes) and closes
    // it ("{ORIGIN}" in it reads as the server's https://host:port, "{LENGTH}" as the
    // length of the body); with
    // no reply it accepts and then stays silent.
    OneShotHttpsServer(const std::string& cert, const std::string& key, std::optional<std::string> reply);
    ~OneShotHttpsServer();
    OneShotHttpsServer(const OneShotHttpsServer&) = delete;
    OneShotHttpsServer& operator=(const OneShotHttpsServer&) = delete;

    bool ready() const { return ready_; }
    std::string url(const std::string& path) const;
    // What the server printed, the request included.
    std::string output() const;

private:
    int port_ = 0;
    int pid_ = -1;
    int stdin_fd_ = -1;
    bool ready_ = false;
    std::string out_file_;
};

}  // namespace mq::test
