/*
 * Checks the rewriting of APA reference entries into IEEE form. reformat_ieee_reference_entries
 * takes a document and paragraph indexes, changes the matching entries in place and returns how
 * many it rewrote; an entry it cannot read completely keeps its text. The tests cover the wording
 * first, then which paragraph structures may be touched, and last the two text helpers for IEEE
 * signs and author lists.
 */
#include "engine/fixer/parts/ieee_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// Text as XML character data.
std::string esc(std::string_view text) {
    std::string out;
    // Works one character at a time, so the ampersand of an entity it has just written is not
    // escaped again.
    for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

std::vector<int> all_indices(const Doc& d) {
    std::vector<int> out;
    // The indexes are int because that is what the function under test is given; the cast avoids
    // comparing them with an unsigned size.
    for (int i = 0; i < static_cast<int>(d.paras().size()); ++i) out.push_back(i);
    return out;
}

// In the second row the authors turn to initials first, the year moves to the end, 12(3) becomes
// vol. 12, no. 3, and the pages gain pp. The title is quoted when volume, issue and pages close
// the entry; a book title stays bare. A leading list number is dropped. Entries that stay as they
// were include a year with a letter, an organisation as author, a chapter in an edited book and a
// title with nothing after it.
TEST(IeeeRewrite, EntriesInOnePlainRunAreRewrittenOrLeftAsTheyWere) {
    struct Case {
        const char* entry;
        const char* rewritten;  // nullptr: left unchanged
    };
    const Case cases[] = {
        {"Smith, J. A. (2020). Deep learning for cats. Journal of Feline Studies, 12(3), 45-67.",
         "J. A. Smith, \"Deep learning for cats,\" Journal of Feline Studies, vol. 12, no. 3, pp. 45-67, 2020."},
        {"Smith, J. A., & Lee, K. (2020). Deep learning for cats. Journal of Feline Studies, 12(3), 45–67.",
         "J. A. Smith and K. Lee, \"Deep learning for cats,\" Journal of Feline Studies, vol. 12, no. 3, pp. 45–67, "
         "2020."},
        {"Becker, T., Muller, R., & Schmidt, F. (2019). A book title. Springer.",
         "T. Becker, R. Muller, and F. Schmidt, A book title. Springer, 2019."},
        {"1. Ivanov, D. (2020). Title here. Publisher Name.", "D. Ivanov, Title here. Publisher Name, 2020."},
        {"Smith, J., Lee, K., . . . Kim, D. (2020). Title. Pub.", "J. Smith, K. Lee, and D. Kim, Title. Pub, 2020."},
        {"Ivanov, D. (2020/2021). Title here. Pub.", "D. Ivanov, Title here. Pub, 2020/2021."},
        {"Muller, T.M. (2018). Title. Pub.", "T. M. Muller, Title. Pub, 2018."},
        // The Part's own weak spots, kept as specified.
        {"Dupont, J.-P. (2020). Title. Pub.", "J. Dupont, Title. Pub, 2020."},
        {"Smith, J. (2020). Title. Journal, 5, 1-10.", "J. Smith, Title. Journal, 5, 1-10, 2020."},
        {"Smith, J. (2020). Dr. Who and me. Journal, 5(2), 1-10.",
         "J. Smith, \"Dr,\" Who and me. Journal, vol. 5, no. 2, pp. 1-10, 2020."},
        {"Smith, J. (2020). Title. Journal, 5(2), 1-10. https://doi.org/10.1/x",
         "J. Smith, Title. Journal, 5(2), 1-10. https://doi.org/10.1/x, 2020."},
        {"Ivanov, D. (2020). Title here.", nullptr},
        {"Smith, J. (2020). Title. ..", nullptr},
        {"Ivanov, D. (2020a). Title here. Pub.", nullptr},
        {"World Health Organization. (2020). Report title. Press.", nullptr},
        {"J. Smith, Title. Pub, 2020.", nullptr},
        {"Smith, J. (2020). Chapter. In A. Editor (Ed.), Book (pp. 1-10). Pub.", nullptr},
        {"Smith, J. (2020). Title. Journal, Vol. 5. Pub.", "J. Smith, Title. Journal, Vol. 5. Pub, 2020."},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        // The run is italic so that the check on its properties can show that only the text was
        // replaced.
        Doc d(para(run(esc(c.entry), "<w:i/>")));
        const int n = reformat_ieee_reference_entries(d.doc(), {0});
        const std::string want = c.rewritten ? c.rewritten : c.entry;
        EXPECT_EQ(d.para().text(), want) << c.entry;
        EXPECT_EQ(n, c.rewritten ? 1 : 0) << c.entry;
        EXPECT_EQ(xml(d.para().runs().at(0).rpr()), "<w:rPr><w:i/></w:rPr>") << c.entry;
        // A rewritten entry must no longer read as APA; otherwise a second fix would turn the
        // names around again.
        EXPECT_EQ(reformat_ieee_reference_entries(d.doc(), {0}), 0) << c.entry << " (second fix)";
        EXPECT_EQ(d.para().text(), want) << c.entry << " (second fix)";
    }
}

// Replacing text is possible only where a single run holds all of it. Entries split over several
// runs, inside a hyperlink, or sharing their run with a footnote reference or page break are left
// alone.
TEST(IeeeRewrite, OnlyAnEntryOfOneRunHoldingNothingButTextIsTouched) {
    const std::string apa = "Smith, J. (2020). Title. Pub.";
    const std::string comment_run = "<w:r><w:commentReference w:id=\"3\"/></w:r>";
    Doc d(para(run("Smith, J. (2020). ") + run("Title", "<w:i/>") + run(". Pub.")) +
          para("<w:hyperlink r:id=\"rId9\">" + run(apa) + "</w:hyperlink>") +
          para(run(apa) + "<w:bookmarkStart w:id=\"0\" w:name=\"ref1\"/><w:bookmarkEnd w:id=\"0\"/>") +
          para("<w:r><w:t>" + apa + "</w:t><w:footnoteReference w:id=\"2\"/></w:r>") +
          para("<w:r><w:t>" + apa + "</w:t><w:br w:type=\"page\"/></w:r>") +
          para(run(apa) + comment_run) +
          para("<w:r><w:lastRenderedPageBreak/><w:t>" + apa + "</w:t></w:r>"));
    const std::vector<std::string> before = Doc::texts(d.paras());
    // The three are paragraphs 2, 5 and 6: one with a bookmark, one with a comment mark in a run
    // of its own, and one whose extra element, w:lastRenderedPageBreak, merely records where a
    // page last ended.
    EXPECT_EQ(reformat_ieee_reference_entries(d.doc(), all_indices(d)), 3);
    const std::vector<std::string> after = Doc::texts(d.paras());
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(after[i], before[i]) << i;
    // A bookmark is an anchor (the target of a cross-reference), not a field.
    EXPECT_EQ(after[2], "J. Smith, Title. Pub, 2020.");
    EXPECT_EQ(d.para(2).element().children(docx::w("bookmarkStart")).size(), 1u);
    EXPECT_EQ(after[5], "J. Smith, Title. Pub, 2020.");
    EXPECT_EQ(after[6], "J. Smith, Title. Pub, 2020.");
    // The comment mark beside the rewritten run stays.
    EXPECT_EQ(xml(d.para(5).runs().at(1).element()), comment_run);
    // Seven paragraphs have the indexes 0 to 6, so 7 is the first one outside, and it throws
    // instead of being skipped.
    EXPECT_THROW(reformat_ieee_reference_entries(d.doc(), {7}), std::out_of_range);
}

// A bracketed number at the start, also with blanks around it, or a lower-case vol. or no. marks
// an entry as IEEE. Capitalised forms do not, and pp. alone is not enough.
TEST(IeeeRewrite, IeeeSignsAreCaseSensitive) {
    EXPECT_TRUE(looks_like_ieee("[3] A. Author, \"T,\" J, vol. 2"));
    EXPECT_TRUE(looks_like_ieee("Author, T. J, no.4"));
    EXPECT_TRUE(looks_like_ieee("  [ 12 ]  J. Smith, Title"));
    EXPECT_FALSE(looks_like_ieee("Author, T. J, Vol. 2, No. 4"));
    EXPECT_FALSE(looks_like_ieee("Author, T. J, pp.4"));
    EXPECT_FALSE(looks_like_ieee(""));
    // Text without a readable author list gives no value, which a caller can tell apart from an
    // empty list.
    EXPECT_EQ(apa_authors_to_ieee("no authors here"), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::fixer
