/*
 * Builds the bytes of a small .docx paper by joining WordprocessingML strings. Plain text enters
 * through run, which escapes it; para wraps finished runs, and the other helpers choose the
 * properties. sample_paper_docx appends the paragraphs in page order, closes the body with the
 * section properties and hands it with the styles to DocxBuilder. What a paragraph does not set
 * comes from its style or the document defaults, so a change there reaches much of the paper.
 */
#include "cli/sample_paper.h"

#include <initializer_list>
#include <string>

#include "support/docx_builder.h"

namespace mq::testing {
namespace {

// Works one character at a time, so the ampersand of an entity it has just written is not escaped
// again. Quotes pass unchanged: the result fits element text but not attribute values.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// props is raw XML and goes in unescaped; when empty, its element is left out. Preserving space
// matters for "Keywords: ", whose trailing blank could otherwise be dropped.
std::string run(const std::string& text, const std::string& props = {}) {
    return "<w:r>" + (props.empty() ? std::string() : "<w:rPr>" + props + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + escape(text) + "</w:t></w:r>";
}

// runs must already be XML, as run returns it; plain text passed here would not be escaped. The
// format wants the paragraph properties ahead of the runs.
std::string para(const std::string& runs, const std::string& props = {}) {
    return "<w:p>" + (props.empty() ? std::string() : "<w:pPr>" + props + "</w:pPr>") + runs + "</w:p>";
}

// Title-page lines: centred, no indent.
std::string centered(const std::string& text, bool bold = false) {
    return para(run(text, bold ? "<w:b/>" : ""), "<w:jc w:val=\"center\"/><w:ind w:firstLine=\"0\"/>");
}

std::string heading(const std::string& text) { return para(run(text), "<w:pStyle w:val=\"Heading1\"/>"); }

// Body text: the document defaults give its font, spacing and alignment.
std::string body(const std::string& text) { return para(run(text)); }

// Font sizes are in half-points and spacing in twentieths of a point: 22 gives 11 pt and 160 gives
// 8 pt. Automatic line spacing counts 240 as one line, so 259 is about 1.08. Heading1 sets its own
// 12 pt before and 6 pt after but inherits the line spacing.
const char* const kStyles =
    "<w:docDefaults>"
    // Calibri 11 (APA allows it); the word processor's spacing left as it
    // came: 1.08 lines with 8 pt after each paragraph, justified, and no
    // first-line indent where APA asks for double spacing, no space after
    // and 0.5-inch indents.
    "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\" "
    "w:eastAsia=\"Calibri\"/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\"/></w:rPr>"
    "</w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"160\" w:line=\"259\" w:lineRule=\"auto\"/>"
    "<w:jc w:val=\"both\"/></w:pPr></w:pPrDefault>"
    "</w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
    "w:val=\"Normal\"/><w:qFormat/>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
    "<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:jc w:val=\"center\"/>"
    "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>";

}  // namespace

std::string sample_paper_docx() {
    std::string b;
    // Title page.
    for (const char* line : {"", "", ""}) b += centered(line);
    b += centered("Reading Habits of First-Year Students", true);
    b += centered("");
    b += centered("Jordan A. Lee");
    b += centered("Department of Psychology, Northfield College");
    b += centered("PSY 101: Introduction to Psychology");
    b += centered("Dr. Maria Santos");
    b += centered("October 14, 2024");
    b += para(run("") + "<w:r><w:br w:type=\"page\"/></w:r>");

    b += centered("Abstract", true);
    b += body(
        "This paper surveys the reading habits of 120 first-year students and relates the time they spend "
        "reading for pleasure to their self-reported study confidence. Students who read at least one hour a "
        "week reported higher confidence, although the effect was small.");
    // Two runs, so that only the label is italic. The indent of 720 twentieths of a point is half
    // an inch, which the defaults do not give.
    b += para(run("Keywords: ", "<w:i/>") + run("reading habits, first-year students, study confidence"),
              "<w:ind w:firstLine=\"720\"/>");
    b += para(run("") + "<w:r><w:br w:type=\"page\"/></w:r>");

    b += centered("Reading Habits of First-Year Students", true);
    b += body(
        "Reading for pleasure is often said to support academic success (Clark & Rumbold, 2006). Yet little "
        "is "
        "known about how much first-year students read outside their coursework, or whether that reading "
        "relates to how confident they feel about their studies.");
    b += heading("Method");
    b += body(
        "We invited all 480 first-year students of one college to an online survey in the third week of "
        "term; "
        "120 took part. The survey asked how many hours a week they read for pleasure and how confident they "
        "felt about their studies on a five-point scale.");
    b += heading("Results");
    b += body(
        "Students who read for pleasure at least one hour a week rated their confidence higher (M = 3.6) "
        "than "
        "those who read less (M = 3.2). The difference was small but consistent across majors.");
    b += heading("Discussion");
    b += body(
        "The results agree with earlier work on reading and motivation (Schiefele et al., 2012). Because the "
        "survey was voluntary, students who like reading may have been more willing to take part.");
    b += para(run("") + "<w:r><w:br w:type=\"page\"/></w:r>");

    // References without the hanging indent APA asks for.
    b += centered("References", true);
    b += body(
        "Clark, C., & Rumbold, K. (2006). Reading for pleasure: A research overview. National Literacy "
        "Trust.");
    // The literal is cut after the byte 93 because a hex escape takes in all hex digits that
    // follow: joined to 463 it would be one oversized escape.
    b += body(
        "Schiefele, U., Schaffner, E., M\xC3\xB6ller, J., & Wigfield, A. (2012). Dimensions of reading "
        "motivation "
        "and their relation to reading behavior and competence. Reading Research Quarterly, 47(4), "
        "427\xE2\x80\x93"
        "463. https://doi.org/10.1002/RRQ.030");

    // Letter paper; 1.25-inch side margins where APA asks for 1 inch; no
    // page numbers.
    b += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
         "<w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"720\" "
         "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

    // The section properties had to be appended last, since the format wants them as the final
    // child of the body.
    return DocxBuilder().body(b).styles(kStyles).bytes();
}

}  // namespace mq::testing
