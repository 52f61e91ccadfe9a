/*
 * Builds complete Word papers as WordprocessingML strings and returns each one as packaged
 * document bytes. Small helpers wrap text into runs, runs into paragraphs and properties into
 * styles; a paper function appends their output to a body string in reading order. The body ends
 * with the section properties of the last section, and an earlier section keeps its own inside its
 * last paragraph. DocxBuilder then takes the body, the styles and, where used, a header, footnotes
 * or comments. Ids written in the body have to match those in the other parts, since plain string
 * joining checks nothing.
 */
#include "paper_fixtures.h"

#include "support/docx_builder.h"

namespace mq::engine::fixtures {

using testing::DocxBuilder;

// Both arguments go into the XML unescaped, so text holding an ampersand or a less-than sign would
// have to arrive already written as an entity. The run properties must be complete elements such
// as <w:b/>.
std::string r(std::string_view text, std::string_view rpr) {
    std::string out = "<w:r>";
    // The properties element has to come before the text inside a run, and it is left out
    // altogether when there are none.
    if (!rpr.empty()) out += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
    // Without xml:space="preserve", spaces at the ends of a run may be dropped. Papers here rely
    // on them: "Keywords:" followed by " sleep" would otherwise join into "Keywords:sleep".
    return out + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// The content is ready-made XML, usually runs from r(), not bare text. The properties come first
// because the schema wants them as the paragraph's first child; they may also carry a <w:sectPr>,
// which makes this paragraph the last one of its section.
std::string p(std::string_view content, std::string_view ppr) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
    return out + std::string(content) + "</w:p>";
}

// Shortcut for a paragraph of a single run with no run properties, so its font, size and weight
// come from the paragraph's style and the document defaults.
std::string line(std::string_view text, std::string_view ppr) { return p(r(text), ppr); }

// The inner XML follows the name as given, so the caller keeps the schema order: basedOn, next,
// paragraph properties, run properties. The extra attributes land inside the opening tag;
// w:default="1" there makes the style apply to paragraphs that name no style.
std::string style(std::string_view type, std::string_view id, std::string_view name, std::string_view inner,
                  std::string_view attrs) {
    std::string out = "<w:style w:type=\"" + std::string(type) + "\" w:styleId=\"" + std::string(id) + "\"";
    if (!attrs.empty()) out += " " + std::string(attrs);
    return out + "><w:name w:val=\"" + std::string(name) + "\"/>" + std::string(inner) + "</w:style>";
}

// The break sits in a run of its own, so it is added to the content of an existing paragraph and
// does not create another one.
std::string page_break_run() { return "<w:r><w:br w:type=\"page\"/></w:r>"; }

// A complex field is spread over sibling runs: begin, instruction, separate, stored result, end.
// The argument is just the stored result, the text seen until Word updates the field, so
// page_field("3") holds "3" whatever page it is on. Begin and end must stay paired, or the text
// that follows would be taken as part of the field.
std::string page_field(std::string_view shown) {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
           "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           r(shown) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

namespace {

// These constants are plain C strings, so two of them, or one and a literal, cannot be joined with
// +; one side has to be a std::string first.
const char* const CENTER = "<w:jc w:val=\"center\"/>";
// Indents are in twentieths of a point, 1440 to the inch, so 720 is half an inch.
const char* const INDENT = "<w:ind w:firstLine=\"720\"/>";
// The hanging amount is taken off the left indent for the first line: 720 - 720 puts that line at
// the margin, while the following lines start half an inch in.
const char* const HANGING = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
// 12240 / 1440 = 8.5 inches wide and 15840 / 1440 = 11 inches high.
const char* const LETTER = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>";

// Arguments run clockwise from the top, in twentieths of a point. The header distance defaults to
// half an inch, and the footer distance is fixed at the same value.
std::string margins(int top, int right, int bottom, int left, int header = 720) {
    return "<w:pgMar w:top=\"" + std::to_string(top) + "\" w:right=\"" + std::to_string(right) +
           "\" w:bottom=\"" + std::to_string(bottom) + "\" w:left=\"" + std::to_string(left) +
           "\" w:header=\"" + std::to_string(header) + "\" w:footer=\"720\" w:gutter=\"0\"/>";
}

}  // namespace

// An APA 7 student paper: a centred title page ending in a page break, an
// abstract under a plain "Abstract" label with a keywords line, the title
// repeated over the text, two heading levels in heading styles, a block
// quotation, "References" on a new page with hanging entries, and the page
// number at the top right. The 12 pt size lives only in the document
// defaults; "Normal" names the font.
std::string apa_student_paper() {
    // Sizes are in half-points, so 24 means 12 pt; a line value of 480 with the auto rule counts
    // 240ths of a line, giving double spacing. The size is reached through a chain: Heading1 is
    // based on Normal, neither sets a size, and the lookup ends at the document defaults.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"480\" "
        "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
        "</w:docDefaults>" +
        style("paragraph", "Normal", "Normal",
              "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/></w:rPr>",
              "w:default=\"1\"") +
        style("paragraph", "Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/><w:jc "
              "w:val=\"center\"/>"
              "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
        style("paragraph", "Heading2", "heading 2",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/><w:outlineLvl "
              "w:val=\"1\"/>"
              "</w:pPr><w:rPr><w:b/></w:rPr>");
    const std::string title = "The Effects of Sleep on Memory Consolidation";
    std::string body;
    // The trailing numbers are zero-based paragraph positions in the body. Adding or removing a
    // paragraph shifts those after it.
    body += p(r(title, "<w:b/>"), CENTER);                                 // 0
    body += p("", CENTER);                                                 // 1
    body += line("Jane A. Doe", CENTER);                                   // 2
    body += line("Department of Psychology, Example University", CENTER);  // 3
    body += line("PSY 101: Introduction to Psychology", CENTER);           // 4
    body += line("Dr. John Smith", CENTER);                                // 5
    // The page break is the last run of the date paragraph, so it takes no position of its own and
    // the abstract label is still paragraph 7.
    body += p(r("October 1, 2024") + page_break_run(), CENTER);            // 6
    // Bold and centring are set directly, with no heading style and so no outline level. It looks
    // like a Heading1 paragraph and is formatted just like the title in paragraphs 0 and 10; the
    // text is what tells them apart.
    body += p(r("Abstract", "<w:b/>"), CENTER);                            // 7
    body += line(                                                          // 8
        "This study examined how one night of sleep affects the consolidation of newly learned word pairs in "
        "college students. Participants who slept recalled more pairs than those who stayed awake.");
    // The italic covers the label alone. The closing page break ends the abstract page, so the
    // repeated title starts a new one.
    body += p(r("Keywords:", "<w:i/>") + r(" sleep, memory, consolidation") + page_break_run(), INDENT);  // 9
    body += p(r(title, "<w:b/>"), CENTER);  // 10
    // Two runs with the same formatting make one paragraph, so its full text is had only by
    // joining them.
    body += p(r("Sleep supports memory in many ways (Doe, 2020). ") + r("This paper reviews the evidence."),
              INDENT);                                               // 11
    body += line("Method", "<w:pStyle w:val=\"Heading1\"/>");        // 12
    body += line("Participants", "<w:pStyle w:val=\"Heading2\"/>");  // 13
    body += line(                                                    // 14
        "Forty students took part in the study, and each of them learned a list of sixty word pairs in the "
        "evening before a night of normal sleep at home or a night of quiet wakefulness in the laboratory, "
        "after "
        "which every student was tested on the same list of pairs in the morning.",
        INDENT);
    // The quoted passage is 55 words long, past the 40 words from which APA sets a quotation as a
    // block. Accordingly it has no quotation marks, and the whole paragraph is indented from the
    // left, unlike the first-line indent of paragraph 14.
    body += line(  // 15
        "Sleep does not simply protect memories from interference; it actively reorganizes them, "
        "strengthening "
        "the connections that matter most and weakening those that do not, so that what we learn during the "
        "day "
        "becomes part of a stable network of knowledge by the time we wake up the next morning after a full "
        "night of rest (Smith, 2019, p. 12).",
        "<w:ind w:left=\"720\"/>");
    body += line("Results", "<w:pStyle w:val=\"Heading1\"/>");  // 16
    // The Greek alpha, UTF-8 bytes CE B1, has a run of its own because it uses the Symbol font.
    // The paragraph therefore mixes two fonts, and the surrounding runs keep the one from Normal.
    body += p(r("Students who slept recalled more pairs ") + r("(", "") +
                  r("\xCE\xB1", "<w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\"/>") +
                  r(" = .05) than students who "
                    "stayed awake."),
              INDENT);                                                                     // 17
    // The new page comes from a paragraph property here, not from a break run at the end of the
    // paragraph before, as in paragraphs 6 and 9.
    body += p(r("References", "<w:b/>"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>");  // 18
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows;
    // unsplit, the 67 of the page range would become part of the escape.
    body += p(r("Doe, J. (2020). Sleep and memory. ") + r("Journal of Sleep Research, 12", "<w:i/>") +
                  r("(3), 45\xE2\x80\x93"
                    "67."),
              HANGING);  // 19
    body += p(r("Smith, A. (2019). ") + r("Memory consolidation", "<w:i/>") + r(". Academic Press."),
              HANGING);  // 20

    // The builder is a named variable because the header must be registered first: header()
    // returns the relationship id that the section properties refer to, and the same builder has
    // to produce the package.
    DocxBuilder b;
    const std::string header = b.header(p(page_field("1"), "<w:jc w:val=\"right\"/>"));
    // Section properties at the end of the body govern the last section, here the whole paper. The
    // header reference must come before page size and margins in the schema order.
    body += "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + header + "\"/>" + LETTER +
            margins(1440, 1440, 1440, 1440) + "</w:sectPr>";
    return b.body(body).styles(styles).bytes();
}

// An MLA paper: the four heading lines at the top left, a centred title,
// indented double-spaced text in 12 pt Times New Roman set by "Normal", a
// running head of the surname and the page number, and "Works Cited" on a
// new page.
std::string mla_paper() {
    // There are no document defaults in this paper; size 24 (12 pt) and double spacing are set on
    // Normal itself, which paragraphs without a style receive as the default.
    const std::string styles =
        style("paragraph", "Normal", "Normal",
              "<w:pPr><w:spacing w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>"
              "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz "
              "w:val=\"24\"/></w:rPr>",
              "w:default=\"1\"");
    // The four heading lines state their left alignment directly and, unlike the body text, have
    // no first-line indent.
    const std::string left = "<w:jc w:val=\"left\"/>";
    std::string body;
    body += line("Jane Doe", left);                              // 0
    body += line("Professor Smith", left);                       // 1
    body += line("English 101", left);                           // 2
    body += line("1 October 2024", left);                        // 3
    body += line("Reading Habits of College Students", CENTER);  // 4
    body += line(                                                // 5
        "Reading habits among college students have changed a great deal over the last twenty years, and "
        "many "
        "teachers worry that students now read less often and with less care than they once did, even though "
        "they spend more time than ever looking at words on screens of every size during the day.",
        INDENT);
    body += p(
        r("In ") + r("The Shallows", "<w:i/>") + r(", Carr argues that the web rewards skimming (Carr 45)."),
        INDENT);                                                                                      // 6
    body += line("Students who read on paper remember more of what they read (Mangen 61).", INDENT);  // 7
    // Not bold and without a heading style, so position, text and the page break are its marks.
    // The break property stands before the alignment, as the schema orders them.
    body += line("Works Cited", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>");                      // 8
    body += p(r("Carr, Nicholas. ") + r("The Shallows", "<w:i/>") + r(". Norton, 2010."), HANGING);   // 9
    body += p(r("Mangen, Anne. \xE2\x80\x9CReading on Paper.\xE2\x80\x9D ") +
                  r("Reading Research", "<w:i/>") + r(", vol. 4, 2013, pp. 58-65."),
              HANGING);  // 10

    DocxBuilder b;
    // The space after the surname belongs to the text run, outside the field, so the header reads
    // "Doe 3" and the space survives when the number is updated.
    const std::string header = b.header(p(r("Doe ") + page_field("3"), "<w:jc w:val=\"right\"/>"));
    body += "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + header + "\"/>" + LETTER +
            margins(1440, 1440, 1440, 1440) + "</w:sectPr>";
    return b.body(body).styles(styles).bytes();
}

// An IEEE conference paper: a one-column section holding the title and the
// authors, then the two-column body; a run-in abstract in an "Abstract"
// style and an Index Terms line; numbered headings in a heading style; a
// figure caption, a table under its "TABLE I" caption; numbered references
// and a footnotes part with one real note.
std::string ieee_conference_paper() {
    // Normal's 20 half-points (10 pt) override the 12 pt of the defaults. Styles based on it
    // replace the size where they state one: 48 gives a 24 pt title, 18 a 9 pt abstract, 16 an 8
    // pt caption. The two heading styles state none and stay at 10 pt. Outline levels count from
    // zero, so Heading5 has level 4. With the exact rule, a line value is in twentieths of a
    // point: 180 is 9 pt.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
        style("paragraph", "Normal", "Normal",
              "<w:pPr><w:jc w:val=\"both\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
              "w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"20\"/></w:rPr>",
              "w:default=\"1\"") +
        style(
            "paragraph", "papertitle", "paper title",
            "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"240\"/><w:jc w:val=\"center\"/></w:pPr>"
            "<w:rPr><w:sz w:val=\"48\"/></w:rPr>") +
        style("paragraph", "Author", "Author",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz "
              "w:val=\"22\"/></w:rPr>") +
        style("paragraph", "Abstract", "Abstract",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"200\"/><w:ind "
              "w:firstLine=\"274\"/></w:pPr>"
              "<w:rPr><w:b/><w:sz w:val=\"18\"/></w:rPr>") +
        style("paragraph", "Keywords", "Keywords",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"120\"/><w:ind "
              "w:firstLine=\"274\"/></w:pPr>"
              "<w:rPr><w:b/><w:i/><w:sz w:val=\"18\"/></w:rPr>") +
        style("paragraph", "Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/><w:spacing "
              "w:before=\"160\" "
              "w:after=\"80\"/><w:jc w:val=\"center\"/><w:outlineLvl "
              "w:val=\"0\"/></w:pPr><w:rPr><w:smallCaps/></w:rPr>") +
        style("paragraph", "Heading5", "heading 5",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"160\" "
              "w:after=\"80\"/><w:jc w:val=\"center\"/><w:outlineLvl "
              "w:val=\"4\"/></w:pPr><w:rPr><w:smallCaps/></w:rPr>") +
        style("paragraph", "figurecaption", "figure caption",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"80\" w:after=\"200\"/></w:pPr>"
              "<w:rPr><w:sz w:val=\"16\"/></w:rPr>") +
        style("paragraph", "tablehead", "table head",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/><w:jc "
              "w:val=\"center\"/></w:pPr><w:rPr><w:smallCaps/><w:sz w:val=\"16\"/></w:rPr>") +
        style("paragraph", "references", "references",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"50\" w:line=\"180\" "
              "w:lineRule=\"exact\"/>"
              "<w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr><w:rPr><w:sz w:val=\"16\"/></w:rPr>");
    const std::string body_indent = "<w:ind w:firstLine=\"288\"/>";
    // The columns share the width evenly: 12240 - 2 * 907 = 10426 between the margins, less the
    // 360 gap leaves 10066, or 5033 (about 3.5 inches) for each.
    const std::string two_columns = "<w:cols w:num=\"2\" w:space=\"360\"/>";
    // Top 0.75 inch, sides about 0.63 inch, bottom 1 inch. Both sections use the same string, so
    // just the column setup differs between them.
    const std::string ieee_margins = margins(1080, 907, 1440, 907, 720);
    std::string body;
    body += line("Sensor Networks for Campus Monitoring", "<w:pStyle w:val=\"papertitle\"/>");  // 0
    body += line("Jane Doe", "<w:pStyle w:val=\"Author\"/>");                                   // 1
    // The section properties inside this paragraph close the first section, which covers
    // paragraphs 0 to 2. Its columns element gives no count, which means one column. Moving them
    // to another paragraph would move the point where the two-column text begins.
    body += p(r("Dept. of Electrical Engineering, Example University"),                         // 2
              "<w:pStyle w:val=\"Author\"/><w:sectPr><w:type w:val=\"continuous\"/>" + std::string(LETTER) +
                  ieee_margins + "<w:cols w:space=\"720\"/></w:sectPr>");
    // The label and the text are separate runs with equal formatting, both bold through the style;
    // the em dash opening the second run is what divides them.
    body += p(r("Abstract") + r("\xE2\x80\x94This paper describes a low-cost sensor network for a university "
                                "campus and reports its coverage over one year."),
              "<w:pStyle w:val=\"Abstract\"/>");  // 3
    body += p(r("Index Terms") + r("\xE2\x80\x94sensor networks, campus, monitoring"),
              "<w:pStyle w:val=\"Keywords\"/>");                        // 4
    body += line("I. Introduction", "<w:pStyle w:val=\"Heading1\"/>");  // 5
    // The note reference carries id 1 and must match the note of that id in the footnotes string
    // below. Its run holds no text, since Word generates the mark itself.
    body += p(
        r("Sensor networks help campuses save energy [1], [2]. ") +
            r("The network layout is shown in Fig. 1.") +
            "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>",
        body_indent);                                                                              // 6
    body += line("Fig. 1. Layout of the campus network.", "<w:pStyle w:val=\"figurecaption\"/>");  // 7
    body += line("II. Method", "<w:pStyle w:val=\"Heading1\"/>");                                  // 8
    // The sentence names the table in running text, while the next paragraph is the caption. Both
    // contain "TABLE I", so the style and the paragraph's whole text separate them.
    body += line("The sensors and their ranges are listed in TABLE I.", body_indent);              // 9
    body += line("TABLE I", "<w:pStyle w:val=\"tablehead\"/>");                                    // 10
    // Border sizes are in eighths of a point: 1 pt at top and bottom, 0.5 pt between rows, and no
    // vertical rules. The header cells take 10 pt from Normal, while the cells below set 8 pt on
    // their runs. Paragraphs inside cells are left out of the numbering, so the one after the
    // table is 11.
    body +=
        "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\"/><w:bottom w:val=\"single\" "
        "w:sz=\"8\"/><w:insideH w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>"
        "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
        "<w:tr><w:tc>" +
        line("Sensor", "<w:spacing w:before=\"20\" w:after=\"20\"/>") + "</w:tc><w:tc>" +
        line("Range", "<w:spacing w:before=\"20\" w:after=\"20\"/>") +
        "</w:tc></w:tr>"
        "<w:tr><w:tc>" +
        p(r("Light", "<w:sz w:val=\"16\"/>"), "<w:spacing w:before=\"20\" w:after=\"20\"/>") +
        "</w:tc><w:tc>" +
        p(r("10 m", "<w:sz w:val=\"16\"/>"), "<w:spacing w:before=\"20\" w:after=\"20\"/>") +
        "</w:tc></w:tr></w:tbl>";
    body += line("The network covered every building during the year.", body_indent);  // 11
    // Unnumbered headings use Heading5, in contrast to the Roman-numbered ones in Heading1.
    body += line("Acknowledgment", "<w:pStyle w:val=\"Heading5\"/>");                  // 12
    body += line("The authors thank the campus facilities office.", body_indent);      // 13
    body += line("References", "<w:pStyle w:val=\"Heading5\"/>");                      // 14
    // The literal is split after \x9C and \x93 because the next characters, the "Ca" of "Campus"
    // and the 9, are hex digits that the escape would take in.
    body += line(
        "[1] A. Author, \xE2\x80\x9C"
        "Campus energy,\xE2\x80\x9D IEEE Sens. J., vol. 1, pp. 1\xE2\x80\x93"
        "9, 2020.",
        "<w:pStyle w:val=\"references\"/>");  // 15
    body += p(r("[2] B. Writer, ") + r("Networks", "<w:i/>") + r(". New York, NY, USA: Wiley, 2019."),
              "<w:pStyle w:val=\"references\"/>");  // 16
    // A section's type says how that section itself starts, so "continuous" here keeps the
    // two-column text on the same page as the title and authors.
    body += "<w:sectPr><w:type w:val=\"continuous\"/>" + std::string(LETTER) + ieee_margins + two_columns +
            "</w:sectPr>";

    // Ids -1 and 0 are the separator lines Word draws above notes, not notes of the paper; the
    // w:type attribute marks them. The real note starts with its own mark, and the leading space
    // of its text keeps the two apart.
    const std::string footnotes =
        "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
        "<w:footnote w:type=\"continuationSeparator\" "
        "w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p>"
        "</w:footnote>"
        "<w:footnote w:id=\"1\"><w:p><w:r><w:rPr><w:vertAlign "
        "w:val=\"superscript\"/></w:rPr><w:footnoteRef/></w:r>" +
        r(" Identify applicable funding agency here.") + "</w:p></w:footnote>";
    return DocxBuilder().body(body).styles(styles).footnotes(footnotes).bytes();
}

// Two sections: a short cover section with 1-inch margins on an A4 page,
// then the body section with 1.25-inch side margins on a Letter page.
std::string two_section_paper() {
    std::string body;
    body += line("Cover page", CENTER);
    // These properties end the cover section after two paragraphs. The std::string wrapper is
    // needed because CENTER and the literal are both character pointers.
    body += p(r("Prepared for the committee"),
              CENTER + std::string("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>") +
                  margins(1440, 1440, 1440, 1440, 708) + "</w:sectPr>");
    body += line("The first chapter opens the body of the report and runs on for a while.");
    body += line("The second paragraph continues the body of the report in the same way.");
    body += line("The third paragraph ends the body of the report with a short summary.");
    // No section type is given, so the default applies and the body starts on a new page. The text
    // width changes from 11906 - 2880 = 9026 on the cover to 12240 - 3600 = 8640 here.
    body += "<w:sectPr>" + std::string(LETTER) + margins(1440, 1800, 1440, 1800, 720) + "</w:sectPr>";
    const std::string styles = style("paragraph", "Normal", "Normal", "", "w:default=\"1\"");
    return DocxBuilder().body(body).styles(styles).bytes();
}

// Soft line breaks: a title typed as two lines, a paragraph whose second
// sentence follows a line break, a Word comment on the second line, and two
// reference entries typed in one paragraph with a break between them.
std::string soft_break_paper() {
    std::string body;
    // A break without a type is a line break, so both lines of the title stay in one paragraph,
    // unlike the page break from page_break_run().
    body += p(r("Remote Work") + "<w:r><w:br/></w:r>" + r("A Field Study"), CENTER);
    // The range markers stand between runs, not inside them, and enclose the second sentence.
    // Start, end, reference and the entry in the comments string share id 7; changing one means
    // changing the other three.
    body += p(r("Remote work changed how teams meet.") + "<w:r><w:br/></w:r>" +
                  "<w:commentRangeStart w:id=\"7\"/>" + r("Most teams now meet online.") +
                  "<w:commentRangeEnd w:id=\"7\"/><w:r><w:commentReference w:id=\"7\"/></w:r>",
              INDENT);
    body += line("It also changed where people live.", INDENT);
    body += line("References", CENTER);
    // A line break does not begin a new first line, so the hanging indent affects the two entries
    // differently: "Lee" starts at the margin, "Park" half an inch in.
    body += p(r("Lee, K. (2021). Teams at a distance. Work Press.") + "<w:r><w:br/></w:r>" +
                  r("Park, S. (2022). Home offices. City Books."),
              HANGING);
    body += "<w:sectPr>" + std::string(LETTER) + margins(1440, 1440, 1440, 1440) + "</w:sectPr>";
    const std::string styles = style("paragraph", "Normal", "Normal", "", "w:default=\"1\"");
    // The comment's words exist just in this part, so they are not among the body's text; the body
    // holds the anchor alone.
    const std::string comments =
        "<w:comment w:id=\"7\" w:author=\"Reviewer\"><w:p><w:r><w:t>Cite a source "
        "here.</w:t></w:r></w:p></w:comment>";
    return DocxBuilder().body(body).styles(styles).comments(comments).bytes();
}

}  // namespace mq::engine::fixtures
