// The blocks of the reference list, the headings and the count of entries
// rewritten into IEEE form.
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/ieee_rewrite.h"
#include "engine/fixer/parts/reference_markers.h"
#include "engine/fixer/preview/gates.h"
#include "engine/formatting/effective.h"
#include "engine/fixer/preview/plan_context.h"
#include "engine/policy/describe.h"
#include "engine/policy/findings.h"
#include "engine/policy/text_lock.h"
#include "engine/specs/heading_rules.h"
#include "engine/specs/lookup.h"
#include "engine/specs/section_heading.h"

namespace mq::engine::fixer {

namespace plan {

namespace {

bool non_blank(const std::string& s) { return !text::strip(s).empty(); }

const char* pick(const PlanContext& c, const char* en, const char* zh) { return c.zh() ? zh : en; }

// The entries' font, size, spacing and line spacing.
void entry_format_lines(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);
    // Font names are compared without regard to case, so "times new roman" against "Times New
    // Roman" gives no line. A font that was not recorded becomes an empty string, which differs
    // from any wanted name and is shown with the word for unknown.
    if (c.gate({"reference_font"}) && t.reference_font_family && !t.reference_font_family->empty()) {
        const std::string cur = p.reference_font_family.value_or("");
        if (text::lower(cur) != text::lower(*t.reference_font_family))
            c.lines.push_back(c.label("ref_font") + ": " + (cur.empty() ? std::string(UNKNOWN.in(c.L)) : cur) + arrow +
                              *t.reference_font_family);
    }
    // diff_line returns an optional, and add() drops an absent one, so these calls need no test of
    // their own.
    if (c.gate({"reference_size"}))
        c.add(diff_line(c.label("ref_size"), value_of(p.reference_size_pt), value_of(t.reference_size_pt), "pt", c.lang));
    if (c.gate({"reference_space_before"}))
        c.add(diff_line(c.label("ref_space_before"), value_of(p.reference_space_before_pt),
                        value_of(t.reference_space_before_pt), "pt", c.lang));
    if (c.gate({"reference_space_after"}))
        c.add(diff_line(c.label("ref_space_after"), value_of(p.reference_space_after_pt),
                        value_of(t.reference_space_after_pt), "pt", c.lang));
    if (c.gate({"reference_spacing"}))
        c.add(diff_line(c.label("ref_spacing"), value_of(p.reference_line_spacing), value_of(t.reference_line_spacing),
                        "x", c.lang));
}

}  // namespace

// Plans the list in a fixed order: hanging indent, entry numbers, entry format, new page, heading.
// The first three are skipped for a managed list, while the last two are still looked at. Each
// block appends to the shared lines, so moving one changes the order the user reads.
void reference_blocks(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);
    const std::string style = t.reference_style.value_or("");
    // Without reference entries the reference fix finds nothing to format,
    // so nothing is planned: a copy the fix would not change is no change.
    if (p.reference_entries.empty()) return;
    // A reference manager rebuilds its list: the fix edits no entry of it,
    // only the heading.
    const bool managed = !p.reference_manager.empty();

    if (!managed && c.gate({"reference_hanging_indent"}) && t.reference_hanging_indent_in) {
        const double want = *t.reference_hanging_indent_in;
        // Bound by reference as an optional, because a missing reading is itself a reason for a
        // line here: it is shown with the text for an unrecorded value. A recorded indent must
        // differ by more than 1e-06.
        const auto& cur = p.reference_hanging_indent_in;
        if (!cur || std::fabs(*cur - want) > 1e-06)
            c.lines.push_back(c.label("ref_hanging") + ": " +
                              (cur ? mq::Value(*cur).str() + std::string(INCH_MARK) : std::string(UNREC.in(c.L))) +
                              arrow + mq::Value(want).str() + std::string(INCH_MARK));
    }

    if (!managed && c.gate({"reference_numbered"}) && t.reference_numbered) {
        const std::string lab = c.label("ref_numbering");
        auto entries = [&](std::size_t n) { return n == 1 ? "entry" : "entries"; };
        // One plan sorts the entries by what would happen to their markers, and the lines below
        // only report its counts. They do not look at the entry text again.
        const MarkerPlan plan = plan_markers(p.reference_entries, p.reference_entries_numbered);
        std::size_t non_blank = 0;
        // Blank entries are left out of the total. Otherwise a list of five entries, all numbered
        // by Word, with one blank paragraph would compare 5 with 6 and be taken for a mixed one.
        for (const std::string& e : p.reference_entries) non_blank += text::strip(e).empty() ? 0 : 1;
        // The fix keeps numbers the text cites, and leaves a list numbered
        // partly by Word and partly otherwise as it is.
        const bool cited = p.reference_number_citations > 0;
        // Three Word-numbered entries out of ten make the list mixed; none or all ten do not. The
        // test against zero comes first, so a negative count is never cast to the unsigned type.
        const bool mixed = plan.word_numbered > 0 && static_cast<std::size_t>(plan.word_numbered) < non_blank;
        // The reason to leave the list alone depends on the direction. When numbers are wanted,
        // only a mixed list blocks the change; when they are not wanted, only citations by number
        // do, since removing the numbers would leave those citations pointing at nothing.
        const bool left_alone = *t.reference_numbered ? mixed : cited;
        if (left_alone) {
            // No marker changes.
        } else if (!*t.reference_numbered) {
            // Typed numbers and Word's own numbering are removed in different ways, so each has
            // its own count and line. One list can give both.
            const auto marked = static_cast<std::size_t>(plan.strip);
            if (marked)
                c.lines.push_back(c.zh() ? lab + "：去掉 " + std::to_string(marked) + " 条条目开头的序号（" + style +
                                               " 不加编号；条目正文不动）"
                                         : lab + ": remove the leading list number from " + std::to_string(marked) +
                                               " " + entries(marked) + " (" + style +
                                               " does not number entries; entry text untouched)");
            const auto listed = static_cast<std::size_t>(plan.word_numbered);
            if (listed)
                c.lines.push_back(c.zh() ? lab + "：取消 " + std::to_string(listed) + " 条条目的 Word 自动编号（" + style +
                                               " 不加编号；悬挂缩进写在每条条目上）"
                                         : lab + ": remove Word's list numbering from " + std::to_string(listed) + " " +
                                               entries(listed) + " (" + style +
                                               " does not number entries; each keeps its hanging indent)");
        } else {
            // Two separate cases: entries that have a marker of the "1." kind and get another
            // form, and entries that have none and get one. A count of zero gives no line.
            const auto plain = static_cast<std::size_t>(plan.normalise);
            const auto missing = static_cast<std::size_t>(plan.number);
            if (plain)
                c.lines.push_back(c.zh() ? lab + "：把 " + std::to_string(plain) + " 条条目的「1.」式列表符号换成 [n]（" +
                                               style + "；条目文字不动）"
                                         : lab + ": change " + std::to_string(plain) +
                                               " list marker(s) from \"1.\" to \"[n]\" (" + style +
                                               "; entry text untouched)");
            if (missing)
                c.lines.push_back(c.zh() ? lab + "：为 " + std::to_string(missing) + " 条未编号条目补 [n] 顺序编码（" +
                                               style + "）"
                                         : lab + ": add [n] sequential code to " + std::to_string(missing) +
                                               " unnumbered " + entries(missing) + " (" + style + ")");
            // Counted from the labels that Word draws, not from the marker plan: an entry whose
            // label is a plain number has no typed marker to replace, so its change is described
            // as one of the list's numbering level.
            std::size_t labelled = 0;
            for (const std::string& label : p.reference_entries_list_label)
                labelled += formatting::is_plain_number_label(label) ? 1 : 0;
            if (labelled)
                c.lines.push_back(c.zh() ? lab + "：" + std::to_string(labelled) + " 条条目的 Word 自动编号改为 [n]（" +
                                               style + "；只改本列表的编号级别）"
                                         : lab + ": Word's list numbering of " + std::to_string(labelled) + " " +
                                               entries(labelled) + " drawn as [n] instead of \"1.\" (" + style +
                                               "; a level override of this list only)");
        }
    }

    if (!managed) entry_format_lines(c);

    if (c.gate({"reference_new_page"}) && t.reference_new_page) {
        const bool want = *t.reference_new_page;
        const std::string lab = c.label("ref_new_page");
        if (!p.reference_new_page) {
            // Without a reading only the wish for a new page is listed: with
            // "no new page" there is nothing the fix is known to change.
            if (want) c.lines.push_back(lab + ": " + pick(c, "set to start on a new page", "将设为另起一页"));
        } else if (*p.reference_new_page != want) {
            c.lines.push_back(c.zh() ? lab + "：" + (want ? "上一页接排 → 另起一页" : "另起一页 → 接排")
                                     : lab + ": " + (want ? "on the same page → new page" : "new page → same page"));
        }
    }

    // Only properties the target sets are compared, and only the wanted state is named. A target
    // that does not want the heading centered is worded as left-aligned.
    if (c.gate({"reference_heading"}) && !p.reference_heading_missing) {
        std::vector<std::string> parts;
        if (t.reference_heading_bold && *t.reference_heading_bold != p.reference_heading_bold)
            parts.emplace_back(*t.reference_heading_bold ? pick(c, "bold", "加粗") : pick(c, "not bold", "不加粗"));
        if (t.reference_heading_centered && *t.reference_heading_centered != p.reference_heading_centered)
            parts.emplace_back(*t.reference_heading_centered ? pick(c, "centered", "居中")
                                                             : pick(c, "left-aligned", "左对齐"));
        if (!parts.empty())
            c.lines.push_back(c.label("ref_heading") + (c.zh() ? "：" : ": ") + text::join(parts, c.zh() ? "、" : ", "));
    }
}

// Being ungated is not enough here. Absent findings report no problem, so such a call plans no
// heading lines, and past this test heading_scope always has a set to give. That set may be empty,
// and then no level is listed.
void heading_block(PlanContext& c) {
    if (!c.gate({"heading"}) || !heading_problems_reported(c.findings)) return;
    for (std::string& line : heading_change_lines(c.prof, c.target, c.L, heading_scope(c.findings)))
        c.lines.push_back(std::move(line));
}

// Counts the entries by trying the conversion on each one and throwing the text away. It asks for
// a finding that does not pass rather than for a gate, and for exactly "IEEE": an absent style
// compares unequal and ends the block.
void rewrite_count_block(PlanContext& c) {
    const TargetProfile& t = c.target;
    if (!reference_problems_reported(c.findings) || t.reference_style != "IEEE" || !t.reference_rewrite) return;
    int n = 0;
    for (const std::string& e : c.prof.reference_entries) {
        // Blank entries, entries already in IEEE form and entries the conversion gives nothing for
        // are all left out. Of ten entries with four already in form and one that cannot be
        // converted, the line reports five.
        if (!non_blank(e) || looks_like_ieee(e)) continue;
        const std::optional<std::string> r = apa_to_ieee(e);
        if (r && !r->empty()) ++n;
    }
    if (n <= 0) return;
    const std::string lab = c.label("ref_entry");
    c.lines.push_back(c.zh() ? py_format("%s：按 IEEE 规范改写 %d 条条目（作者缩写 / 题名加引号 / vol. no. pp. / 年份）", lab, n)
                             : py_format("%s: rewrite %d %s into IEEE style (initials, quoted title, vol./no./pp., year)",
                                         lab, n, n == 1 ? "entry" : "entries"));
}

}  // namespace plan

namespace {

// What the heading fix changes in a heading sampled as `got` to meet `want`.
std::vector<std::string> heading_bits(const specs::HeadingLevelFormat& want, const HeadingFormatSample& got,
                                      std::string_view L) {
    const bool zh = L == "zh";
    auto pick = [&](const char* en, const char* cn) { return std::string(zh ? cn : en); };
    const std::string arrow(ARROW_SEP);
    std::vector<std::string> bits;
    // Both names must be known. They are trimmed and compared without regard to case, but shown as
    // recorded.
    if (want.font_family && !want.font_family->empty() && got.font_family && !got.font_family->empty() &&
        text::lower(text::strip(*got.font_family)) != text::lower(text::strip(*want.font_family)))
        bits.push_back(*got.font_family + arrow + *want.font_family);
    if (want.size_pt && got.size_pt && std::fabs(*got.size_pt - *want.size_pt) > 1e-06)
        bits.push_back(g(*got.size_pt) + "pt" + arrow + g(*want.size_pt) + "pt");
    if (want.alignment && !want.alignment->empty()) {
        // A heading without a recorded alignment is read as left-aligned, so a rule asking for
        // "left" adds nothing and one asking for "center" shows a change from left.
        const std::string cur = got.alignment && !got.alignment->empty() ? *got.alignment : "left";
        if (cur != *want.alignment)
            bits.push_back(align_text(L, cur) + arrow + align_text(L, *want.alignment));
    }
    // An indent given in inches wins over the plain indent setting, which stands for half an inch.
    // A rule with neither leaves the wanted value absent, and the indent is not compared.
    const std::optional<double> want_indent = want.indent_in ? want.indent_in
                                              : want.indent  ? std::optional<double>(0.5)
                                                             : std::nullopt;
    if (got.indent_in && want_indent && std::fabs(*got.indent_in - *want_indent) > 1e-06)
        bits.push_back(g(*got.indent_in) + std::string(INCH_MARK) + arrow + g(*want_indent) +
                       std::string(INCH_MARK));
    // The fix writes explicit bold and italics; a sample that sets
    // neither shows the plain weight and posture.
    if (want.bold && got.bold.value_or(false) != *want.bold)
        bits.push_back(*want.bold ? pick("bold", "加粗") : pick("not bold", "取消加粗"));
    if (want.italic && got.italic.value_or(false) != *want.italic)
        bits.push_back(*want.italic ? pick("italic", "斜体") : pick("not italic", "取消斜体"));
    // Unlike bold and italics, a page break that was not recorded is not taken as false: without a
    // reading there is no line.
    if (want.page_break_before && got.page_break_before && *got.page_break_before != *want.page_break_before)
        bits.push_back(*want.page_break_before ? pick("page break before", "段前分页")
                                               : pick("no page break before", "取消段前分页"));
    // Numbering and capitals alter the heading's text, so the lock turns both off. A prefix is
    // listed only for a heading that has none; a different one already there is not reported.
    if (!policy::TEXT_IS_LOCKED && want.number_prefix && !want.number_prefix->empty() && !got.number_prefix) {
        const auto hint = number_prefix_hint(*want.number_prefix);
        bits.push_back(pick("add numbering ", "加编号 ") + std::string(hint ? *hint : *want.number_prefix));
    }
    if (!policy::TEXT_IS_LOCKED && want.uppercase && got.uppercase == false)
        bits.push_back(pick("UPPERCASE", "全大写"));
    // Spacing has a wider tolerance than size: 12 against 12.05 is passed over here, while the
    // size test would list it. Line spacing below uses 0.01.
    if (want.space_before_pt && got.space_before_pt &&
        std::fabs(*got.space_before_pt - *want.space_before_pt) > 0.1)
        bits.push_back(pick("space before", "段前") + " " + g(*got.space_before_pt) + "pt" + arrow +
                       g(*want.space_before_pt) + "pt");
    if (want.space_after_pt && got.space_after_pt &&
        std::fabs(*got.space_after_pt - *want.space_after_pt) > 0.1)
        bits.push_back(pick("space after", "段后") + " " + g(*got.space_after_pt) + "pt" + arrow +
                       g(*want.space_after_pt) + "pt");
    if (want.line_spacing && got.line_spacing && std::fabs(*got.line_spacing - *want.line_spacing) > 0.01)
        bits.push_back(pick("line spacing", "行距") + " " + g(*got.line_spacing) + "x" + arrow +
                       g(*want.line_spacing) + "x");
    return bits;
}

}  // namespace

// Works in three passes: the levels that have a rule, then deeper levels that borrow the deepest
// rule, then the unnumbered section headings. A level is listed only if the paper has a sample of
// it, and a heading that already conforms adds no line.
std::vector<std::string> heading_change_lines(const DocumentProfile& prof, const TargetProfile& target,
                                              std::string_view lang,
                                              const std::optional<std::set<int>>& only_levels) {
    const std::string_view L = lang_of(lang);
    const bool zh = L == "zh";
    // The rules the heading fix applies: the target's own, else the chosen
    // style guide's, else the generic ones.
    const specs::HeadingFormatMap* spec_formats =
        specs::spec_is_baseline(target) ? &specs::resolve_spec(target).heading_formats : nullptr;
    // The target's rules are copied into a generic map because HeadingRules is built from one.
    // This map must be filled before the rules are resolved below.
    mq::Map explicit_rules;
    for (const auto& [level, rule] : target.heading_formats)
        explicit_rules.set(mq::Value(level), mq::Value(rule));
    const specs::HeadingFormatMap want_map = specs::resolve_heading_formats(
        specs::HeadingRules(explicit_rules), spec_formats, target.heading_levels);
    std::vector<std::string> out;
    auto level_line = [&](int lvl, const specs::HeadingLevelFormat& want, const HeadingFormatSample& got) {
        std::vector<std::string> bits = heading_bits(want, got, L);
        // This return comes before the end mark is added, so the mark never makes a line by
        // itself. It only completes the line of a level that differs in something else.
        if (bits.empty()) return;
        // The fix ends a run-in heading with the level's mark where it has none.
        if (want.run_in) {
            // A rule that names no mark gets a full stop.
            const std::string sep = want.run_in_sep.empty() ? std::string(".") : want.run_in_sep;
            bits.push_back(zh ? "缺少时加句末标点 \"" + sep + "\"" : "adds the end mark \"" + sep + "\" where missing");
        }
        std::string label = line_label(L, "heading_lvl");
        // The label must contain "%s" in both languages, because replace() throws when find()
        // returns npos; 2 is the length of that placeholder.
        label.replace(label.find("%s"), 2, std::to_string(lvl));
        out.push_back(label + (zh ? "：" : ": ") + text::join(bits, zh ? "，" : ", "));
    };
    for (const auto& [lvl, want] : want_map) {
        // An absent set lets all levels through, while an empty one stops each of them.
        if (only_levels && !only_levels->count(static_cast<int>(lvl))) continue;
        const auto it = prof.heading_formats.find(static_cast<int>(lvl));
        if (it == prof.heading_formats.end()) continue;
        level_line(static_cast<int>(lvl), want, it->second);
    }
    // Levels deeper than the rules take the deepest rule, as the fix does
    // (a set of one rule stands in for no other level).
    if (want_map.size() > 1) {
        const auto& [deepest, deepest_rule] = *want_map.rbegin();
        for (const auto& [lvl, got] : prof.heading_formats) {
            // With rules for levels 1 to 3, headings at levels 4 and 5 are compared with rule 3
            // but keep their own number in the line. A gap inside the rules is not filled: with
            // rules for 1 and 3 only, level 2 gets no line.
            if (lvl <= static_cast<int>(deepest) || want_map.count(lvl)) continue;
            if (only_levels && !only_levels->count(lvl)) continue;
            level_line(lvl, deepest_rule, got);
        }
    }
    // References, Acknowledgment, an appendix: the guide's own rule.
    const bool sections_in_scope = !only_levels || only_levels->count(specs::SECTION_HEADINGS);
    // Null when the guide is not the baseline, so guide_sets_section_headings has to accept a null
    // spec. Only after it answers true is the rule read from the spec.
    const specs::StyleSpec* spec = specs::spec_is_baseline(target) ? &specs::resolve_spec(target) : nullptr;
    if (sections_in_scope && prof.section_heading_format && specs::guide_sets_section_headings(spec)) {
        const std::vector<std::string> bits =
            heading_bits(specs::section_heading_rule(spec), *prof.section_heading_format, L);
        // These bits come straight from heading_bits, so no end mark is added here as it is for a
        // run-in level.
        if (!bits.empty())
            out.push_back(line_label(L, "section_headings") + (zh ? "：" : ": ") +
                          text::join(bits, zh ? "，" : ", "));
    }
    return out;
}

}  // namespace mq::engine::fixer
