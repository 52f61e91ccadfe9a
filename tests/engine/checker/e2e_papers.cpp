/*
 * Builds whole research papers as WordprocessingML text and packs them into .docx bytes for the
 * end-to-end tests. Small helpers nest from runs to paragraphs to a body; a paper function joins
 * that body with a style sheet and closing section properties, then hands them to a DocxBuilder.
 * The conforming and deviating forms of a style come from one function, so they differ only where
 * its flag is tested. Each call uses its own builder and strings, so papers share nothing but
 * constants. Lengths are in twips (1440 to the inch), font sizes in half-points, and automatic
 * line spacing in 240ths of a line.
 */
#include "e2e_papers.h"

#include <string_view>

#include "support/docx_builder.h"

namespace mq::engine::e2e {

namespace {

using testing::DocxBuilder;

// C++20 has no + that joins a std::string and a string_view, so a view is copied into a string
// before it is added.
std::string s(std::string_view v) { return std::string(v); }

// The text goes into the XML as it is, with no escaping, so a caller must write an ampersand as
// &amp;amp; itself. The preserve attribute keeps spaces at the ends of a run, which matter where a
// sentence is split over several runs to set part of it in italics.
std::string run(std::string_view text, std::string_view rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + s(rpr) + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + s(text) + "</w:t></w:r>";
}

// Takes finished run markup, not plain text. The properties must come first inside the paragraph,
// and the fragments within them must be joined in schema order, such as indent before alignment.
// Empty content gives an empty paragraph, which apa_paper uses as a blank line.
std::string para(std::string_view content, std::string_view ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + s(ppr) + "</w:pPr>";
    return out + s(content) + "</w:p>";
}

// Takes plain text, unlike para, and gives the run no formatting of its own, so font, size and
// weight come from the styles.
std::string line(std::string_view text, std::string_view ppr = {}) { return para(run(text), ppr); }

// The link is by style id, not by display name: "papertitle" here, though the name of that style
// is "paper title". The id must be one defined in the same paper's styles.
std::string styled(std::string_view style_id, std::string_view text) {
    return line(text, "<w:pStyle w:val=\"" + s(style_id) + "\"/>");
}

// The inner markup must keep the schema order: basedOn, next, paragraph properties, run
// properties. The default style applies to paragraphs that name none, which is how text made by
// line gets its font; here only Normal is marked so.
std::string style(std::string_view id, std::string_view name, std::string_view inner,
                  bool is_default = false) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + s(id) + "\"" +
           (is_default ? " w:default=\"1\"" : "") + "><w:name w:val=\"" + s(name) + "\"/>" + s(inner) +
           "</w:style>";
}

std::string fonts(std::string_view name) {
    return "<w:rFonts w:ascii=\"" + s(name) + "\" w:hAnsi=\"" + s(name) + "\" w:cs=\"" + s(name) + "\"/>";
}

// Justified text is "both" in this markup, so a paragraph with jc("both") is what the tests expect
// to see reported as "Justified".
std::string jc(std::string_view value) { return "<w:jc w:val=\"" + s(value) + "\"/>"; }

// This is a run, so it has to sit inside a paragraph. Placed last in one, it ends the page without
// needing an extra empty paragraph.
std::string page_break() { return "<w:r><w:br w:type=\"page\"/></w:r>"; }

// A Word field spans several runs in a fixed order: begin, instruction, separate, stored result,
// end. The "1" is only the stored result that a reader sees until the field is updated; the PAGE
// instruction is what makes it a page number.
std::string page_field() {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
           "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           run("1") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// 12240 by 15840 twips is 8.5 by 11 inches.
const char* const LETTER = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>";

// The order is clockwise from the top, so right comes before bottom. For example, margins(1080,
// 907, 1440, 907) means 0.75 inch at the top, 1.0 at the bottom and about 0.63 at each side. The
// header distance is half an inch unless given.
std::string margins(int top, int right, int bottom, int left, int header = 720) {
    return "<w:pgMar w:top=\"" + std::to_string(top) + "\" w:right=\"" + std::to_string(right) +
           "\" w:bottom=\"" + std::to_string(bottom) + "\" w:left=\"" + std::to_string(left) +
           "\" w:header=\"" + std::to_string(header) + "\" w:footer=\"720\" w:gutter=\"0\"/>";
}

// Where the page number goes: a PAGE field at the right of the header
// (after `head_text` when given), or at `align` in the footer; `typed`
// stands in for the field when given.
struct PageNumber {
    bool in_header = true;
    // Applies in the header as well as in the footer; the default puts a header number at the top
    // right.
    std::string align = "right";
    // Must bring its own trailing space, as in "Doe ", because the number follows directly in the
    // next run.
    std::string head_text{};
    // Plain text such as "Page 1", so the document then holds no PAGE field at all.
    std::string typed{};
};

// Adds the header or footer part to the builder and puts the id it returns into the section
// properties. The builder passed in must therefore be the one that later produces the bytes, or
// the reference would point to a part that is not there.
std::string section(DocxBuilder& b, const PageNumber& number, const std::string& page_margins,
                    std::string_view columns = {}) {
    const std::string content = para((number.head_text.empty() ? "" : run(number.head_text)) +
                                         (number.typed.empty() ? page_field() : run(number.typed)),
                                     jc(number.align));
    // Both branches stop inside the r:id attribute; the closing quote and bracket are added when
    // the section is put together below.
    const std::string ref = number.in_header
                                ? "<w:headerReference w:type=\"default\" r:id=\"" + b.header(content)
                                : "<w:footerReference w:type=\"default\" r:id=\"" + b.footer(content);
    return "<w:sectPr>" + ref + "\"/>" + LETTER + page_margins + s(columns) + "</w:sectPr>";
}

// One paragraph of running text per call, each a full sentence or two.
const char* const APA_TEXT[] = {
    "Sleep supports memory in many ways, and this paper reviews the evidence gathered over the last two "
    "decades of laboratory work with college students (Doe, 2020).",
    "Forty students learned a list of sixty word pairs in the evening and were tested on the same list in "
    "the morning after a night of sleep or a night of quiet wakefulness.",
    "Students who slept recalled more pairs than students who stayed awake, and the difference held for "
    "pairs learned early and late in the list alike.",
};

// The APA paper with its deviations switched on or off.
std::string apa_paper(bool deviate) {
    const std::string body_font = deviate ? "Calibri" : "Times New Roman";
    // 240 is single spacing and 480 is double.
    const std::string line_rule = deviate ? "240" : "480";
    const std::string heading1 = deviate ? "" : jc("center");
    // The off form is written out as w:val="0", so the style itself says not bold instead of
    // leaving the question open.
    const std::string heading1_bold = deviate ? "<w:rPr><w:b w:val=\"0\"/></w:rPr>" : "<w:rPr><w:b/></w:rPr>";
    // Size (24 half-points, 12 pt) and spacing sit in the document defaults and only the font in
    // Normal, so a reader has to combine both levels to get the body format. The MLA and IEEE
    // papers put all three in Normal.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"" +
        line_rule + "\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
        style("Normal", "Normal", "<w:rPr>" + fonts(body_font) + "</w:rPr>", true) +
        style("Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>" + heading1 +
                  "<w:outlineLvl w:val=\"0\"/></w:pPr>" + heading1_bold) +
        style("Heading2", "heading 2",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>"
              "<w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    const std::string text_ppr = deviate ? jc("both") : "<w:ind w:firstLine=\"720\"/>";
    const std::string center = jc("center");
    // The whole paragraph moves in by half an inch and its first line moves back by the same
    // amount, so that line starts at the margin.
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string title = "The Effects of Sleep on Memory Consolidation";

    std::string body;
    // Title page: the title three double-spaced lines down (82.8 pt, as
    // they are drawn), one blank line, the author block, a page break after
    // the date.
    if (deviate)
        body += line(title, center);
    else
        body += para(run(title, "<w:b/>"), "<w:spacing w:before=\"1656\"/>" + center);
    body += para("", center);
    body += line("Jane A. Doe", center);
    body += line("Department of Psychology, Example University", center);
    body += line("PSY 101: Introduction to Psychology", center);
    if (!deviate) body += line("Dr. John Smith", center);
    // The break belongs to the date's own paragraph, so the abstract heading is the first thing on
    // the next page.
    body += para(run("October 1, 2024") + page_break(), center);
    // The abstract page, closed by the keywords line.
    body += para(run("Abstract", "<w:b/>"), center);
    body += line(
        "This study examined how one night of sleep affects the consolidation of newly learned word pairs in "
        "college students. Participants who slept recalled more pairs than those who stayed awake.");
    body += para(run("Keywords:", "<w:i/>") + run(" sleep, memory, consolidation") + page_break(),
                 "<w:ind w:firstLine=\"720\"/>");
    // The text, under the title repeated.
    body += para(run(title, "<w:b/>"), center);
    body += line(APA_TEXT[0], text_ppr);
    body += styled("Heading1", "Method");
    body += styled("Heading2", "Participants");
    body += line(APA_TEXT[1], text_ppr);
    body += styled("Heading1", "Results");
    body += line(APA_TEXT[2], text_ppr);
    // References on a new page.
    body += para(run("References", "<w:b/>"), "<w:pageBreakBefore/>" + center);
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows;
    // joined, the 6 and 7 of the page range would become part of it. Only this entry loses its
    // hanging indent when deviating.
    body += para(run("Doe, J. (2020). Sleep and memory. ") + run("Journal of Sleep Research, 12", "<w:i/>") +
                     run("(3), 45\xE2\x80\x93"
                         "67."),
                 deviate ? "" : hanging);
    body += para(run("Smith, A., &amp; Lee, B. (2019). ") + run("Memory consolidation", "<w:i/>") +
                     run(". Academic Press."),
                 hanging);

    DocxBuilder b;
    PageNumber number;
    // Assigning the whole struct resets the fields not named here to their defaults.
    if (deviate) number = {.in_header = false, .align = "center", .typed = "Page 1"};
    // 2160 twips make a left margin of 1.5 inches. The section properties must come last in the
    // body, where they govern all the text before them.
    body += section(b, number, margins(1440, 1440, 1440, deviate ? 2160 : 1440));
    return b.body(body).styles(styles).bytes();
}

// The two sources cited here, Carr and Mangen, are the two entries of the Works Cited list in
// mla_paper.
const char* const MLA_TEXT[] = {
    "Reading habits among college students have changed a great deal over the last twenty years, and many "
    "teachers worry that students now read less often and with less care than they once did.",
    "Carr argues that the web rewards skimming over sustained attention, so that readers lose the habit of "
    "following a long argument to its end (Carr 45).",
    "Students who read on paper remember more of what they read than students who read the same text on a "
    "screen (Mangen 61).",
};

std::string mla_paper(bool deviate) {
    const std::string body_font = deviate ? "Arial" : "Times New Roman";
    const std::string size = deviate ? "22" : "24";
    const std::string line_rule = deviate ? "360" : "480";
    // Font, size and line spacing all sit in the default style, so the paragraphs below get them
    // without naming a style. With deviations that is Arial, 22 half-points (11 pt) and 360 (1.5
    // lines).
    const std::string styles = style("Normal", "Normal",
                                     "<w:pPr><w:spacing w:after=\"0\" w:line=\"" + line_rule +
                                         "\" w:lineRule=\"auto\"/></w:pPr><w:rPr>" + fonts(body_font) +
                                         "<w:sz w:val=\"" + size + "\"/></w:rPr>",
                                     true);
    const std::string left = jc("left");
    const std::string text_ppr =
        deviate ? "<w:ind w:firstLine=\"360\"/>" + jc("both") : "<w:ind w:firstLine=\"720\"/>";
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";

    std::string body;
    body += line("Jane Doe", left);
    body += line("Professor Smith", left);
    body += line("English 101", left);
    body += line("1 October 2024", left);
    body += line("Reading Habits of College Students", jc("center"));
    for (const char* text : MLA_TEXT) body += line(text, text_ppr);
    // The paragraph property starts the new page in both forms; only the bold of the heading
    // changes.
    body += para(run("Works Cited", deviate ? "<w:b/>" : ""), "<w:pageBreakBefore/>" + jc("center"));
    body += para(run("Carr, Nicholas. ") + run("The Shallows", "<w:i/>") + run(". Norton, 2010."),
                 deviate ? "" : hanging);
    body += para(run("Mangen, Anne. \xE2\x80\x9CReading on Paper.\xE2\x80\x9D ") +
                     run("Reading Research", "<w:i/>") + run(", vol. 4, 2013, pp. 58-65."),
                 hanging);

    DocxBuilder b;
    PageNumber number{.head_text = "Doe "};
    // Besides moving the PAGE field to the footer, this drops "Doe ", since a field left out of
    // the braces falls back to its empty default. The paper then has no header at all.
    if (deviate) number = {.in_header = false, .align = "right"};
    body += section(b, number, margins(deviate ? 720 : 1440, 1440, 1440, 1440, deviate ? 432 : 720));
    return b.body(body).styles(styles).bytes();
}

const char* const IEEE_TEXT[] = {
    "Sensor networks help campuses save energy, and this paper describes a network of low-cost sensors "
    "that covered every building of one campus for a year [1].",
    "The sensors were placed on every floor at a spacing of ten meters, following the layout of the "
    "earlier survey of the campus buildings [2].",
    "The network covered every building during the year and reported the light and temperature of each "
    "room every minute.",
};

// With word_list set, the reference entries take the list form whatever deviate says; the flag
// still governs the rest of the paper.
std::string ieee_paper(bool deviate, bool word_list = false) {
    const std::string size = deviate ? "24" : "20";
    // 274 / 240 is 1.1417, read as 1.14 lines; 480 is double spacing.
    const std::string line_rule = deviate ? "480" : "274";
    const std::string body_jc = deviate ? "" : jc("both");
    const std::string heading1 = deviate ? jc("left") : jc("center");
    const std::string heading1_bold = deviate ? "<w:b/>" : "<w:b w:val=\"0\"/>";
    // The other styles are based on Normal and override only what they name. Their spacing
    // elements set just before and after, so the line value still comes from Normal. Abstract and
    // Keywords set their own alignment and stay justified when the body text does not.
    const std::string styles =
        style("Normal", "Normal",
              "<w:pPr><w:spacing w:after=\"0\" w:line=\"" + line_rule + "\" w:lineRule=\"auto\"/>" + body_jc +
                  "</w:pPr><w:rPr>" + fonts("Times New Roman") + "<w:sz w:val=\"" + size + "\"/></w:rPr>",
              true) +
        style("papertitle", "paper title",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"240\"/>" + jc("center") +
                  "</w:pPr><w:rPr><w:sz w:val=\"48\"/></w:rPr>") +
        style("Author", "Author",
              "<w:basedOn w:val=\"Normal\"/><w:pPr>" + jc("center") +
                  "</w:pPr><w:rPr><w:sz w:val=\"22\"/></w:rPr>") +
        style("Abstract", "Abstract",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"200\"/>" + jc("both") +
                  "</w:pPr><w:rPr><w:b/><w:sz w:val=\"18\"/></w:rPr>") +
        style("Keywords", "Keywords",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"120\"/>" + jc("both") +
                  "</w:pPr><w:rPr><w:b/><w:i/><w:sz w:val=\"18\"/></w:rPr>") +
        style("Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>"
              "<w:spacing w:before=\"160\" w:after=\"80\"/>" +
                  heading1 + "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr>" + heading1_bold +
                  "<w:smallCaps/></w:rPr>") +
        style("Heading2", "heading 2",
              "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>"
              "<w:spacing w:before=\"120\" w:after=\"60\"/>" +
                  jc("left") + "<w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b w:val=\"0\"/><w:i/></w:rPr>") +
        style("references", "references",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr>"
              "<w:rPr><w:sz w:val=\"16\"/></w:rPr>");
    const std::string text_ppr = "<w:ind w:firstLine=\"288\"/>";
    const std::string page_margins = margins(1080, 907, 1440, 907);

    std::string body;
    body += styled("papertitle", "Sensor Networks for Campus Monitoring");
    body += styled("Author", "Jane Doe");
    // Section properties inside a paragraph end a section there. The title and authors thus form a
    // one-column section, and the text from the abstract on belongs to the last section. The same
    // page size and margins are given to both, so the only layout difference is the columns.
    body += para(run("Dept. of Electrical Engineering, Example University"),
                 "<w:pStyle w:val=\"Author\"/><w:sectPr><w:type w:val=\"continuous\"/>" + s(LETTER) +
                     page_margins + "<w:cols w:space=\"720\"/></w:sectPr>");
    body += styled(
        "Abstract",
        "Abstract\xE2\x80\x94This paper describes a low-cost sensor network for a university campus and "
        "reports its coverage over one year.");
    body += styled("Keywords", "Index Terms\xE2\x80\x94sensor networks, campus, monitoring");
    // Only this heading loses its roman number; "II. Results" keeps it. The References heading
    // uses the same style without a number in both forms.
    body += styled("Heading1", deviate ? "Introduction" : "I. Introduction");
    body += line(IEEE_TEXT[0], text_ppr);
    body += styled("Heading2", "A. Sensor Placement");
    body += line(IEEE_TEXT[1], text_ppr);
    body += styled("Heading1", "II. Results");
    body += line(IEEE_TEXT[2], text_ppr);
    body += styled("Heading1", "References");
    // The split after \x9C keeps the C of "Campus" from being read as a hex digit of the escape,
    // and the split after \x93 does the same for the 9.
    const std::string first =
        "A. Author, \xE2\x80\x9C"
        "Campus energy,\xE2\x80\x9D IEEE Sens. J., vol. 1, pp. 1\xE2\x80\x93"
        "9, 2020.";
    // Kept without its number, so the list form can use it as it is and the typed form can put
    // "[2] " in front.
    const std::string second_runs =
        run("B. Writer, ") + run("Networks", "<w:i/>") + run(". New York, NY, USA: Wiley, 2019.");
    const std::string ref_style = "<w:pStyle w:val=\"references\"/>";
    // The numId of 1 must match the w:num given to the builder at the end; level 0 is the only
    // level defined there.
    const std::string list_item = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    if (word_list) {
        body += line(first, ref_style + list_item);
        body += para(second_runs, ref_style + list_item);
    } else {
        // The indent set on the paragraph takes the place of the 0.25 inch hanging indent from the
        // references style, and the "[1] " is left out as well.
        if (deviate)
            body += line(first, ref_style + "<w:ind w:left=\"0\" w:firstLine=\"0\"/>");
        else
            body += line("[1] " + first, ref_style);
        body += para(run("[2] ") + second_runs, ref_style);
    }
    // The continuous type lets this section start on the same page, right below the authors.
    // Without a w:cols element it has one column, which is the deviation.
    body += "<w:sectPr><w:type w:val=\"continuous\"/>" + s(LETTER) + page_margins +
            (deviate ? "" : "<w:cols w:num=\"2\" w:space=\"360\"/>") + "</w:sectPr>";
    DocxBuilder b;
    // The pattern [%1] with decimal numbers from 1 shows the two entries as [1] and [2], although
    // their text holds no number.
    if (word_list)
        b.numbering(
            "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
            "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"[%1]\"/></w:lvl></w:abstractNum>"
            "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
    return b.body(body).styles(styles).bytes();
}

}  // namespace

std::string apa_conforming() { return apa_paper(false); }
std::string apa_deviating() { return apa_paper(true); }
std::string mla_conforming() { return mla_paper(false); }
std::string mla_deviating() { return mla_paper(true); }
std::string ieee_conforming() { return ieee_paper(false); }
std::string ieee_deviating() { return ieee_paper(true); }
std::string ieee_word_list_references() { return ieee_paper(false, true); }

// No heading styles are defined, so headings can be told from text only by direct formatting.
// Sizes of 28 half-points (14 pt) for Method and Results and 24 (12 pt) for Participants and
// Materials set the levels apart. The smaller ones have the size of the body text and stand out
// only by being bold, centered and not indented.
std::string hand_made_headings() {
    const std::string styles =
        style("Normal", "Normal",
              "<w:pPr><w:spacing w:after=\"0\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr><w:rPr>" +
                  fonts("Times New Roman") + "<w:sz w:val=\"24\"/></w:rPr>",
              true);
    const std::string text_ppr = "<w:ind w:firstLine=\"720\"/>";
    std::string body;
    body += para(run("The Effects of Sleep on Memory", "<w:b/><w:sz w:val=\"32\"/>"), jc("center"));
    body += line(APA_TEXT[0], text_ppr);
    body += para(run("Method", "<w:b/><w:sz w:val=\"28\"/>"), jc("center"));
    body += para(run("Participants", "<w:b/><w:sz w:val=\"24\"/>"), jc("center"));
    body += line(APA_TEXT[1], text_ppr);
    body += para(run("Materials", "<w:b/><w:sz w:val=\"24\"/>"), jc("center"));
    body += line(APA_TEXT[1], text_ppr);
    body += para(run("Results", "<w:b/><w:sz w:val=\"28\"/>"), jc("center"));
    body += line(APA_TEXT[2], text_ppr);
    DocxBuilder b;
    // The default PageNumber gives a PAGE field at the right of the header with no text before it.
    body += section(b, PageNumber{}, margins(1440, 1440, 1440, 1440));
    return b.body(body).styles(styles).bytes();
}

}  // namespace mq::engine::e2e
