// The target of check and fix from their format-source options.
#include "cli/target_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/handlers.h"
#include "cli_test_support.h"
#include "core/errors.h"
#include "engine/profile/profile.h"
#include "sample_paper.h"

namespace mq::cli {
namespace {

using testing::TempDir;

// Replaces an earlier file of that name, which the loops below rely on when they rewrite q.json.
// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete before a test reads it.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The kind name of what `read_questionnaire_file` throws, "" when it returns.
std::string failure_kind(const std::string& path) {
    try {
        read_questionnaire_file(path);
    } catch (const std::exception& e) {
        return kind_name(e);
    }
    return "";
}

// The first loop pins the exact kind name, the second the type relation: a handler for ValueError
// must catch the JSON and UTF-8 decoding errors too. In latin1.json the byte E9 opens a three-byte
// UTF-8 sequence, but a quote follows it.
TEST(QuestionnaireFile, BadFilesAreBadInput) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no file
        const char* kind;
    } cases[] = {
        {"missing.json", nullptr, "FileNotFoundError"},
        {"folder", nullptr, "ValueError"},
        {"two.json", "{} {}", "JSONDecodeError"},
        {"comma.json", "{\"font_family\": \"Arial\",}", "JSONDecodeError"},
        {"empty.json", "", "JSONDecodeError"},
        {"latin1.json", "{\"font_family\": \"Caf\xE9\"}", "UnicodeDecodeError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With null bytes nothing is written: missing.json stays absent and folder stays the
        // directory made above.
        if (c.bytes) write(dir / c.name, c.bytes);
        EXPECT_EQ(failure_kind(dir / c.name), c.kind);
    }
    // Every one of them is reported as bad input, never as an internal fault.
    for (const auto& c : cases) {
        if (std::string(c.kind) == "FileNotFoundError") continue;
        EXPECT_THROW(read_questionnaire_file(dir / c.name), ValueError) << c.name;
    }
}

TEST(QuestionnaireFile, AByteOrderMarkIsRead) {
    TempDir dir;
    write(dir / "bom.json", "\xEF\xBB\xBF{\"font_family\": \"Arial\"}");
    EXPECT_EQ(read_questionnaire_file(dir / "bom.json"), Value(Map{{"font_family", "Arial"}}));
}

TEST(QuestionnaireFile, AFileWeMayNotReadIsBadInput) {
    TempDir dir;
    write(dir / "locked.json", "{}");
    std::filesystem::permissions(dir / "locked.json", std::filesystem::perms::none);
    // The superuser may read any file, so the read runs in a child that
    // first gives up those rights (to "nobody"): the permission binds in
    // every run, CI's as root included.
    const std::string locked = dir / "locked.json";
    // Exit status 0 means the expected kind, 1 another outcome and 3 that the rights could not be
    // given up. The group goes first, because after setuid the process may no longer change it.
    // _Exit ends the child without running destructors.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            std::_Exit(failure_kind(locked) == "ValueError" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(QuestionnaireFile, AnyJsonValueIsReturnedAsParsed) {
    TempDir dir;
    write(dir / "q.json", "  {\"font_size_pt\": 11, \"font_family\": \"\xE5\xAE\x8B\xE4\xBD\x93\"}\n");
    const Value v = read_questionnaire_file(dir / "q.json");
    ASSERT_NE(v.as_map(), nullptr);
    EXPECT_EQ(v, (Value(Map{{Value("font_size_pt"), Value(11)},
                            {Value("font_family"), Value("\xE5\xAE\x8B\xE4\xBD\x93")}})));
    // A file holding null is read without error; whether a value can serve as answers is settled
    // later, in target_from_options.
    write(dir / "n.json", "null");
    EXPECT_TRUE(read_questionnaire_file(dir / "n.json").is_none());
}

// Hands out a reader that opens no file and returns a fixed one-font target, while calls and
// last_path record its use. The reader captures this, so the FakeTemplate must outlive it and stay
// in place.
struct FakeTemplate {
    int calls = 0;
    std::string last_path;
    engine::TemplateTargetReader reader() {
        return [this](const std::string& path, const std::optional<std::string>&) {
            ++calls;
            last_path = path;
            engine::TargetProfile t;
            t.source = "school";
            t.page.set(Value("font_family"), Value("Georgia"));
            t.resolution["font_family"] = "school";
            return t;
        };
    }
};

CommandArgs check_args(std::string spec = "APA-Student") {
    CommandArgs a;
    a.cmd = "check";
    a.docx = "paper.docx";
    a.spec = std::move(spec);
    return a;
}

// Null when t.resolution lacks the key. The pointer leads into that map, so t must outlive it; do
// not pass a temporary.
const std::string* origin(const engine::TargetProfile& t, const std::string& key) {
    auto it = t.resolution.find(key);
    return it == t.resolution.end() ? nullptr : &it->second;
}

// args gains one source per step and each call builds a new target from it, so the font's origin
// moves from "spec" to "user" before the template comes in.
TEST(TargetFromOptions, SourcesLaidOverTheStyleGuide) {
    TempDir dir;
    write(dir / "q.json", "{\"font_family\": \"Arial\", \"font_size_pt\": 11}");
    FakeTemplate school;

    CommandArgs args = check_args();
    const engine::TargetProfile base = target_from_options(args, school.reader());
    EXPECT_EQ(base.spec_key, "APA-Student");
    ASSERT_NE(origin(base, "font_family"), nullptr);
    EXPECT_EQ(*origin(base, "font_family"), "spec");

    args.questionnaire = dir / "q.json";
    const engine::TargetProfile answered = target_from_options(args, school.reader());
    EXPECT_EQ(*origin(answered, "font_family"), "user");
    EXPECT_EQ(*answered.page.find("font_size_pt"), Value(11));

    // The template is read last and wins; the user's font is a conflict.
    args.template_path = "forms/school.docx";
    const engine::TargetProfile both = target_from_options(args, school.reader());
    // The two earlier calls had no template path, so the reader ran once over all three.
    EXPECT_EQ(school.calls, 1);
    EXPECT_EQ(school.last_path, "forms/school.docx");
    EXPECT_EQ(*both.page.find("font_family"), Value("Georgia"));
    // Only font_family is set by both the questionnaire and the template; the size answer of 11
    // meets no rival there.
    ASSERT_EQ(both.conflicts.size(), 1u);
    EXPECT_EQ(both.conflicts[0].dim, "font_family");
    EXPECT_EQ(both.conflicts[0].entries[0].origin, "user");
}

// Empty containers, an empty string, null, zero and false all count as no answers, so the target
// must keep the source and the number of resolved keys it has without a questionnaire.
TEST(TargetFromOptions, EmptyOptionsAndEmptyAnswersAreNoSource) {
    TempDir dir;
    FakeTemplate school;
    const engine::TargetProfile plain = target_from_options(check_args(), school.reader());
    for (const char* content : {"{}", "[]", "null", "0", "false", "\"\""}) {
        SCOPED_TRACE(content);
        write(dir / "q.json", content);
        CommandArgs args = check_args();
        args.questionnaire = dir / "q.json";
        args.template_path = "";
        args.ai = "";
        const engine::TargetProfile t = target_from_options(args, school.reader());
        EXPECT_EQ(t.resolution.size(), plain.resolution.size());
        EXPECT_EQ(t.source, plain.source);
    }
    CommandArgs args = check_args();
    args.questionnaire = "";  // no file is opened for an empty path
    EXPECT_NO_THROW(target_from_options(args, school.reader()));
    // The count covers the loop as well, so an empty template_path did not reach the reader
    // either.
    EXPECT_EQ(school.calls, 0);
}

// A list of two-element lists is taken as keys with values, while an inner list of one element is
// refused. Other scalars fail too: 12 throws where 0 in the test above is ignored. The empty
// reader is enough because no template_path is set.
TEST(TargetFromOptions, AnswersThatAreNoMappingAreBadInputUnlessTheyArePairs) {
    TempDir dir;
    write(dir / "pairs.json", "[[\"font_family\", \"Arial\"]]");
    CommandArgs pairs = check_args();
    pairs.questionnaire = dir / "pairs.json";
    const engine::TargetProfile from_pairs = target_from_options(pairs, {});
    ASSERT_TRUE(from_pairs.page.find("font_family"));
    EXPECT_EQ(*from_pairs.page.find("font_family"), Value("Arial"));
    for (const char* content : {"[[\"font_family\"]]", "\"Arial\"", "12", "true"}) {
        SCOPED_TRACE(content);
        write(dir / "q.json", content);
        CommandArgs args = check_args();
        args.questionnaire = dir / "q.json";
        EXPECT_THROW(target_from_options(args, {}), ValueError);
    }
}

// Three missing paths are given at once; the error must come before the template reader is called,
// which the zero count shows.
TEST(TargetFromOptions, TheQuestionnaireIsOpenedFirst) {
    TempDir dir;
    FakeTemplate school;
    CommandArgs args = check_args();
    args.questionnaire = dir / "missing.json";
    args.template_path = dir / "missing.docx";
    args.ai = dir / "missing.yaml";
    EXPECT_THROW(target_from_options(args, school.reader()), FileNotFoundError);
    EXPECT_EQ(school.calls, 0);
}

TEST(TargetFromOptions, OtherHasNoStyleGuideBase) {
    const engine::TargetProfile t = target_from_options(check_args("Other"), {});
    EXPECT_TRUE(t.resolution.empty());
    EXPECT_TRUE(t.page.empty());
}

TEST(DefaultTemplateReader, ReadsTheTemplateIntoASchoolTarget) {
    TempDir dir;
    const auto reader = default_template_reader();
    EXPECT_THROW(reader(dir / "missing.docx", std::nullopt), engine::DocxReadError);
    // A file that exists but is no .docx package must give the same error type as a missing one,
    // so one handler serves both.
    write(dir / "notes.docx", "plain text");
    EXPECT_THROW(reader(dir / "notes.docx", std::nullopt), engine::DocxReadError);
    write(dir / "school.docx", mq::testing::sample_paper_docx());
    const engine::TargetProfile t = reader(dir / "school.docx", std::nullopt);
    EXPECT_EQ(t.source, "template");
    EXPECT_FALSE(t.spec_key.has_value());
    EXPECT_FALSE(t.page.empty());
}

}  // namespace
}  // namespace mq::cli
