// The nestable paint gate, the full-frame flush and the single re-measure
// entry of the main window.
#include "ui/app/app.h"

#include <algorithm>

namespace mq::ui {

_PausedPaint::_PausedPaint(App& app) noexcept : _app(&app) {
    guarded([&] { _app->_freeze_paint(true); });
}

_PausedPaint::~_PausedPaint() {
    try {
        _app->_freeze_paint(false);
    } catch (...) {
        guarded([&] { _app->_thaw_paint(); });
    }
}

void App::_freeze_paint(bool freeze) {
    const int depth = _paint_depth;
    if (freeze) {
        _paint_depth = depth + 1;
        if (depth > 0) return;
        _paint_frozen = true;
        guarded([&] { services.platform->suspend_redraw(root); });
        return;
    }
    _paint_depth = std::max(0, depth - 1);
    if (_paint_depth > 0) return;
    _thaw_paint();
}

void App::_thaw_paint() {
    _paint_depth = 0;
    _paint_frozen = false;
    guarded([&] { services.platform->resume_redraw(root); });
}

void App::_flush_frame() {
    _thaw_paint();
    guarded([&] { root.call({"update", "idletasks"}); });
    if (_closing) return;
    guarded([&] { root.call({"update"}); });
}

void App::_relayout_pass() {
    for (RoundCard* card : _extra_cards)
        if (card) guarded([&] { card->refresh(); });
    if (_left_card) guarded([&] { _left_card->refresh(); });
    if (_right_card) guarded([&] { _right_card->refresh(); });
    if (_main_scroll) guarded([&] { _main_scroll->refresh_layout(); });
}

void App::_relayout_all() {
    auto gate = _paused_paint();
    _relayout_pass();
    if (_area_needs_more_height()) _relayout_pass();
}

bool App::_area_needs_more_height() {
    if (!_main_scroll) return false;
    try {
        const std::string& inner = _main_scroll->inner();
        const long long pinned = root.call({"winfo", "height", inner}).as_int();
        const long long natural = root.call({"winfo", "reqheight", inner}).as_int();
        return natural > pinned + 1;
    } catch (...) {
        return false;
    }
}

}  // namespace mq::ui
