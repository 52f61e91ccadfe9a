// The recent sources in the panel: restoring the last manual questionnaire
// or AI file at start-up, remembering saved questionnaires and imported
// files, and the two lists of recent items with their picks.
#include "core/fs.h"
#include "ui/panels/panel_util.h"
#include "ui/services/recents.h"

namespace mq::ui {

namespace {

// Gives a reference into `store`, or to one shared empty list when the store is no map, the key is
// missing or its value is no list. Callers can loop without checks but must keep `store` alive
// meanwhile.
const List& list_of(const Value& store, std::string_view key) {
    static const List empty;
    if (const Map* m = store.as_map())
        if (const Value* v = m->find(key))
            if (const List* l = v->as_list()) return *l;
    return empty;
}

// Null when the entry is no map or lacks the key; otherwise a pointer into `entry`, valid as long
// as the entry is.
const Value* member(const Value& entry, std::string_view key) {
    const Map* m = entry.as_map();
    return m ? m->find(key) : nullptr;
}

// The combobox's current index, or none.
std::optional<std::size_t> current_index(tk::Interp& tk, const std::string& cb) {
    const long long i = tk.call({cb, "current"}).as_int();
    // Tk answers -1 when the box's text is none of its values. The test comes before the cast,
    // which would turn -1 into a huge index.
    if (i < 0) return std::nullopt;
    return static_cast<std::size_t>(i);
}

}  // namespace

void App::_restore_last_session() {
    try {
        const Value store = load_recents();
        const Value* last = member(store, "last_source");
        const std::string* mode = last ? last->as_text() : nullptr;
        if (!mode) return;
        if (*mode == "src_ai") {
            const std::optional<std::string> path = first_existing_ai(store);
            if (path && !path->empty()) {
                // The path is set before the mode: writing source_mode can fire the trace from
                // _build_source_selector, which refreshes the rows from ai_json.
                ai_json.set(*path);
                source_mode.set("src_ai");
            }
        } else if (*mode == "src_manual") {
            const std::optional<Value> data = first_manual(store);
            if (!data) return;
            const Map* answers = data->as_map();
            if (!answers) return;
            questionnaire_data = *answers;
            source_mode.set("src_manual");
        }
    } catch (const std::exception&) {
    }
}

// Adds the answers and marks the source in one store, then saves once, so both changes reach the
// file together. A std::exception on the way is dropped: the answers in use stay, and the lists
// are not refilled.
void App::_remember_manual() {
    try {
        Value store = add_manual(load_recents(), Value(questionnaire_data));
        store = set_last_source(store, "src_manual");
        save_recents(store);
        _refresh_recent_combos();
    } catch (const std::exception&) {
    }
}

void App::_remember_ai(const std::string& path) {
    try {
        Value store = add_ai(load_recents(), path);
        store = set_last_source(store, "src_ai");
        save_recents(store);
        _refresh_recent_combos();
    } catch (const std::exception&) {
    }
}

void App::_refresh_recent_combos() {
    if (_manual_recent.empty() && _ai_recent.empty()) return;
    Value store;
    try {
        store = load_recents();
    } catch (...) {
        // An empty Value has no lists, so a failed load shows the same placeholder as an empty
        // history.
        store = Value();
    }
    auto fill = [&](const std::string& cb, const std::vector<std::string>& lines) {
        std::vector<tk::Obj> values;
        for (const std::string& l : lines) values.emplace_back(l);
        // The placeholder has no partner in the item vectors. Picking it gives index 0 with 0
        // items, which the pick methods turn away by their range check.
        if (values.empty()) values.emplace_back(tr("recents_none"));
        guarded([&] {
            root.call({cb, "configure", "-values", tk::Obj::list(values)});
            root.call({cb, "set", ""});
        });
    };
    if (!_manual_recent.empty()) {
        // _manual_recent_items runs parallel to the lines shown, as a pick is looked up by its
        // index. Each entry must therefore add exactly one item and one line.
        _manual_recent_items.clear();
        std::vector<std::string> lines;
        for (const Value& entry : list_of(store, "manual")) {
            const Value* data = member(entry, "data");
            const Map* answers = data ? data->as_map() : nullptr;
            // An entry whose answers are no map is listed but leads nowhere.
            _manual_recent_items.push_back(answers ? std::optional<Map>(*answers) : std::nullopt);
            std::string line;
            try {
                line = manual_summary(answers ? *data : Value(Map{}), lang);
            } catch (const std::exception&) {
                // A summary that fails becomes the summary of empty answers; skipping the line
                // would shift the later picks.
                line = manual_summary(Value(Map{}), lang);
            }
            lines.push_back(line);
        }
        fill(_manual_recent, lines);
    }
    if (!_ai_recent.empty()) {
        _ai_recent_items.clear();
        std::vector<std::string> lines;
        for (const Value& entry : list_of(store, "ai")) {
            const Value* p = member(entry, "path");
            const std::string* path = p ? p->as_text() : nullptr;
            // Skipped before either push, so items and lines stay aligned. The entry is hidden
            // only; the stored list keeps it.
            if (!path || path->empty() || !isfile(*path)) continue;
            _ai_recent_items.push_back(*path);
            lines.push_back(basename(*path));
        }
        fill(_ai_recent, lines);
    }
}

void App::_on_manual_recent_pick() {
    if (_manual_recent.empty()) return;
    const std::optional<std::size_t> i = current_index(root, _manual_recent);
    if (!i || *i >= _manual_recent_items.size()) return;
    // This reference points into _manual_recent_items, which _remember_manual rebuilds through
    // _refresh_recent_combos. The answers are copied out before that call, and `data` must not be
    // used after it.
    const std::optional<Map>& data = _manual_recent_items[*i];
    if (!data) return;
    questionnaire_data = *data;
    // The answers used last stand first, so the next start restores them.
    _remember_manual();
    if (source_mode.get() != "src_manual")
        _apply_source_mode("src_manual");
    else
        _on_input_changed();
    guarded([&] { root.call({_manual_recent, "set", ""}); });
}

void App::_on_ai_recent_pick() {
    if (_ai_recent.empty()) return;
    const std::optional<std::size_t> i = current_index(root, _ai_recent);
    if (!i || *i >= _ai_recent_items.size()) return;
    // Copied, since both _remember_ai and _refresh_recent_combos clear the vector while the path
    // is still needed.
    const std::string path = _ai_recent_items[*i];
    // The file may have gone since the list was filled. Its entry then leaves the store, the list
    // is rebuilt, and the current AI file and source stay as they were.
    if (path.empty() || !isfile(path)) {
        guarded([&] { save_recents(remove_ai(load_recents(), path)); });
        _refresh_recent_combos();
        return;
    }
    ai_json.set(path);
    _remember_ai(path);
    if (source_mode.get() != "src_ai")
        _apply_source_mode("src_ai");
    else
        _on_input_changed();
    // Emptying the text leaves the box with no current entry until the next pick.
    guarded([&] { root.call({_ai_recent, "set", ""}); });
}

}  // namespace mq::ui
