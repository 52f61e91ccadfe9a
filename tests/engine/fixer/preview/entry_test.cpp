// The running-head text the preview hands the planner is the text the fix
// writes, for the same opening of the paper.
#include "engine/fixer/preview/entry.h"

#include <gtest/gtest.h>

#include "core/fs.h"
#include "docx/zip.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

// The text goes into the XML unescaped, so callers must pass none with "&" or "<". An empty `ppr`
// leaves out the `w:pPr` element altogether.
std::string para(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The title-page paper, with Strict namespaces when `strict`.
std::string write_paper(const std::string& name, bool strict) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string bytes = testing::DocxBuilder()
                                  .body(para("Coastal Communities", centred) + para("Lena Hart", centred) +
                                        para("Abstract", centred) + para("We study things.") + "<w:sectPr/>")
                                  .bytes();
    // The built archive is unpacked so that its members can be edited as plain text, then packed
    // again below.
    auto members = docx::zip::read_archive(bytes);
    // The namespaces are swapped in each member, since the relationship namespace appears in more
    // parts than the document body. Each search resumes after the inserted text, so a replacement
    // is not scanned again.
    if (strict)
        for (auto& m : members)
            for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                               "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                               "http://purl.oclc.org/ooxml/wordprocessingml/main"},
                                           {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                            "http://purl.oclc.org/ooxml/officeDocument/relationships"}})
                for (auto pos = m.data.find(from); pos != std::string::npos; pos = m.data.find(from, pos + to.size()))
                    m.data.replace(pos, from.size(), to);
    const std::string path = testing::temp_path(name);
    write_file_bytes(path, docx::zip::write_archive(members));
    return path;
}

TEST(RunningHeadPreview, TextOnlyWhenTheFixWritesIt) {
    TargetProfile target;
    target.spec_key = "APA-Professional";
    const std::vector<Finding> wanted{
        Finding{.dimension = "running_head", .severity = Severity::warn, .message = "Running head",
                .fix = FixAction{.dimension = "running_head"}}};
    const std::vector<Finding> none;
    // `findings` is a reference, so `wanted` and `none` must outlive the table of cases.
    struct Case {
        const char* name;
        bool strict;
        const std::vector<Finding>& findings;
        std::string text;
    };
    // Each name is also the paper's file name, so names must stay distinct and usable in a path.
    // The last row uses the same paper as the first and differs only in its findings, which shows
    // that the empty text comes from the absent fix action.
    const Case cases[] = {
        {"transitional", false, wanted, "COASTAL COMMUNITIES"},
        {"strict, read like the fix reads it", true, wanted, "COASTAL COMMUNITIES"},
        {"no running-head action", false, none, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(running_head_preview_text(write_paper(std::string(c.name) + ".docx", c.strict), target, c.findings),
                  c.text)
            << c.name;
}

}  // namespace
}  // namespace mq::engine::fixer
