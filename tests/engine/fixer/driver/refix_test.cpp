// A fix of a fixed copy writes nothing: small papers fixed as `fix` fixes
// them (the fix's own check under a style guide), then their copy fixed
// again. Each paper is one whose first fix left something the second read
// another way and wrote on.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "docx/document.h"
#include "docx/package.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

std::string p(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r></w:p>";
}

const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

const std::string HEADING1 =
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr>"
    "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>";

struct Paper {
    const char* name;
    const char* spec;
    std::string styles;
    std::string body;
};

std::vector<Paper> papers() {
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    return {
        // No heading block and no title: the References heading the fix
        // centres is a section's heading, never the paper's title, so the
        // sentence above it gives no writer's name for a running head.
        {"an untitled paper's centred reference heading is no title", "MLA", HEADING1,
         p("This is a short test of citations (Hadwen-Bennett et al., 2018, p. 123).") +
             p("Another test of the same kind (Seo, 2019, pp. 10-20).") +
             p("The last test of them all (Koh and Abbas, 2015).") + p("References", "<w:pStyle w:val=\"Heading1\"/>") +
             p("Koh, K., and J. Abbas. \"Future of Library and Museum Services.\" Library Trends, 2015.", hanging) +
             p("Seo, J. \"Is the Maker Movement Inclusive?\" Journal of Design, 2019.", hanging) + SECT},
    };
}

TEST(Refix, AFixOfTheFixedCopyWritesNothing) {
    for (const Paper& paper : papers()) {
        SCOPED_TRACE(paper.name);
        mq::testing::DocxBuilder b;
        if (!paper.styles.empty()) b.styles(paper.styles);
        b.body(paper.body);
        const std::string in = mq::testing::temp_path("paper.docx");
        b.write(in);
        const TargetProfile target = build_target(TargetSources{.spec_key = paper.spec});
        const std::string first = in + ".first.docx";
        const mq::Map summary = fix_docx(in, first, target);
        ASSERT_TRUE(summary_reports_a_change(summary));

        const std::string second = in + ".second.docx";
        const mq::Map again = fix_docx(first, second, target);
        for (const auto& [key, value] : *again.find("applied")->as_map())
            EXPECT_EQ(key, mq::Value("left_undone")) << "written again: " << key.str() << " "
                                                     << to_ordered_json(value).dump();
        EXPECT_FALSE(summary_reports_a_change(again)) << to_ordered_json(mq::Value(again)).dump(1);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
