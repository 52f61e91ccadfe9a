#include "engine/locators/running_text.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/regex.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/page_breaks.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::locators {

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
// The labels Chinese writing types before a note or an entry: "1、",
// "（1）", "①", "［1］". None opens a sentence of running text, so one
// alone marks its paragraph as an entry.
const LazyRegex CJK_LABELLED{R"(^(?:\d{1,3}\s*、|（\s*\d{1,3}\s*）|[\x{2460}-\x{2473}\x{2776}-\x{277F}]|［\s*\d{1,3}\s*］))"};

// Whether `text` opens the way one of the labels above can: each opens
// with a digit, a bracket, a bullet or dash, a letter followed by its mark,
// or a character outside ASCII. Most lines do not, and are not matched six
// times to say so.
bool may_open_label(std::string_view text) {
    if (text.empty()) return false;
    const auto c = static_cast<unsigned char>(text.front());
    if (c >= 0x80 || (c >= '0' && c <= '9') || c == '[' || c == '(' || c == '*' || c == '-') return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return text.size() > 1 && (text[1] == '.' || text[1] == ')');
    return false;
}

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

docx::Emu body_left_indent(const std::vector<docx::Paragraph>& paras) {
    std::map<docx::Emu, std::size_t> at;
    for (const docx::Paragraph& para : paras) {
        try {
            if (text::strip(para.text()).empty()) continue;
            const docx::Emu left = formatting::effective_left_indent(para).value_or(0);
            ++at[(left + docx::EMU_PER_PT / 2) / docx::EMU_PER_PT * docx::EMU_PER_PT];
        } catch (const std::exception&) {
        }
    }
    docx::Emu most = 0;
    std::size_t count = 0;
    for (const auto& [left, n] : at)
        if (n > count) {
            most = left;
            count = n;
        }
    return most;
}

bool sets_in_from_the_body(const docx::Paragraph& para, docx::Emu body_left) {
    try {
        return formatting::effective_left_indent(para).value_or(0) >= body_left + docx::EMU_PER_INCH / 20;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

std::vector<bool> find_typed_entry_lines(const std::vector<docx::Paragraph>& paras) {
    std::vector<bool> out(paras.size(), false);
    std::vector<int> kinds(paras.size(), 0);
    for (std::size_t i = 0; i < paras.size(); ++i) {
        try {
            const std::string t = text::strip(paras[i].text());
            if (!may_open_label(t)) continue;
            kinds[i] = label_kind(t);
            if (CJK_LABELLED->search(t)) out[i] = true;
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

}  // namespace

// This reading and the two below are asked by the read of the body and
// again by the fix before its writers run, of the same list: an edit of
// the body, its styles or its numbering starts each over.
std::vector<bool> typed_entry_lines(const std::vector<docx::Paragraph>& paras) {
    thread_local structure::ListMemo<std::vector<bool>> memo;
    return memo(paras, find_typed_entry_lines);
}

namespace {

std::vector<bool> find_broken_off_lines(const std::vector<docx::Paragraph>& paras) {
    static constexpr std::u32string_view CLOSING = U".!?:;\u3002\uFF01\uFF1F\uFF1A\uFF1B";
    static constexpr std::u32string_view AFTER_CLOSING = U"\"')]\u2019\u201D\uFF09\u300D\u300F";
    std::vector<bool> out(paras.size(), false);
    for (std::size_t i = 0; i + 1 < paras.size(); ++i) {
        try {
            const std::string t = text::strip(paras[i].text());
            if (t.empty() || text::length(t) >= SHORT_LINE_CHARS) continue;
            // A closing mark may stand inside closing quotes or brackets.
            std::u32string u = text::to_u32(t);
            while (!u.empty() && AFTER_CLOSING.find(u.back()) != std::u32string_view::npos) u.pop_back();
            if (u.empty() || CLOSING.find(u.back()) != std::u32string_view::npos) continue;
            out[i] = continues_a_sentence(paras[i + 1]);
        } catch (const std::exception&) {
        }
    }
    return out;
}

}  // namespace

std::vector<bool> broken_off_lines(const std::vector<docx::Paragraph>& paras) {
    thread_local structure::ListMemo<std::vector<bool>> memo;
    return memo(paras, find_broken_off_lines);
}

bool anchors_a_drawing(const docx::Paragraph& para) {
    try {
        const std::string t = text::strip(para.text());
        if (text::length(t) > 3 || t.find_first_of(" \t\n") != std::string::npos) return false;
        for (const char* name : {"drawing", "pict", "object"})
            if (!para.element().descendants(docx::w(name)).empty()) return true;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool is_drop_cap_frame(const docx::Paragraph& para) {
    try {
        const std::optional<std::string> cap = para.ppr().child(docx::w("framePr")).attr(docx::w("dropCap"));
        return cap && (*cap == "drop" || *cap == "margin");
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

std::vector<bool> find_drawn_apart_lines(const std::vector<docx::Paragraph>& paras) {
    std::vector<bool> out(paras.size(), false);
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (anchors_a_drawing(paras[i])) out[i] = true;
        if (!is_drop_cap_frame(paras[i])) continue;
        out[i] = true;
        // The cap opens the next paragraph with text.
        for (std::size_t j = i + 1; j < paras.size(); ++j) {
            try {
                if (text::strip(paras[j].text()).empty()) continue;
            } catch (const std::exception&) {
            }
            if (!is_drop_cap_frame(paras[j])) out[j] = true;
            break;
        }
    }
    return out;
}

}  // namespace

std::vector<bool> drawn_apart_lines(const std::vector<docx::Paragraph>& paras) {
    thread_local structure::ListMemo<std::vector<bool>> memo;
    return memo(paras, find_drawn_apart_lines);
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

}  // namespace mq::engine::locators
