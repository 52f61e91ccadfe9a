// The closing steps of a fix: where the summary comment goes, the text of
// the references comment, and what comments_added counts.
#include <gtest/gtest.h>

#include "core/fs.h"
#include "driver_fixtures.h"
#include "engine/fixer/driver/fix_docx.h"

namespace mq::engine::fixer {
namespace {

using namespace testing;

// Every body goes through a full fix_docx_with run, and the log gives the commented paragraphs in
// the order they were commented. When the first and last paragraphs with text are the same one, a
// single comment is expected, not two.
TEST(FixComments, SummaryGoesOnTheFirstAndTheLastParagraphWithText) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> anchors;
    };
    // A no-break space (U+00A0) and an ideographic space (U+3000) count as blank, just like a
    // space or tab. If no paragraph has text, the plain first and last ones are used: of "", " "
    // and U+00A0, the middle one is skipped. A body without paragraphs yields no comment.
    const Case cases[] = {
        {"two ends", para("First.") + para("Middle.") + para("Last."), {"First.", "Last."}},
        {"trailing blank paragraphs", para("First.") + para("Last.") + para("  \t") + para("\u00a0\u3000"),
         {"First.", "Last."}},
        {"one paragraph", para("Only."), {"Only."}},
        {"text only in the first", para("First.") + para(" ") + para(""), {"First."}},
        {"all blank", para("") + para(" ") + para("\u00a0"), {"", "\u00a0"}},
        {"no paragraph", "", {}},
    };
    const std::vector<Finding> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        const std::string in = write_paper(c.body);
        const mq::Map summary = fix_docx_with(recording_callees(log), in, dirname(in) + "/o.docx", TargetProfile{}, &none);
        std::vector<std::string> anchors;
        for (const Comment& k : log.comments) {
            anchors.push_back(k.paragraph);
            EXPECT_EQ(k.text, "Summary");
        }
        EXPECT_EQ(anchors, c.anchors);
        // The key must be present even when nothing was placed, since the result of find is
        // dereferenced unchecked; the empty body expects 0.
        EXPECT_EQ(*summary.find("comments_added"), mq::Value(static_cast<int>(c.anchors.size())));
    }
}

TEST(FixComments, AnEmptySummaryTextPlacesNoComment) {
    CallLog log;
    FixCallees c = recording_callees(log);
    // The generic lambda takes whatever arguments the callee is given, so the stub doesn't depend
    // on its signature.
    c.build_summary_text = [](auto&&...) { return std::string(); };
    const std::string in = write_paper(para("First.") + para("Last."));
    const std::vector<Finding> findings = {finding_for("heading", Severity::warn, {1}), finding_for("title_page")};
    const mq::Map summary = fix_docx_with(c, in, dirname(in) + "/o.docx", TargetProfile{}, &findings);
    // The log stays empty although comments_added is 2, so the count can't be derived from the
    // logged comments alone.
    EXPECT_TRUE(log.comments.empty());
    // The heading and title-page formatters' own comments still count.
    EXPECT_EQ(*summary.find("comments_added"), mq::Value(2));
}

// Each clause depends on its own result value, and "; " joins those that remain. With hanging
// true, 12 added and 3 normalized all three appear; with false, 0 and 3 only the list marker
// clause follows the style name.
TEST(FixComments, ReferencesCommentNamesWhatWasDone) {
    struct Case {
        const char* name;
        const char* style;
        bool hanging;
        int added;
        int normalized;
        std::string text;  // "" when no comment
    };
    const Case cases[] = {
        {"hanging only", "APA", true, 0, 0, "References formatted per APA: hanging indent applied"},
        {"hanging and numbering", "IEEE", true, 12, 3,
         "References formatted per IEEE: hanging indent applied; 12 entries numbered [1]..; 3 list markers changed "
         "to [n]"},
        {"numbering only claims no hanging indent", "IEEE", false, 0, 3,
         "References formatted per IEEE: 3 list markers changed to [n]"},
        {"nothing done", "APA", false, 0, 0, ""},
    };
    const std::string in = write_paper(para("Body.") + para("References") +
                                       para("Smith, J. (2020). A title of a study. Journal of Things, 1(2), 3-4."));
    const std::vector<Finding> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        FixCallees callees = recording_callees(log);
        // With the summary silenced, the references comment is the only one that can reach the
        // log, which the size check below relies on.
        callees.build_summary_text = [](auto&&...) { return std::string(); };
        // Only three values vary by case; the rest stay at zero or false so that they add nothing
        // to the expected text.
        callees.apply_reference_format = [&](auto&&...) {
            return mq::Map{{"hanging_applied", c.hanging},  {"numbering_added", c.added},
                           {"numbering_normalized", c.normalized}, {"numbering_stripped", 0},
                           {"rewritten", 0},                {"entry_reformatted", 0},
                           {"entry_spacing_applied", 0},    {"heading_formatted", 0},
                           {"new_page_applied", false}};
        };
        TargetProfile target;
        target.reference_style = c.style;
        const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &none);
        if (c.text.empty()) {
            EXPECT_TRUE(log.comments.empty());
            continue;
        }
        // This must be an ASSERT, because the next lines index element 0. A failure ends the whole
        // test, so later cases don't run.
        ASSERT_EQ(log.comments.size(), 1u);
        EXPECT_EQ(log.comments[0].paragraph, "References") << "on the paragraph before the first entry";
        EXPECT_EQ(log.comments[0].text, c.text);
        EXPECT_EQ(*summary.find("comments_added"), mq::Value(1));
    }
}

TEST(FixComments, LastMeaningfulParagraphFallsBackToTheLastOne) {
    // The em space (U+2003) is blank too, so the search steps back from the third paragraph to
    // "B".
    const std::string path = write_paper(para("A") + para("B") + para(" \u2003"));
    docx::Document doc = docx::Document::open(path);
    EXPECT_EQ(last_meaningful_paragraph(doc).text(), "B");
    const std::string blank = write_paper(para(" ") + para("\t"));
    // With nothing but blanks the result is the last paragraph, "\t", not the first. The temporary
    // document lives until the end of the full expression, so the paragraph is read while its
    // document still exists.
    EXPECT_EQ(last_meaningful_paragraph(docx::Document::open(blank)).text(), "\t");
    EXPECT_FALSE(last_meaningful_paragraph(docx::Document::open(write_paper(""))));
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

// (tool comments, other comments, comment reference marks) of a saved copy.
struct CommentCounts {
    int ours = 0;
    int others = 0;
    int references = 0;
    // Memberwise equality lets one EXPECT_EQ check all three counts together.
    friend bool operator==(const CommentCounts&, const CommentCounts&) = default;
};

CommentCounts count_comments(const std::string& path) {
    docx::Document doc = docx::Document::open(path);
    CommentCounts n;
    // Without a comments part both counts stay 0. The author must match exactly; a comment with no
    // author attribute falls under others.
    if (docx::Part* part = doc.comments_part())
        for (const docx::Element& c : part->root().children(docx::w("comment")))
            (c.attr(docx::w("author")) == std::optional<std::string>("Margent Quire") ? n.ours : n.others)++;
    // Marks are counted in the body, apart from the comments part, so a mark left behind by a
    // removed comment shows up as a total above ours plus others.
    n.references = static_cast<int>(doc.body().descendants(docx::w("commentReference")).size());
    return n;
}

std::vector<std::string> texts_of(const std::string& path) {
    std::vector<std::string> out;
    const docx::Document doc = docx::Document::open(path);
    for (const docx::Paragraph& p : doc.paragraphs()) out.push_back(p.text());
    return out;
}

// Unlike the tests above, this one reads its counts from the saved files instead of a call log.
TEST(FixComments, ARefixReplacesTheToolsCommentsAndKeepsOthers) {
    FixCallees callees = default_callees();
    callees.build_summary_text = [](auto&&...) { return std::string("Summary of the changes"); };
    const std::string in = mq::testing::temp_path("paper.docx");
    mq::testing::DocxBuilder()
        .body("<w:p><w:commentRangeStart w:id=\"x7\"/><w:r><w:t>First.</w:t></w:r><w:commentRangeEnd w:id=\"x7\"/>"
              "<w:r><w:commentReference w:id=\"x7\"/></w:r></w:p>" +
              para("Middle.") + para("Last."))
        .comments("<w:comment w:id=\"x7\" w:author=\"Teacher\"><w:p><w:r><w:t>Nice</w:t></w:r></w:p></w:comment>")
        .write(in);
    const std::string once = dirname(in) + "/once.docx";
    const std::string twice = dirname(in) + "/twice.docx";
    const std::vector<Finding> none;

    fix_docx_with(callees, in, once, TargetProfile{}, &none);
    // Two summary comments, on "First." and "Last.", plus the teacher's one make three marks.
    EXPECT_EQ(count_comments(once), (CommentCounts{2, 1, 3}));
    // The first output is the second input. If the earlier tool comments stayed, the counts would
    // be 4, 1 and 5.
    const mq::Map summary = fix_docx_with(callees, once, twice, TargetProfile{}, &none);
    EXPECT_EQ(count_comments(twice), (CommentCounts{2, 1, 3})) << "old tool comments are removed first";
    // The value counts what this run placed, not the net growth, which is zero here.
    EXPECT_EQ(*summary.find("comments_added"), mq::Value(2));
    EXPECT_EQ(texts_of(twice), texts_of(in));
}

}  // namespace
}  // namespace mq::engine::fixer
