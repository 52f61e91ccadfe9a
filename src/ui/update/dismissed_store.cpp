// The one update version that the user put off with Later, kept in
// "update_skip.json" in the per-user folder. Anything unreadable counts as
// nothing dismissed; a failed write is dropped silently.
#include "core/fs.h"
#include "core/json.h"
#include "ui/app/app.h"

namespace mq::ui {

namespace {

std::string skip_file() {
    const std::string home = home_dir();
    if (home.empty()) throw std::runtime_error("no home directory");
    return join_path(join_path(home, ".margentquire"), "update_skip.json");
}

}  // namespace

std::optional<Value> App::_dismissed_version() {
    try {
        const std::string path = skip_file();
        if (!isfile(path)) return std::nullopt;
        const Value doc = parse_json(read_file_bytes(path));
        const Map* m = doc.as_map();
        if (!m) return std::nullopt;
        const Value* v = m->find("dismissed_version");
        if (!v || v->is_none()) return std::nullopt;
        return *v;
    } catch (...) {
        return std::nullopt;
    }
}

void App::_set_dismissed_version(const std::optional<std::string>& v) {
    try {
        const std::string path = skip_file();
        const std::string value = dump_json(v ? Value(*v) : Value(), JsonStyle::one_line_ascii());
        (void)atomic_write_text(path, "{\"dismissed_version\": " + value + "}");
    } catch (...) {
    }
}

}  // namespace mq::ui
