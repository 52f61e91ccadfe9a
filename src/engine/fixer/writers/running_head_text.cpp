/*
 * Derives running-head text by reading the document. The style's kind picks between the surname
 * and the short title, which comes from the detected title page or else from the first paragraph
 * with text. Failing to locate the title leads to that fallback instead of reaching the caller.
 */
#include "engine/fixer/writers/running_head_text.h"

#include <exception>

#include "core/text.h"
#include "engine/fixer/writers/mla_surname.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

namespace {

// Ends of a cut short title that are dropped: space , ; : - – —
constexpr std::string_view CUT_END_CHARS = " ,;:-\u2013\u2014";

std::optional<structure::TitlePageLocation> title_page_of(const docx::Document& doc) {
    try {
        return structure::detect_title_page(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string short_title_from_doc(const docx::Document& doc, std::optional<int> max_chars) {
    const auto location = title_page_of(doc);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::string title;
    if (location) {
        try {
            // An index outside the list, a negative one included because the cast makes it huge,
            // makes at() throw, so the title stays empty and the search below runs.
            title = text::strip(paras.at(static_cast<std::size_t>(location->title)).text());
        } catch (const std::exception&) {
            title.clear();
        }
    }
    if (title.empty()) {
        for (const docx::Paragraph& p : paras) {
            title = text::strip(p.text());
            if (!title.empty()) break;
        }
    }
    if (title.empty()) return {};

    const std::string upper = text::join(text::split(text::upper(title)), " ");
    if (!max_chars || *max_chars <= 0 || text::length(upper) <= static_cast<std::size_t>(*max_chars)) return upper;
    std::string piece = text::head(upper, static_cast<std::size_t>(*max_chars));
    // With a limit of 9, "SLEEP - A STUDY" is cut to "SLEEP - A", then to "SLEEP -" here, and the
    // strip leaves "SLEEP".
    if (const auto space = piece.rfind(' '); space != std::string::npos) piece.resize(space);
    return text::strip(piece, CUT_END_CHARS);
}

bool is_chinese_name(const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens)
        for (std::size_t pos = 0; pos < token.size();) {
            // decode_next moves pos past the character it reads, which is why the loop has no
            // increment.
            const char32_t cp = text::decode_next(token, pos);
            if (cp >= 0x4E00 && cp <= 0x9FFF) return true;
        }
    return false;
}

std::string running_head_text(const docx::Document& doc, const specs::StyleSpec& spec) {
    const std::string kind = spec.running_head_kind.empty() ? "apa" : spec.running_head_kind;
    return kind == "mla" ? mla_surname_from_doc(doc) : short_title_from_doc(doc, spec.running_head_max_chars);
}

}  // namespace mq::engine::fixer
