#include "ui/services/recents.h"

#include "core/fs.h"
#include "core/json.h"
#include "ui/services/state_files.h"

namespace mq::ui {
namespace {

// The elements of a stored list member that `keep` accepts. A member that
// is not a list (absent, empty, a text, an object, a number) gives an empty
// list: one damaged member never costs the others.
template <class Keep>
List filtered(const Value* member, Keep keep) {
    List out;
    if (!member) return out;
    const List* list = member->as_list();
    if (!list) return out;
    for (const Value& entry : *list)
        if (entry.is_map() && keep(*entry.as_map())) out.push_back(entry);
    return out;
}

}  // namespace

std::string recents_file() {
    const StatePaths& paths = state_paths();
    return choose_state_file("QRM_RECENTS_FILE", paths.recents_file, paths.recents_file_legacy);
}

Value _empty() {
    Map m;
    m.set("manual", List{});
    m.set("ai", List{});
    m.set("last_source", "");
    return m;
}

Value load_recents() noexcept {
    try {
        std::string path = recents_file();
        if (!isfile(path)) return _empty();
        Value stored = parse_json(read_file_bytes(path));
        if (!stored.is_map()) return _empty();
        Value out = _empty();
        Map& m = *out.as_map();
        m["manual"] = filtered(stored.get("manual"), [](const Map& e) { return e.contains("data"); });
        m["ai"] = filtered(stored.get("ai"), [](const Map& e) {
            const Value* p = e.find("path");
            return p && p->truthy();
        });
        if (const Value* last = stored.get("last_source"); last && last->truthy()) m["last_source"] = *last;
        return out;
    } catch (...) {
        return _empty();
    }
}

bool save_recents(const Value& recents) noexcept {
    try {
        std::string path = recents_file();
        std::string text = dump_json(recents, JsonStyle::one_line_sorted());
        return atomic_write_text(path, text);
    } catch (...) {
        return false;
    }
}

}  // namespace mq::ui
