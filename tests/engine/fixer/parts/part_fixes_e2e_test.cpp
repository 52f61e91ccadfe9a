// Whole fixes of small papers: headings recognised four ways and formatted
// by the APA, MLA and IEEE level rules, the title page of each style guide
// and the MLA title block. For each paper the copy keeps every character
// (a run-in level's heading on its own line gains no end mark), a check of the copy passes the
// findings the fix was for, and a second fix writes nothing.
#include <gtest/gtest.h>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/formatting/effective.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/lookup.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using test::named_style;
using test::para;
using test::pstyle;
using test::run;

std::string styles() {
    std::string s = test::normal() + named_style("Title", "Title");
    for (int i = 1; i <= 5; ++i)
        s += named_style("H" + std::to_string(i), "heading " + std::to_string(i));
    return s;
}

std::string h(int level, const std::string& text) { return para(run(text), pstyle("H" + std::to_string(level))); }
std::string body(const std::string& text = "This is a sentence of body text in the paper.") { return para(run(text)); }

// A target of the style guide with its heading rules given level by level,
// as a school template or a questionnaire gives them.
TargetProfile target_with_rules(const std::string& key) {
    TargetProfile t = target_from_spec(key);
    for (const auto& [level, rule] : specs::get_spec(key).heading_formats)
        t.heading_formats[level] = *specs::to_dict(rule).as_map();
    if (!t.heading_levels) t.heading_levels = static_cast<std::int64_t>(t.heading_formats.size());
    return t;
}

std::vector<std::string> texts_of(const std::string& path) {
    std::vector<std::string> out;
    const docx::Document doc = docx::Document::open(path);
    for (const docx::Paragraph& p : doc.paragraphs()) out.push_back(p.text());
    return out;
}

bool is_part_finding(const Finding& f) {
    return f.dimension == "heading" || f.dimension == "title_page" || f.dimension.rfind("mla_title", 0) == 0;
}

struct Paper {
    const char* name;
    TargetProfile target;
    std::string body;
    std::string run_in;  // a run-in level's heading standing on its own line
};

void fix_and_recheck(const Paper& p) {
    SCOPED_TRACE(p.name);
    const std::string in = testing::temp_path("paper.docx");
    testing::DocxBuilder().body(p.body).styles(styles()).write(in);
    const std::string first = dirname(in) + "/first.docx";
    const std::string second = dirname(in) + "/second.docx";

    bool something_to_fix = false;
    for (const Finding& f : run_check(in, p.target).findings) {
        if (is_part_finding(f) && f.fix && f.severity != Severity::pass) something_to_fix = true;
    }
    EXPECT_TRUE(something_to_fix) << "the paper must give the fix work";

    const mq::Map summary = fix_docx(in, first, p.target);
    EXPECT_TRUE(summary.find("comments_added")->as_int().value_or(0) > 0 ||
                !summary.find("applied")->as_map()->empty())
        << "the first fix changes the copy";
    // Every heading keeps its words: no end mark is added to one on its own line.
    EXPECT_EQ(texts_of(first), texts_of(in));

    for (const Finding& f : run_check(first, p.target).findings)
        if (is_part_finding(f) && f.message.find("heading format") != std::string::npos) {
            EXPECT_EQ(f.severity, Severity::pass) << f.message << ": " << f.expected << " / " << f.actual;
        } else if (is_part_finding(f) && f.fix && f.dimension != "heading") {
            EXPECT_EQ(f.severity, Severity::pass) << f.message << ": " << f.expected << " / " << f.actual;
        }

    const mq::Map again = fix_docx(first, second, p.target);
    EXPECT_EQ(again.find("headings_formatted")->as_int(), 0);
    EXPECT_EQ(again.find("title_page_formatted")->as_int(), 0);
    EXPECT_EQ(again.find("comments_added")->as_int(), 0);
    EXPECT_TRUE(again.find("applied")->as_map()->empty()) << again.find("applied")->repr();
    EXPECT_EQ(texts_of(second), texts_of(first));
}

const std::string APA_TITLE_PAGE = para(run("Effects of Sleep on Memory")) + para(run("Jane Doe")) +
                                   para(run("University of Somewhere")) + para(run("Abstract")) +
                                   body("This study looks at sleep and memory in students.");

TEST(PartFixesEndToEnd, HeadingsAndTitlePagesOfEachStyleGuide) {
    const std::string apa_levels = APA_TITLE_PAGE + h(1, "Introduction") + body() + h(2, "Background") + body() +
                                   h(3, "Prior Studies") + body() + h(4, "Run-in Heading") + body() +
                                   h(5, "Another Run-in.") + body();
    const std::string split = para("<w:bookmarkStart w:id=\"7\" w:name=\"_Toc4711\"/>" + run("Intro", "<w:i/>") +
                                       run("duction") + "<w:bookmarkEnd w:id=\"7\"/>" +
                                       "<w:fldSimple w:instr=\" SEQ Heading \"><w:r><w:t>1</w:t></w:r></w:fldSimple>",
                                   pstyle("H1"));
    const std::string ieee = para(run("A Study of Sensors")) + para(run("Jane Doe")) + para(run("Dept. of Things")) +
                             para(run("Abstract\u2014We look at sensors.")) + h(1, "Introduction") + body() +
                             h(2, "Related work") + body();
    const std::string mla = para(run("Reading Old Poems", "<w:b/><w:i/>"), "<w:jc w:val=\"center\"/>") + body() +
                            h(1, "First Part") + body() + h(2, "A Smaller Part") + body();

    const Paper papers[] = {
        {"APA levels 1-5 and the APA title page", target_with_rules("APA-Student"), apa_levels, "Run-in Heading"},
        {"a heading split across runs with a hidden bookmark and a field", target_with_rules("APA-Student"),
         APA_TITLE_PAGE + split + body(), {}},
        {"IEEE rules: numbering named, not written", target_with_rules("IEEE-Conference"), ieee, {}},
        {"the MLA title block", target_with_rules("MLA"), mla, {}},
    };
    for (const Paper& p : papers) fix_and_recheck(p);
}

TEST(PartFixesEndToEnd, HeadingsRecognisedFourWays) {
    TargetProfile t = target_with_rules("APA-Student");
    const std::string pseudo = para(run("Hand-made Heading", "<w:b/><w:sz w:val=\"24\"/>"));
    const Paper papers[] = {
        {"by style", t, body() + h(1, "Introduction") + body() + h(2, "Method") + body(), {}},
        {"by outline level", t,
         body() + para(run("Introduction"), "<w:outlineLvl w:val=\"0\"/>") + body() +
             para(run("Method"), "<w:outlineLvl w:val=\"1\"/>") + body(),
         {}},
        {"pseudo bold line", t, body() + pseudo + body() + pseudo + body(), {}},
        {"numbered section line", t,
         body() + para(run("1. Introduction")) + body() + para(run("2. Method")) + body(), {}},
    };
    for (const Paper& p : papers) fix_and_recheck(p);
}

// An APA student title page with no abstract (student papers have none),
// ended by a page break: the body writers leave its centred lines as they
// are, while the justified body is set flush left with its indent.
TEST(PartFixesEndToEnd, StudentTitlePageWithoutAnAbstractKeepsItsCentring) {
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::vector<std::string> lines = {"Effects of Sleep on Memory", "Jane Doe", "Department of Psychology, State University",
                                            "PSY 101: Introduction to Psychology", "Dr. Ann Smith", "December 2022"};
    std::string paper;
    for (const std::string& line : lines) paper += para(run(line), centre);
    paper += para("<w:r><w:br w:type=\"page\"/></w:r>");
    for (int k = 0; k < 3; ++k)
        paper += para(run("Sleep helps memory in ways that this paper sets out to show, one study at a time."),
                      "<w:jc w:val=\"both\"/>");
    const std::string in = testing::temp_path("student.docx");
    testing::DocxBuilder().body(paper).styles(styles()).write(in);
    const std::string out = dirname(in) + "/student-fixed.docx";
    fix_docx(in, out, target_from_spec("APA-Student"));

    const docx::Document fixed = docx::Document::open(out);
    const std::vector<docx::Paragraph> paras = fixed.paragraphs();
    ASSERT_EQ(paras.size(), lines.size() + 4);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(paras[i].format().alignment(), docx::Align::Center);
        EXPECT_FALSE(paras[i].format().first_line_indent().value_or(0) > 0);
    }
    EXPECT_EQ(paras.back().format().alignment(), docx::Align::Left);  // the body was fixed
}

// References and Acknowledgment in a heading style are no level of the
// paper's: they do not count as a fifth level, and the fix sets them by the
// guide's rule for such a heading (never a run-in level's end mark), whether
// or not any level is at fault. An ordinary fifth-level heading stays one.
TEST(PartFixesEndToEnd, SectionHeadingsInARunInLevelTakeTheGuidesRule) {
    const std::string left_bold = "<w:pPr><w:outlineLvl w:val=\"4\"/></w:pPr><w:rPr><w:b/><w:i/></w:rPr>";
    const std::string st = test::normal() +
                           named_style("H1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
                           named_style("H5", "heading 5", left_bold);
    struct Case {
        const char* guide;
        std::string paper;
        bool bold, small_caps;
    };
    const Case cases[] = {
        {"IEEE-Conference",
         h(1, "Introduction") + body() + h(5, "Acknowledgment") + body() + h(5, "References") +
             body("[1] A. Lee, Title, 2020."),
         false, true},
        {"APA-Student", h(1, "Introduction") + body() + h(5, "Acknowledgments") + body(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        const TargetProfile target = target_from_spec(c.guide);
        const std::string in = testing::temp_path("sections.docx");
        testing::DocxBuilder().body(c.paper).styles(st).write(in);
        const CheckResult before = run_check(in, target);
        EXPECT_EQ(before.profile.heading_levels_used, 1);
        bool reported = false;
        for (const Finding& f : before.findings)
            if (f.message == "Section heading format")
                reported = f.severity != Severity::pass && f.fix.has_value();
        EXPECT_TRUE(reported);

        const std::string first = dirname(in) + "/first.docx";
        fix_docx(in, first, target);
        const docx::Document doc = docx::Document::open(first);
        for (const docx::Paragraph& p : doc.paragraphs()) {
            if (p.text() != "References" && p.text().rfind("Acknowledgment", 0) != 0) continue;
            SCOPED_TRACE(p.text());
            EXPECT_EQ(p.format().alignment(), docx::Align::Center);
            for (const docx::Run& r : p.runs()) {
                if (r.text().empty()) continue;
                EXPECT_EQ(r.font().bold(), c.bold);
                EXPECT_EQ(r.font().italic(), false);
                if (c.small_caps) {
                    EXPECT_EQ(r.font().small_caps(), true);
                }
            }
        }
        EXPECT_EQ(texts_of(first), texts_of(in)) << "no end mark on a section heading";
        for (const Finding& f : run_check(first, target).findings)
            EXPECT_NE(f.message, "Section heading format") << f.expected << " / " << f.actual;
        const mq::Map again = fix_docx(first, dirname(in) + "/second.docx", target);
        EXPECT_EQ(again.find("headings_formatted")->as_int(), 0);
    }

    const std::string in = testing::temp_path("apa5.docx");
    testing::DocxBuilder()
        .body(h(1, "Introduction") + body() + h(5, "Coping Strategies") + body() + h(5, "References") +
              body())
        .styles(st)
        .write(in);
    EXPECT_EQ(run_check(in, target_from_spec("APA-Student")).profile.heading_levels_used, 5);
}

// An APA level-4 heading (run in) standing in a paragraph of its own keeps
// its text: the writer sets its look and adds no end mark, a note callout
// closing it stays where it was; its comment says the text should follow on
// the same line; the check notes the callout; a second fix writes nothing.
TEST(PartFixesEndToEnd, RunInHeadingOnItsOwnLineKeepsItsText) {
    const std::string note = "<w:footnoteReference w:id=\"1\"/>";
    const std::string note_run = "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>" + note + "</w:r>";
    struct Case {
        const char* name;
        std::string heading;
        std::string want_text;
        bool callout;
    };
    const Case cases[] = {
        {"plain", h(4, "Coping Strategies"), "Coping Strategies", false},
        {"callout in a run of its own", para(run("Coping Strategies") + note_run, pstyle("H4")), "Coping Strategies",
         true},
        {"callout in the heading's run", para("<w:r><w:t>Coping Strategies</w:t>" + note + "</w:r>", pstyle("H4")),
         "Coping Strategies", true},
        {"question", h(4, "Why Sleep?"), "Why Sleep?", false},
    };
    const TargetProfile target = target_with_rules("APA-Student");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = testing::temp_path("runin.docx");
        testing::DocxBuilder()
            .body(h(1, "Introduction") + body() + h(2, "Method") + body() + h(3, "Participants") + body() +
                  c.heading + body())
            .styles(styles())
            .footnotes("<w:footnote w:id=\"1\"><w:p><w:r><w:t>A note.</w:t></w:r></w:p></w:footnote>")
            .write(in);
        bool noted = false;
        for (const Finding& f : run_check(in, target).findings)
            if (f.message == "Footnote callout in a heading") noted = f.severity == Severity::info;
        EXPECT_EQ(noted, c.callout);

        const std::string first = dirname(in) + "/first.docx";
        fix_docx(in, first, target);
        docx::Document doc = docx::Document::open(first);
        const docx::Paragraph heading = doc.paragraphs().at(6);
        EXPECT_EQ(heading.text(), c.want_text);
        EXPECT_EQ(heading.element().descendants(docx::w("footnoteReference")).size(), c.callout ? 1u : 0u);
        const docx::Part* comments = doc.package().part("/word/comments.xml");
        ASSERT_TRUE(comments);
        const std::string said = comments->bytes();
        EXPECT_NE(said.find("Level 4 heading"), std::string::npos);
        EXPECT_EQ(said.find("end mark"), std::string::npos);
        EXPECT_NE(said.find("should start on the same line"), std::string::npos);

        const mq::Map again = fix_docx(first, dirname(in) + "/second.docx", target);
        EXPECT_EQ(again.find("headings_formatted")->as_int(), 0);
        EXPECT_EQ(again.find("comments_added")->as_int(), 0);
        EXPECT_EQ(texts_of(dirname(in) + "/second.docx"), texts_of(first));
    }
}

// A footnote or endnote callout in a heading keeps its own look: the
// heading's bold and the other run properties of its level reach the
// heading's words only, so the callout stays a plain superscript number.
TEST(PartFixesEndToEnd, ANoteCalloutInAHeadingKeepsItsOwnLook) {
    const std::string callout_rpr = "<w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr>";
    struct Case {
        const char* name;
        int level;
        std::string reference;
    };
    const Case cases[] = {
        {"footnote in a level-1 heading", 1, "<w:footnoteReference w:id=\"1\"/>"},
        {"endnote in a level-2 heading", 2, "<w:endnoteReference w:id=\"1\"/>"},
    };
    const TargetProfile target = target_with_rules("APA-Student");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string heading =
            para(run("Sleep and Memory") + "<w:r>" + callout_rpr + c.reference + "</w:r>",
                 pstyle("H" + std::to_string(c.level)));
        const std::string in = testing::temp_path("callout.docx");
        testing::DocxBuilder()
            .body(h(1, "Introduction") + body() + (c.level == 2 ? h(1, "Method") + body() : std::string()) + heading +
                  body())
            .styles(styles() + "<w:style w:type=\"character\" w:styleId=\"FootnoteReference\"><w:name "
                               "w:val=\"footnote reference\"/><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
                               "</w:style>")
            .footnotes("<w:footnote w:id=\"1\"><w:p><w:r><w:t>A note.</w:t></w:r></w:p></w:footnote>")
            .endnotes("<w:endnote w:id=\"1\"><w:p><w:r><w:t>A note.</w:t></w:r></w:p></w:endnote>")
            .write(in);
        const std::string first = dirname(in) + "/first.docx";
        fix_docx(in, first, target);
        const docx::Document doc = docx::Document::open(first);
        const docx::Paragraph fixed = doc.paragraphs().at(c.level == 2 ? 4 : 2);
        const std::vector<docx::Run> runs = fixed.runs();
        ASSERT_GE(runs.size(), 2u) << test::xml(fixed.element());  // and the comment mark
        EXPECT_EQ(runs[0].font().bold(), true) << test::xml(fixed.element());
        EXPECT_EQ(test::xml(runs[1].rpr()), callout_rpr) << test::xml(fixed.element());

        const mq::Map again = fix_docx(first, dirname(in) + "/second.docx", target);
        EXPECT_EQ(again.find("headings_formatted")->as_int(), 0);
    }
}

// Four part headings drawn alike, centred and bold, two of them with an
// outline level of 3 of their own, are one level to the check and the fix:
// all four take that level's format, drawn flush left though the
// document's default indents every first line; a check of the copy passes
// the level and a second fix writes nothing.
TEST(PartFixesEndToEnd, HeadingsDrawnAlikeTakeOneFormat) {
    const std::string defaults =
        "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"480\" w:lineRule=\"auto\"/>"
        "<w:ind w:firstLine=\"720\"/></w:pPr></w:pPrDefault></w:docDefaults>";
    std::string paper = para(run("Effects of Sleep on Memory", "<w:b/>"), "<w:jc w:val=\"center\"/>") + body();
    for (int n = 1; n <= 4; ++n) {
        std::string ppr = "<w:ind w:firstLine=\"0\"/><w:jc w:val=\"center\"/>";
        if (n % 2 == 0) ppr += "<w:outlineLvl w:val=\"2\"/>";
        paper += para(run("Part " + std::to_string(n) + ": Sleep and Memory", "<w:b/>"), ppr) + body() + body();
    }
    const std::string in = testing::temp_path("parts.docx");
    testing::DocxBuilder().body(paper).styles(defaults + test::normal()).write(in);
    const TargetProfile target = target_from_spec("APA-Student");
    auto level_3_finding = [&](const std::string& path) {
        for (const Finding& f : run_check(path, target).findings)
            if (f.message == "Level 3 heading format") return f;
        return Finding{};
    };
    EXPECT_EQ(level_3_finding(in).severity, Severity::warn);

    const std::string first = dirname(in) + "/first.docx";
    fix_docx(in, first, target);
    const docx::Document doc = docx::Document::open(first);
    int parts = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (p.text().rfind("Part ", 0) != 0) continue;
        SCOPED_TRACE(p.text());
        ++parts;
        EXPECT_EQ(formatting::effective_alignment(p), docx::Align::Left);
        EXPECT_EQ(formatting::effective_first_line_indent(p).value_or(0), 0);
        EXPECT_EQ(p.runs().at(0).font().italic(), true);
        EXPECT_EQ(p.runs().at(0).font().bold(), true);
    }
    EXPECT_EQ(parts, 4);
    const Finding again = level_3_finding(first);
    EXPECT_EQ(again.severity, Severity::pass) << again.expected << " / " << again.actual;

    const mq::Map second = fix_docx(first, dirname(in) + "/second.docx", target);
    EXPECT_EQ(second.find("headings_formatted")->as_int(), 0);
    EXPECT_EQ(second.find("comments_added")->as_int(), 0);
    EXPECT_TRUE(second.find("applied")->as_map()->empty()) << second.find("applied")->repr();
}

}  // namespace
}  // namespace mq::engine::fixer
