// A Word document: the package plus the WordprocessingML views of its main
// part.
//
// The body paragraph list is the direct w:p children of w:body in order,
// with the paragraphs of a body-level bibliography content control where
// the control stands (Word's citation manager writes the reference list
// there, heading and entries; a writer edits them in place, so the control
// stays whole). `paragraphs()` gives a fresh snapshot whenever the tree
// changed (splitting paragraphs changes it; an unchanged tree gives the
// last one again), and paragraphs in tables, other content controls, text
// boxes, headers, footers and notes are not in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package.h"
#include "docx/paragraph.h"
#include "docx/section.h"
#include "docx/styles.h"
#include "docx/table.h"

namespace mq::docx {

// The edit counts of what a reading of the body depends on: the main tree,
// the style sheet and the numbering part, each {0, 0} when missing or not
// parsed yet. Equal versions of one document mean none was edited between.
struct ContentVersions {
    TreeVersion body;
    TreeVersion styles;
    TreeVersion numbering;
    friend bool operator==(const ContentVersions&, const ContentVersions&) = default;
};

// The versions for the tree of `main` (a package's main part, or another
// part whose paragraphs are read) and the package's style sheet and
// numbering. Creates nothing (the style sheet is parsed when it was
// not yet); all {0, 0} when a part cannot be read.
ContentVersions content_versions(Part& main);
// The same with the tree of `main` at a version that passes over the
// formatting edits in `passed_over` (Element::version_without).
ContentVersions content_versions(Part& main, FormatEdits passed_over);

// The element is a w:sdt that holds a bibliography: its w:sdtPr names one
// (w:bibliography) or its building-block gallery is "Bibliographies".
bool is_bibliography_control(const Element& sdt);

class Document {
public:
    // Package::open / open_bytes, then the views. Same failures.
    static Document open(const std::string& path);
    static Document open_bytes(std::string_view bytes);
    // A new document from the built-in blank document.
    static Document blank();

    explicit Document(Package package);

    // An independent copy (Package::copy): what either does to its trees
    // never reaches the other.
    Document copy() const { return Document(package_.copy()); }

    Package& package() { return package_; }
    const Package& package() const { return package_; }
    Part& main_part() const { return package_.main_part(); }
    Element root() const { return main_part().root(); }  // w:document
    Element body() const { return root().child(w("body")); }

    // Direct children of w:body in order (w:p, w:tbl, w:sdt, w:sectPr, ...).
    std::vector<Element> body_children() const { return body().children(); }
    std::vector<Paragraph> paragraphs() const;
    // Direct w:tbl children of the body.
    std::vector<Table> tables() const { return tables_in(body(), &main_part()); }
    std::vector<Section> sections() const { return sections_of(main_part()); }
    // The body-level w:sectPr, else the last paragraph-level one, else empty.
    Section last_section() const;

    // w:settings, or an empty handle; reading never creates the part.
    Element settings_root() const;
    // w:settings, made from the settings provider when missing.
    Element get_or_add_settings_root();
    // w:evenAndOddHeaders with the on/off rule; nullopt without settings
    // or element. Raises ReadError for a bad w:val.
    std::optional<bool> even_and_odd_headers() const;

    // See content_versions(Part&).
    ContentVersions content_versions() const { return docx::content_versions(main_part()); }

    // w:styles, made from the styles provider when missing.
    Element styles_root() { return docx::styles_root(package_); }
    Styles styles() { return Styles(styles_root()); }

    // The comments part: the main part's comments relationship, else a part
    // named "/word/comments.xml" in any letter case; nullptr when none.
    Part* comments_part() const;
    // A new comments part "/word/comments.xml" with `bytes` (a raw part
    // unless asked otherwise), related from the main part; its content-type
    // override is added (a failure there is ignored; saving lists the part
    // under its type anyway). Throws ValueError when that name is taken.
    Part& create_comments_part(std::string bytes, PartKind kind = PartKind::Raw);
    // The comments part, made from the comments provider when missing.
    Part& get_or_add_comments_part();
    // The footnotes / endnotes part of the main part (none / several told apart).
    RelatedPart footnotes_part() const;
    RelatedPart endnotes_part() const;

    // A paragraph appended at the body's end, before the body-level
    // w:sectPr. A non-empty text becomes one plain run; a style name is
    // looked up by name (unknown or not a paragraph style raises
    // ValueError); the default paragraph style writes no w:pStyle.
    Paragraph add_paragraph(std::string_view text = {}, std::optional<std::string_view> style_name = {});
    // Level 0 uses "Title", level n (1..9) "Heading n"; others raise ValueError.
    Paragraph add_heading(std::string_view text, int level = 1);

    void save(const std::string& path) const { package_.save(path); }
    void save_atomic(const std::string& path) const { package_.save_atomic(path); }
    std::string save_bytes() const { return package_.save_bytes(); }

private:
    // The last paragraph list handed out and the tree it was taken from.
    struct ParagraphSnapshot {
        Element body;
        TreeVersion version;
        std::vector<Paragraph> list;
    };
    mutable ParagraphSnapshot paragraph_snapshot_;
    Package package_;
};

}  // namespace mq::docx
