#include "engine/fixer/writers/run_font.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "docx/opc.h"
#include "docx/qname.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/pseudo_headings.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

const std::string TNR4 =
    "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\" "
    "w:eastAsia=\"Times New Roman\"/>";
const std::string TNR3 =
    "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>";
const std::string ARIAL3 = "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>";

// A Latin target goes into w:ascii, w:hAnsi and w:cs; the run's East Asian
// font (and its theme attribute) stays, unless the target is East Asian.
TEST(SetRunFont, LatinSlotsEastAsianKeptAndSizeAsStored) {
    struct Case {
        const char* label;
        std::string rpr;
        std::optional<std::string_view> font;
        std::optional<double> size;
        std::string expected;  // the w:rPr after the first call
        bool changed;
    };
    const Case cases[] = {
        {"no rPr", "", "Times New Roman", 12.0, "<w:rPr>" + TNR3 + "<w:sz w:val=\"24\"/></w:rPr>", true},
        {"East Asian font kept", "<w:rFonts w:eastAsia=\"SimSun\"/>", "Times New Roman", std::nullopt,
         "<w:rPr><w:rFonts w:eastAsia=\"SimSun\" w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
         "w:cs=\"Times New Roman\"/></w:rPr>",
         true},
        {"an East Asian target fills all four", "<w:rFonts w:eastAsiaTheme=\"minorEastAsia\"/>", "SimSun",
         std::nullopt,
         "<w:rPr><w:rFonts w:ascii=\"SimSun\" w:hAnsi=\"SimSun\" w:cs=\"SimSun\" w:eastAsia=\"SimSun\"/></w:rPr>",
         true},
        {"rFonts follows rStyle", "<w:rStyle w:val=\"Emph\"/><w:b/>", "Arial", std::nullopt,
         "<w:rPr><w:rStyle w:val=\"Emph\"/>" + ARIAL3 + "<w:b/></w:rPr>", true},
        {"Latin theme attributes go, the East Asian one and hint stay",
         "<w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\" w:eastAsiaTheme=\"minorEastAsia\" "
         "w:cstheme=\"minorBidi\" w:hint=\"eastAsia\"/>",
         "Arial", std::nullopt,
         "<w:rPr><w:rFonts w:eastAsiaTheme=\"minorEastAsia\" w:hint=\"eastAsia\" w:ascii=\"Arial\" "
         "w:hAnsi=\"Arial\" w:cs=\"Arial\"/></w:rPr>",
         true},
        {"slots in place but a theme font wins", "<w:rFonts w:asciiTheme=\"majorHAnsi\" " + TNR4.substr(10),
         "Times New Roman", std::nullopt, "<w:rPr>" + TNR4 + "</w:rPr>", true},
        {"already in place", TNR4 + "<w:sz w:val=\"24\"/>", "Times New Roman", 12.0,
         "<w:rPr>" + TNR4 + "<w:sz w:val=\"24\"/></w:rPr>", false},
        {"10.5 pt", "", std::nullopt, 10.5, "<w:rPr><w:sz w:val=\"21\"/></w:rPr>", true},
        {"11.3 pt stored as 22", "", std::nullopt, 11.3, "<w:rPr><w:sz w:val=\"22\"/></w:rPr>", true},
        {"sz before szCs and lang", "<w:szCs w:val=\"20\"/><w:lang w:val=\"en-US\"/>", std::nullopt, 12.0,
         "<w:rPr><w:sz w:val=\"24\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"en-US\"/></w:rPr>", true},
        {"empty font is no font", "<w:sz w:val=\"20\"/>", "", 12.0, "<w:rPr><w:sz w:val=\"24\"/></w:rPr>", true},
        {"unreadable size replaced, font still written", "<w:sz w:val=\"big\"/>", "Arial", 12.0,
         "<w:rPr>" + ARIAL3 + "<w:sz w:val=\"24\"/></w:rPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x", c.rpr)));
        const docx::Run r = d.para().runs().at(0);
        EXPECT_EQ(set_run_font(r, c.font, c.size), c.changed) << c.label;
        EXPECT_EQ(xml(r.rpr()), c.expected) << c.label;
        EXPECT_FALSE(set_run_font(r, c.font, c.size)) << c.label << " (second call)";
    }
}

const char* const THEME =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office\">"
    "<a:themeElements><a:fontScheme name=\"Office\">"
    "<a:majorFont><a:latin typeface=\"Calibri Light\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/></a:minorFont>"
    "</a:fontScheme></a:themeElements></a:theme>";

// A run shows the font Word resolves: its own, else its style chain's, else
// the document default, a theme font standing for the theme's typeface.
TEST(ApplyFontAndSize, ComparesTheFontWordShows) {
    const std::string theme_defaults =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
        "</w:rPr></w:rPrDefault></w:docDefaults>";
    const std::string arial_base =
        named_style("Base", "Base", "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/></w:rPr>") +
        named_style("Body", "Body", "<w:basedOn w:val=\"Base\"/>");
    const std::string calibri3 = "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\" w:cs=\"Calibri\"/>";
    struct Case {
        const char* label;
        std::string ppr, rpr, styles;
        const char* font;
        std::string expected;  // the run's w:rPr after the first call
        bool changed;
    };
    const Case cases[] = {
        {"theme default shows the target", "", "", theme_defaults, "Calibri", "", false},
        {"theme default shows another font", "", "", theme_defaults, "Times New Roman", "<w:rPr>" + TNR3 + "</w:rPr>",
         true},
        {"own theme font shows another font", "", "<w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>",
         "", "Times New Roman", "<w:rPr>" + TNR3 + "</w:rPr>", true},
        {"own theme font shows the target", "", "<w:rFonts w:asciiTheme=\"minorHAnsi\"/>", "", "Calibri",
         "<w:rPr>" + calibri3 + "</w:rPr>", true},
        {"base style shows the target", pstyle("Body"), "", arial_base, "Arial", "", false},
        {"own font beats the base style", pstyle("Body"), "<w:rFonts w:ascii=\"Georgia\"/>", arial_base, "Arial",
         "<w:rPr>" + ARIAL3 + "</w:rPr>", true},
        {"a character style shows the target", "", "<w:rStyle w:val=\"ArialChar\"/>",
         "<w:style w:type=\"character\" w:styleId=\"ArialChar\"><w:name w:val=\"Arial Char\"/>"
         "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/></w:rPr></w:style>",
         "Arial", "<w:rPr><w:rStyle w:val=\"ArialChar\"/></w:rPr>", false},
        {"only an East Asian font of its own, the style shows the target", pstyle("Body"),
         "<w:rFonts w:eastAsia=\"SimSun\"/>", arial_base, "Arial", "<w:rPr><w:rFonts w:eastAsia=\"SimSun\"/></w:rPr>",
         false},
    };
    for (const Case& c : cases) {
        testing::DocxBuilder b;
        b.body(para(run("x", c.rpr), c.ppr)).styles(c.styles);
        b.part("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", THEME,
               std::string(docx::reltype::theme));
        docx::Document doc = docx::Document::open_bytes(b.bytes());
        const Map page{{"font_family", c.font}};
        EXPECT_EQ(apply_font_and_size(page, doc.paragraphs()), c.changed) << c.label;
        EXPECT_EQ(xml(doc.paragraphs().at(0).runs().at(0).rpr()), c.expected) << c.label;
        EXPECT_FALSE(apply_font_and_size(page, doc.paragraphs())) << c.label << " (second call)";
    }
}

// The font a paragraph's style shows holds for each of its runs without a
// font of their own, before and after a run beside them was written; each
// paragraph reads its own style.
TEST(ApplyFontAndSize, EachRunOfAParagraphAgainstItsStyle) {
    const std::string styles = named_style("Arial", "Arial", "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>") +
                               named_style("Serif", "Serif", "<w:rPr><w:rFonts w:ascii=\"Georgia\"/></w:rPr>");
    testing::DocxBuilder b;
    b.body(para(run("a") + run("own", "<w:rFonts w:ascii=\"Georgia\"/>") + run("b"), pstyle("Arial")) +
           para(run("c") + run("d"), pstyle("Serif")))
        .styles(styles);
    docx::Document doc = docx::Document::open_bytes(b.bytes());
    const auto paras = doc.paragraphs();
    const Map page{{"font_family", "Arial"}};
    EXPECT_TRUE(apply_font_and_size(page, paras));
    const std::string arial3 = "<w:rPr>" + ARIAL3 + "</w:rPr>";
    const auto first = paras[0].runs();
    EXPECT_EQ(xml(first[0].rpr()), "");
    EXPECT_EQ(xml(first[1].rpr()), arial3);
    EXPECT_EQ(xml(first[2].rpr()), "");
    for (const docx::Run& r : paras[1].runs()) EXPECT_EQ(xml(r.rpr()), arial3);
    EXPECT_FALSE(apply_font_and_size(page, paras));
}

// Math keeps its font wherever a writer sets one: a run in a math font of
// its own or of its character style, and any run inside Office Math. Its
// size is still the text's.
TEST(SetRunFont, MathKeepsItsFont) {
    const std::string math_char = "<w:style w:type=\"character\" w:styleId=\"Eq\"><w:name w:val=\"Eq\"/>"
                                  "<w:rPr><w:rFonts w:ascii=\"Cambria Math\"/></w:rPr></w:style>";
    const std::string stix = "<w:rFonts w:ascii=\"STIX Two Math\" w:eastAsia=\"STIX Two Math\"/>";
    testing::DocxBuilder b;
    b.body(para(run("a", stix) + run("b", "<w:rStyle w:val=\"Eq\"/>") + "<m:oMath>" +
                run("c", "<w:rFonts w:ascii=\"Arial\"/>") + "</m:oMath>"))
        .styles(math_char);
    docx::Document doc = docx::Document::open_bytes(b.bytes());
    const docx::Paragraph p = doc.paragraphs().at(0);
    const std::vector<docx::Element> runs = p.element().descendants(docx::w("r"));
    ASSERT_EQ(runs.size(), 3u);
    const formatting::DocumentFonts fonts = formatting::DocumentFonts::of(p);
    const std::string expected[] = {
        "<w:rPr>" + stix + "<w:sz w:val=\"24\"/></w:rPr>",
        "<w:rPr><w:rStyle w:val=\"Eq\"/><w:sz w:val=\"24\"/></w:rPr>",
        "<w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"24\"/></w:rPr>",
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const docx::Run r(runs[i], p.part());
        EXPECT_TRUE(set_run_font(p, r, fonts, "Times New Roman", 12.0)) << i;
        EXPECT_EQ(xml(r.rpr()), expected[i]) << i;
        EXPECT_FALSE(set_run_font(p, r, fonts, "SimSun", 12.0)) << i << " (an East Asian target)";
    }
}

// A font name that is not legal XML text is written nowhere, and the size
// beside it still is.
TEST(SetRunFont, IllegalFontNameWritesNoFont) {
    Doc d(para(run("x", "<w:rFonts w:ascii=\"Arial\"/>")));
    const docx::Run r = d.para().runs().at(0);
    EXPECT_NO_THROW(set_run_font(r, std::string_view("Ari\x01al"), 12.0));
    EXPECT_EQ(xml(r.rpr()), "<w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"24\"/></w:rPr>");
}

TEST(ApplyFontAndSize, PassesOverMarksAndWrappedRuns) {
    const std::string comment_run = "<w:r><w:rPr><w:sz w:val=\"16\"/></w:rPr><w:commentReference w:id=\"0\"/></w:r>";
    const std::string note_run = "<w:r><w:rPr><w:sz w:val=\"16\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>";
    // A link's runs and a content control's are text the paragraph shows; a
    // link nested in a link is not read as the paragraph's text.
    const std::string nested = "<w:hyperlink w:anchor=\"b\">" + run("inner", "<w:sz w:val=\"16\"/>") + "</w:hyperlink>";
    const std::string link = "<w:hyperlink w:anchor=\"a\">" + run("link", "<w:sz w:val=\"16\"/>") + nested + "</w:hyperlink>";
    const std::string control =
        "<w:sdt><w:sdtContent>" + run("control", "<w:sz w:val=\"16\"/>") + "</w:sdtContent></w:sdt>";
    // Smart tags nest in smart tags, and custom XML marks hold either: their
    // words are the paragraph's too, wherever Word nests them.
    const std::string tagged = "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"place\">"
                               "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"City\">" +
                               run("Oxford", "<w:sz w:val=\"16\"/>") + "</w:smartTag></w:smartTag>";
    const std::string marked = "<w:customXml w:element=\"term\"><w:smartTag w:element=\"date\">" +
                               run("today", "<w:sz w:val=\"16\"/>") + "</w:smartTag></w:customXml>";
    Doc d(para(run("Body") + comment_run + note_run + link + control + "<w:r><w:tab/></w:r>" + tagged + marked));
    const Map page{{"font_family", "Times New Roman"}, {"font_size_pt", 12}};
    EXPECT_TRUE(apply_font_and_size(page, d.paras()));
    const auto runs = d.para().runs();
    ASSERT_EQ(runs.size(), 4u);
    const std::string written = "<w:rPr>" + TNR3 + "<w:sz w:val=\"24\"/></w:rPr>";
    const std::string kept = "<w:rPr><w:sz w:val=\"16\"/></w:rPr>";
    EXPECT_EQ(xml(runs[0].rpr()), written);
    EXPECT_EQ(xml(runs[1].rpr()), kept);     // comment mark
    EXPECT_EQ(xml(runs[2].rpr()), kept);     // note mark
    EXPECT_EQ(xml(runs[3].rpr()), written);  // a run without text
    const docx::Hyperlink outer = d.para().hyperlinks().at(0);
    EXPECT_EQ(xml(outer.runs().at(0).rpr()), written);
    EXPECT_EQ(xml(outer.element().child(docx::w("hyperlink")).child(docx::w("r")).child(docx::w("rPr"))), kept);
    EXPECT_EQ(xml(d.para().element().child(docx::w("sdt")).child(docx::w("sdtContent")).child(docx::w("r")).child(
                  docx::w("rPr"))),
              written);
    const docx::Element p = d.para().element();
    EXPECT_EQ(xml(p.child(docx::w("smartTag")).child(docx::w("smartTag")).child(docx::w("r")).child(docx::w("rPr"))),
              written);
    EXPECT_EQ(xml(p.child(docx::w("customXml")).child(docx::w("smartTag")).child(docx::w("r")).child(docx::w("rPr"))),
              written);
    EXPECT_EQ(d.para().text(), "Bodylinkcontrol\tOxfordtoday");
    EXPECT_FALSE(apply_font_and_size(page, d.paras()));

    EXPECT_FALSE(apply_font_and_size(Map{{"font_family", Value()}}, d.paras()));
    EXPECT_THROW(apply_font_and_size(Map{{"font_size_pt", "large"}}, d.paras()), ValueError);
}

TEST(ApplyFontAndSize, FontWithoutSizeLeavesSizes) {
    Doc d(para(run("x", "<w:sz w:val=\"20\"/>")));
    EXPECT_TRUE(apply_font_and_size(Map{{"font_family", "Arial"}}, d.paras()));
    EXPECT_EQ(xml(d.para().runs().at(0).rpr()),
              "<w:rPr>" + ARIAL3 + "<w:sz w:val=\"20\"/></w:rPr>");
}

TEST(ApplyFontAndSize, ALineHeightInPointsNeedsNoRewriteForANewSize) {
    // Word draws an "auto" line height in points as 240ths of a line: 12.95
    // pt is 259 twips, 1.08 lines at any text size, so a new size leaves the
    // paragraph's spacing alone.
    const std::string styles =
        named_style("Body", "Body", "<w:pPr><w:spacing w:after=\"8pt\" w:line=\"12.95pt\" w:lineRule=\"auto\"/></w:pPr>"
                                    "<w:rPr><w:sz w:val=\"22\"/></w:rPr>");
    testing::DocxBuilder b;
    b.body(para(run("points"), pstyle("Body"))).styles(styles);
    docx::Document doc = docx::Document::open_bytes(b.bytes());
    const auto paras = doc.paragraphs();
    ASSERT_EQ(formatting::line_spacing_of_para(paras[0]), 1.08);
    EXPECT_TRUE(apply_font_and_size(Map{{"font_size_pt", 10}}, paras));
    EXPECT_EQ(xml(paras[0].ppr()), "<w:pPr>" + pstyle("Body") + "</w:pPr>");
    EXPECT_EQ(formatting::line_spacing_of_para(paras[0]), 1.08);
}

// The body size would make a wholly bold short line drawn below a
// heading's size a pseudo heading for the next read: such a line keeps its
// sizes (its font is still written); a line that is one already (drawn in
// Word's 10 pt) or fails another test of the shape takes the size. The
// write never changes whether a line reads as a heading.
TEST(ApplyFontAndSize, ABoldLineKeepsASizeThatWouldMakeItAHeading) {
    struct Case {
        const char* label;
        std::string runs;
        bool sized;  // the body size is written
    };
    const Case cases[] = {
        {"bold, below the threshold", run("Method", "<w:b/><w:sz w:val=\"18\"/>"), false},
        {"bold, below the threshold with a blank plain run", run("Method", "<w:b/><w:sz w:val=\"18\"/>") + run("  "),
         false},
        {"bold, no size: drawn in Word's 10 pt, a heading's line already", run("Method", "<w:b/>"), true},
        {"ends in a full stop", run("Method.", "<w:b/>"), true},
        {"partly bold", run("Method", "<w:b/>") + run(" and more"), true},
        {"no bold of its own", run("Method"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(c.runs));
        const bool heading = formatting::is_pseudo_heading(d.para(), formatting::PSEUDO_HEADING_FORMAT_MIN_PT);
        EXPECT_TRUE(apply_font_and_size(Map{{"font_family", "Times New Roman"}, {"font_size_pt", 12}}, d.paras()));
        const docx::Run first = d.para().runs().at(0);
        EXPECT_EQ(first.font().name(), "Times New Roman");
        EXPECT_EQ(first.font().size() == 12 * docx::EMU_PER_PT, c.sized);
        EXPECT_EQ(formatting::is_pseudo_heading(d.para(), formatting::PSEUDO_HEADING_FORMAT_MIN_PT), heading);
        // The size for its font is kept out the same way.
        const specs::FontSizeTable pairs{{"Times New Roman", 11.0}};
        EXPECT_EQ(apply_size_by_font_family(d.paras(), pairs).count > 0, c.sized);
    }
}

TEST(ApplySizeByFontFamily, EachAllowedFontItsOwnSize) {
    const std::string calibri = "<w:rFonts w:ascii=\"Calibri\"/>";
    Doc d(para(run("a", calibri + "<w:sz w:val=\"24\"/>") +                                 // Calibri 12 -> 11
               run("b", "<w:rFonts w:ascii=\"Times New Roman\"/><w:sz w:val=\"24\"/>") +    // in place
               run("c", "<w:sz w:val=\"30\"/>") +                                           // font from a style
               run("d", "<w:rFonts w:ascii=\"Comic Sans\"/><w:sz w:val=\"30\"/>") +         // not listed
               run("e", "<w:rFonts w:ascii=\"TimesNewRoman\"/><w:sz w:val=\"23\"/>") +      // 11.5 -> 12
               run("  ", calibri + "<w:sz w:val=\"30\"/>") +                                // blank
               run("g", "<w:rFonts w:ascii=\"Times New Roman\"/><w:sz w:val=\"12.005pt\"/>")));  // within 0.01
    const specs::FontSizeTable pairs{{"Times New Roman", 12.0}, {"Calibri", 11.0}};
    const SizeByFontResult result = apply_size_by_font_family(d.paras(), pairs);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.detail, (std::vector<std::pair<std::string, double>>{{"Calibri", 11.0}, {"TimesNewRoman", 12.0}}));
    const auto runs = d.para().runs();
    EXPECT_EQ(xml(runs[0].rpr()), "<w:rPr>" + calibri + "<w:sz w:val=\"22\"/></w:rPr>");
    EXPECT_EQ(xml(runs[4].rpr()), "<w:rPr><w:rFonts w:ascii=\"TimesNewRoman\"/><w:sz w:val=\"24\"/></w:rPr>");
    EXPECT_EQ(xml(runs[5].rpr()), "<w:rPr>" + calibri + "<w:sz w:val=\"30\"/></w:rPr>");
    EXPECT_EQ(apply_size_by_font_family(d.paras(), pairs).count, 0);
    EXPECT_EQ(apply_size_by_font_family(d.paras(), {}), SizeByFontResult{});
}

}  // namespace
}  // namespace mq::engine::fixer
