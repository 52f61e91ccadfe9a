/*
 * Checks what a paragraph or run shows once its own values, its numbering level, its style chain
 * and the document defaults have been weighed: font name, alignment, indents and list label. The
 * tables place the same property at several levels with different values, so the value returned
 * tells which level answered. The last test keeps one document open, edits it at one level after
 * another and compares each answer with that of the saved and reopened document.
 */
#include "engine/formatting/effective.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/errors.h"
#include "docx/opc.h"
#include "docx/schema_order.h"
#include "docx/styles.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

// The indent getters answer in EMU while the XML holds twips, so expected twips are multiplied by
// this before comparing.
constexpr docx::Emu TW = docx::EMU_PER_TWIP;

// Major and minor carry different Latin names, so a result shows which of the two was looked up.
const std::string THEME =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office\">"
    "<a:themeElements><a:fontScheme name=\"Office\">"
    "<a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
    "</a:fontScheme></a:themeElements></a:theme>";

// Call this before a Doc is made from the builder: Doc takes the builder's bytes in its
// constructor, and a part added later would not be in it.
void add_theme(testing::DocxBuilder& b) {
    b.part("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", THEME,
           std::string(docx::reltype::theme));
}

std::string doc_defaults(std::string_view rpr, std::string_view ppr = {}) {
    return "<w:docDefaults><w:rPrDefault><w:rPr>" + std::string(rpr) + "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>" +
           std::string(ppr) + "</w:pPr></w:pPrDefault></w:docDefaults>";
}

std::string rfonts(std::string_view attrs) { return "<w:rFonts " + std::string(attrs) + "/>"; }

TEST(EffectiveFont, RunThenStyleChainThenDocumentDefaultsWithThemeFonts) {
    // Names a theme font and no typeface, so without a theme part it yields nothing.
    const std::string minor_defaults = doc_defaults(rfonts(R"(w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi")"));
    const std::string chain = style("Base", "<w:rPr>" + rfonts(R"(w:ascii="Georgia")") + "</w:rPr>") +
                              style("Mid", "<w:basedOn w:val=\"Base\"/>") +
                              style("Child", "<w:basedOn w:val=\"Mid\"/>");
    const std::string major_heading =
        style("H1", "<w:name w:val=\"heading 1\"/><w:rPr>" + rfonts(R"(w:asciiTheme="majorHAnsi")") + "</w:rPr>");
    struct Case {
        const char* label;
        std::string styles;
        std::string ppr;
        std::string rpr;
        // Whether the package gets the theme part, since the same w:rFonts can resolve two ways.
        // With asciiTheme minorHAnsi and ascii Arial, the theme gives Calibri and its absence
        // gives Arial.
        bool theme;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"only in the defaults", doc_defaults(rfonts(R"(w:ascii="Cambria")")) + normal(), "", "", false, "Cambria"},
        {"only in the theme (minor)", minor_defaults + normal(), "", "", true, "Calibri"},
        {"theme defaults without a theme part", minor_defaults + normal(), "", "", false, nullopt},
        {"major theme font of a heading style", minor_defaults + major_heading, pstyle("H1"), "", true,
         "Calibri Light"},
        {"base style two levels up", minor_defaults + chain, pstyle("Child"), "", true, "Georgia"},
        {"the run beats its style", minor_defaults + chain, pstyle("Child"), rfonts(R"(w:ascii="Arial")"), true,
         "Arial"},
        {"a theme attribute beats the name of its slot", "", "",
         rfonts(R"(w:asciiTheme="minorHAnsi" w:ascii="Arial")"), true, "Calibri"},
        {"the name stands when the theme lacks the font", "", "",
         rfonts(R"(w:asciiTheme="minorHAnsi" w:ascii="Arial")"), false, "Arial"},
        {"hAnsi only", doc_defaults(rfonts(R"(w:ascii="Cambria")")), "", rfonts(R"(w:ascii="" w:hAnsi="Verdana")"),
         false, "Verdana"},
        {"nothing anywhere", normal(), "", "", true, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::DocxBuilder b;
        b.body(para(run("Text", c.rpr), c.ppr)).styles(c.styles);
        if (c.theme) add_theme(b);
        Doc d(b);
        const docx::Paragraph p = d.para();
        EXPECT_EQ(effective_font_name(p, p.runs().at(0)), c.want);
        // The paragraph's inherited font read once for its runs gives the same.
        const DocumentFonts fonts = DocumentFonts::of(p);
        InheritedFontName inherited(p, fonts);
        EXPECT_EQ(effective_font_name(p.runs().at(0), inherited), c.want);
    }
}

TEST(EffectiveFont, ThemeFontsOfTheDocument) {
    testing::DocxBuilder b;
    b.body(para(run("x"))).styles(doc_defaults(rfonts(R"(w:asciiTheme="majorAscii")")));
    add_theme(b);
    Doc d(b);
    const DocumentFonts fonts = DocumentFonts::of(d.doc().package());
    EXPECT_EQ(fonts.theme.minor_latin, "Calibri");
    EXPECT_EQ(fonts.theme.major_latin, "Calibri Light");
    EXPECT_EQ(fonts.theme.minor_east_asia, nullopt);  // typeface ""
    EXPECT_EQ(fonts.theme.font_for("minorBidi"), nullopt);
    EXPECT_EQ(fonts.theme.font_for("nonsense"), nullopt);
    // The default is held already resolved: the defaults say majorAscii, and the field holds the
    // typeface the theme gives for it.
    EXPECT_EQ(fonts.default_font, "Calibri Light");
}

TEST(EffectiveAlignment, OwnThenStyleChainThenDefaultsElseLeft) {
    const std::string chain = style("Base", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
                              style("Mid", "<w:basedOn w:val=\"Base\"/>") +
                              style("Child", "<w:basedOn w:val=\"Mid\"/>") +
                              style("End", "<w:pPr><w:jc w:val=\"end\"/></w:pPr>");
    const std::string justified_defaults = doc_defaults("", "<w:jc w:val=\"both\"/>");
    struct Case {
        const char* label;
        std::string styles;
        std::string ppr;
        std::optional<docx::Align> declared;
        // A distribute alignment comes out as "left" here though declared_alignment keeps
        // Distribute. As Child's chain is centred, "left" also shows that the paragraph's own
        // value stopped the search.
        const char* word;  // effective_para_alignment
    };
    const Case cases[] = {
        {"base style two levels up", chain, pstyle("Child"), docx::Align::Center, "center"},
        {"own value first", chain, pstyle("Child") + "<w:jc w:val=\"right\"/>", docx::Align::Right, "right"},
        {"own start reads as left", chain, pstyle("Child") + "<w:jc w:val=\"start\"/>", docx::Align::Left, "left"},
        {"end in the style", chain, pstyle("End"), docx::Align::Right, "right"},
        {"only in the defaults", justified_defaults + normal(), "", docx::Align::Both, "both"},
        {"the style chain before the defaults", justified_defaults + chain, pstyle("Child"), docx::Align::Center,
         "center"},
        {"own distribute decides", chain, pstyle("Child") + "<w:jc w:val=\"distribute\"/>",
         docx::Align::Distribute, "left"},
        {"nothing anywhere", normal(), "", nullopt, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("x"), c.ppr), c.styles);
        EXPECT_EQ(declared_alignment(d.para()), c.declared);
        // Left is the fallback for silence alone; Distribute passes through this getter unchanged.
        EXPECT_EQ(effective_alignment(d.para()), c.declared.value_or(docx::Align::Left));
        EXPECT_EQ(effective_para_alignment(d.para()), c.word);
    }
}

TEST(EffectiveIndents, OwnThenNumberingLevelThenStyleChainThenDefaults) {
    // numId 1 takes the levels as they are; numId 2 points at the same w:abstractNum but replaces
    // level 0, so a reader that skips the override would give 720 where 1080 is expected.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\">"
        "<w:lvl w:ilvl=\"0\"><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:pPr><w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\">"
        "<w:pPr><w:ind w:left=\"1080\" w:hanging=\"540\"/></w:pPr></w:lvl></w:lvlOverride></w:num>";
    // The first-line value 100 of the defaults shows through only when no style or level has one:
    // Normal writes none, while Grand's 720 covers it for the chain built on Grand.
    const std::string styles =
        doc_defaults("", "<w:ind w:firstLine=\"100\"/>") + normal() +
        style("Grand", "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>") + style("Base", "<w:basedOn w:val=\"Grand\"/>") +
        style("Child", "<w:basedOn w:val=\"Base\"/>") +
        style("Listed", "<w:basedOn w:val=\"Child\"/><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr>") +
        style("Iso", "<w:pPr><w:ind w:start=\"360\" w:hanging=\"360\"/></w:pPr>");
    auto num_pr = [](const char* id, const char* ilvl = nullptr) {
        std::string out = "<w:numPr>";
        // Without w:ilvl the paragraph is expected at level 0, as the first numbering case shows.
        if (ilvl) out += std::string("<w:ilvl w:val=\"") + ilvl + "\"/>";
        return out + "<w:numId w:val=\"" + id + "\"/></w:numPr>";
    };
    struct Case {
        const char* label;
        std::string ppr;
        // Negative for a hanging indent: w:hanging 360 reads as -360.
        std::optional<docx::Emu> first_line;  // twips
        std::optional<docx::Emu> left;
    };
    // The two indents are settled separately: an own firstLine of 0 replaces the level's -360
    // under Listed, while left still comes from that level as 720. Under numId 0 the level drops
    // out, so Grand's 720 answers for the first line and nothing for left. numId 9 is not defined,
    // and the search falls through to the default 100.
    const Case cases[] = {
        {"base style two levels up", pstyle("Child"), 720, nullopt},
        {"only in the document defaults", "", 100, nullopt},
        {"numbering level of the paragraph", num_pr("1"), -360, 720},
        {"numbering level 1", num_pr("1", "1"), -360, 1440},
        {"numbering through the style beats the style chain", pstyle("Listed"), -360, 720},
        {"level override", num_pr("2"), -540, 1080},
        {"own value beats all", pstyle("Listed") + "<w:ind w:firstLine=\"0\"/>", 0, 720},
        {"numId 0 removes the style's numbering", pstyle("Listed") + num_pr("0"), 720, nullopt},
        {"unknown numbering", num_pr("9"), 100, nullopt},
        {"w:start reads as left", pstyle("Iso"), -360, 360},
    };
    testing::DocxBuilder b;
    std::string body;
    for (const Case& c : cases) body += para(run("x"), c.ppr);
    b.body(body).styles(styles).numbering(numbering);
    Doc d(b);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        auto emu = [](std::optional<docx::Emu> twips) -> std::optional<docx::Emu> {
            if (!twips) return nullopt;
            return *twips * TW;
        };
        EXPECT_EQ(effective_first_line_indent(d.para(i)), emu(c.first_line));
        EXPECT_EQ(effective_left_indent(d.para(i)), emu(c.left));
    }
}

// The label Word draws before a list item, as one reading for every caller:
// the level's text, with the level numbers standing for nothing under
// w:numFmt "none"; no label where nothing but blanks would show.
TEST(DrawnListLabel, WhatTheLevelShows) {
    struct Case {
        const char* label;
        const char* num_fmt;
        const char* lvl_text;
        // The level's pattern, not a counted number: "%1." is expected back as "%1.".
        std::optional<std::string> drawn;
    };
    // Under "none" only the placeholder disappears, so "%1." leaves "." and "Step %1" leaves "Step
    // " with its trailing blank. Nothing remains of a bare "%1", which gives no label.
    const Case cases[] = {
        {"a number", "decimal", "%1.", "%1."},
        {"a bullet", "bullet", "\u2022", "\u2022"},
        {"a bracketed number", "decimal", "[%1]", "[%1]"},
        {"numbers switched off", "none", "%1.", "."},
        {"numbers switched off, text kept", "none", "Step %1", "Step "},
        {"nothing but the number, switched off", "none", "%1", nullopt},
        {"an empty level text", "decimal", "", nullopt},
        {"a blank level text", "bullet", " ", nullopt},
    };
    std::string numbering, body;
    // Ids start at 1, because numId 0 means no numbering; case i uses i + 1.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = std::to_string(i + 1);
        numbering += "<w:abstractNum w:abstractNumId=\"" + id + "\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"" +
                     cases[i].num_fmt + "\"/><w:lvlText w:val=\"" + cases[i].lvl_text + "\"/></w:lvl></w:abstractNum>";
        body += para(run("x"), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + id + "\"/></w:numPr>");
    }
    // A second loop, because the numbering part lists every w:abstractNum ahead of the first
    // w:num.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        numbering += "<w:num w:numId=\"" + std::to_string(i + 1) + "\"><w:abstractNumId w:val=\"" +
                     std::to_string(i + 1) + "\"/></w:num>";
    // Two paragraphs past the cases, one with numId 0 and one without w:numPr, which must draw no
    // label.
    body += para(run("x"), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>") + para(run("x"));
    testing::DocxBuilder b;
    b.body(body).styles(normal()).numbering(numbering);
    Doc d(b);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(drawn_list_label(d.para(i)), cases[i].drawn);
        EXPECT_EQ(draws_list_label(d.para(i)), cases[i].drawn.has_value());
    }
    for (std::size_t i : {std::size(cases), std::size(cases) + 1}) EXPECT_FALSE(draws_list_label(d.para(i)));
}

TEST(EffectiveIndents, NothingWrittenIsAbsentAndAnUnreadableOwnValueRaises) {
    Doc d(para(run("x")) + para(run("y"), "<w:ind w:firstLine=\"abc\"/>") +
              para(run("z"), pstyle("Bad")),
          normal() + style("Bad", "<w:pPr><w:ind w:firstLine=\"abc\" w:left=\"x\"/></w:pPr>"));
    EXPECT_EQ(effective_first_line_indent(d.para(0)), nullopt);
    EXPECT_EQ(effective_left_indent(d.para(0)), nullopt);
    EXPECT_FALSE(numbering_level(d.para(0)));
    EXPECT_THROW(effective_first_line_indent(d.para(1)), docx::ReadError);
    // An unreadable value in a style counts as not written.
    EXPECT_EQ(effective_first_line_indent(d.para(2)), nullopt);
}

// What a paragraph shows from its style chain is remembered per style; after
// every edit (of the paragraph, of a style, of the sheet, of the numbering)
// each answer must equal that of the same document opened afresh.
TEST(StyleChainMemo, AnswersFollowEditsOfTheParagraphTheStyleSheetAndTheNumbering) {
    // One snapshot of the remembered answers; the defaulted == compares all members, so a stale
    // value in a field that a step did not aim at still fails.
    struct Reading {
        std::optional<docx::Emu> first_line, left;
        SpacingPair spacing;
        std::optional<double> line;
        std::optional<std::string> style;
        bool operator==(const Reading&) const = default;
    };
    auto read = [](const docx::Paragraph& p) {
        return Reading{effective_first_line_indent(p), effective_left_indent(p), spacing_pair_of_para(p),
                       line_spacing_of_para(p), p.style() ? p.style()->style_id() : nullopt};
    };
    // Reads the live document before saving it, then a reopened copy that has no earlier answers
    // to reuse. The live reading is returned because equality alone would also pass if both were
    // wrong in the same way, so callers can pin it to numbers.
    auto expect_fresh = [&](Doc& d, const char* label) {
        SCOPED_TRACE(label);
        const Reading now = read(d.para());
        const docx::Document reopened = docx::Document::open_bytes(d.doc().save_bytes());
        EXPECT_EQ(now, read(reopened.paragraphs().at(0)));
        return now;
    };
    // The first-line indent comes from Base's 720 and left from numbering level 0, which writes no
    // first line. The style chain and the numbering part thus both feed the reading, and either
    // could go stale. The run's size of 24 half-points, or 12 pt, matters for the spacing in lines
    // further down.
    testing::DocxBuilder b;
    b.body(para(run("Text", "<w:sz w:val=\"24\"/>"), pstyle("Child")) + para(run("Other"), pstyle("Child")))
        .styles(normal() +
                style("Base", "<w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:spacing w:after=\"240\" "
                              "w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr>") +
                style("Child", "<w:basedOn w:val=\"Base\"/>"))
        .numbering("<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:pPr><w:ind w:left=\"720\"/>"
                   "</w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
    Doc d(b);
    const Reading first = expect_fresh(d, "as opened");
    EXPECT_EQ(first.first_line, 720 * TW);
    EXPECT_EQ(first.left, 720 * TW);
    // 240 twips at 20 to the point make 12.0; the line value below is 480 in 240ths of a line, or
    // 2.0.
    EXPECT_EQ(first.spacing.after, 12.0);
    EXPECT_EQ(first.line, 2.0);

    // An edit of the body elsewhere keeps the answers; one of the paragraph's
    // own format wins over the chain.
    d.para(1).get_or_add_ppr().get_or_add(docx::w("jc"), docx::order::ppr()).set_attr(docx::w("val"), "center");
    EXPECT_EQ(expect_fresh(d, "another paragraph edited"), first);
    // Zero is a written value, not a removal, so it must hide the chain's 720.
    d.para().format().set_first_line_indent(0);
    EXPECT_EQ(expect_fresh(d, "own indent").first_line, 0);
    // Takes the own indent off again; left in place it would mask the chain's first-line edits
    // that follow.
    d.para().format().set_first_line_indent(std::nullopt);

    // A style of the chain edited.
    docx::Styles styles = d.doc().styles();
    // The handle reaches into the live sheet, and the edits below go straight to its attributes,
    // with no call that tells the formatting code about them.
    docx::Element base = styles.by_id("Base")->element();
    base.child(docx::w("pPr")).child(docx::w("ind")).set_attr(docx::w("firstLine"), "360");
    base.child(docx::w("pPr")).child(docx::w("spacing")).set_attr(docx::w("after"), "120");
    base.child(docx::w("pPr")).child(docx::w("spacing")).set_attr(docx::w("line"), "360");
    const Reading edited = expect_fresh(d, "base style edited");
    EXPECT_EQ(edited.first_line, 360 * TW);
    EXPECT_EQ(edited.spacing.after, 6.0);
    EXPECT_EQ(edited.line, 1.5);

    // A value in lines depends on the paragraph's text size.
    base.child(docx::w("pPr")).child(docx::w("spacing")).set_attr(docx::w("afterLines"), "100");
    expect_fresh(d, "space after in lines");

    // A style added to the sheet and named by the paragraph.
    docx::Element added = styles.root().append_new(docx::w("style"));
    added.set_attr(docx::w("type"), "paragraph");
    added.set_attr(docx::w("styleId"), "Quote");
    added.get_or_add(docx::w("pPr"), docx::order::style())
        .get_or_add(docx::w("ind"), docx::order::ppr())
        .set_attr(docx::w("firstLine"), "1440");
    d.para().ppr().child(docx::w("pStyle")).set_attr(docx::w("val"), "Quote");
    const Reading quoted = expect_fresh(d, "another style named");
    EXPECT_EQ(quoted.style, "Quote");
    EXPECT_EQ(quoted.first_line, 1440 * TW);
    // Quote has no base and no numbering, so the 720 from the level must vanish with the old
    // style.
    EXPECT_EQ(quoted.left, nullopt);

    // Back to the numbered chain, then the numbering level edited.
    d.para().ppr().child(docx::w("pStyle")).set_attr(docx::w("val"), "Child");
    // The numbering lives in a part of its own: neither the style sheet nor the paragraph holds
    // the new 1080, and an answer tied to those two alone would still say 720.
    docx::Element numbering =
        d.doc().package().find_related(d.doc().main_part(), docx::reltype::numbering).part->root();
    numbering.child(docx::w("abstractNum")).child(docx::w("lvl")).child(docx::w("pPr")).child(docx::w("ind"))
        .set_attr(docx::w("left"), "1080");
    EXPECT_EQ(expect_fresh(d, "numbering edited").left, 1080 * TW);
}

}  // namespace
}  // namespace mq::engine::formatting
