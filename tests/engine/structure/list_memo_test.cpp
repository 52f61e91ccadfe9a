#include "engine/structure/list_memo.h"

#include <gtest/gtest.h>

#include "docx/opc.h"
#include "engine/structure/paragraph_list.h"
#include "support/docx_builder.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

// The readings ask of the whole body and of the lists their callers take
// out of it in turn: each list's answer is kept, and an edit of the body
// makes every kept answer stale, the one of a list not asked last too.
TEST(ListMemo, KeepsEachListsAnswerUntilTheBodyChanges) {
    auto doc = open(paragraph_list({"One", "Two", "Three"}), kLocatorStyles);
    const std::vector<docx::Paragraph> all = doc.paragraphs();
    const std::vector<docx::Paragraph> head(all.begin(), all.begin() + 2);
    int reads = 0;
    ListMemo<std::string> memo;
    const auto ask = [&](const std::vector<docx::Paragraph>& paras) {
        return memo(paras, [&](const std::vector<docx::Paragraph>& ps) {
            ++reads;
            std::string texts;
            for (const docx::Paragraph& p : ps) texts += p.text() + ";";
            return texts;
        });
    };
    EXPECT_EQ(ask(all), "One;Two;Three;");
    EXPECT_EQ(ask(head), "One;Two;");
    EXPECT_EQ(ask(all), "One;Two;Three;");
    EXPECT_EQ(ask(head), "One;Two;");
    EXPECT_EQ(reads, 2);

    all[0].element().child(docx::w("r")).child(docx::w("t")).set_text("Uno");
    EXPECT_EQ(ask(head), "Uno;Two;");
    EXPECT_EQ(ask(all), "Uno;Two;Three;");
    EXPECT_EQ(reads, 4);
}

// The numbering part is counted only once parsed. A reading that parses it
// first is kept all the same, so the next ask finds it; an edit of the
// numbering after it, or of the body, is seen by both memos.
TEST(ListMemo, KeepsAReadThatParsedTheNumberingAndSeesLaterEdits) {
    auto doc = docx::Document::open_bytes(
        testing::DocxBuilder()
            .body(p("One") + p("Two"))
            .numbering("<w:abstractNum w:abstractNumId=\"0\"/>")
            .bytes());
    const auto numbering = [&] {
        return doc.package().find_related(doc.package().main_part(), docx::reltype::numbering).part->root();
    };
    // What the reading answers: the abstract numberings, then the texts.
    const auto read = [&](const std::vector<docx::Paragraph>& ps) {
        std::string out = std::to_string(numbering().children(docx::w("abstractNum")).size()) + ":";
        for (const docx::Paragraph& para : ps) out += para.text() + ";";
        return out;
    };
    int list_reads = 0, document_reads = 0;
    ListMemo<std::string> list_memo;
    DocumentMemo<std::string> document_memo;
    const auto ask_list = [&] {
        return list_memo(doc.paragraphs(), [&](const std::vector<docx::Paragraph>& ps) {
            ++list_reads;
            return read(ps);
        });
    };
    const auto ask_document = [&] {
        return document_memo(doc, [&](const docx::Document& d) {
            ++document_reads;
            return read(d.paragraphs());
        });
    };
    EXPECT_EQ(ask_list(), "1:One;Two;");
    EXPECT_EQ(ask_list(), "1:One;Two;");
    EXPECT_EQ(ask_document(), "1:One;Two;");
    EXPECT_EQ(ask_document(), "1:One;Two;");
    EXPECT_EQ(list_reads, 1);
    EXPECT_EQ(document_reads, 1);

    numbering().append_new(docx::w("abstractNum")).set_attr(docx::w("abstractNumId"), "1");
    EXPECT_EQ(ask_list(), "2:One;Two;");
    EXPECT_EQ(ask_document(), "2:One;Two;");
    doc.paragraphs()[1].element().child(docx::w("r")).child(docx::w("t")).set_text("Dos");
    EXPECT_EQ(ask_list(), "2:One;Dos;");
    EXPECT_EQ(ask_document(), "2:One;Dos;");
    EXPECT_EQ(list_reads, 3);
    EXPECT_EQ(document_reads, 3);
}

}  // namespace
}  // namespace mq::engine::structure
