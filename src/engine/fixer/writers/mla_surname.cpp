#include "engine/fixer/writers/mla_surname.h"

#include <exception>

#include "core/regex.h"
#include "core/text.h"
#include "engine/fixer/writers/running_head_text.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

namespace {

const LazyRegex PARENTHESISED{R"(\([^)]*\))"};
const LazyRegex AUTHOR_LABEL{R"((?i)^\s*(?:(?:by|name|author)\s*[:：]|(?:姓名|作者)\s*(?:[:：]|\s))\s*)"};
const LazyRegex NOT_NAME_CHAR{R"([^\p{L}\p{M}'’\-\s])"};

}  // namespace

std::string mla_surname_from_doc(const docx::Document& doc) {
    std::optional<structure::TitlePageLocation> location;
    try {
        location = structure::detect_title_page(doc);
    } catch (const std::exception&) {
        return {};
    }
    if (!location) return {};
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (const int index : location->authors) {
        std::string text;
        try {
            text = paras.at(static_cast<std::size_t>(index)).text();
        } catch (const std::exception&) {
            continue;
        }
        for (const std::string& line : text::splitlines(text)) {
            std::string cleaned = PARENTHESISED->sub(" ", line);
            cleaned = AUTHOR_LABEL->sub("", text::strip(cleaned), 1);
            cleaned = text::strip(NOT_NAME_CHAR->sub(" ", cleaned));
            const std::vector<std::string> tokens = text::split(cleaned);
            if (tokens.empty()) continue;
            return is_chinese_name(tokens) ? text::join(tokens, "") : tokens.back();
        }
    }
    return {};
}

}  // namespace mq::engine::fixer
