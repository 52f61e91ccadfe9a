/*
 * Turns an APA reference entry into IEEE form by pattern matching and writes it over the entry's
 * single text run. reformat_ieee_reference_entries first passes over paragraphs whose structure a
 * plain string could not replace, then entries that looks_like_ieee accepts. apa_to_ieee splits
 * the others into authors, year, title and rest, has apa_authors_to_ieee reorder the names, and
 * picks the journal or the book form. An entry that fails to parse comes back as nullopt and keeps
 * its text.
 */
#include "engine/fixer/parts/ieee_rewrite.h"

#include "core/regex.h"
#include "core/text.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

const LazyRegex IEEE_LIST_MARKER_RE{R"(^\[\s*\d+\s*\]\s*)"};
const LazyRegex LIST_MARKER_RE{R"(^(?:\[\s*\d+\s*\]|\d+\s*[.)])\s*)"};
const LazyRegex IEEE_VOL_RE{R"(\bvol\.\s*\d)"};
const LazyRegex IEEE_NO_RE{R"(\bno\.\s*\d)"};
const LazyRegex IEEE_PP_RE{R"(\bpp\.\s)"};
const LazyRegex INITIAL_FIRST_RE{R"(^[A-Z]\.\s+\S+)"};
// The group of initials stops before the last full stop: "Smith, J. A." gives "Smith" and "J. A".
const LazyRegex AUTHOR_PAIR_RE{R"(([A-Z][\w'-]*),\s*([A-Z](?:\.\s*[A-Z])*))"};
const LazyRegex INITIAL_RE{R"([A-Z])"};
// The journal name runs to the first comma that volume, issue and pages follow, so it may hold
// commas itself: "Cats, Dogs, 7(2), 10-19" gives "Cats, Dogs", 7, 2 and 10-19. The pages must end
// the text.
const LazyRegex JOURNAL_RE{
    R"(^(?P<journal>.+?),\s*(?P<vol>\d+)\s*\(\s*(?P<iss>\d+)\s*\)\s*,\s*(?P<pages>[\d\-–—]+)\s*$)"};

// The text without one leading match of `marker`.
std::string without_marker(const Regex& marker, const std::string& text) {
    if (auto m = marker.match(text)) return text.substr(m->end());
    return text;
}

// What a run may hold for its text to be replaced: text-giving children and
// rendered page-break marks besides its properties.
bool holds_only_text(const docx::Element& r) {
    for (const docx::Element& child : r.children()) {
        if (child.is(w("rPr")) || child.is(w("t")) || child.is(w("tab")) || child.is(w("ptab")) ||
            child.is(w("noBreakHyphen")) || child.is(w("cr")) || child.is(w("lastRenderedPageBreak")))
            continue;
        if (child.is(w("br"))) {
            // A w:br without w:type is a line break. A page or column break is layout rather than
            // text, so it bars the run.
            const std::optional<std::string> type = child.attr(w("type"));
            if (!type || *type == "textWrapping") continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool looks_like_ieee(std::string_view text) {
    const std::string rest = without_marker(*IEEE_LIST_MARKER_RE, text::strip(text));
    if (IEEE_VOL_RE->search(rest) || IEEE_NO_RE->search(rest) || IEEE_PP_RE->search(rest)) return true;
    return INITIAL_FIRST_RE->match(rest).has_value();
}

std::optional<std::string> apa_authors_to_ieee(std::string_view s) {
    const std::string text = without_marker(*LIST_MARKER_RE, text::strip(s));
    std::vector<std::string> authors;
    for (const Match& pair : AUTHOR_PAIR_RE->finditer(text)) {
        std::vector<std::string> letters;
        const std::string initials = pair.str(2);
        for (const Match& letter : INITIAL_RE->finditer(initials)) letters.push_back(letter.str());
        // The join puts ". " only between the letters, so the one after the last is added here:
        // "J", "A" and "Smith" become "J. A. Smith".
        authors.push_back(text::join(letters, ". ") + ". " + pair.str(1));
    }
    if (authors.empty()) return std::nullopt;
    if (authors.size() == 1) return authors.front();
    if (authors.size() == 2) return authors[0] + " and " + authors[1];
    // Copied first, because pop_back destroys the element.
    const std::string last = authors.back();
    authors.pop_back();
    return text::join(authors, ", ") + ", and " + last;
}

std::optional<std::string> apa_to_ieee(std::string_view text) {
    const std::string entry = without_marker(*LIST_MARKER_RE, text::strip(text));
    const std::optional<Match> m = APA_REF_RE->match(entry);
    if (!m) return std::nullopt;
    const std::optional<std::string> authors = apa_authors_to_ieee(m->str("authors"));
    if (!authors) return std::nullopt;
    // Both forms set their own punctuation after the title, so its closing full stops are dropped.
    const std::string title = text::rstrip(text::strip(m->str("title")), ".");
    const std::string rest = text::strip(m->str("rest"));
    const std::string year = m->str("year");
    if (const std::optional<Match> j = JOURNAL_RE->match(rest)) {
        const std::string journal = text::rstrip(text::strip(j->str("journal")), ".");
        return *authors + ", \"" + title + ",\" " + journal + ", vol. " + j->str("vol") + ", no. " + j->str("iss") +
               ", pp. " + j->str("pages") + ", " + year + ".";
    }
    // The form ends with its own full stop after the year. A rest made of full stops alone leaves
    // no publisher, and so no rewrite.
    const std::string publisher = text::strip(text::rstrip(rest, "."));
    if (publisher.empty()) return std::nullopt;
    return *authors + ", " + title + ". " + publisher + ", " + year + ".";
}

int reformat_ieee_reference_entries(docx::Document& doc, const std::vector<int>& ref_indices) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    int count = 0;
    for (int i : ref_indices) {
        const docx::Paragraph& para = paras.at(static_cast<std::size_t>(i));
        if (para_has_field(para)) continue;
        std::optional<docx::Run> only;
        int text_runs = 0;
        for (const docx::Run& run : para.runs()) {
            if (is_comment_run(run)) continue;
            ++text_runs;
            only = run;
        }
        // The count is tested first because `only` is unset when no run was counted. An entry in
        // several runs, say with an italic journal name, is left alone: one string could not keep
        // their separate formatting.
        if (text_runs != 1 || !holds_only_text(only->element())) continue;
        const std::string old_text = only->text();
        // A rewritten entry starts with an initial, so a second pass stops here and changes
        // nothing.
        if (text::strip(old_text).empty() || looks_like_ieee(old_text)) continue;
        const std::optional<std::string> new_text = apa_to_ieee(old_text);
        if (!new_text || new_text->empty() || *new_text == old_text) continue;
        only->set_text(*new_text);
        ++count;
    }
    return count;
}

}  // namespace mq::engine::fixer
