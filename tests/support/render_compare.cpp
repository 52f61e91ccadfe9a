// The comparison's record and its allowances.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/render_parts.h"

namespace mq::testing::render {
namespace {

// Reads a count leniently: a missing key, null or text gives 0, true gives 1, and a fraction is
// cut (2.9 gives 2). The key is checked first because indexing a const object needs it to exist.
std::int64_t number(const nlohmann::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return 0;
    const nlohmann::json& v = j[key];
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number()) return static_cast<std::int64_t>(v.get<double>());
    return 0;
}


}  // namespace

using namespace detail;

// The names are looked up by the enum's value, so their order must follow Kind exactly; a new kind
// needs its name at the same place and KIND_COUNT raised.
std::string_view kind_name(Kind kind) {
    static constexpr std::array<std::string_view, KIND_COUNT> names{
        "words_lost",          "words_added",           "labels_changed",   "labels_appeared",
        "labels_vanished",     "doubled_markers",       "blank_pages",      "no_longer_centred",
        "newly_centred",       "fonts_changed",         "columns_changed",  "paragraphs_moved",
        "near_empty_pages",    "labels_parted",         "captions_parted",  "block_indents_lost",
        "citations_orphaned",  "pictures_over_text",    "beyond_the_edge",  "page_numbers",
        "lines_made_headings", "list_levels_flattened", "title_block_moved"};
    return names[static_cast<std::size_t>(kind)];
}

bool Differences::empty() const {
    return std::all_of(items.begin(), items.end(), [](const auto& v) { return v.empty(); });
}

// Lists at most 12 items per kind but gives the full count: 14 items print as "14:", the first 12
// and an ellipsis.
std::string Differences::describe() const {
    std::string out;
    for (std::size_t k = 0; k < KIND_COUNT; ++k) {
        const auto& v = items[k];
        if (v.empty()) continue;
        out += std::string(kind_name(static_cast<Kind>(k))) + " " + std::to_string(v.size()) + ": ";
        for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 12); ++i) out += (i ? " | " : "") + v[i];
        if (v.size() > 12) out += " | \u2026";
        out += "\n";
    }
    return out;
}

// The lookup ignores case and spaces, so "Times New Roman" is found as "timesnewroman". A family
// not in the table keeps its case: "Comic Sans" gives "ComicSans".
std::string drawn_font(std::string_view family) {
    std::string squeezed, lower;
    for (char c : family)
        if (c != ' ') squeezed += c, lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> metric{
        {"timesnewroman", "LiberationSerif"}, {"times", "LiberationSerif"}, {"arial", "LiberationSans"},
        {"helvetica", "LiberationSans"},      {"couriernew", "LiberationMono"}, {"courier", "LiberationMono"},
        {"calibri", "Carlito"},               {"cambria", "Caladea"}};
    if (auto it = metric.find(lower); it != metric.end()) return it->second;
    return squeezed;
}

// Counts are read from the top level of the summary and settings from its "applied" object. A
// summary that is no object leaves every allowance at its default.
Allowances Allowances::from_summary(const nlohmann::json& s) {
    Allowances a;
    const nlohmann::json applied = s.is_object() && s.contains("applied") ? s["applied"] : nlohmann::json::object();
    // Presence is what counts here: a key holding null is absent, while one holding false or 0 is
    // present.
    const auto has = [&](const char* key) { return applied.is_object() && applied.contains(key) && !applied[key].is_null(); };
    // Clamped before the cast, as a negative number would become a huge unsigned one.
    a.list_numbering_removed = static_cast<std::size_t>(std::max<std::int64_t>(0, number(s, "reference_list_numbering_removed")));
    // Any one of the five counts is enough, removed list numbering among them.
    a.reference_markers = number(s, "reference_numbering_added") + number(s, "reference_numbering_normalized") +
                              number(s, "reference_numbering_stripped") + number(s, "reference_list_labels_bracketed") +
                              number(s, "reference_list_numbering_removed") >
                          0;
    a.entry_rewrites = number(s, "reference_entries_reformatted") > 0;
    const std::int64_t headings = number(s, "headings_formatted") + number(s, "headings_pseudo_formatted");
    a.heading_end_marks = headings > 0;
    if (has("running_head") && applied["running_head"].is_object())
        if (auto t = applied["running_head"].value("running_head", std::string()); !t.empty()) a.header_words = words_of(t);
    a.header_replaced = has("running_head") || has("page_number");
    // An upper limit on centring differences, one for each reported change: 3 headings, 1
    // title-page line and an applied abstract give 5.
    a.realigned_lines = static_cast<std::size_t>(headings + number(s, "title_page_formatted") +
                                                 number(s, "reference_heading_formatted") + (has("abstract_heading") ? 1 : 0) +
                                                 (has("mla_title_format") ? 1 : 0) + (has("abstract") ? 1 : 0));
    if (has("font_family") && applied["font_family"].is_string())
        a.fonts.push_back(drawn_font(applied["font_family"].get<std::string>()));
    // The sum is compared with 0 before the || terms apply, so either a count or a single applied
    // setting turns this on.
    a.font_styles = headings + number(s, "title_page_formatted") + number(s, "reference_heading_formatted") > 0 ||
                    has("abstract_heading") || has("mla_title_format") || has("caption_typography") || has("keywords") ||
                    has("abstract");
    a.abstract_formatted = has("abstract");
    a.abstract_new_page = has("abstract_new_page");
    a.columns = has("columns");
    a.title_page_new_page = has("title_page_new_page");
    a.centred_indent_cleared = has("first_line_indent_in");
    return a;
}

// Passes one record through all the comparisons. Doubled markers, blank pages, overlaps and edges
// are compared without the allowances, so nothing the fix reports can excuse a difference there.
Differences compare(const Drawing& original, const Drawing& copy, const Allowances& allowed) {
    Differences d;
    compare_words(original, copy, allowed, d);
    compare_labels(original, copy, allowed, d);
    compare_doubled(original, copy, d);
    compare_blank_pages(original, copy, d);
    compare_layout(original, copy, allowed, d);
    compare_fonts(original, copy, allowed, d);
    compare_pages(original, copy, allowed, d);
    compare_overlaps(original, copy, d);
    compare_edges(original, copy, d);
    return d;
}

// The two JSON types differ, so the summary goes through text. Key order is lost on the way, which
// does not matter as values are looked up by name.
Allowances Allowances::from_summary(const nlohmann::ordered_json& summary) {
    return from_summary(nlohmann::json::parse(summary.dump()));
}

std::vector<Differences> render_and_compare(const std::vector<Pair>& pairs, const std::string& work_dir,
                                            const std::string& images_dir) {
    std::vector<std::string> docs;
    // Pair i puts its original at 2i and its copy at 2i + 1; the PDFs come back in that order, so
    // pair 1 reads entries 2 and 3.
    for (const Pair& p : pairs) docs.push_back(p.original), docs.push_back(p.copy);
    const std::vector<std::string> pdfs = render_batch(docs, work_dir);
    std::vector<Differences> out;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Checked before either PDF is read, so the message names the document that failed. The
        // exception ends the whole call, and results of earlier pairs are not returned.
        for (std::size_t k : {2 * i, 2 * i + 1})
            if (pdfs[k].empty()) throw std::runtime_error("LibreOffice drew no PDF of " + docs[k]);
        Drawing a = read_drawing(pdfs[2 * i]), b = read_drawing(pdfs[2 * i + 1]);
        // A PDF alone carries no paragraphs, so they are read from each .docx before comparing.
        read_paragraphs(a, pairs[i].original);
        read_paragraphs(b, pairs[i].copy);
        out.push_back(compare(a, b, pairs[i].allowed));
        // Images are drawn just for pairs that differ; an unnamed pair uses its index from 0 as
        // the file prefix.
        if (!images_dir.empty() && !out.back().empty())
            write_side_by_side(pdfs[2 * i], pdfs[2 * i + 1], pages_named(out.back()),
                               images_dir + "/" + (pairs[i].name.empty() ? std::to_string(i) : pairs[i].name));
    }
    return out;
}

// Both drawings come with their furniture marked but with empty paragraph lists, so this form has
// no headings, list items or page starts from a .docx to go by.
Differences compare(const std::string& original_pdf, const std::string& copy_pdf, const Allowances& allowed) {
    return compare(read_drawing(original_pdf), read_drawing(copy_pdf), allowed);
}

}  // namespace mq::testing::render
