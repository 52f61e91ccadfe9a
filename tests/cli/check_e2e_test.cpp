// `check`, run as a user runs it: the report on standard output, the copies
// --out writes, and the one "Error: " line and status of every bad input.
// The paper is compared byte for byte after every run: check never writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli_test_support.h"
#include "core/text.h"
#include "docx/document.h"
#include "docx/zip.h"
#include "engine/specs/catalogue.h"
#include "sample_paper.h"
#include "support/docx_builder.h"
#include "support/time_limit.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::ProgramResult;
using testing::read_bytes;

// The two escaped bytes are the UTF-8 form of the middle dot. A hex escape takes in every hex
// digit that follows, so the blank after \xB7 is what ends it.
const char* const kReportHead = "# Margent Quire \xC2\xB7 Format Check Report\n";
// A plain pointer, so callers turn one side of a concatenation into std::string first; two
// character pointers cannot be added.
const char* const kTargetFailed = "Error: failed to build target profile: ";

// ordered_json keeps the keys in the order they were written, so comparing this list with an
// expected one checks the order of the report's keys as well as their names.
std::vector<std::string> keys_of(const ordered_json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

// Every test gets its own temporary folder holding a fresh paper.docx, and the program is run from
// that folder, which is why commands and messages use bare file names.
class Check : public ::testing::Test {
protected:
    void SetUp() override {
        paper_ = mq::testing::sample_paper_docx();
        write("paper.docx", paper_);
    }
    void TearDown() override {
        // Runs after the test body even when an ASSERT cut it short, so a test does not have to
        // check the paper itself, including those that name it as the output.
        EXPECT_EQ(read_bytes(dir_ / "paper.docx"), paper_) << "the paper was changed";
    }

    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before the program is started. An existing file of that name is
        // replaced, and binary mode keeps the bytes as given.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string file(const std::string& name) const { return read_bytes(dir_ / name); }
    bool has(const std::string& name) const { return fs::exists(dir_ / name); }
    ProgramResult run(const std::string& args) { return testing::run_program(args, dir_.path()); }

    // The error line alone on standard error, nothing on standard output.
    void expect_error(const ProgramResult& r, const std::string& line) {
        // Status 2 is what the bad-input tests here expect, for a missing document as for an
        // unreadable template.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The line break is added here, so callers pass the line without it. Equality, not a
        // search, is what rules out a second message or a stray warning.
        EXPECT_EQ(r.err, line + "\n");
    }

    testing::TempDir dir_;
    std::string paper_;
};

TEST_F(Check, MarkdownReportForEachStyleGuide) {
    for (const auto spec : specs::SPEC_ORDER) {
        SCOPED_TRACE(spec);
        const ProgramResult r = run("check paper.docx --spec " + std::string(spec));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // rfind with position 0 can match nowhere but at the start, so this is a "starts with"
        // test; the same form is used throughout these tests.
        EXPECT_EQ(r.out.rfind(kReportHead, 0), 0u);
        EXPECT_NE(r.out.find("\n- Document: `paper.docx`\n"), std::string::npos);
        EXPECT_NE(r.out.find("\n## "), std::string::npos);
    }
}

// Findings are a result and not an error, so a script can tell "the paper has faults" from "the
// check could not run" by the status alone.
TEST_F(Check, FindingsNeverChangeTheStatus) {
    for (const char* json : {"", " --json"}) {
        SCOPED_TRACE(json);
        const ProgramResult r = run(std::string("check paper.docx") + json);
        EXPECT_EQ(r.status, 0);
        // The JSON run also proves that the paper has warnings or failures. Without that, status 0
        // would say nothing about how findings affect it.
        if (*json) {
            const auto doc = ordered_json::parse(r.out);
            EXPECT_GT(doc["summary"]["warn"].get<int>() + doc["summary"]["fail"].get<int>(), 0);
        }
    }
}

TEST_F(Check, JsonDocument) {
    fs::copy_file(dir_ / "paper.docx", dir_ / "论文.docx");
    for (const auto spec : specs::SPEC_ORDER) {
        SCOPED_TRACE(spec);
        const ProgramResult r = run("check 论文.docx --json --spec " + std::string(spec));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        ASSERT_FALSE(r.out.empty());
        // The document closes with its brace and a single line break, so it can be read as a text
        // file or piped on.
        EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
        EXPECT_EQ(r.out.rfind("{\n  \"meta\": {\n    \"docx\": \"论文.docx\",\n", 0),
                  0u);  // two blanks, kept as is
        const auto doc = ordered_json::parse(r.out);
        // Pins names and order together; adding, renaming or moving a top-level key breaks readers
        // of the report and has to be done here too.
        EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"meta", "summary", "resolution", "conflicts",
                                                          "notes", "findings", "profile"}));
        EXPECT_EQ(keys_of(doc["meta"]), (std::vector<std::string>{"docx", "source", "spec_key"}));
        EXPECT_EQ(doc["meta"]["spec_key"], spec);
        EXPECT_EQ(keys_of(doc["summary"]), (std::vector<std::string>{"pass", "info", "warn", "fail"}));
        // The four severity counts must add up to the number of findings: with 5 pass, 1 info, 2
        // warn and 0 fail the list has to hold 8 entries.
        int total = 0;
        for (const auto& [severity, n] : doc["summary"].items()) total += n.get<int>();
        ASSERT_EQ(static_cast<int>(doc["findings"].size()), total);
        for (const auto& f : doc["findings"])
            EXPECT_EQ(keys_of(f), (std::vector<std::string>{"dimension", "severity", "message", "expected",
                                                            "actual", "source"}));
        for (const auto& c : doc["conflicts"])
            EXPECT_EQ(keys_of(c), (std::vector<std::string>{"dimension", "from", "to"}));
        EXPECT_EQ(keys_of(doc["profile"]),
                  (std::vector<std::string>{"margins", "margins_inconsistent", "font_family", "font_size_pt",
                                            "line_spacing", "body_alignment", "first_line_indent_in",
                                            "space_after_pt", "table_paragraph_count", "heading_levels_used",
                                            "reference_entries", "reference_hanging_indent_in"}));
        EXPECT_EQ(keys_of(doc["profile"]["margins"]),
                  (std::vector<std::string>{"top", "bottom", "left", "right"}));
        // A count, so it must be written as an integer, unlike the measurements checked next.
        EXPECT_TRUE(doc["profile"]["reference_entries"].is_number_integer());
        // Measurements keep their floating form (12.0, not 12), counts none.
        for (const char* key : {"font_size_pt", "line_spacing", "first_line_indent_in", "space_after_pt",
                                "reference_hanging_indent_in"}) {
            // The line break and four blanks tie the key to the second level of the document, so
            // the same word inside a message or deeper down is not taken for it.
            const std::string head = std::string("\n    \"") + key + "\": ";
            const auto at = r.out.find(head);
            ASSERT_NE(at, std::string::npos) << key;
            // The text up to the end of the line, comma included, for example "12.0,". The search
            // for the line end starts at at + 1 because `head` itself begins with a line break,
            // which would otherwise be found first.
            const std::string value =
                r.out.substr(at + head.size(), r.out.find('\n', at + 1) - at - head.size());
            // A dot or an exponent marks a floating number; null is allowed for a measurement the
            // paper does not yield.
            EXPECT_TRUE(value.starts_with("null") || value.find_first_of(".e") != std::string::npos)
                << key << " " << value;
        }
        EXPECT_NE(r.out.find("\n    \"heading_levels_used\": "), std::string::npos);
    }
}

// Two separate runs must tell the same story: each JSON finding is looked up in the Markdown as
// "**[dimension]** message". The reverse is not tested, so a finding shown in Markdown alone would
// go unnoticed.
TEST_F(Check, JsonShowsTheSameRunAsMarkdown) {
    const ProgramResult md = run("check paper.docx --spec MLA");
    const auto doc = ordered_json::parse(run("check paper.docx --spec MLA --json").out);
    for (const auto& f : doc["findings"])
        EXPECT_NE(
            md.out.find("**[" + f["dimension"].get<std::string>() + "]** " + f["message"].get<std::string>()),
            std::string::npos)
            << f.dump();
}

TEST_F(Check, OutAsMarkdownWordOrJson) {
    const ProgramResult plain = run("check paper.docx");
    ASSERT_EQ(plain.status, 0);
    // Printing ends the report with a line break that the saved file does not have, so the last
    // character is cut off before the two are compared.
    const std::string markdown = plain.out.substr(0, plain.out.size() - 1);

    // Without --json the extension .json changes nothing: the file holds Markdown, as does a name
    // with no extension. Of the names tried here, it is the Word one below that selects another
    // format.
    for (const char* name : {"report.md", "report.json", "report"}) {
        SCOPED_TRACE(name);
        const ProgramResult r = run(std::string("check paper.docx --out ") + name);
        EXPECT_EQ(r.status, 0);
        // Standard output carries the full report first and the notice after it, separated by an
        // empty line.
        EXPECT_EQ(r.out, plain.out + "\nReport written to: " + name + "\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(file(name), markdown);
    }

    // The capital letters show that the extension is matched without regard to case. The older
    // content is no Word package, so opening the file afterwards also proves that it was replaced.
    write("REPORT.DOCX", "an older file");
    const ProgramResult word = run("check paper.docx --out REPORT.DOCX");
    EXPECT_EQ(word.status, 0);
    EXPECT_EQ(word.out, plain.out + "\nReport written to: REPORT.DOCX\n");
    docx::Document report = docx::Document::open(dir_ / "REPORT.DOCX");
    ASSERT_FALSE(report.paragraphs().empty());
    EXPECT_NE(report.paragraphs().front().text().find("Format Check Report"), std::string::npos);

    // With --json the format is settled by the switch and not by the extension: r.docx receives
    // JSON too.
    const ProgramResult json = run("check paper.docx --json");
    for (const char* name : {"r.json", "r.docx", "r.md"}) {
        SCOPED_TRACE(name);
        const ProgramResult r = run(std::string("check paper.docx --json --out ") + name);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, json.out);
        // The notice moves to standard error here, so that standard output remains one document a
        // parser can read.
        EXPECT_EQ(r.err, std::string("\nJSON report written to: ") + name + "\n");
        EXPECT_EQ(file(name) + "\n", json.out);
    }

    // An empty name counts as no --out at all: no file, no notice and no error.
    const ProgramResult none = run("check paper.docx --out ''");
    EXPECT_EQ(none.out, plain.out);
    EXPECT_EQ(none.err, "");
}

TEST_F(Check, OutThatCannotBeWritten) {
    const ProgramResult plain = run("check paper.docx");
    // The system's own reason, with its number and the quoted path, is expected behind the
    // command's "cannot write" prefix.
    const std::string missing = "[Errno 2] No such file or directory: 'nodir/r.md'";
    const ProgramResult md = run("check paper.docx --out nodir/r.md");
    EXPECT_EQ(md.status, 2);
    EXPECT_EQ(md.out, plain.out);  // the report was printed before the write failed
    EXPECT_EQ(md.err, "Error: cannot write nodir/r.md: " + missing + "\n");

    // The Word report is written by other means than the text one, yet a missing folder has to
    // give the same message.
    const ProgramResult word = run("check paper.docx --out nodir/r.docx");
    EXPECT_EQ(word.status, 2);
    EXPECT_EQ(word.err,
              "Error: cannot write nodir/r.docx: [Errno 2] No such file or directory: 'nodir/r.docx'\n");

    // The name looks like a fine target and its parent folder exists, so the failure has to come
    // from the target being a folder.
    fs::create_directory(dir_ / "folder.json");
    const ProgramResult json = run("check paper.docx --json --out folder.json");
    EXPECT_EQ(json.status, 2);
    // The report was already printed in full when the write failed, so the output is still a
    // complete document.
    EXPECT_NO_THROW(ordered_json::parse(json.out));
    EXPECT_EQ(json.err, "Error: cannot write folder.json: [Errno 21] Is a directory: 'folder.json'\n");
    // A missing parent folder is reported and not created on the user's behalf.
    EXPECT_FALSE(has("nodir"));
}

TEST_F(Check, OutIsSavedWholeAndOnlyOverAFile) {
    // An earlier report is replaced whole, through a new file renamed over
    // it: nothing but the report is left in the folder.
    for (const char* name : {"r.md", "r.docx", "r.json"}) {
        SCOPED_TRACE(name);
        write(name, "an earlier report, much longer than nothing");
        // The extension .json alone would give Markdown, so the switch is added for that name to
        // have all three formats written over an older file.
        const ProgramResult r = run(std::string("check paper.docx --out ") + name + (text::endswith(name, ".json") ? " --json" : ""));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(file(name), "an earlier report, much longer than nothing");
    }
    // A Word file written in place over part of the old bytes would not open as a package.
    EXPECT_NO_THROW(docx::Document::open(dir_ / "r.docx"));
    // A pipe, a link or a device stays what it is.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.md").c_str(), 0600), 0);
    // The target is relative to the folder that holds the link, so it leads to the r.md written
    // above.
    fs::create_symlink("r.md", dir_ / "link.md");
    // Taken before the refused runs, to show afterwards that nothing was written through the link.
    const std::string report = file("r.md");
    for (const std::string out : {"pipe.md", "link.md", "/dev/null"}) {
        SCOPED_TRACE(out);
        const ProgramResult r = run("check paper.docx --json --out " + out);
        EXPECT_EQ(r.status, 2);
        // A link is refused even though it leads to a regular file: renaming a new file over it
        // would replace the link and leave its target as it was.
        EXPECT_EQ(r.err, "Error: cannot write " + out + ": not a regular file: '" + out + "'\n");
    }
    // The message alone would not show this: a run that replaced the pipe and then complained
    // would pass the check above.
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.md"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.md"));
    EXPECT_EQ(file("r.md"), report);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    // A folder is listed in no particular order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // The full listing, not a search for known names, is what reveals a temporary file left behind
    // under any name.
    EXPECT_EQ(names, (std::vector<std::string>{"link.md", "paper.docx", "pipe.md", "r.docx", "r.json", "r.md"}));
}

TEST_F(Check, OutNeverNamesAnInput) {
    const std::string line =
        "Error: output path points to the same file as the input (original is not overwritten).";
    write("q.json", "{\"font_size_pt\": 11}");
    write("ai.yaml", "font_size_pt: 11\n");
    // Gives the paper a second name, which a comparison of the spelled paths would not recognise.
    fs::create_symlink("paper.docx", dir_ / "alias.docx");
    // The paper, the questionnaire, the AI config and the template are all guarded. "./paper.docx"
    // and the link show that files are compared, not their spelling. No school.docx exists, so its
    // case also shows that the clash is reported before the template is read.
    for (const char* args : {"check paper.docx --out paper.docx", "check paper.docx --out ./paper.docx",
                             "check paper.docx --out alias.docx", "check paper.docx --json --out paper.docx",
                             "check paper.docx --questionnaire q.json --out q.json",
                             "check paper.docx --ai ai.yaml --out ai.yaml",
                             "check paper.docx --template school.docx --out school.docx"}) {
        SCOPED_TRACE(args);
        expect_error(run(args), line);
    }
    // The paper is covered by TearDown; the two format sources have to be compared here.
    EXPECT_EQ(file("q.json"), "{\"font_size_pt\": 11}");
    EXPECT_EQ(file("ai.yaml"), "font_size_pt: 11\n");
}

TEST_F(Check, DocumentThatIsNotThere) {
    // Broken JSON that would give an error of its own if it were read, which is what makes it
    // useful for testing the order below.
    write("bad.json", "{");
    expect_error(run("check missing.docx"), "Error: document not found: missing.docx");
    // The target is not built, so the bad questionnaire is not reported.
    expect_error(run("check missing.docx --questionnaire bad.json"),
                 "Error: document not found: missing.docx");
    fs::create_directory(dir_ / "folder.docx");
    // A folder gets an added remark, since "not found" alone would puzzle a user who can see that
    // name in the listing.
    expect_error(run("check folder.docx"), "Error: document not found: folder.docx (it is a folder, not a file)");
}

TEST_F(Check, DocumentThatIsNoWordDocument) {
    write("notes.docx", "just some text\n");
    const ProgramResult r = run("check notes.docx");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The beginning and the advice at the end are fixed, while the reason between them is left
    // open.
    EXPECT_EQ(r.err.rfind("Error: Cannot read the Word document: ", 0), 0u) << r.err;
    EXPECT_TRUE(text::endswith(r.err, " (make sure it is a .docx file, not corrupted, and not encrypted)\n"));
    // Exactly one line break means the whole message is one line, whatever the reason in the
    // middle says.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);

    // The paper is good here, so the message has to say that the template is at fault and name it;
    // the text about Word documents is then the same as for a paper.
    const ProgramResult school = run("check paper.docx --template missing-school.docx");
    EXPECT_EQ(school.status, 2);
    EXPECT_EQ(school.out, "");
    EXPECT_EQ(school.err.rfind("Error: The template 'missing-school.docx' could not be read: Cannot read the Word "
                               "document: ", 0),
              0u)
        << school.err;
}

TEST_F(Check, BadFormatSources) {
    // Exists before the cases run, because a null `content` makes the loop write nothing and two
    // of the cases read this folder.
    fs::create_directory(dir_ / "folder.json");
    // A null message leaves the wording after the prefix open; it is used where the reason is a
    // parser's or may be reworded, while the status, the prefix and the single line are still
    // checked.
    const struct {
        const char* name;
        const char* content;  // nullptr: written by the set-up above or missing
        const char* option;
        const char* message;  // the text after the prefix; nullptr: any
    } cases[] = {
        {"missing.json", nullptr, "--questionnaire", "[Errno 2] No such file or directory: 'missing.json'"},
        {"folder.json", nullptr, "--questionnaire", "[Errno 21] Is a directory: 'folder.json'"},
        {"bad.json", "{\"font_size_pt\": 11,}", "--questionnaire", nullptr},
        {"list.json", "[1, 2]", "--questionnaire", nullptr},
        {"text.json", "\"Arial\"", "--questionnaire", nullptr},
        {"number.json", "12", "--questionnaire", nullptr},
        {"useless.json", "{\"favourite_colour\": \"blue\"}", "--questionnaire", nullptr},
        {"missing.yaml", nullptr, "--ai", "[Errno 2] No such file or directory: 'missing.yaml'"},
        {"folder.json", nullptr, "--ai", nullptr},
        {"empty.yaml", "  \n", "--ai", "The AI config file is empty."},
        {"broken.yaml", "a: [1, 2\nb: {", "--ai", nullptr},
        {"list.yaml", "- 1\n- 2\n", "--ai", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) write(c.name, c.content);
        const ProgramResult r = run(std::string("check paper.docx ") + c.option + " " + c.name);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(kTargetFailed, 0), 0u) << r.err;
        // Parsers tend to report over several lines, with an excerpt of the input; the user must
        // still see one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (c.message) {
            EXPECT_EQ(r.err, kTargetFailed + std::string(c.message) + "\n");
        }
    }

    // A byte-order mark, as Notepad and PowerShell save it, is no error.
    write("bom.json", "\xEF\xBB\xBF{\"font_size_pt\": 11}");
    // The three mark bytes come before the opening brace, where a strict JSON parser would stop.
    EXPECT_EQ(run("check paper.docx --questionnaire bom.json").status, 0);

    // A pipe would hang the read and a device never ends: each format
    // source is tested before it is read, and a big one is refused.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    // 5 << 20 is 5,242,880 blanks, above the limit of 4 MiB or 4,194,304 bytes. Blanks before the
    // closing brace are valid JSON, so the size is the one ground for refusing the file.
    write("big.json", "{\"font_size_pt\": 11" + std::string(5 << 20, ' ') + "}");
    // Both readers must test the kind and the size of the file before reading, so the same three
    // inputs go through each option.
    for (const char* option : {"--questionnaire", "--ai"}) {
        SCOPED_TRACE(option);
        expect_error(run(std::string("check paper.docx ") + option + " pipe"),
                     kTargetFailed + std::string("not a regular file: 'pipe'"));
        expect_error(run(std::string("check paper.docx ") + option + " /dev/zero"),
                     kTargetFailed + std::string("not a regular file: '/dev/zero'"));
        expect_error(run(std::string("check paper.docx ") + option + " big.json"),
                     kTargetFailed + std::string("'big.json' is larger than 4 MiB"));
    }
    // A template goes through the Word reader, so the same refusal arrives inside that reader's
    // wording and not behind the target prefix.
    expect_error(run("check paper.docx --template pipe"),
                 "Error: The template 'pipe' could not be read: Cannot read the Word document: not a regular file: "
                 "'pipe' (make sure it is a .docx file, not corrupted, and not encrypted)");
    fs::remove(dir_ / "pipe");

    // The questionnaire is read before the template is touched.
    expect_error(run("check paper.docx --questionnaire missing.json --template missing.docx"),
                 kTargetFailed + std::string("[Errno 2] No such file or directory: 'missing.json'"));
}

TEST_F(Check, ATemplateIsHeldToWhatAPageCanHoldAndNamedWhenItFails) {
    // Measured or asked for in a comment, a value no page can hold was
    // written into the copy (a line spacing of 8947848x, a hanging indent of
    // 1439999998560 twips) or ended the run with an overflow.
    const auto body = [](const std::string& ppr) {
        // Six alike paragraphs, long enough to count as body text, so that the properties passed
        // in are what the template is measured by. With an empty `ppr` they are plain and the
        // value under test comes from elsewhere, from the section or a comment.
        std::string out;
        for (int i = 0; i < 6; ++i)
            out += "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t>Body text of the template, long enough to be read as "
                   "the body of a school template.</w:t></w:r></w:p>";
        return out;
    };
    // 300 runs nested in one another, above the limit of 256 levels. Every element is closed, so
    // the XML is well formed and just the depth can be refused.
    std::string deep = "<w:p>";
    for (int i = 0; i < 300; ++i) deep += "<w:r>";
    for (int i = 0; i < 300; ++i) deep += "</w:r>";
    deep += "</w:p>";
    const std::string comment =
        "<w:comment w:id=\"0\" w:author=\"School\"><w:p><w:r><w:t>References: hanging indent of 999999999 "
        "inches.</w:t></w:r></w:p></w:comment>";
    // Shared by the cases whose template can be read but asks for an impossible value; the last
    // case fails earlier, in the reader, and has another beginning.
    const std::string limit = "Error: The template 'tpl.docx' asks for a value no page can hold: ";
    // The line values are 2^31 and 2^63, one past the signed 32-bit and 64-bit ranges. A single
    // line is 240 units, so 2147483648 / 240 is shown as 8.94785e+06. A margin of -1440 twips is
    // -1 inch, and 999999999 is printed as 1e+09 at six digits. Wrapping round on overflow would
    // give some other number or let the value pass.
    const struct {
        const char* what;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a line past 32 bits", mq::testing::DocxBuilder().body(body("<w:spacing w:line=\"2147483648\"/>")).bytes(),
         limit + "line_spacing = 8.94785e+06: line spacing must be 0.01 or more and at most 10 (a multiple of "
                 "single spacing)"},
        {"a line past 64 bits",
         mq::testing::DocxBuilder().body(body("<w:spacing w:line=\"9223372036854775808\"/>")).bytes(),
         limit + "line_spacing = 3.84307e+16: line spacing must be 0.01 or more and at most 10 (a multiple of "
                 "single spacing)"},
        {"negative margins",
         mq::testing::DocxBuilder()
             .body(body("") + "<w:sectPr><w:pgMar w:top=\"-1440\" w:bottom=\"720\" w:left=\"720\" "
                              "w:right=\"720\"/></w:sectPr>")
             .bytes(),
         limit + "margin_top_in = -1: a margin must be 0 in or more"},
        {"a comment's hanging indent", mq::testing::DocxBuilder().body(body("")).comments(comment).bytes(),
         limit + "reference_hanging_indent_in = 1e+09: a length must lie within 22 in, the largest page"},
        // The parser's hint about its own switch is no help to a user.
        {"elements nested too deep", mq::testing::DocxBuilder().body(deep).bytes(),
         "Error: The template 'tpl.docx' could not be read: Cannot read the Word document: malformed XML in "
         "/word/document.xml: elements nested more than 256 deep (line 2, column 1955) (make sure it is a .docx "
         "file, not corrupted, and not encrypted)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("tpl.docx", c.bytes);
        expect_error(run("check paper.docx --template tpl.docx"), c.line);
        // `fix` must refuse with the very same line, since it would otherwise write the value into
        // a copy of the paper.
        expect_error(run("fix paper.docx --template tpl.docx"), c.line);
        // No half-made copy may stay behind after a refusal.
        EXPECT_FALSE(has("paper_fixed.docx"));
    }
}

TEST_F(Check, APaperOverTheCapsEndsTheRunOnce) {
    // A style part over the tag cap, and 10,000 paragraphs that each asked
    // for the style part again: the run went past two minutes.
    std::string styles;
    // The tag is six characters long and the loop below runs from 0 to 4,000,000 inclusive, so the
    // text is 6 * 4,000,001 bytes and holds one tag more than the cap. Reserving it at once saves
    // the string from being copied as it grows.
    styles.reserve(6 * 4'000'001);
    for (int i = 0; i <= 4'000'000; ++i) styles += "<w:b/>";
    std::string body;
    for (int i = 0; i < 10000; ++i) body += "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
    mq::testing::DocxBuilder().body(body).styles(styles).write(dir_ / "big.docx");
    const std::string line =
        "Cannot read the Word document: /word/styles.xml is larger than a paper needs (the package holds "
        "more than 4000000 XML tags) (make sure it is a .docx file, not corrupted, and not encrypted)";
    // The cap must hold however the package comes in: as the paper of either command or as a
    // template, where the same line stands behind the template's name.
    const std::pair<const char*, std::string> runs[] = {
        {"check big.docx", "Error: " + line},
        {"fix big.docx", "Error: " + line},
        {"check paper.docx --template big.docx", "Error: The template 'big.docx' could not be read: " + line},
    };
    for (const auto& [args, error] : runs) {
        SCOPED_TRACE(args);
        // The steady clock is not moved by changes to the system time, so the measured span is the
        // real one.
        const auto start = std::chrono::steady_clock::now();
        expect_error(run(args), error);
        // The message would be right even if it came after minutes of repeated reading; the limit
        // is what shows that the first refusal ended the run.
        EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(20)));
    }
    EXPECT_FALSE(has("big_fixed.docx"));
}

TEST_F(Check, FormatSourcesThatExpandOrHoldTooManyKeys) {
    // Aliases of one long text and nested merges grew to gigabytes and
    // ended in an unexpected error; 200,000 keys took minutes to read.
    std::string text_bomb = "font_family: &a \"" + std::string(1 << 20, 'x') + "\"\nnotes: [";
    for (int i = 0; i < 100; ++i) text_bomb += std::string(i ? ", " : "") + "*a";
    text_bomb += "]\n";
    std::string merge_bomb = "m0: &m0 {a: 1, b: 2}\n";
    // Each level merges the one before it twice, so expanding m33 in full visits m0 2^33 or
    // 8,589,934,592 times, although the result still has just the keys a and b. Counting the keys
    // at the end would therefore not catch it.
    for (int i = 1; i <= 33; ++i) {
        const std::string prev = "*m" + std::to_string(i - 1);
        merge_bomb += "m" + std::to_string(i) + ": &m" + std::to_string(i) + " {<<: [" + prev + ", " + prev + "]}\n";
    }
    std::string many_json = "{\"font_size_pt\": 11";
    std::string many_yaml = "font_size_pt: 11\n";
    // 6,000 keys and font_size_pt make 6,001, over the limit of 5,000, in a file far too small for
    // the size limit to refuse.
    for (int i = 0; i < 6000; ++i) {
        many_json += ", \"k" + std::to_string(i) + "\": 1";
        many_yaml += "k" + std::to_string(i) + ": 1\n";
    }
    many_json += "}";
    // The two alias messages stop at " at " because a position follows, which the test leaves
    // open.
    const struct {
        const char* name;
        std::string content;
        const char* option;
        std::string message;
    } cases[] = {
        {"text.yaml", text_bomb, "--ai", "'text.yaml': the document expands to too much text through its aliases at "},
        {"merge.yaml", merge_bomb, "--ai", "'merge.yaml': the document expands to too many values through its aliases at "},
        {"many.yaml", many_yaml, "--ai", "'many.yaml' holds more than 5000 keys, more than a questionnaire has"},
        {"many.json", many_json, "--questionnaire", "'many.json' holds more than 5000 keys, more than a questionnaire has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.content);
        const auto start = std::chrono::steady_clock::now();
        const ProgramResult r = run(std::string("check paper.docx ") + c.option + " " + c.name);
        EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(20)));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Compares the beginning of the line only, which lets the alias cases end in their
        // position; the count of line breaks below still holds the message to one line.
        EXPECT_EQ(r.err.rfind(kTargetFailed + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Check, UsableQuestionnaire) {
    write("q.json", "{\"font_family\": \"Georgia\", \"font_size_pt\": 11}");
    const auto doc = ordered_json::parse(run("check paper.docx --json --questionnaire q.json").out);
    // Starts as false, so a resolution list without a "Body font" entry fails the test instead of
    // passing unnoticed.
    bool user_font = false;
    for (const auto& r : doc["resolution"])
        if (r["dimension"] == "Body font") user_font = r["source"] != "General Spec";
    EXPECT_TRUE(user_font) << doc["resolution"].dump();

    // An empty questionnaire asks for nothing and is accepted in each of these forms, while a list
    // with content such as [1, 2] is refused in BadFormatSources.
    for (const char* empty : {"{}", "[]", "null"}) {
        write("e.json", empty);
        EXPECT_EQ(run("check paper.docx --questionnaire e.json").status, 0) << empty;
    }
    // An empty value for an option counts as the option not being given, so a script may pass an
    // unset variable.
    EXPECT_EQ(run("check paper.docx --questionnaire '' --template '' --ai ''").status, 0);
}

// The parts of a package, by name.
std::vector<std::pair<std::string, std::string>> parts_of(const std::string& package) {
    // Comparing names and unpacked data leaves out how the archive was packed, so another
    // compression of the same parts still counts as equal. A vector keeps the order of the parts
    // and any repeated name, so a difference in either does show.
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& m : docx::zip::read_archive(package)) parts.emplace_back(m.name, m.data);
    return parts;
}

TEST(SamplePaper, ShippedCopyIsTheGeneratedPaperAndShowsFindings) {
    // The checked-in paper holds what the generator writes (rerun
    // make_sample_paper after changing it).
    const std::string shipped = read_bytes(MQ_SOURCE_DIR "/examples/sample-paper.docx");
    EXPECT_EQ(parts_of(shipped), parts_of(mq::testing::sample_paper_docx()));
    // Keeps the checked-in example small; a generator change that makes it grow past this has to
    // be a conscious one.
    EXPECT_LT(shipped.size(), 8000u);

    // Run from the source folder and on the shipped file itself, outside the fixture, as a reader
    // of the examples would do it.
    const ProgramResult r = testing::run_program("check examples/sample-paper.docx", MQ_SOURCE_DIR);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // At least one warning or failure: the paper is meant to show what a check finds.
    EXPECT_TRUE(r.out.find("\u26a0") != std::string::npos || r.out.find("\u274c") != std::string::npos);

    // Its font and alignment live in the document defaults, as Word keeps them.
    const ProgramResult json = testing::run_program("check examples/sample-paper.docx --json", MQ_SOURCE_DIR);
    ASSERT_EQ(json.status, 0);
    const auto report = ordered_json::parse(json.out);
    // emplace keeps the first finding for a dimension that occurs more than once. A dimension with
    // no finding reads as an empty string below, so the comparison fails with a clear message and
    // does not throw.
    std::map<std::string, std::string> actual;
    for (const auto& f : report["findings"]) actual.emplace(f["dimension"], f["actual"]);
    // These values can be found only by following the document defaults, since the paper does not
    // repeat them on its paragraphs.
    EXPECT_EQ(actual["font"], "Calibri");
    EXPECT_EQ(actual["alignment"], "Justified");
}

}  // namespace
}  // namespace mq::cli
