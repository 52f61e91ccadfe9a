#include "engine/fixer/writers/mla_surname.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;

TEST(MlaSurname, LettersOfEveryScriptAndTheLabelDropped) {
    struct Case {
        std::string line;
        std::string surname;
    };
    const Case cases[] = {
        {"By: Lena Hart (Student ID: 2023)", "Hart"},
        {"Author\uff1aLena Hart", "Hart"},
        {"By Lena Hart", "Hart"},
        {"Sean O'Neil", "O'Neil"},
        {"Sean O\u2019Neil", "O\u2019Neil"},
        {"Ana Ruiz-Vidal", "Ruiz-Vidal"},
        {"Lena Müller", "Müller"},
        {"Lena Mu\u0308ller", "Mu\u0308ller"},  // decomposed umlaut
        {"María García", "García"},
        {"Дмитрий Иванов", "Иванов"},
        {"김", "김"},
        {"さとう", "さとう"},
        {"张 伟", "张伟"},
        {"姓名：张伟", "张伟"},
        {"作者: 王小明", "王小明"},
        {"Li 王", "Li王"},
        {"李〇明", "李〇明"},  // U+3007 is a letter-number Word draws
        {"Lena Hart〇", "Hart〇"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(mla_surname_from_doc(paper("A Study of Things", {run(c.line)})), c.surname);
    }
}

// A date line is never the writer's name, in any script: the next author
// line gives it, and with none the head has no surname, as with no name.
TEST(MlaSurname, ADateLineIsNoName) {
    const char* const dates[] = {"二〇二二年六月", "2024年5月12日", "二〇二二 年 六 月", "2022년 6월",
                                 "12 May 2024",    "May 12, 2024",  "Sept. 3, 2023",  "Spring 2024"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        EXPECT_EQ(mla_surname_from_doc(paper("A Study of Things", {run(date)})), "");
        EXPECT_EQ(mla_surname_from_doc(paper("A Study of Things", {run(date), run("张伟")})), "张伟");
        auto block = open(testing::DocxBuilder().body(para(date) + para("A Study of Tides", CENTRED) +
                                                      para("We study things.") + sect_pr()));
        EXPECT_EQ(mla_surname_from_doc(block), "");
    }
    // Names that hold a month or a year's character stay names.
    EXPECT_EQ(mla_surname_from_doc(paper("A Study", {run("May Lin")})), "Lin");
    EXPECT_EQ(mla_surname_from_doc(paper("A Study", {run("June Carter 2024")})), "Carter");
    EXPECT_EQ(mla_surname_from_doc(paper("A Study", {run("年小月")})), "年小月");
}

TEST(MlaSurname, FirstLineWithWordsDecides) {
    // Two lines in one paragraph, the first only digits.
    EXPECT_EQ(mla_surname_from_doc(paper("A Study", {"<w:r><w:t>123</w:t><w:br/><w:t>Lena Hart</w:t></w:r>"})), "Hart");
    EXPECT_EQ(mla_surname_from_doc(paper("A Study", {run("Lena Hart"), run("Sam Reed")})), "Hart");
    // Neither a heading block nor a title page.
    auto plain = open(testing::DocxBuilder().body(para("Lena Hart", CENTRED) + para("Text.") + sect_pr()));
    EXPECT_EQ(mla_surname_from_doc(plain), "");
}

// An MLA first page: the writer's name heads the block (at the default
// alignment), the instructor follows; an "Abstract" line on the page makes
// a title page of it for the locator, and changes nothing here.
TEST(MlaSurname, TheWritersNameHeadsTheBlockNeverTheInstructors) {
    for (const bool with_abstract : {false, true}) {
        SCOPED_TRACE(with_abstract);
        std::string body = para("Lena Müller") + para("Professor María García") + para("English 101") +
                           para("12 May 2024") + para("A Study of Tides", CENTRED);
        if (with_abstract) body += para("Abstract");
        body += para("We study things.") + sect_pr();
        EXPECT_EQ(mla_surname_from_doc(open(testing::DocxBuilder().body(body))), "Müller");
    }
    auto chinese = open(testing::DocxBuilder().body(para("张伟") + para("王老师") + para("论文题目", CENTRED) +
                                                    para("Abstract") + sect_pr()));
    EXPECT_EQ(mla_surname_from_doc(chinese), "张伟");
}

// A short justified line is drawn flush left: a paper whose body style
// justifies its text keeps its name line, before the body's alignment is
// written and after, so the preview and the fix read the same surname. A
// centred or right-aligned first line heads no block.
TEST(MlaSurname, AJustifiedNameLineHeadsTheBlock) {
    const std::string justified_normal =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:pPr><w:jc w:val=\"both\"/></w:pPr></w:style>";
    struct Case {
        std::string name_ppr;
        std::string surname;
    };
    const Case cases[] = {{"", "Zhang"},
                          {"<w:jc w:val=\"both\"/>", "Zhang"},
                          {"<w:jc w:val=\"left\"/>", "Zhang"},
                          {"<w:jc w:val=\"right\"/>", ""},
                          {"<w:jc w:val=\"distribute\"/>", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_ppr);
        const std::string body = para("Hong Zhang", c.name_ppr) + para("Monday, 9/27/10") +
                                 para("English 1101-657: Composition I") + para("Instructor: Nick Obradovich") +
                                 para("A Job Fair Has Changed My Life", CENTRED) +
                                 para("Somebody tells me that life is a string of unexpected turns.") + sect_pr();
        EXPECT_EQ(mla_surname_from_doc(open(testing::DocxBuilder().styles(justified_normal).body(body))), c.surname);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
