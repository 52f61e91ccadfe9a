#include "engine/structure/list_memo.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"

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

}  // namespace
}  // namespace mq::engine::structure
