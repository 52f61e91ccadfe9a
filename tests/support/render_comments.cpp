// The paragraphs of a fixed copy whose alignment the fix's own comments
// say it changed.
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
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

void Allowances::add_comments(const std::string& copy_docx) {
    static const Regex alignment(R"((?i)\b(center|centre|centered|centred|flush[- ]left|left-aligned|right-aligned|alignment|justif))");
    static const std::string ours = "Margent Quire";
    docx::Document doc = docx::Document::open(copy_docx);
    std::set<std::string> realigning;  // comment ids
    if (docx::Part* part = doc.comments_part())
        for (const Element& c : part->root().children(w("comment"))) {
            if (c.attr(w("author")).value_or("") != ours) continue;
            std::string text;
            for (const Element& t : c.descendants(w("t"))) text += t.text().value_or("");
            if (text.find("Format adjustments applied to this document") != std::string::npos) continue;
            if (!alignment.search(text)) continue;
            realigning.insert(c.attr(w("id")).value_or(""));
            // The title-page comment stands for every line of the title page.
            if (text.starts_with("Title page")) title_page_realigned = true;
        }
    comments_read = true;
    if (realigning.empty()) return;
    std::set<std::string> open;
    for (const Element& p : doc.body().descendants(w("p"))) {
        bool covered = false;
        for (const std::string& id : open) covered = covered || realigning.count(id);
        std::string text;
        for (const Element& e : p.self_and_descendants()) {
            const std::string id = e.attr(w("id")).value_or("");
            if (e.is(w("commentRangeStart"))) open.insert(id), covered = covered || realigning.count(id);
            if (e.is(w("commentReference"))) covered = covered || realigning.count(id);
            if (e.is(w("commentRangeEnd"))) open.erase(id);
            if (e.is(w("t"))) text += e.text().value_or("");
        }
        if (covered && !squeezed(text).empty()) realigned_texts.push_back(squeezed(text));
    }
}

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

}  // namespace mq::testing::render
