#include "engine/formatting/code_text.h"

#include <array>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/name_memo.h"
#include "engine/formatting/shown_runs.h"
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

// The letters of a run with text of the body: its text's characters
// without the white space around them, none for a run without visible text.
struct RunLetters {
    docx::Element run;
    std::size_t letters = 0;
    std::size_t para = 0;  // the index of its paragraph in the list read
};

// text::length(text::strip(text)), an ASCII text counted in place.
std::size_t letters_of(std::string_view text) {
    if (!text::is_ascii(text)) return text::length(text::strip(text));
    std::size_t begin = 0, end = text.size();
    while (begin < end && text::isspace(static_cast<char32_t>(static_cast<unsigned char>(text[begin])))) ++begin;
    while (end > begin && text::isspace(static_cast<char32_t>(static_cast<unsigned char>(text[end - 1])))) --end;
    return end - begin;
}

// The runs with letters of the body's paragraphs, in order, and the
// paragraphs. The read's one walk has listed the runs with visible text
// and where each one's text stands in the paragraph's; a paragraph it did
// not list has its runs walked.
std::vector<RunLetters> body_letters(docx::Part& main, std::vector<docx::Element>& paras) {
    std::vector<RunLetters> out;
    auto add = [&](const docx::Element& run, std::string_view text) {
        const std::size_t n = letters_of(text);
        if (n > 0) out.push_back({run, n, paras.size() - 1});
    };
    const docx::Element body = main.root().child(docx::w("body"));
    for (const docx::Element& child : body.children()) {
        if (!child.is(docx::w("p"))) continue;
        paras.push_back(child);
        const docx::Paragraph p(child, &main);
        if (const std::vector<ShownRun>* shown = remembered_shown_runs(p)) {
            const std::string text = docx::paragraph_text(child);
            if (shown->empty() || shown->back().text_end <= text.size()) {
                for (const ShownRun& r : *shown)
                    add(r.run, std::string_view(text).substr(r.text_begin, r.text_end - r.text_begin));
                continue;
            }
        }
        for_each_text_run(p, [&](const docx::Run& run) { add(run.element(), run.text()); });
    }
    return out;
}

// Whether the paper's own text is set in a monospaced font: more than half
// of the letters of the body's paragraphs (tables and the like left out)
// show in one. Read once per package, as it stood when first asked. The
// fonts are read only until the count is decided either way.
bool body_is_monospaced(const docx::Paragraph& para, const DocumentFonts& fonts) {
    if (!para.part()) return false;
    docx::Package& package = para.part()->package();
    auto& kept = package.first_readings();
    if (auto it = kept.find("monospaced body"); it != kept.end()) return it->second != 0;
    std::size_t mono = 0, all = 0;
    try {
        docx::Part& main = package.main_part();
        std::vector<docx::Element> paras;
        const std::vector<RunLetters> runs = body_letters(main, paras);
        for (const RunLetters& r : runs) all += r.letters;
        // What a character style gives a run's font: the same for every run
        // of one style id while the style sheet stands, as it does here.
        std::unordered_map<std::string, std::optional<std::string>> by_style;
        auto font_of = [&](const docx::Run& run, InheritedFontName& inherited) -> std::optional<std::string> {
            if (std::optional<std::string> own = run_font_name(run, fonts.theme)) return own;
            std::optional<std::string> id;
            try {
                id = run.style_id();
            } catch (const std::exception&) {
                id.reset();  // an unreadable style reference names no style
            }
            if (id && !id->empty()) {
                auto it = by_style.find(*id);
                if (it == by_style.end())
                    it = by_style.emplace(std::move(*id), character_style_font_name(inherited.paragraph(), run, fonts.theme))
                             .first;
                if (it->second) return it->second;
            }
            return inherited.get();
        };
        std::size_t other = 0;
        for (std::size_t k = 0; k < runs.size() && 2 * mono <= all && 2 * other < all;) {
            const docx::Paragraph p(paras[runs[k].para], &main);
            InheritedFontName inherited(p, fonts);
            for (const std::size_t at = runs[k].para; k < runs.size() && runs[k].para == at; ++k)
                (is_monospaced_font(font_of(docx::Run(runs[k].run, &main), inherited)) ? mono : other) +=
                    runs[k].letters;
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
        // The names of the style's chain, read once per style id.
        thread_local detail::CharacterStyleMemo<bool> memo;
        return memo(run, para, [&] {
            return names_any(detail::character_style_chain(run, para), CODE_CHARACTER_STYLE_WORDS);
        });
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
        // The names of the paragraph's style chain, read once per style.
        thread_local docx::NodeMemo<bool> in_code_style;
        if (detail::recall_for_chain(in_code_style, para,
                                     [&] { return names_any(detail::style_chain(para), CODE_PARAGRAPH_STYLE_WORDS); }))
            return true;
        InheritedFontName inherited(para, fonts);
        // The runs with visible text, as the read's one walk listed them.
        if (const std::vector<ShownRun>* shown = remembered_shown_runs(para)) {
            for (const ShownRun& r : *shown)
                if (!is_code_run(docx::Run(r.run, para.part()), inherited)) return false;
            return !shown->empty();
        }
        bool any = false, all = true;
        for_each_text_run(para, [&](const docx::Run& run) {
            if (!all || !run.has_visible_text()) return;
            any = true;
            all = is_code_run(run, inherited);
        });
        return any && all;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::formatting
