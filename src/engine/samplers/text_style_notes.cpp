// Citation-range, name-suffix and equation-number-style notes.
#include "engine/samplers/text_style_notes.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::samplers {

namespace {

// Collects text observations as hits or style names and leaves the text unchanged. One pass over
// the body paragraphs applies cheap character tests before the two regex searches, and note()
// trims and shortens what they find. Equation numbers take a separate path: they are filtered,
// checked against a minimum count and sorted into named styles.
const LazyRegex citation_range_re{CITATION_RANGE_RE};
const LazyRegex suffix_comma_re{SUFFIX_COMMA_RE};
// A year in parentheses, as a citation writes it: "(2019)".
const LazyRegex citation_year_re{R"(^\(\s*(?:1[5-9]|20)\d\d\s*\)$)"};

// `k` must be a valid index into EQ_NUM_STYLE_RES. The patterns are compiled once, on the first
// call, and written out one by one, so a row added to that table needs its own Regex here.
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

TextStyleNotes sample_text_style_notes(const docx::Document& doc, const std::vector<EquationSample>& equations) {
    TextStyleNotes out;
    std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (std::size_t i = 0; i < paras.size(); ++i) {
        std::string t = text::strip(paras[i].text());
        if (t.empty()) continue;
        // The index counts blank paragraphs too, so it stays the position in doc.paragraphs(),
        // from 0.
        int idx = static_cast<int>(i);
        // A range of citations opens with a bracket, and a suffix ("Sr",
        // "II", "III", "IV") follows a comma: text without them is passed
        // over unsearched.
        if (t.find('[') != std::string::npos)
            for (const Match& mt : citation_range_re->finditer(t))
                note(out.citation_range_en_dash, idx, mt.str());
        if (t.find(',') != std::string::npos &&
            (text::contains(t, "Sr") || text::contains(t, "II") || text::contains(t, "IV")))
            for (const Match& mt : suffix_comma_re->finditer(t)) note(out.suffix_name_comma, idx, mt.str());
    }
    out.equation_number_styles = equation_number_styles(equations);
    return out;
}

std::vector<std::string> equation_number_styles(const std::vector<EquationSample>& equations) {
    // Years from 1500 to 2099 are dropped before the minimum is tested, so "(1)" and "(2019)"
    // leave one number and no style is reported.
    std::vector<std::string> numbers;
    for (const EquationSample& e : equations)
        if (e.display && e.number_text && !citation_year_re->match(text::strip(*e.number_text)))
            numbers.push_back(text::strip(*e.number_text));
    if (numbers.size() < MIN_NUMBERED_EQUATIONS) return {};
    std::set<std::string> styles_seen;  // std::string orders by byte, that is by code point
    for (const std::string& t : numbers) {
        // Stopping at the first hit gives each number at most one style: "(1)", "(2a)" and "(3)"
        // yield "letter_suffix" and "plain". A number that fits no pattern adds no name, though it
        // counted towards the minimum.
        for (std::size_t k = 0; k < std::size(EQ_NUM_STYLE_RES); ++k) {
            if (eq_style_re(k).search(t)) {
                styles_seen.insert(std::string(EQ_NUM_STYLE_RES[k].name));
                break;
            }
        }
    }
    return {styles_seen.begin(), styles_seen.end()};
}

}  // namespace mq::engine::samplers
