/*
 * Builds one TargetProfile out of a style-guide base and the explicit sources laid over it.
 * build_target runs the readers, then passes their profiles one by one to overlay_one, where an
 * Overlay writes what a source states into the shared merged profile and its origin into
 * resolution. register_conflict compares old and new before a value is overwritten, so the old
 * value and origin must be read first. A later overlay replaces an earlier one, so the order of
 * the overlays decides which source wins. merge_school uses the same overlay for a single pair of
 * profiles.
 */
#include "engine/questionnaire/build_target.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/errors.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/ai_file.h"
#include "engine/questionnaire/questionnaire_target.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/questionnaire/template_target.h"
#include "engine/questionnaire/value_limits.h"
#include "engine/specs/catalogue.h"

namespace mq::engine {

namespace {

using mq::Value;

bool given(const std::optional<std::string>& s) { return s && !s->empty(); }

// The origin for values without a resolution entry of their own: the tag find_source_origin holds
// for the profile's source, or the source text itself where it holds none.
std::string fallback_origin(const TargetProfile& p) {
    if (const auto* origin = find_source_origin(p.source)) return std::string(*origin);
    return p.source;
}

// Lays one profile over another in a single run. It keeps references to merged, extra and the
// conflict list, so all three must outlive it; fallback_ is worked out once, from extra's source.
class Overlay {
public:
    Overlay(TargetProfile& merged, const TargetProfile& extra, std::vector<SourceConflict>& conflicts)
        : merged_(merged), extra_(extra), conflicts_(conflicts), fallback_(fallback_origin(extra)) {}

    void run() {
        const mq::Map page = extra_.page;
        // Page values sit in a map and not in named fields, so they go through carry_page. A key
        // that is not a text is passed over, since resolution is keyed by text.
        for (const auto& [key, value] : page)
            if (const std::string* name = key.as_text()) carry_page(*name, value);
        for (auto key : {"heading_levels", "columns", "paper_size", "page_number_position"}) carry(key);
        carry_all(TITLE_PAGE_KEYS);
        carry_all(ABSTRACT_KEYS);
        carry_all(RUNNING_HEAD_KEYS);
        carry_all(CAPTION_KEYS);
        carry_all(TABLE_KEYS);
        carry_all(TOC_KEYS);
        carry_all(EQUATION_KEYS);
        carry_all(ELEMENT_KEYS);
        for (auto key : {"reference_style", "reference_hanging_indent_in", "reference_numbered"}) carry(key);
        // Heading formats are replaced as a whole, not blended entry by entry. An empty set leaves
        // the earlier formats and their origin in place.
        if (!extra_.heading_formats.empty()) {
            merged_.heading_formats = extra_.heading_formats;
            merged_.resolution["heading_formats"] = origin("heading_formats");
        }
        carry_all(REFERENCE_KEYS);
        // Notes are compared by their full text, also with those added earlier in this loop, so a
        // note repeated within extra is added once.
        for (const auto& note : extra_.notes)
            if (!note.empty() &&
                std::find(merged_.notes.begin(), merged_.notes.end(), note) == merged_.notes.end())
                merged_.notes.push_back(note);
    }

private:
    std::string origin(std::string_view key) const {
        const std::string* own = find_resolution(extra_, key);
        return own && !own->empty() ? *own : fallback_;
    }

    // Returns a copy, since the entry it reads is overwritten right after the conflict check. An
    // absent result makes register_conflict record nothing.
    std::optional<std::string> earlier_origin(std::string_view key) const {
        const std::string* tag = find_resolution(merged_, key);
        return tag ? std::optional<std::string>(*tag) : std::nullopt;
    }

    void carry_page(const std::string& key, const Value& value) {
        const Value* prev = merged_.page.find(key);
        const std::string new_origin = origin(key);
        // Must come before the set below: prev points into merged_.page, and resolution still
        // holds the earlier origin at this point.
        detail::register_conflict(conflicts_, key, prev ? *prev : Value(), earlier_origin(key), value,
                                  new_origin);
        merged_.page.set(Value(key), value);
        merged_.resolution[key] = new_origin;
    }

    void carry(std::string_view key) {
        const Value value = get_field(extra_, key);
        // None means extra does not state this requirement, so the earlier value and origin stay.
        // A source can replace a value this way but not remove it.
        if (value.is_none()) return;
        const std::string new_origin = origin(key);
        detail::register_conflict(conflicts_, key, get_field(merged_, key), earlier_origin(key), value,
                                  new_origin);
        set_field(merged_, key, value);
        // Written even when the new value equals the old one, so the origin names the last source
        // that stated it. If the style guide and the questionnaire both say 12, the origin becomes
        // the questionnaire's, and a later 11 is then a conflict and not a plain change of a
        // "spec" value.
        merged_.resolution[std::string(key)] = new_origin;
    }

    template <class Keys>
    void carry_all(const Keys& keys) {
        for (auto key : keys) carry(key);
    }

    TargetProfile& merged_;
    const TargetProfile& extra_;
    std::vector<SourceConflict>& conflicts_;
    std::string fallback_;
};

bool is_reference_style_key(const std::optional<std::string>& s) {
    return s && std::find(specs::REFERENCE_STYLE_KEYS.begin(), specs::REFERENCE_STYLE_KEYS.end(), *s) !=
                    specs::REFERENCE_STYLE_KEYS.end();
}

std::string channel_label(const TargetProfile& p) { return fallback_origin(p); }

}  // namespace

namespace detail {

void register_conflict(std::vector<SourceConflict>& conflicts, std::string_view key, const Value& prev_val,
                       const std::optional<std::string>& prev_origin, const Value& new_val,
                       const std::string& new_origin) {
    // Replacing a style-guide value is no disagreement between explicit sources. A new value is
    // compared just with the one it replaces: 12, then 11, then 12 from three explicit sources
    // gives two conflicts, 12 against 11 and 11 against 12, though the last value equals the
    // first.
    if (prev_val.is_none() || !prev_origin || *prev_origin == "spec" || prev_val == new_val) return;
    conflicts.push_back(
        SourceConflict{std::string(key), {{{*prev_origin, prev_val}, {new_origin, new_val}}}});
}

TargetProfile& overlay_one(TargetProfile& merged, const TargetProfile& extra,
                           std::vector<SourceConflict>& conflicts) {
    Overlay(merged, extra, conflicts).run();
    return merged;
}

}  // namespace detail

namespace {

// Every value of a target that a page must hold: its page values and each
// number and font name it requires.
mq::Map held_values(const TargetProfile& target) {
    mq::Map out = stated_values(target);
    visit_fields(target, [&out](std::string_view key, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // The field's static type decides at compile time whether it is collected; types other
        // than these three, such as an optional truth value, are passed over.
        if constexpr (std::is_same_v<Field, std::optional<double>> || std::is_same_v<Field, std::optional<int>> ||
                      std::is_same_v<Field, std::optional<std::string>>) {
            // A key that stated_values already supplied keeps that value; the field of the same
            // name does not replace it.
            if (field && !out.find(key)) out.set(Value(std::string(key)), Value(*field));
        }
    });
    return out;
}

}  // namespace

TargetProfile read_template_target(const std::string& path,
                                   const std::optional<std::string>& reference_style) {
    // Which file failed is said first: the paper and the template fail
    // with the same causes.
    const std::string named = "The template '" + path + "' ";
    // Filled inside the try but used after it, so that the try covers the reading alone and an
    // error from target_from_template_docx is not reported as a failed read.
    std::optional<DocumentProfile> measured;
    try {
        measured.emplace(read_docx(path));
    } catch (const DocxReadError& e) {
        // The caught exception travels along as the cause, so the new message does not hide the
        // first error.
        throw DocxReadError(named + "could not be read: " + e.what(), std::current_exception());
    }
    TargetProfile target = target_from_template_docx(*measured, reference_style);
    // What the template's pages measure, and what its comments ask for, are
    // held against what a page can hold like any other source: a line
    // spacing read as 2147483648 twips would be written into the copy.
    try {
        // heading_formats is passed on its own because held_values gathers just the page values
        // and the number and text fields.
        check_value_limits(held_values(target), target.heading_formats);
    } catch (const TargetValueError& e) {
        throw TargetValueError(named + "asks for a value no page can hold: " + e.what());
    }
    return target;
}

mq::Map questionnaire_answers(const Value& questionnaire) {
    if (const mq::Map* answers = questionnaire.as_map()) return *answers;
    // Both failures below name the kind of the whole questionnaire, not of the faulty item: a list
    // holding one three-element item is reported as a list.
    auto bad = [&] {
        return ValueError(std::string(QUESTIONNAIRE_TOP_LEVEL_MESSAGE) + questionnaire.type_name());
    };
    const List* items = questionnaire.as_list();
    if (!items) throw bad();
    mq::Map answers;
    for (const Value& item : *items) {
        const List* pair = item.as_list();
        // The shape is tested before the key, so one malformed item fails the whole questionnaire
        // even when the pairs before it were readable.
        if (!pair || pair->size() != 2) throw bad();
        // A key that is not a text names no schema field.
        if (const std::string* key = (*pair)[0].as_text()) answers.set(*key, (*pair)[1]);
    }
    return answers;
}

TargetProfile build_target(const TargetSources& sources, const TemplateTargetReader& template_reader) {
    // "Other" is a given key but brings no base, so the build then goes on as if no style guide
    // had been chosen.
    const bool baseline = given(sources.spec_key) && *sources.spec_key != "Other";
    TargetProfile merged;
    std::optional<std::string> template_style;
    if (baseline) {
        merged = target_from_spec(*sources.spec_key);
    } else {
        merged.source = "";
        if (is_reference_style_key(sources.reference_style)) template_style = sources.reference_style;
    }

    // Every reader runs before anything is merged.
    std::optional<TargetProfile> from_template, from_ai, from_questionnaire;
    // An empty std::function throws when called, so it is tested first and the default reader
    // steps in.
    if (given(sources.template_path))
        from_template = template_reader ? template_reader(*sources.template_path, template_style)
                                        : read_template_target(*sources.template_path, template_style);
    if (given(sources.ai)) from_ai = target_from_ai(*sources.ai);
    if (sources.questionnaire.truthy()) from_questionnaire = target_from_dict(questionnaire_answers(sources.questionnaire), "user");

    // Copied before the overlays append to merged.notes, so that the base's own notes can be told
    // from the added ones at the end.
    const std::vector<std::string> base_notes = merged.notes;
    std::vector<SourceConflict> conflicts;
    std::vector<std::string> labels;
    for (auto channel : CHANNEL_ORDER) {
        // A channel name other than "questionnaire" or "ai" selects the template, so a new entry
        // in CHANNEL_ORDER needs its own case here.
        const std::optional<TargetProfile>& built = channel == "questionnaire" ? from_questionnaire
                                                    : channel == "ai"          ? from_ai
                                                                               : from_template;
        // A source that was not given adds neither values nor a label.
        if (!built) continue;
        detail::overlay_one(merged, *built, conflicts);
        labels.push_back(channel_label(*built));
    }

    std::string label = baseline ? "spec" : "";
    // The "+" goes in only when something stands before it: a base with labels "user" and "school"
    // gives "spec+user+school", and without a base "user+school". With neither base nor labels the
    // text stays empty and the source becomes "custom".
    for (const auto& l : labels) label += (label.empty() ? "" : "+") + l;
    merged.source = label.empty() ? "custom" : label;
    merged.conflicts = std::move(conflicts);

    // The base's notes come first in their own order, followed by those the sources added, in
    // overlay order.
    std::vector<std::string> notes = base_notes;
    for (const auto& note : merged.notes)
        if (std::find(base_notes.begin(), base_notes.end(), note) == base_notes.end()) notes.push_back(note);
    merged.notes = std::move(notes);
    return merged;
}

// Conflicts that spec_target held before are replaced by those of this overlay. If all its origins
// are "spec", the new list is empty, since register_conflict passes over such values.
TargetProfile& merge_school(TargetProfile& spec_target, const TargetProfile& school) {
    std::vector<SourceConflict> conflicts;
    detail::overlay_one(spec_target, school, conflicts);
    spec_target.conflicts = std::move(conflicts);
    spec_target.source = "spec+school";
    return spec_target;
}

}  // namespace mq::engine
