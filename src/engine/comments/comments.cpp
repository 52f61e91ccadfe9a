#include "engine/comments/comments.h"

#include <ctime>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "docx/comments.h"

namespace mq::engine::comments {
namespace {

using docx::Element;
using docx::w;

// The comments part the main part relates to. None and several are told
// apart: several is a package we refuse to add to.
docx::RelatedPart find_comments_part(const docx::Document& document) {
    return document.package().find_related(document.main_part(), docx::reltype::comments);
}

// The part a new comment goes into, created and related when missing. A
// part already named "/word/comments.xml" that the main part does not
// relate (an orphan) is left alone and the new part takes a free name, so
// the package never holds two parts of one name.
docx::Part& get_or_create_comments_part(docx::Document& document) {
    docx::RelatedPart found = find_comments_part(document);
    if (found) return *found.part;
    if (found.status == docx::Lookup::Several)
        throw ValueError("Cannot add a comment: the document relates more than one comments part");
    docx::Package& package = document.package();
    std::string name(COMMENT_PARTNAME);
    if (package.part(name)) name = package.next_part_name("/word/comments", ".xml");
    docx::Part& part = package.add_part(name, COMMENT_CT, comments_part_skeleton(), docx::PartKind::Raw);
    package.add_relationship(document.main_part(), part, docx::reltype::comments);
    try {
        package.add_override(part.name(), COMMENT_CT);
    } catch (const std::exception&) {
        // Saving lists every part under its own type anyway.
    }
    return part;
}

Element make_with_id(const Element& context, std::string_view local, const std::string& id) {
    Element e = context.make(w(local));
    e.set_attr(w("id"), id);
    return e;
}

Element build_comment(const Element& root, const ToolComment& comment) {
    Element c = root.make(w("comment"));
    c.set_attr(w("id"), std::to_string(comment.id));
    c.set_attr(w("author"), COMMENT_AUTHOR);
    c.set_attr(w("date"), comment.date);
    c.set_attr(w("initials"), COMMENT_INITIALS);
    Element t = c.append_new(w("p")).append_new(w("r")).append_new(w("t"));
    t.set_attr(docx::xml("space"), "preserve");
    t.set_text(comment.text);
    return c;
}

}  // namespace

std::string comments_part_skeleton() {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:comments xmlns:w=")") +
           std::string(docx::ns::w) + "\"/>";
}

std::string utc_timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

std::int64_t next_comment_id(const Element& root) {
    std::optional<std::int64_t> largest;
    for (const Element& c : root.children(w("comment"))) {
        std::optional<std::string> text = c.attr(w("id"));
        if (!text) continue;
        std::optional<std::int64_t> id = parse_int(*text);
        if (!id) continue;
        if (!largest || *id > *largest) largest = id;
    }
    if (!largest) return 0;
    if (*largest == std::numeric_limits<std::int64_t>::max())
        throw ValueError("Cannot add a comment: the largest comment id leaves no room for another");
    return *largest + 1;
}

namespace {

// The id the next comment of a comments tree takes, as the last comment
// added left it: a fix adds hundreds of comments one after another, and
// reading every earlier comment's id for each new one grows with their
// square. Holds only while that tree has had no other edit since.
struct NextCommentId {
    _xmlNode* root = nullptr;
    docx::TreeVersion version;
    std::int64_t id = 0;
};

std::int64_t comment_id_for(const Element& root, const NextCommentId& known) {
    const docx::TreeVersion version = root.tree_version();
    if (version.serial != 0 && known.root == root.node() && known.version == version) return known.id;
    return next_comment_id(root);
}

}  // namespace

namespace {

// Where a paragraph's comment stands. Inside the content control that
// holds Word's bibliography field (w:bibliography), a comment makes
// LibreOffice leave the paragraph undrawn: the comment goes on the body
// paragraph just above the control (else the one below it), the control
// kept as Word wrote it.
Element comment_anchor(const Element& p) {
    Element control;
    for (Element e = p.parent(); e; e = e.parent())
        if (e.is(w("sdt")) && e.child(w("sdtPr")).child(w("bibliography"))) control = e;
    if (!control) return p;
    while (control.parent() && !control.parent().is(w("body"))) control = control.parent();
    for (Element e = control.previous_sibling(); e; e = e.previous_sibling())
        if (e.is(w("p"))) return e;
    for (Element e = control.next_sibling(); e; e = e.next_sibling())
        if (e.is(w("p"))) return e;
    return p;
}

}  // namespace

std::int64_t add_comment(docx::Document& document, const docx::Paragraph& paragraph, std::string_view text) {
    if (!docx::is_xml_legal(text)) throw ValueError("Cannot add a comment: its text holds characters XML cannot hold");
    docx::Part& part = get_or_create_comments_part(document);
    Element root = part.root();
    thread_local NextCommentId next;
    const std::int64_t id = comment_id_for(root, next);

    root.append(build_comment(root, ToolComment{id, utc_timestamp(), std::string(text)}));
    // The new comment holds the largest id; past the largest id there is
    // none to remember, and the next call reads the ids and refuses.
    if (id < std::numeric_limits<std::int64_t>::max())
        next = NextCommentId{root.node(), root.tree_version(), id + 1};
    else
        next = NextCommentId{};

    const std::string id_text = std::to_string(id);
    Element p = comment_anchor(paragraph.element());
    Element start = make_with_id(p, "commentRangeStart", id_text);
    if (Element ppr = p.child(w("pPr")))
        ppr.insert_after(start);
    else
        p.insert(0, start);
    p.append(make_with_id(p, "commentRangeEnd", id_text));
    p.append_new(w("r")).append(make_with_id(p, "commentReference", id_text));
    return id;
}

bool remove_our_comment(docx::Document& document, std::int64_t id, const docx::Paragraph& anchor) {
    const docx::RelatedPart found = find_comments_part(document);
    if (!found) return false;
    const std::string id_text = std::to_string(id);
    bool ours = false;
    for (const Element& c : found.part->root().children(w("comment")))
        if (c.attr(w("id")) == id_text) {
            if (c.attr(w("author")) != COMMENT_AUTHOR) return false;
            ours = true;
        }
    return ours && docx::remove_comment(document, id_text, comment_anchor(anchor.element()));
}

int count_our_comments(const docx::Document& document) {
    docx::RelatedPart found = find_comments_part(const_cast<docx::Document&>(document));
    if (!found) return 0;
    int n = 0;
    for (const Element& c : found.part->root().children(w("comment")))
        if (c.attr(w("author")) == COMMENT_AUTHOR) ++n;
    return n;
}

int strip_our_comments(docx::Document& document) {
    docx::RelatedPart found = find_comments_part(document);
    if (!found) return 0;
    Element root = found.part->root();

    std::unordered_set<std::string> ours;
    bool ours_without_id = false;  // an absent w:id matches only an absent one
    for (const Element& c : root.children(w("comment"))) {
        if (c.attr(w("author")) != COMMENT_AUTHOR) continue;
        if (std::optional<std::string> id = c.attr(w("id")))
            ours.insert(*id);
        else
            ours_without_id = true;
    }
    if (ours.empty() && !ours_without_id) return 0;
    auto is_ours = [&](const Element& e) {
        std::optional<std::string> id = e.attr(w("id"));
        return id ? ours.count(*id) > 0 : ours_without_id;
    };

    for (Element c : root.children())
        if (is_ours(c)) c.remove();

    docx::remove_comment_marks(document.root(), is_ours);
    return static_cast<int>(ours.size()) + (ours_without_id ? 1 : 0);
}

}  // namespace mq::engine::comments
