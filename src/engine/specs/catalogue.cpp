// Builds the catalogue once, on first use: the APA and IEEE heading rules,
// the two APA records through `apa_spec`, the other four records from their
// values, the "IEEE" alias, and last the body-layout step that sets the four
// body fields of each page from `BODY_LAYOUT`.
#include "engine/specs/catalogue.h"

#include <optional>
#include <string>
#include <utility>

namespace mq::specs {

// Looks up style records by key in a table that keeps ownership and naming apart: records own the
// values, and entries only point at them, so several keys can share one record. The builder first
// adds records, then entries, and then writes the body layout through the mutable lookup. Callers
// get the finished table as a const reference to a function-local static. The lookup is a linear
// scan in insertion order that gives null for an unknown key, and the first of two equal keys
// wins.
const StyleSpec* SpecTable::find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key) return entry.spec;
    }
    return nullptr;
}

// Resolves the key with find(), then looks for the owned record at the same address, which gives a
// writable pointer without casting away const. An alias therefore leads to the same record as the
// main key, and a change through either is seen under both. An unknown key ends in null, since no
// owned record has a null address.
StyleSpec* SpecTable::find_mutable(std::string_view key) {
    const StyleSpec* wanted = find(key);
    for (const auto& record : records_) {
        if (record.get() == wanted) return record.get();
    }
    return nullptr;
}

// Each record has its own heap allocation, so the returned pointer stays valid when records_ grows
// or the table is moved. build_specs relies on this when it holds on to the student and conference
// pointers while it adds more records.
StyleSpec* SpecTable::add_record(StyleSpec spec) {
    records_.push_back(std::make_unique<StyleSpec>(std::move(spec)));
    return records_.back().get();
}

// The entry does not own `spec`, which should come from add_record of the same table: otherwise
// find_mutable cannot reach it and nothing here keeps it alive. Duplicate keys are not rejected,
// and a later one would be hidden by the earlier.
void SpecTable::add_entry(std::string key, const StyleSpec* spec) { entries_.push_back({std::move(key), spec}); }

namespace detail {
namespace {

// The spacing shared by all APA heading levels.
struct ApaSpacing {
    double space_before_pt;
    double space_after_pt;
    double line_spacing;
};
// Read only by apa_level, so a change here reaches all five APA levels.
constexpr ApaSpacing APA_SPACING{0.0, 0.0, 2.0};

// Bold is fixed to true for each level. An empty `italic` or `indent_in` stays empty in the
// result, which differs from false or 0: levels 1, 2 and 4 leave italic unstated instead of
// forbidding it.
HeadingLevelFormat apa_level(std::string alignment, std::optional<bool> italic, bool run_in, bool indent,
                             std::optional<double> indent_in, std::string desc) {
    return HeadingLevelFormat{
        .alignment = std::move(alignment),
        .bold = true,
        .italic = italic,
        .run_in = run_in,
        .indent = indent,
        .indent_in = indent_in,
        .space_before_pt = APA_SPACING.space_before_pt,
        .space_after_pt = APA_SPACING.space_after_pt,
        .line_spacing = APA_SPACING.line_spacing,
        .desc = std::move(desc),
    };
}

// The keys 1 to 5 have to agree with heading_levels = 5 in apa_spec. Only levels 3 and 5 ask for
// italic.
HeadingFormatMap build_apa_heading() {
    HeadingFormatMap map;
    map[1] = apa_level("center", std::nullopt, false, false, std::nullopt,
                       "centered, bold, title case, no extra space above/below");
    map[2] = apa_level("left", std::nullopt, false, false, std::nullopt,
                       "flush-left, bold, title case, no extra space above/below");
    map[3] = apa_level("left", true, false, false, std::nullopt,
                       "flush-left, bold italic, title case, no extra space above/below");
    // Levels 4 and 5 are the run-in pair, and the only ones that set the indent flag together with
    // a depth of 0.5.
    map[4] = apa_level("left", std::nullopt, true, true, 0.5,
                       "indented, bold, title case, ending with a period (run-in)");
    map[5] = apa_level("left", true, true, true, 0.5,
                       "indented, bold italic, title case, ending with a period (run-in)");
    return map;
}

// Fields not named for a level keep the defaults of HeadingLevelFormat, so levels 3 and 4 state
// neither bold nor spacing. Designated initializers must follow the order in which the members are
// declared, so a new field has to go in its declared place. The four keys match heading_levels = 4
// in the IEEE records.
HeadingFormatMap build_ieee_heading() {
    HeadingFormatMap map;
    // Capitals are asked for through small_caps, with uppercase explicitly false, so the two are
    // not both requested.
    map[1] = HeadingLevelFormat{
        .alignment = "center",
        .bold = false,
        .run_in = false,
        .run_in_sep = ".",
        .number_prefix = "roman",
        .uppercase = false,
        .small_caps = true,
        .space_before_pt = 8.0,
        .space_after_pt = 4.0,
        .desc = "centered, small caps (no bold), roman numeral",
    };
    map[2] = HeadingLevelFormat{
        .alignment = "left",
        .bold = false,
        .italic = true,
        .run_in = false,
        .run_in_sep = ".",
        .number_prefix = "upper_letter",
        .uppercase = false,
        .space_before_pt = 6.0,
        .space_after_pt = 3.0,
        .desc = "flush-left, italic (no bold), capital letter + period",
    };
    // From this level on, headings are run-in and the separator changes from "." to ":". The
    // indent deepens from 0.2 here to 0.35 at level 4.
    map[3] = HeadingLevelFormat{
        .alignment = "left",
        .italic = true,
        .run_in = true,
        .run_in_sep = ":",
        .indent_in = 0.2,
        .number_prefix = "number_paren",
        .uppercase = false,
        .desc = "indented 1 em, italic, arabic numeral + paren, run-in with colon",
    };
    map[4] = HeadingLevelFormat{
        .alignment = "left",
        .italic = true,
        .run_in = true,
        .run_in_sep = ":",
        .indent_in = 0.35,
        .number_prefix = "lower_letter",
        .uppercase = false,
        .desc = "indented 2 ems, italic, lowercase letter + paren, run-in with colon",
    };
    return map;
}

// Copies the constant table into owned strings and keeps its order, which is also the order
// apa_font_names() reports.
FontSizeTable apa_font_table() {
    FontSizeTable table;
    for (const FontSize& entry : APA_FONT_SIZES) table.emplace_back(std::string(entry.name), entry.size_pt);
    return table;
}

// The explanatory texts of the styles.
constexpr const char* NOTES_APA_STUDENT =
    "Student edition: the title page is Title (bold, centered) + Name + Department + Course No.:Course "
    "Name + Instructor + Submission date; no running head, author note, or abstract is required (unless "
    "your instructor asks). Body and reference rules are identical to the Professional edition.";
constexpr const char* NOTES_APA_PROFESSIONAL =
    "Professional edition: requires a running head (short title in the header + page number); the title "
    "page is Author + Affiliation (superscript numbers) + Author Note; must include an Abstract + "
    "Keywords; content footnotes are allowed (2.13). Body and reference rules are identical to the "
    "Student edition.";
constexpr const char* NOTES_MLA =
    "Usually no separate title page; the Works Cited list begins on a new page, titled 'Works Cited' "
    "(centered, not bold), in alphabetical order by author's last name, with a 0.5-inch hanging indent. "
    "Running head = your last name + page number, top-right, every page. First-page heading block (name "
    "/ instructor / course / date) sits in the upper left, double-spaced. Numbered headings are not "
    "required (use a consistent format of your own).";
constexpr const char* NOTES_IEEE_CONFERENCE =
    "Numeric (sequential) citation system [1]; section headings use Roman/Arabic numbering (I. / A. / "
    "1.): level 1 centered + bold + UPPERCASE, level 2 flush-left + bold, deeper levels italic. This "
    "option targets the standard IEEE two-column article format (conference & journal, e.g. IEEEtran "
    "two-column). Column layout and exact margins/font/size come from your school or IEEE template - "
    "follow it.";
constexpr const char* FRONT_MATTER_IEEE_JOURNAL =
    "IEEE journal papers carry the author block in the FIRST-PAGE FOOTNOTE (affiliations, corresponding "
    "author, funding, DOI and the received/accepted dates), not under the title. This is a prompt only - "
    "footnote text is never rewritten.";
constexpr const char* NOTES_IEEE_JOURNAL =
    "Journal submission, editorial rules only. Checks the four ESM heading levels, the abstract and "
    "Index Terms, table/figure caption placement and numbered [1] references, and prompts on the "
    "first-page author footnote, biography, Acknowledgment and conflict-of-interest statement. Page "
    "layout (margins, columns, fonts, sizes) is deliberately NOT checked: the IEEE Editorial Style Manual "
    "does not regulate it and it differs from journal to journal - follow your target journal's own "
    "template.";
constexpr const char* NOTES_OTHER =
    "This style carries no built-in values; you must upload a school template or fill in the "
    "questionnaire before page layout can be checked.";

// Holds what both IEEE records share. The hanging indent is left to the caller because the two
// differ: 0.25 for the conference record, none for the journal one.
ReferenceRule ieee_reference() {
    return ReferenceRule{
        .style_key = "IEEE",
        .numbered = true,
        .order_hint = "Sequential: [1] A. Author, \"Title,\" Journal, vol., no., pp., Year.",
        .pattern_hint = "[1] J. A. Smith, \"Title,\" J. Name, vol. 1, no. 2, pp. 3-4, 2020.",
        .checks = {"numbered_ref"},
    };
}

// The page names only the header distance; its other fields start from the PageLayout defaults,
// and the "MLA" row of body_layout() sets the four body fields later. With heading_levels at 0, no
// heading formats are given.
StyleSpec mla_spec() {
    return StyleSpec{
        .key = "MLA",
        .name = "MLA 9th - Standard (Word)",
        .page = PageLayout{.header_distance_in = 0.5},
        .reference =
            ReferenceRule{
                .style_key = "MLA",
                .hanging_indent_in = 0.5,
                .numbered = false,
                .order_hint = "Author-Title-Publication: Author. Title. Publisher, Year.",
                .pattern_hint = "Smith, John. Title of Work. Publisher, 2020.",
                .checks = {"author_title_order"},
            },
        .heading_levels = 0,
        .columns = 1,
        .paper_size = "Letter",
        .title_page = TitlePageFormat{true, false, false},
        .running_head = true,
        .page_number_position = "top-right",
        .reference_new_page = true,
        .reference_alpha_sort_hint = true,
        .running_head_kind = "mla",
        .reference_heading_bold = false,
        .reference_heading_bold_mode = "forbid",
        .reference_heading_centered = true,
        .table_lines = "three_line",
        .notes = NOTES_MLA,
    };
}

// PageLayout and TitlePageFormat are filled by position here, so inserting or reordering members
// in either struct would shift these values without necessarily failing to compile. The body
// alignment and first-line indent are not among the values given; they come from the
// "IEEE-Conference" row.
StyleSpec ieee_conference_spec() {
    ReferenceRule reference = ieee_reference();
    // Has to be set before the rule is moved into the record below.
    reference.hanging_indent_in = 0.25;
    return StyleSpec{
        .key = "IEEE-Conference",
        .name = "IEEE Conference (two-column)",
        .page = PageLayout{0.75, 1.0, 0.63, 0.63, "Times New Roman", 10.0, 1.14},
        .reference = std::move(reference),
        .heading_levels = 4,
        .columns = 2,
        .heading_formats = ieee_heading(),
        .title_page = TitlePageFormat{true, false, true, std::nullopt, std::nullopt, std::nullopt, 0.25,
                                      std::nullopt, 24.0},
        .expect_abstract = true,
        .expect_index_terms = true,
        .caption_font_size_pt = 8.0,
        .abstract_font_size_pt = 9.0,
        .abstract_bold = true,
        .abstract_alignment = "justify",
        .abstract_space_after_pt = 10.0,
        .reference_font_size_pt = 8.0,
        .caption_position_table = "top",
        .caption_position_figure = "bottom",
        .byline_size_pt = 11.0,
        .notes = NOTES_IEEE_CONFERENCE,
    };
}

// The seven page values are written out as empty so that no default of PageLayout stands in for
// them. Columns are empty for the same reason: the record states no layout value for them.
StyleSpec ieee_journal_spec() {
    ReferenceRule reference = ieee_reference();
    // Written out so the record has no indent, whatever value ReferenceRule starts with.
    reference.hanging_indent_in = std::nullopt;
    return StyleSpec{
        .key = "IEEE-Journal",
        .name = "IEEE Journal (editorial rules)",
        .page = PageLayout{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt},
        .reference = std::move(reference),
        .heading_levels = 4,
        .columns = std::nullopt,
        .expect_abstract = true,
        .expect_index_terms = true,
        .front_matter_note = FRONT_MATTER_IEEE_JOURNAL,
        .caption_position_table = "top",
        .caption_position_figure = "bottom",
        .notes = NOTES_IEEE_JOURNAL,
    };
}

// Leaves page, columns, indent and even `numbered` empty. An empty `numbered` is a third state,
// neither numbered nor unnumbered, so readers must not treat it as false.
StyleSpec other_spec() {
    return StyleSpec{
        .key = "Other",
        .name = "Other / Custom (upload your school template or fill the questionnaire)",
        .page = PageLayout{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt},
        .reference =
            ReferenceRule{
                .style_key = "Other",
                .hanging_indent_in = std::nullopt,
                .numbered = std::nullopt,
                .order_hint = "Determined by your school template or questionnaire",
            },
        .heading_levels = 0,
        .columns = std::nullopt,
        .notes = NOTES_OTHER,
    };
}

// The body layout of each page: alignment, first-line indent (inches),
// space before and after (points). "IEEE-Journal" has no row.
struct BodyLayoutRow {
    // Must equal a key registered in build_specs, because a row whose key is not found is skipped
    // without an error.
    const char* key;
    std::optional<std::string> body_alignment;
    std::optional<double> first_line_indent_in;
    std::optional<double> space_before_pt;
    std::optional<double> space_after_pt;
};

// A row of empty values is not the same as no row. The "Other" row clears the four body fields,
// while a record without a row keeps whatever its own initializer gave them.
std::vector<BodyLayoutRow> body_layout() {
    return {
        {"APA-Student", "left", 0.5, 0.0, 0.0},
        {"APA-Professional", "left", 0.5, 0.0, 0.0},
        {"MLA", "left", 0.5, 0.0, 0.0},
        {"IEEE-Conference", "justify", 0.2, 0.0, 0.0},
        {"Other", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
}

// The order matters: records come first, because entries need their addresses, and the layout step
// comes last, because it finds records by key. The result holds eight keys over six records.
SpecTable build_specs() {
    // Options not named here keep the defaults of ApaSpecOptions. The two APA records differ in
    // running head, abstract, author note, title page kind and notes, and only the professional
    // one sets a limit of 50 characters for the running head.
    StyleSpec apa_student = apa_spec("APA-Student", "APA 7th - Student (Word)",
                                     {
                                         .running_head = false,
                                         .expect_abstract = false,
                                         .expect_author_note = false,
                                         .title_page_kind = "student",
                                         .notes = NOTES_APA_STUDENT,
                                         .abstract_new_page = true,
                                     });
    StyleSpec apa_pro = apa_spec("APA-Professional", "APA 7th - Professional (Word)",
                                 {
                                     .running_head = true,
                                     .expect_abstract = true,
                                     .expect_author_note = true,
                                     .title_page_kind = "professional",
                                     .notes = NOTES_APA_PROFESSIONAL,
                                     .running_head_max_chars = 50,
                                     .abstract_new_page = true,
                                 });

    SpecTable table;
    // The pointer is kept because two keys share this record: "APA" and "APA-Student" return the
    // same address.
    const StyleSpec* student = table.add_record(std::move(apa_student));
    // Also kept for two keys, "IEEE-Conference" and the alias "IEEE" added last. Entries follow
    // the add_entry calls, so the order of the keys differs from the order of the records.
    const StyleSpec* conference = table.add_record(ieee_conference_spec());
    table.add_entry("APA", student);
    table.add_entry("APA-Student", student);
    table.add_entry("APA-Professional", table.add_record(std::move(apa_pro)));
    table.add_entry("MLA", table.add_record(mla_spec()));
    table.add_entry("IEEE-Conference", conference);
    table.add_entry("IEEE-Journal", table.add_record(ieee_journal_spec()));
    table.add_entry("Other", table.add_record(other_spec()));
    table.add_entry("IEEE", conference);

    // Rows use main keys only, and the aliases see the values through the shared record. Rows for
    // both "APA" and "APA-Student" would write the same record twice, with the later one winning.
    for (const BodyLayoutRow& row : body_layout()) {
        StyleSpec* spec = table.find_mutable(row.key);
        if (spec == nullptr) continue;
        // The four fields are assigned without testing for a value, so an empty one erases what
        // the record had. For APA this overwrites the "left" and 0.5 already set by apa_spec with
        // equal values. A change made only there would not show in the catalogue, and one made
        // only in the row would not reach direct callers of apa_spec.
        spec->page.body_alignment = row.body_alignment;
        spec->page.first_line_indent_in = row.first_line_indent_in;
        spec->page.space_before_pt = row.space_before_pt;
        spec->page.space_after_pt = row.space_after_pt;
    }
    // Leaving the function does not disturb the entries, since they point at heap records and not
    // into the table object.
    return table;
}

}  // namespace

std::vector<std::string> apa_font_names() {
    std::vector<std::string> names;
    for (const FontSize& entry : APA_FONT_SIZES) names.emplace_back(entry.name);
    return names;
}

// Builds a record by value and registers nothing; build_specs adds it to the table. The options
// are only read, so one set can serve several calls. The values written directly below, such as
// five heading levels and the three-line tables, are common to all APA records and cannot be
// changed through the options.
StyleSpec apa_spec(std::string key, std::string name, const ApaSpecOptions& options) {
    // An unset option counts as false for the derived values, but the record stores the option
    // itself, so unset and false remain distinguishable there.
    const bool title_own_page = options.title_page_new_page.value_or(false);
    TitlePageFormat title_page{true, true, true};
    // A title page of its own brings four settings: 3 to 4 lines before the title, 1 after it, and
    // no extra spacing. The same flag sets text_new_page to true further down; otherwise that
    // field is empty, never false.
    if (title_own_page) {
        title_page.title_space_before_lines = 3;
        title_page.title_space_before_lines_max = 4;
        title_page.title_space_after_lines = 1;
        title_page.zero_extra_spacing = true;
    }
    return StyleSpec{
        .key = std::move(key),
        .name = std::move(name),
        .page = PageLayout{.body_alignment = "left", .first_line_indent_in = 0.5},
        .reference =
            ReferenceRule{
                .style_key = "APA",
                .hanging_indent_in = 0.5,
                .numbered = false,
                .order_hint = "Author-Year: Author, A. A. (Year). Title. Publisher.",
                .pattern_hint = "Smith, J. A. (2020). Title of work. Publisher.",
                .checks = {"has_year_paren", "author_year_order"},
                .line_spacing = 2.0,
            },
        .heading_levels = 5,
        .paper_size = "Letter",
        .heading_formats = apa_heading(),
        .title_page = title_page,
        .running_head = options.running_head,
        .expect_abstract = options.expect_abstract,
        .expect_author_note = options.expect_author_note,
        .title_page_kind = options.title_page_kind,
        .page_number_position = options.page_number_position,
        .reference_new_page = options.reference_new_page,
        .font_allowlist = options.font_allowlist,
        .font_allowlist_sizes = apa_font_table(),
        .running_head_max_chars = options.running_head_max_chars,
        .reference_alpha_sort_hint = options.reference_alpha_sort_hint,
        .reference_heading_bold = true,
        .reference_heading_centered = true,
        .abstract_first_line_indent_in = options.abstract_first_line_indent_in,
        .abstract_new_page = options.abstract_new_page,
        .abstract_heading_alignment = options.abstract_heading_alignment,
        .abstract_heading_bold = options.abstract_heading_bold,
        .abstract_heading_italic = options.abstract_heading_italic,
        .keywords_label_italic = options.keywords_label_italic,
        .keywords_indent_in = options.keywords_indent_in,
        .title_page_new_page = options.title_page_new_page,
        .text_new_page = title_own_page ? std::optional<bool>(true) : std::nullopt,
        .caption_position_table = options.caption_position_table,
        .caption_position_figure = options.caption_position_figure,
        .table_lines = "three_line",
        .table_gap_pt = options.table_gap_pt,
        .table_gap_min_pt = options.table_gap_min_pt,
        .table_gap_ratio = options.table_gap_ratio,
        .byline_size_pt = options.byline_size_pt,
        .notes = options.notes,
    };
}

// The map is built on the first call and then shared. Initialization of a local static is
// thread-safe, and the reference stays valid until static objects are destroyed at program exit.
const HeadingFormatMap& apa_heading() {
    static const HeadingFormatMap map = build_apa_heading();
    return map;
}

// Follows the same pattern as apa_heading(), with a static of its own, so either map can be built
// without the other.
const HeadingFormatMap& ieee_heading() {
    static const HeadingFormatMap map = build_ieee_heading();
    return map;
}

// The first call runs build_specs, which in turn calls apa_heading() and ieee_heading() while this
// static is still being initialized. That works because neither calls back here: entering specs()
// again from build_specs would be undefined behaviour. Callers get a const table, so its records
// are no longer changed through find_mutable once it is built.
const SpecTable& specs() {
    static const SpecTable table = build_specs();
    return table;
}

}  // namespace detail
}  // namespace mq::specs
