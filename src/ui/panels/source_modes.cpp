// The format-source selector and what choosing a source does: the style
// key, the advanced area's state, the one sub-panel that shows, and the
// export button that only the AI source shows.
#include <tuple>

#include "ui/panels/panel_util.h"

namespace mq::ui {

using panel::bind_on;
using panel::child;
using panel::manager_of;
using panel::pad;
using panel::s;

namespace {

// Pairs a style key with a source key. The source key serves both as the value of source_mode and
// as the translation key of the shown text. Rows without a style key are the sources that bring
// their own input.
const std::vector<std::pair<std::optional<std::string>, std::string>>& source_table() {
    static const std::vector<std::pair<std::optional<std::string>, std::string>> table{
        {"APA-Student", "src_apa_student"},
        {"APA-Professional", "src_apa_pro"},
        {"MLA", "src_mla"},
        {"IEEE-Conference", "src_ieee"},
        {"IEEE-Journal", "src_ieee_journal"},
        {std::nullopt, "src_school"},
        {std::nullopt, "src_manual"},
        {std::nullopt, "src_ai"},
    };
    return table;
}

}  // namespace

void App::_build_source_selector(const std::string& parent) {
    _field_label(parent, "source_title", true);
    _source_map = source_table();
    std::vector<tk::Obj> texts;
    for (const auto& row : _source_map) texts.emplace_back(tr(row.second));
    // Holds the translated text, not the key, and starts with the current source so the box opens
    // on it.
    _source_disp = root.var(tr(source_mode.get()));
    _source_cb = child(root, parent, "source");
    root.call({"ttk::combobox", _source_cb, "-textvariable", _source_disp.name(), "-values", tk::Obj::list(texts),
               "-state", "readonly", "-font", (*F)[F_BODY], "-width", 30});
    root.call({"pack", _source_cb, "-fill", "x", "-pady", pad(0, ROW_GAP)});
    bind_on(root, _source_cb, "<<ComboboxSelected>>", [this](const tk::Event&) { _on_source_pick(); });
    _helper(parent, "source_helper");
    // The combobox's -font reaches only its entry field. The drop-down is a separate listbox that
    // Tk creates itself, and its font comes from the option database.
    guarded([&] { root.call({"option", "add", "*TCombobox*Listbox.font", (*F)[F_BODY]}); });
    // A rebuild replaces the trace of the previous build.
    guarded([&] {
        source_mode.clear_traces();
        source_mode.trace_write([this] { _on_source_trace(); });
    });
}

// Answers writes to source_mode from elsewhere. Writes made under _applying_source are ignored,
// since the code that sets the flag sees to any refresh itself.
void App::_on_source_trace() {
    if (!_applying_source) _on_input_changed();
}

void App::_sync_export_visible() {
    if (!_export_btn) return;
    std::string manager;
    try {
        manager = root.call({"winfo", "manager", _export_btn->path()}).str();
    } catch (...) {
        // A failed query must not be taken for "not packed", which would lead to packing a widget
        // that may be gone.
        return;
    }
    const bool shown = manager == "pack";
    if (source_mode.get() == "src_ai") {
        // Packing without -before or -after appends, so the button returns to the bottom of the
        // card.
        if (!shown) root.call({"pack", _export_btn->path(), "-fill", "x"});
    } else if (shown) {
        root.call({"pack", "forget", _export_btn->path()});
    }
}

void App::_on_source_pick() {
    std::string shown;
    try {
        shown = _source_disp.get();
    } catch (...) {
        return;
    }
    const std::string* key = nullptr;
    for (const auto& row : _source_map)
        if (tr(row.second) == shown) {
            key = &row.second;
            break;
        }
    if (!key) return;
    const std::string mode = *key;
    // Keeps the trace from refreshing halfway through the switch; _apply_source_mode refreshes
    // once at the end. The flag is reset on a throw too, or later writes would go unanswered.
    _applying_source = true;
    try {
        source_mode.set(mode);
        _apply_source_mode(mode, true);
    } catch (...) {
        _applying_source = false;
        throw;
    }
    _applying_source = false;
}

// Brings the style key, the advanced area and the sub-panels in line with one source. "src_mla"
// sets spec_key to "MLA", folds the advanced area and hides all three frames; "src_school" empties
// spec_key, unfolds the area and shows the school frame.
void App::_apply_source_mode(const std::string& mode_key, bool refresh) {
    std::optional<std::string> spec;
    for (const auto& row : _source_map)
        if (row.second == mode_key) {
            spec = row.first;
            break;
        }
    if (source_mode.get() != mode_key) {
        // The earlier value is put back, not false, because _on_source_pick may already hold the
        // flag.
        const bool before = _applying_source;
        _applying_source = true;
        try {
            source_mode.set(mode_key);
        } catch (...) {
            _applying_source = before;
            throw;
        }
        _applying_source = before;
    }
    guarded([&] {
        const std::string disp = tr(mode_key);
        if (!_source_disp.name().empty() && _source_disp.get() != disp) _source_disp.set(disp);
    });
    spec_key.set(spec.value_or(""));
    _adv_enabled = !spec;
    const bool is_school = mode_key == "src_school", is_manual = mode_key == "src_manual",
               is_ai = mode_key == "src_ai";

    auto flip = [&] {
        if (!_adv_body.empty()) {
            // Acts only when _adv_open disagrees with the source, so moving between two sources
            // without a style key leaves an open area alone.
            if (!spec && !_adv_open) {
                root.call({"pack", _adv_body, "-fill", "x", "-pady", pad(SECTION_GAP, 0)});
                root.call({_adv_chev, "configure", "-text", "▾"});
                _adv_open = true;
            } else if (spec && _adv_open) {
                root.call({"pack", "forget", _adv_body});
                root.call({_adv_chev, "configure", "-text", "▸"});
                _adv_open = false;
            }
        }
        // The number is the padding below the frame in pixels. A frame whose path is still empty
        // is skipped.
        const std::array<std::tuple<std::string*, bool, int>, 3> frames{{
            {&_school_frame, is_school, 10}, {&_manual_frame, is_manual, 10}, {&_ai_frame, is_ai, 2}}};
        for (const auto& [frame, selected, below] : frames) {
            if (frame->empty()) continue;
            if (selected)
                root.call({"pack", *frame, "-fill", "x", "-pady", pad(4, below)});
            else
                root.call({"pack", "forget", *frame});
        }
        _sync_export_visible();
        _paint_advanced_state();
    };
    if (!refresh) {
        flip();
        return;
    }
    {
        // The block ends the gate's life before _flush_frame runs. Inside it the panels change
        // first, then the outcome goes, and the rows are refreshed before the cards are laid out
        // anew.
        auto gate = _paused_paint();
        flip();
        guarded([&] { _clear_outcome(); });
        _refresh_rows();
        // Sub-panels were packed or unpacked: the cards re-measure.
        _relayout_all();
    }
    _flush_frame();
}

}  // namespace mq::ui
