/*
 * Turns the record of a fix into the texts a reader sees: bullets for the summary comment and
 * lines for the command. Both outputs walk one shared row list, ask each row whether its change is
 * recorded in the view, and let that row write its own text. Applied keys that no row names then
 * follow with a text built from the key and its value. The helpers in `change` give the rows their
 * number forms, before values and scope endings.
 */
#include "engine/fixer/driver/change_table.h"

#include "core/numbers.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/driver/change_text.h"

namespace mq::engine::fixer {

namespace change {

namespace {
// `get` returns a reference, so a missing key needs an object that outlives the call.
const Value NONE;
}  // namespace

// The reference points into `record` or at `NONE`; it must not be kept past the record's life.
const Value& get(const Map& record, std::string_view key) {
    const Value* v = record.find(key);
    return v ? *v : NONE;
}
const Value& get(const Value& record, std::string_view key) {
    const Value* v = record.get(key);
    return v ? *v : NONE;
}
// A recorded false is `given` but not `set`, so a row can tell "recorded as off" from "not
// recorded".
bool given(const Map& record, std::string_view key) { return !get(record, key).is_none(); }
bool set(const Map& record, std::string_view key) { return get(record, key).truthy(); }
bool set(const Value& record, std::string_view key) { return get(record, key).truthy(); }

std::string plain(const Value& v) { return v.str(); }
std::string two_decimals(const Value& v) { return format_fixed(to_real(v), 2); }
std::string general(const Value& v) {
    if (const auto d = v.as_number(/*accept_bool=*/true)) return format_g(*d);
    return v.str();
}
bool is_unknown(const Value& v) { return v.is_text() && *v.as_text() == "unknown"; }

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    // The separator depends on the text so far, not on the position: {"", "a"} joins to "a" with
    // nothing in front.
    for (const auto& p : parts) {
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

Value before_value(const ChangeView& v, std::string_view field) { return before(v.prof, field); }

Value drawn_before(const ChangeView& v, std::string_view key, std::string_view field) {
    const Value& drawn = get(get(v.scope, key), "before");
    // The scope's value comes first because it is what the changed paragraphs showed; the
    // profile's value for the field stands in when the scope holds none.
    return drawn.is_none() ? before_value(v, field) : drawn;
}

std::string scope_words(const ChangeView& v, std::string_view key) {
    const Value& s = get(v.scope, key);
    const auto count = get(s, "count").as_number();
    const auto of = get(s, "of").as_number();
    // A change that reached everything needs no ending: 12 of 40 gives " (12 of 40 paragraphs)",
    // 40 of 40 gives "". A missing or non-numeric count also gives "".
    if (!count || !of || *count >= *of) return "";
    return " (" + plain(get(s, "count")) + " of " + plain(get(s, "of")) + " " + plain(get(s, "unit")) + ")";
}

std::string points_before(const Value& b, std::string_view unknown_text) {
    return is_unknown(b) ? std::string(unknown_text) : plain(b) + " pt";
}

std::string line_spacing_change(std::string_view label, const Value& before, const Value& after) {
    const std::string b = line_spacing_label(before);
    const std::string a = line_spacing_label(after);
    return std::string(label) + (b.empty() ? ": set to " + a : ": " + b + std::string(ARROW) + a);
}

}  // namespace change

namespace {

using namespace change;

std::vector<ChangeRow> make_rows() {
    std::vector<ChangeRow> rows;
    // The order of these two calls is the order of the output, since both text builders walk the
    // rows as they were added.
    add_page_rows(rows);
    add_part_rows(rows);
    return rows;
}

// "header_distance_in" -> "Header distance"; the unit suffix is dropped.
std::string words_of(std::string_view key) {
    std::string s(key);
    // The strict size test keeps a key that is nothing but a suffix. For example, "table_gap_pt"
    // loses "_pt" here and ends as "Table gap".
    for (std::string_view unit : {"_in", "_pt"})
        if (s.size() > unit.size() && s.ends_with(unit)) s.resize(s.size() - unit.size());
    for (char& c : s)
        if (c == '_') c = ' ';
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// A recorded value in words: a plain value as it prints; a record by its
// "reason" when it gives one, else its set keys.
std::string value_words(const Value& v) {
    const Map* m = v.as_map();
    if (!m) return plain(v);
    if (const Value* reason = m->find("reason"); reason && reason->is_text()) return *reason->as_text();
    std::vector<std::string> parts;
    for (const auto& [key, value] : *m) {
        const std::string* name = key.as_text();
        // "changed" says only that something happened, and false or zero entries did not, so
        // neither is worth words. {"changed": true, "empties_removed": 2, "picture_scaled": true}
        // reads "Empties removed 2, Picture scaled".
        if (!name || *name == "changed" || !value.truthy()) continue;
        parts.push_back(value.is_bool() ? words_of(*name) : words_of(*name) + " " + plain(value));
    }
    // Reached with no parts when the record holds nothing beyond its "changed" flag.
    return parts.empty() ? std::string("changed") : join(parts, ", ");
}

// The applied keys that no row names, in their recorded order.
std::vector<std::string> unnamed_keys(const ChangeView& view) {
    std::vector<std::string> out;
    for (const auto& [key, value] : view.applied) {
        const std::string* name = key.as_text();
        if (name && !change_row(*name)) out.push_back(*name);
    }
    return out;
}

}  // namespace

const std::vector<ChangeRow>& change_rows() {
    // Built on the first call and not altered afterwards, so the pointers `change_row` hands out
    // stay valid.
    static const std::vector<ChangeRow> rows = make_rows();
    return rows;
}

const ChangeRow* change_row(std::string_view key) {
    for (const ChangeRow& row : change_rows())
        if (row.key == key) return &row;
    return nullptr;
}

std::vector<std::string> change_bullets(const ChangeView& view) {
    std::vector<std::string> out;
    for (const ChangeRow& row : change_rows())
        if (row.recorded(view)) row.bullets(view, out);
    // An applied key that has a row is not picked up here, even if that row's `recorded` refused
    // it; such a change gets no bullet at all.
    for (const std::string& key : unnamed_keys(view))
        out.push_back(words_of(key) + ": " + value_words(get(view.applied, key)));
    return out;
}

std::vector<std::string> change_lines(const ChangeView& view) {
    std::vector<std::string> out;
    for (const ChangeRow& row : change_rows())
        if (row.recorded(view)) row.lines(view, out);
    for (std::string& line : unnamed_change_lines(view)) out.push_back(std::move(line));
    return out;
}

std::vector<std::string> unnamed_change_lines(const ChangeView& view) {
    std::vector<std::string> out;
    // With no row for it, "padded_pages_broken" holding 2 becomes "Padded pages broken → 2" here
    // and "Padded pages broken: 2" as a bullet.
    for (const std::string& key : unnamed_keys(view))
        out.push_back(words_of(key) + std::string(TO) + value_words(get(view.applied, key)));
    return out;
}

ChangeView view_of_summary(const Map& summary) {
    // `prof` stays null, so a before value can come only from the scope's "before" entry.
    ChangeView view;
    if (const Map* applied = get(summary, "applied").as_map()) view.applied = *applied;
    if (const Map* page = get(summary, "page").as_map()) view.page = *page;
    if (const Map* scope = get(summary, "changed_on").as_map()) view.scope = *scope;
    // This key decides whether the reference counts are read at all; without it `ref_info` stays
    // empty, which rows take to mean the step did not run.
    if (summary.contains("reference_style")) {
        view.reference_style = plain(get(summary, "reference_style"));
        struct Pair {
            std::string_view summary_key, info_key;
        };
        // The two names do not always differ by the prefix alone ("reference_entries_spaced"
        // becomes "entry_spacing_applied"), so each pair is spelled out. Keys the summary lacks
        // stay absent from `ref_info`.
        for (const Pair& p : {Pair{"reference_hanging_applied", "hanging_applied"},
                              Pair{"reference_numbering_added", "numbering_added"},
                              Pair{"reference_numbering_normalized", "numbering_normalized"},
                              Pair{"reference_numbering_stripped", "numbering_stripped"},
                              Pair{"reference_entries_reformatted", "entry_reformatted"},
                              Pair{"reference_entries_spaced", "entry_spacing_applied"},
                              Pair{"reference_entries_rewritten", "rewritten"},
                              Pair{"reference_heading_formatted", "heading_formatted"},
                              Pair{"reference_heading_written", "heading_written"},
                              Pair{"reference_new_page_applied", "new_page_applied"},
                              Pair{"reference_list_labels_bracketed", "list_labels_bracketed"},
                              Pair{"reference_list_numbering_removed", "list_numbering_removed"},
                              Pair{"reference_hanging_indent_in", "hanging_indent_in"},
                              Pair{"reference_numbered", "numbered"}})
            if (const Value* v = summary.find(p.summary_key)) view.ref_info[p.info_key] = *v;
    }
    // Unlike the reference counts, these keys are stored even when the summary lacks them, holding
    // none. `given` and `set` read that as absent, but a plain `contains` would not.
    view.head_info["formatted"] = get(summary, "headings_formatted");
    view.head_info["pseudo_formatted"] = get(summary, "headings_pseudo_formatted");
    view.head_info["hierarchy_inferred"] = get(summary, "headings_hierarchy_inferred");
    view.tp_info["title_formatted"] = get(summary, "title_page_formatted");
    return view;
}

}  // namespace mq::engine::fixer
