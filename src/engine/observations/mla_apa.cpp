#include "engine/observations/mla_apa.h"

#include <exception>
#include <optional>
#include <string_view>

#include "core/regex.h"
#include "core/text.h"
#include "docx/values.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/structural_map.h"

namespace mq::engine::observations {

namespace {

constexpr std::size_t TITLE_WINDOW = 12;
constexpr std::size_t REPEAT_START = 6;
constexpr std::string_view AUTHOR_NOTE_CUE = "author note";
constexpr std::size_t FIRST_PAGE_WINDOW = 12;
constexpr std::size_t TEXT_CAP = 50;

// A heading text that begins with a section number: "2.1", "IV.", "10)",
// "A." (a single letter needs "." or ")"), then white space and more text.
const LazyRegex NUMBERING_RE{R"(^\s*(?:\d+(?:\.\d+)*[.)]?|[IVXLCDM]+[.)]?|[A-Z][.)])\s+\S)"};

bool is_blank(std::string_view t) { return text::strip(t).empty(); }

// Trimmed, lower-cased, every run of white space one space.
std::string normalised(std::string_view t) {
    if (!text::is_ascii(t)) return text::join(text::split(text::lower(text::strip(t))), " ");
    // ASCII, the common case, in one pass: a code point is a byte.
    std::string out;
    out.reserve(t.size());
    bool gap = false;
    for (char c : t) {
        if (text::isspace(static_cast<unsigned char>(c))) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The code points of `t` that are not white space, counted as they are
// after lower-casing: lower case maps every code point to one other, except
// U+0130, which becomes two, and never makes or removes white space. So two
// texts whose counts differ cannot normalise alike. Nullopt for text that is
// not valid UTF-8, which the count does not predict.
std::optional<std::size_t> lowered_letter_count(std::string_view t) {
    std::size_t count = 0;
    if (text::is_ascii(t)) {
        // A byte is a code point; no decoding needed.
        for (const char c : t)
            if (!text::isspace(static_cast<char32_t>(static_cast<unsigned char>(c)))) ++count;
        return count;
    }
    if (!text::is_valid_utf8(t)) return std::nullopt;
    std::size_t pos = 0;
    while (pos < t.size()) {
        const char32_t cp = text::decode_next(t, pos);
        if (text::isspace(cp)) continue;
        count += cp == U'\u0130' ? 2 : 1;
    }
    return count;
}

bool repeats_title(const std::vector<std::string>& texts) {
    std::optional<std::size_t> title_at;
    for (std::size_t i = 0; i < texts.size() && i < TITLE_WINDOW; ++i) {
        if (!is_blank(texts[i])) {
            title_at = i;
            break;
        }
    }
    if (!title_at) return false;
    std::string title = normalised(texts[*title_at]);
    const std::optional<std::size_t> title_letters = lowered_letter_count(title);
    for (std::size_t i = REPEAT_START; i < texts.size(); ++i) {
        if (i == *title_at || is_blank(texts[i])) continue;
        // Normalising is costly for text beyond ASCII; most paragraphs
        // differ from the title already in length.
        if (title_letters) {
            const std::optional<std::size_t> letters = lowered_letter_count(texts[i]);
            if (letters && *letters != *title_letters) continue;
        }
        if (normalised(texts[i]) == title) return true;
    }
    return false;
}

void add_numbered_heads(const std::vector<docx::Paragraph>& paras, MlaApaObservations& rec) {
    try {
        std::vector<docx::Paragraph> candidates;
        for (const auto& p : paras)
            if (formatting::heading_level(p)) candidates.push_back(p);
        for (const auto& [element, level] : formatting::structural_heading_map(candidates)) {
            std::string t = text::strip(docx::paragraph_text(element));
            if (t.empty() || !NUMBERING_RE->match(t)) continue;
            rec.numbered_body_heads.push_back({level, text::head(t, TEXT_CAP)});
        }
    } catch (const std::exception&) {
        // The headings appended so far stay.
    }
}

// True when a non-blank run of the paragraph is superscript by its own
// w:vertAlign (character styles are not consulted).
bool has_superscript_run(const docx::Paragraph& p) {
    bool found = false;
    for (const auto& run : p.runs()) {
        if (is_blank(run.text())) continue;
        try {
            if (run.font().vert_align() == "superscript") found = true;
        } catch (const std::exception&) {
            // An unreadable run is passed over.
        }
    }
    return found;
}

// False when the normalised text cannot begin with the cue. Its first word
// is ASCII letters, and the only code points beyond ASCII whose lower case
// is one ASCII letter (U+212A, a "k") lower to none of them: so the text
// after its leading white space must begin with that word in ASCII, in
// either case.
bool may_begin_with_cue(std::string_view t) {
    constexpr std::string_view word = AUTHOR_NOTE_CUE.substr(0, AUTHOR_NOTE_CUE.find(' '));
    std::size_t pos = 0;
    while (pos < t.size()) {
        std::size_t next = pos;
        if (!text::isspace(text::decode_next(t, next))) break;
        pos = next;
    }
    if (t.size() - pos < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        char c = t[pos + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[k]) return false;
    }
    return true;
}

void find_author_note(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                      MlaApaObservations& rec) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!may_begin_with_cue(texts[i])) continue;
        if (!text::startswith(normalised(texts[i]), AUTHOR_NOTE_CUE)) continue;
        rec.author_note_index = static_cast<int>(i);
        bool superscript = has_superscript_run(paras[i]);
        if (i + 1 < paras.size() && has_superscript_run(paras[i + 1])) superscript = true;
        rec.author_note_has_superscript = superscript;
        return;
    }
}

// The opening lines whose own w:jc is left; blank paragraphs are passed
// over, any other paragraph (other or inherited alignment) ends the walk.
void add_first_page_left_texts(const std::vector<docx::Paragraph>& paras,
                               const std::vector<std::string>& texts, MlaApaObservations& rec) {
    try {
        for (std::size_t i = 0; i < paras.size() && i < FIRST_PAGE_WINDOW; ++i) {
            std::string t = text::strip(texts[i]);
            if (t.empty()) continue;
            if (paras[i].format().alignment() != docx::Align::Left) break;
            rec.first_page_left_texts.push_back(text::head(t, TEXT_CAP));
        }
    } catch (const std::exception&) {
        // The lines appended so far stay.
    }
}

}  // namespace

MlaApaObservations sample_mla_apa_extras(docx::Document& doc) {
    MlaApaObservations rec;
    std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<std::string> texts;
    texts.reserve(paras.size());
    for (const auto& p : paras) texts.push_back(p.text());

    rec.body_title_repeat = repeats_title(texts);
    add_numbered_heads(paras, rec);
    find_author_note(paras, texts, rec);
    add_first_page_left_texts(paras, texts, rec);
    return rec;
}

}  // namespace mq::engine::observations
