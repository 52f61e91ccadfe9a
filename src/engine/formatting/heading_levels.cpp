#include "engine/formatting/heading_levels.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

const LazyRegex INTEGER_SHAPE{R"(^\s*[+-]?\d+\s*$)"};

// One w:outlineLvl/@w:val read as a decimal integer. `integer` is false when
// the text is none; `level` is value + 1 for the values 0 to 8, and nullopt
// for every other integer, those beyond int64 included.
struct OutlineValue {
    bool integer = false;
    std::optional<int> level;
};

OutlineValue read_outline_value(const std::optional<std::string>& val) {
    if (!val) return {};
    if (auto n = parse_int_any_script(*val)) {
        if (*n >= 0 && *n <= 8) return {true, static_cast<int>(*n) + 1};
        return {true, std::nullopt};
    }
    if (INTEGER_SHAPE->match(*val)) return {true, std::nullopt};
    return {};
}

std::optional<std::string> outline_val(const docx::Element& ppr) {
    return ppr.child(docx::w("outlineLvl")).attr(docx::w("val"));
}

// The value of the first run of decimal digits (any script) in `s`, capped
// at 10 so that a long run cannot overflow; nullopt when there is none.
std::optional<int> first_digit_run(std::string_view s) {
    std::size_t pos = 0;
    std::optional<int> value;
    while (pos < s.size()) {
        const int d = digit_value(text::decode_next(s, pos));
        if (d < 0) {
            if (value) break;
            continue;
        }
        value = std::min(10, value.value_or(0) * 10 + d);
    }
    return value;
}

// The keyword lists in the normalised form of the names they are tested
// against, made once.
template <std::size_t N>
std::vector<std::string> normalized_keys(const std::string_view (&keys)[N]) {
    std::vector<std::string> out;
    for (std::string_view k : keys)
        if (std::string n = normalize_style_name(k); !n.empty()) out.push_back(std::move(n));
    return out;
}

const std::vector<std::string>& title_style_keys() {
    static const std::vector<std::string> keys = normalized_keys(TITLE_STYLE_KEYWORDS);
    return keys;
}

const std::vector<std::string>& doc_title_style_keys() {
    static const std::vector<std::string> keys = normalized_keys(DOC_TITLE_STYLE_KEYS);
    return keys;
}

bool begins_with_any(std::string_view norm, const std::vector<std::string>& keys) {
    for (const std::string& k : keys)
        if (text::startswith(norm, k)) return true;
    return false;
}

std::optional<int> level_of_name(std::string_view name) {
    const std::string norm = normalize_style_name(name);
    for (std::string_view word : HEADING_KEYWORDS) {
        if (!text::startswith(norm, word)) continue;
        auto n = first_digit_run(std::string_view(norm).substr(word.size()));
        if (n && *n >= 1 && *n <= 9) return n;
    }
    if (begins_with_any(norm, title_style_keys())) return 1;
    return std::nullopt;
}

}  // namespace

std::string normalize_style_name(std::string_view name) {
    std::string out;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const char32_t cp = text::decode_next(name, pos);
        if (!text::isspace(cp)) text::append_utf8(out, cp);
    }
    return text::lower(out);
}

std::optional<int> heading_level_from_name(std::optional<std::string_view> name) {
    if (!name || name->empty()) return std::nullopt;
    // A document has a few dozen style names and asks about them for every
    // paragraph: each name's answer is worked out once per thread.
    thread_local std::unordered_map<std::string, std::optional<int>> known;
    if (auto it = known.find(std::string(*name)); it != known.end()) return it->second;
    if (known.size() > 4096) known.clear();
    const std::optional<int> level = level_of_name(*name);
    known.emplace(std::string(*name), level);
    return level;
}

bool is_doc_title_style_name(std::optional<std::string_view> name) {
    if (!name || name->empty()) return false;
    return begins_with_any(normalize_style_name(*name), doc_title_style_keys());
}

bool in_doc_title_style(const docx::Paragraph& para) {
    // Asked of every paragraph by each reading of the lists and the drawn
    // levels; it reads the style alone.
    thread_local docx::NodeMemo<bool> memo;
    try {
        return detail::recall_for_chain(memo, para, [&] {
            const std::optional<docx::Style> style = detail::paragraph_style(para);
            return is_doc_title_style_name(style ? style->name() : std::nullopt);
        });
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

std::optional<int> outline_level_of(const std::optional<docx::Style>& style) {
    try {
        if (!style) return std::nullopt;
        return read_outline_value(outline_val(style->ppr())).level;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<int> style_outline_level(const docx::Paragraph& para) {
    try {
        return outline_level_of(detail::paragraph_style(para));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// A number or a label in brackets standing alone: "(1)", "[3]", "12", "2.1".
// A code-chunk label or an equation number set in a heading style.
const LazyRegex LABEL_ONLY{R"(^(?:\([^\s()\[\]]{1,24}\)|\[[^\s()\[\]]{1,24}\]|\d+(?:\.\d+)*\.?)$)"};

}  // namespace

bool is_label_only(std::string_view text) { return LABEL_ONLY->match(text).has_value(); }

namespace {

bool is_label_only_paragraph(const docx::Paragraph& para) {
    try {
        return is_label_only(text::strip(para.text()));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<int> compute_heading_level(const docx::Paragraph& para) {
    // Only a label, however the style names it: no heading.
    if (is_label_only_paragraph(para)) return std::nullopt;
    auto style = detail::paragraph_style(para);
    const std::optional<std::string> name = style ? style->name() : std::nullopt;
    if (auto level = heading_level_from_name(name)) return level;
    try {
        // An integer on the paragraph decides, body text (9) included.
        if (OutlineValue own = read_outline_value(outline_val(para.ppr())); own.integer) return own.level;
    } catch (const std::exception&) {
    }
    // The style found above, not looked up again.
    return outline_level_of(style);
}

}  // namespace

std::optional<int> heading_level(const docx::Paragraph& para) {
    // Asked of every paragraph by several steps of a read and of the fix:
    // the answer is remembered while the style sheet and the paragraph's
    // tree stay as they are, but for the writers' edits of formatting, page
    // setup and comment marks (docx::format_edit). It reads the style name
    // and outline levels alone.
    thread_local docx::NodeMemo<std::optional<int>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para, docx::format_edit::all),
                                   [&] { return compute_heading_level(para); });
}

bool is_heading(const docx::Paragraph& para) { return heading_level(para).has_value() || is_pseudo_heading(para); }

bool is_long_heading_styled(const docx::Paragraph& para) {
    try {
        return text::length(text::strip(para.text())) > LONG_HEADING_CHARS && heading_level(para).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Of a long paragraph in a heading style, the runs it opens with that are
// set bold or italic by their own formatting, before text set in neither.
std::size_t emphasised_opening_runs(const docx::Paragraph& para) {
    const auto emphasised = [](const docx::Run& r) {
        return r.font().bold().value_or(false) || r.font().italic().value_or(false);
    };
    const std::vector<docx::Run> runs = para.runs();
    std::size_t opening = 0, chars = 0;  // the runs the heading takes, and its length
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string t = runs[i].text();
        if (text::strip(t).empty()) continue;  // blanks go with what surrounds them
        if (emphasised(runs[i])) {
            chars += text::length(t);
            opening = i + 1;
            continue;
        }
        // The first plain text: the heading, if any, ends before it.
        return chars <= LONG_HEADING_CHARS ? opening : 0;
    }
    return 0;
}

// Marks a run-in heading's words close with.
bool ends_run_in_heading(std::string_view words) {
    std::size_t pos = 0;
    char32_t last = 0;
    while (pos < words.size()) last = text::decode_next(words, pos);
    return std::u32string_view(U".:\uFF1A?!\u2014\u2013\u3002\uFF0E\u2026").find(last) != std::u32string_view::npos;
}

// Of a paragraph in a heading style, the runs before the first run with text
// whose own formatting switches off the bold or italic the style gives, when
// the words before it close with a heading's mark: the heading's look comes
// from the style, and its text is set apart by that switch.
std::size_t switched_off_opening_runs(const docx::Paragraph& para) {
    if (!heading_level(para)) return 0;
    const bool style_bold = style_chain_bool(para, OnOffProp::Bold).value_or(false);
    const bool style_italic = style_chain_bool(para, OnOffProp::Italic).value_or(false);
    if (!style_bold && !style_italic) return 0;
    const std::vector<docx::Run> runs = para.runs();
    std::string words;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string t = runs[i].text();
        if (text::strip(t).empty()) {
            words += t;
            continue;
        }
        const bool switches_off = (style_bold && runs[i].font().bold() == false) ||
                                  (style_italic && runs[i].font().italic() == false);
        if (switches_off) {
            const std::string heading = text::strip(words);
            const bool closed = !heading.empty() && text::length(heading) <= LONG_HEADING_CHARS &&
                                ends_run_in_heading(heading);
            return closed ? i : 0;
        }
        words += t;
    }
    return 0;
}

// The marks that close a run-in heading before its sentence.
constexpr std::u32string_view RUN_IN_END_MARKS = U".:\uFF1A?!";
// The most characters a run-in heading's words hold.
constexpr std::size_t RUN_IN_HEADING_CHARS = 120;
// The least words of the sentence a run-in heading opens.
constexpr int RUN_IN_SENTENCE_WORDS = 4;

// The paragraph's text after the heading's mark reads as a sentence: some
// words closed by a sentence's end.
bool reads_as_sentence(std::string_view rest) {
    const std::string t = text::rstrip(text::strip(rest), "\"'\u201D\u2019)]");
    if (text::count_words(t) < RUN_IN_SENTENCE_WORDS) return false;
    std::size_t pos = 0;
    char32_t last = 0;
    while (pos < t.size()) last = text::decode_next(t, pos);
    return std::u32string_view(U".?!\u2026\u3002\uFF1F\uFF01").find(last) != std::u32string_view::npos;
}

}  // namespace

std::optional<std::size_t> run_in_heading_end(const docx::Paragraph& para) {
    try {
        if (!heading_level(para)) return std::nullopt;
        const std::string t = para.text();
        for (std::size_t pos = 0; pos < t.size();) {
            const char32_t c = text::decode_next(t, pos);
            if (RUN_IN_END_MARKS.find(c) == std::u32string_view::npos) continue;
            // A mark inside a word or a number ("e.g", "2.1") closes nothing.
            std::size_t next = pos;
            if (next < t.size() && !text::isspace(text::decode_next(t, next))) continue;
            const std::string heading = text::strip(std::string_view(t).substr(0, pos));
            if (text::length(heading) > RUN_IN_HEADING_CHARS) return std::nullopt;
            if (text::count_letters(heading) < 2) continue;
            if (!reads_as_sentence(std::string_view(t).substr(pos))) return std::nullopt;
            return pos;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::size_t run_in_heading_runs(const docx::Paragraph& para) {
    try {
        if (is_long_heading_styled(para))
            if (const std::size_t n = emphasised_opening_runs(para)) return n;
        if (const std::size_t n = switched_off_opening_runs(para)) return n;
        // The heading's mark ends a run: the runs up to it are the heading.
        if (const std::optional<std::size_t> end = run_in_heading_end(para)) {
            const std::vector<docx::Run> runs = para.runs();
            std::size_t held = 0;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                held += runs[i].text().size();
                if (held == *end) return i + 1;
                if (held > *end) {
                    // Blanks after the mark in its run go with the heading.
                    const std::string t = runs[i].text();
                    return text::strip(t.substr(t.size() - (held - *end))).empty() ? i + 1 : 0;
                }
            }
        }
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool is_text_in_heading_style(const docx::Paragraph& para) {
    try {
        return is_long_heading_styled(para) || switched_off_opening_runs(para) > 0 ||
               run_in_heading_end(para).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
const LazyRegex APPENDIX_ALONE{
    R"(^(?:(?i:appendix)|附录)(?:\s*[A-Z0-9]{1,3})?\s*(?:[:：.–—-]\s*(?:\S[^.?!]*)?)?$)"};
}  // namespace

bool names_an_appendix_alone(std::string_view text) {
    const std::string t = text::strip(text);
    return !t.empty() && text::length(t) <= 80 && APPENDIX_ALONE->match(t).has_value();
}

bool names_an_appendix(std::string_view text) {
    const std::string norm = norm_matter_title(text);
    return (norm.rfind("appendix", 0) == 0 && norm != "appendices") || norm.rfind("附录", 0) == 0;
}

std::string norm_matter_title(std::string_view t) {
    std::string s = text::rstrip(text::lower(text::strip(t)), ":：");
    std::erase(s, ' ');
    return s;
}

}  // namespace mq::engine::formatting
