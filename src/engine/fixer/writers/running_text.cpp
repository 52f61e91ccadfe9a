#include "engine/fixer/writers/running_text.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/tab_indent.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/locators/page_breaks.h"

namespace mq::engine::fixer {

namespace {

constexpr std::size_t SHORT_LINE_CHARS = 100;
// The most lines a paper's opening block holds (heading block, title,
// byline and a date or two).
constexpr std::size_t MOST_OPENING_LINES = 8;

// The kinds of typed label an entry opens with; 0 for none.
const LazyRegex BRACKETED{R"(^\[\d{1,3}\])"};
const LazyRegex PARENTHESISED{R"(^\(\s*(?:\d{1,3}|[a-z]|[ivx]{1,5})\s*\)\s)"};
const LazyRegex NUMBERED{R"(^\d{1,3}[.)]\s)"};
const LazyRegex LETTERED{R"(^[a-zA-Z][.)]\s)"};
const LazyRegex BULLETED{R"(^[•·▪◦‣–—*\-]\s)"};

int label_kind(std::string_view text) {
    int kind = 1;
    for (const LazyRegex* re : {&BRACKETED, &PARENTHESISED, &NUMBERED, &LETTERED, &BULLETED}) {
        if ((*re)->search(text)) return kind;
        ++kind;
    }
    return 0;
}

}  // namespace

bool continues_a_sentence(const docx::Paragraph& para) {
    try {
        const std::string t = text::strip(para.text());
        std::size_t pos = 0;
        while (pos < t.size()) {
            const char32_t c = text::decode_next(t, pos);
            if (text::isalpha(c)) return text::islower(c);
            if (text::isdigit(c)) return false;
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool has_own_left_indent(const docx::Paragraph& para) {
    try {
        return formatting::effective_left_indent(para).value_or(0) >= docx::EMU_PER_INCH / 20;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<bool> typed_entry_lines(const std::vector<docx::Paragraph>& paras) {
    std::vector<bool> out(paras.size(), false);
    std::vector<int> kinds(paras.size(), 0);
    for (std::size_t i = 0; i < paras.size(); ++i) {
        try {
            kinds[i] = label_kind(text::strip(paras[i].text()));
        } catch (const std::exception&) {
        }
    }
    // Runs of one kind, passing over empty paragraphs between entries.
    std::size_t i = 0;
    while (i < paras.size()) {
        if (!kinds[i]) {
            ++i;
            continue;
        }
        std::vector<std::size_t> run{i};
        std::size_t j = i + 1;
        for (; j < paras.size(); ++j) {
            std::string t;
            try {
                t = text::strip(paras[j].text());
            } catch (const std::exception&) {
            }
            if (t.empty()) continue;
            if (kinds[j] != kinds[i]) break;
            run.push_back(j);
        }
        if (run.size() >= 2)
            for (std::size_t k : run) out[k] = true;
        i = j;
    }
    return out;
}

std::vector<bool> opening_lines(const std::vector<docx::Paragraph>& paras) {
    std::vector<bool> out(paras.size(), false);
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        std::string t;
        try {
            t = text::strip(paras[i].text());
            if (i > 0 && !lines.empty() && locators::page_break_written_at(paras, i)) return out;
            if (formatting::heading_level(paras[i])) return out;
        } catch (const std::exception&) {
            return out;
        }
        if (t.empty()) continue;
        if (text::length(t) >= SHORT_LINE_CHARS) {
            for (std::size_t k : lines) out[k] = true;
            return out;
        }
        lines.push_back(i);
        if (lines.size() > MOST_OPENING_LINES) return out;
    }
    return out;
}

bool drawn_centred_or_right(const docx::Paragraph& para) {
    try {
        const docx::Align a = formatting::effective_alignment(para);
        return a == docx::Align::Center || a == docx::Align::Right;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<docx::Emu> indent_after_typed_spaces(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu spaces = formatting::typed_space_width(para);
    if (spaces == 0) return wanted;
    if (spaces >= wanted) return std::nullopt;
    return wanted - spaces;
}

bool write_leading_tab_stop(const docx::Paragraph& para, docx::Emu wanted) {
    try {
        const docx::Emu at = as_stored_length(wanted);
        if (at <= 0 || formatting::effective_first_line_indent(para).value_or(0) > 0) return false;
        const docx::Emu reach = formatting::leading_tab_reach(para, 0, formatting::default_tab_stop(para));
        if (std::llabs(reach - at) <= docx::EMU_PER_TWIP) return false;
        docx::ParagraphFormat format = para.format();
        for (const docx::TabStop& stop : format.tab_stops())
            if (stop.position && *stop.position > 0 && *stop.position < at && stop.alignment != "clear")
                docx::Element(stop.element).remove();
        for (const docx::Emu stop : formatting::tab_stop_positions(para))
            if (stop > 0 && stop < at) format.add_tab_stop(stop, "clear");
        format.add_tab_stop(at, "left");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::fixer
