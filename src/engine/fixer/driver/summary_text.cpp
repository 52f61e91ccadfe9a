/*
 * Builds two English comment texts from the records the fix steps left behind. build_summary_text
 * gathers those records into one ChangeView, has change_bullets turn it into lines, and wraps them
 * in a header naming the chosen sources and a closing scope paragraph. references_comment_text
 * reads the reference step's record and joins one phrase per reported change, unless a reference
 * manager owns the list. Both treat a missing count as zero through count_in, and both return an
 * empty string when there is nothing to tell.
 */
#include "engine/fixer/driver/summary_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/driver/change_table.h"
#include "engine/specs/catalogue.h"

namespace mq::engine::fixer {
namespace {

// The words "a line above" hold only while this paragraph follows the bullets, so the two must
// keep their order in the text.
constexpr std::string_view SCOPE =
    "Scope: these changes apply to the body paragraphs only. Left as they were, unless a line above names them: "
    "headings, the title page, the reference list, tables and their cells, block quotations, lists, equations, "
    "code, tracked changes, paragraphs holding fields or links, footnotes and endnotes. No body text content was "
    "added, deleted, or rewritten.";
constexpr std::string_view IEEE_NOTE =
    "Note: for IEEE, reference entries were best-effort reformatted to IEEE citation style (author initials, "
    "quoted title, vol./no./pp., year). This is a heuristic content change — please verify each entry, as it "
    "covers only common journal/book APA patterns and may not match every source type.";

// A record's count, 0 for a missing key or a non-number.
double count_in(const Map* record, std::string_view key) {
    // A null record counts as 0 too, so the optional step results can be passed in without a check
    // at each call.
    const Value* v = record ? record->find(key) : nullptr;
    const auto n = v ? v->as_number(true) : std::nullopt;
    return n ? *n : 0;
}

// The parts whose changes carry comments of their own, named after the scope.
std::string own_comments_sentence(const Map& head_info, const Map* tp_info, const Map* ref_info) {
    std::vector<std::string> parts;
    if (count_in(&head_info, "comments") > 0) parts.emplace_back("headings");
    if (count_in(tp_info, "comments") > 0) parts.emplace_back("the title page");
    // The reference list is judged by four change keys, not by a count of comments, so a record
    // with only other changes, such as a heading written, does not name it here.
    if (ref_info && (count_in(ref_info, "hanging_applied") > 0 || count_in(ref_info, "numbering_added") > 0 ||
                     count_in(ref_info, "numbering_normalized") > 0 || count_in(ref_info, "numbering_stripped") > 0))
        parts.emplace_back("the reference list");
    if (parts.empty()) return "";
    std::string list = parts[0];
    // Two parts read "headings and the title page", three read "headings, the title page and the
    // reference list": only the last one takes " and ".
    for (std::size_t i = 1; i < parts.size(); ++i) list += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    // The leading space is needed because the sentence is appended straight after the full stop of
    // SCOPE.
    return " The changes to " + list + " are explained in their own comments as well.";
}

// Values the user typed over the built target (the window's review
// dialog marks them "user") are credited too, unless a questionnaire,
// whose answers carry that origin as well, is named already.
std::string with_typed_values(const TargetProfile& target, std::string label, bool questionnaire_named = false) {
    if (questionnaire_named) return label;
    for (const auto& [key, origin] : target.resolution)
        if (origin == "user") return label + " + your own values";
    return label;
}

// The source the user chose: the style guide when the target is built on
// one, else the questionnaire, AI file or school template it came from.
std::string source_label(const TargetProfile& target, const specs::StyleSpec* spec) {
    const std::string& source = target.source;
    // These sources name no questionnaire, AI file or template, so the guide's label stands alone,
    // with typed values credited where there are some.
    if (source.empty() || source == "custom" || source == "spec") return with_typed_values(target, spec_label(spec));
    std::vector<std::string> names;
    std::size_t start = 0;
    // Splits the source at each plus sign: "spec+ai" gives the guide's label and "AI
    // questionnaire", joined below with " + ". An unknown tag is kept as written. The last tag
    // sets end to the size, so start passes it and the loop ends.
    while (start <= source.size()) {
        std::size_t end = source.find('+', start);
        if (end == std::string::npos) end = source.size();
        const std::string tag = source.substr(start, end - start);
        names.push_back(tag == "spec"                           ? spec_label(spec)
                        : tag == "user" || tag == "questionnaire" ? "questionnaire"
                        : tag == "ai_import" || tag == "ai"     ? "AI questionnaire"
                        : tag == "school" || tag == "template"  ? "school template"
                                                                : tag);
        start = end + 1;
    }
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " + ") + n;
    // Only the exact name "questionnaire" counts, so an "AI questionnaire" still gets the credit
    // for typed values.
    const bool questionnaire = std::find(names.begin(), names.end(), "questionnaire") != names.end();
    return with_typed_values(target, out, questionnaire);
}

}  // namespace

std::string build_summary_text(const TargetProfile& target, const Map& applied, const specs::StyleSpec* spec,
                               const Map* ref_info, const DocumentProfile* prof, const Map& head_info,
                               const Map* tp_info, const Map* scope) {
    ChangeView view;
    view.applied = applied;
    if (scope) view.scope = *scope;
    if (ref_info) view.ref_info = *ref_info;
    view.head_info = head_info;
    if (tp_info) view.tp_info = *tp_info;
    view.page = target.page;
    view.prof = prof;
    view.spec_label = spec_label(spec);
    view.reference_style = target.reference_style ? *target.reference_style : "None";
    const std::vector<std::string> bullets = change_bullets(view);
    // Without bullets the whole text is empty, so the scope paragraph and the note never stand
    // alone.
    if (bullets.empty()) return "";
    const std::string label = source_label(target, spec);

    std::string text = "Margent Quire (" + label + ") — Format adjustments applied to this document:\n";
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        if (i) text += "\n";
        text += "• " + bullets[i];
    }
    text += "\n\n";
    text += SCOPE;
    text += own_comments_sentence(head_info, tp_info, ref_info);
    // An unset style compares unequal to "IEEE", and a null ref_info counts 0, so neither needs a
    // check of its own.
    if (target.reference_style == "IEEE" && count_in(ref_info, "rewritten") > 0) {
        text += "\n\n";
        text += IEEE_NOTE;
    }
    return text;
}

std::string references_comment_text(const TargetProfile& target, const Map& ref_info) {
    std::vector<std::string> parts;
    // Prints the recorded value as it stands. The lookup is dereferenced unchecked, so the key
    // must exist, which a count above 0 for the same key proves.
    auto count_text = [&](std::string_view key) { return ref_info.find(key)->str(); };
    if (const Value* heading = ref_info.find("heading_written"); heading && heading->truthy())
        parts.push_back("heading " + heading->str());
    if (count_in(&ref_info, "hanging_applied") > 0) parts.emplace_back("hanging indent applied");
    if (count_in(&ref_info, "heading_kept_with_next") > 0) parts.emplace_back("heading kept with the first entry");
    if (count_in(&ref_info, "numbering_added") > 0) parts.push_back(count_text("numbering_added") + " entries numbered [1]..");
    if (count_in(&ref_info, "numbering_normalized") > 0)
        parts.push_back(count_text("numbering_normalized") + " list markers changed to [n]");
    const std::string style_name = target.reference_style ? *target.reference_style : "None";
    // Read once because two phrases below, typed numbers removed and list numbering removed, give
    // the same reason.
    const bool uncited = count_in(&ref_info, "numbers_uncited") > 0;
    if (count_in(&ref_info, "numbering_stripped") > 0)
        parts.push_back(count_text("numbering_stripped") + " typed reference number(s) removed" +
                        (uncited ? " (the text cites no entry by number)" : ""));
    if (count_in(&ref_info, "list_labels_bracketed") > 0)
        parts.push_back("Word's list numbering of " + count_text("list_labels_bracketed") +
                        " entries now draws [n] (a level override of this list; its shared definition is unchanged)");
    if (count_in(&ref_info, "list_numbering_removed") > 0)
        parts.push_back("Word's list numbering removed from " + count_text("list_numbering_removed") +
                        " entries, their hanging indent written on each entry" +
                        (uncited ? " (the text cites no entry by number)" : ""));
    if (count_in(&ref_info, "numbers_kept") > 0)
        parts.push_back("the numbers of " + count_text("numbers_kept") + " entries kept: the text cites them by number (" +
                        count_text("number_citations") + " citation(s)); change those citations to " + style_name +
                        "'s author citations first, then remove the numbers");
    if (count_in(&ref_info, "numbering_mixed") > 0)
        parts.push_back("numbering left as it is: Word's list numbering numbers some entries, " + count_text("numbering_mixed") +
                        " are numbered otherwise or not at all; give every entry one form ([1], [2], ... in the "
                        "entries' order) before numbering them");
    // This branch comes after the phrases were collected and drops them: a managed list gets the
    // text about its manager even when parts is empty, and never both.
    const Value* manager = ref_info.find("reference_manager");
    if (manager && manager->truthy()) {
        const std::string name = manager->str();
        // The list's heading is the author's, outside what a refresh rebuilds:
        // what the fix wrote on it is said.
        const Value* heading = ref_info.find("heading_written");
        const std::string heading_done =
            heading && heading->truthy() ? " Its heading was formatted: " + heading->str() + "." : std::string();
        return "This reference list is made by " + name +
               ": typed markers and formatting written into it would vanish when " + name +
               " refreshes it, so its entries were not edited." + heading_done + " Set the citation style in " +
               name + " to " + (target.reference_style ? *target.reference_style : std::string("the required style")) +
               " (numbering, hanging indent, font and spacing) and refresh the bibliography.";
    }
    // Tested before the kept paragraphs are counted, so a list where nothing changed gets no
    // comment merely because annotations or group headings were left alone.
    if (parts.empty()) return "";
    // What the list holds beside its entries stays as the author set it.
    const int under = static_cast<int>(count_in(&ref_info, "under_entries_kept"));
    const int groups = static_cast<int>(count_in(&ref_info, "group_headings_kept"));
    if (under > 0 || groups > 0) {
        std::vector<std::string> kept;
        if (under > 0) kept.push_back(std::to_string(under) + " paragraph(s) under the entries (annotations, continued lines)");
        if (groups > 0) kept.push_back(std::to_string(groups) + " group heading(s)");
        parts.push_back(text::join(kept, " and ") + " kept as they are: only the entries were formatted");
    }
    std::string out = "References formatted per " + style_name + ": ";
    // With style APA, a hanging indent and three added numbers this gives "References formatted
    // per APA: hanging indent applied; 3 entries numbered [1]..".
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "; " : "") + parts[i];
    return out;
}

}  // namespace mq::engine::fixer
