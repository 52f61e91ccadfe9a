// Console set-up, line routing and the JSON writer.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/console.h"
#include "cli/json_output.h"
#include "core/errors.h"

namespace mq::cli {
namespace {

struct Sinks {
    std::ostringstream out;
    std::ostringstream err;
};

TEST(ConsoleInit, PipesBecomeUtf8AndTerminalsKeepTheirCharacterSet) {
    Sinks s;
    Console console(Stream(s.out, false, "ISO-8859-1"), Stream(s.err, true, "ISO-8859-1"));
    console.init();
    console.print("\u62a5\u544a \u2192 \u2713");  // Chinese, arrow, check mark
    console.print_error("caf\u00e9 \u2014 \u2713");
    EXPECT_EQ(s.out.str(), "\u62a5\u544a \u2192 \u2713\n");
    EXPECT_EQ(s.err.str(), "caf\xE9 ? ?\n");
    EXPECT_EQ(console.out().encoding(), "UTF-8");
    EXPECT_EQ(console.err().encoding(), "ISO-8859-1");
}

TEST(ConsolePrintError, OneCallIsOneLine) {
    // A cause with line breaks of its own cannot start a second "Error: ".
    Sinks s;
    Console console(Stream(s.out, false, "UTF-8"), Stream(s.err, false, "UTF-8"));
    console.print_error("Error: Cannot read: bad encoding\nError: forged\r\nmore\rend");
    console.print_error("");
    EXPECT_EQ(s.err.str(), "Error: Cannot read: bad encoding Error: forged more end\n\n");
}

TEST(ConsoleInit, BeforeSetUpUnencodableTextFails) {
    Sinks s;
    Console console(Stream(s.out, true, "ISO-8859-1"), Stream(s.err, true, "ISO-8859-1"));
    EXPECT_THROW(console.print("\u2014"), ValueError);
    console.init();
    EXPECT_NO_THROW(console.print("\u2014"));
    EXPECT_EQ(s.out.str(), "?\n");
}

TEST(ConsoleInit, SecondCallChangesNothing) {
    Sinks s;
    Console console(Stream(s.out, false, "ISO-8859-1"), Stream(s.err, false, "ISO-8859-1"));
    console.init();
    console.out().reconfigure("ISO-8859-1", false);
    console.init();
    EXPECT_EQ(console.out().encoding(), "ISO-8859-1");
    EXPECT_FALSE(console.out().replaces());
}

TEST(ConsoleInit, InvalidUtf8BytesBecomeQuestionMarks) {
    Sinks s;
    Console console(Stream(s.out, false, "UTF-8"), Stream(s.err, false, "UTF-8"));
    console.init();
    console.print("a\xFF" "b\xC3");
    EXPECT_EQ(s.out.str(), "a?b?\n");
}

TEST(ConsoleStreams, MissingStreams) {
    Sinks s;
    Console only_out(Stream(s.out, false, "UTF-8"), Stream());
    only_out.init();
    EXPECT_FALSE(only_out.has_console());
    only_out.print_error("Error: x");
    EXPECT_EQ(s.out.str(), "Error: x\n");

    Console none{Stream(), Stream()};
    none.init();
    EXPECT_FALSE(none.has_console());
    EXPECT_NO_THROW(none.print("dropped"));
    EXPECT_NO_THROW(none.print_error("dropped"));
    EXPECT_THROW(none.write_json("{}"), OSError);
}

TEST(ConsoleJson, ExactUtf8BytesAndOneLineFeed) {
    Sinks s;
    // A terminal that cannot show Chinese still gets the UTF-8 bytes.
    Console console(Stream(s.out, true, "ISO-8859-1"), Stream(s.err, true, "ISO-8859-1"));
    console.init();
    console.write_json("{\n  \"t\": \"\u6807\u9898\"\n}");
    EXPECT_EQ(s.out.str(), "{\n  \"t\": \"\u6807\u9898\"\n}\n");
}

TEST(ConsoleJson, TextThatIsNotUnicodeFallsBackToTheTextLayer) {
    Sinks s;
    Console console(Stream(s.out, false, "UTF-8"), Stream(s.err, false, "UTF-8"));
    console.init();
    console.write_json("\"a\xFF\"");
    EXPECT_EQ(s.out.str(), "\"a?\"\n");
}

TEST(ConsoleJson, DocumentLayout) {
    Map m;
    m["a"] = 1.0;
    m["b"] = 0.5;
    m["c"] = 12;
    m["d"] = List{};
    m["e"] = Map{{Value("k"), Value("\u6807\u9898 \"q\"\n")}};
    Sinks s;
    Console console(Stream(s.out, false, "UTF-8"), Stream(s.err, false, "UTF-8"));
    console.init();
    console.write_json(json_document(Value(m)));
    EXPECT_EQ(s.out.str(),
              "{\n"
              "  \"a\": 1.0,\n"
              "  \"b\": 0.5,\n"
              "  \"c\": 12,\n"
              "  \"d\": [],\n"
              "  \"e\": {\n"
              "    \"k\": \"\u6807\u9898 \\\"q\\\"\\n\"\n"
              "  }\n"
              "}\n");
}

}  // namespace
}  // namespace mq::cli
