/*
 * Turns the comments part of a package into records, then ties those records to body paragraphs.
 * Records are built first, without anchors; a second pass over the body fills the anchors in place
 * by comment id. Exceptions while finding the part or walking the body are absorbed, so they
 * shrink the result instead of reaching the caller.
 */
#include "engine/docx_reader/template_comments.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/opc.h"
#include "docx/qname.h"

namespace mq::engine {

using docx::Element;
using docx::w;

namespace {

// The root of a part's tree; empty when it does not parse.
Element tree_of(docx::Part& part) {
    try {
        return part.root();
    } catch (const std::exception&) {
        return {};
    }
}

Element comments_root(docx::Package& package) {
    try {
        const auto related = package.find_related(package.main_part(), docx::reltype::comments);
        if (related) {
            // An empty root does not end the search: the lookup by name below still gets its turn.
            if (Element root = tree_of(*related.part)) return root;
        }
    } catch (const std::exception&) {
        // No usable relationship: look the part up by name.
    }
    try {
        for (docx::Part* part : package.parts()) {
            // The first part with this name decides, even when its tree comes out empty.
            if (text::lower(part->name()) == "/word/comments.xml") return tree_of(*part);
        }
    } catch (const std::exception&) {
    }
    return {};
}

std::optional<std::int64_t> id_of(const Element& el) {
    const auto raw = el.attr(w("id"));
    if (!raw) return std::nullopt;
    return parse_int(*raw);
}

// The paragraph's "w:t" texts at any depth, joined with nothing, trimmed.
std::string comment_paragraph_text(const Element& p) {
    std::string joined;
    // One word may be split over several runs, so a separator would break it: "Head" and "ing"
    // must join to "Heading".
    for (const Element& t : p.descendants(w("t"))) joined += t.text().value_or("");
    return text::strip(joined);
}

void anchor_comments(std::vector<TemplateComment>& records, const std::vector<Element>& body_paragraphs) {
    std::unordered_set<std::int64_t> kept;
    std::unordered_map<std::int64_t, std::size_t> by_id;  // the last record of each id
    for (std::size_t i = 0; i < records.size(); ++i) {
        kept.insert(records[i].id);
        // With record ids 3, 5, 3 the map ends as 3 -> 2 and 5 -> 1, so a range start with id 3
        // anchors the last record and the first one stays without an anchor.
        by_id[records[i].id] = i;
    }
    for (std::size_t index = 0; index < body_paragraphs.size(); ++index) {
        for (const Element& start : body_paragraphs[index].descendants(w("commentRangeStart"))) {
            const auto id = id_of(start);
            if (!id || !kept.contains(*id)) continue;
            // The at() cannot throw here, because kept and by_id are filled with the same ids.
            TemplateComment& record = records[by_id.at(*id)];
            // Paragraphs are visited in body order, so the first range start wins and later ones
            // with the same id change nothing.
            if (!record.anchor) record.anchor = static_cast<int>(index);
        }
    }
}

}  // namespace

std::vector<TemplateComment> read_template_comments(docx::Package& package,
                                                    const std::vector<Element>& body_paragraphs) {
    const Element root = comments_root(package);
    if (!root) return {};

    std::vector<TemplateComment> records;
    for (const Element& comment : root.children(w("comment"))) {
        const auto id = id_of(comment);
        if (!id) continue;
        std::string body;
        for (const Element& p : comment.children(w("p"))) {
            std::string line = comment_paragraph_text(p);
            // Blank paragraphs are dropped before the joining space is added: "A", "", "B" gives
            // "A B" with a single space.
            if (line.empty()) continue;
            if (!body.empty()) body += ' ';
            body += line;
        }
        body = text::strip(body);
        if (body.empty()) continue;
        records.push_back(
            {*id, text::strip(comment.attr(w("author")).value_or("")), std::move(body), std::nullopt});
    }
    if (records.empty()) return records;

    try {
        anchor_comments(records, body_paragraphs);
    } catch (const std::exception&) {
        // Anchors set so far stay; the others stay absent.
    }
    return records;
}

std::vector<TemplateComment> read_template_comments(docx::Document& doc) {
    std::vector<Element> body_paragraphs;
    try {
        for (const auto& para : doc.paragraphs()) body_paragraphs.push_back(para.element());
    } catch (const std::exception&) {
        // No body list: the comments are kept without anchors.
    }
    return read_template_comments(doc.package(), body_paragraphs);
}

}  // namespace mq::engine
