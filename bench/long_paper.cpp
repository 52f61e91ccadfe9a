/*
 * Builds a synthetic .docx paper of a chosen length by joining XML strings, and supplies what the
 * benchmarks share: the floor reading, a thread clock, a median and the lookup of corpus
 * documents. long_paper asks one builder for each larger part and zips the results. The parts
 * refer to one another by style names, footnote numbers and relationship ids, so a change to one
 * of these must be made on both sides. The text uses neither chance nor the date, so a given page
 * count yields the same XML each time.
 */
#include "long_paper.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "docx/opc.h"
#include "docx/xml.h"
#include "docx/zip.h"

namespace mq::bench {

namespace {

// Together these set the load: 4 * 60 = 240 word runs per page, or 36000 for a 150-page paper.
constexpr int PARAS_PER_PAGE = 4;
constexpr int RUNS_PER_PARA = 60;

// The builders write the w: and r: prefixes without declaring them, so a part's root element has
// to carry this string.
const char* const NS =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const char* const DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Text and properties go in unescaped, so callers must pass text free of XML markup characters.
// The preserve attribute keeps the trailing spaces that separate words split over neighbouring
// runs.
std::string run(const std::string& text, const std::string& rpr = {}) {
    std::string out = "<w:r>";
    if (!rpr.empty()) out += "<w:rPr>" + rpr + "</w:rPr>";
    return out + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Both arguments are finished XML. The properties are written first because the format wants w:pPr
// ahead of the paragraph's content.
std::string para(const std::string& content, const std::string& ppr = {}) {
    std::string out = "<w:p>";
    if (!ppr.empty()) out += "<w:pPr>" + ppr + "</w:pPr>";
    return out + content + "</w:p>";
}

std::string body_paragraph(int page, int n) {
    static const char* const words[] = {"The ",     "results ", "of ",      "this ",     "study ",   "suggest ",
                                        "that ",    "careful ", "reading ", "improves ", "writing ", "quality, "};
    std::string content;
    for (int r = 0; r < RUNS_PER_PARA; ++r) {
        // Breaks up the formatting: runs 5, 22, 39 and 56 are italic, and runs 7, 30 and 53 name a
        // font directly.
        const std::string rpr = (r % 17 == 5) ? "<w:i/>" : (r % 23 == 7) ? "<w:rFonts w:ascii=\"Times New Roman\"/>" : "";
        // The starting word shifts by one with each paragraph and page, so neighbouring paragraphs
        // differ; page 0, paragraph 1 begins with "results ".
        content += run(words[(r + n + page) % 12], rpr);
        // One note in the second paragraph of every third page: page 0 cites note 1, page 3 note
        // 2. footnotes_xml must define each number used here.
        if (r == 30 && n == 1 && page % 3 == 0)
            content += "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteReference w:id=\"" +
                       std::to_string(page / 3 + 1) + "\"/></w:r>";
    }
    return para(content + run("(Smith, 2020)."), "<w:pStyle w:val=\"BodyText\"/>");
}

// The caption is a paragraph of its own before the table. The four gridCol elements match the four
// cells per row, so a change in columns touches both.
std::string table(int n) {
    std::string rows;
    for (int r = 0; r < 6; ++r) {
        rows += "<w:tr>";
        for (int c = 0; c < 4; ++c)
            rows += "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>" +
                    para(run("Cell " + std::to_string(r) + "." + std::to_string(c))) + "</w:tc>";
        rows += "</w:tr>";
    }
    return para(run("Table " + std::to_string(n)), "<w:pStyle w:val=\"Caption\"/>") +
           "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\"/><w:bottom w:val=\"single\" "
           "w:sz=\"8\"/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
           "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>" +
           rows + "</w:tbl>";
}

std::string document_xml(int pages) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    std::string body;
    body += para(run("Reading and Writing in the First Year", "<w:b/>"), centred);
    body += para(run("Ada Student"), centred) + para(run("Department of English, Example University"), centred);
    body += para(run("ENG 101: Composition"), centred) + para(run("Dr. Grace Teacher"), centred);
    // A page break in a paragraph of its own ends the title page.
    body += para("<w:r><w:br w:type=\"page\"/></w:r>");
    body += para(run("Abstract", "<w:b/>"), "<w:pStyle w:val=\"Heading1\"/>");
    body += para(run("This paper studies how reading shapes writing in the first year of college."));
    body += para(run("Keywords: ", "<w:i/>") + run("reading, writing, composition"));
    // A page here is a portion of content; no break is written between pages, so the laid-out
    // count may differ.
    for (int page = 0; page < pages; ++page) {
        // Pages count from 0: page 0 opens Section 1, page 1 holds Part 1, page 3 opens Section 2
        // and page 4 holds Part 4.
        if (page % 3 == 0) body += para(run("Section " + std::to_string(page / 3 + 1)), "<w:pStyle w:val=\"Heading1\"/>");
        if (page % 3 == 1) body += para(run("Part " + std::to_string(page)), "<w:pStyle w:val=\"Heading2\"/>");
        for (int n = 0; n < PARAS_PER_PAGE; ++n) body += body_paragraph(page, n);
        // Page 5 gets Table 1 and page 15 Table 2, which makes 15 tables in 150 pages.
        if (page % 10 == 5) body += table(page / 10 + 1);
    }
    body += para(run("References"), "<w:pageBreakBefore/><w:pStyle w:val=\"Heading1\"/>");
    // The years run from 1990 to 2019 and then repeat, so each occurs twice in the 60 entries.
    for (int n = 0; n < 60; ++n)
        body += para(run("Author, A. (" + std::to_string(1990 + n % 30) + "). ") +
                         run("A title of work number " + std::to_string(n), "<w:i/>") + run(". Publisher."),
                     "<w:pStyle w:val=\"Bibliography\"/>");
    // The section properties must be the body's last child. rIdHeader has to match the id in
    // document_rels, or the header is not found. Sizes are twentieths of a point: 12240 by 15840
    // is 8.5 by 11 inches, with 1440 for one-inch margins.
    body +=
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
        "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
        "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    return std::string(DECL) + "<w:document " + NS + "><w:body>" + body + "</w:body></w:document>";
}

std::string styles_xml() {
    // The extra attributes are joined straight onto the closing quote of the id, so they must
    // bring their own leading space, as the call for Normal does.
    auto style = [](const std::string& id, const std::string& name, const std::string& inner,
                    const std::string& attrs = {}) {
        return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"" + attrs + "><w:name w:val=\"" + name +
               "\"/>" + inner + "</w:style>";
    };
    std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
        "Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
        "w:line=\"480\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
    styles += style("Normal", "Normal", "", " w:default=\"1\"");
    styles += style("BodyText", "Body Text", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>");
    styles += style("Heading1", "heading 1",
                    "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/>"
                    "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    styles += style("Heading2", "heading 2",
                    "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    styles += style("Caption", "caption", "<w:basedOn w:val=\"Normal\"/><w:rPr><w:i/><w:sz w:val=\"20\"/></w:rPr>");
    styles += style("Bibliography", "Bibliography",
                    "<w:basedOn w:val=\"Normal\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"720\"/></w:pPr>");
    // No paragraph uses these 40 styles; they only lengthen the style list a reader has to go
    // through.
    for (int n = 0; n < 40; ++n) styles += style("Extra" + std::to_string(n), "Extra " + std::to_string(n), "");
    // Written out by hand because the helper above always makes paragraph styles, and this one
    // applies to a run.
    styles += "<w:style w:type=\"character\" w:styleId=\"FootnoteReference\"><w:name w:val=\"footnote "
              "reference\"/><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr></w:style>";
    return std::string(DECL) + "<w:styles " + NS + ">" + styles + "</w:styles>";
}

std::string footnotes_xml(int pages) {
    // The separators take ids -1 and 0, which leaves 1 upwards for the real notes.
    std::string notes =
        "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
        "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p>"
        "</w:footnote>";
    // The last page index is pages - 1, so page / 3 + 1 never passes this limit: 150 pages define
    // notes 1 to 51, and the text cites up to 50.
    for (int n = 1; n <= pages / 3 + 1; ++n)
        notes += "<w:footnote w:id=\"" + std::to_string(n) + "\">" + para(run("A note on the method.")) + "</w:footnote>";
    return std::string(DECL) + "<w:footnotes " + NS + ">" + notes + "</w:footnotes>";
}

// The page number is a field whose pieces must stay in order: begin, instruction, separate, the
// stored result "1", end. The right tab at 9360 is the text width, 12240 less two margins of 1440.
std::string header_xml() {
    return std::string(DECL) + "<w:hdr " + NS + ">" +
           para(run("READING AND WRITING") + "<w:r><w:tab/></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                    "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:fldChar "
                    "w:fldCharType=\"separate\"/></w:r>" + run("1") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>",
                "<w:tabs><w:tab w:val=\"right\" w:pos=\"9360\"/></w:tabs>") +
           "</w:hdr>";
}

}  // namespace

std::string long_paper(int pages) {
    using namespace mq::docx;
    // A part with its own content type needs an override here, besides its entry in the member
    // list and a relationship leading to it.
    const std::string types =
        std::string(DECL) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"" + std::string(ctype::document) + "\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"" + std::string(ctype::styles) + "\"/>"
        "<Override PartName=\"/word/footnotes.xml\" ContentType=\"" + std::string(ctype::footnotes) + "\"/>"
        "<Override PartName=\"/word/header1.xml\" ContentType=\"" + std::string(ctype::header) + "\"/></Types>";
    const std::string rels_open =
        std::string(DECL) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const std::string package_rels = rels_open + "<Relationship Id=\"rId1\" Type=\"" +
                                     std::string(reltype::office_document) +
                                     "\" Target=\"word/document.xml\"/></Relationships>";
    // Targets are relative to the word folder, where the document lies. The body names only
    // rIdHeader; styles and footnotes are reached through their relationship type.
    const std::string document_rels =
        rels_open + "<Relationship Id=\"rIdStyles\" Type=\"" + std::string(reltype::styles) +
        "\" Target=\"styles.xml\"/><Relationship Id=\"rIdNotes\" Type=\"" + std::string(reltype::footnotes) +
        "\" Target=\"footnotes.xml\"/><Relationship Id=\"rIdHeader\" Type=\"" + std::string(reltype::header) +
        "\" Target=\"header1.xml\"/></Relationships>";
    std::vector<zip::Member> members;
    // The binding copies each pair, so moving the data out of it below is sound and leaves the
    // list untouched.
    for (auto [name, data] : std::vector<std::pair<std::string, std::string>>{
             {"[Content_Types].xml", types},
             {"_rels/.rels", package_rels},
             {"word/document.xml", document_xml(pages)},
             {"word/_rels/document.xml.rels", document_rels},
             {"word/styles.xml", styles_xml()},
             {"word/footnotes.xml", footnotes_xml(pages)},
             {"word/header1.xml", header_xml()}}) {
        zip::Member m;
        m.name = name;
        m.data = std::move(data);
        members.push_back(std::move(m));
    }
    return zip::write_archive(members);
}

// Inflating the package and parsing every XML member once, the trees held
// together as any reading of the whole paper holds them.
std::size_t floor_read(const std::string& bytes) {
    std::vector<mq::docx::XmlDocument> trees;
    for (const auto& m : mq::docx::zip::read_archive(bytes)) {
        // Relationship files are XML too. The filter comes after read_archive, so pictures and
        // other members cost their reading but no parsing.
        if (!m.name.ends_with(".xml") && !m.name.ends_with(".rels")) continue;
        trees.push_back(mq::docx::XmlDocument::parse(m.data, m.name));
    }
    // The count gives callers a result that depends on the trees, which they can keep from being
    // optimised away.
    std::size_t parsed = 0;
    for (const auto& tree : trees) parsed += tree.root() ? 1 : 0;
    return parsed;
}

namespace {

std::filesystem::path corpus_dir() {
    if (const char* env = std::getenv("MQ_CORPUS_DIR"); env && *env) return env;
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "corpus";
}

}  // namespace

// Counts only the processor time of the calling thread, so waiting and work in other threads do
// not show. The start point is arbitrary; use differences between two calls on one thread.
double thread_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Takes a copy because sorting reorders it. Seven values give the fourth in order, an even count
// the mean of the middle two (1, 2, 4, 9 give 3), and an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Considers only .docx files whose names start with "paper__", directly in the folder. The result
// is empty when the folder is missing or nothing matches, which callers take as the sign to skip.
std::string largest_corpus_file() {
    std::error_code ec;
    if (!std::filesystem::is_directory(corpus_dir(), ec)) return {};
    std::filesystem::path best;
    std::uintmax_t best_size = 0;
    for (const auto& e : std::filesystem::directory_iterator(corpus_dir(), ec)) {
        if (e.path().extension() != ".docx" || !e.path().filename().string().starts_with("paper__")) continue;
        // A file whose size cannot be read is passed over instead of ending the search. On equal
        // sizes the one met first stays.
        const auto size = e.file_size(ec);
        if (!ec && size > best_size) {
            best = e.path();
            best_size = size;
        }
    }
    return best.string();
}

std::string corpus_manual() {
    const std::filesystem::path path = corpus_dir() / "long__pandoc-manual.docx";
    std::error_code ec;
    // With the error code, a missing file gives false instead of an exception, and so an empty
    // path.
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

}  // namespace mq::bench
