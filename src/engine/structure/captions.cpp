// Caption sampling.
#include "engine/structure/captions.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/captions.h"

namespace mq::engine::structure {

using docx::w;

namespace {

// A caption's label set off by a comma: "Figure 1, Results", "Table 2,",
// "Figure , Results" where the number is a field.
const LazyRegex COMMA_LABEL_RE{R"(^(?:figure|fig\.|table|tab\.)\s*(?:\d+(?:[.\-]\d+)*|[ivxlc]+)?\s*,)",
                               RegexFlag::ignorecase};
constexpr std::size_t LABEL_TEXT_CAP = 60;

// The text the caption draws: every w:t of it, the numbers of its simple
// fields ("Figure <SEQ>1</SEQ>, ...") included, deleted text left out.
std::string drawn_text(const docx::Paragraph& para) {
    std::string out;
    for (const docx::Element& t : para.element().descendants(w("t"))) {
        bool deleted = false;
        for (docx::Element up = t.parent(); up && up != para.element(); up = up.parent())
            if (up.is(w("del"))) deleted = true;
        if (!deleted) out += t.text().value_or("");
    }
    return text::strip(out);
}

// A paragraph with no text and no picture: a picture's paragraph stands
// between a table and the caption under the picture, which is the
// picture's, not the table's.
bool empty_p(const docx::Element& el) {
    if (!el.is(w("p")) || !text::strip(docx::paragraph_text(el)).empty()) return false;
    for (std::string_view drawn : {"drawing", "pict", "object"})
        if (!el.descendants(w(drawn)).empty()) return false;
    return true;
}

std::vector<std::string> table_positions(const docx::Document& doc) {
    std::vector<std::string> positions;
    const std::vector<docx::Element> children = doc.body().children();
    const auto n = static_cast<std::ptrdiff_t>(children.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!children[i].is(w("p"))) continue;
        const docx::Paragraph para(children[i], &doc.main_part());
        if (!locators::is_caption_paragraph(para) || locators::is_caption_note(para)) continue;
        std::ptrdiff_t j = i - 1;
        while (j >= 0 && empty_p(children[j])) --j;
        bool prev_tbl = j >= 0 && children[j].is(w("tbl"));
        std::ptrdiff_t k = i + 1;
        while (k < n && empty_p(children[k])) ++k;
        bool next_tbl = k < n && children[k].is(w("tbl"));
        if (prev_tbl && !next_tbl) positions.emplace_back("bottom");
        if (next_tbl && !prev_tbl) positions.emplace_back("top");
    }
    return positions;
}

}  // namespace

void sample_captions(const docx::Document& doc, DocumentProfile& prof) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = doc.paragraphs();
    } catch (const std::exception&) {
        return;
    }
    const std::vector<docx::Paragraph> captions = locators::caption_lines(paras);
    if (captions.empty()) return;
    prof.caption_count = static_cast<int>(captions.size());

    Tally<double> sizes, befores, afters;
    std::vector<std::optional<double>> line_spacings;
    for (const auto& c : captions) {
        if (auto s = formatting::max_drawn_size_pt(c)) sizes.add(*s);
        if (auto ls = formatting::line_spacing_of_para(c)) line_spacings.push_back(ls);
        // A two-line caption's space before is its label line's, its space
        // after its title line's.
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(c);
        const bool title = locators::is_caption_title_line(c);
        if (!title) befores.add(sp.before);
        if (title || !locators::has_caption_title_line(c)) afters.add(sp.after);
        const std::string t = drawn_text(c);
        if (COMMA_LABEL_RE->match(t)) prof.caption_comma_labels.push_back(text::cut(t, LABEL_TEXT_CAP));
    }
    if (auto m = sizes.most_common()) prof.caption_font_size_pt = m;
    if (auto m = locators::most_common_caption_line_spacing(line_spacings)) prof.caption_line_spacing = m;
    if (auto m = befores.most_common()) prof.caption_space_before_pt = m;
    if (auto m = afters.most_common()) prof.caption_space_after_pt = m;

    try {
        std::vector<std::string> positions = table_positions(doc);
        if (!positions.empty()) prof.caption_table_positions = std::move(positions);
    } catch (const std::exception&) {
        prof.caption_table_positions.clear();
    }
}

}  // namespace mq::engine::structure
