/*
 * Judges paragraphs by their trimmed text, and in one case by the style name, to tell whether a
 * paper names an abstract or an author note and which paragraphs carry its keywords. The scan goes
 * over the whole paper and sets two flags. The keywords functions instead work on indices into the
 * paragraph list: one finds the keywords line within a block, another builds on it to return the
 * block without that line. Nothing is kept between calls apart from the compiled patterns.
 */
#include "engine/locators/front_matter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::locators {

namespace {

constexpr std::size_t SHORT_PARAGRAPH_MAX_CHARS = 40;
constexpr std::array<std::string_view, 2> ABSTRACT_CUES = {"abstract", "摘要"};
constexpr std::array<std::string_view, 2> AUTHOR_NOTE_CUES = {"author note", "作者注"};

// Matched against lower-cased text, so no flags.
const LazyRegex ABSTRACT_START_RE{R"(^(?:abstract|摘\s*要)\b)"};
// Besides the English labels and 关键词, the keywords labels of an abstract
// in another language ("Palabras clave", "Mots-clés", "关键字").
const LazyRegex KEYWORDS_LINE_RE{R"(^\s*(?:key\s*words?|关键词|palabras\s*clave|palavras[\s-]*chave|mots[\s-]*cl[ée]s|schl[üu]sselw[öo]rter|parole\s*chiave|ключевые\s*слова|关键字|關鍵字)\s*[:：])", RegexFlag::ignorecase};
const LazyRegex KEYWORDS_LABEL_RE{
    R"(^(?:key\s*words?|index\s*terms|关键词|關鍵詞|palabras\s*clave|palavras[\s-]*chave|mots[\s-]*cl[ée]s|schl[üu]sselw[öo]rter|parole\s*chiave|ключевые\s*слова|关键字|關鍵字)\s*[:：]?$)", RegexFlag::ignorecase};

// The cues are lower case and compared as they stand, so `s` has to be lower-cased by the caller.
template <std::size_t N>
bool contains_any(std::string_view s, const std::array<std::string_view, N>& cues) {
    for (std::string_view c : cues)
        if (text::contains(s, c)) return true;
    return false;
}

template <std::size_t N>
bool starts_with_any(std::string_view s, const std::array<std::string_view, N>& cues) {
    for (std::string_view c : cues)
        if (text::startswith(s, c)) return true;
    return false;
}

// A missing style or name gives no match, while a style called "Abstract Text" is lowered first
// and does match.
bool style_names_abstract(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        if (!style) return false;
        return text::contains(text::lower(style->name().value_or("")), "abstract");
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

FrontMatterLabels scan_front_matter(const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> lowered;
    lowered.reserve(paras.size());
    for (const docx::Paragraph& para : paras) lowered.push_back(text::lower(text::strip(para.text())));
    return scan_front_matter(paras, lowered);
}

FrontMatterLabels scan_front_matter(const std::vector<docx::Paragraph>& paras,
                                    const std::vector<std::string>& lowered) {
    FrontMatterLabels out;
    // Stops at the shorter of the two lists, so a short `lowered` ends the scan early instead of
    // being read past its end.
    for (std::size_t i = 0; i < paras.size() && i < lowered.size(); ++i) {
        const docx::Paragraph& para = paras[i];
        const std::string& t = lowered[i];
        // Comes before the style test, so an empty paragraph in an abstract style does not set the
        // flag.
        if (t.empty()) continue;
        const bool is_short = text::length(t) <= SHORT_PARAGRAPH_MAX_CHARS;
        // The opening pattern is asked only of a text that opens with its
        // first word.
        const bool opens_abstract = (text::startswith(t, "abstract") || text::startswith(t, "\u6458")) &&
                                    ABSTRACT_START_RE->match(t).has_value();  // 摘
        // The style is looked up last, when the text alone has not settled it.
        if ((is_short && contains_any(t, ABSTRACT_CUES)) || opens_abstract ||
            starts_with_any(t, ABSTRACT_CUES) || style_names_abstract(para))
            out.has_abstract = true;
        if (is_short && contains_any(t, AUTHOR_NOTE_CUES)) out.has_author_note = true;
    }
    return out;
}

bool is_keywords_line(const docx::Paragraph& para) {
    if (!para) return false;
    std::string t = text::strip(para.text());
    if (t.empty() || text::length(t) > KEYWORDS_LINE_MAX_CHARS) return false;
    return KEYWORDS_LINE_RE->match(t).has_value();
}

bool is_keywords_label_text(std::string_view trimmed) { return KEYWORDS_LABEL_RE->match(trimmed).has_value(); }

std::vector<int> keywords_line_of(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body) {
    const auto n = static_cast<long long>(paras.size());
    for (std::size_t k = 0; k < body.size(); ++k) {
        const int i = body[k];
        if (i < 0 || i >= n) continue;
        const docx::Paragraph& para = paras[static_cast<std::size_t>(i)];
        if (is_keywords_line(para)) return {i};
        // The terms are the next entry of `body`, not the next paragraph of the paper. With `body`
        // {4, 5, 6}, "Keywords" at 5 and "sleep, memory" at 6, the result is {5, 6}; a bare label
        // that ends the block gives nothing.
        if (k + 1 < body.size() && is_keywords_label_text(text::strip(para.text())) && body[k + 1] < n)
            return {i, body[k + 1]};
    }
    return {};
}

std::vector<int> abstract_body_style_indices(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body) {
    std::vector<int> kept;
    const auto n = static_cast<long long>(paras.size());
    const std::vector<int> keywords = keywords_line_of(paras, body);
    // The search above stops at its first find, so the second test also drops later keywords
    // lines, such as one in another language.
    for (int i : body)
        if (i >= 0 && i < n && std::find(keywords.begin(), keywords.end(), i) == keywords.end() &&
            !is_keywords_line(paras[static_cast<std::size_t>(i)]))
            kept.push_back(i);
    if (!kept.empty()) return kept;
    // Indices outside `paras` come back here too, so callers still need their own range check.
    return body;
}

}  // namespace mq::engine::locators
