/*
 * Builds one table per language from constant rows and answers text lookups from them. A lookup
 * maps the language to a supported one, then tries that table and the English one. The singular
 * form is chosen before placeholders are filled. The tables never change once built, so the
 * internal lookups can hand out plain pointers into them.
 */
#include "ui/services/texts.h"

#include <optional>

#include "ui/services/langs.h"
#include "ui/services/texts_data.h"

namespace mq::ui {
namespace {

TextTable build_table(const detail::TextRows& rows) {
    TextTable table;
    // emplace keeps the first entry of a repeated key, and texts go in before lists, so a text
    // wins over a list with the same key.
    for (const auto& row : rows.texts) table.emplace(std::string(row.key), std::string(row.text));
    for (const auto& row : rows.lists) {
        TextList pairs;
        for (const auto& p : row.pairs) pairs.push_back({std::string(p.title), std::string(p.text)});
        table.emplace(std::string(row.key), std::move(pairs));
    }
    return table;
}

const TextEntry* find_entry(std::string_view lang, std::string_view key) {
    const StringTables& tables = strings_table();
    auto table = tables.find(lang);
    if (table == tables.end()) return nullptr;
    auto entry = table->second.find(key);
    return entry == table->second.end() ? nullptr : &entry->second;
}

// The entry in `lang`, else in English; nullptr when neither has it.
const TextEntry* lookup(std::string_view lang, std::string_view key) {
    if (const TextEntry* e = find_entry(lang, key)) return e;
    return find_entry(DEFAULT_LANG, key);
}

bool is_one(const FmtArg& arg) {
    const auto& v = arg.value();
    if (const auto* i = std::get_if<int64_t>(&v)) return *i == 1;
    if (const auto* d = std::get_if<double>(&v)) return *d == 1.0;
    if (const auto* b = std::get_if<bool>(&v)) return *b;  // true == 1
    return false;
}

// "%s" and "%%" only; absent on any other conversion or a count mismatch.
std::optional<std::string> fill(std::string_view text, std::span<const FmtArg> args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        char conv = text[++i];
        if (conv == '%') {
            out += '%';
        } else if (conv == 's') {
            if (next >= args.size()) return std::nullopt;
            // The argument goes straight to `out` and is not scanned, so a "%s" inside it stays as
            // it is.
            out += py_str(args[next++]);
        } else {
            return std::nullopt;
        }
    }
    if (next != args.size()) return std::nullopt;
    return out;
}

}  // namespace

const StringTables& strings_table() {
    static const StringTables tables = {
        {"en", build_table(detail::english_rows())},
        {"zh", build_table(detail::chinese_rows())},
    };
    return tables;
}

std::string t_args(std::string_view lang_in, std::string_view key, std::span<const FmtArg> args) {
    std::string_view lang = supported_lang(lang_in);
    const TextEntry* entry = lookup(lang, key);
    // For key "files_n" with first argument 1, the last two characters are cut and "files_one" is
    // tried. The argument still goes to fill(), so a singular text without "%s" mismatches and is
    // returned as stored.
    if (!args.empty() && key.ends_with("_n") && is_one(args.front())) {
        std::string one = std::string(key.substr(0, key.size() - 2)) + "_one";
        if (const TextEntry* singular = lookup(lang, one)) entry = singular;
    }
    if (!entry) {
        // The key itself serves as the template here: an unknown key "Saved %s" is still filled
        // when one argument is given.
        std::string raw(key);
        if (args.empty()) return raw;
        return fill(raw, args).value_or(raw);
    }
    const auto* text = std::get_if<std::string>(entry);
    if (!text) return std::string(key);
    if (args.empty()) return *text;
    return fill(*text, args).value_or(*text);
}

TextList t_list(std::string_view lang, std::string_view key) {
    const TextEntry* entry = lookup(supported_lang(lang), key);
    if (!entry) return {};
    if (const auto* list = std::get_if<TextList>(entry)) return *list;
    return {};
}

}  // namespace mq::ui
