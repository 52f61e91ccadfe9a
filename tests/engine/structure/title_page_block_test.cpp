/*
 * Builds small WordprocessingML bodies as strings, opens each as a document and checks how the
 * title page at its start is read. The string helpers here add to the shared fixtures, and each
 * table row pairs a body with the paragraph indexes expected from it. read_title_page_block runs
 * first and must yield a block; its last paragraph, title, title basis or further title lines are
 * then compared, or the block is handed to title_said_again. The final test calls the name and
 * affiliation readers directly on plain strings. Expected indexes count paragraphs from zero, so
 * adding or removing a paragraph in a body shifts the numbers after it.
 */
#include "engine/structure/title_page_block.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

// A paragraph property, so it goes in the second argument of p(); kBold is a run property and goes
// in the third. Swapping them would put the element under the wrong parent.
const std::string kCentred = "<w:jc w:val=\"center\"/>";
const std::string kBold = "<w:b/>";
// A full sentence with a closing stop, standing for the running text that must stay outside the
// block.
const std::string kBody =
    "Sleep has long been thought to help memory, and this paper sets out what the studies of the last decade found.";

// Each line becomes a paragraph of its own and so takes one index: three lines fill 0 to 2. The
// run properties, when given, apply to every line alike.
std::string centred_lines(const std::vector<std::string>& lines, const std::string& rpr = {}) {
    std::string out;
    for (const std::string& line : lines) out += p(line, kCentred, rpr);
    return out;
}

// The front matter a converter writes: more lines than the author window,
// an author note with long paragraphs, then the text.
std::string converter_front_matter(const std::string& after) {
    // Ten paragraphs come before the part passed in, the blank one at 5 included, which puts the
    // keywords line at 9. Both rows that use this expect 9 as the last index, whether a styled
    // heading or plain text follows.
    return styled("Sleep and Memory in Students", "Title") + p("Jane Doe¹ and John Roe²") +
           p("¹ Department of Psychology, University of Somewhere") + p("² School of Medicine, Another College") +
           p("Draft version") + p("") +
           p("Correspondence concerning this article should be addressed to Jane Doe, Department of Psychology, "
             "University of Somewhere, 1 Main Street. E-mail: jane@example.edu") +
           p("jane@example.edu") + p("Word count: 4683 words") + p("Keywords: sleep, memory") + after;
}

// One paragraph of lines parted by soft line breaks (Shift+Enter).
std::string lines_paragraph(const std::vector<std::string>& lines) {
    // The string doubles as the first-line flag: while it is empty no break is written, so n lines
    // get n - 1 breaks and none leads the paragraph. Lines go into the XML unescaped, so an
    // ampersand has to be passed as an entity.
    std::string runs;
    for (const std::string& line : lines) runs += (runs.empty() ? "" : "<w:br/>") + std::string("<w:t>") + line + "</w:t>";
    return "<w:p><w:r>" + runs + "</w:r></w:p>";
}

// Five authors' names, departments, universities, cities and e-mails in
// one paragraph, as a conference template sets them across its columns.
std::string author_grid() {
    std::vector<std::string> lines;
    // Five names times five lines gives 25 lines in one paragraph, with 24 breaks between them.
    // The explicit std::string wrappers give the inner braced list a single element type, which
    // the loop needs to deduce it.
    for (const char* name : {"Jane Doe", "John Roe", "Ada Moss", "Ben Fry", "Cy Hale"})
        for (const std::string& line : {std::string(name), std::string("Department of Computer Science"),
                                        std::string("University of Somewhere"), std::string("Athens, GA"),
                                        std::string("someone@example.edu")})
            lines.push_back(line);
    return lines_paragraph(lines);
}

TEST(TitlePageBlock, TheFrontMatterIsOneBlockUpToTheText) {
    // Six paragraphs, 0 to 5: three centred lines, the bold heading at 3 and two sentences under
    // it. They show that full sentences stay in the block when an author note heads them, so the
    // row using this expects 5.
    const std::string author_note =
        centred_lines({"Effects of Sleep on Memory", "Jane Doe", "University of Somewhere"}) +
        p("Author Note", kCentred, kBold) + p("We have no known conflict of interest to disclose.") +
        p("Correspondence concerning this article should be addressed to Jane Doe, University of Somewhere.");
    struct Case {
        const char* name;
        std::string body;
        // Index of the block's final paragraph, inclusive. Blank paragraphs inside the block are
        // counted, but one trailing it is not: in the "Life Without Hope" row a blank sits at 1
        // and the expected value is still 0.
        int last;
    };
    // Several rows work as pairs. After a page break at 3, an "Author Note" at 5 carries the block
    // on to the correspondence line at 6, taking in the sentence at 4 before it; when an
    // "Introduction" heading comes first, a later "Author Note" no longer counts and the block
    // stays at 2. Likewise a sentence under an author note belongs to the block, while a short
    // sentence after the keywords line ends it at 2.
    const Case cases[] = {
        {"a converter's front matter, then a heading", converter_front_matter(styled("Introduction", "Heading1") + p(kBody)),
         9},
        {"a converter's front matter, then the text", converter_front_matter(p(kBody)), 9},
        {"a byline and an affiliation longer than an author line",
         p("Machine Learning versus Clinicians to Prioritize Trauma Patients") + p("Draft version 1.0.0") +
             p("Ludvig Andersson1, Name2 Surname2, Name3 Surname2, Name4 Surname2, Name5 Surname2, Martin Berg1") +
             p("") +
             p("1 Global Health: Health Systems and Policy, Department of Public Health Sciences, Some Institute, "
               "Stockholm, Sweden") +
             p("martin@example.se") + styled("Abstract", "Heading1") + p(kBody),
         5},
        {"affiliations in other languages, marked, and the corresponding author",
         styled("palaeoverse: a package for palaeobiology", "Title") + p("\u2014") +
             p("Lewis A. Jones1, William Gearty2") + p("\u2014") +
             p("1Grupo de Ecoloxía Animal, Departamento de Ecoloxía e Bioloxía Animal, Universidade de Vigo, Spain.") +
             p("2Division of Paleontology, American Museum of Natural History, New York, NY, 10024 USA.") +
             p("\u2014") + p("Corresponding author: lewis@example.es") + styled("Abstract", "Heading1") + p(kBody),
         7},
        {"an author note and its paragraphs, then the abstract",
         author_note + p("Abstract", kCentred, kBold) + p(kBody), 5},
        {"the title repeated over the text",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe"}) + p("Keywords: sleep") +
             p("Effects of Sleep on Memory", kCentred) + p(kBody),
         2},
        {"a sentence of text ends the block, however short",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe"}) + p("Keywords: sleep") +
             p("This paper looks at sleep and memory in students.") + p(kBody),
         2},
        {"an author grid typed as one paragraph of lines, longer than any front-matter line",
         centred_lines({"Effects of Sleep on Memory"}) + author_grid() + styled("Abstract", "Heading1") + p(kBody), 1},
        {"an author note heading the next page goes with the title page",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe", "University of Somewhere"}) +
             "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" +
             p("This working paper has not yet been peer-reviewed, and its data are open to all.") +
             p("Author Note", kCentred) + p("Correspondence concerning this article should be addressed to Jane Doe.") +
             p("Abstract", kCentred, kBold) + p(kBody),
         6},
        {"a new page without an author note ends the block",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe", "University of Somewhere"}) +
             "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + styled("Introduction", "Heading1") +
             p(kBody) + p("Author Note", kCentred) + p("Abstract", kCentred, kBold),
         2},
        {"a line flush left under a centred title is the text's",
         p("Life Without Hope", kCentred) + p("") + p("Poverty: A General Overview") + p(kBody) +
             p("Source: the census bureau's abstract of 2019."),
         0},
        {"a table ends the block",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe"}) + p("Keywords: sleep") + tbl({tr({"a", "b"})}) +
             p("Note 1"),
         2},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure message, since all rows share the same assertion
        // lines.
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const std::optional<TitlePageBlock> block = read_title_page_block(doc);
        // Guards the dereference below. A fatal failure leaves the whole test function, so the
        // rows after a failing one do not run.
        ASSERT_TRUE(block);
        EXPECT_EQ(block->last, c.last);
    }
}

// A function despite its constant-like name. The break sits in a paragraph of its own, which takes
// up an index like any other.
std::string kPageBreakXml() { return "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"; }

// The title said again over the text is found by its words, whatever its
// case, spaces and stops, and the lines that go on with it; a heading that
// shares a word of it, or a title too short to tell, is none.
TEST(TitlePageBlock, TheTitleSaidAgainOverTheText) {
    // Fills indexes 0 to 4, the page break being 4, so whatever a row appends starts at 5. In the
    // first row "Abstract" is 5, the body 6 and the repeated title 7. The colon ending the title
    // is there to be ignored in the comparison.
    const std::string front = styled("Sleep and Memory:", "Title") + styled("A Study of Students", "Subtitle") +
                              p("Jane Doe", kCentred) + p("University of Somewhere", kCentred) + kPageBreakXml();
    struct Case {
        const char* name;
        std::string body;
        // Index in the whole document, not counted from the end of the block; empty when no line
        // repeats the title.
        std::optional<int> again;
    };
    // The bibliography row is the subtle one: the line at 4 has exactly the title's words, yet
    // none is expected, because reference entries follow it and it serves as the heading of that
    // list. The last row also has an exact repeat, but the single word "Sleep" is too little to go
    // by.
    const Case cases[] = {
        {"the title line again", front + p("Abstract", kCentred, kBold) + p(kBody) + styled("SLEEP AND MEMORY", "Heading1") + p(kBody),
         7},
        {"the title with its subtitle in one line",
         front + styled("Sleep and Memory: A Study of Students.", "Heading1") + p(kBody), 5},
        {"no line says it again", front + styled("Sleep", "Heading1") + styled("Memory of students", "Heading1") + p(kBody),
         std::nullopt},
        {"the title over an annotated bibliography, its heading",
         styled("Sleep and Memory: Bibliography", "Title") + p("Jane Doe", kCentred) + p("Keywords: sleep") +
             kPageBreakXml() + p("Sleep and Memory: Bibliography", kCentred, kBold) +
             p("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.") +
             p("Baker, B. (2021). Reading tests. Journal of Reading, 7(1), 1-9.") +
             p("Cole, C. (2022). Memory in students. Journal of Memory, 3(4), 5-15."),
         std::nullopt},
        {"a title too short to tell", centred_lines({"Sleep", "Jane Doe"}) + p("Keywords: sleep") + kPageBreakXml() +
                                          styled("Sleep", "Heading1") + p(kBody),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The front matter uses a Subtitle style, so its definition is added to the shared styles
        // for this test.
        auto doc = open(c.body, kLocatorStyles + para_style("Subtitle", "Subtitle"));
        const std::optional<TitlePageBlock> block = read_title_page_block(doc);
        ASSERT_TRUE(block);
        EXPECT_EQ(title_said_again(doc.paragraphs(), *block), c.again);
    }
}


TEST(TitlePageBlock, TheTitleIsTheLineSetApartAsOne) {
    struct Case {
        const char* name;
        std::string body;
        // Empty means the title could not be told or is not in the body. The block itself must
        // still be found in those rows.
        std::optional<int> title;
    };
    const std::string abstract = p("Abstract") + p(kBody);
    // Rows two and three hold the same four lines with a name first. Bold on the line at 3 makes
    // it the title; without bold the answer is empty rather than a guess. Row four has no bold
    // either, but an affiliation and a date at 1 and 2 complete the byline, so the line at 3 is
    // taken. Bold alone does not decide: it loses to a Title style, to an italic line above a bold
    // name, and when it marks an "Author Note" heading.
    const Case cases[] = {
        {"the first line", centred_lines({"Effects of Sleep on Memory", "Jane Doe", "University of X"}) + abstract, 0},
        {"a name first, the bold title below it",
         centred_lines({"Jane Doe", "PSY 101", "Dr. Ann Smith"}) + p("Effects of Sleep on Memory", kCentred, kBold) +
             abstract,
         3},
        {"a name first and nothing setting the title apart: not told",
         centred_lines({"Jane Doe", "PSY 101", "Dr. Ann Smith", "Effects of Sleep on Memory"}) + abstract,
         std::nullopt},
        {"a name over its affiliation and the date: the title is the line under the byline",
         centred_lines({"Jane Doe", "University of Somewhere", "December 2022", "Effects of Sleep on Memory"}) + abstract,
         3},
        {"a centred name over flush-left lines and the title: not told",
         p("Jane Doe", kCentred) + p("PSY 101: Introduction to Psychology") + p("Dr. Ann Smith") +
             p("Effects of Sleep on Memory") + p("Abstract", kCentred) + p(kBody),
         std::nullopt},
        {"an MLA heading block in another order, then the centred title",
         p("Jane Doe") + p("14 October 2024") + p("English 101") + p("Professor Smith") +
             p("Reading the River in Twain", kCentred) + abstract,
         4},
        {"a Title style wins over a bold line",
         p("Jane Doe", kCentred, kBold) + styled("Effects of Sleep on Memory", "Title") + abstract, 1},
        {"a byline first over no title: the title is not in the body",
         p("Gianni Monteban &amp; Martijn Vogelaar") + p("s1047546 &amp; s1047391") + kPageBreakXml() + abstract,
         std::nullopt},
        {"a byline first over the title", p("Jane Doe and John Roe") + p("Effects of Sleep on the Memory of Students") +
                                             kPageBreakXml() + abstract,
         1},
        {"a bold name under an italic title: the title stands over the byline",
         p("Beyond Performance: Do Urban Students Perceive Science", "", "<w:i/>") + p("Julian E. Gerez", "", kBold) +
             p("American Institutes for Research") + abstract,
         0},
        {"a bold Author Note heading is no title",
         centred_lines({"Effects of Sleep on Memory", "Jane Doe"}) + p("Author Note", kCentred, kBold) +
             p("We have no known conflict of interest to disclose.") + abstract,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const std::optional<TitlePageBlock> block = read_title_page_block(doc);
        ASSERT_TRUE(block);
        // Compares two optionals: two empty ones are equal, and an empty one never equals index 0,
        // so "not told" cannot pass for "the first line".
        EXPECT_EQ(block->title, c.title);
    }
    // The italic line over the byline is set apart, sure enough to format.
    auto doc = open(p("Beyond Performance: Do Urban Students Perceive Science", "", "<w:i/>") +
                        p("Julian E. Gerez", "", kBold) +
                        p("American Institutes for Research") + abstract,
                    kLocatorStyles);
    // Repeats the body of the italic-title row, because the table compares only the index and not
    // how firmly the title was established.
    const std::optional<TitlePageBlock> block = read_title_page_block(doc);
    ASSERT_TRUE(block);
    EXPECT_TRUE(formatting::is_sure(block->title_basis));
}

// The lines that go on with the title: a line between it and the byline
// that reads as a title, whatever its style; never the byline itself.
TEST(TitlePageBlock, ASubtitleOverTheBylineGoesOnWithTheTitle) {
    struct Case {
        const char* name;
        std::string body;
        // Indexes of the lines continuing the title, without the title itself; an empty list means
        // that it is one line long.
        std::vector<int> more;
    };
    const std::string abstract = p("Abstract", kCentred) + p(kBody);
    // The line at 1 is an unstyled paragraph in both rows, so only its wording can separate a
    // subtitle from a name.
    const Case cases[] = {
        {"a subtitle in the byline's style",
         styled("Simulation of Mass Vaccination Programs", "Title") +
             p("A Practical and Experimental Approach between Centralized and Mobile Programs") +
             p("Jane A. Doe, Department of Computer Science, University of Somewhere") + abstract,
         {1}},
        {"a name right under the title", styled("Simulation of Mass Vaccination Programs", "Title") +
                                             p("Jane A. Doe") + p("University of Somewhere") +
                                             abstract,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        const std::optional<TitlePageBlock> block = read_title_page_block(doc);
        ASSERT_TRUE(block);
        // Holds for both rows, so it is not a table field. An empty title fails here too, since an
        // empty optional is unequal to 0.
        EXPECT_EQ(block->title, 0);
        EXPECT_EQ(block->title_more, c.more);
    }
}

TEST(TitlePageBlock, BylineNames) {
    // Only the first name is kept: the markers "1,2" and everything from "and" onwards are
    // dropped.
    EXPECT_EQ(person_name_text("Jane Doe1,2 and John Roe3"), "Jane Doe");
    // The trailing asterisk goes, but the stop after the initial stays as part of the name.
    EXPECT_EQ(person_name_text("Jane A. Doe*"), "Jane A. Doe");
    EXPECT_TRUE(reads_as_person_name("Jane A. Doe"));
    EXPECT_FALSE(reads_as_person_name("Effects of Sleep"));
    EXPECT_FALSE(reads_as_person_name("Department of Psychology"));
    // Covers a title before the name and initials set after the surname with no space between
    // them.
    EXPECT_TRUE(reads_as_person_name("Prof. Dhotre V.A."));
    // Here a whole byline is accepted, several names parted by commas, with "Mr." run straight
    // into the name.
    EXPECT_TRUE(reads_as_signed_name("Mr.Kadam S.B., Mr.Mane Y.L., Mane Y.H."));
    EXPECT_TRUE(reads_as_signed_name("Kim A. Park,1 James P. Bavis,1 and Ahn G. Nu2"));
    // Two capitalised words have the shape of a first name and surname, so headings like this one
    // and the next must be turned down explicitly.
    EXPECT_FALSE(reads_as_signed_name("Author Note"));
    EXPECT_FALSE(reads_as_signed_name("Related Work"));
    EXPECT_TRUE(reads_as_signed_name("By Utsav Acharya"));
    // Counterpart of the line above: a leading "By" does not make a signature when no full name
    // follows.
    EXPECT_FALSE(reads_as_signed_name("By Design"));
    // The affiliation must be seen through a marker glued to the first word, accented letters and
    // words that are not English.
    EXPECT_TRUE(names_affiliation("1Grupo de Ecoloxía Animal, Departamento de Ecoloxía, Universidade de Vigo"));
}

}  // namespace
}  // namespace mq::engine::structure
