// The launch version check on the window's side: starting the worker,
// polling its queue every 250 ms and handing an available update to the
// banner. The worker runs on its own thread and only ever puts one answer
// into the queue; at most one runs at a time, and the answer taken is kept
// so that a language switch announces it again without asking anew.
#include <thread>

#include "ui/app/app.h"
#include "ui/update/build_settings.h"

namespace mq::ui {

namespace {

constexpr int POLL_MS = 250;

}  // namespace

void App::_start_launch_check() {
    if (!_launch_q) _launch_q = std::make_shared<LaunchQueue>();
    if (_launch_result) {
        _launch_q->put(*_launch_result);
    } else {
        VersionSource source = services.version_source;
        if (!source && !version_source_url().empty())
            source = https_version_source(version_source_url(), services.http ? *services.http : default_http_client());
        if (!source) return;  // nothing configured: no request, nothing to wait for
        if (_launch_q->claim_worker()) {
            try {
                std::thread([queue = _launch_q, source = std::move(source), running = version] {
                    fetch_latest_version(queue, source, running);
                }).detach();
            } catch (...) {
                _launch_q->release_worker();
                return;
            }
        }
    }
    if (_launch_polling) return;
    _launch_polling = true;
    try {
        _launch_timer = root.after(POLL_MS, [this] { _poll_launch_check(); });
    } catch (...) {
        _launch_polling = false;
    }
}

void App::_poll_launch_check() {
    if (_closing) {
        _launch_polling = false;
        return;
    }
    std::optional<Value> item = _launch_q ? _launch_q->take() : std::nullopt;
    if (item && !item->is_none()) {
        _launch_polling = false;
        _launch_result = *item;
        try {
            _on_launch_check(*item);
        } catch (...) {
        }
        return;
    }
    try {
        _launch_timer = root.after(POLL_MS, [this] { _poll_launch_check(); });
    } catch (...) {
        _launch_polling = false;
    }
}

void App::_on_launch_check(const Value& result) {
    const Map* top = result.as_map();
    if (!top) throw std::invalid_argument("The launch check's result is not a map");
    const Value* v = top->find("version");
    if (!v || !v->truthy()) return;
    const Map* version_map = v->as_map();
    if (!version_map) throw std::invalid_argument("The launch check's version is not a map");
    const Value* update = version_map->find("update_available");
    if (!update || !update->truthy()) return;
    const Value* latest = version_map->find("latest_version");
    const Value* url = version_map->find("download_url");
    _show_update_banner(latest ? *latest : Value(), url ? *url : Value());
}

}  // namespace mq::ui
