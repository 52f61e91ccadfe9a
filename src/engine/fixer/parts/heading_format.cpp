#include "engine/fixer/parts/heading_format.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "docx/schema_order.h"
#include "engine/comments/comments.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/heading_levels.h"
#include "engine/fixer/parts/heading_one.h"
#include "engine/fixer/parts/heading_runs.h"
#include "engine/fixer/parts/heading_text.h"
#include "engine/fixer/parts/section_headings.h"
#include "engine/fixer/parts/split_run.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/table_gap.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/run_in_headings.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/reference_tests.h"
#include "engine/policy/text_lock.h"
#include "engine/specs/heading_rules.h"
#include "engine/specs/lookup.h"
#include "engine/specs/section_heading.h"

namespace mq::engine::fixer {

namespace {

// Alignment words a heading's comment may already hold.
const LazyRegex NAMES_ALIGNMENT{R"((?i)\b(?:cent(?:er|re)|flush[- ]left|left-aligned|right-aligned|alignment|justif))"};

// An alignment word of effective_para_alignment as a comment says it.
std::string alignment_phrase(const std::string& word) {
    if (word == "center") return "centered";
    if (word == "right") return "right-aligned";
    if (word == "both") return "justified";
    return "flush left";
}

constexpr double GAP_TOLERANCE_PT = 0.000001;

specs::HeadingFormatMap level_rules(const TargetProfile& target, const specs::StyleSpec* spec) {
    mq::Map explicit_rules;
    for (const auto& [level, rule] : target.heading_formats) explicit_rules.set(mq::Value(level), mq::Value(rule));
    const specs::HeadingFormatMap* spec_hf = spec && specs::spec_is_baseline(target) ? &spec->heading_formats : nullptr;
    if (explicit_rules.empty()) return specs::resolve_heading_formats({}, spec_hf, target.heading_levels);
    return specs::resolve_heading_formats(specs::HeadingRules(explicit_rules), spec_hf, target.heading_levels);
}

// The least gap above a table the target accepts, as the table gap step
// reads it; none when the target rules no gap.
std::optional<double> accepted_gap_above_tables(const TargetProfile& target, const specs::StyleSpec* spec) {
    const bool baseline = spec && specs::spec_is_baseline(target);
    std::optional<double> gap = target.table_gap_pt;
    if (!gap && baseline) gap = spec->table_gap_pt;
    std::optional<double> floor = target.table_gap_min_pt;
    if (!floor && baseline) floor = spec->table_gap_min_pt;
    if (!gap) return std::nullopt;
    return accepted_table_gap(Value(*gap), floor ? Value(*floor) : Value());
}

bool never_numbered(const std::string& heading_text) {
    return std::find(NON_NUMBERED_HEADINGS.begin(), NON_NUMBERED_HEADINGS.end(), heading_text) !=
           NON_NUMBERED_HEADINGS.end();
}

}  // namespace

HeadingFormatResult apply_heading_format(docx::Document& doc, const TargetProfile& target,
                                         const specs::StyleSpec* spec, const HeadingLevelMap* level_map,
                                         const std::set<int>* only_levels) {
    return detail::apply_heading_format(doc, target, spec, level_map, only_levels, policy::TEXT_IS_LOCKED);
}

HeadingFormatResult detail::apply_heading_format(docx::Document& doc, const TargetProfile& target,
                                                 const specs::StyleSpec* spec, const HeadingLevelMap* level_map,
                                                 const std::set<int>* only_levels, bool text_locked) {
    HeadingFormatResult result;
    const bool levels_set = target.heading_levels && *target.heading_levels != 0;
    if (!levels_set && target.heading_formats.empty()) return result;
    const specs::HeadingFormatMap fmt_map = level_rules(target, spec);
    if (fmt_map.empty()) return result;
    const int deepest = fmt_map.rbegin()->first;
    // A guide has the levels it names: a deeper one keeps its formatting.
    const bool guide_levels_only = spec && specs::spec_is_baseline(target) && !spec->heading_formats.empty();
    const int guide_deepest = guide_levels_only ? spec->heading_formats.rbegin()->first : 0;

    HeadingLevelMap own_map;
    if (!level_map) {
        own_map = assign_heading_levels(doc, target);
        level_map = &own_map;
    }
    if (has_pseudo_heading(*level_map)) result.hierarchy_inferred = false;
    std::unordered_map<docx::Element, HeadingLevel> by_element(level_map->begin(), level_map->end());

    // A heading right above a table holds that table's gap in its space
    // after; where it already meets the gap the table gap step asks for, the
    // heading's own rule does not take it back (the gap step would write it
    // again, and every later fix would undo the one before).
    const std::optional<double> gap_above = accepted_gap_above_tables(target, spec);
    std::unordered_set<docx::Element> gap_holders, gap_holders_below;
    if (gap_above) {
        for (const docx::Element& el : paragraphs_holding_gap_above(doc)) gap_holders.insert(el);
        // A heading right under a table, or opening the block over one (an
        // appendix's heading over its one table), holds the gap in its
        // space before.
        for (const docx::Element& el : paragraphs_holding_gap_below(doc)) gap_holders_below.insert(el);
    }

    std::map<int, long long> counters;
    int appendices_part = 0;  // the level of the "Appendices" heading above, 0 for none
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& para = paras[i];
        const auto entry = by_element.find(para.element());
        if (entry == by_element.end()) continue;
        const auto [level, is_pseudo, basis, plain_run_in] = entry->second;
        // A heading read by one guess is left as the author set it.
        if (!formatting::is_sure(basis)) continue;
        // References, Acknowledgment, an appendix: the guide's rule for that
        // heading, never a run-in level's, whether or not the check found
        // its level at fault (it is no level of the paper's).
        // An appendix below the appendices' own heading ("Appendices") is one
        // of that part's headings: it takes its level's rule, as its
        // siblings with a title of their own do.
        const bool names_appendix = formatting::names_an_appendix(para.text());
        if (formatting::norm_matter_title(para.text()) == "appendices")
            appendices_part = level;
        else if (appendices_part > 0 && level <= appendices_part && !names_appendix)
            appendices_part = 0;
        const bool appendix_in_part = appendices_part > 0 && level > appendices_part && names_appendix;
        const bool section = locators::is_section_heading_title(para.text()) && !appendix_in_part;
        const bool own_rule = section && specs::guide_sets_section_headings(spec);
        auto rule_at = fmt_map.find(level);
        if (rule_at == fmt_map.end() && !own_rule) {
            if (fmt_map.size() <= 1 || (guide_levels_only && level > guide_deepest)) continue;
            rule_at = fmt_map.find(deepest);
        }
        const specs::HeadingLevelFormat level_rule =
            rule_at != fmt_map.end() ? rule_at->second : specs::HeadingLevelFormat{};
        const specs::HeadingLevelFormat rule = section ? specs::section_heading_rule(spec, level_rule) : level_rule;
        // A run-in heading opening a paragraph of text: its runs alone are
        // formatted, and it is neither numbered nor counted.
        // One opening a paragraph in the text's own style likewise: only
        // its runs, never the paragraph (it stays text).
        const std::optional<formatting::RunInOpening> plain =
            plain_run_in ? formatting::plain_run_in_opening(para) : std::nullopt;
        if (plain_run_in && !plain) continue;
        const bool opens_text = plain || formatting::is_text_in_heading_style(para);
        const std::size_t run_in = plain ? plain->runs : opens_text ? formatting::run_in_heading_runs(para) : 0;
        const std::string heading_text = text::lower(text::strip(para.text()));
        const bool numbered = !opens_text && rule.number_prefix && !rule.number_prefix->empty() &&
                              !never_numbered(heading_text);
        std::optional<std::string> prefix;
        if (numbered) {
            const long long count = ++counters[level];
            for (auto it = counters.upper_bound(level); it != counters.end(); ++it) it->second = 0;
            prefix = section_number_prefix(*rule.number_prefix, count);
        }
        const bool in_scope = !only_levels || only_levels->contains(level) ||
                              (own_rule && only_levels->contains(specs::SECTION_HEADINGS));
        if (!in_scope) continue;

        specs::HeadingLevelFormat own = rule;
        if (gap_above && own.space_after_pt && *own.space_after_pt < *gap_above - GAP_TOLERANCE_PT &&
            gap_holders.contains(para.element()) &&
            formatting::spacing_pair_of_para(para).after >= *gap_above - GAP_TOLERANCE_PT)
            own.space_after_pt.reset();
        if (gap_above && own.space_before_pt && *own.space_before_pt < *gap_above - GAP_TOLERANCE_PT &&
            gap_holders_below.contains(para.element()) &&
            formatting::spacing_pair_of_para(para).before >= *gap_above - GAP_TOLERANCE_PT)
            own.space_before_pt.reset();
        const std::string drawn_before = formatting::effective_para_alignment(para);
        bool outlined = false;
        if (opens_text) {
            if (run_in) {
                if (!format_run_in_opening(para, own, run_in)) continue;
            } else {
                // The heading's mark falls inside a run: cut it there, so
                // the rule reaches the heading's words and nothing after.
                const std::optional<std::size_t> end = formatting::run_in_heading_end(para);
                if (!end) continue;
                const OpeningRuns heading = opening_runs(para, *end, [](const docx::Run&) { return true; });
                if (!heading.whole || !format_run_in_runs(heading.runs, own)) continue;
            }
        } else {
            const bool undeclared = !formatting::heading_level(para);
            bool changed = format_heading_one(para, own);
            if (!text_locked && apply_heading_text_transform(para, rule, prefix)) changed = true;
            if (!changed) continue;
            // A heading it formats keeps with what it heads, so that no page
            // or column ends on it.
            keep_heading_with_what_follows(para);
            // A heading set by hand loses the look it was read by (a bold
            // line set in the guide's plain small capitals): its level is
            // written with it, so the copy reads as the paper did.
            if (undeclared && !section) {
                docx::Paragraph editable = para;
                docx::Element ppr = editable.get_or_add_ppr();
                ppr.get_or_add(docx::w("outlineLvl"), docx::order::ppr())
                    .set_attr(docx::w("val"), std::to_string(level - 1));
                outlined = true;
            }
        }
        ++result.formatted;
        if (is_pseudo) ++result.pseudo_formatted;
        // A run-in level's end mark is never added: the comment claims it
        // only where the heading's words end with it.
        std::optional<bool> ends_with_mark;
        if (rule.run_in) {
            std::string words = para.text();
            if (opens_text && run_in) {
                const std::vector<docx::Run> runs = para.runs();
                words.clear();
                for (std::size_t k = 0; k < run_in && k < runs.size(); ++k) words += runs[k].text();
            } else if (opens_text) {
                if (const std::optional<std::size_t> end = formatting::run_in_heading_end(para))
                    words = words.substr(0, *end);
            }
            words = text::strip(words);
            ends_with_mark = text::endswith(words, run_in_sep(rule));
        }
        std::string comment = section ? section_heading_comment(spec, rule)
                                      : heading_comment_text(spec, level, rule, text_locked ? std::nullopt : prefix,
                                                             text_locked, ends_with_mark);
        // Only the run-in heading's words were set: the comment says what
        // the paragraph keeps.
        if (opens_text)
            comment += " Set on the run-in heading's words only; the text after them and the paragraph's "
                       "alignment and indents keep their own formatting.";
        // A level's text that names no alignment ("indented, bold, ...")
        // still says where the heading now stands when the writer moved it.
        if (const std::string drawn_after = formatting::effective_para_alignment(para);
            drawn_after != drawn_before && !NAMES_ALIGNMENT->search(comment))
            comment += " Set " + alignment_phrase(drawn_after) + " (it was " + alignment_phrase(drawn_before) + ").";
        // A run-in level standing in a paragraph of its own: the text it
        // opens is the next paragraph. Joining the two is the writer's call.
        if (!section && !opens_text && rule.run_in && i + 1 < paras.size() &&
            !by_element.contains(paras[i + 1].element()) && !text::strip(paras[i + 1].text()).empty())
            comment += " The text that follows should start on the same line, after the heading "
                       "(join the two paragraphs if you want it run in).";
        if (outlined)
            comment += " Marked as a level " + std::to_string(level) +
                       " heading (its outline level), as a heading style would, so Word's navigation pane lists it.";
        comments::add_comment(doc, para, comment);
        ++result.comments;
    }
    return result;
}

}  // namespace mq::engine::fixer
