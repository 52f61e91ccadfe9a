// The parser entry: every non-empty comment is cut into (category, segment)
// pairs at its markers and each pair is applied to one shared result.
//
//   "Abstract heading: centered, bold. Abstract body: no indent"
//   -> ("abstract_heading", "Abstract heading: centered, bold.")
//      ("abstract_body", "Abstract body: no indent")
#include "engine/comment_spec_en/comment_spec.h"

#include <algorithm>

#include "core/text.h"
#include "engine/comment_spec_en/parser.h"

namespace mq::engine::comment_spec {

namespace detail {

namespace {

// A marker accepted while a comment is cut, in byte offsets.
struct Mark {
    std::size_t start;
    Category category;
    std::size_t end;
};

// The colon test: within the (up to) four characters after `end`, nothing
// but white space before an ASCII ":".
bool colon_follows(std::string_view text, std::size_t end) {
    std::size_t pos = end;
    for (int n = 0; n < 4 && pos < text.size(); ++n) {
        const char32_t cp = text::decode_next(text, pos);
        if (cp == U':') return true;
        if (!text::isspace(cp)) return false;
    }
    return false;
}

}  // namespace

std::vector<Part> split_parts(std::string_view text) {
    std::vector<Mark> marks;
    for (const PartMarker& marker : PART_MARKERS) {
        for (const Match& m : (*marker.pattern)->finditer(text)) {
            if (!colon_follows(text, m.end())) continue;
            const std::size_t start = m.start();
            const bool inside = std::any_of(marks.begin(), marks.end(), [start](const Mark& mark) {
                return mark.start <= start && start < mark.end;
            });
            if (!inside) marks.push_back({start, marker.category, m.end()});
        }
    }
    if (marks.empty()) return {{category_of(text), std::string(text)}};

    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.start < b.start; });
    const std::string head = text::strip(text.substr(0, marks.front().start));
    std::vector<Part> parts;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::size_t stop = i + 1 < marks.size() ? marks[i + 1].start : text.size();
        std::string seg = text::strip(text.substr(marks[i].start, stop - marks[i].start));
        if (i == 0 && !head.empty()) seg = text::strip(head + " " + seg);
        parts.emplace_back(marks[i].category, std::move(seg));
    }
    return parts;
}

Category category_of(std::string_view text) {
    if (THREE_LINE_RE->search(text) || GAP_PT_RE->search(text) || GAP_LINES_RE->search(text)) {
        return Category::tables;
    }
    for (const PartMarker& marker : PART_MARKERS) {
        if ((*marker.pattern)->search(text)) return marker.category;
    }
    if (APA_RE->search(text) || MLA_RE->search(text) || IEEE_RE->search(text)) return Category::references;
    return Category::unknown;
}

}  // namespace detail

Value CommentSpecResult::to_value() const {
    List unparsed_list;
    for (const UnparsedComment& u : unparsed) unparsed_list.emplace_back(Map{{"id", u.id}, {"text", u.text}});
    List notes_list(notes.begin(), notes.end());
    Map m;
    m.set("page", page);
    m.set("title_page", title_page);
    m.set("abstract", abstract);
    m.set("caption", caption);
    m.set("table", table);
    m.set("equation", equation);
    m.set("toc", toc);
    m.set("structural", structural);
    m.set("heading_formats", heading_formats);
    m.set("title_format", title_format.to_map());
    m.set("reference", reference);
    m.set("count", count);
    m.set("unparsed", std::move(unparsed_list));
    m.set("notes", std::move(notes_list));
    return m;
}

CommentSpecResult parse_comments(const std::vector<TemplateComment>& comments, double /*default_font_pt*/) {
    CommentSpecResult result;
    for (const TemplateComment& record : comments) {
        const std::string text = text::strip(record.text);
        if (text.empty()) continue;
        ++result.count;
        bool matched = false;
        for (const auto& [category, segment] : detail::split_parts(text)) {
            if (category == Category::unknown) continue;
            if (detail::apply_part(result, category, segment, record)) matched = true;
        }
        if (!matched) result.unparsed.push_back({record.id, text});
    }
    return result;
}

}  // namespace mq::engine::comment_spec
