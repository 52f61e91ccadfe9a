/*
 * Checks where find_reference_section places the heading of a reference list and how it sorts the
 * paragraphs below: entries, continuations, group headings and annotations. The tests build a
 * body, open it as a document, pass its paragraphs to the locator and compare the indexes it
 * returns, counted from zero over the list passed in, empty paragraphs included. Groups and
 * annotations are also listed as continuations, so the result is no partition. Two tests edit the
 * document between calls and ask again, since an answer given earlier must not outlive the text it
 * was read from.
 */
#include "engine/structure/reference_section.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

TEST(ReferenceSection, FindsTheHeadingAndItsEntries) {
    const std::string entry = "[1] A. Author, \"Title,\" 2020.";
    const std::string apa = "Smith, J. (2019). A study.";
    struct Case {
        const char* name;
        std::vector<std::string> paras;
        std::optional<int> heading;
        std::vector<int> entries;
    };
    // The heading must be the whole line, give or take a number, a colon or a fixed phrase, and
    // must have something under it. A plain heading also needs a paragraph shaped like an entry
    // next: with "Thanks to all participants" under it the search moves on and finds
    // "Bibliography" at 2. In Heading 1 style the same line is accepted as entry 1. Empty
    // paragraphs are skipped but keep their index, which gives entries 2 and 4 in the row with
    // gaps.
    const Case cases[] = {
        {"empty list", {}, std::nullopt, {}},
        {"no heading word", {"Intro", "Body text."}, std::nullopt, {}},
        {"upper case", {"Body", "REFERENCES", entry}, 1, {2}},
        {"with a colon", {"References:", entry}, 0, {1}},
        {"annotated bibliography", {"Annotated Bibliography", entry}, 0, {1}},
        {"substring inside a word", {"Preferences", entry}, std::nullopt, {}},
        {"a longer title holding the word", {"Notes on the References", entry}, std::nullopt, {}},
        {"references and notes", {"References and Notes", entry}, 0, {1}},
        {"references cited", {"4. References Cited", entry}, 0, {1}},
        {"Japanese heading", {"Body", "引用文献", entry}, 1, {2}},
        {"Chinese heading", {"Body", "参考资料", entry}, 1, {2}},
        {"two spaces break the phrase", {"Works  Cited", entry}, std::nullopt, {}},
        {"Chinese heading", {"参考文献", "[1] 张三. 论文. 2020."}, 0, {1}},
        {"plain heading, year entry", {"References", apa}, 0, {1}},
        {"plain heading, no entry shape, walk goes on",
         {"References", "Thanks to all participants", "Bibliography", apa},
         2,
         {3}},
        {"heading style relaxes the entry test", {"#References", "Thanks to all participants"}, 0, {1}},
        {"last paragraph", {"Body", "References"}, std::nullopt, {}},
        {"only empty paragraphs after", {"References", "", " "}, std::nullopt, {}},
        {"next non-empty is a heading", {"#References", "#Appendix A", "References", apa}, 2, {3}},
        {"empty paragraphs between entries", {"References", "", apa, "", apa, ""}, 0, {2, 4}},
        {"stops before the next heading", {"References", apa, apa, "#Appendix", "Appendix text."}, 0, {1, 2}},
        {"a plain Appendix line ends the list", {"References", apa, "Appendix A", "More text"}, 0, {1}},
        {"a sentence naming the section",
         {"See the References section below.", "We then discuss results"},
         std::nullopt,
         {}},
        {"a sentence naming the section before text with stops",
         {"See the References section below.", "Our results. They hold."},
         std::nullopt,
         {}},
        {"the earlier of two wins", {"References", apa, "#Method", "Bibliography", entry}, 0, {1}},
        {"a heading that contains the word is no reference heading",
         {"#How to Cite References", "Cite as (2020) says.", "Body text.", "#References", apa},
         3,
         {4}},
        {"a numbered heading", {"Preferences", apa, "#VII. REFERENCES", entry}, 2, {3}},
        {"an option line naming the word", {"--bibliography=FILE", apa, "Works Consulted", entry}, 2, {3}},
        {"literature cited", {"Literature Cited", apa}, 0, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(paragraph_list(c.paras), kLocatorStyles);
        // The locator sees only the paragraph list, so the indexes refer to that list and not to
        // the document.
        ReferenceSection found = find_reference_section(doc.paragraphs());
        EXPECT_EQ(found.heading, c.heading);
        EXPECT_EQ(found.entries, c.entries);
    }
}

// Asked again of the same list, the answer follows an edit made in between,
// and a shorter list of the same paragraphs gets its own.
TEST(ReferenceSection, AskedAgainAfterAnEditSeesIt) {
    auto doc = open(paragraph_list({"Body", "References", "[1] A. Author, \"Title,\" 2020."}), kLocatorStyles);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    EXPECT_EQ(find_reference_section(paras).heading, std::optional<int>(1));
    // The shorter list ends at "References", and a heading with nothing under it is none. Handing
    // back the answer for the full list would give 1 here.
    EXPECT_EQ(find_reference_section({paras.begin(), paras.begin() + 2}).heading, std::nullopt);
    // The edit goes through the paragraph to the document's own XML. The vector paras is the same
    // one as before, so the locator cannot notice the change by comparing lists.
    paras[1].element().child(docx::w("r")).child(docx::w("t")).set_text("Preferences");
    EXPECT_EQ(find_reference_section(paras).heading, std::nullopt);
}

// The body writers' edits of what the locator reads (an indent, a run's
// font) change the answer asked again of the same list; their edits of what
// it does not read leave it right.
TEST(ReferenceSection, FollowsTheWritersEditsOfIndentsAndFonts) {
    using Edit = void (*)(const std::vector<docx::Paragraph>&);
    // The expected values describe the answer after the edit; the answer before it is the same for
    // all rows and is asserted in the loop.
    struct Case {
        const char* name;
        Edit edit;
        std::optional<int> heading;
        std::vector<int> entries, continuations;
    };
    const auto set_spacing = [](const std::vector<docx::Paragraph>& ps) {
        for (const docx::Paragraph& p : ps) {
            p.format().set_space_after(docx::Emu{0});
            p.format().set_alignment(docx::Align::Left);
        }
    };
    // The first edit touches nothing the locator reads, so both entries stay. Half an inch of left
    // indent turns paragraph 2 from an entry into a continuation of 1. A code font on the heading
    // makes it a line of code, and with no heading there are no entries either.
    const Case cases[] = {
        {"spacing and alignment", set_spacing, 0, {1, 2}, {}},
        {"left indent makes a continuation line",
         [](const std::vector<docx::Paragraph>& ps) { ps[2].format().set_left_indent(docx::EMU_PER_INCH / 2); }, 0, {1}, {2}},
        {"code font on the heading",
         [](const std::vector<docx::Paragraph>& ps) {
             // The font is set on the run itself and the paragraph style stays as it was, so the
             // locator has to look at the runs too.
             ps[0].runs().front().font().set_name("Courier New");
         },
         std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(paragraph_list({"References", "Smith, J. (2019). A study of things.", "and its pages, 1-20."}),
                        kLocatorStyles);
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        const ReferenceSection before = find_reference_section(paras);
        // Reading before the edit matters twice: it proves that the edit causes the difference,
        // and it gives the locator an earlier answer that could wrongly be repeated.
        ASSERT_EQ(before.entries, std::vector<int>({1, 2}));
        c.edit(paras);
        const ReferenceSection after = find_reference_section(paras);
        EXPECT_EQ(after.heading, c.heading);
        EXPECT_EQ(after.entries, c.entries);
        EXPECT_EQ(after.continuations, c.continuations);
    }
}

TEST(ReferenceSection, WhereTheListEndsAndWhatAnEntryIs) {
    const std::string apa = "Smith, J. (2019). A study of things. Journal of Things, 1(2), 3-4.";
    const std::string heading = p("References");
    const std::string picture = "<w:p><w:r><w:drawing/></w:r></w:p>";
    const std::string table = tbl({tr({tc("Cell")})});
    // A sentence of template guidance with no author or year. Whether it belongs to the list
    // depends on what follows it, as the last two rows below show.
    const std::string notice =
        "IEEE conference templates contain guidance text for composing and formatting conference papers.";
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> entries;
        std::vector<int> continuations;
    };
    // A left indent alone marks a continuation, but an indent of the first line does not. With
    // left and hanging both 720 the first line starts at 720 - 720 = 0, the margin, so it is an
    // entry, as is the one with only firstLine set. After a table, caption, picture or new
    // section, even a well-formed entry no longer counts. In the web address row 2 and 3 belong to
    // entry 1, and the doi line at 5 to entry 4.
    const Case cases[] = {
        {"a plain entry list", heading + p(apa) + p(apa), {1, 2}, {}},
        {"continuation lines indented left", heading + p(apa) + p("Psychology, 74(3), 308-", "<w:ind w:left=\"720\"/>") +
                                                 p("314. https://doi.org/10.1037/0022", "<w:ind w:left=\"720\"/>") + p(apa),
         {1, 4}, {2, 3}},
        {"continuation lines by leading spaces", heading + p(apa) + p("    and more of the same entry.") + p(apa),
         {1, 3}, {2}},
        {"an entry indented on its first line is an entry",
         heading + p(apa, "<w:ind w:left=\"720\" w:hanging=\"720\"/>") + p(apa, "<w:ind w:firstLine=\"720\"/>"),
         {1, 2}, {}},
        {"ends at an Appendix line", heading + p(apa) + p("Appendix") + p("Survey Questionnaire:"), {1}, {}},
        {"ends at a table", heading + p(apa) + table + p(apa), {1}, {}},
        {"ends at a caption", heading + p(apa) + p("Table 1") + p(apa), {1}, {}},
        {"ends at a picture", heading + p(apa) + picture + p(apa), {1}, {}},
        {"ends at an author biography",
         heading + p(apa) + p("Jane Doe (M'19) received the B.S. degree from the University of Somewhere."), {1}, {}},
        {"ends at a new section", heading + p(apa, "<w:sectPr/>") + p(apa) + "<w:sectPr/>", {1}, {}},
        // A label after the entries opens something else.
        {"ends at a label", heading + p(apa) + p(apa) + p("Reviewer notes:") + p("What led to the choice? I ask.", ""),
         {1, 2}, {}},
        // An entry's address, and a word it wrapped, on lines of their own.
        {"a web address or a wrapped word under its entry",
         heading + p("Euromonitor International. (2020). Energy Drinks in Germany.") + p("Passport.") +
             p("https://www.portal.euromonitor.com/portal/analysis/tab") + p(apa) + p("doi:10.1037/a0022"),
         {1, 4}, {2, 3, 5}},
        // What stands under the last entry and carries none on is no part of the list.
        {"a stray mark and a lone letter under the list", heading + p(apa) + p(apa) + p(".") + p("s"), {1, 2}, {}},
        {"a template's notice under the list",
         heading + p(apa) + p(notice), {1}, {}},
        {"guidance between two entries, a stray mark under one, stay in the list",
         heading + p(apa) + p(notice) + p(apa) + p(".") + p(apa), {1, 3, 5}, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        ReferenceSection found = find_reference_section(paras);
        // The heading is 0 in every row, so a row can fail only over the paragraphs below it.
        EXPECT_EQ(found.heading, 0);
        EXPECT_EQ(found.entries, c.entries);
        EXPECT_EQ(found.continuations, c.continuations);
    }
}

// An annotated bibliography in groups: a titled heading over group headings,
// each over entries and their annotations. The group headings neither end
// the list nor count as entries; a heading over the paper's title page is
// passed by.
TEST(ReferenceSection, GroupHeadingsInsideTheList) {
    // With left and hanging equal, the first line starts at the margin and the others half an inch
    // in, the usual shape of an entry. block indents the first line as well, which sets the
    // annotation apart.
    const std::string hang = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string block = "<w:ind w:left=\"720\" w:firstLine=\"0\"/>";
    const std::string group = "<w:jc w:val=\"center\"/>";
    // Outline levels count from 0, so 2 is a third-level heading, deeper than the level 0 of
    // Heading 1.
    const std::string deeper = "<w:jc w:val=\"center\"/><w:outlineLvl w:val=\"2\"/>";
    const std::string entry = "Mavis, S. C. (2022). Implicit bias training: A scoping review. Educator, 32(6), 1-2.";
    const std::string note = "This review asks how health professionals are trained to see their own bias.";
    const std::string title = "Diversity Paper: Bibliography";
    struct Case {
        const char* name;
        std::string body;
        std::optional<int> heading;
        std::vector<int> entries;
        std::vector<int> groups;
        std::vector<int> continuations;
    };
    // In the first row the title stands at 0 and again at 3. Under 0 come the names of a title
    // page, so 3 is the heading; 4 and 7 are groups, 5 and 8 entries, 6 and 9 annotations. The
    // groups appear among the continuations too, so code that treats continuations as text of an
    // entry must take the groups out first. In the third row "Author Note" is centred and deeper,
    // as a group is, but no entry follows it, so it ends the list; the year 2019 in the prose does
    // not make that an entry.
    const Case cases[] = {
        {"groups centred or a level deeper",
         p(title, group) + p("Jane Student", group) + p("Grand Canyon University", group) + p(title, group) +
             p("Part 1: Reflection", group) + p(entry, hang) + p(note, block) + p("Part 2: Racism", deeper) +
             p(entry, hang) + p(note, block),
         3, {5, 8}, {4, 7}, {4, 6, 7, 9}},
        {"a styled heading: a heading as deep ends the list",
         styled("References", "Heading1") + p(entry, hang) + styled("Author Note", "Heading1") + p(entry, hang),
         0, {1}, {}, {}},
        {"a line over body text is no group heading",
         styled("References", "Heading1") + p(entry, hang) + p("Author Note", deeper) +
             p("This work was funded in 2019 by the Trust, and the authors thank it.",
               "<w:ind w:firstLine=\"720\"/>"),
         0, {1}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const ReferenceSection found = find_reference_section(doc.paragraphs());
        EXPECT_EQ(found.heading, c.heading);
        EXPECT_EQ(found.entries, c.entries);
        EXPECT_EQ(found.groups, c.groups);
        EXPECT_EQ(found.continuations, c.continuations);
    }
}

// Under an entry, prose of its own is its annotation, and so is what
// follows one; the rest of the entry's text on lines of its own is not.
TEST(ReferenceSection, AnAnnotationIsNoRestOfItsEntry) {
    const std::string hang = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string block = "<w:ind w:left=\"1440\" w:firstLine=\"0\"/>";
    const std::string entry = "Mavis, S. C. (2022). Implicit bias training: A scoping review. Educator, 32(6), 1-2.";
    // A full sentence of prose, long enough to run over more than one line, and without the author
    // and year an entry opens with.
    const std::string note =
        "This scoping review asks how health professionals are trained to see their own bias, and what the "
        "training changes in the care they give.";
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> continuations, annotations;
    };
    // In the first row the entries are 1 and 4. "It will help me." at 3 is short, but it follows
    // the annotation at 2 and is one as well. In the second row paragraph 1 breaks off at "in
    // the", so the journal line at 2 completes it: a continuation with no annotation, although its
    // indent is the same as that of the notes.
    const Case cases[] = {
        {"two annotations under each entry",
         p("References") + p(entry, hang) + p(note, block) + p("It will help me.", block) + p(entry, hang) +
             p(note, block),
         {2, 3, 5}, {2, 3, 5}},
        {"an entry's rest on lines of its own",
         p("References") + p("Smith, J. (2019). A study of things that took the team a long time to finish in the", hang) +
             p("Journal of Things and of the Many Other Things That Come With Them Every Year, 1(2), 3-4.", block) +
             p(entry, hang),
         {2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const ReferenceSection found = find_reference_section(doc.paragraphs());
        EXPECT_EQ(found.continuations, c.continuations);
        EXPECT_EQ(found.annotations, c.annotations);
    }
}

// Under an entry Word numbers that stops short, the unnumbered paragraph
// right under it is the entry's rest; after an empty paragraph, or under an
// entry that ends as entries end, it is none.
TEST(ReferenceSection, TheRestOfANumberedEntryOnALineOfItsOwn) {
    // Word draws the number from this definition, so the brackets never appear in a paragraph's
    // text. The locator can recognise such an entry only by its list membership.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"[%1]\"/></w:lvl></w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>";
    const std::string num = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/></w:numPr>";
    // This line has names, a quoted title and a year, so by itself it passes for an entry, and in
    // two rows it is counted as one. What stands before it decides.
    const std::string rest = "Larbi, Mohamed Jmaiel and Bernd Freisleben, \u201cIoT-based Health Monitoring\u201d, 2017.";
    const std::string whole = "Yena Kim and SuKyoung Lee, \u201cCoexistence of ZigBee and WiFi\u201d, IEEE, 2015.";
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> entries;
        std::vector<int> continuations;
    };
    // "Kaouthar" ends the first entry without a stop, so the line right below belongs to it. With
    // an empty paragraph at 2 the same line becomes entry 3, and after an entry that closes with
    // "2015." it becomes entry 2. A section break normally ends the list, but a numbered entry
    // behind it at 4 shows that the list goes on; an unnumbered paragraph there does not.
    const Case cases[] = {
        {"stops short", styled("References", "Heading1") + p("Afef Mdhaffar, Tarak Chaari, Kaouthar", num) + p(rest) + p(whole, num),
         {1, 3}, {2}},
        {"an empty paragraph between", styled("References", "Heading1") + p("Afef Mdhaffar, Tarak Chaari, Kaouthar", num) + p("") +
                                           p(rest) + p(whole, num),
         {1, 3, 4}, {}},
        {"the entry ends", styled("References", "Heading1") + p(whole, num) + p(rest) + p(whole, num), {1, 2, 3}, {}},
        // A layout section break inside the list: its Word list goes on past it.
        {"a section break the numbered entries go on past",
         styled("References", "Heading1") + p(whole, num) + p("", "<w:sectPr/>") + p("") + p(whole, num),
         {1, 4}, {}},
        {"a section break after the numbered entries ends them",
         styled("References", "Heading1") + p(whole, num) + p("", "<w:sectPr/>") + p(whole), {1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        // The builder is used directly because these cases need a numbering part beside the body
        // and the styles. Without it the numId in num would point to no definition.
        b.body(c.body).styles(kLocatorStyles).numbering(numbering);
        const docx::Document doc = docx::Document::open_bytes(b.bytes());
        const ReferenceSection found = find_reference_section(doc.paragraphs());
        EXPECT_EQ(found.heading, 0);
        EXPECT_EQ(found.entries, c.entries);
        EXPECT_EQ(found.continuations, c.continuations);
    }
}

// A heading whose words are "Citations" heads a list only where entries
// stand under it; a chapter about citing is text.
TEST(ReferenceSection, AChapterAboutCitationsIsNoList) {
    const std::string entry = "Smith, J. (2019). A study of things. Journal of Things, 1(2), 3-4.";
    // The document dies when the lambda returns. The fields read below are indexes and do not
    // refer to its XML, so the result may outlive it.
    auto found = [](const std::string& body) {
        const docx::Document doc = open(body, kLocatorStyles);
        return find_reference_section(doc.paragraphs());
    };
    // In the first test Heading 1 style was enough to accept "References" over a line that is no
    // entry. "Citations" is an ordinary chapter title as well, so here the style does not help:
    // without an entry below, there is no section.
    const ReferenceSection chapter =
        found(styled("Citations", "Heading1") + p("Word keeps every source you cite in one list") +
              p("Insert a citation where the text quotes a source, then pick its style") + p("\\cite{key}"));
    EXPECT_EQ(chapter.heading, std::nullopt);
    EXPECT_TRUE(chapter.entries.empty());
    // The heading is unchanged and only the paragraphs below differ, so the entries alone turn the
    // answer.
    const ReferenceSection list = found(styled("Citations", "Heading1") + p(entry) + p(entry));
    EXPECT_EQ(list.heading, 0);
    EXPECT_EQ(list.entries, (std::vector<int>{1, 2}));
}

// A list item or a line of code that reads "Bibliography" is not the
// section heading; a heading numbered through its style is.
TEST(ReferenceSection, ListItemsAndCodeAreNoHeadings) {
    const std::string apa = "Smith, J. (2019). A study.";
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\u2022\"/></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>";
    // NumberedHeading takes its number from the style, whereas the bullet below is set on the
    // paragraph itself. Both lead to a w:numPr, so the mere presence of numbering must not rule a
    // heading out.
    const std::string styles = kLocatorStyles + para_style("SourceCode", "Source Code") +
                               para_style("NumberedHeading", "heading 1",
                                          "<w:pPr><w:numPr><w:numId w:val=\"2\"/></w:numPr>"
                                          "<w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string bullet = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    // Three false headings stand at 0, 2 and 4: a bulleted item, a line in a code style and a line
    // in a code font. Each is followed by a proper entry, so a missing entry cannot be what rules
    // it out. The real heading comes last, at 6, and accepting any of the others would give a
    // smaller index.
    const std::string body = p("Bibliography", bullet) + p(apa) + styled("bibliography:", "SourceCode") + p(apa) +
                             p("Bibliography", {}, "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/>") +
                             p(apa) + styled("References", "NumberedHeading") + p(apa);
    testing::DocxBuilder b;
    b.body(body).styles(styles).numbering(numbering);
    const docx::Document doc = docx::Document::open_bytes(b.bytes());
    const ReferenceSection found = find_reference_section(doc.paragraphs());
    EXPECT_EQ(found.heading, 6);
    // The entries at 1, 3 and 5 have the same text as the one at 7 but stand above the heading, so
    // they are not part of the list.
    EXPECT_EQ(found.entries, std::vector<int>{7});
}

}  // namespace
}  // namespace mq::engine::structure
