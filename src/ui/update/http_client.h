// One HTTPS exchange, as the window's network services need it: a request
// with a method, headers and a body, and the reply's status and body.
//
// The libcurl client is strict: only https:// addresses are accepted
// (there is no plain-HTTP fallback), the server's certificate and host
// name are verified, redirects are never followed (a 3xx reply comes back
// as it is), every request has a connect and a total time limit, and a
// reply body larger than `max_body` bytes fails the exchange.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mq::ui {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connect_timeout_ms = 8000;
    long total_timeout_ms = 15000;
    std::size_t max_body = 256 * 1024;
};

struct HttpReply {
    long status = 0;  // 0 when the reply carried none
    std::string body;
};

// A failed exchange: no connection, a refused certificate, a time-out, a
// malformed or non-HTTPS address, an oversized reply.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Sends `request` and returns the reply whatever its status; throws
    // HttpError when no reply could be had. Safe to call from any thread.
    virtual HttpReply send(const HttpRequest& request) = 0;
};

class CurlHttpClient : public HttpClient {
public:
    // `ca_file`: a PEM bundle that replaces the system's trusted
    // certificates (tests); the system store when empty.
    explicit CurlHttpClient(std::string ca_file = {});
    HttpReply send(const HttpRequest& request) override;

private:
    std::string ca_file_;
};

// The program's client: libcurl with the system's certificates.
HttpClient& default_http_client();

// The lower-cased authority (host, and ":port" when given) of an https://
// address; "" for any other address, for one with user information ("@")
// or with characters that have no place in a host.
std::string https_authority(std::string_view url);

}  // namespace mq::ui
