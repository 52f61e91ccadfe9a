// The paragraphs of a fixed copy whose alignment the fix's own comments
// say it changed.
#include <algorithm>
#include <map>
#include <set>

#include "core/regex.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "support/render_parts.h"

namespace mq::testing::render {
namespace {

using docx::Element;
using docx::w;

// Lower-case ASCII, white space dropped: pdftotext splits small capitals
// ("R EFERENCES") and joins what the XML spaces otherwise.
std::string squeezed(std::string_view s) {
    // Only ASCII letters are folded, so the bytes of UTF-8 text pass through unchanged.
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

// Works in two passes: the first sorts the fix's comments by what their text reports and keeps
// their ids, the second walks the body and files each paragraph's text under the ids that touch
// it. Results are appended to the lists already held.
void Allowances::add_comments(const std::string& copy_docx) {
    static const Regex alignment(R"((?i)\b(center|centre|centered|centred|flush[- ]left|left-aligned|right-aligned|alignment|justif))");
    static const Regex end_mark(R"re(Added the end mark "([^"]+)")re");
    static const std::string ours = "Margent Quire";
    docx::Document doc = docx::Document::open(copy_docx);
    std::set<std::string> realigning, titling;     // comment ids
    std::map<std::string, std::string> marking;    // comment id -> the end mark it reports
    if (docx::Part* part = doc.comments_part())
        for (const Element& c : part->root().children(w("comment"))) {
            if (c.attr(w("author")).value_or("") != ours) continue;
            std::string text;
            for (const Element& t : c.descendants(w("t"))) text += t.text().value_or("");
            if (text.find("Format adjustments applied to this document") != std::string::npos) continue;
            const std::string id = c.attr(w("id")).value_or("");
            if (auto m = end_mark.search(text)) marking[id] = m->str(1);
            // Tested before the alignment words, since a title comment that mentions no alignment
            // must still name its paragraph as a title.
            if (text.starts_with("Title page formatted per") || text.starts_with("Title page layout"))
                titling.insert(id);
            if (!alignment.search(text)) continue;
            realigning.insert(id);
            // The title-page comment stands for every line of the title page.
            if (text.starts_with("Title page")) title_page_realigned = true;
        }
    // Set even when no comment matched: end_mark_added then accepts only listed words, so a copy
    // without such comments gets no end marks excused.
    comments_read = true;
    if (realigning.empty() && marking.empty() && titling.empty()) return;
    // Comment ranges still open, carried from one paragraph to the next: a range begun in the
    // first paragraph and closed in the third also covers the second.
    std::set<std::string> open;
    for (const Element& p : doc.body().descendants(w("p"))) {
        // A copy, so that a range closing within this paragraph leaves `open` yet still counts for
        // the paragraph.
        std::set<std::string> ids(open.begin(), open.end());
        std::string text;
        for (const Element& e : p.self_and_descendants()) {
            const std::string id = e.attr(w("id")).value_or("");
            if (e.is(w("commentRangeStart"))) open.insert(id), ids.insert(id);
            if (e.is(w("commentReference"))) ids.insert(id);
            if (e.is(w("commentRangeEnd"))) open.erase(id);
            if (e.is(w("t"))) text += e.text().value_or("");
        }
        const std::string squeezed_text = squeezed(text);
        // Skipped only after the walk above, because an empty paragraph can still open or close a
        // range.
        if (squeezed_text.empty()) continue;
        for (const std::string& id : ids) {
            if (realigning.count(id)) {
                realigned_texts.push_back(squeezed_text);
                // One entry per paragraph, however many comments name it.
                break;
            }
        }
        if (std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return titling.count(id) > 0; }))
            titles.push_back(squeezed_text);
        const std::string trimmed = text.substr(0, text.find_last_not_of(" \t") + 1);
        const std::size_t space = trimmed.find_last_of(" \t");
        // "Study 1: " is trimmed to "Study 1:" and gives "1:"; a heading of one word is taken
        // whole.
        const std::string last = space == std::string::npos ? trimmed : trimmed.substr(space + 1);
        // The word must be longer than the mark, so a mark standing alone is not recorded.
        for (const std::string& id : ids)
            if (auto it = marking.find(id); it != marking.end() && last.size() > it->second.size() && last.ends_with(it->second)) {
                end_marked.push_back(squeezed(last));
                break;
            }
    }
}

// Matches by containment, since a drawn line may be just a part of its paragraph. The line is
// tried both with and without its label: "I. Method" is looked up as "i.method" and as "method".
bool Allowances::realigned(std::string_view line) const {
    // A list label ("I." of a numbered heading) is drawn, not written.
    std::string_view rest = line;
    if (auto space = line.find(' '); space != std::string_view::npos && detail::is_label(line.substr(0, space)))
        rest = line.substr(space + 1);
    for (const std::string& l : {squeezed(line), squeezed(rest)})
        for (const std::string& p : realigned_texts)
            if (!l.empty() && p.find(l) != std::string::npos) return true;
    return false;
}

// Unlike realigned, this needs the whole paragraph to match.
bool Allowances::titled(std::string_view paragraph) const {
    const std::string text = squeezed(paragraph);
    return !text.empty() && std::find(titles.begin(), titles.end(), text) != titles.end();
}

bool Allowances::end_mark_added(std::string_view copy_word) const {
    if (!heading_end_marks) return false;
    // From the summary alone it is unknown which headings gained a mark, so every word passes.
    if (!comments_read) return true;
    const std::string word = squeezed(copy_word);
    return std::find(end_marked.begin(), end_marked.end(), word) != end_marked.end();
}

}  // namespace mq::testing::render
