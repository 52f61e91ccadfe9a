/*
 * Checks that one walk over a paragraph's runs, which stores what it finds, leaves later questions
 * with the answers they get by walking the runs themselves. The main helper opens the same bytes
 * as two documents, calls remember_run_facts on the paragraphs of one, and puts the same questions
 * to both. Hand-written paragraphs and the .docx files of a corpus directory go through that
 * helper. Two further tests compare the judgement of monospaced fonts with and without stored
 * facts, and check that editing a run drops them. Facts have to be stored before a question is
 * asked, or the answer shows nothing about the stored ones.
 */
#include "engine/docx_reader/run_facts.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/qname.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/text_runs.h"
#include "engine/locators/toc.h"
#include "support/corpus.h"
#include "support/docx_builder.h"

namespace mq::engine::steps {
namespace {

using mq::testing::DocxBuilder;

// What each question answers when it walks the runs itself.
struct Answers {
    std::string text;
    // Empty and zero are different answers here: a paragraph in which no size is found has to give
    // an empty optional in both copies.
    std::optional<double> largest_size;
    std::optional<int> toc_level;
    bool begins_with_tab = false;
    bool lays_out_with_tabs = false;
    bool soft_break = false;
    friend bool operator==(const Answers&, const Answers&) = default;
};

// Puts the same six questions to a paragraph of either copy. No argument says whether facts were
// stored, so it is up to the callees to find them from the paragraph or its element.
Answers ask(const docx::Paragraph& p) {
    // The values are matched to the fields by position. The last three are all bool, so a swap
    // among them would still compile.
    return Answers{docx::paragraph_text(p.element()), formatting::max_run_size_pt(p), locators::toc_entry_level(p),
                   formatting::begins_with_tab(p), formatting::lays_out_with_tabs(p),
                   has_top_level_soft_break(p.element())};
}

// Every w:p of the main part: body paragraphs, cells, text boxes.
std::vector<docx::Paragraph> all_paragraphs(const docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    // Searching the descendants gives a paragraph inside a text box its own entry, next to the
    // paragraph that holds the box. The handles keep the address of the document's main part, so
    // doc has to outlive the returned vector.
    for (const docx::Element& p : doc.root().descendants(docx::w("p"))) out.emplace_back(p, &doc.main_part());
    return out;
}

// The runs the body sampler counts, as its own walk finds them.
std::vector<ShownRun> sampled_runs(const docx::Paragraph& p) {
    std::vector<ShownRun> out;
    formatting::for_each_text_run(p, [&](const docx::Run& run) {
        // Runs without visible text are left out, which fixes the length and order that the list
        // from gather_run_facts has to match.
        if (!run.has_visible_text()) return;
        std::optional<docx::Emu> size;
        // The try covers the size alone, so a throw costs the run its size and not its place in
        // the list. The first case below has a run whose w:sz is "big".
        try {
            size = run.font().size();
        } catch (const std::exception&) {
            size.reset();  // as the sampler reads an unreadable size
        }
        // Only run, size and letter_or_digit are given. The text range of a listed run is checked
        // by the caller against the paragraph's text instead.
        out.push_back(ShownRun{run.element(), size, has_letter_or_digit(run.text())});
    });
    return out;
}

// Opens `bytes` twice: in one copy every question walks the runs itself, in
// the other the one walk has stored its answers first. Both must agree for
// every paragraph, and the one walk's list of sampled runs must be the
// sampler's own.
void expect_same_answers(const std::string& bytes, const std::string& what) {
    // Two separate opens give two trees, so facts stored for one copy cannot answer for the other.
    docx::Document walked = docx::Document::open_bytes(bytes);
    docx::Document gathered = docx::Document::open_bytes(bytes);
    const std::vector<docx::Paragraph> own = all_paragraphs(walked);
    const std::vector<docx::Paragraph> facts = all_paragraphs(gathered);
    // The loop below indexes both vectors with one i. A failed ASSERT leaves this function only,
    // and the calling test goes on to its next case or document.
    ASSERT_EQ(own.size(), facts.size());
    // Has to come before ask() sees the gathered copy; otherwise its answers would come from the
    // same walks as the expected ones.
    remember_run_facts(facts);
    for (std::size_t i = 0; i < own.size(); ++i) {
        // Read from the copy without stored facts, so the ranges found by the one walk are held
        // against text that it did not supply.
        const std::string text = docx::paragraph_text(own[i].element());
        SCOPED_TRACE(what + ", paragraph " + std::to_string(i) + ": " + text);
        const std::vector<ShownRun> runs = sampled_runs(own[i]);
        const std::optional<RunFacts> one = gather_run_facts(own[i]);
        // Holds for a paragraph without runs too, such as the <w:p/> in the last case: it has to
        // give facts with an empty list, not an empty optional.
        ASSERT_TRUE(one.has_value());
        ASSERT_EQ(one->shown.size(), runs.size());
        for (std::size_t k = 0; k < runs.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k));
            // Both handles come from the walked copy, so they can be the same element. A run of
            // the gathered copy belongs to another tree.
            EXPECT_EQ(one->shown[k].run, runs[k].run);
            EXPECT_EQ(one->shown[k].size, runs[k].size);
            EXPECT_EQ(one->shown[k].letter_or_digit, runs[k].letter_or_digit);
            const ShownRun& r = one->shown[k];
            // Both bounds are checked before substr is called. It throws when the start lies past
            // the end of the text, and with text_end below text_begin the unsigned difference
            // would wrap to a huge length.
            ASSERT_LE(r.text_begin, r.text_end);
            ASSERT_LE(r.text_end, text.size());
            // text_end is one past the last byte: a run "Body" at the start of its paragraph
            // stands at 0 to 4, and substr(0, 4) gives it back.
            EXPECT_EQ(text.substr(r.text_begin, r.text_end - r.text_begin), docx::run_text(runs[k].run));
        }
        const Answers expected = ask(own[i]);
        const Answers stored = ask(facts[i]);
        // The fields are compared one by one so that a failure names the question that differs.
        EXPECT_EQ(stored.text, expected.text);
        EXPECT_EQ(stored.largest_size, expected.largest_size);
        EXPECT_EQ(stored.toc_level, expected.toc_level);
        EXPECT_EQ(stored.begins_with_tab, expected.begins_with_tab);
        EXPECT_EQ(stored.lays_out_with_tabs, expected.lays_out_with_tabs);
        EXPECT_EQ(stored.soft_break, expected.soft_break);
        // Null means that nothing is stored, while an empty list means a stored paragraph without
        // visible runs. The ASSERT also keeps the size check from reading through a null pointer.
        const std::vector<ShownRun>* kept = remembered_shown_runs(facts[i]);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->size(), runs.size());
    }
}

// The cases carry no expected values: the separate walks supply them, so what is tested is
// agreement between the two ways. A body may hold several paragraphs, and each is compared.
TEST(RunFacts, AwkwardParagraphsGiveWhatEachWalkGives) {
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"plain and blank runs with sizes",
         R"(<w:p><w:r><w:rPr><w:sz w:val="24"/></w:rPr><w:t>Body</w:t></w:r>)"
         R"(<w:r><w:rPr><w:sz w:val="40"/></w:rPr><w:t xml:space="preserve">  </w:t></w:r>)"
         R"(<w:r><w:rPr><w:sz w:val="big"/></w:rPr><w:t>x</w:t></w:r></w:p>)"},
        {"links, insertions and content controls",
         R"(<w:p><w:hyperlink w:anchor="x"><w:r><w:t>link</w:t></w:r>)"
         R"(<w:hyperlink><w:r><w:t>nested link</w:t></w:r></w:hyperlink>)"
         R"(<w:ins><w:r><w:t>not read in a link</w:t></w:r></w:ins></w:hyperlink>)"
         R"(<w:ins><w:r><w:rPr><w:sz w:val="48"/></w:rPr><w:t>inserted</w:t></w:r>)"
         R"(<w:sdt><w:sdtContent><w:r><w:t>deep</w:t></w:r></w:sdtContent></w:sdt></w:ins>)"
         R"(<w:sdt><w:sdtPr><w:rPr><w:sz w:val="50"/></w:rPr></w:sdtPr>)"
         R"(<w:sdtContent><w:r><w:t>control</w:t></w:r></w:sdtContent>)"
         R"(<w:sdtContent><w:r><w:t>second content</w:t></w:r></w:sdtContent></w:sdt>)"
         R"(<w:fldSimple w:instr="PAGE"><w:r><w:t>7</w:t></w:r></w:fldSimple>)"
         R"(<w:smartTag><w:r><w:t>tag</w:t></w:r></w:smartTag>)"
         R"(<w:del><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>)"},
        {"pieces of a run",
         R"(<w:p><w:r><w:t>a</w:t><w:tab/><w:ptab/><w:br/><w:br w:type="page"/><w:cr/>)"
         R"(<w:noBreakHyphen/><w:softHyphen/><w:t>b</w:t></w:r><w:r><w:noBreakHyphen/></w:r>)"
         R"(<w:r><w:tab/></w:r><w:r><w:t>&#x2192;</w:t></w:r></w:p>)"},
        {"a leading tab after an empty run", R"(<w:p><w:r><w:t xml:space="preserve"> </w:t></w:r>)"
                                             R"(<w:r><w:tab/><w:t>Indented</w:t></w:r></w:p>)"},
        {"soft breaks at the top level and below it",
         R"(<w:p><w:r><w:t>line</w:t></w:r><w:br/><w:r><w:t>next</w:t></w:r></w:p>)"
         R"(<w:p><w:hyperlink><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r></w:hyperlink></w:p>)"
         R"(<w:p><w:r><w:t>page</w:t><w:br w:type="page"/><w:t>over</w:t></w:r></w:p>)"},
        {"marks inside a run's pieces", R"(<w:p><w:r><w:tab><w:hyperlink w:anchor="_Toc7"/></w:tab><w:t>x</w:t></w:r></w:p>)"
                                        R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/><w:t>y</w:t></w:r></w:p>)"},
        {"a tab between texts inside a link", R"(<w:p><w:r><w:t>Name</w:t></w:r><w:hyperlink><w:r><w:tab/>)"
                                              R"(<w:t>Value</w:t></w:r></w:hyperlink></w:p>)"},
        {"a text box before the run's own text",
         R"(<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><w:txbxContent><w:p><w:r><w:tab/>)"
         R"(<w:t>boxed</w:t></w:r></w:p></w:txbxContent></a:graphicData></a:graphic></wp:inline></w:drawing>)"
         R"(<w:t>after</w:t></w:r></w:p>)"},
        {"contents markers",
         R"(<w:p><w:hyperlink w:anchor="_Toc123"><w:r><w:t>Intro</w:t></w:r></w:hyperlink></w:p>)"
         R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> toc \o "1-3"</w:instrText></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
         R"(<w:p><w:r><w:instrText>PAGEREF _Toc9 \h</w:instrText></w:r></w:p>)"
         R"(<w:p><w:r><w:instrText>PAGE</w:instrText><w:t>1</w:t></w:r></w:p>)"
         R"(<w:p><w:pPr><w:pStyle w:val="TOC2"/></w:pPr><w:r><w:t>Styled entry</w:t></w:r></w:p>)"},
        {"a table cell", R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t><w:tab/><w:t>x</w:t></w:r></w:p></w:tc>)"
                         R"(</w:tr></w:tbl><w:p/>)"},
    };
    // The TOC2 style is needed by the styled entry under "contents markers", whose w:pStyle refers
    // to it. The other cases don't use it but get the same styles.
    for (const auto& c : cases)
        expect_same_answers(
            DocxBuilder().body(c.body).styles(R"(<w:style w:type="paragraph" w:styleId="TOC2"><w:name w:val="toc 2"/></w:style>)").bytes(),
            c.name);
}

TEST(RunFacts, EveryCorpusParagraphGivesWhatEachWalkGives) {
    const std::filesystem::path dir = mq::testing::corpus_dir();
    // Stands before the loop because directory_iterator throws when the directory does not exist.
    MQ_NEED_CORPUS(dir);
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The comparison is case-sensitive, so a file ending in ".DOCX" is passed over.
        if (entry.path().extension() != ".docx") continue;
        // A .docx file is a zip archive, and text mode could change its bytes on some platforms.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        try {
            // A trial open whose result is dropped. Only this call is inside the try, so an
            // exception thrown later, during the comparison, still fails the test.
            docx::Document::open_bytes(bytes);
        } catch (const std::exception&) {
            continue;  // a document the layer refuses has no paragraphs to ask about
        }
        expect_same_answers(bytes, entry.path().filename().string());
        ++documents;
    }
    // Counts the documents compared, not the files met. A directory whose files are all skipped or
    // refused therefore fails instead of passing with nothing checked.
    EXPECT_GT(documents, 0);
}

// Whether a monospaced font marks code depends on the body's letters; the
// runs the one walk listed, and where their texts stand, must count them as
// walking the runs does.
TEST(RunFacts, TheBodyIsReadAsMonospacedWithOrWithoutTheOneWalk) {
    // Verb and Mono are character styles and Draft is a paragraph style, so a monospaced font
    // reaches a run either through its w:rStyle or through the paragraph's w:pStyle.
    const char* styles =
        R"(<w:style w:type="character" w:styleId="Verb"><w:name w:val="Verbatim Char"/>)"
        R"(<w:rPr><w:rFonts w:ascii="Consolas" w:hAnsi="Consolas"/></w:rPr></w:style>)"
        R"(<w:style w:type="character" w:styleId="Mono"><w:name w:val="Typed"/>)"
        R"(<w:rPr><w:rFonts w:ascii="Courier New" w:hAnsi="Courier New"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Draft"><w:name w:val="Draft"/>)"
        R"(<w:rPr><w:rFonts w:ascii="Courier New" w:hAnsi="Courier New"/></w:rPr></w:style>)";
    const struct {
        const char* name;
        const char* body;
        // Whether the body as a whole reads as monospaced. In the third case 15 letters in Mono
        // stand against the 3 of "Run"; the table cell would add 32 to the other side and turn the
        // answer, so it must not count. In the last, nine a's beat seven accented letters, though
        // those take 14 bytes in UTF-8, so letters have to be counted and not bytes.
        bool monospaced;
    } cases[] = {
        {"a draft typed in a monospaced style",
         R"(<w:p><w:pPr><w:pStyle w:val="Draft"/></w:pPr><w:r><w:t>Typed on a machine, every line.</w:t></w:r>)"
         R"(<w:r><w:rPr><w:rFonts w:ascii="Times New Roman"/></w:rPr><w:t>  set </w:t></w:r></w:p>)",
         true},
        {"running text with code in a character style",
         R"(<w:p><w:r><w:t>Call the function named </w:t></w:r><w:r><w:rPr><w:rStyle w:val="Verb"/></w:rPr>)"
         R"(<w:t>f</w:t></w:r><w:r><w:t xml:space="preserve"> twice.  </w:t><w:tab/></w:r></w:p>)",
         false},
        {"more letters in a character style's font than outside it",
         R"(<w:p><w:r><w:t>Run</w:t></w:r><w:hyperlink><w:r><w:rPr><w:rStyle w:val="Mono"/></w:rPr>)"
         R"(<w:t>make install</w:t><w:br/><w:t>here</w:t></w:r></w:hyperlink><w:r><w:t xml:space="preserve">   </w:t></w:r></w:p>)"
         R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a long cell of running text not counted</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)",
         true},
        {"letters outside ASCII",
         R"(<w:p><w:r><w:t>ÉÉÉÉÉ éé</w:t></w:r><w:r><w:rPr><w:rStyle w:val="Mono"/></w:rPr><w:t>aaaaaaaaa </w:t></w:r></w:p>)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = DocxBuilder().body(c.body).styles(styles).bytes();
        for (const bool walked_first : {false, true}) {
            SCOPED_TRACE(walked_first ? "after the one walk" : "without it");
            // Opened anew for each pass, so the pass without the walk cannot meet facts stored by
            // the other.
            docx::Document doc = docx::Document::open_bytes(bytes);
            const std::vector<docx::Paragraph> paras = doc.paragraphs();
            if (walked_first) remember_run_facts(paras);
            // Built after remember_run_facts, so that in the second pass the stored runs are
            // already there when the fonts are worked out.
            const formatting::DocumentFonts fonts = formatting::DocumentFonts::of(paras.at(0));
            // The expected value is negated: in a body that is itself monospaced, Courier New does
            // not mark code.
            EXPECT_EQ(formatting::is_code_font("Courier New", paras.at(0), fonts), !c.monospaced);
        }
    }
}

TEST(RunFacts, AnEditDropsTheStoredAnswers) {
    docx::Document doc = docx::Document::open_bytes(
        DocxBuilder().body(R"(<w:p><w:r><w:rPr><w:sz w:val="24"/></w:rPr><w:t>Before</w:t></w:r></w:p>)").bytes());
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    remember_run_facts(paras);
    // Without this check the null expected after the edits would also hold if nothing had been
    // stored at all.
    ASSERT_NE(remembered_shown_runs(paras[0]), nullptr);
    docx::Run run = paras[0].runs().at(0);
    // w:sz counts half-points, so "40" is the 20.0 pt expected below, while the 24 it replaces
    // stands for 12 pt. Both edits come before the next check, which therefore speaks for the pair
    // and not for either one alone.
    run.font().set_size_text("40");
    run.set_text("\tAfter");
    EXPECT_EQ(remembered_shown_runs(paras[0]), nullptr);
    EXPECT_EQ(docx::paragraph_text(paras[0].element()), "\tAfter");
    EXPECT_EQ(formatting::max_run_size_pt(paras[0]), 20.0);
    // The text before the edit had no tab, so an answer left over from the stored facts would be
    // false here, just as a leftover size would be 12.
    EXPECT_TRUE(formatting::begins_with_tab(paras[0]));
}

}  // namespace
}  // namespace mq::engine::steps
