/*
 * Edits the recents map and describes its entries. The adds and remove_ai follow one path: copy
 * the map, take out one list, drop the entries whose key matches, and put the rebuilt list into
 * the copy. The key is the _canon text for questionnaire answers and the normalised path for AI
 * files. Both adds leave order and length to with_newest. These edits throw TypeError on a list or
 * entry of the wrong kind, whereas first_manual and first_existing_ai treat a wrong kind of list
 * as having nothing to offer.
 */
#include "ui/services/recents.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/errors.h"
#include "core/fs.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace mq::ui {
namespace {

Map copy_map(const Value& recents) {
    const Map* m = recents.as_map();
    if (!m) throw TypeError(std::string("recents must be a dict, not ") + recents.type_name());
    return *m;
}

// The entries of a list member; an empty member gives none.
List entries_of(const Map& recents, std::string_view member) {
    const Value* v = recents.find(member);
    if (!v || !v->truthy()) return {};
    if (const List* list = v->as_list()) return *list;
    throw TypeError(std::string("recents '") + std::string(member) + "' must be a list, not " + v->type_name());
}

const Map& entry_map(const Value& entry) {
    const Map* m = entry.as_map();
    if (!m) throw TypeError(std::string("recents entry must be a dict, not ") + entry.type_name());
    return *m;
}

double ts_of(const Value& entry) {
    const Value* ts = entry_map(entry).find("ts");
    if (!ts) return 0.0;
    if (auto n = ts->as_number(/*accept_bool=*/true)) return *n;
    throw TypeError(std::string("'ts' must be a number, not ") + ts->type_name());
}

// An entry without a path still gets a key, whereas a path that is present but no text throws.
std::string normalised_path(const Value& entry) {
    const Value* p = entry_map(entry).find("path");
    if (!p) return normpath("");
    const std::string* text = p->as_text();
    if (!text) throw TypeError(std::string("'path' must be a str, not ") + p->type_name());
    return normpath(*text);
}

double clock_now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The new entry first, whatever the clock says; the kept entries after it,
// newest first; at most max_n in all.
List with_newest(Value entry, List kept, std::size_t max_n) {
    std::vector<std::pair<double, Value>> keyed;
    keyed.reserve(kept.size());
    for (Value& e : kept) {
        // The time has to be read before the entry is moved into the pair on the next line.
        double ts = ts_of(e);
        keyed.emplace_back(ts, std::move(e));
    }
    // Being stable, the sort keeps entries with equal times in their stored order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    List out;
    // Tested after the times were read, so a malformed entry throws even when nothing is to be
    // kept. With max_n 2, a new entry stamped 100 and kept entries stamped 200 and 300 give 100,
    // 300.
    if (max_n == 0) return out;
    out.push_back(std::move(entry));
    for (auto& [ts, e] : keyed) {
        if (out.size() >= max_n) break;
        out.push_back(std::move(e));
    }
    return out;
}

std::size_t entry_count(const Value& v) {
    if (const Map* m = v.as_map()) return m->size();
    if (const List* l = v.as_list()) return l->size();
    if (const std::string* s = v.as_text()) return text::length(*s);
    throw TypeError(std::string("object of type '") + v.type_name() + "' has no len()");
}

}  // namespace

// Sorted keys make two maps with the same members equal however they were filled. When the value
// cannot be written as JSON, the type name in front of the fallback text keeps different kinds
// apart.
std::string _canon(const Value& data) {
    try {
        return dump_json(data, JsonStyle::one_line_sorted());
    } catch (const std::exception&) {
        return std::string(data.type_name()) + ":" + data.repr();
    }
}

// Numbers and numeric texts end up alike: 12.0 and "12.0" both show as 12. The "%g" form keeps six
// significant digits, so this is for display and not for comparing values.
std::string _fmt(const Value& v) {
    if (auto n = v.as_number(/*accept_bool=*/true)) return format_g(*n);
    if (const std::string* s = v.as_text()) {
        if (auto n = parse_float_or_special(*s)) return format_g(*n);
        return *s;
    }
    return v.str();
}

// Adding answers that are already listed replaces the old entry instead of duplicating it. The
// replacement holds only "ts" and "data", so any further members of the old entry go with it.
// Other members of the map are carried over by the copy.
Value add_manual(const Value& recents, const Value& data, std::size_t max_n, std::optional<double> now) {
    Map out = copy_map(recents);
    List entries = entries_of(out, "manual");
    std::string key = _canon(data);
    double stamp = now.value_or(clock_now());
    List kept;
    for (Value& e : entries) {
        const Value* d = entry_map(e).find("data");
        // An entry without "data" is compared as a default Value, so it is kept unless the new
        // answers have that same key.
        if (_canon(d ? *d : Value()) != key) kept.push_back(std::move(e));
    }
    Map entry;
    entry.set("ts", stamp);
    entry.set("data", data);
    out["manual"] = with_newest(Value(std::move(entry)), std::move(kept), max_n);
    return out;
}

// Both sides are normalised for the comparison only: adding "a/./q.json" replaces a stored
// "a/q.json", and the list then shows the new spelling.
Value add_ai(const Value& recents, std::string_view path, std::size_t max_n, std::optional<double> now) {
    Map out = copy_map(recents);
    List entries = entries_of(out, "ai");
    std::string key = normpath(path);
    double stamp = now.value_or(clock_now());
    List kept;
    for (Value& e : entries)
        if (normalised_path(e) != key) kept.push_back(std::move(e));
    Map entry;
    entry.set("ts", stamp);
    entry.set("path", Value(path));
    out["ai"] = with_newest(Value(std::move(entry)), std::move(kept), max_n);
    return out;
}

Value set_last_source(const Value& recents, std::string_view mode) {
    Map out = copy_map(recents);
    out["last_source"] = Value(mode);
    return out;
}

Value remove_ai(const Value& recents, std::string_view path) {
    Map out = copy_map(recents);
    std::string key = normpath(path);
    List kept;
    for (Value& e : entries_of(out, "ai"))
        if (normalised_path(e) != key) kept.push_back(std::move(e));
    // Set even when nothing matched or the member was absent, so the result has an "ai" list in
    // either case.
    out["ai"] = std::move(kept);
    return out;
}

// Each missing or unsuitable step gives an absent result, so a damaged "manual" member does not
// throw here as it does in add_manual.
std::optional<Value> first_manual(const Value& recents) {
    const Value* manual = recents.get("manual");
    if (!manual || !manual->truthy()) return std::nullopt;
    const List* list = manual->as_list();
    if (!list || list->empty()) return std::nullopt;
    const Value* data = list->front().get("data");
    if (!data || data->is_none()) return std::nullopt;
    return *data;
}

std::optional<std::string> first_existing_ai(const Value& recents) {
    const Value* ai = recents.get("ai");
    const List* list = ai ? ai->as_list() : nullptr;
    if (!list) return std::nullopt;
    // An unsuitable entry or a vanished file is skipped and the search goes on, unlike
    // first_manual, which looks at the front entry alone.
    for (const Value& entry : *list) {
        const Value* p = entry.get("path");
        const std::string* path = p ? p->as_text() : nullptr;  // a path that is no text names no file
        if (!path || path->empty()) continue;
        if (isfile(*path)) return *path;
    }
    return std::nullopt;
}

std::string manual_summary(const Value& data, std::string_view lang) {
    const bool zh = lang == "zh";
    // Comes before the map check, so a null value gives the template text and does not throw.
    if (!data.truthy()) return zh ? "空白模板" : "Empty template";
    const Map* answers = data.as_map();
    if (!answers) throw TypeError(std::string("answers must be a dict, not ") + data.type_name());
    // An answer that is present but not truthy counts as not given and adds no part to the label.
    auto answered = [&](std::string_view key) -> const Value* {
        const Value* v = answers->find(key);
        return v && v->truthy() ? v : nullptr;
    };
    std::vector<std::string> parts;
    const Value* family = answered("font_family");
    const Value* size = answered("font_size_pt");
    if (family && size) {
        parts.push_back(family->str() + " " + _fmt(*size) + "pt");
    } else if (family) {
        parts.push_back(family->str());
    } else if (size) {
        parts.push_back(_fmt(*size) + "pt");
    }
    if (const Value* margin = answered("margin_top_in"))
        parts.push_back(_fmt(*margin) + (zh ? "英寸页边距" : "in margins"));
    // Only the texts "1" and "2" produce a part; a columns answer stored as a number is passed
    // over.
    if (const Value* columns = answers->find("columns"); columns && columns->is_text()) {
        if (*columns->as_text() == "2") parts.push_back(zh ? "双栏" : "2 columns");
        else if (*columns->as_text() == "1") parts.push_back(zh ? "单栏" : "1 column");
    }
    if (const Value* headings = answered("heading_formats"))
        parts.push_back(std::to_string(entry_count(*headings)) + (zh ? "级标题" : " levels"));
    // The fallback counts every stored answer, including those skipped above. A full English label
    // reads "Arial 12pt · 1in margins · 2 columns · 3 levels".
    if (parts.empty()) parts.push_back(std::to_string(answers->size()) + (zh ? "项" : " fields"));
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += " · ";
        out += parts[i];
    }
    return out;
}

}  // namespace mq::ui
