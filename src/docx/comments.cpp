/*
 * Deletes a comment's entries from the comments part, then the marks in the main part that carry
 * the same id. Marks are gathered before any is removed, so the tree is not altered while it is
 * walked.
 */
#include "docx/comments.h"

#include <vector>

#include "docx/opc.h"

namespace mq::docx {

namespace {

bool is_mark(const Element& e) {
    return e.is(w("commentRangeStart")) || e.is(w("commentRangeEnd")) || e.is(w("commentReference"));
}

bool only_run_properties_left(const Element& run) {
    for (const Element& child : run.children())
        if (!child.is(w("rPr"))) return false;
    return true;
}

}  // namespace

int remove_comment_marks(const Element& within, const std::function<bool(const Element& mark)>& matches) {
    if (!within) return 0;
    std::vector<Element> found;
    for (const Element& e : within.self_and_descendants())
        if (is_mark(e) && matches(e)) found.push_back(e);
    for (Element& e : found) {
        // Fetched while the mark is still attached, as the run is needed after the removal.
        Element run = e.parent();
        if (!run) continue;
        const bool reference = e.is(w("commentReference"));
        e.remove();
        if (reference && run.is(w("r")) && run.parent() && only_run_properties_left(run)) run.remove();
    }
    return static_cast<int>(found.size());
}

bool remove_comment(Document& document, std::string_view id, const Element& near) {
    const RelatedPart found = document.package().find_related(document.main_part(), reltype::comments);
    if (!found) return false;
    auto ours = [&](const Element& e) { return e.attr(w("id")) == id; };
    bool held = false;
    for (Element c : found.part->root().children(w("comment")))
        if (ours(c)) {
            c.remove();
            held = true;
        }
    if (!held) return false;
    // A range spans one paragraph or a few: the marks are looked for there
    // first, and in the whole body only when some are elsewhere.
    if (remove_comment_marks(near, ours) < 3) remove_comment_marks(document.root(), ours);
    return true;
}

}  // namespace mq::docx
