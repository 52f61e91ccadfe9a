/*
 * Checks the wording and the selection of the lines that tell a user what a fix would change. The
 * vocabulary cases pin how values are compared and printed in English and Chinese. The planner
 * cases start from a paper that agrees with its target, introduce a difference, and compare the
 * planned lines word for word and in order. Findings act as gates: most blocks open on a fix
 * action for their dimension, while heading lines and entry rewriting need a reported problem.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/fixer/preview/planner.h"
#include "engine/fixer/preview/vocabulary.h"

namespace mq::engine::fixer {
namespace {

// The finding and its action get the same dimension. `levels` matters only to the heading cases,
// where it limits which levels are listed.
Finding fixable(const std::string& dim, Severity sev = Severity::warn, std::vector<int> levels = {}) {
    return Finding{.dimension = dim, .severity = sev, .message = dim,
                   .fix = FixAction{.dimension = dim, .levels = std::move(levels)}};
}

TEST(ChangeVocabulary, DiffLineShapesAndComparison) {
    // An empty `line` means that nothing is to be shown, which differs from a line with empty
    // text.
    struct Case {
        mq::Value cur, exp;
        std::string unit, lang;
        std::optional<std::string> line;
    };
    // The rows fix the comparison rules. A missing current value reads "set to", and an expected 0
    // still counts as a value, but a missing expected value gives no line. The number 12.0 equals
    // both 12 and the text "12". A gap of 0.0000005 is ignored while one of 0.00001 is shown. Text
    // compares by case here. The printed form follows the value's type: 12.0 keeps its decimal, an
    // integer 1 prints without one.
    const Case cases[] = {
        {11.0, 12.0, "pt", "en", "Font size: 11.0pt → 12.0pt"},
        {11.0, 12.0, "pt", "zh", "正文字号：11.0pt → 12.0pt"},
        {{}, 12.0, "pt", "en", "Font size: set to 12.0pt"},
        {{}, 12.0, "pt", "zh", "正文字号：将设为 12.0pt"},
        {{}, 0, "pt", "en", "Font size: set to 0pt"},
        {12.0, 12, "pt", "en", std::nullopt},
        {12.0, "12", "pt", "en", std::nullopt},
        {12.0, {}, "pt", "en", std::nullopt},
        {1.0000005, 1.0, "x", "en", std::nullopt},
        {1.00001, 1.0, "x", "en", "Font size: 1.00001x → 1.0x"},
        {1.25, 1, "\"", "en", "Font size: 1.25\" → 1\""},
        {"Arial", "arial", "", "en", "Font size: Arial → arial"},
        {"Arial", "Arial", "", "EN", std::nullopt},
    };
    // The label is the one for "font_size" in each row, even where the unit is "x" or an inch
    // mark, because only the values, unit and language are being varied.
    for (const Case& c : cases)
        EXPECT_EQ(diff_line(line_label(c.lang, "font_size"), c.cur, c.exp, c.unit, c.lang), c.line)
            << c.cur.repr() << " " << c.exp.repr() << " " << c.lang;
}

TEST(ChangeVocabulary, LanguageLabelsAndAlignmentWords) {
    EXPECT_EQ(lang_of("zh"), "zh");
    // The match is exact: upper case, a region suffix, an empty code and no code at all fall back
    // to English.
    for (std::optional<std::string_view> code : {std::optional<std::string_view>("ZH"), {"zh-CN"}, {""}, {}})
        EXPECT_EQ(lang_of(code), "en");
    EXPECT_EQ(line_label("zh", "margin_top"), "上页边距");
    EXPECT_EQ(line_label("fr", "margin_top"), "Top margin");
    // An unknown key comes back as its own label instead of failing, and an unknown alignment word
    // below passes through in the same way. Only an absent alignment becomes the word for unknown.
    EXPECT_EQ(line_label("zh", "no_such_key"), "no_such_key");
    EXPECT_EQ(align_text("en", "justify"), "Justified");
    EXPECT_EQ(align_text("zh", "justify"), "两端对齐");
    EXPECT_EQ(align_text("zh", std::nullopt), "未知");
    EXPECT_EQ(align_text("zh", "Distributed"), "Distributed");
}

// A profile and target that agree on everything the blocks compare.
struct Paper {
    DocumentProfile prof;
    TargetProfile target;
    // The two sides agree without being identical: some target numbers are integers against
    // measured doubles, and the font name differs in case. The planner must treat these as equal,
    // or each case built on this paper would show extra lines. This is looser than `diff_line`,
    // which reports Arial against arial. The section count of 1 matters too, because page lines
    // are withheld from a paper without sections.
    Paper() {
        for (const char* side : {"top", "bottom", "left", "right"}) prof.margins[side] = 1.0;
        prof.font_family = "Times New Roman";
        prof.font_size_pt = 12.0;
        prof.line_spacing = 2.0;
        prof.body_alignment = "left";
        prof.first_line_indent_in = 0.5;
        prof.body_section_count = 1;
        target.page = mq::Map{{"margin_top_in", 1.0},  {"margin_bottom_in", 1},      {"margin_left_in", 1.0},
                              {"margin_right_in", 1.0}, {"font_family", "times new roman"}, {"font_size_pt", 12},
                              {"line_spacing", 2.0},    {"body_alignment", "left"}, {"first_line_indent_in", 0.5}};
    }
};

// One reference entry, so that the reference blocks have a list to plan for.
void with_entry(Paper& p) { p.prof.reference_entries = {"Smith, J. (2020). A study. Journal, 3, 1-10."}; }

TEST(ChangePlanner, NoReferenceEntriesPlanNoReferenceChange) {
    // The reference fix formats nothing without entries; listing its wishes
    // made a copy that a second fix wrote again, unchanged.
    Paper p;
    p.target.reference_hanging_indent_in = 0.5;
    p.target.reference_line_spacing = 2.0;
    p.target.reference_new_page = true;
    p.target.reference_heading_bold = true;
    p.target.reference_heading_centered = true;
    p.target.reference_numbered = true;
    // The wishes and their fix actions are both in place, so the missing entries are the only
    // thing that keeps the plan empty.
    std::vector<Finding> f;
    for (const char* dim : {"reference_hanging_indent", "reference_spacing", "reference_new_page", "reference_heading",
                            "reference_numbered"})
        f.push_back(fixable(dim));
    EXPECT_TRUE(compute_changes(p.prof, p.target, "en", &f).empty());
    with_entry(p);
    // One entry is enough to open the five blocks, one line each. The entry has no typed number
    // and its other reference measures are unset, so each wish differs from what was read.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f).size(), 5u);
}

TEST(ChangePlanner, ConformingPaperPlansNothingAndSplitsAlwaysShow) {
    Paper p;
    const std::vector<Finding> none;
    // No findings argument means an ungated comparison, and `none` means that every gated block is
    // shut. The plan is empty both ways, for different reasons.
    EXPECT_TRUE(compute_changes(p.prof, p.target).empty());
    EXPECT_TRUE(compute_changes(p.prof, p.target, "zh", &none).empty());
    p.prof.soft_break_splits = 3;
    // The split count is shown although the findings list is empty, so this line is not gated by a
    // fix action.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &none),
              ChangeLines{"Glued paragraphs split: 3 (Shift+Enter line breaks become real paragraphs)"});
}

TEST(ChangePlanner, FixActionsGateEachBlock) {
    Paper p;
    // These differ from the target in three places. The target keeps 1.0 as a double and 12 as an
    // integer, hence "1.0\"" and "12pt" in the lines below.
    p.prof.margins["top"] = 1.25;
    p.prof.font_family = "Calibri";
    p.prof.font_size_pt = 11.0;
    // Ungated: every difference.
    EXPECT_EQ(compute_changes(p.prof, p.target),
              (ChangeLines{"Top margin: 1.25\" → 1.0\"", "Body font: Calibri → times new roman",
                           "Font size: 11.0pt → 12pt"}));
    // Only the dimensions of fix actions, a passing one included; a finding
    // without an action opens nothing.
    std::vector<Finding> f{fixable("font_size", Severity::pass), Finding{.dimension = "margins", .severity = Severity::warn, .message = "Margins"}};
    // The top margin still differs, but its finding has no action, and the font has no finding at
    // all. Only the size line remains, although its own finding passed.
    EXPECT_EQ(compute_changes(p.prof, p.target, "zh", &f), ChangeLines{"正文字号：11.0pt → 12pt"});
}

TEST(ChangePlanner, OwnLineShapesInBothLanguages) {
    struct Case {
        std::string dim;
        // Applied to a fresh agreeing `Paper`, so each row has to introduce its whole difference
        // itself and cannot lean on an earlier row.
        std::function<void(Paper&)> set;
        std::string en, zh;
    };
    const Case cases[] = {
        {"alignment", [](Paper& p) { p.prof.body_alignment.reset(); p.target.page.set("body_alignment", "justify"); },
         "Body alignment: unknown → Justified", "正文对齐: 未知 → 两端对齐"},
        {"columns", [](Paper& p) { p.target.columns = 2; }, "Column layout: 1 → 2", "栏数: 1 → 2"},
        {"paper_size", [](Paper& p) { p.target.paper_size = "Letter"; }, "Paper size: unknown → Letter",
         "纸张大小: 未知 → Letter"},
        {"page_number",
         [](Paper& p) {
             // The line needs both where the number is now and its alignment there. A wrong part
             // of the page and a wrong alignment are told in one line, not two.
             p.target.page_number_position = "top-right";
             p.prof.page_number_present = true;
             p.prof.page_number_in = "footer";
             p.prof.page_number_alignment = "center";
         },
         "Page number: footer (center) → top-right of the header", "页码位置: 页脚 (center) → 页眉右上"},
        {"abstract_indent",
         [](Paper& p) { p.prof.abstract_first_line_indent_in = 0.5; p.target.abstract_first_line_indent_in = 0.0; },
         "Abstract first-line indent: 0.5″ → 0″", "摘要首行缩进: 0.5″ → 0″"},
        {"abstract_new_page", [](Paper& p) { p.prof.abstract_new_page = false; p.target.abstract_new_page = true; },
         "Abstract on new page: same page → new page", "摘要另起一页：接排 → 另起一页"},
        {"caption_size", [](Paper& p) { p.prof.caption_font_size_pt = 11.98; p.target.caption_font_size_pt = 12.0; },
         "Caption font size: 11.98 → 12 pt", "图表标题字号: 11.98 → 12 pt"},
        {"caption_space_before",
         [](Paper& p) { p.prof.caption_space_before_pt = 0.2; p.target.caption_space_before_pt = 0.0; },
         "Caption space before: 0.2 pt → 0 pt", "图表标题段前间距: 0.2 pt → 0 pt"},
        {"table_lines",
         [](Paper& p) {
             // Five tables are measured and three are marked three-line, so the line counts the
             // other two: "2 of 5".
             p.target.table_lines = "three_line";
             p.prof.table_line_states.resize(5);
             p.prof.table_line_states[0].three_line = p.prof.table_line_states[1].three_line = true;
             p.prof.table_line_states[2].three_line = true;
         },
         "Table rules (three-line): 2 of 5 table(s) not three-line → three lines only (top / under header / bottom)",
         "表格线（三线表）: 2/5 张表不是三线表 → 只留顶线/表头线/底线"},
        {"block_quote",
         [](Paper& p) {
             // Four candidates are quotes: one with no indent read, then 0, 0.5 and 0.6 inches.
             // The first two count, giving 2. The 0.5 and 0.6 ones are already indented far
             // enough, and the last candidate, at 0 but not a quote, is passed over. The target
             // sets no indent in this row, yet the line names 0.5.
             for (std::optional<double> in : {std::optional<double>(), {0.0}, {0.5}, {0.6}})
                 p.prof.block_quote_candidates.push_back({.left_indent_in = in, .has_quote = true});
             p.prof.block_quote_candidates.push_back({.left_indent_in = 0.0, .has_quote = false});
         },
         "Block quotation: indent 0.5\" (2 paragraph(s))", "块引用：2 处缩进 0.5″"},
        {"reference_hanging_indent", [](Paper& p) { with_entry(p); p.target.reference_hanging_indent_in = 0.5; },
         "Reference hanging indent: unrecognized → 0.5\"", "参考文献悬挂缩进: 未识别 → 0.5\""},
        {"reference_spacing", [](Paper& p) { with_entry(p); p.target.reference_line_spacing = 2.0; },
         "Reference entry line spacing: set to 2.0x", "参考文献条目行距：将设为 2.0x"},
        {"reference_new_page", [](Paper& p) { with_entry(p); p.prof.reference_new_page = true; p.target.reference_new_page = false; },
         "References on new page: new page → same page", "参考文献另起一页：另起一页 → 接排"},
        {"reference_heading", [](Paper& p) { with_entry(p); p.target.reference_heading_bold = true; p.target.reference_heading_centered = true; },
         "Reference heading format: bold, centered", "参考文献标题格式：加粗、居中"},
        {"title_page",
         [](Paper& p) {
             // Three differences share one line, in the order alignment, weight, size. Bold is set
             // on the paper and refused by the target, which reads "not bold" and not as a pair of
             // values.
             p.prof.title_page_detected = true;
             p.prof.tp_title_alignment = "left";
             p.prof.tp_title_bold = true;
             p.prof.doc_title_size_pt = 16.0;
             p.target.title_page_title_centered = true;
             p.target.title_page_title_bold = false;
             p.target.title_page_title_size_pt = 12.0;
         },
         "Title page: Left → Center, not bold, title size 16 pt → 12 pt",
         "标题页：左对齐 → 居中，取消加粗，标题字号 16 pt → 12 pt"},
        {"text_new_page", [](Paper& p) { p.prof.text_break_before = false; p.target.text_new_page = true; },
         "Body starts on a new page: continues after abstract → new page", "正文另起一页: 摘要后接排 → 另起一页"},
    };
    for (const Case& c : cases) {
        Paper p;
        c.set(p);
        // Only the row's own action is given, so the expected list also proves that the setter
        // opened no second block.
        const std::vector<Finding> f{fixable(c.dim)};
        EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f), ChangeLines{c.en}) << c.dim;
        EXPECT_EQ(compute_changes(p.prof, p.target, "zh", &f), ChangeLines{c.zh}) << c.dim;
        // The row must give no line when only another dimension has an action. "columns" serves as
        // that other dimension, except in the columns row itself, where "margins" takes its place.
        // Neither adds a line of its own, since the paper agrees on margins and the other rows set
        // no target columns.
        const std::vector<Finding> other{fixable("columns" == c.dim ? "margins" : "columns")};
        EXPECT_TRUE(compute_changes(p.prof, p.target, "en", &other).empty()) << c.dim;
    }
}

// The title page is compared with what its fix writes: the target's values,
// completed from a baseline style guide's title-page rule.
TEST(ChangePlanner, TitlePageTakesTheBaselineGuidesRule) {
    // The target sets no title-page value of its own in these rows. With "APA-Student" the
    // expected alignment and weight therefore come from the guide, while "Other" and an absent key
    // supply nothing to compare with.
    const std::pair<std::optional<std::string>, ChangeLines> cases[] = {
        {"APA-Student", {"Title page: Left → Center, bold, author lines Left → Center"}},
        {"Other", {}},
        {std::nullopt, {}},
    };
    for (const auto& [key, lines] : cases) {
        Paper p;
        p.target.spec_key = key;
        p.prof.title_page_detected = true;
        p.prof.tp_title_alignment = "left";
        p.prof.tp_title_bold = false;
        // The author lines are measured apart from the title, and their change is appended to the
        // same line.
        p.prof.tp_author_alignment = "left";
        const std::vector<Finding> f{fixable("title_page")};
        EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f), lines) << key.value_or("none");
    }
}

// The page writers work on section properties: a paper without any gets no
// page line, whatever its measures and the target say.
TEST(ChangePlanner, PageLinesNeedSectionProperties) {
    Paper p;
    // Without measured margins the four sides each become a "set to" line. With header distance,
    // columns, paper size and page number that makes 4 + 4 = 8 lines.
    p.prof.margins.clear();
    p.target.page.set("header_distance_in", 0.5);
    p.target.columns = 2;
    p.target.paper_size = "Letter";
    p.target.page_number_position = "top-right";
    const std::vector<Finding> f{fixable("margins"), fixable("header_distance"), fixable("columns"),
                                 fixable("paper_size"), fixable("page_number")};
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f).size(), 8u);
    // The target and the actions stay as they were, so only the section count closes the page
    // lines.
    p.prof.body_section_count = 0;
    EXPECT_TRUE(compute_changes(p.prof, p.target, "en", &f).empty());
    // Sections the reader saw, none of them covering a block (the body all
    // in a content control): the writers still change them.
    p.prof.columns = 1;
    // The count is still 0, but a measured column number shows that the reader met a section, and
    // the same 8 lines return. The gate must therefore not rest on the count alone.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f).size(), 8u);
}

// The running head and the page number are planned side by side: whether
// the running head's own PAGE field leaves the page-number writer anything
// to do is for the fix made in memory to tell (see the driver's preview).
TEST(ChangePlanner, RunningHeadAndPageNumberSideBySide) {
    const std::string head = "Running head written into the header: \"SHORT\" (derived from your own title / name "
                             "line; body text untouched)";
    struct Case {
        // `rh` is the running-head text handed to the planner, which does not work it out itself.
        // When it is empty, no running-head line appears even though the action is present.
        std::string position, rh;
        bool present;
        ChangeLines lines;
    };
    const Case cases[] = {
        {"top-right", "SHORT", false, {head, "Page number: unknown → top-right of the header"}},
        {"top-right", "", false, {"Page number: unknown → top-right of the header"}},
        {"bottom-center", "SHORT", false, {head, "Page number: unknown → bottom-center of the footer"}},
        {"top-right", "SHORT", true, {head, "Page number: footer (center) → top-right of the header"}},
    };
    for (const Case& c : cases) {
        Paper p;
        p.target.page_number_position = c.position;
        // Without this the current position is unknown, and the line says so instead of naming the
        // footer.
        if (c.present) {
            p.prof.page_number_present = true;
            p.prof.page_number_in = "footer";
            p.prof.page_number_alignment = "center";
        }
        // Both actions are given in each row, and the running head is expected first whatever
        // order the page positions suggest.
        const std::vector<Finding> f{fixable("running_head"), fixable("page_number")};
        EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f, c.rh), c.lines) << c.position << " " << c.rh;
    }
}

TEST(ChangePlanner, ReferenceNumberingCountsWhatTheFixChanges) {
    Paper p;
    p.target.reference_numbered = true;
    p.target.reference_style = "IEEE";
    // "1.Smith" becomes "[1] Smith" and so needs no new number, and "[4]Ng"
    // is numbered already: only "D" and "E" get a number.
    p.prof.reference_entries = {"1. A", "(2) B", "[3] C", "1.Smith", "[4]Ng", "D", "  ", "E"};
    // One flag per entry, in the same order, telling whether Word numbers it. The blank entry has
    // its flag too, so the two lists must keep the same length.
    p.prof.reference_entries_numbered = {false, false, false, false, false, false, false, false};
    const std::vector<Finding> f{fixable("reference_numbered")};
    // The three changed markers are those of "1. A", "(2) B" and "1.Smith"; the message says "1."
    // for the bracketed "(2)" as well. "[3] C" and "[4]Ng" already have the wanted form, and the
    // blank entry is not counted as unnumbered.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f),
              (ChangeLines{"Reference numbering: change 3 list marker(s) from \"1.\" to \"[n]\" (IEEE; entry text untouched)",
                           "Reference numbering: add [n] sequential code to 2 unnumbered entries (IEEE)"}));
    // An entry Word numbers among typed ones: a list in two forms is left
    // as it is.
    p.prof.reference_entries_numbered.back() = true;
    // The flag is set on "E", the last entry, and the mix with typed numbers withholds both lines,
    // including the marker change that was planned just before.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f), ChangeLines{});
    // Under a guide that numbers none, the numbers go where the text cites
    // none, and stay where it does.
    p.target.reference_numbered = false;
    p.target.reference_style = "APA";
    // The same list is not held back here. Five entries begin with a typed number, counting both
    // the bracketed and the unspaced ones, and "E" has Word's numbering. Typed and automatic
    // numbers are removed in different ways, so each gets a line.
    EXPECT_EQ(compute_changes(p.prof, p.target, "zh", &f),
              (ChangeLines{"参考文献编号：去掉 5 条条目开头的序号（APA 不加编号；条目正文不动）",
                           "参考文献编号：取消 1 条条目的 Word 自动编号（APA 不加编号；悬挂缩进写在每条条目上）"}));
    // Once the text cites by number, removing the numbers would leave those citations pointing at
    // nothing, so both lines go.
    p.prof.reference_number_citations = 3;
    EXPECT_EQ(compute_changes(p.prof, p.target, "zh", &f), ChangeLines{});
}

TEST(ChangePlanner, RewriteCountNeedsAReportedProblem) {
    Paper p;
    p.target.reference_style = "IEEE";
    p.target.reference_rewrite = true;
    // The first entry is in author-year form and the second already has initials first and a
    // quoted title, so the count is 1, not 2.
    p.prof.reference_entries = {"Smith, J. A. (2020). A study of things. Journal of Stuff, 3(2), 1-10.",
                                "J. Smith, \"Done,\" vol. 3, 2020."};
    EXPECT_TRUE(compute_changes(p.prof, p.target).empty());
    // The finding has severity info and no fix action. Being reported is enough here, unlike the
    // blocks that open only on an action.
    const std::vector<Finding> f{Finding{.dimension = "reference", .severity = Severity::info, .message = "References"}};
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &f),
              ChangeLines{"Reference entry format: rewrite 1 entry into IEEE style (initials, quoted title, vol./no./pp., year)"});
}

// A run-in level's line names the end mark the fix adds; a level deeper
// than the rules is listed against the deepest rule, as the fix sets it.
TEST(ChangePlanner, HeadingLinesNameTheEndMarkAndTheDeeperLevels) {
    Paper p;
    p.prof.heading_formats[1].bold = false;
    p.prof.heading_formats[2].bold = false;
    p.prof.heading_formats[3].bold = false;
    // Rules exist for levels 1 and 2 only, while the paper has samples for levels 1 to 3. Level 3
    // takes the level 2 rule, including its end mark, and level 1, which is not run-in, mentions
    // none.
    p.target.heading_formats[1] = mq::Map{{"bold", true}};
    p.target.heading_formats[2] = mq::Map{{"bold", true}, {"run_in", true}, {"run_in_sep", ":"}};
    EXPECT_EQ(heading_change_lines(p.prof, p.target, "en"),
              (std::vector<std::string>{"Level 1 heading: bold",
                                        "Level 2 heading: bold, adds the end mark \":\" where missing",
                                        "Level 3 heading: bold, adds the end mark \":\" where missing"}));
    // The scope names level 3, for which the target has no rule of its own, so the scope filters
    // the paper's levels and not the target's rules.
    EXPECT_EQ(heading_change_lines(p.prof, p.target, "zh", std::set<int>{3}),
              std::vector<std::string>{"第 3 级标题：加粗，缺少时加句末标点 \":\""});
    // One rule stands in for no other level.
    Paper one;
    one.prof = p.prof;
    // Levels 2 and 3 still differ from this rule, but they get no line.
    one.target.heading_formats[1] = mq::Map{{"bold", true}};
    EXPECT_EQ(heading_change_lines(one.prof, one.target, "en"), std::vector<std::string>{"Level 1 heading: bold"});
}

TEST(ChangePlanner, HeadingLinesFollowTheScopeAndTheFixersRules) {
    Paper p;
    // The sample's alignment is left unset, and the line still reads "Left → Center": an unread
    // heading alignment counts as left.
    HeadingFormatSample& l1 = p.prof.heading_formats[1];
    l1.font_family = "Calibri";
    l1.size_pt = 14.0;
    HeadingFormatSample& l2 = p.prof.heading_formats[2];
    l2.bold = true;
    l2.space_before_pt = 0.0;
    p.target.heading_formats[1] = mq::Map{{"alignment", "center"}, {"bold", true}, {"font_family", "Times New Roman"},
                                          {"size_pt", 12.0}};
    // Level 2 is already bold, so only italic and the spacing are listed. The measured 0 before
    // the heading is a real value and prints as "0pt", not as missing.
    p.target.heading_formats[2] = mq::Map{{"bold", true}, {"italic", true}, {"space_before_pt", 12.0}};
    // A bold rule against a sample that sets no weight is a change: the fix
    // writes the explicit bold.
    EXPECT_EQ(heading_change_lines(p.prof, p.target, "en"),
              (std::vector<std::string>{"Level 1 heading: Calibri → Times New Roman, 14pt → 12pt, Left → Center, bold",
                                        "Level 2 heading: italic, space before 0pt → 12pt"}));
    EXPECT_EQ(heading_change_lines(p.prof, p.target, "zh", std::set<int>{2}),
              std::vector<std::string>{"第 2 级标题：斜体，段前 0pt → 12pt"});
    // The planner lists them only on a reported heading problem, at its levels.
    std::vector<Finding> pass{fixable("heading", Severity::pass, {1, 2})};
    // The passing finding has an action with both levels, which would open most other blocks.
    // Headings need a severity other than pass.
    EXPECT_TRUE(compute_changes(p.prof, p.target, "en", &pass).empty());
    std::vector<Finding> warn{fixable("heading", Severity::warn, {2})};
    // Level 1 differs too, but the action names only level 2.
    EXPECT_EQ(compute_changes(p.prof, p.target, "en", &warn),
              ChangeLines{"Level 2 heading: italic, space before 0pt → 12pt"});
    // Without findings the other blocks list each difference, yet headings stay silent because no
    // problem has been reported.
    EXPECT_TRUE(compute_changes(p.prof, p.target).empty());
}

}  // namespace
}  // namespace mq::engine::fixer
