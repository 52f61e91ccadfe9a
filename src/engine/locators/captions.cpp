#include "engine/locators/captions.h"

#include <exception>
#include <string>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "docx/node_memo.h"

namespace mq::engine::locators {

namespace {

const LazyRegex CAPTION_PREFIX_RE{R"(^(?:table|figure|fig\.|tab\.|表|图)\s*(?=[0-9a-z]*\d)[0-9a-z]+\b)",
                                  RegexFlag::ignorecase};
const LazyRegex CAPTION_MENTION_RE{
    R"(^\s*(?:table|figure|fig\.|tab\.|表|图)\s*\d+\s*(?:below|above|shows?|lists?|presents?|summari[sz]es?|reports?|displays?|provides?|illustrates?|contains?|gives?)\b)",
    RegexFlag::ignorecase};

std::string style_name_lower(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        return style ? text::lower(style->name().value_or("")) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

namespace {

bool compute_is_caption(const docx::Paragraph& para) {
    const std::string name = style_name_lower(para);
    for (std::string_view k : CAPTION_STYLE_KEYWORDS)
        if (text::contains(name, k)) return true;
    const std::string t = text::strip(para.text());
    if (t.empty()) return false;
    if (!CAPTION_PREFIX_RE->match(t)) return false;
    return !CAPTION_MENTION_RE->match(t);
}

}  // namespace

bool is_caption_paragraph(const docx::Paragraph& para) {
    // Several steps of a read and of the fix ask it of every paragraph. It
    // reads the style name and the text alone, so no edit of formatting,
    // page setup or comment marks loses it.
    thread_local docx::NodeMemo<bool> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para, docx::format_edit::all),
                                   [&] { return compute_is_caption(para); });
}

std::optional<double> most_common_caption_line_spacing(const std::vector<std::optional<double>>& spacings) {
    Tally<double> tally;
    for (const auto& s : spacings)
        if (s) tally.add(round_to(*s, 2));
    return tally.most_common();
}

}  // namespace mq::engine::locators
