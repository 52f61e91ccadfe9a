/*
 * Checks target_from_ai by writing small files and comparing the returned target or the error
 * raised. The fixture gives a test its own temporary directory: write() stores raw bytes there and
 * returns the path, and value_error() passes such a file to the reader and reduces a ValueError to
 * its text, so a rejection can be tested in one line. The cases go from accepted content through
 * wrong top-level types and unreadable text to missing files, and the last test runs the shipped
 * template through the same reader.
 */
#include "engine/questionnaire/ai_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/fs.h"
#include "core/yaml.h"
#include "engine/questionnaire/schema.h"

namespace mq::engine {
namespace {

namespace fs = std::filesystem;
using mq::Value;

class AiFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the path so that two tests running at once don't share a
        // directory; TearDown of one would delete the files of the other.
        dir_ = fs::temp_directory_path() /
               ("mq_ai_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // Binary mode keeps the bytes as given, line ends included. The temporary stream is closed
        // at the end of this statement, so the file is complete before the caller opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // The message of the ValueError that reading `bytes` raises ("" when none).
    std::string value_error(const std::string& bytes, const std::string& name = "ai.yaml") {
        try {
            // Only a ValueError is turned into text. Another exception type leaves this function
            // and fails the test, so comparing the message checks the type too.
            target_from_ai(write(name, bytes));
        } catch (const ValueError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(AiFile, KindFromContentNotName) {
    const TargetProfile json = target_from_ai(write("a.yaml", R"({"filled": {"font_family": "Arial"}})"));
    const TargetProfile yaml = target_from_ai(write("a.json", "filled:\n  font_family: Arial\n"));
    for (const TargetProfile* p : {&json, &yaml}) {
        EXPECT_EQ(p->page, (mq::Map{{Value("font_family"), Value("Arial")}}));
        EXPECT_EQ(*find_resolution(*p, "font_family"), "ai_import");
        EXPECT_EQ(p->source, "ai_import");
    }
}

TEST_F(AiFile, WrapperKeys) {
    for (const char* wrapper : {"filled", "data", "answers", "responses"}) {
        SCOPED_TRACE(wrapper);
        // The quoted '2' is text in YAML, so getting the number 2 shows that answers under a
        // wrapper are still converted to the schema's type.
        const TargetProfile p = target_from_ai(write("w.yaml", std::string(wrapper) + ":\n  columns: '2'\n"));
        EXPECT_EQ(p.columns, 2);
    }
}

TEST_F(AiFile, YamlScalarsFollowYaml11) {
    // In YAML 1.1 yes, on and off are booleans and a key without a value is null. Null counts as
    // no answer, so header_distance_in stays out of the page map, while the integer 12 is stored
    // as a float because the schema entry is one.
    const TargetProfile p = target_from_ai(write("s.yaml",
                                                 "reference_numbered: yes\n"
                                                 "header_distance_in:\n"
                                                 "title_page_new_page: off\n"
                                                 "font_size_pt: 12\n"
                                                 "reference_style: ieee\n"
                                                 "heading_formats:\n"
                                                 "  1: {bold: on, alignment: Center}\n"));
    EXPECT_EQ(p.reference_numbered, true);
    EXPECT_FALSE(p.page.contains("header_distance_in"));
    EXPECT_EQ(p.title_page_new_page, false);
    EXPECT_TRUE(p.page.find("font_size_pt")->is_float());
    EXPECT_EQ(p.reference_style, "IEEE");
    EXPECT_EQ(p.heading_formats.at(1),
              (mq::Map{{Value("bold"), Value(true)}, {Value("alignment"), Value("center")}}));
}

TEST_F(AiFile, ByteOrderMarkFailsJsonAndIsReadAsYaml) {
    // These three bytes are the UTF-8 byte order mark. The brace is no hex digit, so it ends the
    // last escape and starts the text proper.
    const TargetProfile p = target_from_ai(write("bom.json", "\xEF\xBB\xBF{\"columns\": 2}"));
    EXPECT_EQ(p.columns, 2);
}

TEST_F(AiFile, TopLevelMustBeAMapping) {
    const std::string prefix =
        "The top level of the AI config file must be an object (key-value pairs); got: ";
    EXPECT_EQ(value_error("[1, 2]"), prefix + "list");
    EXPECT_EQ(value_error("null"), prefix + "NoneType");
    EXPECT_EQ(value_error("hello"), prefix + "str");
    EXPECT_EQ(value_error("12"), prefix + "int");
    EXPECT_EQ(value_error("1.5"), prefix + "float");
    EXPECT_EQ(value_error("true"), prefix + "bool");
    EXPECT_EQ(value_error("# only a comment\n"), prefix + "NoneType");
    // An unquoted date is a type of its own in YAML 1.1, so it is reported as date and not as str.
    EXPECT_EQ(value_error("2024-03-01\n"), prefix + "date");
    EXPECT_EQ(value_error("- a\n- b\n"), prefix + "list");
    EXPECT_EQ(value_error("!!set {a, b}\n"), prefix + "set");
}

TEST_F(AiFile, EmptyAndBlankFiles) {
    EXPECT_EQ(value_error(""), "The AI config file is empty.");
    // Whitespace alone gets the same message as zero bytes, whereas a file with only a YAML
    // comment is reported as NoneType.
    EXPECT_EQ(value_error("  \n\n\t\n"), "The AI config file is empty.");
}

TEST_F(AiFile, AnswersThatAreAllEmpty) {
    // Empty text and null both count as unanswered. With nothing left the reader must raise an
    // error, since an empty target would look like a successful import.
    EXPECT_TRUE(value_error("filled:\n  font_family: ''\n  margin_top_in:\n")
                    .starts_with("No valid format fields could be parsed from the input"));
}

TEST_F(AiFile, NeitherJsonNorYamlIsAValueError) {
    // A YAML syntax error, two documents and an unknown tag all arrive as
    // value errors carrying the YAML reader's message.
    for (const char* bad :
         {"filled: [1, 2\n", "a: 1\n---\nb: 2\n", "columns: !custom 2\n", "{\"a\": 1,}x: ]\n"}) {
        SCOPED_TRACE(bad);
        try {
            target_from_ai(write("bad.yaml", bad));
            ADD_FAILURE() << "no error";
        } catch (const ValueError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST_F(AiFile, HostileNestingAndAliasesAreValueErrors) {
    // One list per bracket, 5000 levels deep: a reader that recurses without a limit could exhaust
    // the stack here.
    EXPECT_NE(value_error(std::string(5000, '[') + std::string(5000, ']')), "");
    std::string laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    // Each line holds ten aliases of the line before it. Line a has 10 items, b stands for 100 and
    // j, the tenth, for 10^10, so a short text must end in an error before it is expanded in full.
    for (char c = 'b'; c <= 'j'; ++c) {
        const char prev = static_cast<char>(c - 1);
        laughs += std::string(1, c) + ": &" + c + " [*" + prev + ", *" + prev + ", *" + prev + ", *" + prev +
                  ", *" + prev + ", *" + prev + ", *" + prev + ", *" + prev + ", *" + prev + ", *" + prev +
                  "]\n";
    }
    EXPECT_NE(value_error(laughs), "");
}

TEST_F(AiFile, FileErrors) {
    EXPECT_THROW(target_from_ai((dir_ / "missing.yaml").string()), FileNotFoundError);
    // A directory is bad input, not a failure of the program.
    try {
        target_from_ai(dir_.string());
        ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("[Errno ")) << e.what();
    }
    // In UTF-8 the byte 0xE9 opens a three-byte sequence, and the newline after it cannot continue
    // one, so decoding fails before any YAML is parsed.
    EXPECT_THROW(target_from_ai(write("latin1.yaml", "font_family: Caf\xE9\n")), UnicodeDecodeError);
}

// The blank template the program ships for AI assistants: every schema key
// under "filled", empty, with its help text and allowed values beside it.
TEST_F(AiFile, ShippedTemplateCoversTheSchema) {
    const std::string path = std::string(MQ_SOURCE_DIR) + "/data/ai_questionnaire_template.yaml";
    const std::string text = read_text_file(path);
    const Value doc = parse_yaml(text);
    const mq::Map& filled = *doc.get("filled")->as_map();
    const auto& schema = questionnaire_schema();
    // The extra entry is heading_formats, which is not in the schema and comes last. The loop
    // indexes filled by schema position, so a wrong size has to stop the test here.
    ASSERT_EQ(filled.size(), schema.size() + 1);
    for (std::size_t i = 0; i < schema.size(); ++i) {
        SCOPED_TRACE(schema[i].key);
        EXPECT_EQ(filled.entries()[i].first, Value(schema[i].key));
        EXPECT_TRUE(filled.entries()[i].second.is_none());
        // Help and options are searched in the raw text, because the parsed entries hold only keys
        // and none values.
        EXPECT_NE(text.find(schema[i].help), std::string::npos);
        for (const auto& option : schema[i].options)
            EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(filled.entries().back().first, Value("heading_formats"));

    // Blank, it states nothing; filled in, it gives its answers.
    EXPECT_TRUE(value_error(text).starts_with("No valid format fields"));
    std::string answered = text;
    // The text searched for has 2 + 7 + 1 + 1 = 11 characters, the length passed to replace. If
    // the template lost this line, find would return npos and replace would throw.
    answered.replace(answered.find("  columns:\n"), 11, "  columns: 2\n");
    EXPECT_EQ(target_from_ai(write("answered.yaml", answered)).columns, 2);
}

}  // namespace
}  // namespace mq::engine
