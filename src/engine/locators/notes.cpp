/*
 * Turns a document's notes into two profile counts by loading a notes part, parsing its bytes into
 * a local tree and testing each child of the root that has the wanted tag. Loading, parsing and
 * walking have separate catches: a failure in the first two gives 0, while one during the walk
 * keeps the entries counted so far.
 */
#include "engine/locators/notes.h"

#include <exception>
#include <limits>

#include "core/numbers.h"
#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// Whether one entry is a real note: no w:type, and a positive w:id.
bool is_real_note(const Element& note) {
    if (!note.attr(w("type")).value_or("").empty()) return false;
    auto id_text = note.attr(w("id"));
    if (!id_text || id_text->empty()) return false;  // counts as id 0
    auto id = parse_int(*id_text);
    return id && *id > 0;
}

}  // namespace

int count_note_entries(const docx::Document& doc, NoteKind kind) {
    docx::RelatedPart related;
    std::string bytes;
    try {
        related = kind == NoteKind::Footnote ? doc.footnotes_part() : doc.endnotes_part();
        if (!related || !related.part) return 0;
        bytes = related.part->bytes();
    } catch (const std::exception&) {
        return 0;
    }
    docx::XmlDocument tree;
    try {
        tree = docx::XmlDocument::parse(bytes, related.part->name());
    } catch (const std::exception&) {
        return 0;
    }
    const docx::QName tag = w(kind == NoteKind::Footnote ? "footnote" : "endnote");
    int count = 0;
    try {
        // With ids -1, 0, 1 and 2 and no types, the count is 2. The limit test holds it at the
        // largest int, because incrementing past that is undefined for a signed type.
        for (const Element& note : tree.root().children(tag))
            if (is_real_note(note) && count < std::numeric_limits<int>::max()) ++count;
    } catch (const std::exception&) {
    }
    return count;
}

void sample_notes(const docx::Document& doc, DocumentProfile& prof) {
    prof.footnote_count = count_note_entries(doc, NoteKind::Footnote);
    prof.endnote_count = count_note_entries(doc, NoteKind::Endnote);
}

}  // namespace mq::engine::locators
