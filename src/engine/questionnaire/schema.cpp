/*
 * Holds the questionnaire's table of questions and the lookups over it. The table is built once,
 * on the first call of questionnaire_schema, and stays unchanged afterwards; the lookup by key and
 * the range map both read that one copy, so a row edited in build_schema reaches them all. Options
 * of three choice rows are drawn from constants defined elsewhere, while the others are written
 * out in their rows. The yes and no word tests stand apart from the table and expect text that the
 * caller has already trimmed and lower-cased.
 */
#include "engine/questionnaire/schema.h"

#include <algorithm>

#include "engine/profile/paper_size.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/catalogue.h"

namespace mq::engine {

namespace {

using mq::Value;
using Range = FieldRange;

// Makes owned strings out of a constant array of views, because a row's `options` is a vector of
// std::string. The array length is a template parameter, so lists of different sizes go through
// the same code and keep their order.
template <std::size_t N>
std::vector<std::string> texts(const std::array<std::string_view, N>& items) {
    // The iterator constructor builds each string in place from its view. That matters because
    // std::string converts from std::string_view only explicitly; a plain implicit conversion of
    // the elements would not compile.
    return std::vector<std::string>(items.begin(), items.end());
}

// PAPER_SIZES holds rows rather than bare names, so `texts` does not fit and the name is picked
// out row by row. The table's order becomes the order of the options, and a new row there becomes
// a new choice without an edit here.
std::vector<std::string> paper_size_names() {
    std::vector<std::string> out;
    for (const auto& row : PAPER_SIZES) out.emplace_back(row.name);
    return out;
}

// The `page_number_position` row takes its options from here, so a position added to
// PAGE_NUMBER_POSITIONS is offered without touching the schema row.
std::vector<std::string> position_names() { return texts(PAGE_NUMBER_POSITIONS); }

// Serves the `reference_style` row, whose starting value is REFERENCE_STYLE_CUSTOM.
// target_from_dict turns that value into no style at all, so a form left at its starting choice
// does not pull in the reference rules of a built-in style.
std::vector<std::string> reference_style_choices() { return texts(specs::REFERENCE_STYLE_CHOICES); }

using specs::REFERENCE_STYLE_CUSTOM;

// One row per entry: key, label, section, type, options, starting value,
// unit, range, help.
// clang-format off
std::vector<QuestionnaireField> build_schema() {
    // Rows are filled by position, in the member order of QuestionnaireField. Key, label and
    // section are all strings, so swapping two of them still compiles and only shows up at run
    // time. Numeric rows carry a range and the other types pass nullopt. Bounds follow the row's
    // type: `columns` uses the integers 1 and 4, `margin_top_in` the doubles 0.2 and 3.0. An empty
    // string as starting value means no answer, which lets a Tri row begin undecided, whereas the
    // one Bool row begins at false. Keys must stay unique, since lookups go by key alone.
    return {
        {"margin_top_in", "上页边距", "page", FieldType::Float, {}, Value(1.0), std::string("英寸"), Range{0.2, 3.0},
         "顶部页边距，单位英寸（1 英寸≈2.54 厘米）"},
        {"margin_bottom_in", "下页边距", "page", FieldType::Float, {}, Value(1.0), std::string("英寸"), Range{0.2, 3.0},
         "底部页边距"},
        {"margin_left_in", "左页边距", "page", FieldType::Float, {}, Value(1.0), std::string("英寸"), Range{0.2, 3.0},
         "左侧页边距（装订侧常更大）"},
        {"margin_right_in", "右页边距", "page", FieldType::Float, {}, Value(1.0), std::string("英寸"), Range{0.2, 3.0},
         "右侧页边距"},
        {"font_family", "正文字体", "page", FieldType::Str, {}, Value(std::string("Times New Roman")), std::string(), std::nullopt,
         "如 Times New Roman / Arial / Calibri"},
        {"font_size_pt", "正文字号", "page", FieldType::Float, {}, Value(12.0), std::string("磅"), Range{6.0, 72.0},
         "正文推荐 10–12 磅"},
        {"line_spacing", "行距", "page", FieldType::Float, {}, Value(2.0), std::string("倍"), Range{0.8, 4.0},
         "2.0=双倍，1.5=一倍半，1.0=单倍"},
        {"body_alignment", "正文对齐", "page", FieldType::Choice, {"left", "justify", "center", "right"}, Value(std::string("left")), std::string(), std::nullopt,
         "left=左对齐（APA/MLA 等），justify=两端对齐（IEEE 等）"},
        {"first_line_indent_in", "正文首行缩进", "page", FieldType::Float, {}, Value(0.5), std::string("英寸"), Range{0.0, 2.0},
         "常见 0.5 英寸；0 = 不缩进（IEEE）"},
        {"space_before_pt", "段前间距", "page", FieldType::Float, {}, Value(0.0), std::string("磅"), Range{0.0, 72.0},
         "常见 0 = 段间不留空行；学校模板若规定「段前 6 磅」按模板填"},
        {"space_after_pt", "段后间距", "page", FieldType::Float, {}, Value(0.0), std::string("磅"), Range{0.0, 72.0},
         "常见 0 = 段间不留空行，用首行缩进区分段落"},
        {"header_distance_in", "页眉距页顶", "page", FieldType::Float, {}, Value(std::string()), std::string("英寸"), Range{0.0, 3.0},
         "页眉上边缘到页面顶部的距离；多数格式不规定，留空即不检查（MLA 9 = 0.5）"},
        {"paper_size", "纸张大小", "page", FieldType::Choice, paper_size_names(), Value(std::string()), std::string(), std::nullopt,
         "Letter=8.5×11 英寸（北美）；A4=210×297 毫米（欧洲/中国）。留空即不检查"},
        {"page_number_position", "页码位置", "page", FieldType::Choice, position_names(), Value(std::string()), std::string(), std::nullopt,
         "top-right=页眉右上（APA/MLA）；bottom-center=页脚居中（中文论文常见）。留空即不检查"},
        {"title_page_title_centered", "标题页标题居中", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "论文大标题是否居中；APA/IEEE 要求居中，MLA 亦居中。留「—」= 不规定"},
        {"title_page_title_bold", "标题页标题加粗", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "APA/IEEE 要求标题加粗；MLA 明确不加粗。留「—」= 不规定"},
        {"title_page_author_centered", "标题页作者/单位居中", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "姓名、院系、单位那几行是否居中（APA/IEEE 居中，MLA 不居中）"},
        {"title_page_space_before_pt", "标题页标题段前", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "论文大标题上方的间距（磅）；留空=不规定。作者块与标题之间的距离用「标题段后」表达"},
        {"title_page_space_after_pt", "标题页标题段后", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "论文大标题下方的间距（磅，通常就是标题与作者块之间）；留空=不规定"},
        {"title_page_new_page", "题名页独立成页", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=题名页之后强制分页（APA 学生版要求）；否=明确允许接排；—=不规定"},
        {"title_page_zero_extra_spacing", "题名页元素间不留额外段距", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=作者/单位/课程/教师/日期各行之间段前段后清 0（APA 学生版要求）；否=明确不要求；—=不规定"},
        {"title_page_title_size_pt", "标题页标题字号", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{6.0, 120.0},
         "论文大标题的字号（磅）；留空=不规定，跟随模板批注 / 规范"},
        {"title_page_title_font", "标题页标题字体", "page", FieldType::Str, {}, Value(std::string("Times New Roman")), std::string(), std::nullopt,
         "论文大标题字体，如 Times New Roman / Arial / Calibri；留空=不规定"},
        {"columns", "栏数", "page", FieldType::Int, {}, Value(std::int64_t{1}), std::string(), Range{std::int64_t{1}, std::int64_t{4}},
         "1=单栏（多数格式）；2=双栏（IEEE 会议/期刊）"},
        {"table_lines", "表格线", "table", FieldType::Choice, {"three_line"}, Value(std::string()), std::string(), std::nullopt,
         "three_line=学术三线表（顶线/表头下线/底线，去掉四边竖线与内部横线）；留空=不检查"},
        {"table_space_before_pt", "表格内段落段前", "table", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "表格单元格里每个段落的段前间距；常见 0（表格内不留空行）；留空=不规定"},
        {"table_space_after_pt", "表格内段落段后", "table", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "表格单元格里每个段落的段后间距；常见 0；留空=不规定"},
        {"table_gap_pt", "表格与正文的间距", "table", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "表格上方/下方与文字之间应留的空隙；APA=24 磅（12pt 正文的一条双倍行距）；留空=不规定"},
        {"table_gap_min_pt", "表格间距硬下限", "table", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "低于此值才判定为不合格；APA=12 磅（官方样例实测 12 磅按此放行）；留空=只按推荐值判"},
        {"table_gap_ratio", "推荐值达成比例", "table", FieldType::Float, {}, Value(std::string()), std::nullopt, Range{0.0, 1.0},
         "实测达到推荐值的多少比例即算合格；APA=0.8（24 磅 × 0.8 = 19.2 磅）；留空=不判比例"},
        {"toc_heading_space_before_pt", "目录标题段前", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "「目录 / Contents」这一段的段前间距；留空=不规定"},
        {"toc_heading_space_after_pt", "目录标题段后", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "「目录 / Contents」这一段的段后间距；留空=不规定"},
        {"toc_entry_space_before_pt", "目录条目段前（仅提示）", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "目录条目之间的段前间距。⚠️ 只核对、不自动修改：目录条目由 Word 生成，要改请改「TOC 1…9」样式的段前段后"},
        {"toc_entry_space_after_pt", "目录条目段后（仅提示）", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "目录条目之间的段后间距。⚠️ 只核对、不自动修改（同上，请改 TOC 样式）"},
        {"heading_levels", "标题层级数", "heading", FieldType::Int, {}, Value(std::int64_t{0}), std::string("级"), Range{std::int64_t{0}, std::int64_t{9}},
         "0=不强制；APA 常 5 级，其余多为学校定"},
        {"reference_style", "参考文献格式", "reference", FieldType::Choice, reference_style_choices(), Value(std::string(REFERENCE_STYLE_CUSTOM)), std::string(), std::nullopt,
         "「按我校要求」=只按你填的条目细则执行；选 APA/MLA/IEEE 只核参考文献，不动页面与标题"},
        {"reference_hanging_indent_in", "参考文献悬挂缩进", "reference", FieldType::Float, {}, Value(0.5), std::string("英寸"), Range{0.0, 2.0},
         "悬挂缩进，常见 0.5 英寸；IEEE 为 0"},
        {"reference_numbered", "是否顺序编码", "reference", FieldType::Bool, {}, Value(false), std::string(), std::nullopt,
         "True=如 IEEE [1]；False=著者-出版年制"},
        {"reference_font_family", "条目字体", "reference", FieldType::Str, {}, Value(std::string()), std::string(), std::nullopt,
         "留空=跟随正文；学校常写「参考文献用宋体/Times New Roman」"},
        {"reference_size_pt", "条目字号", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{6.0, 72.0},
         "留空=跟随正文；五号≈10.5 磅，小四≈12 磅"},
        {"reference_line_spacing", "条目行距", "reference", FieldType::Float, {}, Value(std::string()), std::string("倍"), Range{0.8, 4.0},
         "留空=跟随正文；1.0=单倍（多数学校条目要求单倍）"},
        {"reference_space_before_pt", "条目段前", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "常见 0=条目之间不空行；留空=不规定"},
        {"reference_space_after_pt", "条目段后", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 72.0},
         "常见 0=条目之间不空行；留空=不规定"},
        {"reference_new_page", "参考文献另起一页", "reference", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "选「是」=标题前插分页；选「否」=明确不要求；留「—」=不规定"},
        {"reference_heading_bold", "参考文献标题加粗", "reference", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=粗体；否=明确不加粗（MLA 要求不加粗）；—=不规定"},
        {"reference_heading_centered", "参考文献标题居中", "reference", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=居中；否=明确左对齐（IEEE 左对齐）；—=不规定"},
        {"abstract_first_line_indent_in", "摘要首行缩进", "page", FieldType::Float, {}, Value(std::string()), std::string("英寸"), Range{0.0, 2.0},
         "摘要正文首行缩进；APA 摘要顶格=0（留空=不规定，跟随正文不检查）"},
        {"abstract_new_page", "摘要另起一页", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=摘要标题前插分页（APA 专业版要求）；否=明确不另起；—=不规定"},
        {"text_new_page", "正文另起一页", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=摘要之后正文另起一页（APA 要求）；否=明确允许摘要后接排；—=不规定"},
        {"abstract_heading_alignment", "摘要标题对齐", "page", FieldType::Choice, {"left", "center"}, Value(std::string()), std::string(), std::nullopt,
         "center=居中（APA §2.9）；left=左对齐（多数工科模板）；—=不规定"},
        {"abstract_heading_bold", "摘要标题加粗", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=「Abstract」这一行加粗（APA 要求）；否=明确不加粗；—=不规定"},
        {"abstract_heading_italic", "摘要标题斜体", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=「Abstract」这一行斜体（部分 IEEE 模板）；否=明确不斜体；—=不规定"},
        {"keywords_label_italic", "关键词标签斜体", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=只把「Keywords:」这个标签设成斜体，词条不斜体（APA 要求）；否=明确不斜体；—=不规定"},
        {"keywords_indent_in", "关键词行缩进", "page", FieldType::Float, {}, Value(std::string()), std::string("英寸"), Range{0.0, 2.0},
         "关键词行整行的首行缩进；APA=0.5（留空=不规定）"},
        {"abstract_space_before_pt", "摘要正文段前", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "摘要正文段上方的间距（磅）；留空=不规定"},
        {"abstract_space_after_pt", "摘要正文段后", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "摘要正文段下方的间距（磅）；留空=不规定"},
        {"abstract_font_size_pt", "摘要正文字号", "page", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{6.0, 120.0},
         "摘要正文字号（磅）；留空=不规定，跟随模板批注 / 规范"},
        {"abstract_bold", "摘要正文加粗", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=摘要正文加粗；否=明确不加粗；—=不规定（模板批注未提 bold 时按不加粗理解）"},
        {"abstract_alignment", "摘要正文对齐", "page", FieldType::Choice, {"left", "justify", "center", "right"}, Value(std::string()), std::string(), std::nullopt,
         "摘要正文对齐方式；留空=不规定（跟随模板批注 / 规范）"},
        {"running_head_required", "要求页眉 Running Head", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=要求页眉有 running head（短标题/姓氏）；APA 专业版要求、MLA 要求姓氏+页码；—=不规定"},
        {"page_number_include_author_name", "页码含作者姓氏", "page", FieldType::Tri, {}, Value(std::string()), std::string(), std::nullopt,
         "是=页码旁须带作者姓氏（MLA 的「Smith 1」形态）；—=不规定"},
        {"caption_font_size_pt", "图表标题字号", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{6.0, 72.0},
         "图表标题（Caption）字号；留空=跟随正文。APA 表题常与正文同号或小一号"},
        {"caption_line_spacing", "图表标题行距", "reference", FieldType::Float, {}, Value(std::string()), std::string("倍"), Range{0.8, 4.0},
         "图表标题行距；留空=跟随正文"},
        {"caption_space_before_pt", "图表标题段前", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "图表标题段上方的间距（磅）；留空=不规定"},
        {"caption_space_after_pt", "图表标题段后", "reference", FieldType::Float, {}, Value(std::string()), std::string("磅"), Range{0.0, 200.0},
         "图表标题段下方的间距（磅）；留空=不规定"},
        {"caption_position_table", "表题位置", "reference", FieldType::Choice, {"top", "bottom"}, Value(std::string()), std::string(), std::nullopt,
         "表题在表格上方(top)还是下方(bottom)；APA/IEEE 表题在上。留空=不检查"},
        {"caption_position_figure", "图题位置", "reference", FieldType::Choice, {"top", "bottom"}, Value(std::string()), std::string(), std::nullopt,
         "图题在图上方(top)还是下方(bottom)；APA/IEEE 图题在下。留空=不检查"},
        {"equation_alignment", "公式对齐", "equation", FieldType::Choice, {"center", "left"}, Value(std::string()), std::string(), std::nullopt,
         "center=公式在本栏内居中（多数学校要求）；left=左对齐；留空=不检查"},
        {"equation_number_position", "公式编号", "equation", FieldType::Choice, {"right", "none"}, Value(std::string()), std::string(), std::nullopt,
         "right=编号加括号、与右边界齐平；none=不编号；留空=不检查"},
        {"equation_size_pt", "公式字号", "equation", FieldType::Float, {}, Value(std::string()), std::string("pt"), Range{4.0, 72.0},
         "公式里的数学符号字号（常与正文同字号）；留空=不检查"},
        {"equation_line_spacing", "公式行距", "equation", FieldType::Float, {}, Value(std::string()), std::string("倍"), Range{0.8, 3.0},
         "公式所在段落的行距倍数；留空=不检查"},
        {"equation_space_before_pt", "公式段前", "equation", FieldType::Float, {}, Value(std::string()), std::string("pt"), Range{0.0, 200.0},
         "公式段段前间距（多数要求 0）；留空=不检查"},
        {"equation_space_after_pt", "公式段后", "equation", FieldType::Float, {}, Value(std::string()), std::string("pt"), Range{0.0, 200.0},
         "公式段段后间距（多数要求 0）；留空=不检查"},
        {"equation_font_family", "公式字体", "equation", FieldType::Str, {}, Value(std::string()), std::string(), std::nullopt,
         "公式内数学符号的字体（如 Cambria Math）。⚠️ 只提示、绝不自动替换：在 Word 里换数学字体可能让符号渲染成空框。留空=不检查；学校要求时填字体名，修正后请在 Word 里手动设置（公式工具→转换）"},
    };
}
// clang-format on

}  // namespace

// Maps a type to its lower-case name. The results are string literals, so the returned view stays
// valid for the whole run and callers need not copy it.
std::string_view field_type_name(FieldType type) noexcept {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when FieldType grows. A new enumerator needs its own case, otherwise it would be
    // reported as "str".
    switch (type) {
        case FieldType::Float:
            return "float";
        case FieldType::Int:
            return "int";
        case FieldType::Str:
            return "str";
        case FieldType::Bool:
            return "bool";
        case FieldType::Tri:
            return "tri";
        case FieldType::Choice:
            return "choice";
    }
    // Reached only by a value outside the cases above, for instance an integer cast to FieldType.
    // It falls back to "str", matching the default type of a QuestionnaireField, and keeps the
    // function from running off its end.
    return "str";
}

// Gives every caller the same vector by const reference. Its order is the form order, so moving a
// row in build_schema also moves it in the form and in field_ranges. Pointers and references to
// its rows stay usable after the call, because the vector is never changed once built.
const std::vector<QuestionnaireField>& questionnaire_schema() {
    // A function-local static is initialised on first use, and the language guarantees that this
    // happens once even when several threads call at the same time. It also means that a call made
    // during another file's static initialisation finds a finished table instead of an empty one.
    static const std::vector<QuestionnaireField> schema = build_schema();
    return schema;
}

// Scans the rows in order and returns the first exact match. The comparison is case-sensitive and
// does no trimming, so "columns" finds the row with range 1 to 4 and "Columns" finds nothing. The
// pointer refers to the shared table: the caller must not delete it and may keep it.
const QuestionnaireField* find_schema_field(std::string_view key) {
    for (const auto& field : questionnaire_schema())
        if (field.key == key) return &field;
    // An unknown key is an ordinary outcome, so callers have to test the result before using it.
    // "heading_formats" ends here, for example, because per-level heading rules have no row in the
    // table.
    return nullptr;
}

// Derives its rows from the schema, so a changed range is edited in one place only.
// "margin_top_in" maps to 0.2 and 3.0, while "font_family" has no entry because its row has no
// range. A key missing here therefore means either no range or no such question; find_schema_field
// tells the two apart.
const OrderedMap<std::string, FieldRange>& field_ranges() {
    // The lambda is called on the spot, which lets the map be filled step by step and still be
    // const afterwards. It runs once, on the first call, and builds the schema first if nobody has
    // asked for it yet.
    static const OrderedMap<std::string, FieldRange> ranges = [] {
        OrderedMap<std::string, FieldRange> out;
        // The test asks whether a range is present, not whether its bounds are non-zero, so
        // `heading_levels` with 0 to 9 is kept. Key and range are copied, leaving the map
        // independent of the schema rows.
        for (const auto& field : questionnaire_schema())
            if (field.range) out[field.key] = *field.range;
        return out;
    }();
    return ranges;
}

// Tests a whole word, not a prefix. The caller must trim and lower-case first: "yes" matches,
// while "Yes" and "yes " do not. A false result does not mean no; words such as "maybe", "1.0" or
// an empty text are in neither list, so a caller that needs a definite answer has to ask
// is_no_word as well.
bool is_yes_word(std::string_view lowered) noexcept {
    return std::find(YES_WORDS.begin(), YES_WORDS.end(), lowered) != YES_WORDS.end();
}

// The counterpart of is_yes_word, with the same demand for trimmed, lower-case text. The two lists
// share no word, so the order in which a caller asks does not change the outcome. "none" is not a
// no word: it matches neither test, which keeps a missing requirement apart from an explicit
// refusal such as "no" or "0".
bool is_no_word(std::string_view lowered) noexcept {
    return std::find(NO_WORDS.begin(), NO_WORDS.end(), lowered) != NO_WORDS.end();
}

}  // namespace mq::engine
