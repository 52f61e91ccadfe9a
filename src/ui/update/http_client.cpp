#include "ui/update/http_client.h"

#include <memory>

#include "ui/update/curl_library.h"

namespace mq::ui {

namespace {

struct Sink {
    std::string body;
    std::size_t limit = 0;
    bool overflow = false;
};

std::size_t on_data(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    if (sink->body.size() + len > sink->limit) {
        sink->overflow = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body.append(data, len);
    return len;
}

void check(const detail::CurlLibrary& lib, CURLcode rc, const char* what) {
    if (rc != CURLE_OK) throw HttpError(std::string(what) + ": " + lib.easy_strerror(rc));
}

}  // namespace

std::string https_authority(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return {};
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != scheme[i]) return {};
    std::string_view rest = url.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string out;
    for (char c : authority) {
        const auto u = static_cast<unsigned char>(c);
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '.' ||
                        c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return {};  // "@", "\\", spaces, controls, anything beyond ASCII
        out += static_cast<char>(std::tolower(u));
    }
    if (out.empty() || out.front() == ':') return {};
    return out;
}

CurlHttpClient::CurlHttpClient(std::string ca_file) : ca_file_(std::move(ca_file)) {}

HttpReply CurlHttpClient::send(const HttpRequest& request) {
    if (https_authority(request.url).empty()) throw HttpError("Not an HTTPS address: " + request.url);
    const detail::CurlLibrary& lib = detail::curl_library();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easy_init(), lib.easy_cleanup);
    if (!curl) throw HttpError("Cannot start the HTTP client");
    CURL* h = curl.get();
    curl_slist* raw_headers = nullptr;
    for (const auto& [name, value] : request.headers)
        raw_headers = lib.slist_append(raw_headers, (name + ": " + value).c_str());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(raw_headers, lib.slist_free_all);

    Sink sink;
    sink.limit = request.max_body;
    check(lib, lib.easy_setopt(h, CURLOPT_URL, request.url.c_str()), "address");
    check(lib, lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https"), "protocols");
    check(lib, lib.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"), "protocols");
    check(lib, lib.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L), "redirects");
    check(lib, lib.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "verification");
    check(lib, lib.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "verification");
    if (!ca_file_.empty()) check(lib, lib.easy_setopt(h, CURLOPT_CAINFO, ca_file_.c_str()), "certificates");
    check(lib, lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms), "time-out");
    check(lib, lib.easy_setopt(h, CURLOPT_TIMEOUT_MS, request.total_timeout_ms), "time-out");
    check(lib, lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L), "signals");
    check(lib, lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data), "reply");
    check(lib, lib.easy_setopt(h, CURLOPT_WRITEDATA, &sink), "reply");
    if (headers) check(lib, lib.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()), "headers");
    if (request.method == "POST") {
        check(lib, lib.easy_setopt(h, CURLOPT_POST, 1L), "method");
        check(lib, lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())),
              "body");
        check(lib, lib.easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data()), "body");
    } else if (request.method != "GET") {
        throw HttpError("Unsupported method: " + request.method);
    }
    const CURLcode rc = lib.easy_perform(h);
    if (sink.overflow) throw HttpError("The reply is too large");
    check(lib, rc, "request");
    HttpReply reply;
    lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(sink.body);
    return reply;
}

HttpClient& default_http_client() {
    static CurlHttpClient client;
    return client;
}

}  // namespace mq::ui
