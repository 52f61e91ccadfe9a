/*
 * Checks the exact wording of the error classes and their helpers: each test compares whole
 * strings, including the errno prefix and the quotes.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace mq {
namespace {

TEST(Errors, OsErrorTextNamesErrnoDescriptionAndPath) {
    try {
        throw_os_error(ENOENT, "q.json");
        FAIL();
    } catch (const FileNotFoundError& e) {
        EXPECT_STREQ(e.what(), "[Errno 2] No such file or directory: 'q.json'");
        EXPECT_EQ(describe(e), "FileNotFoundError: [Errno 2] No such file or directory: 'q.json'");
    }
    OSError no_file(EACCES);
    EXPECT_STREQ(no_file.what(), "[Errno 13] Permission denied");
    EXPECT_EQ(kind_name(no_file), "OSError");
}

TEST(Errors, KindNamesSurviveCatchingByBase) {
    try {
        throw JsonDecodeError("Expecting value: line 1 column 1 (char 0)");
    } catch (const ValueError& e) {
        // The static type here is ValueError, so the name must come from the object thrown.
        EXPECT_EQ(kind_name(e), "JSONDecodeError");
    }
    // An exception outside the project's own classes falls back to "Exception".
    EXPECT_EQ(kind_name(std::runtime_error("x")), "Exception");
}

TEST(Errors, QuotedFormsUseTheTextQuoting) {
    // An apostrophe in the text switches the quotes to double ones instead of being escaped.
    EXPECT_STREQ(FileNotFoundError("it's.json").what(), "[Errno 2] No such file or directory: \"it's.json\"");
    EXPECT_EQ(repr_error(ValueError("bad value")), "ValueError('bad value')");
    EXPECT_EQ(repr_error(TypeError("it's")), "TypeError(\"it's\")");
    EXPECT_EQ(repr_error(std::runtime_error("x\ny")), "Exception('x\\ny')");
}

}  // namespace
}  // namespace mq
