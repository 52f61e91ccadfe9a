/*
 * Answers small questions about one paragraph from its direct runs, its style name or its trimmed
 * text. The any_ tests stop at the first run that matches, while the all_ tests stop at the first
 * visible run that fails. Nothing is kept between calls here; style names are looked up through
 * the caller's StyleCache.
 */
#include "engine/docx_reader/step_helpers.h"

#include <exception>

#include "core/text.h"
#include "engine/locators/reference_tests.h"

namespace mq::engine::steps::detail {

std::string trimmed_text(const docx::Paragraph& para) { return text::strip(para.text()); }

bool any_run_bold(const docx::Paragraph& para) {
    for (const docx::Run& run : para.runs())
        if (run.font().bold() == true) return true;
    return false;
}

bool any_run_italic(const docx::Paragraph& para) {
    for (const docx::Run& run : para.runs())
        if (run.font().italic() == true) return true;
    return false;
}

bool all_text_italic(const docx::Paragraph& para) {
    bool any = false;
    for (const docx::Run& run : para.runs()) {
        // Blank runs are passed over, so an unformatted space between two italic words does not
        // turn the answer to false.
        if (!run.has_visible_text()) continue;
        if (run.font().italic() != true) return false;
        any = true;
    }
    return any;
}

bool all_text_bold(const docx::Paragraph& para) {
    bool any = false;
    for (const docx::Run& run : para.runs()) {
        if (!run.has_visible_text()) continue;
        if (run.font().bold() != true) return false;
        any = true;
    }
    return any;
}

bool any_run_single_underline(const docx::Paragraph& para) {
    for (const docx::Run& run : para.runs())
        if (run.font().underline() == "single") return true;
    return false;
}

std::vector<docx::Run> text_runs(const docx::Paragraph& para) {
    std::vector<docx::Run> out;
    for (const docx::Run& run : para.runs())
        if (run.has_visible_text()) out.push_back(run);
    return out;
}

bool is_front_style(const docx::Paragraph& para, StyleCache& styles) {
    std::string name;
    try {
        name = styles.style_name_key(para);
    } catch (const std::exception&) {
        return false;
    }
    for (std::string_view key : FRONT_STYLE_KEYS)
        if (text::startswith(name, key)) return true;
    return false;
}

bool names_unnumbered_section(const std::string& text) {
    if (locators::is_section_heading_title(text)) return true;
    const std::string t = text::strip(text);
    if (t.empty() || t.back() != ')') return false;
    // The last opening parenthesis starts the note: in "Acknowledgment (Heading 5)" it sits at 15,
    // so the first 15 characters, trailing space included, are tested. A text that is nothing but
    // a note has it at 0 and is refused.
    const std::size_t open = t.rfind('(');
    return open != std::string::npos && open > 0 && locators::is_section_heading_title(t.substr(0, open));
}

}  // namespace mq::engine::steps::detail
