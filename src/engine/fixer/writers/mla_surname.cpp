#include "engine/fixer/writers/mla_surname.h"

#include <exception>

#include "core/regex.h"
#include "core/text.h"
#include "engine/fixer/writers/running_head_text.h"
#include "engine/observations/mla_title.h"
#include "engine/formatting/effective.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

namespace {

const LazyRegex PARENTHESISED{R"(\([^)]*\))"};
const LazyRegex AUTHOR_LABEL{R"((?i)^\s*(?:(?:by|name|author)\s*[:：]|(?:姓名|作者)\s*(?:[:：]|\s))\s*)"};
const LazyRegex NOT_A_NAME{R"([:：])"};
const LazyRegex NOT_NAME_CHAR{R"([^\p{L}\p{Nl}\p{M}'’\-\s])"};
// A line that reads as a date: "二〇二二年六月", "2024年5月12日", "2022년 6월",
// "12 May 2024", "May 12, 2024", "Spring 2024" is no name.
const LazyRegex DATE_LINE{
    R"((?i)^\s*(?:)"
    R"([\s\p{Nd}〇零一二三四五六七八九十百千两]+[年년])"
    R"((?:[\s\p{Nd}〇零一二三四五六七八九十]+[月월](?:[\s\p{Nd}〇零一二三四五六七八九十]+[日일号])?)?)"
    R"(|(?:\d{1,2}(?:st|nd|rd|th)?\s+)?)"
    R"((?:jan|feb|mar|apr|may|jun|jul|aug|sept?|oct|nov|dec|january|february|march|april|june|july|august|september)"
    R"(|october|november|december|spring|summer|autumn|fall|winter)\.?(?:\s+\d{1,2}(?:st|nd|rd|th)?)?,?\s+\d{4}\.?)"
    R"()\s*$)"};

}  // namespace

namespace {

// The words of a line, its label, parenthesised parts and marks gone, read
// as a name: at most four, each cased one capitalised.
bool reads_as_name(const std::string& cleaned) {
    const std::vector<std::string> words = text::split(cleaned);
    if (words.empty() || words.size() > 4) return false;
    for (const std::string& word : words) {
        std::size_t pos = 0;
        if (text::islower(text::decode_next(word, pos))) return false;
    }
    return true;
}

// The surname one line gives, or "". With `need_name`, only a line that
// reads as a name gives one.
std::string surname_of(const std::string& text, bool need_name = false) {
    for (const std::string& line : text::splitlines(text)) {
        std::string cleaned = PARENTHESISED->sub(" ", line);
        cleaned = AUTHOR_LABEL->sub("", text::strip(cleaned), 1);
        if (DATE_LINE->search(text::strip(cleaned))) continue;
        const bool colon = NOT_A_NAME->search(cleaned).has_value();
        cleaned = text::strip(NOT_NAME_CHAR->sub(" ", cleaned));
        const std::vector<std::string> tokens = text::split(cleaned);
        if (tokens.empty()) continue;
        if (need_name && (colon || !reads_as_name(cleaned))) return {};
        return is_chinese_name(tokens) ? text::join(tokens, "") : tokens.back();
    }
    return {};
}

// True when, after paragraph `first`, short flush-left lines lead to the
// paper's title as the MLA reading finds it: the heading block and the title
// under it.
bool centred_title_follows(const docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                           std::size_t first) {
    const observations::MlaTitleSample title =
        observations::sample_mla_title(doc, observations::JustifiedLines::block);
    if (!title.certain || !title.index) return false;
    const auto at = static_cast<std::size_t>(*title.index);
    if (at <= first || at > paras.size()) return false;
    for (std::size_t i = first + 1; i < at; ++i)
        if (text::length(text::strip(paras[i].text())) > MLA_NAME_LINE_CHARS) return false;
    return true;
}

}  // namespace

std::string mla_surname_from_doc(const docx::Document& doc) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return {};
    }
    // An MLA paper opens with its heading block, the writer's name first:
    // a short line Word shows flush left, before a centred title. A short
    // justified line is drawn flush left too (Word stretches no last line),
    // so a paper whose body style is justified keeps its name line.
    try {
        for (std::size_t i = 0; i < paras.size(); ++i) {
            const std::string text = text::strip(paras[i].text());
            if (text.empty()) continue;
            const docx::Align align = formatting::effective_alignment(paras[i]);
            if (text::length(text) <= MLA_NAME_LINE_CHARS &&
                (align == docx::Align::Left || align == docx::Align::Both) && centred_title_follows(doc, paras, i))
                return surname_of(text);
            break;
        }
    } catch (const std::exception&) {
    }
    std::optional<structure::TitlePageLocation> location;
    try {
        location = structure::detect_title_page(doc);
    } catch (const std::exception&) {
        return {};
    }
    if (!location) return {};
    for (const int index : location->authors) {
        std::string text;
        try {
            text = paras.at(static_cast<std::size_t>(index)).text();
        } catch (const std::exception&) {
            continue;
        }
        // A title page's line under the title gives a surname only where it
        // reads as a name: a subtitle's or a heading's last word is none.
        if (std::string surname = surname_of(text, true); !surname.empty()) return surname;
    }
    return {};
}

}  // namespace mq::engine::fixer
