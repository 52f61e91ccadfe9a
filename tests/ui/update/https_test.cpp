// The real libcurl client against a loopback HTTPS server with a
// certificate authority made for the test: verified exchanges work, and a
// foreign certificate, a wrong host name, a redirect, plain HTTP, a silent
// server and an oversized reply are all refused.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/services/texts.h"
#include "ui/update/http_client.h"
#include "ui/update/tls_server.h"
#include "ui/update/version_check.h"

namespace mq::test {
namespace {

using ui::CurlHttpClient;
using ui::HttpError;
using ui::HttpRequest;

std::string reply(const std::string& status, const std::string& body, const std::string& extra = {}) {
    // The server fills in the length once "{ORIGIN}" is replaced.
    return "HTTP/1.0 " + status + "\r\nContent-Type: application/json\r\nContent-Length: {LENGTH}\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
}

#define MQ_NEED_PKI()                                                     \
    const auto& pki_opt = test_pki();                                     \
    if (!pki_opt) GTEST_SKIP() << "openssl cannot make test certificates"; \
    const TestPki& pki = *pki_opt

TEST(HttpsClient, VersionDocumentOverVerifiedTls) {
    MQ_NEED_PKI();
    OneShotHttpsServer server(pki.cert, pki.key,
                              reply("200 OK", R"({"latest_version": "2.0.1", "download_url": "DL"})"));
    ASSERT_TRUE(server.ready());
    CurlHttpClient client(pki.ca);
    // The address of the download page on the document's own host is kept.
    OneShotHttpsServer server2(pki.cert, pki.key,
                               reply("200 OK", R"({"latest_version": "2.0.1", "download_url": "{ORIGIN}/dl"})"));
    ASSERT_TRUE(server2.ready());
    auto source = ui::https_version_source(server2.url("/latest.json"), client);
    auto result = source("1.2.3");
    ASSERT_TRUE(result);
    const Value* v = result->get("version");
    EXPECT_EQ(*v->get("update_available"), Value(true));
    EXPECT_EQ(*v->get("latest_version"), Value("2.0.1"));
    EXPECT_EQ(*v->get("download_url"), Value(server2.url("/dl")));

    // The first server's document names "DL": not an address on its host.
    auto first = ui::https_version_source(server.url("/latest.json"), client)("1.2.3");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->get("version")->get("download_url"), Value(std::string(ui::BRAND_BUY_URL)));
}

TEST(HttpsClient, ForeignCertificateAndWrongHostAreRefused) {
    MQ_NEED_PKI();
    {
        OneShotHttpsServer server(pki.cert, pki.key, reply("200 OK", "{}"));
        ASSERT_TRUE(server.ready());
        CurlHttpClient untrusting(pki.other_ca);
        HttpRequest req;
        req.url = server.url("/");
        EXPECT_THROW(untrusting.send(req), HttpError);
    }
    {
        OneShotHttpsServer server(pki.wrong_cert, pki.wrong_key, reply("200 OK", "{}"));
        ASSERT_TRUE(server.ready());
        CurlHttpClient client(pki.ca);
        HttpRequest req;
        req.url = server.url("/");
        EXPECT_THROW(client.send(req), HttpError);
    }
}

TEST(HttpsClient, RedirectsComeBackUnfollowed) {
    MQ_NEED_PKI();
    OneShotHttpsServer server(pki.cert, pki.key, reply("302 Found", "", "Location: https://127.0.0.1:1/elsewhere\r\n"));
    ASSERT_TRUE(server.ready());
    CurlHttpClient client(pki.ca);
    auto result = ui::https_version_source(server.url("/latest.json"), client)("1.0");
    EXPECT_FALSE(result);  // the redirect is no answer, and nothing followed it
}

TEST(HttpsClient, PlainHttpAndMalformedAddressesMakeNoRequest) {
    CurlHttpClient client;
    for (const char* url : {"http://127.0.0.1:9/", "ftp://127.0.0.1/", "https://user@127.0.0.1/", "", "https://"}) {
        HttpRequest req;
        req.url = url;
        EXPECT_THROW(client.send(req), HttpError) << url;
    }
}

TEST(HttpsClient, SilentServerHitsTheTotalTimeLimit) {
    MQ_NEED_PKI();
    OneShotHttpsServer server(pki.cert, pki.key, std::nullopt);
    ASSERT_TRUE(server.ready());
    CurlHttpClient client(pki.ca);
    HttpRequest req;
    req.url = server.url("/");
    req.total_timeout_ms = 800;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client.send(req), HttpError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HttpsClient, OversizedReplyFails) {
    MQ_NEED_PKI();
    OneShotHttpsServer server(pki.cert, pki.key, reply("200 OK", std::string(5000, 'x')));
    ASSERT_TRUE(server.ready());
    CurlHttpClient client(pki.ca);
    HttpRequest req;
    req.url = server.url("/");
    req.max_body = 1000;
    EXPECT_THROW(client.send(req), HttpError);
}

}  // namespace
}  // namespace mq::test
