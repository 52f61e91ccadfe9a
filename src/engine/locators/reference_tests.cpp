#include "engine/locators/reference_tests.h"

#include <array>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/xml_walk.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/name_memo.h"
#include "engine/observations/boilerplate.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::locators {

namespace {

const LazyRegex SECTION_TITLE_RE{
    R"(^(?:references|acknowledge?ments?|appendix(?:\s+[a-z0-9]{1,3})?|appendices)$)", RegexFlag::ignorecase};
const LazyRegex BRACKET_NUMBER_RE{R"(^\[\s*\d+\s*\])"};
const LazyRegex PAREN_YEAR_RE{R"(\((?:19|20)\d{2}[a-z]?\))"};
const LazyRegex WORD_YEAR_RE{R"(\b(?:19|20)\d{2}\b)"};
// A section number before a heading, lower case: "7. ", "2.3 ", "vii. ", "(4) ".
const LazyRegex SECTION_NUMBER_RE{R"(^\(?(?:[\divxlcdm]+\)|\d+(?:\.\d+)*\.?|[ivxlcdm]+\.)\s*)"};
// A title before a reference heading word: "Diversity Paper: Bibliography",
// "Appendix B – References". The title is no sentence (no full stop, question
// or exclamation mark followed by a space inside it); the last colon or
// dash parts it from the name.
const LazyRegex TITLED_HEADING_RE{R"(^(.*\S)\s*(?:[:：]|\s[-–—])\s*([^:：–—]+)$)"};
// A sentence mark inside the title: body text, no heading.
const LazyRegex SENTENCE_MARK_RE{R"([.?!]\s)"};
// Styles and fonts of code listings and command lines.
const LazyRegex CODE_STYLE_RE{R"(code|verbatim|preformatted|source|macro)", RegexFlag::ignorecase};
// The bibliography fields of the reference managers and Word's own.
const LazyRegex MANAGER_FIELD_RE{
    R"(ADDIN\s+(?:(ZOTERO_BIBL)|(EN\.REFLIST)|(Mendeley\s+Bibliography|CSL_BIBLIOGRAPHY))|^\s*BIBLIOGRAPHY\b)"};

const LazyRegex LINK_RE{R"(\bdoi\b|https?://|Retrieved from)", RegexFlag::ignorecase};

constexpr std::u32string_view QUOTE_OPENERS = U"\"'\u201C\u2018\u00AB\u300C";
constexpr std::u32string_view QUOTE_CLOSERS = U"\"'\u201D\u2019\u00BB\u300D";

// Whether the titled-heading pattern can match the (stripped) text at all.
// Its name runs to the end and holds no colon or long dash, so it starts
// after the last of them; the mark before it is that last one, or a hyphen
// further on. A text with neither, or with nothing after them, holds no
// titled heading, and the pattern, which tries every split of the text, is
// not run on it.
bool may_hold_titled_heading(std::string_view s) {
    // Just past the last colon or long dash, read from the end; 0 when none.
    std::size_t after_last = 0;
    for (std::size_t i = s.size(); i-- > 0 && after_last == 0;) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        if (s[i] == ':') {
            after_last = i + 1;
        } else if (i + 2 < s.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) == 0x9A) {
            after_last = i + 3;  // "："
        } else if (i + 2 < s.size() && byte(i) == 0xE2 && byte(i + 1) == 0x80 &&
                   (byte(i + 2) == 0x93 || byte(i + 2) == 0x94)) {
            after_last = i + 3;  // "–", "—"
        }
    }
    if (after_last > 0 && after_last < s.size()) return true;
    const std::size_t hyphen = s.find('-', after_last);
    return hyphen != std::string_view::npos && hyphen + 1 < s.size();
}

std::size_t count_full_stops(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += c == '.';
    return n;
}

// The text without its spaces where it is signs outside the Latin letters
// (Chinese, Japanese) parted by spaces; empty otherwise.
std::string spaced_out_signs(std::string_view low) {
    std::string out;
    bool spaced = false;
    for (const std::string& piece : text::split(low)) {
        for (unsigned char c : piece)
            if (c < 0x80) return {};
        spaced = spaced || !out.empty();
        out += piece;
    }
    return spaced ? out : std::string();
}

}  // namespace

bool is_bare_ref_heading_text(std::string_view text) {
    const std::string trimmed = text::strip(text);
    // Lower-casing never makes a text shorter: a longer one is no heading,
    // and a long paragraph is not lowered for nothing.
    if (trimmed.empty() || text::length(trimmed) > REF_HEADING_MAX_LEN) return false;
    std::string low = text::lower(trimmed);
    if (text::length(low) > REF_HEADING_MAX_LEN) return false;
    if (auto m = SECTION_NUMBER_RE->match(low)) low = low.substr(m->end());
    low = text::strip(text::rstrip(low, ":：.。"));
    auto is_marker = [](std::string_view t) {
        for (std::string_view marker : REF_HEADING_MARKERS)
            if (t == marker) return true;
        return false;
    };
    if (is_marker(low)) return true;
    // A Chinese heading spaced out sign by sign ("参 考 文 献"), as theses
    // set their headings wide.
    if (const std::string wide = spaced_out_signs(low); !wide.empty() && is_marker(wide)) return true;
    // A Chinese heading with its English name beside it ("参考文献 References").
    constexpr std::string_view zh = "参考文献";
    auto rest = [](std::string_view t) { return text::strip(text::strip(text::strip(t), "/|")); };
    if (low.size() > zh.size() && low.starts_with(zh)) return is_marker(rest(std::string_view(low).substr(zh.size())));
    if (low.size() > zh.size() && low.ends_with(zh))
        return is_marker(rest(std::string_view(low).substr(0, low.size() - zh.size())));
    return false;
}

namespace {

bool titled_or_bare_heading(const std::string& trimmed) {
    if (is_bare_ref_heading_text(trimmed)) return true;
    // A title, then a colon or a dash, then the heading's own name.
    if (!may_hold_titled_heading(trimmed) || text::length(trimmed) > REF_TITLED_HEADING_MAX_LEN) return false;
    const std::optional<Match> m = TITLED_HEADING_RE->match(trimmed);
    if (!m || SENTENCE_MARK_RE->search(m->str(1))) return false;
    // The name is written as a heading's (a capital first: "email-obfuscation:
    // references" is an option's value), and names a list: "Extension:
    // Citations" is a section about citing.
    const std::string name = m->str(2);
    std::size_t pos = 0;
    if (text::islower(text::decode_next(name, pos))) return false;
    if (text::lower(text::strip(text::rstrip(name, ":：.。"))) == "citations") return false;
    return is_bare_ref_heading_text(name);
}

// Whether the text may name a reference section at all: every name of one
// (REF_HEADING_MARKERS), in any case, holds one of the pieces below in
// ASCII letters or opens with one of the signs, and so does every text that
// holds a name after a title or spaced out sign by sign. Read in one pass
// without a copy: most paragraphs hold none and are passed over before the
// full tests.
bool may_name_reference_section(std::string_view s) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto at = [&](std::size_t i, std::string_view piece) {
        if (s.size() - i < piece.size()) return false;
        for (std::size_t k = 1; k < piece.size(); ++k)
            if (lower(s[i + k]) != piece[k]) return false;
        return true;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        switch (lower(s[i])) {
            case 'r':
                if (at(i, "refer") || at(i, "rences")) return true;
                break;
            case 'b':
                if (at(i, "bibliog")) return true;
                break;
            case 'c':
                if (at(i, "cited") || at(i, "consulted") || at(i, "citations")) return true;
                break;
            case 's':
                if (at(i, "sources")) return true;
                break;
            case 'l':
                if (at(i, "literaturverzeichnis")) return true;
                break;
            case '\xE5':  // the first byte of "参" and of "引"
                if (at(i, "参") || at(i, "引")) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

bool is_ref_heading_text(std::string_view text) {
    static_assert(REF_HEADING_MAX_LEN <= REF_TITLED_HEADING_MAX_LEN);
    // A long text that opens and ends with an ASCII character other than
    // white space is its own stripped text: too long, without copying it.
    const auto plain_end = [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !text::isspace(static_cast<char32_t>(static_cast<unsigned char>(c)));
    };
    if (text.size() > 4 * REF_TITLED_HEADING_MAX_LEN && plain_end(text.front()) && plain_end(text.back())) return false;
    // No piece the quick look seeks holds white space, so the text is looked
    // at before it is stripped.
    if (!may_name_reference_section(text)) return false;
    const std::string trimmed = text::strip(text);
    // No character takes more than four bytes: a longer text holds too many
    // characters to be either heading.
    if (trimmed.empty() || trimmed.size() > 4 * REF_TITLED_HEADING_MAX_LEN) return false;
    // The answer depends on the text alone, and the locators ask it of every
    // paragraph each time they look for the list (before and after the
    // soft-break split, again after the fix's writers).
    thread_local formatting::detail::NameMemo known;
    return known(trimmed, [&](std::string_view) { return titled_or_bare_heading(trimmed); });
}

bool is_section_heading_title(std::string_view text) {
    const std::string t = text::strip(text::rstrip(text::strip(text), ".:："));
    if (t.empty()) return false;
    return SECTION_TITLE_RE->match(t).has_value() || is_ref_heading_text(t);
}

bool is_ref_heading_paragraph(const docx::Paragraph& para) { return is_ref_heading_paragraph(para, para.text()); }

bool is_ref_heading_paragraph(const docx::Paragraph& para, std::string_view text) {
    if (!is_ref_heading_text(text)) return false;
    try {
        if (const docx::Element lvl = formatting::numbering_level(para))
            if (lvl.child(docx::w("numFmt")).attr(docx::w("val")) == "bullet") return false;
        if (const std::optional<docx::Style> style = para.style())
            if (CODE_STYLE_RE->search(style->name().value_or(""))) return false;
        for (const docx::Run& run : para.runs()) {
            if (text::strip(run.text()).empty()) continue;
            if (formatting::is_code_run(para, run, formatting::DocumentFonts::of(para))) return false;
            break;
        }
    } catch (const std::exception&) {
        // What cannot be read does not make the heading code.
    }
    return true;
}

bool looks_like_reference_entry(std::string_view text) {
    std::string t = text::strip(text);
    if (t.empty()) return false;
    if (BRACKET_NUMBER_RE->match(t)) return true;
    if (PAREN_YEAR_RE->search(t)) return true;
    const std::size_t len = text::length(t);
    if (len > 25 && WORD_YEAR_RE->search(t)) return true;
    if (LINK_RE->search(t)) return true;
    if (len > 20 && count_full_stops(t) >= 2) {
        std::size_t pos = 0;
        if (text::isupper(text::decode_next(t, pos))) return true;
    }
    return false;
}

bool is_quoted_paragraph(std::optional<std::string_view> text) {
    // Most paragraphs fail on their first character: decode no further.
    const std::string t = text::strip(text.value_or(""));
    std::size_t pos = 0;
    if (t.empty() || QUOTE_OPENERS.find(text::decode_next(t, pos)) == std::u32string_view::npos) return false;
    while (pos < t.size())
        if (QUOTE_CLOSERS.find(text::decode_next(t, pos)) != std::u32string_view::npos) return true;
    return false;
}

bool is_quoted_throughout(std::string_view text) {
    static const LazyRegex TAIL{R"(^\s*(?:\([^()]*\))?\s*[.,;:!?]*\s*$)"};
    const std::string t = text::strip(text);
    std::size_t pos = 0;
    if (t.empty() || QUOTE_OPENERS.find(text::decode_next(t, pos)) == std::u32string_view::npos) return false;
    std::size_t close_end = std::string::npos;
    while (pos < t.size())
        if (QUOTE_CLOSERS.find(text::decode_next(t, pos)) != std::u32string_view::npos) close_end = pos;
    return close_end != std::string::npos && TAIL->search(std::string_view(t).substr(close_end)).has_value();
}

bool is_real_ref_entry(const std::vector<docx::Paragraph>& paras, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) return false;
    return !observations::is_template_boilerplate_text(paras[static_cast<std::size_t>(i)].text());
}

std::string reference_manager_of(const std::vector<docx::Paragraph>& entries) {
    for (const docx::Paragraph& para : entries) {
        std::vector<std::string> instructions;
        for (const docx::Element& e : para.element().descendants(docx::w("instrText")))
            instructions.push_back(e.text().value_or(""));
        for (const docx::Element& e : para.element().descendants(docx::w("fldSimple")))
            instructions.push_back(e.attr(docx::w("instr")).value_or(""));
        for (const std::string& instr : instructions) {
            if (const std::optional<Match> m = MANAGER_FIELD_RE->search(instr)) {
                if (m->has(1)) return "Zotero";
                if (m->has(2)) return "EndNote";
                if (m->has(3)) return "Mendeley";
                return "Word";
            }
        }
    }
    return "";
}

bool holds_reference_manager_field(const docx::Paragraph& para) {
    // Asked of every paragraph each time the list is looked for without a
    // heading: kept until the paragraph's tree changes.
    thread_local docx::NodeMemo<bool> memo;
    return docx::recall_or_compute(memo, docx::tree_memo_key(para.element()), [&] {
        // The codes of complex fields and of simple ones, in one walk.
        for (const docx::Element& e :
             docx::descendants_named(para.element(), docx::w("instrText"), docx::w("fldSimple"))) {
            const std::string code =
                e.is(docx::w("instrText")) ? e.text().value_or("") : e.attr(docx::w("instr")).value_or("");
            if (MANAGER_FIELD_RE->search(code)) return true;
        }
        return false;
    });
}

std::vector<int> reference_paragraph_indices(docx::Document& doc) {
    split_reference_soft_breaks(doc, [](const std::vector<docx::Paragraph>& paras) {
        return structure::find_reference_section(paras).entries;
    });
    return structure::find_reference_section(doc.paragraphs()).entries;
}

}  // namespace mq::engine::locators
