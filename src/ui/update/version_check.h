// The launch version check's worker side: asking the version document for
// the latest version, judging whether it is newer than the running one, and
// the queue that carries the one answer to the window's thread.
//
// The version document is a JSON object served over HTTPS:
//   {"latest_version": "1.4.0", "download_url": "https://host/download"}
// Nothing in it is trusted: the version text is stripped of control
// characters and cut to VERSION_TEXT_MAX code points before it is compared
// or shown, and the download address is used only when it is an https://
// address on the host the document came from (else the download page).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "ui/update/http_client.h"

namespace mq::ui {

inline constexpr std::size_t VERSION_TEXT_MAX = 32;

// `raw` without control characters (C0, DEL, C1, the line and paragraph
// separators and the bidirectional controls), trimmed and cut to
// VERSION_TEXT_MAX code points. Invalid UTF-8 reads as U+FFFD.
std::string clean_version_text(std::string_view raw);

// Compares two version texts of dot-separated numbers ("1.4", "v2.0.1",
// "1.5.0-beta" below "1.5.0"): negative, zero or positive as a is older,
// the same or newer; no value when either is not such a text ("dev").
std::optional<int> compare_versions(std::string_view a, std::string_view b);

// `url` when it is an https:// address on `authority` (the lower-cased
// host[:port] of the version document) with no white space or control
// characters; BRAND_BUY_URL otherwise.
std::string safe_download_url(std::string_view url, std::string_view authority);

// The result map of one check: {"version": {"update_available",
// "latest_version", "download_url"}}.
Value version_result(bool update_available, const std::string& latest, const std::string& url);

// Where the worker asks: a function that returns the result map or no
// value when it fails (no network, a bad reply, nothing configured). Runs
// on the worker thread.
using VersionSource = std::function<std::optional<Value>(const std::string& running_version)>;

// The HTTPS version document at `url`, fetched with `client` (a connect
// time-out of 5 s and a total one of 10 s). An empty `url` makes no request
// and gives no value.
VersionSource https_version_source(std::string url, HttpClient& client);

// Judges a parsed version document against the running version; no value
// when the document is not an object with a usable "latest_version".
std::optional<Value> judge_version_document(const Value& doc, const std::string& running_version,
                                            std::string_view authority);

// The queue between the check's worker and the window: internally locked,
// first in first out. Also records whether a worker is running, so that at
// most one runs at a time.
class LaunchQueue {
public:
    void put(std::optional<Value> item);
    // The next item without waiting: no value when the queue is empty
    // (an item that is itself no value reads the same, and is removed).
    std::optional<Value> take();
    // Claims the worker slot; false when a worker is running already or an
    // answer still waits to be taken.
    bool claim_worker();
    void release_worker();
    bool worker_running() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::optional<Value>> items_;
    bool worker_ = false;
};

// The worker body: asks `source` and puts its answer, when there is one,
// into `queue`; releases the worker slot at the end. Never throws, never
// touches the window.
void fetch_latest_version(const std::shared_ptr<LaunchQueue>& queue, const VersionSource& source,
                          const std::string& running_version);

}  // namespace mq::ui
