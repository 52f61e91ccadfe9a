// Feedback delivery: the loose e-mail test, the one JSON POST to the
// feedback service, the mail fallback and the decision between them.
//
// A message counts as delivered only on a 2xx reply whose body is what the
// service answers: a JSON object whose "ok" is missing or true (or no body
// at all with 204 No Content). A captive portal's page, a redirect or any
// other reply falls back to mail.
#include <cstdio>

#include "core/json.h"
#include "core/regex.h"
#include "core/text.h"
#include "ui/app/app.h"
#include "ui/update/build_settings.h"

namespace mq::ui {

namespace {

std::string percent_encode(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

bool App::_is_valid_email(std::string_view email) {
    static const Regex pattern(R"([^@\s]+@[^@\s]+\.[^@\s]+)");
    if (email.empty() || email.find('@') == std::string_view::npos) return false;
    return pattern.fullmatch(email).has_value();
}

bool App::_feedback_post(const std::string& email, const std::string& message, const std::string& version) {
    try {
        const std::string endpoint = services.feedback_endpoint ? *services.feedback_endpoint : feedback_endpoint();
        if (endpoint.empty()) return false;  // no service configured: straight to mail
        const Value body = Map{{"email", email}, {"message", message}, {"app", "margentquire"}, {"version", version}};
        HttpRequest req;
        req.method = "POST";
        req.url = endpoint;
        req.headers = {{"Content-Type", "application/json"}, {"User-Agent", "MargentQuire/" + version}};
        req.body = dump_json(body, JsonStyle::one_line_ascii());
        req.connect_timeout_ms = 8000;
        req.total_timeout_ms = 20000;
        req.max_body = 64 * 1024;
        const HttpReply reply = (services.http ? *services.http : default_http_client()).send(req);
        if (reply.status < 200 || reply.status >= 300) return false;
        if (reply.status == 204 && reply.body.empty()) return true;
        const Value parsed = parse_json(reply.body);
        const Map* m = parsed.as_map();
        if (!m) return false;
        const Value* ok = m->find("ok");
        return !ok || ok->truthy();
    } catch (...) {
        return false;
    }
}

bool App::_feedback_mailto(const std::string& email, const std::string& message) {
    try {
        const std::string text = email.empty() ? message : "From: " + email + "\n\n" + message;
        const std::string url = "mailto:" + std::string(BRAND_EMAIL) + "?subject=" +
                                percent_encode("Margent Quire feedback") + "&body=" + percent_encode(text);
        services.opener->open(url);
        return true;
    } catch (...) {
        return false;
    }
}

std::pair<std::string, std::string> App::_feedback_deliver(const std::string& email, const std::string& message,
                                                           const std::string& version) {
    const std::string e = text::strip(email);
    const std::string m = text::strip(message);
    if (!e.empty() && !_is_valid_email(e)) return {"invalid_email", ""};
    if (m.empty()) return {"empty", ""};
    if (_feedback_post(e, m, version)) return {"sent", ""};
    return {_feedback_mailto(e, m) ? "mailto" : "mail_failed", ""};
}

}  // namespace mq::ui
