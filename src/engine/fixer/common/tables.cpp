/*
 * Holds the lookup tables that need a definition of their own and the functions that search them.
 * The set of matter titles is derived once at startup from the formatting module's list, and
 * names_formattable_matter_title tests a text against it, with a cheap length check ahead of the
 * normalising. Alignment words and change-line labels are found by a linear scan with exact
 * comparison, and an unknown word or key gives an absent result, not an error.
 */
#include "engine/fixer/common/tables.h"

#include <algorithm>

#include "core/text.h"

#include "engine/formatting/heading_levels.h"
#include "engine/formatting/structural_map.h"

namespace mq::engine::fixer {
namespace {

// The result holds views, not copies, so the characters behind MATTER_TITLES must live as long as
// the set built from them.
std::set<std::string_view> formattable_matter_titles() {
    // These are compared as whole strings with titles already in normalised form, which is why
    // "abstractpage" has no space. An entry written here with a space or a capital would exclude
    // nothing.
    constexpr std::array<std::string_view, 5> kept_out{"abstract", "abstractpage", "keywords", "摘要", "关键词"};
    std::set<std::string_view> titles;
    for (std::string_view t : formatting::MATTER_TITLES)
        if (std::find(kept_out.begin(), kept_out.end(), t) == kept_out.end()) titles.insert(t);
    return titles;
}

}  // namespace

std::optional<docx::Align> align_enum(std::string_view word) noexcept {
    // The word is the one used in specs, not the XML value: "justify" gives Align::Both, while
    // "both" itself is absent from the table and gives nullopt.
    for (const auto& e : ALIGN_ENUM)
        if (e.word == word) return e.align;
    return std::nullopt;
}

// Filled during static initialisation, whose order between source files is not fixed, so the
// initialiser of a global in another file must not read it.
const std::set<std::string_view> FORMATTABLE_MATTER_TITLES = formattable_matter_titles();

bool names_formattable_matter_title(std::string_view text) {
    // Normalising keeps every character but white space and colons (and
    // lower-casing makes none fewer): a text with more of them than the
    // longest title has is no title.
    static const std::size_t longest = [] {
        std::size_t most = 0;
        for (std::string_view t : FORMATTABLE_MATTER_TITLES) most = std::max(most, text::length(t));
        return most;
    }();
    std::size_t kept = 0, pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Both branches have to move pos forward, or the loop would not end: an ASCII byte by one,
        // a longer UTF-8 sequence through decode_next. The parameter named text does not hide the
        // namespace here, because lookup before :: ignores variables.
        const char32_t c = byte < 0x80 ? (++pos, static_cast<char32_t>(byte)) : text::decode_next(text, pos);
        // The increment stands last so that it runs just for characters that count: "Works Cited:"
        // has 12 characters but reaches 10. The scan stops at the first character over the limit,
        // so a long body paragraph is rejected without being read to its end.
        if (!text::isspace(c) && c != U':' && c != U'\uFF1A' && ++kept > longest) return false;
    }
    // Passing the length check proves nothing by itself; a short text still has to match a title
    // exactly after normalising.
    return FORMATTABLE_MATTER_TITLES.contains(formatting::norm_matter_title(text));
}

// The size is repeated in the header's declaration, so a new row means raising both numbers. Too
// many rows do not compile; too few leave rows with an empty key at the end, which a lookup of ""
// would then match.
const std::array<DimLabel, 57> DIM_LABELS{{
    {"margin_top", {"Top margin", "上页边距"}},
    {"margin_bottom", {"Bottom margin", "下页边距"}},
    {"margin_left", {"Left margin", "左页边距"}},
    {"margin_right", {"Right margin", "右页边距"}},
    {"font_family", {"Body font", "正文字体"}},
    {"font_size", {"Font size", "正文字号"}},
    {"line_spacing", {"Line spacing", "行距"}},
    {"body_alignment", {"Body alignment", "正文对齐"}},
    {"first_line_indent", {"First-line indent", "正文首行缩进"}},
    {"space_before", {"Space before paragraph", "段前间距"}},
    {"space_after", {"Space after paragraph", "段后间距"}},
    {"header_distance", {"Header distance from top", "页眉距页顶"}},
    {"columns", {"Column layout", "栏数"}},
    {"paper_size", {"Paper size", "纸张大小"}},
    {"page_number", {"Page number", "页码位置"}},
    {"font_size_by_font", {"Body size for this font", "正文字号（按字体）"}},
    {"abstract_indent", {"Abstract first-line indent", "摘要首行缩进"}},
    {"abstract_new_page", {"Abstract on new page", "摘要另起一页"}},
    {"abstract_space_before", {"Abstract space before", "摘要段前间距"}},
    {"abstract_space_after", {"Abstract space after", "摘要段后间距"}},
    {"abstract_heading", {"Abstract heading", "摘要标题格式"}},
    {"keywords", {"Keywords line", "关键词行格式"}},
    {"caption_size", {"Caption font size", "图表标题字号"}},
    {"template_boilerplate", {"Template guidance text", "模板指导文字残留"}},
    {"caption_spacing", {"Caption line spacing", "图表标题行距"}},
    {"caption_space_before", {"Caption space before", "图表标题段前间距"}},
    {"caption_space_after", {"Caption space after", "图表标题段后间距"}},
    {"table_space_before", {"Table cell space before", "表格内段落段前间距"}},
    {"table_space_after", {"Table cell space after", "表格内段落段后间距"}},
    {"table_gap", {"Spacing between tables and the text", "表格与正文的间距"}},
    {"table_lines", {"Table rules (three-line)", "表格线（三线表）"}},
    {"equation_alignment", {"Equation alignment", "公式对齐"}},
    {"equation_number_position", {"Equation numbering", "公式编号位置"}},
    {"equation_size", {"Equation font size", "公式字号"}},
    {"equation_space_before", {"Space before equations", "公式段前间距"}},
    {"equation_space_after", {"Space after equations", "公式段后间距"}},
    {"equation_line_spacing", {"Equation line spacing", "公式行距"}},
    {"equation_font", {"Equation font", "公式字体"}},
    {"toc_heading_space_before", {"Contents heading space before", "目录标题段前间距"}},
    {"toc_heading_space_after", {"Contents heading space after", "目录标题段后间距"}},
    {"title_page", {"Title page", "标题页"}},
    {"block_quote", {"Block quotation", "块引用"}},
    {"title_page_new_page", {"Title page on its own page", "题名页独立成页"}},
    {"title_page_layout", {"Title page position and spacing", "题名页标题位置与段距"}},
    {"text_new_page", {"Body starts on a new page", "正文另起一页"}},
    {"ref_hanging", {"Reference hanging indent", "参考文献悬挂缩进"}},
    {"ref_numbering", {"Reference numbering", "参考文献编号"}},
    {"heading_lvl", {"Level %s heading", "第 %s 级标题"}},
    {"section_headings", {"Section headings (References, Acknowledgment, Appendix)", "章节标题（参考文献、致谢、附录）"}},
    {"ref_font", {"Reference entry font", "参考文献条目字体"}},
    {"ref_size", {"Reference entry font size", "参考文献条目字号"}},
    {"ref_spacing", {"Reference entry line spacing", "参考文献条目行距"}},
    {"ref_space_before", {"Reference entry space before", "参考文献条目段前"}},
    {"ref_space_after", {"Reference entry space after", "参考文献条目段后"}},
    {"ref_new_page", {"References on new page", "参考文献另起一页"}},
    {"ref_heading", {"Reference heading format", "参考文献标题格式"}},
    {"ref_entry", {"Reference entry format", "参考文献条目格式"}},
}};

// The returned view points into string literals and so stays valid for the whole run. A language
// other than "zh" gets English: "columns" with "fr" gives "Column layout". For "heading_lvl" the
// %s comes back unfilled, and the caller has to put the level in.
std::optional<std::string_view> dim_label(std::string_view key, std::string_view lang) noexcept {
    for (const auto& d : DIM_LABELS)
        if (d.key == key) return d.label.in(lang);
    return std::nullopt;
}

}  // namespace mq::engine::fixer
