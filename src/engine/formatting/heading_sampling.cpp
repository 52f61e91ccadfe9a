/*
 * Reads the format of one heading in passes, from the most specific source outwards: a value the
 * runs leave open is taken from the paragraph's style, then from the style chain or a default. The
 * visible runs are picked once, and bold, italic, font and script are read from that one list. The
 * order of the steps matters, since each fallback tests whether the field is still unset and the
 * spacing is worked out from the size found before it. The number prefix comes from the typed
 * text, or from the list numbering when the text has none.
 */
#include "engine/formatting/heading_sampling.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/drawn_alignment.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/units_align.h"

namespace mq::engine::formatting {

namespace {

// The order of the forms carries meaning, since some overlap: "I. Scope" fits both the roman and
// the upper-letter form and is "roman" because that one is tried first, while "A. Scope" falls
// through to "upper_letter".
struct PrefixForm {
    LazyRegex pattern;
    const char* kind;
};

// Tried in order; the first match decides.
const PrefixForm NUMBER_PREFIX_FORMS[] = {
    {{R"(^\d+(?:\.\d+)+\.?\s)"}, "number"},  {{R"(^\d+\)\s)"}, "number_paren"},
    {{R"(^\d+\.\s)"}, "number"},             {{R"(^[IVXLCDM]+\.\s)"}, "roman"},
    {{R"(^[A-Z]\.\s)"}, "upper_letter"},     {{R"(^[ivxlcdm]+\.\s)"}, "lower_roman"},
    {{R"(^[a-z]\)\s)"}, "lower_letter"},     {{R"(^\(?[a-z]\)?\s)"}, "lower_letter"},
};

// True / false when every value is that; nullopt when any is unset or they
// are mixed (and for no values at all).
std::optional<bool> agreed(const std::vector<std::optional<bool>>& values) {
    // Without this check an empty list would leave `all_true` standing and report true for a
    // paragraph with no visible run.
    if (values.empty()) return std::nullopt;
    bool all_true = true;
    bool all_false = true;
    for (const auto& v : values) {
        // An unset optional equals neither true nor false, so a single unset run clears both flags
        // and the result is nullopt.
        all_true = all_true && v == true;
        all_false = all_false && v == false;
    }
    if (all_true) return true;
    if (all_false) return false;
    return std::nullopt;
}

// The first lower-case letter settles the answer, and characters that are not letters are skipped:
// "2.1 RESULTS" gives true, "2.1 Results" false, "2024" nullopt.
std::optional<bool> uppercase_of(std::string_view stripped) {
    bool any_letter = false;
    std::size_t pos = 0;
    while (pos < stripped.size()) {
        const char32_t cp = text::decode_next(stripped, pos);
        if (!text::isalpha(cp)) continue;
        any_letter = true;
        if (text::islower(cp)) return false;
    }
    if (!any_letter) return std::nullopt;
    return true;
}

template <class T>
Value opt(const std::optional<T>& v) {
    return v ? Value(*v) : Value();
}

}  // namespace

HeadingFormatSample sample_heading_format(const docx::Paragraph& para) {
    return sample_heading_format(para, DocumentFonts::of(para));
}

HeadingFormatSample sample_heading_format(const docx::Paragraph& para, const DocumentFonts& fonts) {
    HeadingFormatSample s;

    // A line moved to the column's middle by its indent is drawn centred.
    s.alignment = drawn_para_alignment(para) == "center" ? std::string("center")
                                                         : align_word(declared_alignment(para)).value_or("left");

    // A run-in heading opening a paragraph of text: its runs alone are the
    // heading, as the fix formats them.
    std::vector<docx::Run> runs = para.runs();
    // A count of 0 means no run-in heading, and all runs stay. The `min` keeps `resize` from ever
    // lengthening the list.
    if (const std::size_t run_in = is_text_in_heading_style(para) ? run_in_heading_runs(para) : 0)
        runs.resize(std::min(run_in, runs.size()));
    // Blank runs are left out because a space between two bold runs, itself without a bold
    // setting, would otherwise make the runs disagree.
    std::vector<docx::Run> sampled;
    for (const docx::Run& run : runs)
        if (run.has_visible_text()) sampled.push_back(run);

    std::vector<std::optional<bool>> bolds, italics;
    for (const docx::Run& run : sampled) {
        bolds.push_back(run.font().bold());
        italics.push_back(run.font().italic());
    }
    s.bold = agreed(bolds);
    s.italic = agreed(italics);
    {
        std::string words;
        for (const docx::Run& run : sampled) words += run.text();
        bool latin = false;
        for (std::size_t pos = 0; pos < words.size() && !latin;) {
            const char32_t c = text::decode_next(words, pos);
            // Letters below U+0250 are the Latin ones; digits and punctuation do not count, so a
            // number before East Asian words leaves `latin` false.
            latin = c < 0x250 && text::isalpha(c);
        }
        s.east_asian_only = !latin && has_east_asian(words);
    }

    std::optional<docx::Style> style;
    try {
        style = detail::paragraph_style(para);
    } catch (const std::exception&) {
        style.reset();
    }
    // The style also decides when the runs disagree: one bold and one plain run under a bold style
    // give true. Bold and italic have separate try blocks so that a failed read of one does not
    // lose the other.
    if (style) {
        try {
            if (!s.bold) s.bold = style->font().bold();
        } catch (const std::exception&) {
        }
        try {
            if (!s.italic) s.italic = style->font().italic();
        } catch (const std::exception&) {
        }
    }

    // Bold or italic that no level sets is drawn plain: "not bold", "not
    // italic", not unknown.
    const auto silent = [](const std::vector<std::optional<bool>>& flags) {
        // `!b` asks whether the optional is unset, not whether it holds false.
        return std::all_of(flags.begin(), flags.end(), [](const auto& b) { return !b; });
    };
    // Only runs that are all silent get here. With one run bold and another not, and no value in
    // the style, the field stays nullopt, as "mixed" must not turn into "not bold".
    if (!s.bold && !sampled.empty() && silent(bolds))
        s.bold = run_bool_with_style(sampled, para, OnOffProp::Bold).value_or(false);
    if (!s.italic && !sampled.empty() && silent(italics))
        s.italic = run_bool_with_style(sampled, para, OnOffProp::Italic).value_or(false);

    s.size_pt = max_run_size_pt(para);
    if (!s.size_pt && style) {
        try {
            s.size_pt = pt(style->font().size());
        } catch (const std::exception&) {
        }
    }

    // The first visible run that yields a name decides, even if later runs use another font.
    for (const docx::Run& run : sampled) {
        if (auto name = run_font_name(run, fonts.theme)) {
            s.font_family = name;
            break;
        }
    }
    if (!s.font_family) s.font_family = style_chain_font_name(para, fonts.theme);
    if (!s.font_family) s.font_family = fonts.default_font;

    // Only positive indents count. A left indent of 0 with a first line at 0.5 gives `indent_in`
    // 0.5; a negative first line (hanging) gives `indent` false and leaves `indent_in` unset.
    const auto left = inch(effective_left_indent(para));
    const auto first = inch(effective_first_line_indent(para));
    if (left && *left > 0) {
        s.indent = true;
        s.indent_in = left;
    } else if (first && *first > 0) {
        s.indent = true;
        s.indent_in = first;
    } else {
        s.indent = false;
    }

    const std::string stripped = text::strip(para.text());
    s.uppercase = uppercase_of(stripped);
    try {
        s.page_break_before = para.format().page_break_before();
    } catch (const std::exception&) {
        s.page_break_before.reset();
    }
    s.number_prefix = detect_number_prefix(stripped);
    // A number Word draws through the heading's list numbering is its
    // number as much as a typed one.
    if (!s.number_prefix) s.number_prefix = drawn_number_prefix(para);

    // Needs the final `size_pt`, so this must stay after the size fallbacks.
    const SpacingPair spacing = spacing_pair_of_para(para, s.size_pt);
    s.space_before_pt = spacing.before;
    s.space_after_pt = spacing.after;
    s.line_spacing = line_spacing_of_para(para);
    return s;
}

// The label is tested as a pattern: one without a '%' placeholder, such as a plain bullet, draws
// no number. A level without a w:numFmt value counts as decimal.
std::optional<std::string> drawn_number_prefix(const docx::Paragraph& para) {
    const std::optional<std::string> label = drawn_list_label(para);
    if (!label || label->find('%') == std::string::npos) return std::nullopt;
    const std::string format = numbering_level(para).child(docx::w("numFmt")).attr(docx::w("val")).value_or("decimal");
    // A closing bracket counts only when the pattern has no dot: "%1)" is "number_paren", "%1."
    // and "%1.%2)" are "number".
    if (format == "decimal" || format == "decimalZero")
        return std::string(label->find(')') != std::string::npos && label->find('.') == std::string::npos ? "number_paren"
                                                                                                          : "number");
    if (format == "upperRoman") return std::string("roman");
    if (format == "upperLetter") return std::string("upper_letter");
    if (format == "lowerRoman") return std::string("lower_roman");
    if (format == "lowerLetter") return std::string("lower_letter");
    // Other numbering formats draw a label but have no kind here.
    return std::nullopt;
}

std::optional<std::string> detect_number_prefix(std::string_view t) {
    // Stripping lets the anchored forms match past leading white space. It also drops trailing
    // space, so a bare "1." has none after its dot and gives nullopt.
    const std::string s = text::strip(t);
    if (s.empty()) return std::nullopt;
    for (const PrefixForm& form : NUMBER_PREFIX_FORMS)
        if (form.pattern->match(s)) return std::string(form.kind);
    return std::nullopt;
}

Value to_dict(const HeadingFormatSample& sample) {
    Map m;
    // The keys come from `visit_fields`, and an unset field is still written, as a none value.
    visit_fields(sample, [&](const char* key, const auto& field) { m.set(key, opt(field)); });
    return Value(std::move(m));
}

}  // namespace mq::engine::formatting
