/*
 * Settles whether a run is math by where it stands in the tree first, and by its font's name only
 * when that fails.
 */
#include "engine/formatting/math_text.h"

#include <array>
#include <cctype>
#include <exception>
#include <string>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/name_memo.h"

namespace mq::engine::formatting {

namespace {

// Kept in lower case, as the name is lowered before the comparison. "stixmath" fails the
// whole-word test below, its "math" following a letter.
constexpr std::array<std::string_view, 2> MATH_FONT_PREFIXES = {"stixmath", "mt extra"};

// The cast keeps bytes above 0x7F, negative where char is signed, in the range isalnum accepts.
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool names_math_font(std::string_view name) {
    const std::string n = text::lower(text::strip(name));
    if (n.empty()) return false;
    if (n == "symbol") return true;
    for (std::string_view prefix : MATH_FONT_PREFIXES)
        if (text::startswith(n, prefix)) return true;
    // "math" as a word of its own: "Cambria Math", "DejaVu Math TeX Gyre".
    for (std::size_t at = n.find("math"); at != std::string::npos; at = n.find("math", at + 1)) {
        // "cambria math" finds "math" at 8, after a space and ending at size 12: a match.
        // "mathematica" fails, as an "e" follows.
        const bool starts = at == 0 || !is_word_char(n[at - 1]);
        const bool ends = at + 4 == n.size() || !is_word_char(n[at + 4]);
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

bool is_math_font(std::optional<std::string_view> name) {
    if (!name) return false;
    // Answers are kept by the name as spelled, so the test must depend on nothing but the name.
    thread_local detail::NameMemo known;
    return known(*name, names_math_font);
}

bool in_office_math(const docx::Element& run) {
    for (docx::Element e = run.parent(); e && !e.is(docx::w("p")); e = e.parent())
        if (e.is(docx::m("oMath")) || e.is(docx::m("oMathPara"))) return true;
    return false;
}

bool is_math_run(const docx::Paragraph& para, const docx::Run& run, const ThemeFonts& theme) {
    try {
        if (in_office_math(run.element())) return true;
        std::optional<std::string> font = run_font_name(run, theme);
        // The style is asked only where the run names no font: a run's own text font outweighs a
        // style's math font.
        if (!font) font = character_style_font_name(para, run, theme);
        return is_math_font(font);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::formatting
