// The front-matter block and its title.
#include "engine/structure/title_page_block.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/sizes.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/title.h"
#include "engine/locators/toc.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::structure {

namespace {

// Lines that name what a title page holds, at any length.
const LazyRegex front_cue_re{
    R"((?i)(\b(correspond\w*|e-?mail|word count|words?\s*:|draft|running head|author note|key\s*words?|orcid|preprint|manuscript|submitted|accepted|received|conflicts? of interest|disclosure|funding|acknowledg\w*|(?:current )?address)\b|@))"};
// Lines that name an affiliation, at any length.
const LazyRegex affiliation_re{
    R"((?i)\b(department|university|college|school|institute|faculty|hospital|laboratory|cent(?:er|re))\b|\b(?:univers(?:i|e)\w*|departa?ment\w*|d[ée]partement\w*|institut\w*|facult\w*|laborat\w*|escuela|école|hochschule|academ(?:y|ia|ie))\b)"};
// An affiliation opening with the mark that ties it to its author's name
// ("1Grupo de Ecoloxía ...", "² School of Medicine").
const LazyRegex affiliation_mark_re{R"(^(?:\d{1,2}(?=\p{Lu}\p{Ll})|[¹²³⁴⁵⁶⁷⁸⁹⁰*†‡§]\s?\p{Lu}))"};
// An Abstract heading, or the abstract's text opening with the word.
const LazyRegex abstract_re{R"((?i)^\s*(abstract|摘\s*要)\b)"};
// The names of the sections that open a paper's text.
const LazyRegex section_name_re{
    R"((?i)^(?:(?:\d+(?:\.\d+)*|[ivx]+)[.)]?\s*)?(?:introduction|background|overview|preface|literature review|methods?|results|discussion|conclusions?|references|(?:table of )?contents|chapter\b.*)[.:]?$)"};
const LazyRegex author_note_re{R"((?i)^\s*author\s*note\s*[.:]?\s*$)"};
const LazyRegex lower_word_re{R"(^\p{Ll})"};
// A word of letters alone ("car", "sector,"), no code or number.
const LazyRegex letter_word_re{R"(^\p{L}[\p{L}'’\-]*[.,:;?!]?$)"};
// The end of a sentence.
const LazyRegex sentence_end_re{R"([.?!]["'”’)]?$)"};
// Words that join a title's words and never a person's name.
const LazyRegex title_word_re{
    R"((?i)\b(of|the|and|in|on|for|to|with|from|as|at|by|how|what|why|when|is|are|vs\.?|versus|toward|towards|through|between|among|under|into|its|their)\b|[:?!,;]|\d)"};
// A person's name: two to four capitalised words or initials ("V.A.",
// "Mr.Kadam S.B.").
const LazyRegex name_re{
    R"(^((?:\p{Lu}\.){1,3}|\p{Lu}[\p{L}'’\-]*\.?(?:\p{Lu}[\p{L}'’\-]*)?)(\s+(?:(?:\p{Lu}\.){1,3}|\p{Lu}[\p{L}'’\-]*\.?)){1,3}$)"};
// Where a byline joins its names ("Ann Lee & Bo Chan", "Ann Lee, Bo Chan").
const LazyRegex name_joint_re{R"(\s*(?:,|;|&|\band\b)\s*)"};

// Where a byline's first name ends: a comma, "and", "&", a semicolon.
const LazyRegex name_split_re{R"(\s*(,|;|&|\band\b))"};
// The word that opens a byline: "By Jane Doe".
const LazyRegex by_name_re{R"(^(?i:by)\s+(?=\p{Lu}))"};
// Affiliation marks after a name: digits, asterisks, daggers, superscript letters.
const LazyRegex mark_tail_re{R"([\s\d*†‡§¹²³⁴⁵⁶⁷⁸⁹⁰]+$)"};

// A digit (a course number, a date), a title of address, a name in
// Chinese characters or a label of a Chinese title page ("姓名："), or
// whom the paper is prepared for or by.
const LazyRegex author_line_mark_re{
    R"((?i)\d|\b(prof|professor|dr|mr|mrs|ms|instructor|teacher|supervisor|advisor|adviser)\b|^\p{Han}(?:\s?\p{Han}){1,3}$|^(?:\p{Han}\s?){2,6}[:：]|\b(?:prepared|presented|written)\s+(?:for|to|by)\b|\bpartial\s+fulfil)"};

constexpr std::size_t FRONT_LINE_MAX_CHARS = TITLE_PAGE_AUTHOR_MAX_CHARS;
constexpr std::size_t FRONT_CUE_LINE_MAX_CHARS = 400;
constexpr std::size_t SENTENCE_MIN_WORDS = 8;

std::string trimmed(const docx::Paragraph& p) { return text::strip(p.text()); }

bool drawn_centred(const docx::Paragraph& p);
bool in_title_style(const docx::Paragraph& p);

std::size_t word_count(const std::string& t) { return text::split(t).size(); }

std::string style_name_lower(const docx::Paragraph& p) {
    try {
        auto style = p.style();
        return style ? text::lower(text::strip(style->name().value_or(""))) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// A table stands between the two body paragraphs.
bool table_between(const docx::Paragraph& above, const docx::Paragraph& below) {
    for (docx::Element e = above.element().next_sibling(); e && e != below.element(); e = e.next_sibling())
        if (e.is(docx::w("tbl"))) return true;
    return false;
}

// A sentence of running text: eight words or more, or three with two of
// them in lower case ("The study begins."), ending as a sentence; a date
// ("April 30, 2025.") or initials are none.
bool is_running_sentence(const std::string& t) {
    if (!sentence_end_re->search(t)) return false;
    const std::vector<std::string> words = text::split(t);
    std::size_t lower = 0;
    for (const std::string& w : words)
        if (lower_word_re->match(w)) ++lower;
    return words.size() >= SENTENCE_MIN_WORDS || (words.size() >= 3 && lower >= 2);
}

// An author block typed as one paragraph of lines parted by soft line
// breaks (name, department, university, city, e-mail): more than one line,
// none of them running text, one at least a byline or a front-matter cue.
bool lines_of_front_matter(const std::string& t) {
    std::size_t lines = 0;
    bool cue = false;
    for (const std::string& raw : text::split(t, "\n")) {
        const std::string line = text::strip(raw);
        if (line.empty()) continue;
        if (text::length(line) > FRONT_LINE_MAX_CHARS || is_running_sentence(line)) return false;
        cue = cue || front_cue_re->search(line).has_value() || names_affiliation(line) ||
              reads_as_person_name(person_name_text(line));
        ++lines;
    }
    return lines > 1 && cue;
}

// Lines an author note's page may hold above its "Author Note" heading
// (a funding or status note).
constexpr std::size_t NOTE_PAGE_LEAD_LINES = 3;

// The "Author Note" heading that heads the page opening at `k`, under at
// most a few lines of its note and above any abstract, heading or table:
// the title page's front matter goes on over that page. None otherwise.
std::optional<std::size_t> author_note_page(const std::vector<docx::Paragraph>& paras, std::size_t k,
                                            std::size_t end) {
    std::size_t lines = 0;
    for (std::size_t j = k; j < end && lines <= NOTE_PAGE_LEAD_LINES; ++j) {
        const std::string t = trimmed(paras[j]);
        if (j > k && table_between(paras[j - 1], paras[j])) return std::nullopt;
        if (t.empty()) continue;
        if (author_note_re->match(t)) return j;
        if (abstract_re->search(t) || formatting::is_heading(paras[j])) return std::nullopt;
        if (j > k && locators::starts_new_page(paras, j)) return std::nullopt;
        ++lines;
    }
    return std::nullopt;
}

// The last paragraph with text of the block that starts with `loc`;
// `note_top` is set to the first paragraph of an author note's page the
// block runs on over.
int block_last(const std::vector<docx::Paragraph>& paras, const TitlePageLocation& loc, std::optional<int>& note_top) {
    int last = loc.title;
    for (int a : loc.authors) last = std::max(last, a);
    const std::string title = text::lower(trimmed(paras[static_cast<std::size_t>(loc.title)]));
    const std::size_t end = std::min(paras.size(), static_cast<std::size_t>(loc.title) + 1 + FRONT_MATTER_WINDOW);
    // A title page whose first line is an Abstract heading is none to extend.
    if (abstract_re->search(title)) return last;
    bool author_note = false;
    std::size_t note_page = 0;  // the author note heading on the page after the title's
    const bool name_first = reads_as_person_name(trimmed(paras[static_cast<std::size_t>(loc.title)]));
    for (std::size_t k = static_cast<std::size_t>(last) + 1; k < end; ++k) {
        const docx::Paragraph& p = paras[k];
        if (table_between(paras[k - 1], p)) break;
        const std::string t = trimmed(p);
        if (t.empty()) {
            if (!locators::breaks_page_after(p) && !locators::breaks_page_before(p)) continue;
            const std::optional<std::size_t> note = author_note ? std::nullopt : author_note_page(paras, k + 1, end);
            if (!note) break;
            note_page = *note;
            note_top = static_cast<int>(k + 1);
            continue;
        }
        if (k < note_page && !author_note) {
            last = static_cast<int>(k);  // the note's lines over its heading
            continue;
        }
        if (locators::starts_new_page(paras, k)) {
            // The author note on the page after the title's goes with the
            // title page's front matter, as its heading says.
            const std::optional<std::size_t> note = author_note ? std::nullopt : author_note_page(paras, k, end);
            if (!note) break;
            note_page = *note;
            if (!note_top) note_top = static_cast<int>(k);
            if (k < note_page) {
                last = static_cast<int>(k);
                continue;
            }
        }
        if (locators::toc_entry_level(p) || locators::is_toc_heading(p)) break;
        if (text::lower(t) == title) break;  // the title repeated over the text
        // A section's name set flush with the text ("Introduction"): the text begins.
        if (section_name_re->match(t) && !drawn_centred(p)) break;
        if (abstract_re->search(t) || text::contains(style_name_lower(p), "abstract")) break;
        if (author_note_re->match(t)) {
            author_note = true;
            last = static_cast<int>(k);
            continue;
        }
        // A heading ends the block; a line in a Title style does not, nor,
        // under a first line that names a person, a centred line that looks
        // like a heading only by being set apart (the title itself).
        const std::size_t n = text::length(t);
        const bool cue = front_cue_re->search(t).has_value() || names_affiliation(t);
        // A byline or an affiliation set in a heading style is still front
        // matter: a converter's or a template's look, not a heading.
        const bool front_line = (names_affiliation(t) || reads_as_signed_name(t)) && !section_name_re->match(t) &&
                                n <= FRONT_CUE_LINE_MAX_CHARS;
        if (formatting::is_heading(p) && !in_title_style(p) && !front_line &&
            !(name_first && !formatting::heading_level(p) && drawn_centred(p) && !section_name_re->match(t)))
            break;
        if (author_note && n <= FRONT_CUE_LINE_MAX_CHARS * 2) {
            last = static_cast<int>(k);
            continue;
        }
        if (leaves_centred_title(paras[static_cast<std::size_t>(loc.title)], p)) break;
        // A byline of names with their marks, however long.
        const bool byline = reads_as_person_name(person_name_text(t));
        if ((cue || byline) && n <= FRONT_CUE_LINE_MAX_CHARS) {
            last = static_cast<int>(k);
            continue;
        }
        if (lines_of_front_matter(t)) {
            last = static_cast<int>(k);
            continue;
        }
        if (n > FRONT_LINE_MAX_CHARS || is_running_sentence(t)) break;  // the first body paragraph
        last = static_cast<int>(k);
    }
    return last;
}

std::optional<bool> style_bold(const docx::Paragraph& p) {
    try {
        auto style = p.style();
        return style ? style->font().bold() : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every run with text draws bold (its own setting, else the paragraph's style).
bool drawn_bold(const docx::Paragraph& p) {
    const std::optional<bool> inherited = style_bold(p);
    bool any = false;
    for (const docx::Run& run : p.runs()) {
        if (!run.has_visible_text()) continue;
        any = true;
        if (!run.font().bold().value_or(inherited.value_or(false))) return false;
    }
    return any;
}

// Every run with text draws italic, as Word resolves it.
bool drawn_italic(const docx::Paragraph& p) {
    std::vector<docx::Run> visible;
    for (const docx::Run& run : p.runs())
        if (run.has_visible_text()) visible.push_back(run);
    return formatting::run_bool_with_style(visible, p, formatting::OnOffProp::Italic) == true;
}

bool drawn_centred(const docx::Paragraph& p) {
    return formatting::effective_alignment(p) == docx::Align::Center;
}

bool in_title_style(const docx::Paragraph& p) {
    const std::string name = style_name_lower(p);
    return name == "title" || name == "papertitle" || text::contains(name, "paper title") ||
           formatting::is_doc_title_style_name(name);
}

// Two names or more, joined as a byline joins them, each with its marks.
bool reads_as_byline(const std::string& t) {
    std::size_t names = 0;
    for (const std::string& part : text::split(name_joint_re->sub("\n", t), "\n")) {
        const std::string name = text::strip(mark_tail_re->sub("", text::strip(part)));
        if (name.empty()) continue;
        if (!reads_as_person_name(name)) return false;
        ++names;
    }
    return names >= 2;
}

bool reads_as_title(const std::string& t) { return word_count(t) >= 3 && title_word_re->search(t).has_value(); }

// The block's one line that `test` picks out, when exactly one does.
template <class Test>
std::optional<int> the_one(const std::vector<int>& block, Test&& test) {
    std::optional<int> found;
    for (int i : block) {
        if (!test(i)) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

struct TitleChoice {
    std::optional<int> title;
    formatting::ReadingBasis basis = formatting::ReadingBasis::not_told;
};

TitleChoice choose_title(const std::vector<docx::Paragraph>& paras, const std::vector<int>& block) {
    using formatting::ReadingBasis;
    auto at = [&](int i) -> const docx::Paragraph& { return paras[static_cast<std::size_t>(i)]; };
    if (const auto styled = the_one(block, [&](int i) { return in_title_style(at(i)); }))
        return {styled, ReadingBasis::style};
    // An MLA heading block: two or more lines drawn flush left, in whatever
    // order, over the centred title.
    std::size_t flush_left = 0;
    while (flush_left < block.size() && !drawn_centred(at(block[flush_left]))) ++flush_left;
    if (flush_left >= 2 && flush_left < block.size()) return {block[flush_left], ReadingBasis::place};
    // A name or an affiliation under the first line, set bold or larger,
    // is the byline's look, never the title.
    auto byline_line = [&](int i) {
        const std::string t = trimmed(at(i));
        return i != block.front() &&
               (reads_as_person_name(person_name_text(t)) || reads_as_byline(t) || names_affiliation(t));
    };
    if (const auto bold = the_one(block, [&](int i) { return drawn_bold(at(i)) && !byline_line(i); }))
        return {bold, ReadingBasis::set_apart};
    // The one line set in italics over a byline set upright.
    if (const auto italic = the_one(block, [&](int i) { return drawn_italic(at(i)); });
        italic && *italic == block.front() && block.size() > 1 && byline_line(block[1]))
        return {italic, ReadingBasis::set_apart};
    // Larger than every other line, where every line's size can be read.
    std::vector<double> sizes;
    for (int i : block)
        if (const std::optional<double> size = formatting::font_size_hint(at(i))) sizes.push_back(*size);
    for (std::size_t k = 0; sizes.size() == block.size() && k < block.size(); ++k) {
        bool larger = !byline_line(block[k]);
        for (std::size_t j = 0; j < block.size() && larger; ++j)
            if (j != k && sizes[j] >= sizes[k]) larger = false;
        if (larger) return {block[k], ReadingBasis::set_apart};
    }
    // A first line drawn centred over lines all drawn flush left, none of
    // them an author line, is the title by its place: a name over its
    // title comes with its course, its instructor or its date.
    const bool centred_alone =
        block.size() > 1 && drawn_centred(at(block.front())) &&
        std::none_of(block.begin() + 1, block.end(), [&](int i) {
            return drawn_centred(at(i)) || reads_as_author_line(trimmed(at(i)));
        });
    if (centred_alone) return {block.front(), ReadingBasis::place};
    // A first line that reads as a name is still the title when a name
    // line follows it; else, with a title-like line below it, it may be the
    // student's name over the title: not told.
    const int first = block.front();
    // The first line is the title by its place where it stands centred over
    // its block; flush left over lines set as it is, it is one guess. A page
    // of its own tells where the title page ends, not which of its lines is
    // the title (and the fix's own page break would make a guess sure).
    auto first_line = [&]() -> TitleChoice {
        if (drawn_centred(at(first))) return {first, ReadingBasis::place};
        return {first, ReadingBasis::first_line};
    };
    // A byline of several names is never the title: the title is a line
    // under it that reads as one, or it is not in the body (a header, a
    // text box, a content control).
    const std::string first_text = trimmed(at(first));
    if (reads_as_byline(first_text)) {
        for (std::size_t k = 1; k < block.size(); ++k) {
            const std::string t = trimmed(at(block[k]));
            std::size_t letter_words = 0;
            for (const std::string& w : text::split(t)) letter_words += letter_word_re->match(w) ? 1 : 0;
            if (letter_words >= 3 && reads_as_title(t) && !reads_as_byline(t) && !names_front_matter(t))
                return {block[k], ReadingBasis::words};
        }
        return {};
    }
    if (!reads_as_person_name(first_text)) return first_line();
    if (block.size() > 1 && reads_as_person_name(person_name_text(trimmed(at(block[1]))))) return first_line();
    // A name over its affiliation is a byline: the title is the line under
    // the byline that reads as one.
    const bool byline = block.size() > 1 && names_affiliation(trimmed(at(block[1])));
    for (std::size_t k = 1; k < block.size(); ++k) {
        const std::string t = trimmed(at(block[k]));
        if (!reads_as_title(t)) continue;
        if (!byline) return {};
        if (names_front_matter(t) || reads_as_byline(t)) continue;  // the byline's own lines
        return {block[k], ReadingBasis::words};
    }
    return first_line();
}

// The most lines a title goes on over under its first.
constexpr std::size_t TITLE_MORE_MAX_LINES = 2;

bool in_subtitle_style(const docx::Paragraph& p) { return text::contains(style_name_lower(p), "subtitle"); }

// The line `i` of the title page's own lines reads as a subtitle over the
// byline: a title's words (four words of letters or more, a word that
// joins a title's), no front-matter cue, and the line right under it opens
// with a person's name.
bool subtitle_over_byline(const std::vector<docx::Paragraph>& paras, int i, const std::vector<int>& own) {
    if (std::find(own.begin(), own.end(), i) == own.end() || static_cast<std::size_t>(i) + 1 >= paras.size()) return false;
    const std::string t = trimmed(paras[static_cast<std::size_t>(i)]);
    std::size_t letter_words = 0;
    for (const std::string& w : text::split(t)) letter_words += letter_word_re->match(w) ? 1 : 0;
    if (letter_words < 4 || !reads_as_title(t) || names_front_matter(t) || t.find('\n') != std::string::npos) return false;
    const std::string below = trimmed(paras[static_cast<std::size_t>(i) + 1]);
    return reads_as_person_name(person_name_text(below.substr(0, below.find('\n'))));
}

// The block's lines right under the title (no empty paragraph between)
// that go on with it: a subtitle, or a bold title's further lines.
std::vector<int> title_continuation(const std::vector<docx::Paragraph>& paras, int title,
                                    const std::vector<int>& own) {
    std::vector<int> more;
    auto at = [&](int i) -> const docx::Paragraph& { return paras[static_cast<std::size_t>(i)]; };
    const bool bold = drawn_bold(at(title));
    const docx::Align align = formatting::effective_alignment(at(title));
    for (int i = title + 1; more.size() < TITLE_MORE_MAX_LINES; ++i) {
        if (std::find(own.begin(), own.end(), i) == own.end()) break;
        const docx::Paragraph& p = at(i);
        const std::string t = trimmed(p);
        // A line set as the title is, between it and the byline, that reads
        // as a title: its subtitle, whatever its style.
        if (more.empty() && subtitle_over_byline(paras, i, own) && formatting::effective_alignment(p) == align) {
            more.push_back(i);
            break;
        }
        if (reads_as_person_name(person_name_text(t)) || front_cue_re->search(t) || affiliation_re->search(t)) break;
        const bool goes_on = in_subtitle_style(p) || (bold && !in_title_style(p) && drawn_bold(p) &&
                                                       formatting::effective_alignment(p) == align);
        if (!goes_on) break;
        more.push_back(i);
    }
    return more;
}

}  // namespace

std::optional<int> title_last_line(const TitlePageBlock& block) {
    if (!block.title) return std::nullopt;
    return block.title_more.empty() ? *block.title : block.title_more.back();
}


namespace {

const LazyRegex not_letter_or_digit_re{R"([^\p{L}\p{N}]+)"};

std::string letters_and_digits(const std::string& t) { return text::lower(not_letter_or_digit_re->sub("", t)); }

}  // namespace

std::optional<int> title_said_again(const std::vector<docx::Paragraph>& paras, const TitlePageBlock& block) {
    if (!block.title || static_cast<std::size_t>(*block.title) >= paras.size()) return std::nullopt;
    const std::string title = letters_and_digits(paras[static_cast<std::size_t>(*block.title)].text());
    if (text::length(title) < 10) return std::nullopt;
    std::string whole = title;
    for (int i : block.title_more)
        if (static_cast<std::size_t>(i) < paras.size()) whole += letters_and_digits(paras[static_cast<std::size_t>(i)].text());
    const std::size_t from = static_cast<std::size_t>(std::max(block.last, *block.title)) + 1;
    const std::size_t end = std::min(paras.size(), from + TITLE_AGAIN_WINDOW);
    for (std::size_t k = from; k < end; ++k) {
        const std::string t = paras[k].text();
        if (text::strip(t).empty()) continue;
        const std::string words = letters_and_digits(t);
        if (words != title && words != whole) continue;
        // The title set over a bibliography as its heading is the list's.
        try {
            if (find_reference_section(paras).heading == static_cast<int>(k)) return std::nullopt;
        } catch (const std::exception&) {
        }
        return static_cast<int>(k);
    }
    return std::nullopt;
}

bool names_front_matter(const std::string& t) {
    return front_cue_re->search(t).has_value() || affiliation_re->search(t).has_value();
}

bool names_affiliation(const std::string& t) {
    return affiliation_re->search(t).has_value() || affiliation_mark_re->search(t).has_value();
}

bool reads_as_signed_name(const std::string& t) {
    if (reads_as_byline(t)) return true;
    const std::string name = person_name_text(t);
    return reads_as_person_name(name) && (name != text::strip(t) || text::contains(name, "."));
}

bool reads_as_author_line(const std::string& t) {
    return reads_as_signed_name(t) || reads_as_person_name(person_name_text(t)) || names_front_matter(t) ||
           names_affiliation(t) || author_line_mark_re->search(t).has_value();
}

bool leaves_centred_title(const docx::Paragraph& title, const docx::Paragraph& line) {
    return drawn_centred(title) && !drawn_centred(line) && !in_title_style(line) && !reads_as_author_line(trimmed(line));
}

bool reads_as_running_text(const std::string& t) { return text::length(t) > FRONT_LINE_MAX_CHARS || is_running_sentence(t); }

bool reads_as_person_name(const std::string& t) {
    return text::length(t) <= 40 && name_re->match(t).has_value() && !title_word_re->search(t);
}

std::string person_name_text(const std::string& line) {
    std::string t = text::strip(line);
    // A byline that says so: "By Jane Doe".
    if (const auto by = by_name_re->search(t)) t = t.substr(by->end());
    if (const auto m = name_split_re->search(t)) t = t.substr(0, m->start());
    return text::strip(mark_tail_re->sub("", t));
}

std::optional<TitlePageBlock> read_title_page_block(const std::vector<docx::Paragraph>& paras,
                                                    const TitlePageLocation& location) {
    if (location.title < 0 || static_cast<std::size_t>(location.title) >= paras.size()) return std::nullopt;
    TitlePageBlock block;
    block.location = location;
    std::optional<int> note_top;
    block.last = block_last(paras, location, note_top);
    std::vector<int> all;
    for (int i = location.title; i <= block.last; ++i)
        if (!trimmed(paras[static_cast<std::size_t>(i)]).empty()) all.push_back(i);
    // The title is one of the title page's own lines above an author note,
    // never a line that names a note, an address or a count.
    std::vector<int> candidates;
    for (int i : all) {
        const std::string t = trimmed(paras[static_cast<std::size_t>(i)]);
        if (author_note_re->match(t) || (note_top && i >= *note_top)) break;
        if (i == location.title || !front_cue_re->search(t)) candidates.push_back(i);
    }
    const TitleChoice choice = choose_title(paras, candidates);
    block.title = choice.title;
    block.title_basis = choice.basis;
    block.own = candidates;
    if (block.title) block.title_more = title_continuation(paras, *block.title, candidates);
    for (int i : all)
        if (i != block.title) block.lines.push_back(i);
    return block;
}

bool front_matter_below_own_lines(const std::optional<TitlePageBlock>& block) {
    return block && !block->own.empty() && block->last > block->own.back();
}

FrontMatterSpan title_block_span(const std::vector<docx::Paragraph>& paras, const TitlePageLocation& location) {
    FrontMatterSpan span{location.title, location.title};
    for (int i : location.authors) span.first = std::min(span.first, i), span.last = std::max(span.last, i);
    if (const std::optional<TitlePageBlock> block = read_title_page_block(paras, location))
        span.last = std::max(span.last, block->last);
    return span;
}

std::optional<TitlePageBlock> read_title_page_block(const docx::Document& doc) {
    const std::optional<TitlePageLocation> location = detect_title_page(doc);
    if (!location) return std::nullopt;
    return read_title_page_block(doc.paragraphs(), *location);
}

std::optional<FrontMatterSpan> read_front_matter_span(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::optional<TitlePageLocation> location = detect_title_page(doc);
    const bool title_page = location.has_value();
    if (!location) {
        const std::optional<int> title = locators::doc_title_index(doc);
        if (!title) return std::nullopt;
        location = TitlePageLocation{*title, {}};
    }
    const std::optional<TitlePageBlock> block = read_title_page_block(paras, *location);
    if (!block) return std::nullopt;
    FrontMatterSpan span{location->title, std::max(block->last, location->title)};
    for (int a : location->authors) span.first = std::min(span.first, a), span.last = std::max(span.last, a);
    // Without a title page, a line in the text's own style (a converter's
    // "First Paragraph" or "Body Text") begins the text.
    if (!title_page)
        for (int i = span.first + 1; i <= span.last; ++i) {
            const std::string style = style_name_lower(paras[static_cast<std::size_t>(i)]);
            if (!trimmed(paras[static_cast<std::size_t>(i)]).empty() &&
                (style.starts_with("first paragraph") || style.starts_with("body text"))) {
                span.last = i - 1;
                break;
            }
        }
    return span;
}

}  // namespace mq::engine::structure
