#include "engine/formatting/pseudo_headings.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/sizes.h"
#include "engine/locators/captions.h"

namespace mq::engine::formatting {

namespace {

bool is_greek_letter(char32_t c) {
    return (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2);
}

bool ends_with_any(std::string_view s, const auto& marks) {
    return std::any_of(std::begin(marks), std::end(marks), [&](std::string_view m) { return text::endswith(s, m); });
}

// Every test but the bold, size and length ones, on `t` (the text, without
// a closing colon where it is read as a label's); the runs of visible
// text are left in `counted`.
bool has_text_shape_or_throw(const docx::Paragraph& para, const std::string& t, std::vector<docx::Run>& counted) {
    if (ends_with_any(t, PSEUDO_HEADING_END_PUNCT)) return false;

    for (const docx::Run& run : para.runs())
        if (run.has_visible_text()) counted.push_back(run);
    if (counted.empty()) return false;
    for (const docx::Run& run : counted)
        if (is_symbol_font(run_font_name(run))) return false;
    if (looks_like_equation(t)) return false;
    // A caption stays a caption when its label is bold ("Table 1" alone on
    // its line, as APA sets it): read as a heading, the next fix would
    // format it as one.
    return !locators::is_caption_paragraph(para);
}

// The line's stripped text read by those tests, up to the longest line any
// of them asks: the candidate size, the bold line and the emphasised line
// read the same lines in turn. A line whose reading fails has no shape.
struct LineShape {
    std::size_t length = 0;  // code points; 0 for an empty line
    bool shaped = false;     // passes the tests, where length <= LONG_HEADING_MAX_LEN
    std::vector<docx::Run> counted;
};

const LineShape& line_shape(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<LineShape> memo;
    thread_local LineShape unkept;
    const std::optional<docx::MemoKey> key = docx::style_memo_key(para);
    if (key)
        if (const LineShape* known = memo.lookup(*key)) return *known;
    LineShape shape;
    try {
        const std::string t = text::strip(para.text());
        shape.length = text::length(t);
        if (shape.length > 0 && shape.length <= LONG_HEADING_MAX_LEN)
            shape.shaped = has_text_shape_or_throw(para, t, shape.counted);
    } catch (const std::exception&) {
        shape = LineShape{};
    }
    if (!shape.shaped) shape.counted.clear();
    if (key) {
        memo.store(*key, shape);
        if (const LineShape* kept = memo.lookup(*key)) return *kept;
    }
    // A tree whose edits are not counted keeps nothing.
    return unkept = std::move(shape);
}

// Every test but the bold and size ones, on the text without a closing
// colon when `label_colon`; the runs of visible text are left in `counted`.
bool has_line_shape_or_throw(const docx::Paragraph& para, std::vector<docx::Run>& counted, bool label_colon,
                             std::size_t max_len = PSEUDO_HEADING_MAX_LEN) {
    if (!label_colon && max_len <= LONG_HEADING_MAX_LEN) {
        const LineShape& shape = line_shape(para);
        if (shape.length == 0 || shape.length > max_len || !shape.shaped) return false;
        counted.insert(counted.end(), shape.counted.begin(), shape.counted.end());
        return true;
    }
    const std::string t = label_colon ? without_closing_colon(para.text()) : text::strip(para.text());
    if (t.empty() || text::length(t) > max_len) return false;
    return has_text_shape_or_throw(para, t, counted);
}

// Whether a line's words are bold, each run by its own w:b (a bad w:val
// throws). A typed number or letter the line opens with may stand plain
// before its bold words ("B." plain, "COMPUTER VISION" bold): the eye reads
// the line as its wholly bold fellows ("C. DECISION TREE").
bool words_bold_or_throw(const std::vector<docx::Run>& counted, const std::string& line) {
    std::size_t k = 0;
    std::string lead;
    while (k < counted.size() && counted[k].font().bold() != true) lead += counted[k++].text();
    if (k == counted.size()) return false;
    for (std::size_t j = k; j < counted.size(); ++j)
        if (counted[j].font().bold() != true) return false;
    lead = text::strip(lead);
    if (lead.empty()) return true;
    // The plain part is the number alone: one token that a section number
    // is read from, the line's own number.
    return lead.find_first_of(" \t") == std::string::npos && text::length(lead) <= 6 &&
           parse_section_number(lead + " X") && parse_section_number(line);
}

// Every test but the size one (and the length one up to `max_len`).
bool has_shape_or_throw(const docx::Paragraph& para, std::size_t max_len = PSEUDO_HEADING_MAX_LEN) {
    std::vector<docx::Run> counted;
    if (!has_line_shape_or_throw(para, counted, false, max_len)) return false;
    return words_bold_or_throw(counted, text::strip(para.text()));
}

// The size a line is measured by: the largest size one of its runs writes,
// a blank one's too, or the largest its text is drawn in where that is more
// (a bold line whose size is left to its style or the document's defaults
// is a heading as much as one sized by hand).
std::optional<double> line_size(const docx::Paragraph& para) {
    const std::optional<double> own = max_run_size_pt(para);
    const std::optional<double> drawn = max_drawn_size_pt(para);
    if (own && drawn) return std::max(*own, *drawn);
    return own ? own : drawn;
}

// The size of a paragraph that passes every test but the size one;
// nullopt when another test fails.
std::optional<double> candidate_size_or_throw(const docx::Paragraph& para) {
    if (!has_shape_or_throw(para)) return std::nullopt;
    return line_size(para);
}

// Both thresholds ask it of the same paragraphs in one read (the body
// selection, then the heading levels), and the fix's steps between their
// writes: the answer below the threshold is remembered while the style
// sheet and the paragraph's tree stay as they are, but for the writers'
// edits of what it does not read (spacing, indents, alignment, tab stops,
// keep flags, page breaks, numbering, section and table settings, comment
// marks); it reads the text, the runs' fonts, sizes and bold, and whether
// the line is a caption. An unreadable paragraph is no candidate at any
// size.
std::optional<double> candidate_size(const docx::Paragraph& para) {
    namespace fe = docx::format_edit;
    constexpr docx::FormatEdits unread = fe::all & ~(fe::run_font | fe::run_size);
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para, unread), [&]() -> std::optional<double> {
        try {
            return candidate_size_or_throw(para);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

}  // namespace

bool is_pseudo_heading(const docx::Paragraph& para, std::optional<double> min_pt) {
    const std::optional<double> size = candidate_size(para);
    return size && *size >= min_pt.value_or(PSEUDO_HEADING_MIN_PT);
}

bool has_pseudo_heading_shape(const docx::Paragraph& para) {
    try {
        return has_shape_or_throw(para);
    } catch (const std::exception&) {
        return false;
    }
}

bool has_heading_line_shape(const docx::Paragraph& para) {
    try {
        std::vector<docx::Run> counted;
        return has_line_shape_or_throw(para, counted, true);
    } catch (const std::exception&) {
        return false;
    }
}

// Every heading map asks it of its candidates, the callers of the same
// paragraphs in turn: remembered as the candidate size is.
std::optional<double> label_line_size(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&]() -> std::optional<double> {
        try {
            const std::string t = text::strip(para.text());
            if (!text::endswith(t, ":") && !text::endswith(t, "：")) return std::nullopt;
            std::vector<docx::Run> counted;
            if (!has_line_shape_or_throw(para, counted, true)) return std::nullopt;
            if (!words_bold_or_throw(counted, t)) return std::nullopt;
            return line_size(para);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

std::optional<EmphasisedLine> emphasised_line(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<EmphasisedLine>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&]() -> std::optional<EmphasisedLine> {
        try {
            std::vector<docx::Run> counted;
            if (!has_line_shape_or_throw(para, counted, false)) return std::nullopt;
            if (run_bool_with_style(counted, para, OnOffProp::Bold) == true) return std::nullopt;
            for (const docx::Run& run : counted)
                if (run.font().bold() == true) return std::nullopt;
            char kind = 0;
            if (run_bool_throughout(counted, para, OnOffProp::Italic) == true)
                kind = 'i';
            else if (std::all_of(counted.begin(), counted.end(), [](const docx::Run& r) {
                         const std::string u = r.font().underline().value_or("none");
                         return u != "none" && u != "0" && u != "false";
                     }))
                kind = 'u';
            if (!kind) return std::nullopt;
            const std::optional<double> size = line_size(para);
            if (!size) return std::nullopt;
            return EmphasisedLine{kind, *size};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

std::optional<double> bold_line_size(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<double>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&]() -> std::optional<double> {
        try {
            if (!has_shape_or_throw(para, LONG_HEADING_MAX_LEN)) return std::nullopt;
            return line_size(para);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

bool size_would_make_pseudo_heading(const docx::Paragraph& para, double size_pt) {
    if (size_pt < PSEUDO_HEADING_FORMAT_MIN_PT || !has_pseudo_heading_shape(para)) return false;
    const std::optional<double> now = line_size(para);
    return !now || *now < PSEUDO_HEADING_FORMAT_MIN_PT;
}

bool looks_like_equation(std::string_view t) {
    if (t.find('=') == std::string_view::npos) return false;
    std::size_t pos = 0;
    while (pos < t.size())
        if (is_greek_letter(text::decode_next(t, pos))) return true;
    return false;
}

LevelMap pseudo_heading_level_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt,
                                  const ElementSet& exclude_ps, const ElementSet& label_lines,
                                  const ElementSet& size_lines, const ElementSet& look_lines) {
    const double threshold = min_pt.value_or(PSEUDO_HEADING_FORMAT_MIN_PT);
    struct Found {
        docx::Element element;
        double size;
    };
    std::vector<Found> found;
    for (const docx::Paragraph& para : paras) {
        if (exclude_ps.count(para.element())) continue;
        std::optional<double> size;
        if (!label_lines.count(para.element()))
            size = candidate_size(para);
        else if (!(size = label_line_size(para)) && !(size = bold_line_size(para)))
            if (const std::optional<EmphasisedLine> line = emphasised_line(para)) size = line->size;
        if (!size && size_lines.count(para.element())) size = line_size(para);
        // A look the paper repeats sets a line apart at any size.
        const bool by_look = !size && look_lines.count(para.element());
        if (by_look) size = line_size(para);
        if (!size || (*size < threshold && !by_look)) continue;
        found.push_back({para.element(), round_to(*size, 1)});
    }
    LevelMap map;
    if (found.empty()) return map;

    std::vector<double> tiers;
    for (const Found& f : found)
        if (std::find(tiers.begin(), tiers.end(), f.size) == tiers.end()) tiers.push_back(f.size);
    std::sort(tiers.begin(), tiers.end(), std::greater<>());
    for (const Found& f : found) {
        const auto tier = std::find(tiers.begin(), tiers.end(), f.size) - tiers.begin();
        map.set(f.element, static_cast<int>(tier) + 1);
    }
    return map;
}

}  // namespace mq::engine::formatting
