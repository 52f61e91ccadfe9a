// Tables and aliases shared by the fixer's functions: the driver, the
// per-dimension writers, the part fixers and the change planner. Created
// once, never changed; the patterns are compiled on first use and shared.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "docx/values.h"
#include "engine/specs/catalogue.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

// ---- shared by several parts of the fixer

// Alignment words to the layer's paragraph alignment; "justify" writes
// w:jc "both".
struct AlignEnum {
    std::string_view word;
    docx::Align align;
};
inline constexpr std::array<AlignEnum, 4> ALIGN_ENUM{{
    {"left", docx::Align::Left},
    {"center", docx::Align::Center},
    {"right", docx::Align::Right},
    {"justify", docx::Align::Both},
}};
// The ALIGN_ENUM value of `word`; absent for any other word (case counts).
std::optional<docx::Align> align_enum(std::string_view word) noexcept;

// The style guides' margin table itself, not a copy.
inline constexpr const auto& MARGIN_KEYS = specs::MARGIN_DIMS;

// A leading "(n)", "n." or "n)" list marker; the number is group 1 for the
// parenthesised form, group 2 otherwise.
inline const LazyRegex NUM_MARKER_PLAIN_RE{R"(^\s*(?:\(\s*(\d+)\s*\)|(\d+)\s*[.)])\s*)"};
// Any leading "[n]", "(n)", "n." or "n)" marker with the white space after it.
inline const LazyRegex NUM_MARKER_ANY_RE{R"(^\s*(?:\[\s*\d+\s*\]|\(\s*\d+\s*\)|\d+\s*[.)])\s*)"};

// The title-page locator, under the name the fixer's functions use.
using structure::detect_title_page;

// ---- the format writers

// Border widths of a three-line table, in eighths of a point: the top and
// bottom rules (1.5 pt) and the rule under the header row (0.75 pt).
inline constexpr int THICK_SZ = 12;
inline constexpr int THIN_SZ = 6;
// Children of w:tblPr / w:tcPr that the schema puts after the borders; a
// new borders element goes before the first of them that is present.
inline constexpr std::array<std::string_view, 6> TBLPR_AFTER_BORDERS{
    "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription"};
inline constexpr std::array<std::string_view, 7> TCPR_AFTER_BORDERS{
    "w:shd", "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"};

// ---- the part fixers

// A leading "[n]", "(n)", "n." or "n)" followed by one white-space character.
inline const LazyRegex LEADING_NUMBER_RE{R"(^\s*(?:\[\s*\d+\s*\]|\(\s*\d+\s*\)|\d+\s*[.)])\s)"};
// An APA entry: authors, year (optionally a range or second year), title, rest.
inline const LazyRegex APA_REF_RE{
    R"(^\s*(?P<authors>.+?)\s*\((?P<year>\d{4}(?:[-/]\d{1,4})?)\)\.\s*(?P<title>.+?)\.\s*(?P<rest>.+?)\s*\.?$)"};
// Lower-case titles that never get a section number.
inline constexpr std::array<std::string_view, 12> NON_NUMBERED_HEADINGS{
    "abstract",       "keywords",        "references",       "reference",
    "bibliography",   "works cited",     "acknowledgment",   "acknowledgments",
    "acknowledgement", "acknowledgements", "appendix",        "appendices"};
// The reader's normalised matter titles without the abstract and keywords
// titles: the front and back matter that heading formatting may treat as
// level-1 headings.
extern const std::set<std::string_view> FORMATTABLE_MATTER_TITLES;
// Whether `text`, in the form norm_matter_title gives, is one of them. A
// text longer than any of them, besides its white space and colons, is
// none, and is not normalised to find out.
bool names_formattable_matter_title(std::string_view text);
// The label of a keywords line, with an ASCII or a full-width colon.
inline const LazyRegex KEYWORDS_LABEL_RE{R"(^\s*(?:key\s*words?|关键词)\s*[:：])", RegexFlag::ignorecase};

// ---- the change planner: texts in English ("en") and Chinese ("zh")

struct LangText {
    std::string_view en;
    std::string_view zh;
    // The Chinese text for "zh", the English one for every other code.
    std::string_view in(std::string_view lang) const noexcept { return lang == "zh" ? zh : en; }
};

struct DimLabel {
    std::string_view key;
    LangText label;
};
// The labels of the change lines, the same 56 keys in both languages;
// "heading_lvl" takes the level in its %s.
extern const std::array<DimLabel, 57> DIM_LABELS;
// The label of `key` in `lang`; absent for a key the table lacks.
std::optional<std::string_view> dim_label(std::string_view key, std::string_view lang) noexcept;

struct AlignZh {
    std::string_view word;
    std::string_view zh;
};
inline constexpr std::array<AlignZh, 4> ALIGN_ZH{{
    {"left", "左对齐"},
    {"justify", "两端对齐"},
    {"center", "居中"},
    {"right", "右对齐"},
}};

struct PnLabel {
    std::string_view key;
    LangText label;
};
// Page-number places and kinds.
inline constexpr std::array<PnLabel, 7> PN_LABELS{{
    {"top-right", {"top-right of the header", "页眉右上"}},
    {"bottom-center", {"bottom-center of the footer", "页脚居中"}},
    {"bottom-right", {"bottom-right of the footer", "页脚右下"}},
    {"header", {"header", "页眉"}},
    {"footer", {"footer", "页脚"}},
    {"auto", {"automatic field", "自动域"}},
    {"typed", {"typed number", "手打数字"}},
}};

inline constexpr LangText UNREC{"unrecognized", "未识别"};
inline constexpr LangText UNKNOWN{"unknown", "未知"};
inline constexpr LangText NO_CHANGE{"This document already matches the target format — no changes needed.",
                                    "当前文档已符合目标格式，无需修正。"};
// The placeholders in braces are filled by name.
inline constexpr LangText TL_PREVIEW_CUR{"{bad} of {total} table(s) not three-line", "{bad}/{total} 张表不是三线表"};
inline constexpr LangText TL_PREVIEW_EXP{"three lines only (top / under header / bottom)", "只留顶线/表头线/底线"};
inline constexpr LangText SPLIT_PREVIEW{
    "Glued paragraphs split: {n} (Shift+Enter line breaks become real paragraphs)",
    "拆分粘连段落：{n} 处（Shift+Enter 软换行拆成真正的段落）"};
inline constexpr LangText RH_PREVIEW{
    "Running head written into the header: \"{t}\" (derived from your own title / name line; body text untouched)",
    "页眉写入 running head：「{t}」（取自您自己的标题/姓名行，正文一字不动）"};
inline constexpr LangText NOTES_TMPL{
    "Note: text inside tables ({n} paragraph(s)) is not modified; only body paragraph formatting is fixed this run.",
    "说明：表格内的文字（共 {n} 段）不会被修改；本遍仅修正正文段落格式。"};

}  // namespace mq::engine::fixer
