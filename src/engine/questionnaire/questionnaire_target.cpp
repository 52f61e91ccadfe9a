/*
 * Turns one set of questionnaire answers into a TargetProfile holding only what the answers state.
 * Control runs through target_from_dict: it unwraps the answers, converts them against the schema,
 * checks limits, then copies page keys, single values and groups into the profile. Each stored
 * value gets an origin in `resolution` at the same moment, so the two stay in step. Two open
 * reference values may then be filled from a built-in style, and heading rules come last because
 * they may supply a missing level count.
 */
#include "engine/questionnaire/questionnaire_target.h"

#include <algorithm>
#include <optional>

#include "core/errors.h"
#include "engine/questionnaire/coerce.h"
#include "engine/questionnaire/schema.h"
#include "engine/questionnaire/value_limits.h"
#include "engine/specs/catalogue.h"
#include "engine/specs/lookup.h"

namespace mq::engine {

namespace {

using mq::Value;

// The working answers: the wrapped map when there is one, then the page
// entries lifted to the top where the key is free.
mq::Map working_answers(const mq::Map& data) {
    mq::Map work = data;
    for (auto wrapper : ANSWER_WRAPPER_KEYS) {
        const Value* inner = data.find(wrapper);
        if (inner && inner->is_map()) {
            // `inner` points into `data`, not `work`, so replacing `work` here does not disturb
            // the map being copied.
            work = *inner->as_map();
            break;
        }
    }
    if (const Value* page = work.find("page"); page && page->is_map()) {
        // Copied first, because `page` points into `work` and the loop below adds entries to that
        // same map.
        const mq::Map lifted = *page->as_map();
        for (const auto& [key, value] : lifted)
            if (!work.contains(key)) work.set(key, value);
    }
    return work;
}

HeadingFormats heading_formats_of(const mq::Map& work) {
    HeadingFormats out;
    const Value* given = work.find("heading_formats");
    // An empty "heading_formats" gives way to "headingLevels", but a non-empty one that is not a
    // map does not, and the result is then empty.
    if (!given || !given->truthy()) given = work.find("headingLevels");
    if (!given || !given->is_map()) return out;
    for (const auto& [key, rule] : *given->as_map()) {
        const auto level = answer_int(key);
        if (!level || !rule.is_map()) continue;
        HeadingLevelRule cleaned = detail::coerce_heading_level(*rule.as_map());
        // Keys that read as the same level share one slot, so the later non-empty rule replaces
        // the earlier one.
        if (!cleaned.empty()) out[*level] = std::move(cleaned);
    }
    return out;
}

bool in_set(std::initializer_list<std::string_view> items, const Value& v) {
    const std::string* s = v.as_text();
    return s && std::find(items.begin(), items.end(), *s) != items.end();
}

}  // namespace

TargetProfile target_from_dict(const mq::Map& data, std::string_view source) {
    const mq::Map work = working_answers(data);
    const mq::Map coerced = detail::coerce(questionnaire_schema(), work);
    // Heading rules are read from `work` because the schema has no entry for them, so `coerced` is
    // not their source.
    check_value_limits(coerced, heading_formats_of(work));
    auto coerced_value = [&](std::string_view key) -> Value {
        const Value* v = coerced.find(key);
        return v ? *v : Value();
    };

    TargetProfile p;
    p.source = std::string(source);
    const std::string tag(source);
    bool stated = false;  // any requirement that counts against emptiness

    // Page keys, then the single values and groups, recording origins in the
    // order the resolution lists them.
    for (auto key : PAGE_KEYS) {
        const Value v = coerced_value(key);
        if (v.is_none()) continue;
        p.page.set(Value(key), v);
        p.resolution[std::string(key)] = tag;
        stated = true;
    }
    // Stores a value and its origin together, or neither when the value is none. `counts` says
    // whether the value alone is enough to make the answers usable.
    auto take = [&](std::string_view key, const Value& v, bool counts) {
        if (v.is_none()) return;
        set_field(p, key, v);
        p.resolution[std::string(key)] = tag;
        if (counts) stated = true;
    };
    auto take_group = [&](const auto& keys) {
        for (auto key : keys) take(key, coerced_value(key), true);
    };
    for (auto key : {"heading_levels", "columns", "paper_size", "page_number_position"})
        take(key, coerced_value(key), true);
    take_group(TITLE_PAGE_KEYS);
    take_group(ABSTRACT_KEYS);
    take_group(RUNNING_HEAD_KEYS);
    take_group(CAPTION_KEYS);
    take_group(TABLE_KEYS);

    Value table_lines = coerced_value("table_lines");
    if (!in_set({"three_line", "boxed"}, table_lines)) table_lines = Value();
    take("table_lines", table_lines, true);
    take_group(EQUATION_KEYS);
    Value alignment = coerced_value("equation_alignment");
    if (!in_set({"center", "left"}, alignment)) alignment = Value();
    take("equation_alignment", alignment, true);
    Value number_position = coerced_value("equation_number_position");
    if (!in_set({"right", "none"}, number_position)) number_position = Value();
    take("equation_number_position", number_position, true);
    Value equation_font = coerced_value("equation_font_family");
    if (!equation_font.truthy()) equation_font = Value();
    take("equation_font_family", equation_font, true);
    take_group(TOC_KEYS);

    Value style = coerced_value("reference_style");
    // The custom choice names no built-in style, so it is stored as no style and does not count as
    // a requirement.
    if (style == Value(specs::REFERENCE_STYLE_CUSTOM)) style = Value();
    take("reference_style", style, true);
    // Stating only the hanging indent or the numbering leaves the set empty.
    take("reference_hanging_indent_in", coerced_value("reference_hanging_indent_in"), false);
    take("reference_numbered", coerced_value("reference_numbered"), false);
    take_group(REFERENCE_KEYS);

    // Runs after the answers are taken, so a stated indent or numbering wins over the built-in
    // rule. Only listed styles reach get_spec.
    if (p.reference_style && std::find(specs::REFERENCE_STYLE_KEYS.begin(), specs::REFERENCE_STYLE_KEYS.end(),
                                       *p.reference_style) != specs::REFERENCE_STYLE_KEYS.end()) {
        const auto& rule = specs::get_spec(*p.reference_style).reference;
        if (!p.reference_hanging_indent_in) {
            p.reference_hanging_indent_in = rule.hanging_indent_in;
            p.resolution["reference_hanging_indent_in"] = "spec";
        }
        if (!p.reference_numbered) {
            p.reference_numbered = rule.numbered;
            p.resolution["reference_numbered"] = "spec";
        }
    }

    p.heading_formats = heading_formats_of(work);
    if (!p.heading_formats.empty()) {
        p.resolution["heading_formats"] = tag;
        // Without a stated level count the deepest rule sets it: rules for levels 1 and 3 give 3.
        // With one, `take` has already set `stated`, so heading rules suffice either way.
        if (!p.heading_levels) {
            std::int64_t highest = p.heading_formats.begin()->first;
            for (const auto& [level, rule] : p.heading_formats) highest = std::max(highest, level);
            p.heading_levels = highest;
            p.resolution["heading_levels"] = tag;
            stated = true;
        }
    }

    // A custom style plus a numbering answer still ends here: the style became none and the
    // numbering was taken with `counts` false.
    if (!stated) throw ValueError(std::string(EMPTY_ANSWERS_MESSAGE));
    return p;
}

}  // namespace mq::engine
