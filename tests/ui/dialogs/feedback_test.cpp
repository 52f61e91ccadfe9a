// Feedback: the e-mail test, the exact request, when a reply counts as
// delivered, the mail fallback and its failure, and the form, whose send
// button sends once however often it is pressed; a screenshot.
#include "ui/app/app_fixture.h"

namespace mq::test {
namespace {

// Stands in for the network. A request is recorded before anything else happens, so an exchange
// that fails is counted too. Tests change `reply` and `during` between sends to choose what the
// next one meets.
struct FakeHttp : ui::HttpClient {
    std::vector<ui::HttpRequest> requests;
    std::optional<ui::HttpReply> reply;  // none: the exchange fails
    std::function<void()> during;
    ui::HttpReply send(const ui::HttpRequest& r) override {
        requests.push_back(r);
        // Runs while the caller is still waiting inside send, which lets a test act in the middle
        // of an exchange.
        if (during) during();
        if (!reply) throw ui::HttpError("unreachable");
        return *reply;
    }
};

TEST(FeedbackEmail, LooseTest) {
    struct Case {
        const char* email;
        bool ok;
    } cases[] = {
        {"a@b.c", true},        {"first.last@uni.edu.cn", true}, {"名@例子.中国", true}, {"a@.b.c", true},
        {"", false},            {"ab.c", false},                 {"a@b@c.d", false},     {"@b.c", false},
        {"a b@c.d", false},     {"a@bc", false},                 {"a@.bc", false},       {"a@bc.", false},
        {" a@b.c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::App::_is_valid_email(c.email), c.ok) << c.email;
}

class FeedbackTest : public AppTest {
protected:
    // The app gets a pointer to this fixture's http, so a reply set after start() still applies to
    // the next send. An empty endpoint stands for no service configured.
    ui::App& start(std::string endpoint = "https://feedback.example.org/api/feedback") {
        return make_app([&](ui::AppServices& s) {
            s.http = &http;
            s.feedback_endpoint = endpoint;
        });
    }
    FakeHttp http;
};

TEST_F(FeedbackTest, RequestIsOneAsciiJsonPost) {
    MQ_NEED_DISPLAY();
    ui::App& a = start();
    http.reply = ui::HttpReply{200, "{\"ok\": true}"};
    // Whitespace around the address and the message is stripped, while the tab inside the message
    // survives and reaches the JSON as \t.
    EXPECT_EQ(a._feedback_deliver("  me@uni.edu \n", "\n中文 \"quoted\"\tend\n", "1.2.3").first, "sent");
    ASSERT_EQ(http.requests.size(), 1u);
    const auto& r = http.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://feedback.example.org/api/feedback");
    EXPECT_EQ(r.body, R"({"email": "me@uni.edu", "message": "\u4e2d\u6587 \"quoted\"\tend", "app": "margentquire", "version": "1.2.3"})");
    EXPECT_EQ(r.headers, (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"},
                                                                          {"User-Agent", "MargentQuire/1.2.3"}}));
    // The timeouts need only be set; their exact values are left free.
    EXPECT_GT(r.connect_timeout_ms, 0);
    EXPECT_GT(r.total_timeout_ms, 0);
    EXPECT_TRUE(opener.opened.empty());
}

// Delivered means a success status with a JSON object whose "ok" is not false or 0; a missing "ok"
// also passes. The text "false" is a non-empty string and counts as true. An empty body is
// accepted with 204 but not with 200, and a 500 is a failure whatever its body says.
TEST_F(FeedbackTest, OnlyTheServicesAnswerCountsAsDelivered) {
    MQ_NEED_DISPLAY();
    ui::App& a = start();
    struct Case {
        std::optional<ui::HttpReply> reply;
        const char* status;
    } cases[] = {
        {ui::HttpReply{200, "{\"ok\": true}"}, "sent"},
        {ui::HttpReply{201, "{}"}, "sent"},
        {ui::HttpReply{200, "{\"ok\": \"false\"}"}, "sent"},
        {ui::HttpReply{204, ""}, "sent"},
        {ui::HttpReply{200, "{\"ok\": false}"}, "mailto"},
        {ui::HttpReply{200, "{\"ok\": 0}"}, "mailto"},
        {ui::HttpReply{200, "[]"}, "mailto"},
        {ui::HttpReply{200, "true"}, "mailto"},
        {ui::HttpReply{200, "<html>Sign in to the hotel Wi-Fi</html>"}, "mailto"},  // captive portal
        {ui::HttpReply{200, ""}, "mailto"},
        {ui::HttpReply{302, ""}, "mailto"},
        {ui::HttpReply{500, "{\"ok\": true}"}, "mailto"},
        {std::nullopt, "mailto"},
    };
    for (const auto& c : cases) {
        // Assigning the empty optional clears the previous reply, so the last case makes send
        // throw instead of answering.
        http.reply = c.reply;
        EXPECT_EQ(a._feedback_deliver("", "hi", "1").first, c.status) << (c.reply ? c.reply->body : "no reply");
    }
}

TEST_F(FeedbackTest, ValidationComesFirstAndSendsNothing) {
    MQ_NEED_DISPLAY();
    ui::App& a = start();
    // With both fields wrong the address is reported, so it is checked before the message.
    EXPECT_EQ(a._feedback_deliver("bad", "", "1"), (std::pair<std::string, std::string>{"invalid_email", ""}));
    EXPECT_EQ(a._feedback_deliver("bad", "hi", "1").first, "invalid_email");
    // The address is an ideographic space and a plain one. Trimmed, it is empty, which is allowed,
    // so the empty message is what gets reported.
    EXPECT_EQ(a._feedback_deliver("\u3000 ", " \n\n ", "1").first, "empty");
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(FeedbackTest, MailFallbackIsFilledAndItsFailureIsSaid) {
    MQ_NEED_DISPLAY();
    ui::App& a = start("");  // no service configured: no request at all
    EXPECT_EQ(a._feedback_deliver("me@uni.edu", "a b&c=d\n中", "1").first, "mailto");
    EXPECT_TRUE(http.requests.empty());
    ASSERT_EQ(opener.opened.size(), 1u);
    // Text in the link is percent-encoded as UTF-8: a space becomes %20 rather than a plus, & and
    // = become %26 and %3D so they cannot split the query, and 中 becomes three bytes. The sender's
    // address leads the body, followed by a blank line.
    EXPECT_EQ(opener.opened[0], "mailto:" + std::string(ui::BRAND_EMAIL) +
                                    "?subject=Margent%20Quire%20feedback&body=From%3A%20me%40uni.edu%0A%0Aa%20b%26c%3Dd%0A%E4%B8%AD");
    EXPECT_EQ(a._feedback_deliver("", "x", "1").first, "mailto");
    // Without an address the "From:" line and its blank line are dropped, and the body is the
    // message alone.
    EXPECT_EQ(opener.opened[1], "mailto:" + std::string(ui::BRAND_EMAIL) + "?subject=Margent%20Quire%20feedback&body=x");
    opener.fail = true;
    EXPECT_EQ(a._feedback_deliver("", "x", "1").first, "mail_failed");
}

TEST_F(FeedbackTest, FormSendsOnceAndShowsEachOutcome) {
    MQ_NEED_DISPLAY();
    ui::App& a = start();
    a._feedback_dialog();
    ASSERT_EQ(a._popups.size(), 1u);
    const std::string win = a._popups.front();
    std::string msg, status, email_var, send;
    // Searches the form recursively, matching the fields by the end of their widget paths. The
    // send button is drawn on a canvas, so it is recognised by the text item on it. For the
    // address the variable's name is kept, not the path.
    std::function<void(const std::string&)> walk = [&](const std::string& w) {
        for (const auto& c : tk->call({"winfo", "children", w}).elements()) {
            const std::string p = c.str();
            auto ends = [&](const std::string& tail) {
                return p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
            };
            if (ends(".msg")) msg = p;
            if (ends(".status")) status = p;
            if (ends(".email")) email_var = call({p, "cget", "-textvariable"});
            if (call({"winfo", "class", p}) == "Canvas")
                for (const auto& item : tk->call({p, "find", "all"}).elements())
                    if (call({p, "type", item}) == "text" && call({p, "itemcget", item, "-text"}) == "Send feedback")
                        send = p;
            walk(p);
        }
    };
    walk(win);
    ASSERT_FALSE(msg.empty());
    ASSERT_FALSE(status.empty());
    ASSERT_FALSE(send.empty());
    auto press = [&] { tk->call({"event", "generate", send, "<Button-1>"}); };
    auto status_text = [&] { return call({status, "cget", "-text"}); };

    tk->call({"set", email_var, "not-an-address"});
    tk->call({msg, "insert", "1.0", "The heading check missed my level 3."});
    press();
    EXPECT_EQ(status_text(), "Please enter a valid email address.");
    EXPECT_TRUE(http.requests.empty());

    // The service is down: the mail program opens, and the form stays.
    tk->call({"set", email_var, "  me@uni.edu "});
    // With no reply the fake throws, which is how the form meets a service that is down.
    http.reply.reset();
    press();
    EXPECT_EQ(status_text(), ui::t("en", "fb_mailto_fallback"));
    // Falling back to mail is shown in the ordinary secondary colour; the error colour is kept for
    // when mail fails too.
    EXPECT_EQ(call({status, "cget", "-fg"}), std::string(ui::TEXT_2));
    ASSERT_EQ(opener.opened.size(), 1u);
    opener.fail = true;
    press();
    EXPECT_EQ(status_text(), ui::t("en", "fb_mail_failed", std::string(ui::BRAND_EMAIL)));
    EXPECT_EQ(call({status, "cget", "-fg"}), std::string(ui::ERROR));
    tk->pump_for(100);
    save_window_screenshot("feedback_en", call({"winfo", "id", win}));

    // Presses while the message is on its way send nothing more.
    http.requests.clear();
    http.reply = ui::HttpReply{200, "{\"ok\": true}"};
    // Two presses arrive during the exchange: one is handled at once, inside send, and the other
    // is queued for the event loop to deliver later. Neither may start a second request.
    http.during = [&] {
        press();
        tk->call({"event", "generate", send, "<Button-1>", "-when", "tail"});
    };
    press();
    http.during = {};
    press();  // after "sent" too
    EXPECT_EQ(http.requests.size(), 1u);
    // The opening {"email": " is 11 characters long, so finding the address at 11 shows that the
    // spaces typed before it were trimmed.
    EXPECT_EQ(http.requests[0].body.find("me@uni.edu"), 11u);
    EXPECT_EQ(status_text(), "Thanks! Your feedback is on its way.");
    EXPECT_EQ(call({status, "cget", "-fg"}), std::string(ui::SUCCESS));
    tk->pump_for(1200);
    EXPECT_TRUE(a._popups.empty());  // closed a second after
    EXPECT_TRUE(err.str().empty()) << err.str();
}

}  // namespace
}  // namespace mq::test
