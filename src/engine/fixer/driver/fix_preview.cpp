#include "engine/fixer/driver/fix_preview.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>

#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/driver/change_table.h"
#include "engine/fixer/driver/change_text.h"
#include "engine/fixer/preview/entry.h"
#include "engine/fixer/preview/vocabulary.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {

namespace {

// The "applied" key each step records on a change, by fix dimension.
const std::map<std::string, std::string, std::less<>> APPLIED_KEY{
    {"margins", "margins"},
    {"font", "font_family"},
    {"font_size", "font_size_pt"},
    {"line_spacing", "line_spacing"},
    {"alignment", "body_alignment"},
    {"first_line_indent", "first_line_indent_in"},
    {"space_before", "space_before_pt"},
    {"space_after", "space_after_pt"},
    {"header_distance", "header_distance_in"},
    {"block_quote", "block_quote_indent_in"},
    {"columns", "columns"},
    {"paper_size", "paper_size"},
    {"running_head", "running_head"},
    {"page_number", "page_number"},
    {"title_page_new_page", "title_page_new_page"},
    {"title_page_layout", "title_page_layout"},
    {"text_new_page", "text_new_page"},
    {"abstract", "abstract"},
    {"abstract_indent", "abstract_first_line_indent_in"},
    {"abstract_new_page", "abstract_new_page"},
    {"abstract_heading", "abstract_heading"},
    {"keywords", "keywords"},
    {"abstract_space_before", "abstract_space_before_pt"},
    {"abstract_space_after", "abstract_space_after_pt"},
    {"caption_size", "caption_font_size_pt"},
    {"caption_spacing", "caption_line_spacing"},
    {"caption_space_before", "caption_space_before_pt"},
    {"caption_space_after", "caption_space_after_pt"},
    {"table_space_before", "table_space_before_pt"},
    {"table_space_after", "table_space_after_pt"},
    {"toc_heading_space_before", "toc_heading_space_before_pt"},
    {"toc_heading_space_after", "toc_heading_space_after_pt"},
    {"table_lines", "table_lines"},
    {"table_gap", "table_gap_pt"},
    {"equation_alignment", "equation_alignment"},
    {"equation_size", "equation_size_pt"},
    {"equation_space_before", "equation_space_before_pt"},
    {"equation_space_after", "equation_space_after_pt"},
    {"equation_line_spacing", "equation_line_spacing"},
    {"equation_number_position", "equation_number_position"},
};

// The caption typography record's counts, by fix dimension.
const std::map<std::string, std::string, std::less<>> CAPTION_COUNT{
    {"caption_label_bold", "labels"},
    {"caption_title_italic", "titles"},
};

// The summary's own counts and flags, by fix dimension: any above 0 (or
// true) is a change. The reference keys are there only when the reference
// step ran, and it runs whenever one of these is wanted.
const std::multimap<std::string, std::string, std::less<>> SUMMARY_KEY{
    {"heading", "headings_formatted"},
    {"heading", "headings_pseudo_formatted"},
    {"title_page", "title_page_formatted"},
    {"reference_hanging_indent", "reference_hanging_applied"},
    {"reference_numbered", "reference_numbering_added"},
    {"reference_numbered", "reference_numbering_normalized"},
    {"reference_numbered", "reference_numbering_stripped"},
    {"reference_numbered", "reference_list_labels_bracketed"},
    {"reference_numbered", "reference_list_numbering_removed"},
    {"reference_heading", "reference_heading_formatted"},
    {"reference_new_page", "reference_new_page_applied"},
};

bool counts(const Value* v) {
    if (!v) return false;
    if (const auto b = v->as_bool()) return *b;
    if (const auto n = v->as_number()) return *n > 0;
    return false;
}

}  // namespace

bool trial_tells(std::string_view dimension) {
    return APPLIED_KEY.count(dimension) || CAPTION_COUNT.count(dimension) || SUMMARY_KEY.count(dimension);
}

std::set<std::string> changed_dimensions(const FixSummary& summary) {
    std::set<std::string> out;
    const Value* applied_value = summary.find("applied");
    const Map* applied = applied_value ? applied_value->as_map() : nullptr;
    if (applied) {
        for (const auto& [dim, key] : APPLIED_KEY)
            if (applied->find(key)) out.insert(dim);
        if (const Value* caps = applied->find("caption_typography"))
            for (const auto& [dim, key] : CAPTION_COUNT)
                if (counts(caps->get(key))) out.insert(dim);
    }
    for (const auto& [dim, key] : SUMMARY_KEY)
        if (counts(summary.find(key))) out.insert(dim);
    return out;
}

std::vector<Finding> findings_the_fix_acts_on(const std::vector<Finding>& findings, const FixSummary& trial) {
    const std::set<std::string> changed = changed_dimensions(trial);
    std::vector<Finding> out = findings;
    for (Finding& f : out)
        if (f.fix && trial_tells(f.fix->dimension) && !changed.count(f.fix->dimension)) f.fix.reset();
    return out;
}

namespace {

constexpr std::string_view LEFT_UNDONE_KEY = "left_undone";

// A change line of the table in the preview's language: in Chinese its
// label is the dimension's Chinese label, its value stays as it is.
std::string preview_text(const std::string& line, std::string_view lang, std::string_view dim) {
    if (lang_of(lang) != "zh" || dim.empty()) return line;
    const std::optional<std::string_view> label = dim_label(dim, "zh");
    const std::size_t arrow = line.find(" → ");
    if (!label || arrow == std::string::npos) return line;
    return std::string(*label) + "：" + line.substr(arrow + std::string_view(" → ").size());
}

std::vector<Finding> acting_only_on(const std::vector<Finding>& findings, const std::vector<std::string_view>& dims) {
    std::vector<Finding> out = findings;
    for (Finding& f : out)
        if (f.fix && std::find(dims.begin(), dims.end(), f.fix->dimension) == dims.end()) f.fix.reset();
    return out;
}

bool acts_on_any(const std::vector<Finding>& findings, const std::vector<std::string_view>& dims) {
    for (const Finding& f : findings)
        if (f.fix && std::find(dims.begin(), dims.end(), f.fix->dimension) != dims.end()) return true;
    return false;
}

// A change the fix makes along with another one's, though no finding asks
// for it: lines whose height is set in points take the target's spacing
// when the body size the fix writes moves their reading.
bool asked_along(const std::vector<Finding>& findings, const std::vector<std::string_view>& dims) {
    if (acts_on_any(findings, dims)) return true;
    return std::find(dims.begin(), dims.end(), "line_spacing") != dims.end() && acts_on_any(findings, {"font_size"});
}

// The Chinese lines of the changes with no dimension of their own, "{n}"
// standing for the recorded value. A row not here keeps its English line.
struct FollowingLineZh {
    std::string_view key;
    std::string_view text;
};
constexpr FollowingLineZh FOLLOWING_LINES_ZH[] = {
    {"tab_stops_moved", "制表位：{n} 个移入变窄的版心"},
    {"padded_pages_broken", "分页：{n} 个靠空段落另起一页的标题前加分页符"},
    {"empty_paragraphs_removed", "分页符前及文末的空段落：删除 {n} 个"},
    {"page_breaks_moved", "单独成段的分页符：{n} 个移到其后的段落开头"},
    {"page_counts_resumed", "页码：{n} 节按原页面设定的起始页码改为接续前一节"},
    {"section_ends_moved", "单独成段的分节符：{n} 个移到其上方正文段落的末尾"},
    {"title_page_held", "标题页：保持在本页"},
    {"tables_fitted", "表格：{n} 个缩放到变窄的栏宽"},
    {"tables_not_fitted", "宽于栏的表格：{n} 个无法完整放入栏内"},
    {"pictures_wrapped", "图片：{n} 个改为上下型环绕"},
    {"caption_boxes_widened", "图题文本框：{n} 个加宽到新的栏宽"},
    {"picture_lines_single", "图片所在行：{n} 个改为单倍行距"},
    {"figures_set_in_line", "浮于留白之上的图片：{n} 个嵌入行内，并与图题保持在一起"},
    {"boxed_floats_set_in_text", "文本框中的图表：{n} 个移入正文"},
    {"pictures_set_apart", "图片：{n} 个移入单独的段落"},
    {"captions_set_in_text_formatted", "移出文本框的图题：{n} 个按规范的图题格式设置"},
    {"picture_captions_set_in_text", "图题：{n} 个从文本框移入图片下方的正文"},
    {"break_tails_kept", "分页符前的末尾几行：{n} 处保持在同一页"},
    {"picture_caption_gaps_folded", "图片与图题之间的空段落：{n} 处改为图片段后间距"},
    {"pictures_set_in_line", "图片：{n} 个改为嵌入所在段落的行内"},
    {"paragraphs_pulled_in", "缩进：{n} 个段落移入栏内"},
    {"list_items_hung", "缩进：{n} 个以制表符缩进的列表项改为自制表位悬挂缩进"},
    {"columns_scaled", "不等宽分栏：{n} 节按新的版心宽度缩放"},
    {"pictures_fitted", "图片：{n} 个缩放到变窄的栏宽"},
    {"pictures_cleared", "图片：{n} 个改为上下型环绕"},
    {"pictures_left", "宽于栏的图片：{n} 个保持原样"},
    {"header_room_in", "页眉距边界：{n}″（为写入的页眉留出空间）"},
    {"heading_block_spaced", "标题上方的信息行：{n} 行改为与全文相同的行距"},
};

// The lines of a row with no dimension of its own, in the preview's language.
void following_lines(const ChangeRow& row, const ChangeView& view, std::string_view lang, ChangeLines& lines) {
    if (lang_of(lang) == "zh")
        for (const FollowingLineZh& zh : FOLLOWING_LINES_ZH)
            if (zh.key == row.key) {
                std::string line(zh.text);
                if (const auto at = line.find("{n}"); at != std::string::npos)
                    line.replace(at, 3, change::plain(change::get(view.applied, row.key)));
                lines.push_back(std::move(line));
                return;
            }
    row.lines(view, lines);
}

// The changes the trial fix recorded that no block of the planner lists
// (the planner judges the paper as a whole and may see nothing to list
// where a writer changed its own selection) get the change table's lines,
// so the preview names every change the fix makes. Like every block of the
// planner, a row is listed only for findings that ask for its change: the
// plan follows the findings, not only the trial that was made with them.
void add_unlisted_changes(ChangeLines& lines, const DocumentProfile& prof, const std::vector<Finding>& findings,
                          const std::vector<Finding>& acted_on, const TargetProfile& target, std::string_view lang,
                          const FixSummary& trial, const std::string& rh_text) {
    const ChangeView view = view_of_summary(trial);
    const std::vector<Finding> none = acting_only_on(acted_on, {});
    const std::size_t base = compute_changes(prof, target, lang, &none, rh_text).size();
    for (const ChangeRow& row : change_rows()) {
        // A change with no dimension of its own follows those the findings
        // ask for (empty paragraphs taken out where lines moved, tab stops
        // and tables brought inside a narrower text, room made for the
        // header): the trial made with those findings wrote it, so it is
        // named. The planner names the soft-break splits itself, and what
        // was left undone is no change.
        if (row.dims.empty()) {
            if (row.key != "paragraphs_split" && row.key != LEFT_UNDONE_KEY && row.recorded(view))
                following_lines(row, view, lang, lines);
            continue;
        }
        if (!row.recorded(view) || !asked_along(findings, row.dims)) continue;
        const std::vector<Finding> only = acting_only_on(acted_on, row.dims);
        if (compute_changes(prof, target, lang, &only, rh_text).size() > base) continue;
        std::vector<std::string> row_lines;
        row.lines(view, row_lines);
        for (const std::string& line : row_lines) lines.push_back(preview_text(line, lang, row.dims.front()));
    }
    for (std::string& line : unnamed_change_lines(view)) lines.push_back(std::move(line));
}

bool wants_running_head(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        if (f.fix && f.fix->dimension == "running_head") return true;
    return false;
}

// planned_changes with the running head text the fix would write, given
// the findings it acts on.
template <class HeadText>
ChangeLines plan_lines(const DocumentProfile& prof, const std::vector<Finding>& findings, const TargetProfile& target,
                       std::string_view lang, const FixSummary& trial, HeadText&& head_text) {
    // A fix that changes nothing is worth no line (and no copy).
    if (!summary_reports_a_change(trial)) return {};
    const std::vector<Finding> acted_on = findings_the_fix_acts_on(findings, trial);
    const std::string rh_text = head_text(acted_on);
    ChangeLines lines = compute_changes(prof, target, lang, &acted_on, rh_text);
    add_unlisted_changes(lines, prof, findings, acted_on, target, lang, trial, rh_text);
    return lines;
}

}  // namespace

ChangeLines planned_changes(const std::string& input_path, const DocumentProfile& prof,
                            const std::vector<Finding>& findings, const TargetProfile& target, std::string_view lang,
                            const FixSummary& trial) {
    return plan_lines(prof, findings, target, lang, trial, [&](const std::vector<Finding>& acted_on) {
        return running_head_preview_text(input_path, target, acted_on);
    });
}

FixPlan plan_fix(const std::string& input_path, const TargetProfile& target, std::string_view lang) {
    // The paper is opened and parsed once. Its soft breaks are split first,
    // as both the check's read and the fix's clean-up would split them; when
    // the read then changes nothing more (its own split finds nothing left),
    // the check's package is handed over to the fix as it stands. Otherwise
    // the paper is opened afresh: the check reads it as run_check does, and
    // the fix works on a copy made before that read.
    std::optional<docx::Document> fix_doc;
    std::optional<int> splits;
    CheckResult run;
    {
        docx::Document doc = open_docx_package(input_path);
        try {
            splits = split_body_soft_breaks(doc);
        } catch (const std::exception&) {
            splits.reset();
        }
        if (splits) {
            const std::uint64_t mark = doc.package().change_mark();
            run.profile = engine::detail::measure_document(doc);
            if (doc.package().change_mark() == mark && run.profile.soft_break_splits == 0) {
                run.profile.soft_break_splits = *splits;
                fix_doc.emplace(std::move(doc));
            } else {
                splits.reset();
            }
        }
    }
    if (!fix_doc) {
        docx::Document doc = open_docx_package(input_path);
        fix_doc.emplace(doc.copy());
        run.profile = engine::detail::measure_document(doc);
    }
    run.findings = check_profile(run.profile, target);
    // The running head the preview names is read from the paper opened and
    // split, before the fix changes it: the handed-over package is that.
    std::optional<std::string> head;
    if (splits && wants_running_head(run.findings)) {
        const std::uint64_t mark = fix_doc->package().change_mark();
        try {
            head = running_head_to_write(*fix_doc, target, specs::resolve_spec(target));
        } catch (const std::exception&) {
            head = "";
        }
        if (fix_doc->package().change_mark() != mark) {
            // Reading it changed the package: the fix opens the paper itself.
            fix_doc.emplace(open_docx_package(input_path));
            splits.reset();
        }
    }
    PendingFix fix = run_fix(std::move(*fix_doc), input_path, target, &run.findings, &specs::resolve_spec(target),
                             &run.profile, splits);
    ChangeLines lines =
        plan_lines(run.profile, run.findings, target, lang, fix.summary(), [&](const std::vector<Finding>& acted_on) {
            if (!wants_running_head(acted_on)) return std::string();
            return head ? *head : running_head_preview_text(input_path, target, acted_on);
        });
    return FixPlan{std::move(run), std::move(fix), std::move(lines)};
}

ChangeLines compute_changes(const std::string& input_path, const TargetProfile& target, std::string_view lang) {
    return plan_fix(input_path, target, lang).lines;
}

std::vector<std::string> preview_fix(const std::string& input_path, const TargetProfile& target,
                                     std::string_view lang) {
    FixPlan plan = plan_fix(input_path, target, lang);
    std::vector<std::string> out = std::move(plan.lines);
    if (out.empty()) out.emplace_back(NO_CHANGE.in(lang_of(lang)));
    for (std::string& note : preview_notes(plan.run.profile, lang)) out.push_back(std::move(note));
    return out;
}

}  // namespace mq::engine::fixer
