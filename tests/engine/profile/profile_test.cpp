/*
 * Pins the document profile, its JSON dump and the small types around it: heading samples, page
 * number info and the read error. The dump writes the fields in declaration order, with null for
 * an optional that has no value, so that absent can be told from false or zero. Heading samples
 * have two outputs, JSON and a Map, each with thirteen keys. Adding, removing or moving a profile
 * field means changing the expected text, and the count too if the number of fields changes.
 */
#include "engine/profile/profile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/profile/profile_json.h"

namespace mq::engine {
namespace {

// Every field of a new profile with its default, in declaration order.
constexpr const char* DEFAULT_PROFILE_JSON = R"({
  "margins": {}, "margins_inconsistent": false, "columns": null, "body_section_count": 0, "cover_sections": 0,
  "paper_size": null, "paper_width_in": null, "paper_height_in": null,
  "font_family": null, "font_size_by_family": {}, "font_size_pt": null, "line_spacing": null,
  "body_alignment": null, "first_line_indent_in": null, "body_left_indent_in": null, "space_after_pt": null, "space_before_pt": null,
  "table_paragraph_count": 0, "table_space_before_pt": null, "table_space_after_pt": null,
  "table_gap_samples": [], "table_line_states": [], "equation_samples": [],
  "toc_detected": false, "toc_entry_count": 0, "toc_heading_text": "",
  "toc_heading_space_before_pt": null, "toc_heading_space_after_pt": null,
  "toc_entry_space_before_pt": null, "toc_entry_space_after_pt": null,
  "footnote_count": 0, "endnote_count": 0, "soft_break_splits": 0,
  "heading_styles": [], "heading_levels_used": 0, "heading_note_callouts": 0,
  "reference_text": "", "reference_entries": [], "reference_entries_numbered": [],
  "reference_entries_italic": [], "reference_entries_bold": [], "reference_entries_list_label": [], "reference_manager": "", "reference_number_citations": 0, "reference_number_citation_example": "",
  "reference_entry_pictures": 0,
  "reference_heading_missing": false, "reference_heading_text": "", "reference_heading_is_style": false,
  "reference_heading_bold": false,
  "reference_heading_centered": false, "reference_hanging_indent_in": null, "reference_font_family": null,
  "reference_size_pt": null, "reference_line_spacing": null, "reference_space_before_pt": null,
  "reference_space_after_pt": null,
  "header_text": "", "section_header_texts": [], "page_number_present": false, "page_number_right_aligned": null,
  "page_number_in": null, "page_number_alignment": null, "page_number_is_static": false,
  "page_number_static_text": "", "page_number_missing_on_first_page": false, "header_distance_in": null,
  "reference_new_page": null, "reference_page_by_flow": false, "reference_page_unsure": false,
  "has_abstract": false, "abstract_label_only": false, "abstract_run_in": false, "has_author_note": false, "abstract_first_line_indent_in": null,
  "abstract_font_size_pt": null, "abstract_bold": null, "abstract_alignment": null,
  "abstract_space_before_pt": null, "abstract_space_after_pt": null, "abstract_new_page": null,
  "caption_count": 0, "byline_size_pt": null, "byline_other_sizes_pt": [], "byline_line_count": 0, "boilerplate_hits": [],
  "citation_range_en_dash": [], "suffix_name_comma": [], "equation_number_styles": [],
  "ieee_caption_labels": [], "ieee_caption_position": null, "ieee_figure_ref_order": [],
  "ieee_first_footnote": null, "ieee_acknowledgment": null, "ieee_coi": null, "ieee_biography": null,
  "ieee_index_terms": null, "ieee_abstract_numbered_refs": [], "ieee_numbered_singular_heads": [],
  "body_title_repeat": false, "numbered_body_heads": [], "author_note_index": null,
  "author_note_has_superscript": null, "first_page_left_texts": [],
  "caption_label_bold": null, "caption_title_italic": null, "caption_typography_count": 0,
  "mla_title_index": null, "mla_title_alignment": null, "mla_title_bold": null, "mla_title_italic": null,
  "mla_title_certain": false,
  "caption_font_size_pt": null, "caption_line_spacing": null, "caption_space_before_pt": null,
  "caption_space_after_pt": null, "caption_table_positions": [], "caption_comma_labels": [],
  "title_text": "", "title_alignment": null, "title_bold": false, "title_italic": false,
  "title_underline": false, "first_page_left_lines": 0, "block_quote_candidates": [], "block_quote_line_count": 0,
  "block_quote_line_spacing": null,
  "title_page_detected": false, "tp_title_alignment": null, "tp_title_bold": null,
  "tp_author_alignment": null, "tp_no_author_lines": false, "header_title_text": null, "tp_title_space_before_pt": null, "tp_title_lead_pt": null, "tp_title_space_after_pt": null,
  "tp_next_break_before": null, "tp_author_space_max_pt": null, "tp_author_gap_paragraphs": null,
  "tp_author_block_text": null, "tp_line_spacing": null, "title_page_cover": null,
  "text_break_before": null, "abstract_heading_alignment": null, "abstract_heading_bold": null,
  "abstract_heading_italic": null, "keywords_label_italic": null, "keywords_indent_in": null,
  "heading_formats": {}, "heading_formats_are_pseudo": false, "typed_heading_lines": 0,
  "section_heading_format": null,
  "doc_title_index": null, "doc_title_size_pt": null, "doc_title_drawn_size_pt": null,
  "doc_title_alignment": null, "doc_title_bold": null, "unsure_readings": [], "template_comments": []
})";

TEST(DocumentProfile, DefaultsOfAllFieldsInDeclarationOrder) {
    // ordered_json keeps the keys as written, while the plain json type would sort them and make
    // the order check below meaningless. In the expected text null marks an optional without a
    // value; false, 0 and empty lists are real defaults.
    const auto expected = nlohmann::ordered_json::parse(DEFAULT_PROFILE_JSON);
    const auto actual = profile_to_json(DocumentProfile{});
    // The count stops the test at once when a field has joined or left the dump without a change
    // here.
    ASSERT_EQ(actual.size(), 159u);
    // Compare key order as well as values: ordered_json equality is order-sensitive.
    std::vector<std::string> expected_keys, actual_keys;
    for (const auto& [k, v] : expected.items()) expected_keys.push_back(k);
    for (const auto& [k, v] : actual.items()) actual_keys.push_back(k);
    // The keys are compared by themselves first: a mismatch then prints two lists of names, which
    // are easier to read than two whole dumps.
    EXPECT_EQ(actual_keys, expected_keys);
    EXPECT_EQ(actual, expected) << actual.dump(2);
}

TEST(DocumentProfile, NewProfilesShareNoCollection) {
    DocumentProfile a;
    a.margins["top"] = 1.0;
    a.reference_entries.push_back("x");
    a.heading_formats[1] = HeadingFormatSample{};
    // b is made after a has been filled. If new profiles shared their default collections, the
    // entries of a would show up in b, so the order of the two declarations matters.
    DocumentProfile b;
    EXPECT_TRUE(b.margins.empty());
    EXPECT_TRUE(b.reference_entries.empty());
    EXPECT_TRUE(b.heading_formats.empty());
}

TEST(DocumentProfile, DumpKeepsAbsentApartFromFalseAndWritesRecords) {
    DocumentProfile p;
    p.margins["top"] = 1.0;
    // The key is there but has no value: bottom must appear as null and not vanish from the dump.
    p.margins["bottom"] = std::nullopt;
    // false is a reading in its own right. abstract_heading_bold is left untouched and must stay
    // null.
    p.abstract_bold = false;
    // The first use of key 2 creates the sample, and the next line adds to that same one. Its
    // other fields stay absent.
    p.heading_formats[2].bold = true;
    p.heading_formats[2].size_pt = 14.0;
    p.ieee_coi = IeeeCoi{7, "Conflict of interest"};
    // Filled by position: id, author, text, anchor. Swapping author and text would still compile,
    // and only the dump below would show it.
    p.template_comments.push_back({3, "T", "Use 12 pt", std::nullopt});
    p.reference_entries_numbered = {true, false};
    // The const matters: on a non-const json, [] inserts a missing key as null, and the is_null
    // checks below would then pass for a key that was never written.
    const auto j = profile_to_json(p);
    // Comparing the dumped text is stricter than comparing json values: nlohmann treats 1 and 1.0
    // as equal, but here the float form must stay. It also shows that margins are not sorted by
    // name, as top comes before bottom.
    EXPECT_EQ(j["margins"].dump(), R"({"top":1.0,"bottom":null})");
    EXPECT_EQ(j["abstract_bold"], false);
    EXPECT_TRUE(j["abstract_heading_bold"].is_null());
    // The integer level turns into a string key, since JSON object keys are strings.
    EXPECT_EQ(j["heading_formats"]["2"]["bold"], true);
    EXPECT_TRUE(j["heading_formats"]["2"]["italic"].is_null());
    EXPECT_EQ(j["ieee_coi"].dump(), R"({"para":7,"text":"Conflict of interest"})");
    EXPECT_EQ(j["template_comments"][0].dump(), R"({"id":3,"author":"T","text":"Use 12 pt","anchor":null})");
    EXPECT_EQ(j["reference_entries_numbered"].dump(), "[true,false]");
}

TEST(HeadingFormatSample, ThirteenKeysAllAbsentByDefault) {
    const auto j = heading_sample_to_json(HeadingFormatSample{});
    std::vector<std::string> keys;
    // One pass collects the names and checks the values; printing k tells which field was not
    // null.
    for (const auto& [k, v] : j.items()) {
        keys.push_back(k);
        EXPECT_TRUE(v.is_null()) << k;
    }
    // Vector equality makes the order of the keys part of the contract, not just their presence.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"alignment", "bold", "italic", "indent", "indent_in", "font_family",
                                        "size_pt", "number_prefix", "uppercase", "page_break_before",
                                        "space_before_pt", "space_after_pt", "line_spacing"}));
}

TEST(HeadingFormatSample, ToDictKeepsAllKeysAndKinds) {
    HeadingFormatSample s;
    s.alignment = "center";
    s.bold = false;
    s.size_pt = 14.0;
    const Map d = s.to_dict();
    // A wrong size stops the test here, before front and back are read from what could be an empty
    // map.
    ASSERT_EQ(d.size(), 13u);
    EXPECT_EQ(d.entries().front().first, Value("alignment"));
    // Together with the line above, this fixes both ends of the key order, which match the JSON
    // output.
    EXPECT_EQ(d.entries().back().first, Value("line_spacing"));
    EXPECT_EQ(*d.find("alignment"), Value("center"));
    ASSERT_TRUE(d.find("bold")->is_bool());  // false stays false, not none
    EXPECT_EQ(*d.find("bold"), Value(false));
    // 14.0 must keep its kind: an integer 14 would be the same number but would fail here.
    EXPECT_TRUE(d.find("size_pt")->is_float());
    // An unset field keeps its key and holds none, which is why the result of find is used without
    // a check.
    EXPECT_TRUE(d.find("italic")->is_none());
    // The temporary Map lives until the end of this full expression, so reading through the result
    // of find works here. Keeping that result for a later line would leave it referring to a
    // destroyed Map.
    EXPECT_TRUE(HeadingFormatSample{}.to_dict().find("number_prefix")->is_none());
}

TEST(PageNumberInfo, PresentWhenEitherKindWasFound) {
    EXPECT_FALSE(PageNumberInfo{}.present());
    PageNumberInfo info;
    info.has_field = true;
    EXPECT_TRUE(info.present());
    // The first flag is cleared before the other is set, so the second result cannot come from the
    // field.
    info.has_field = false;
    info.has_static = true;
    EXPECT_TRUE(info.present());
}

TEST(DocxReadError, MessagesKindAndCause) {
    // The reason is placed between a fixed opening and fixed advice in brackets.
    EXPECT_EQ(
        cannot_read_message("File is not a zip file"),
        "Cannot read the Word document: File is not a zip file (make sure it is a .docx file, not corrupted, "
        "and not encrypted)");
    // With no reason given, the text around it stays as it is, which leaves two spaces after the
    // colon.
    EXPECT_EQ(
        cannot_parse_message(""),
        "Cannot parse the Word document content:  (the document may be protected or structurally corrupted)");
    // The error carries the message and the causing exception separately. make_exception_ptr keeps
    // its own copy of the runtime_error, so the cause outlives the temporary.
    const DocxReadError err(cannot_read_message("x"), std::make_exception_ptr(std::runtime_error("x")));
    // STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(err.kind(), "DocxReadError");
    EXPECT_EQ(kind_name(err), "DocxReadError");
    // Rethrowing a null exception_ptr is undefined behaviour, so an empty cause has to stop the
    // test here.
    ASSERT_TRUE(err.cause());
    try {
        // Rethrowing brings back the concrete type. A cause of an unrelated type would slip past
        // the catch below and fail the test.
        std::rethrow_exception(err.cause());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "x");
    }
    // Binding to the base is checked at compile time, and what() must still give the full message
    // through it.
    const Error& as_base = err;  // callers catch the system's general error type
    EXPECT_NE(std::string(as_base.what()).find("Cannot read"), std::string::npos);
}

}  // namespace
}  // namespace mq::engine
