/*
 * Tests the writer that puts a paper's running head and page number into its headers, using small
 * documents assembled with DocxBuilder. running_head_to_write reports the text that would go in,
 * while apply_running_head writes it and returns the text with its kind; when there is nothing to
 * write, the first gives an empty string and the second an empty result. The preview is therefore
 * asked before the write, because once the head stands it answers empty. Results are read back
 * through doc.sections(), either as shape_of strings for the order of text and fields or as
 * serialized XML where a header must stay unchanged.
 */
#include "engine/fixer/writers/running_head.h"
#include "engine/fixer/writers/header_paragraphs.h"

#include <gtest/gtest.h>

#include "docx/qname.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/specs/lookup.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;
using docx::HeaderFooterType;
using docx::w;

// The APA tests expect this title in capitals, so changing it means changing the literals they
// compare with, including the "COASTAL" and "CH" searches further down.
const std::string TITLE = "Coastal Communities and Climate";

// Builds the least a target needs here: the style key and, unless with_font is false, a font and
// size. An empty key stands for a target with no style chosen.
TargetProfile target_for(std::optional<std::string> key, bool with_font = true) {
    TargetProfile t;
    t.spec_key = std::move(key);
    if (with_font) {
        t.page["font_family"] = Value(std::string("Times New Roman"));
        // Points here, but the document stores half-points, so 12.0 is expected back as "24" in
        // w:sz.
        t.page["font_size_pt"] = Value(12.0);
    }
    return t;
}

// A title-page paper whose body ends with `sect_children`.
std::string paper_body(const std::string& sect = sect_pr()) {
    // Both kinds of head come from these lines: APA takes the title in capitals, MLA takes "Hart"
    // from the author line "Lena Hart".
    return para(TITLE, CENTRED) + para("Lena Hart", CENTRED) + para("Abstract", CENTRED) + para("Text.") + sect;
}

// Serializes the whole header, so that comparing two results catches a change in properties or
// structure as well as in text.
std::string header_xml(const docx::HeaderFooter& part) { return docx::serialize_element(part.root()); }

TEST(RunningHead, ApaLineWithTitleTabAndPage) {
    auto doc = open(testing::DocxBuilder().body(paper_body()));
    // What the preview is told matches what the writer then writes.
    EXPECT_EQ(running_head_to_write(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")),
              "COASTAL COMMUNITIES AND CLIMATE");
    const auto result = apply_running_head(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (RunningHeadResult{"COASTAL COMMUNITIES AND CLIMATE", "apa"}));

    const docx::HeaderFooter header = doc.sections().at(0).header();
    ASSERT_TRUE(header);
    // at(0) throws if the header has no paragraph, which fails the test instead of reading past
    // the end.
    const docx::Paragraph p = locators::part_paragraphs(header).at(0);
    // One paragraph carries it all: the title, a tab, then the page field. Left alignment puts the
    // title at the left margin, and the tab carries the number to the right stop.
    EXPECT_EQ(shape_of(p.element()), "'COASTAL COMMUNITIES AND CLIMATE\t' FIELD");
    EXPECT_EQ(p.ppr().child(w("jc")).attr(w("val")), "left");
    // The header style's centre stop is cleared, or the number would stop
    // mid-line; its right stop is the text width and stays the one stop.
    const auto tabs = p.format().tab_stops();
    // An assertion rather than an expectation, because the lines below index both stops.
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].alignment, "clear");
    EXPECT_EQ(tabs[0].element.attr(w("pos")), "4680");
    EXPECT_EQ(tabs[1].alignment, "right");
    EXPECT_EQ(tabs[1].element.attr(w("pos")), "9360");
    // The loop covers the field's runs as well as the title's, so the page number must have the
    // same font and size as the words beside it.
    for (const docx::Run& r : p.runs()) {
        EXPECT_EQ(r.rpr().child(w("rFonts")).attr(w("eastAsia")), "Times New Roman");
        EXPECT_EQ(r.rpr().child(w("sz")).attr(w("val")), "24");
        EXPECT_FALSE(r.rpr().child(w("b")));
    }

    // A second fix finds the header written and changes nothing.
    const std::string before = header_xml(header);
    EXPECT_EQ(running_head_to_write(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")), "");
    EXPECT_FALSE(apply_running_head(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")));
    EXPECT_EQ(header_xml(header), before);
}

// A binding gutter beside the left margin narrows the header as it does the
// text: the number's stop stands at the text's right edge, not past it by
// the gutter; a gutter kept above the top margin takes nothing.
TEST(RunningHead, TheNumbersStopLeavesRoomForTheGutter) {
    std::string sect = sect_pr();
    const std::string none = "w:gutter=\"0\"";
    // Relies on sect_pr() writing exactly this attribute: if the text were not found, replace
    // would throw std::out_of_range.
    sect.replace(sect.find(none), none.size(), "w:gutter=\"284\"");
    for (const bool on_top : {false, true}) {
        // Opened afresh for both settings, since a document that already has its head would not be
        // written again.
        auto doc = open(testing::DocxBuilder().body(paper_body(sect)));
        if (on_top) doc.get_or_add_settings_root().append_new(w("gutterAtTop"));
        ASSERT_TRUE(apply_running_head(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")));
        const docx::Paragraph p = locators::part_paragraphs(doc.sections().at(0).header()).at(0);
        std::vector<std::string> right;
        for (const auto& tab : p.format().tab_stops())
            if (tab.alignment == "right") right.push_back(tab.element.attr(w("pos")).value_or(""));
        // Comparing the whole list also proves there is exactly one right stop. With the gutter at
        // the side the stop is 9360 - 284 = 9076; with the gutter on top it stays at 9360.
        EXPECT_EQ(right, std::vector<std::string>{on_top ? "9360" : "9076"}) << on_top;
    }
}

TEST(RunningHead, MlaSurnameFlushRightWithoutTab) {
    auto doc = open(testing::DocxBuilder().body(paper_body()));
    const auto result = apply_running_head(doc, target_for("MLA", false), specs::get_spec("MLA"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (RunningHeadResult{"Hart", "mla"}));
    const docx::Paragraph p = locators::part_paragraphs(doc.sections().at(0).header()).at(0);
    // A space, not a tab, parts surname and number: the paragraph is right-aligned, so both move
    // to the margin together and no stop is needed.
    EXPECT_EQ(shape_of(p.element()), "'Hart ' FIELD");
    EXPECT_EQ(p.ppr().child(w("jc")).attr(w("val")), "right");
    EXPECT_TRUE(p.format().tab_stops().empty());
    for (const docx::Run& r : p.runs()) EXPECT_FALSE(r.rpr());  // no font or size in the target
}

TEST(RunningHead, WritesNothingWithoutABaselineGuideOrText) {
    // The key and the spec are set apart so that the first two cases can pair a spec that does
    // have a running head with a key that must block it.
    struct Case {
        const char* name;
        std::optional<std::string> key;
        std::string spec;
        std::string body;
    };
    const Case cases[] = {
        {"no style key", std::nullopt, "APA-Professional", paper_body()},
        {"Other", "Other", "APA-Professional", paper_body()},
        {"APA student has none", "APA-Student", "APA-Student", paper_body()},
        {"IEEE has none", "IEEE-Conference", "IEEE-Conference", paper_body()},
        {"no text at all", "APA-Professional", "APA-Professional", para("") + sect_pr()},
        {"MLA without author line", "MLA", "MLA", para("Just text") + sect_pr()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(c.body));
        EXPECT_EQ(running_head_to_write(doc, target_for(c.key), specs::get_spec(c.spec)), "");
        EXPECT_FALSE(apply_running_head(doc, target_for(c.key), specs::get_spec(c.spec)));
        // Doing nothing also means leaving no empty header behind: the section must not have
        // gained a reference to one.
        EXPECT_TRUE(doc.sections().at(0).element().children(w("headerReference")).empty());
    }
}

TEST(RunningHead, HeadersThatHoldAnythingAreLeftAlone) {
    // Content here is more than visible words. A page count, a logo, a label such as "Page ",
    // another kind of field, a drawing, a text box holding only an empty paragraph, and a table
    // each keep the writer out, even where a page number stands beside them.
    const std::string cases[] = {
        para("My own head"),
        para_xml(complex_field(" PAGE ", "")) + para_xml(simple_field("NUMPAGES", "")),
        para_xml(logo_run()) + para_xml(complex_field(" PAGE ", "")),
        para_xml(run("Page ") + complex_field(" PAGE ", "")),
        para_xml(complex_field(" STYLEREF \"Heading 1\" ", "")),
        para_xml(logo_run()),
        para_xml("<w:r><w:drawing><wp:inline/></w:drawing></w:r>"),
        para_xml("<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + para("") +
                 "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>"),
        "<w:tbl><w:tr><w:tc>" + para("School name") + "</w:tc></w:tr></w:tbl>" + para(""),
    };
    for (const std::string& inner : cases) {
        SCOPED_TRACE(inner);
        testing::DocxBuilder b;
        // header() returns the relationship id, and the section's reference must carry that id for
        // the header to be shown.
        const std::string rid = b.header(inner);
        b.body(paper_body(sect_pr(header_ref(rid))));
        auto doc = open(b);
        const docx::HeaderFooter header = doc.sections().at(0).header();
        const std::string before = header_xml(header);
        EXPECT_EQ(running_head_to_write(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")),
                  "");
        EXPECT_FALSE(apply_running_head(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")));
        EXPECT_EQ(header_xml(header), before);
    }
}

// A header that shows only its page number gets the head in front of it; a
// framed number keeps its frame and the head goes into a paragraph of its
// own. A second run leaves every one of them as it is.
TEST(RunningHead, AHeaderShowingOnlyItsPageNumberGetsTheHead) {
    const std::string frame = "<w:framePr w:wrap=\"around\" w:hAnchor=\"margin\" w:xAlign=\"right\" w:y=\"1\"/>";
    // The shapes list only paragraphs with content, in document order, and jc belongs to the
    // paragraph that received the head, which in the framed case is not the one with the number.
    struct Case {
        const char* name;
        std::string header;
        const char* spec;
        std::vector<std::string> shapes;  // of the header's paragraphs
        const char* jc;                   // of the paragraph holding the head
    };
    // The number already there is kept, with its cached result '1', rather than replaced by a new
    // field. In the first case the old leading tab does not stay in front: the result has a single
    // tab, after the title, and the alignment turns from right to left. The framed case gets no
    // tab, as the number is in another paragraph.
    const Case cases[] = {
        {"APA, lone field in a content control",
         "<w:sdt><w:sdtContent>" + para_xml(run("\t") + complex_field(" PAGE ", "1"), "<w:jc w:val=\"right\"/>") +
             "</w:sdtContent></w:sdt>",
         "APA-Professional", {"'COASTAL COMMUNITIES AND CLIMATE\t' fld fld fld '1' fld"}, "left"},
        {"MLA, lone simple field", para_xml(simple_field(" PAGE ", "1")), "MLA", {"'Hart ' fldSimple"}, "right"},
        {"APA, framed number", para_xml(complex_field(" PAGE ", "1"), frame) + para(""), "APA-Professional",
         {"fld fld fld '1' fld", "'COASTAL COMMUNITIES AND CLIMATE'"}, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string rid = b.header(c.header);
        b.body(paper_body(sect_pr(header_ref(rid))));
        auto doc = open(b);
        EXPECT_NE(running_head_to_write(doc, target_for(c.spec), specs::get_spec(c.spec)), "");
        ASSERT_TRUE(apply_running_head(doc, target_for(c.spec), specs::get_spec(c.spec)));
        const docx::HeaderFooter header = doc.sections().at(0).header();
        std::vector<std::string> shapes;
        std::optional<docx::Paragraph> head;
        for (const docx::Paragraph& p : locators::part_paragraphs(header)) {
            // Skips paragraphs with nothing to show. A simple field is looked for by itself
            // because its content sits inside the w:fldSimple element, not in a run directly under
            // the paragraph.
            if (!p.element().first_child() || (p.runs().empty() && !p.element().child(w("fldSimple")))) continue;
            shapes.push_back(shape_of(p.element()));
            // Finds the paragraph with the head by one capital: C occurs in the APA title and H in
            // "Hart", while a paragraph with only the number "1" has neither.
            if (p.text().find_first_of("CH") != std::string::npos) head = p;
        }
        EXPECT_EQ(shapes, c.shapes);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->ppr().child(w("jc")).attr(w("val")), c.jc);
        // The head must stand outside any frame, or it would be placed where the frame puts the
        // number and not along the header line.
        EXPECT_FALSE(is_framed(*head));
        const std::string once = header_xml(header);
        EXPECT_FALSE(apply_running_head(doc, target_for(c.spec), specs::get_spec(c.spec)));
        EXPECT_EQ(header_xml(header), once);
    }
}

// An empty framed paragraph at the top of a blank header is passed over.
TEST(RunningHead, NeverIntoAFramedParagraph) {
    testing::DocxBuilder b;
    const std::string rid =
        b.header(para("", "<w:framePr w:wrap=\"around\" w:hAnchor=\"page\" w:xAlign=\"right\" w:y=\"1\"/>"));
    b.body(paper_body(sect_pr(header_ref(rid))));
    auto doc = open(b);
    ASSERT_TRUE(apply_running_head(doc, target_for("MLA"), specs::get_spec("MLA")));
    const auto paras = locators::part_paragraphs(doc.sections().at(0).header());
    // The header started with the framed paragraph alone, so the second one was added by the
    // writer to hold the head.
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(paras[0].text(), "");
    EXPECT_EQ(shape_of(paras[1].element()), "'Hart ' FIELD");
}

TEST(RunningHead, BlankHeaderTakesTheHeadInItsFirstParagraph) {
    testing::DocxBuilder b;
    // A tab and a space still count as blank. Both are replaced by the head, while the paragraph's
    // style and the empty paragraph after it remain.
    const std::string rid = b.header(para_xml("<w:r><w:tab/></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r>",
                                              "<w:pStyle w:val=\"Header\"/>") +
                                     para(""));
    b.body(paper_body(sect_pr(header_ref(rid))));
    auto doc = open(b);
    ASSERT_TRUE(apply_running_head(doc, target_for("MLA"), specs::get_spec("MLA")));
    const auto paras = locators::part_paragraphs(doc.sections().at(0).header());
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(shape_of(paras[0].element()), "'Hart ' FIELD");
    EXPECT_EQ(paras[0].style_id(), "Header");
    EXPECT_EQ(shape_of(paras[1].element()), "");
}

// Which headers a two-section paper gets, by section options.
TEST(RunningHead, EveryHeaderWordShowsForTheSection) {
    // first_page_text matters only when title_pg is set, as the first-page header is not built
    // otherwise. An empty settings string leaves the builder's settings alone.
    struct Case {
        const char* name;
        bool second_own;
        bool title_pg;
        std::string first_page_text;
        std::string settings;
        std::vector<std::string> written;  // "section:type" of the headers holding the head
    };
    // The second section never sets titlePg, so "1:first" is never expected. With even pages on,
    // even headers are expected in both sections although the document came with none.
    const Case cases[] = {
        {"second linked", false, false, "", "", {"0:default", "1:default"}},
        {"second own", true, false, "", "", {"0:default", "1:default"}},
        {"title page blank first header", false, true, "", "", {"0:default", "0:first", "1:default"}},
        {"title page text kept", false, true, "Title page header", "", {"0:default", "1:default"}},
        {"even pages on", false, false, "", "<w:evenAndOddHeaders/>", {"0:default", "0:even", "1:default", "1:even"}},
        {"even pages off", false, false, "", "<w:evenAndOddHeaders w:val=\"false\"/>", {"0:default", "1:default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        if (!c.settings.empty()) b.settings(c.settings);
        std::string first_refs = header_ref(b.header(para("")));
        if (c.title_pg) first_refs += header_ref(b.header(para(c.first_page_text)), "first") + "<w:titlePg/>";
        // Without a reference of its own, a section shows the header of the section before it;
        // that is the linked case.
        std::string second_refs = c.second_own ? header_ref(b.header(para(""))) : "";
        // A section's properties sit in the last paragraph of that section, except for the final
        // section, whose properties end the body. Hence the first sect_pr is wrapped in a
        // paragraph and the second is not.
        b.body(para(TITLE, CENTRED) + para("Lena Hart", CENTRED) + para("Abstract", CENTRED) + "<w:p><w:pPr>" +
               sect_pr(first_refs) + "</w:pPr></w:p>" + para("Two") +
               sect_pr(second_refs + "<w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/>"));
        auto doc = open(b);
        EXPECT_NE(running_head_to_write(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")), "");
        ASSERT_TRUE(apply_running_head(doc, target_for("APA-Professional"), specs::get_spec("APA-Professional")));
        std::vector<std::string> written;
        auto sections = doc.sections();
        for (std::size_t i = 0; i < sections.size(); ++i)
            for (auto [type, name] : {std::pair{HeaderFooterType::Default, "default"},
                                      std::pair{HeaderFooterType::First, "first"},
                                      std::pair{HeaderFooterType::Even, "even"}}) {
                // A first-page header is shown only when the section asks for a different first
                // page, so one that is merely present or inherited does not count.
                if (type == HeaderFooterType::First && !sections[i].different_first_page()) continue;
                if (type == HeaderFooterType::Even && c.settings.find("false") != std::string::npos) continue;
                const docx::HeaderFooter h = sections[i].header(type);
                if (!h) continue;
                const auto paras = locators::part_paragraphs(h);
                // A header that kept its own text, such as "Title page header", is left out of the
                // list, which is how that case shows it was not overwritten.
                if (paras.empty() || paras[0].text().find("COASTAL") == std::string::npos) continue;
                written.push_back(std::to_string(i) + ":" + name);
                // Each page's number stops at its own right margin: the
                // landscape section never shows the portrait one's header.
                EXPECT_EQ(paras[0].format().tab_stops().back().element.attr(w("pos")), i == 0 ? "9360" : "12960");
                if (i == 1) {
                    // One header cannot hold two stop positions, so even a linked second section
                    // must end up with a header part separate from the first.
                    EXPECT_NE(h.part(), sections[0].header(type).part());
                }
            }
        EXPECT_EQ(written, c.written);
    }
}

// The head goes on the text past a cover in a section of its own, never
// into the cover's header: the text's section first gets a header of its
// own where it showed the cover's through the link.
TEST(RunningHead, TheCoversOwnSectionKeepsItsHeader) {
    // Both starting points are tried: a blank header that the text's section shares with the
    // cover, and no header at all.
    for (const bool cover_header : {true, false}) {
        SCOPED_TRACE(cover_header ? "header shared through the link" : "no header anywhere");
        testing::DocxBuilder b;
        b.body(covered_paper(cover_header ? header_ref(b.header(para(""))) : "", ""));
        auto doc = open(b);
        const docx::HeaderFooter cover_before = doc.sections().at(0).header();
        // The "(none)" marker lets one comparison cover both cases: an existing header must stay
        // the same, and a missing one must stay missing.
        const std::string before = cover_before ? header_xml(cover_before) : "(none)";
        const TargetProfile target = target_for("APA-Professional");
        const specs::StyleSpec spec = specs::get_spec("APA-Professional");
        ASSERT_TRUE(apply_running_head(doc, target, spec));
        const auto sections = doc.sections();
        const docx::HeaderFooter cover = sections.at(0).header();
        EXPECT_EQ(cover ? header_xml(cover) : "(none)", before);
        const auto paras = locators::part_paragraphs(sections.at(1).header());
        ASSERT_FALSE(paras.empty());
        EXPECT_NE(paras[0].text().find("本科生毕业论文"), std::string::npos);
        // The cover still lacks a head at this point, yet nothing is reported as left to write, so
        // a cover is not counted as unfinished.
        EXPECT_EQ(running_head_to_write(doc, target, spec), "");
        EXPECT_FALSE(apply_running_head(doc, target, spec));
    }
    {
        SCOPED_TRACE("a one-page cover sharing the text's section");
        testing::DocxBuilder b;
        const std::string hid = b.header(para(""));
        // A Chinese thesis cover: the heading, then labels for name, student number and
        // supervisor. The page break after them ends the cover while the section runs on.
        b.body(para("本科生毕业论文", CENTRED) + para("姓    名：") + para("学    号：") + para("导师姓名：") +
               "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" +
               para("Students who read for pleasure at least one hour a week rated their own confidence higher.") +
               sect_pr(header_ref(hid)));
        auto doc = open(b);
        const std::string before = header_xml(doc.sections().at(0).header());
        const TargetProfile target = target_for("APA-Professional");
        const specs::StyleSpec spec = specs::get_spec("APA-Professional");
        ASSERT_TRUE(apply_running_head(doc, target, spec));
        const docx::Section section = doc.sections().at(0);
        // With one section for both, the cover can differ from the text only through a first-page
        // header. The writer turns that option on, gives the first page what the shared header
        // held before, and puts the head in the default header.
        ASSERT_TRUE(section.different_first_page());
        EXPECT_EQ(header_xml(section.header(HeaderFooterType::First)), before);
        EXPECT_NE(header_xml(section.header()), before);
        // The first-page header is blank here and stays so, unlike the blank title-page header in
        // the two-section test, which does receive the head.
        EXPECT_EQ(running_head_to_write(doc, target, spec), "");
    }
}

TEST(RunningHead, KindOtherThanMlaAndMissingMarginsGiveAnApaLineWithoutTab) {
    // The section gives a page size but no margins, so there is no text width to place a right
    // stop by.
    auto doc = open(testing::DocxBuilder().body(paper_body("<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>")));
    specs::StyleSpec spec = specs::get_spec("MLA");
    // The kind is compared with its case: "mla" gives the surname form, whereas "MLA" falls
    // through to the title line. The result hands the kind back as it was given.
    spec.running_head_kind = "MLA";
    const auto result = apply_running_head(doc, target_for("MLA"), spec);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, "MLA");
    EXPECT_EQ(result->running_head, "COASTAL COMMUNITIES AND CLIMATE");
    const docx::Paragraph p = locators::part_paragraphs(doc.sections().at(0).header()).at(0);
    EXPECT_EQ(shape_of(p.element()), "'COASTAL COMMUNITIES AND CLIMATE\t' FIELD");
    // The tab character is still written between title and number; what is absent is a stop set on
    // the paragraph.
    EXPECT_TRUE(p.format().tab_stops().empty());
}

}  // namespace
}  // namespace mq::engine::fixer
