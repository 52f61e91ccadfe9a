/*
 * Runs run_check on documents written to temporary paths and checks both ways out: an error for
 * bytes that are no package, and a result whose findings match its own profile. Both tests get
 * their path from write_temp.
 */
#include "engine/checker/run_check.h"

#include <gtest/gtest.h>

#include "core/fs.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

std::string write_temp(const std::string& name, const std::string& bytes) {
    const std::string path = mq::testing::temp_path(name);
    write_file_bytes(path, bytes);
    return path;
}

TEST(RunCheck, UnreadableFileRaisesAndMakesNoFindings) {
    const std::string path = write_temp("not-a-package.docx", "plain text, not a ZIP archive");
    try {
        run_check(path, target_from_spec("APA-Student"));
        FAIL() << "no error raised";
    } catch (const DocxReadError& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the message may vary.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot read the Word document: ", 0), 0u) << e.what();
    }
}

TEST(RunCheck, ReadsOnceAndChecksThatProfile) {
    const std::string path = write_temp(
        "paper.docx",
        mq::testing::DocxBuilder()
            .body("<w:p><w:r><w:t>Body text.</w:t></w:r></w:p>"
                  "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
                  "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\"/>"
                  "</w:sectPr>")
            .bytes());
    for (const char* key : {"APA-Student", "MLA", "IEEE-Conference"}) {
        SCOPED_TRACE(key);
        const TargetProfile target = target_from_spec(key);
        const CheckResult result = run_check(path, target);
        // Checking the returned profile again must give the same findings, which ties the two
        // halves of the result together.
        EXPECT_EQ(result.findings, check_profile(result.profile, target));
        EXPECT_FALSE(result.findings.empty());
        const CheckResult again = run_check(path, target);
        EXPECT_EQ(again.findings, result.findings);
        EXPECT_EQ(again.profile, result.profile);
    }
}

}  // namespace
}  // namespace mq::engine
