#include "engine/formatting/code_text.h"

#include <array>
#include <exception>
#include <string>

#include "core/text.h"
#include "engine/formatting/name_memo.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/text_runs.h"

namespace mq::engine::formatting {

namespace {

constexpr std::array<std::string_view, 9> MONOSPACED_FONTS = {
    "courier new",     "courier",          "consolas",        "menlo", "monaco", "lucida console",
    "liberation mono", "dejavu sans mono", "source code pro"};
constexpr std::array<std::string_view, 5> CODE_CHARACTER_STYLE_WORDS = {"code", "verbatim", "html typewriter",
                                                                          "html keyboard", "html sample"};
constexpr std::array<std::string_view, 5> CODE_PARAGRAPH_STYLE_WORDS = {"code", "preformatted", "verbatim",
                                                                        "plain text", "macro"};

template <std::size_t N>
bool names_any(const std::vector<docx::Style>& chain, const std::array<std::string_view, N>& words) {
    for (const docx::Style& style : chain) {
        const std::string name = text::lower(style.name().value_or(""));
        for (std::string_view word : words)
            if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

bool names_monospaced_font(std::string_view name) {
    const std::string n = text::lower(text::strip(name));
    if (n.empty()) return false;
    for (std::string_view font : MONOSPACED_FONTS)
        if (n == font) return true;
    if (n.find("code") != std::string::npos) return true;
    const std::size_t mono = n.find("mono");
    return mono != std::string::npos && n.compare(mono, 8, "monotype") != 0;
}

// Whether the paper's own text is set in a monospaced font: more than half
// of the letters of the body's paragraphs (tables and the like left out)
// show in one. Read once per package, as it stood when first asked.
bool body_is_monospaced(const docx::Paragraph& para, const DocumentFonts& fonts) {
    if (!para.part()) return false;
    docx::Package& package = para.part()->package();
    auto& kept = package.first_readings();
    if (auto it = kept.find("monospaced body"); it != kept.end()) return it->second != 0;
    std::size_t mono = 0, all = 0;
    try {
        docx::Part& main = package.main_part();
        const docx::Element body = main.root().child(docx::w("body"));
        for (const docx::Element& child : body.children()) {
            if (!child.is(docx::w("p"))) continue;
            const docx::Paragraph p(child, &main);
            InheritedFontName inherited(p, fonts);
            for_each_text_run(p, [&](const docx::Run& run) {
                const std::size_t n = text::length(text::strip(run.text()));
                if (n == 0) return;
                all += n;
                if (is_monospaced_font(effective_font_name(run, inherited))) mono += n;
            });
        }
    } catch (const std::exception&) {
        mono = 0;
    }
    const bool monospaced = all > 0 && 2 * mono > all;
    kept["monospaced body"] = monospaced ? 1 : 0;
    return monospaced;
}

}  // namespace

bool is_monospaced_font(std::optional<std::string_view> name) {
    if (!name) return false;
    thread_local detail::NameMemo known;
    return known(*name, names_monospaced_font);
}

bool is_code_font(std::optional<std::string_view> name, const docx::Paragraph& para, const DocumentFonts& fonts) {
    return is_monospaced_font(name) && !body_is_monospaced(para, fonts);
}

bool is_code_character_style(const docx::Paragraph& para, const docx::Run& run) {
    try {
        return names_any(detail::character_style_chain(run, para), CODE_CHARACTER_STYLE_WORDS);
    } catch (const std::exception&) {
        return false;
    }
}

bool is_code_run(const docx::Paragraph& para, const docx::Run& run, const DocumentFonts& fonts) {
    try {
        if (is_code_character_style(para, run)) return true;
        return is_code_font(effective_font_name(para, run, fonts), para, fonts);
    } catch (const std::exception&) {
        return false;
    }
}

bool is_code_run(const docx::Run& run, InheritedFontName& inherited) {
    try {
        if (is_code_character_style(inherited.paragraph(), run)) return true;
        return is_code_font(effective_font_name(run, inherited), inherited.paragraph(), inherited.fonts());
    } catch (const std::exception&) {
        return false;
    }
}

bool is_code_paragraph(const docx::Paragraph& para, const DocumentFonts& fonts) {
    try {
        if (names_any(detail::style_chain(para), CODE_PARAGRAPH_STYLE_WORDS)) return true;
        bool any = false, all = true;
        for_each_text_run(para, [&](const docx::Run& run) {
            if (!all || !run.has_visible_text()) return;
            any = true;
            all = is_code_run(para, run, fonts);
        });
        return any && all;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::formatting
