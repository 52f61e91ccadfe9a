#include "ui/update/version_check.h"

#include <vector>

#include "core/json.h"
#include "core/text.h"
#include "ui/services/texts.h"

namespace mq::ui {

namespace {

bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x200E && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0xFEFF;
}

struct Parsed {
    std::vector<long long> parts;
    bool prerelease = false;
};

std::optional<Parsed> parse_version(std::string_view v) {
    while (!v.empty() && (v.front() == 'v' || v.front() == 'V')) v.remove_prefix(1);
    Parsed out;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        long long n = 0;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9' && i - start < 9) n = n * 10 + (v[i++] - '0');
        if (i == start) return std::nullopt;
        out.parts.push_back(n);
        if (i == v.size()) break;
        if (v[i] == '.') {
            ++i;
            continue;
        }
        if (v[i] == '-' || v[i] == '+') {
            out.prerelease = v[i] == '-';
            break;
        }
        return std::nullopt;
    }
    while (out.parts.size() > 1 && out.parts.back() == 0) out.parts.pop_back();
    return out;
}

}  // namespace

std::string clean_version_text(std::string_view raw) {
    std::string kept;
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const char32_t cp = text::decode_next(raw, pos);
        if (!is_control(cp)) text::append_utf8(kept, cp);
    }
    return text::head(text::strip(kept), VERSION_TEXT_MAX);
}

std::optional<int> compare_versions(std::string_view a, std::string_view b) {
    auto pa = parse_version(a), pb = parse_version(b);
    if (!pa || !pb) return std::nullopt;
    if (pa->parts != pb->parts) return pa->parts < pb->parts ? -1 : 1;
    if (pa->prerelease != pb->prerelease) return pa->prerelease ? -1 : 1;
    return 0;
}

std::string safe_download_url(std::string_view url, std::string_view authority) {
    if (authority.empty() || https_authority(url) != authority) return std::string(BRAND_BUY_URL);
    std::size_t pos = 0;
    while (pos < url.size()) {
        const char32_t cp = text::decode_next(url, pos);
        if (cp == 0xFFFD || cp <= 0x20 || is_control(cp) || text::isspace(cp)) return std::string(BRAND_BUY_URL);
    }
    return std::string(url);
}

Value version_result(bool update_available, const std::string& latest, const std::string& url) {
    Map version{{"update_available", update_available}, {"latest_version", latest}, {"download_url", url}};
    return Map{{"version", std::move(version)}};
}

std::optional<Value> judge_version_document(const Value& doc, const std::string& running_version,
                                            std::string_view authority) {
    const Map* m = doc.as_map();
    if (!m) return std::nullopt;
    const Value* latest_v = m->find("latest_version");
    if (!latest_v || !latest_v->as_text()) return std::nullopt;
    const std::string latest = clean_version_text(*latest_v->as_text());
    if (latest.empty()) return std::nullopt;
    std::string url(BRAND_BUY_URL);
    if (const Value* u = m->find("download_url"); u && u->as_text()) url = safe_download_url(*u->as_text(), authority);
    const auto order = compare_versions(latest, running_version);
    return version_result(order && *order > 0, latest, url);
}

VersionSource https_version_source(std::string url, HttpClient& client) {
    return [url = std::move(url), &client](const std::string& running) -> std::optional<Value> {
        if (url.empty()) return std::nullopt;
        HttpRequest req;
        req.url = url;
        req.headers = {{"Accept", "application/json"}, {"User-Agent", "MargentQuire/" + running}};
        req.connect_timeout_ms = 5000;
        req.total_timeout_ms = 10000;
        req.max_body = 16 * 1024;
        const HttpReply reply = client.send(req);
        if (reply.status != 200) return std::nullopt;  // redirects included: never followed
        return judge_version_document(parse_json(reply.body), running, https_authority(url));
    };
}

void LaunchQueue::put(std::optional<Value> item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

std::optional<Value> LaunchQueue::take() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    std::optional<Value> item = std::move(items_.front());
    items_.pop_front();
    return item;
}

bool LaunchQueue::claim_worker() {
    std::lock_guard lock(mutex_);
    if (worker_ || !items_.empty()) return false;
    worker_ = true;
    return true;
}

void LaunchQueue::release_worker() {
    std::lock_guard lock(mutex_);
    worker_ = false;
}

bool LaunchQueue::worker_running() const {
    std::lock_guard lock(mutex_);
    return worker_;
}

void fetch_latest_version(const std::shared_ptr<LaunchQueue>& queue, const VersionSource& source,
                          const std::string& running_version) {
    try {
        if (source)
            if (auto result = source(running_version)) queue->put(std::move(*result));
    } catch (...) {
    }
    queue->release_worker();
}

}  // namespace mq::ui
