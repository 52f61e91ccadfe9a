/*
 * Builds Word reports, saves them and reads them back to check what a reader of the file would
 * see. The expected paragraphs are derived from the Markdown of the same Report, which holds the
 * two outputs to each other, while bold and italic runs, a bare report and save failures are
 * checked against texts given here. Sample sets pass through build_report and build_docx_report
 * into a temporary file, which small helpers then take apart into comparable paragraphs and runs.
 * The last test passes the saved files to LibreOffice, if it is installed, as an independent
 * reader.
 */
#include "support/programs.h"
#include "engine/report/docx_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "docx/document.h"
#include "docx/package.h"
#include "docx/xml.h"
#include "docx/zip.h"
#include "engine/report/markdown.h"
#include "engine/report/report_sets.h"
#include "engine/report/vocabulary.h"
#include "support/docx_builder.h"

namespace mq::engine::report {
namespace {

namespace fs = std::filesystem;
using sets::ReportSet;

// One body paragraph as a reader of the Word report sees it: the style name
// ("" when the paragraph names none) and the text.
struct WordPara {
    std::string style;
    std::string text;
    friend bool operator==(const WordPara&, const WordPara&) = default;
    // GoogleTest prints mismatches through this operator, so a failed comparison shows style and
    // text instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const WordPara& p) {
        return os << "[" << p.style << "] " << p.text;
    }
};

std::vector<WordPara> word_paragraphs(const docx::Document& doc) {
    std::vector<WordPara> out;
    for (const auto& p : doc.paragraphs()) {
        std::string style;
        // The style is looked up only when the paragraph names one. A style without a name becomes
        // "?", which no expected paragraph uses, so it fails the comparison instead of passing for
        // "no style".
        if (p.style_id()) style = p.style()->name().value_or("?");
        out.push_back({style, p.text()});
    }
    return out;
}

bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// "**label** rest" -> "label rest"; other "**" stay.
std::string without_label_marks(std::string s) {
    if (!starts_with(s, "**")) return s;
    s.erase(0, 2);
    // The opening marks are already gone, so the first pair found is the closing one. If there is
    // none, the rest stays as it is.
    if (auto end = s.find("**"); end != std::string::npos) s.erase(end, 2);
    return s;
}

// The paragraphs the Word report must hold, read off the Markdown report of
// the same record: no empty lines, the line markers gone, bullets that are
// list items in "List Bullet", icons replaced by bracketed tags, and the
// running-head limit left out.
std::vector<WordPara> expected_from_markdown(const std::string& markdown) {
    const std::pair<std::string_view, std::string_view> icons[] = {{"\u2705 ", "[PASS] "},
                                                                   {"\u26a0\ufe0f ", "[WARN] "},
                                                                   {"\u274c ", "[FAIL] "},
                                                                   {"\u2139\ufe0f ", "[INFO] "}};
    std::vector<WordPara> out;
    std::istringstream in(markdown);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (starts_with(line, "# ")) {
            out.push_back({"Title", line.substr(2)});
        } else if (starts_with(line, "## ")) {
            // The order of the two heading tests does not matter: "## x" has a # where "# " needs
            // a space.
            out.push_back({"Heading 1", line.substr(3)});
        } else if (starts_with(line, "> ")) {
            out.push_back({"", line.substr(2)});
        } else if (starts_with(line, "- Document: `")) {
            // The prefix up to and including the backtick is 13 characters, and one more is the
            // closing backtick. For a line of 20 characters such as "- Document: `a.docx`",
            // substr(13, 6) gives a.docx.
            out.push_back({"", "Document: " + line.substr(13, line.size() - 14)});
        } else if (starts_with(line, "- Spec: ") || starts_with(line, "- Summary: ") ||
                   line == "- " + std::string(NO_RESOLUTION)) {
            // These lines are bullets in Markdown but plain paragraphs in Word, so they must be
            // caught before the last branch, which would give them the "List Bullet" style.
            out.push_back({"", line.substr(2)});
        } else if (line == "- " + std::string(RUNNING_HEAD_LIMITATION)) {
            continue;
        } else {
            // Whatever is left is taken for a "- " bullet and loses two characters unchecked. A
            // new kind of line in the Markdown would land here and needs its own branch above.
            std::string item = line.substr(2);
            std::string tag;
            for (const auto& [icon, icon_tag] : icons) {
                if (!starts_with(item, icon)) continue;
                tag = icon_tag;
                // Each icon is listed with its trailing space, and two of them with the variation
                // selector U+FE0F, so size() covers the whole UTF-8 prefix: 4 bytes for the first
                // icon, 7 for the second.
                item = item.substr(icon.size());
            }
            // The icon has to go first, because the label marks are only recognised at the very
            // start. An item "**[heading]** Heading levels **1-2** use" with the pass icon before
            // it becomes "[PASS] [heading] Heading levels **1-2** use".
            out.push_back({"List Bullet", tag + without_label_marks(item)});
        }
    }
    return out;
}

std::string write_report(const ReportSet& s, const std::string& file = "report.docx") {
    // The profile is left empty, so the report rests on the target and the findings of the set.
    const Report rep = build_report(s.docx_path, s.target, DocumentProfile{}, s.findings);
    const std::string path = mq::testing::temp_path(file);
    // An EXPECT is needed in a function that returns a value, since the ASSERT macros leave with a
    // plain return. A wrong result is recorded and the requested path is still returned.
    EXPECT_EQ(build_docx_report(rep, path), path);
    return path;
}

// Binary mode keeps archive and PDF bytes unchanged. A file that cannot be opened gives "", not an
// error, so callers see it as a failed check on the content.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(WordReport, IsAPackageWhosePartsParse) {
    const std::string path = write_report(sets::conflicts_set());
    const auto members = docx::zip::read_archive(file_bytes(path));
    std::vector<std::string> names;
    for (const auto& m : members) {
        names.push_back(m.name);
        // The .rels members are XML as well and are parsed with the rest; members with other
        // endings are only listed by name.
        if (m.name.ends_with(".xml") || m.name.ends_with(".rels")) {
            SCOPED_TRACE(m.name);
            EXPECT_NO_THROW(docx::XmlDocument::parse(m.data, m.name));
        }
    }
    for (const char* required :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

    // The second pass goes through the package reader, which adds what the bare archive does not
    // tell: the content type of each part.
    auto pkg = docx::Package::open(path);
    for (docx::Part* part : pkg.parts()) {
        SCOPED_TRACE(part->name());
        EXPECT_FALSE(part->content_type().empty());
        if (part->is_xml()) {
            EXPECT_NO_THROW(part->root());
        }
    }
}

TEST(WordReport, HoldsTheMarkdownContentInOrder) {
    for (const ReportSet& s : sets::all_sets()) {
        SCOPED_TRACE(s.name);
        const Report rep = build_report(s.docx_path, s.target, DocumentProfile{}, s.findings);
        const std::string path = mq::testing::temp_path(s.name + ".docx");
        build_docx_report(rep, path);
        // Both sides come from the same Report. Comparing whole vectors pins number, order, style
        // and text of the paragraphs at once.
        EXPECT_EQ(word_paragraphs(docx::Document::open(path)), expected_from_markdown(rep.markdown));
    }
}

struct RunLook {
    std::string text;
    bool bold;
    bool italic;
    friend bool operator==(const RunLook&, const RunLook&) = default;
    friend std::ostream& operator<<(std::ostream& os, const RunLook& r) {
        return os << (r.bold ? "<b>" : "") << (r.italic ? "<i>" : "") << r.text;
    }
};

// Bold and italic are optional in a run; a setting without a value counts as false.
std::vector<RunLook> runs_of(const docx::Paragraph& p) {
    std::vector<RunLook> out;
    for (const auto& r : p.runs())
        out.push_back({r.text(), r.font().bold().value_or(false), r.font().italic().value_or(false)});
    return out;
}

// The first body paragraph whose text begins with `prefix`.
docx::Paragraph paragraph_starting(const docx::Document& doc, std::string_view prefix) {
    for (const auto& p : doc.paragraphs())
        if (starts_with(p.text(), prefix)) return p;
    // FAIL() cannot be used in a function with a result, so the failure is recorded and an empty
    // paragraph is returned to let the caller go on.
    ADD_FAILURE() << "no paragraph begins with " << prefix;
    return {};
}

TEST(WordReport, RunsCarryBoldAndItalicWhereTheLayoutSaysSo) {
    const auto doc = docx::Document::open(write_report(sets::severities_set()));
    using R = std::vector<RunLook>;
    // The asterisks in the file name must come through as plain characters in a single run, not as
    // italic marks.
    EXPECT_EQ(runs_of(paragraph_starting(doc, "Document: ")),
              (R{{"Document: C:\\papers\\my_paper *draft*.docx", false, false}}));
    // The space after the colon belongs to the bold run, so the split between label and text is
    // pinned to the character.
    EXPECT_EQ(runs_of(paragraph_starting(doc, "General Spec (")),
              (R{{"General Spec (6 items): ", true, false},
                 {"Top margin, Body font, Body font size, Line spacing, Heading levels, table_gap_pt", false,
                  false}}));
    EXPECT_EQ(runs_of(paragraph_starting(doc, "Note: Page-level")),
              (R{{std::string(GENERAL_SPEC_REMARK), false, true}}));
    EXPECT_EQ(runs_of(paragraph_starting(doc, "The following are out")),
              (R{{std::string(LIMITS_LEAD_IN), false, true}}));
    EXPECT_EQ(runs_of(paragraph_starting(doc, "[FAIL] [font_family]")),
              (R{{"[FAIL] [font_family] ", true, false},
                 {"Body font", false, false},
                 {"  (Expected: Times New Roman | Actual: Arial)", false, false}}));
    // A finding without expected and actual values has two runs; the one before has a third for
    // the bracketed part, which starts with two spaces.
    EXPECT_EQ(runs_of(paragraph_starting(doc, "[INFO] [references]")),
              (R{{"[INFO] [references] ", true, false}, {"Reference list not found", false, false}}));
    // The findings section is the last one.
    EXPECT_EQ(doc.paragraphs().back().text(), "[PASS] [heading] Heading levels **1-2** use Heading styles");

    const auto conflicts = docx::Document::open(write_report(sets::conflicts_set()));
    EXPECT_EQ(runs_of(paragraph_starting(conflicts, "Body font: ")),
              (R{{"Body font: ", true, false},
                 {"Source conflict \u2192 Questionnaire Arial \u2192 School Template Times New Roman", false,
                  false}}));
    EXPECT_EQ(runs_of(paragraph_starting(conflicts, "AI Import (")),
              (R{{"AI Import (1 items): ", true, false}, {"Body alignment", false, false}}));
    EXPECT_EQ(runs_of(paragraph_starting(conflicts, "The following dimensions")),
              (R{{std::string(CONFLICTS_LEAD_IN), false, true}}));
}

TEST(WordReport, ReadsMissingMetaAndSummaryAsEmpty) {
    Report rep;  // no meta, zero counts, nothing else
    const std::string path = mq::testing::temp_path("bare.docx");
    build_docx_report(rep, path);
    const auto paras = word_paragraphs(docx::Document::open(path));
    // An ASSERT, because the lines below index up to paras[5] and would read past the end of a
    // shorter list.
    ASSERT_GE(paras.size(), 6u);
    EXPECT_EQ(paras[1], (WordPara{"", "Document: "}));
    EXPECT_EQ(paras[2], (WordPara{"", "Spec: Other  \u00b7  Source: "}));
    EXPECT_EQ(paras[3], (WordPara{"", "Summary: Pass 0 \u00b7 Info 0 \u00b7 Warning 0 \u00b7 Fail 0"}));
    EXPECT_EQ(paras[4], (WordPara{"Heading 1", "1. Dimension Resolution (which source wins)"}));
    EXPECT_EQ(paras[5], (WordPara{"", std::string(NO_RESOLUTION)}));
    // With no findings the last heading is also the last paragraph: nothing is written beneath it.
    EXPECT_EQ(paras.back(), (WordPara{"Heading 1", "3. Detailed Findings"}));
}

TEST(WordReport, SaveFailuresReachTheCallerAndFilesAreReplaced) {
    const fs::path dir = fs::path(mq::testing::temp_path("x")).parent_path();
    const std::string missing = (dir / "no-such-folder" / "r.docx").string();
    // A missing folder is an error for the caller to handle. The next check makes sure that the
    // folder was not created along the way.
    EXPECT_THROW(build_docx_report(Report{}, missing), FileNotFoundError);
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));

    const std::string existing = (dir / "old.docx").string();
    // The temporary stream closes the file at once, so the report replaces a finished file.
    // Reading a "Title" paragraph back proves that the old text is gone.
    std::ofstream(existing) << "not a report";
    EXPECT_EQ(build_docx_report(Report{}, existing), existing);
    EXPECT_EQ(word_paragraphs(docx::Document::open(existing)).front().style, "Title");

    // The path is handed back as given, not normalised.
    const std::string dotted = (dir / "." / "r.docx").string();
    EXPECT_EQ(build_docx_report(Report{}, dotted), dotted);
}

TEST(SeverityTag, UpperCaseSeverity) {
    // The tag is the severity in capitals, with no list of known words: "error" has no icon in the
    // table above and still gives "ERROR".
    EXPECT_EQ(severity_tag("pass"), "PASS");
    EXPECT_EQ(severity_tag("info"), "INFO");
    EXPECT_EQ(severity_tag("error"), "ERROR");
    EXPECT_EQ(severity_tag(""), "");
}

TEST(WordReport, ConvertsToPdfWithLibreOffice) {
    const std::string soffice = ::mq::testing::program_on_path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH; PDF conversion not tried";
    for (const ReportSet& s : sets::all_sets()) {
        SCOPED_TRACE(s.name);
        const fs::path docx_file = write_report(s, s.name + ".docx");
        const fs::path dir = docx_file.parent_path();
        // A profile folder of its own keeps the conversion apart from the user's settings and from
        // a LibreOffice already running. The paths to the program, the output folder and the
        // report are quoted because they may contain spaces.
        const std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice +
                                "\" -env:UserInstallation=file://" + (dir / "lo-profile").string() +
                                " --headless --convert-to pdf --outdir \"" + dir.string() + "\" \"" +
                                docx_file.string() + "\" >/dev/null 2>&1";
        // The checks below need the PDF, so a failed conversion ends the test here and prints the
        // command for a run by hand.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const fs::path pdf = dir / (s.name + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_EQ(file_bytes(pdf.string()).substr(0, 5), "%PDF-");
    }
}

}  // namespace
}  // namespace mq::engine::report
