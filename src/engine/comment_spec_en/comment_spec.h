// The template comment-spec parser: turns the English instructions that a
// school writes as Word comments in its template ("Body text: Times New Roman
// 12 pt, double spaced") into target settings.
//
// Each comment is cut into rule segments at category markers (a category
// word followed by a colon, "Heading 1:", "Abstract body:"); a comment
// without a marker is placed as a whole by its words. Every segment writes
// what it states into one section of the result, under TargetProfile field
// names (page keys for the page section); a later segment overwrites an
// earlier one's key. A comment that yields nothing (a remark, a question,
// text in another language) is listed in `unparsed`, never guessed at.
//
// The parser is deterministic and reads nothing but its argument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/comment_spec_en/attributes.h"
#include "engine/profile/profile.h"

namespace mq::engine::comment_spec {

// A comment that yielded no setting.
struct UnparsedComment {
    std::int64_t id = 0;  // the comment's id
    std::string text;     // its text, stripped

    friend bool operator==(const UnparsedComment&, const UnparsedComment&) = default;
};

// The settings read from a template's comments. The sections are maps that
// hold only the keys some segment set, in the order they were first set, so
// that a merge over measured values replaces only what a comment stated.
struct CommentSpecResult {
    // Page keys: margin_top_in, margin_bottom_in, margin_left_in,
    // margin_right_in, font_family, font_size_pt, line_spacing,
    // body_alignment, first_line_indent_in, space_before_pt, space_after_pt,
    // page_number_position.
    Map page;
    // title_page_title_centered, title_page_title_bold,
    // title_page_space_before_pt, title_page_space_after_pt,
    // title_page_title_size_pt, title_page_title_font.
    Map title_page;
    // abstract_heading_alignment, abstract_heading_bold,
    // abstract_heading_italic, abstract_first_line_indent_in,
    // abstract_space_before_pt, abstract_space_after_pt,
    // abstract_font_size_pt, abstract_alignment, abstract_bold,
    // keywords_indent_in, keywords_label_italic.
    Map abstract;
    // caption_font_size_pt, caption_line_spacing, caption_space_before_pt,
    // caption_space_after_pt, caption_position_table, caption_position_figure.
    Map caption;
    // table_gap_pt, table_space_before_pt, table_space_after_pt.
    Map table;
    // equation_alignment, equation_number_position, equation_size_pt,
    // equation_font_family, equation_line_spacing, equation_space_before_pt,
    // equation_space_after_pt.
    Map equation;
    // toc_heading_space_before_pt, toc_heading_space_after_pt.
    Map toc;
    // columns (1 or 2), paper_size, table_lines ("three_line").
    Map structural;
    // Heading level (an int key, from 1) to its rule: the 13 heading-sample
    // keys, none where the segment says nothing, plus first_line_indent_in
    // when stated.
    Map heading_formats;
    // The attributes of the latest title segment that yielded any.
    CommentAttributes title_format;
    // reference_style ("apa", "mla", "ieee"), reference_hanging_indent_in,
    // reference_numbered, reference_font_family, reference_size_pt,
    // reference_line_spacing, reference_new_page.
    Map reference;
    // Comments with a non-empty stripped text, parsed or not.
    int count = 0;
    std::vector<UnparsedComment> unparsed;
    // Always empty.
    std::vector<std::string> notes;

    // The 14 keys "page", "title_page", "abstract", "caption", "table",
    // "equation", "toc", "structural", "heading_formats", "title_format",
    // "reference", "count", "unparsed" and "notes", in this order; each
    // unparsed entry is a map of "id" and "text".
    Value to_value() const;
};

// Parses the comments in order. Comments whose text is empty after
// stripping are skipped and not counted. default_font_pt is accepted for
// callers and changes nothing. Throws ValueError when a length or spacing
// numeral of a rule does not convert ("indented 1.2.3 in").
CommentSpecResult parse_comments(const std::vector<TemplateComment>& comments, double default_font_pt = 12.0);

}  // namespace mq::engine::comment_spec
