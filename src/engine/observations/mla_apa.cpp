#include "engine/observations/mla_apa.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/values.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/structural_map.h"
#include "engine/locators/title.h"
#include "engine/locators/toc.h"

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
// not valid UTF-8, which the count does not predict. An ASCII text is
// counted only to past `enough`: any count beyond it differs alike.
std::optional<std::size_t> lowered_letter_count(std::string_view t,
                                                std::size_t enough = std::numeric_limits<std::size_t>::max()) {
    std::size_t count = 0;
    if (text::is_ascii(t)) {
        // A byte is a code point; no decoding needed.
        for (const char c : t)
            if (!text::isspace(static_cast<char32_t>(static_cast<unsigned char>(c))) && ++count > enough) break;
        return count;
    }
    if (!text::is_valid_utf8(t)) return std::nullopt;
    std::size_t pos = 0;
    while (pos < t.size()) {
        // An ASCII byte is its own code point.
        const auto byte = static_cast<unsigned char>(t[pos]);
        const char32_t cp = byte < 0x80 ? static_cast<char32_t>(t[pos++]) : text::decode_next(t, pos);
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
            const std::optional<std::size_t> letters = lowered_letter_count(texts[i], *title_letters);
            if (letters && *letters != *title_letters) continue;
        }
        if (normalised(texts[i]) == title) return true;
    }
    return false;
}

// A list number as a level's w:numFmt draws it.
std::string number_in_format(int n, const std::string& format) {
    if (n <= 0) return std::to_string(n);
    if (format == "upperRoman") return to_roman(n);
    if (format == "lowerRoman") return text::lower(to_roman(n));
    if (format == "upperLetter" || format == "lowerLetter") {
        const char base = format == "upperLetter" ? 'A' : 'a';
        return std::string(static_cast<std::size_t>((n - 1) / 26 + 1), static_cast<char>(base + (n - 1) % 26));
    }
    return std::to_string(n);
}

// The numbers Word's list numbering draws before each paragraph ("5.",
// "II.", "2.1"), counted through the document per abstract list, a level's count
// starting at its w:start and again under each new item of a level above
// it; nullopt where the paragraph draws no number (no list, a bullet, a
// level that draws none).
std::vector<std::optional<std::string>> drawn_list_numbers(const std::vector<docx::Paragraph>& paras) {
    constexpr int LEVELS = 9;
    std::vector<std::optional<std::string>> out(paras.size());
    std::map<std::string, std::array<int, LEVELS>> counts;
    // The levels a list defines (its w:lvl by their w:ilvl) and where each
    // starts, read once per list.
    struct Defined {
        std::array<docx::Element, LEVELS> levels{};
        std::array<int, LEVELS> starts{};
    };
    std::unordered_map<const void*, Defined> defined;
    const auto start_in = [](const docx::Element& lvl) {
        try {
            return lvl ? std::stoi(lvl.child(docx::w("start")).attr(docx::w("val")).value_or("1")) : 1;
        } catch (const std::exception&) {
            return 1;
        }
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const std::optional<formatting::NumberingUse> use = formatting::numbering_use(paras[i]);
        if (!use || !use->level) continue;
        int ilvl = 0;
        try {
            ilvl = std::clamp(std::stoi(use->ilvl), 0, LEVELS - 1);
        } catch (const std::exception&) {
            ilvl = 0;
        }
        // The levels of the list, by their w:ilvl, the paragraph's own its
        // numbering's.
        const docx::Element parent = use->level.parent();
        const auto emplaced = defined.try_emplace(parent.node());
        const auto known = emplaced.first;
        if (emplaced.second) {
            for (const docx::Element& lvl : parent.children(docx::w("lvl"))) {
                try {
                    const int at = std::stoi(lvl.attr(docx::w("ilvl")).value_or("0"));
                    if (at >= 0 && at < LEVELS) known->second.levels[static_cast<std::size_t>(at)] = lvl;
                } catch (const std::exception&) {
                }
            }
            for (int at = 0; at < LEVELS; ++at)
                known->second.starts[static_cast<std::size_t>(at)] =
                    start_in(known->second.levels[static_cast<std::size_t>(at)]);
        }
        std::array<docx::Element, LEVELS> levels = known->second.levels;
        levels[static_cast<std::size_t>(ilvl)] = use->level;
        auto start_of = [&](int at) {
            return at == ilvl ? start_in(use->level) : known->second.starts[static_cast<std::size_t>(at)];
        };
        // Word counts a list's items across every w:num that takes the
        // same abstract numbering.
        const docx::Element owner = use->level.parent();
        const std::string list = owner.is(docx::w("abstractNum"))
                                     ? "a" + owner.attr(docx::w("abstractNumId")).value_or("")
                                     : "n" + use->num_id;
        auto [it, fresh] = counts.try_emplace(list);
        std::array<int, LEVELS>& count = it->second;
        if (fresh)
            for (int at = 0; at < LEVELS; ++at) count[static_cast<std::size_t>(at)] = start_of(at) - 1;
        ++count[static_cast<std::size_t>(ilvl)];
        for (int at = ilvl + 1; at < LEVELS; ++at) count[static_cast<std::size_t>(at)] = start_of(at) - 1;

        const std::string format = use->level.child(docx::w("numFmt")).attr(docx::w("val")).value_or("decimal");
        if (format == "none" || format == "bullet") continue;
        const std::string pattern = use->level.child(docx::w("lvlText")).attr(docx::w("val")).value_or("");
        std::string label;
        bool numbered = false;
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            if (pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
                const int at = pattern[++k] - '1';
                const docx::Element lvl = levels[static_cast<std::size_t>(at)];
                label += number_in_format(count[static_cast<std::size_t>(at)],
                                          lvl ? lvl.child(docx::w("numFmt")).attr(docx::w("val")).value_or("decimal")
                                              : std::string("decimal"));
                numbered = true;
                continue;
            }
            label += pattern[k];
        }
        if (numbered) out[i] = text::strip(label);
    }
    return out;
}

// The headings that open with a section number, typed or drawn by Word's
// list numbering: those in a heading style, then those set by hand (bold lines, numbered section lines) that
// the structural map takes for headings, as the fix does; the paper's
// title and the contents' entries are none.
void add_numbered_heads(const docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                        MlaApaObservations& rec) {
    const std::vector<std::optional<std::string>> numbers = drawn_list_numbers(paras);
    std::unordered_map<docx::Element, std::size_t> position;
    for (std::size_t i = 0; i < paras.size(); ++i) position.emplace(paras[i].element(), i);
    auto add = [&](const std::vector<formatting::LevelMap::Entry>& headings) {
        for (const auto& [element, level] : headings) {
            std::string t = text::strip(docx::paragraph_text(element));
            if (t.empty()) continue;
            // The number Word's list draws before the heading's text.
            if (const auto at = position.find(element); at != position.end() && numbers[at->second])
                t = *numbers[at->second] + " " + t;
            if (!NUMBERING_RE->match(t)) continue;
            rec.numbered_body_heads.push_back({level, text::head(t, TEXT_CAP)});
        }
    };
    try {
        std::vector<formatting::LevelMap::Entry> styled;
        std::vector<docx::Paragraph> by_hand;
        for (const auto& p : paras) {
            if (const std::optional<int> level = formatting::heading_level(p)) {
                // Text in a heading style is a heading unless it runs on
                // as a paragraph.
                if (!formatting::is_long_heading_styled(p)) styled.push_back({p.element(), *level});
            } else if (!locators::toc_entry_level(p) && !locators::is_toc_heading(p)) {
                // A contents entry repeats a heading with its page number:
                // it is none itself.
                by_hand.push_back(p);
            }
        }
        add(styled);
        formatting::ElementSet excluded;
        if (const std::optional<int> title = locators::doc_title_index(doc))
            if (*title >= 0 && static_cast<std::size_t>(*title) < paras.size())
                excluded.insert(paras[static_cast<std::size_t>(*title)].element());
        add(formatting::structural_heading_map(by_hand, std::nullopt, excluded).entries());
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
    add_numbered_heads(doc, paras, rec);
    find_author_note(paras, texts, rec);
    add_first_page_left_texts(paras, texts, rec);
    return rec;
}

}  // namespace mq::engine::observations
