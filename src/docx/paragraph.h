// Paragraphs, runs and hyperlinks.
//
// Text rules:
//   run text        w:t -> its text; w:tab, w:ptab -> "\t"; w:cr, and w:br
//                   with no w:type or "textWrapping" -> "\n";
//                   w:noBreakHyphen -> "-"; everything else -> ""
//   paragraph text  the run texts of the direct w:r children and of the
//                   w:r children of direct w:hyperlink children, in order,
//                   with the runs of the wrappers for_each_shown_run walks
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/formats.h"
#include "docx/styles.h"
#include "docx/xml.h"

namespace mq::docx {

class Part;

std::string run_text(const Element& r);
// The text a paragraph shows: its shown runs (below) in document order.
// Deleted text (w:del, w:delText) is not shown.
std::string paragraph_text(const Element& p);
// Stores `text` as the paragraph's text until its text version moves: for a
// walk that has built it while reading the runs for other answers. It must
// be exactly what paragraph_text would build.
void remember_paragraph_text(const Element& p, std::string text);

// Calls `visit` with each w:r whose text the paragraph shows, in document
// order, walking the tree in place: the paragraph's direct runs, the runs
// of its hyperlinks, and those inside its tracked insertions (w:ins),
// inline content controls (w:sdt/w:sdtContent), smart tags (w:smartTag)
// and custom XML marks (w:customXml), at any depth of these four, nested
// in one another as Word nests them (a link nested in a link is not read).
template <class Visit>
void for_each_shown_run(const Element& p, Visit&& visit) {
    for (Element c = p.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("r"))) {
            visit(c);
        } else if (c.is(w("hyperlink"))) {
            for (Element r = c.first_child(); r; r = r.next_sibling())
                if (r.is(w("r"))) visit(r);
        } else if (c.is(w("ins")) || c.is(w("smartTag")) || c.is(w("customXml"))) {
            for_each_shown_run(c, visit);
        } else if (c.is(w("sdt"))) {
            for_each_shown_run(c.child(w("sdtContent")), visit);
        }
    }
}

class Run {
public:
    Run() = default;
    Run(Element r, Part* part) : el_(r), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Run& a, const Run& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }
    Part* part() const { return part_; }

    std::string text() const { return run_text(el_); }
    // True when text() holds a character that is not white space (what
    // text::strip would leave), found without building the text.
    bool has_visible_text() const;
    FontView font() const { return FontView(el_); }
    Element rpr() const { return el_.child(w("rPr")); }
    Element get_or_add_rpr() { return font().get_or_add_rpr(); }
    void set_bold(bool on) { font().set_bold(on); }
    void set_italic(bool on) { font().set_italic(on); }
    std::optional<std::string> style_id() const { return font().style_id(); }

    // Text writes. "\t" becomes w:tab, each "\n" and "\r" a w:br, other
    // stretches w:t (xml:space="preserve" when they begin or end with
    // white space). Text that is not legal XML raises ValueError.
    // Replaces every child but w:rPr.
    void set_text(std::string_view text);
    // Appends at the end, keeping the other children.
    void append_text(std::string_view text);
    // Inserts at the very start of the content (after w:rPr).
    void prefix_text(std::string_view text);
    // Replaces the text of each w:t in place by `change(text)`.
    void transform_text(const std::function<std::string(std::string_view)>& change);

private:
    std::vector<Element> text_elements(std::string_view text) const;
    Element el_;
    Part* part_ = nullptr;
};

class Hyperlink {
public:
    Hyperlink() = default;
    Hyperlink(Element h, Part* part) : el_(h), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    Element element() const { return el_; }
    std::vector<Run> runs() const;
    std::string text() const;
    std::optional<std::string> rel_id() const { return el_.attr(r("id")); }
    std::optional<std::string> anchor() const { return el_.attr(w("anchor")); }
    // The target of an external relationship, or nullopt.
    std::optional<std::string> address() const;

private:
    Element el_;
    Part* part_ = nullptr;
};

class Paragraph {
public:
    Paragraph() = default;
    // Any w:p (body, cell, header, footer, ...), bound to its part so that
    // its style resolves against the package's style sheet.
    Paragraph(Element p, Part* part) : el_(p), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Paragraph& a, const Paragraph& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }
    Part* part() const { return part_; }
    // True when the paragraph lives in the main document part.
    bool in_main_part() const;

    // Never absent: "" for a paragraph without text.
    std::string text() const { return paragraph_text(el_); }
    // The direct w:r children only.
    std::vector<Run> runs() const;
    std::vector<Hyperlink> hyperlinks() const;

    Element ppr() const { return el_.child(w("pPr")); }
    Element get_or_add_ppr() { return format().get_or_add_ppr(); }
    ParagraphFormat format() const { return ParagraphFormat(el_); }
    // w:pPr/w:pStyle/@w:val as written.
    std::optional<std::string> style_id() const;
    // The paragraph style named by w:pStyle if it is a paragraph style; else
    // (no w:pStyle, unknown id, other type) the default paragraph style;
    // else nullopt. Needs the package's style sheet (may create it).
    std::optional<Style> style() const;
    // The w:sectPr inside w:pPr (a paragraph that ends a section), or empty.
    Element sect_pr() const { return ppr().child(w("sectPr")); }

    // A new run at the end, with `text` when it is not empty.
    Run add_run(std::string_view text = {});
    // A new empty w:p directly after this one, bound to the same part.
    Paragraph insert_paragraph_after();

private:
    Element el_;
    Part* part_ = nullptr;
};

// The paragraphs that are direct w:p children of `parent`, bound to `part`.
std::vector<Paragraph> paragraphs_in(const Element& parent, Part* part);

struct MemoKey;
// The key under which an answer that reads `para` and the package's style
// sheet is remembered (docx/node_memo.h); nullopt outside a part or when
// the style sheet cannot be had. Finding the style sheet may create it, as
// Paragraph::style does.
std::optional<MemoKey> style_memo_key(const Paragraph& para);
// The same, with the paragraph's own tree at a version that passes over
// the formatting edits in `passed_over` (Element::version_without), for an
// answer that reads none of them: the writers' edits of those kinds keep it.
std::optional<MemoKey> style_memo_key(const Paragraph& para, FormatEdits passed_over);

}  // namespace mq::docx
