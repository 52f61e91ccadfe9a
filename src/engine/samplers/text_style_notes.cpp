// Citation-range, name-suffix and equation-number-style notes.
#include "engine/samplers/text_style_notes.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::samplers {

namespace {

const LazyRegex citation_range_re{CITATION_RANGE_RE};
const LazyRegex suffix_comma_re{SUFFIX_COMMA_RE};

const Regex& eq_style_re(std::size_t k) {
    static const std::array<Regex, std::size(EQ_NUM_STYLE_RES)> compiled = [] {
        return std::array<Regex, std::size(EQ_NUM_STYLE_RES)>{
            Regex(EQ_NUM_STYLE_RES[0].pattern), Regex(EQ_NUM_STYLE_RES[1].pattern),
            Regex(EQ_NUM_STYLE_RES[2].pattern), Regex(EQ_NUM_STYLE_RES[3].pattern),
            Regex(EQ_NUM_STYLE_RES[4].pattern)};
    }();
    return compiled[k];
}

}  // namespace

void note(std::vector<TextStyleHit>& bucket, int i, std::string_view text, std::size_t limit) {
    std::string t = text::strip(text);
    if (t.empty()) return;
    bucket.push_back({i, text::cut(t, limit)});
}

TextStyleNotes sample_text_style_notes(const docx::Document& doc) {
    TextStyleNotes out;
    std::set<std::string> styles_seen;  // std::string orders by byte, that is by code point
    std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (std::size_t i = 0; i < paras.size(); ++i) {
        std::string t = text::strip(paras[i].text());
        if (t.empty()) continue;
        int idx = static_cast<int>(i);
        for (const Match& mt : citation_range_re->finditer(t))
            note(out.citation_range_en_dash, idx, mt.str());
        for (const Match& mt : suffix_comma_re->finditer(t)) note(out.suffix_name_comma, idx, mt.str());
        if (t.find('(') == std::string::npos) continue;
        for (std::size_t k = 0; k < std::size(EQ_NUM_STYLE_RES); ++k) {
            if (eq_style_re(k).search(t)) {
                styles_seen.insert(std::string(EQ_NUM_STYLE_RES[k].name));
                break;
            }
        }
    }
    out.equation_number_styles.assign(styles_seen.begin(), styles_seen.end());
    return out;
}

}  // namespace mq::engine::samplers
