// Small papers with a reference list marked the ways real papers mark it,
// for the reference fix tests: Word's own list numbering, typed markers
// without a space, a reference manager's bibliography field.
#pragma once

#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer::test::refs {

// The entries hold no marker of their own: each paper below puts one in the text or leaves Word to
// draw it. Array order is list order, so entry 0 is the one numbered 1.
inline const std::string IEEE_ENTRIES[] = {
    "A. Author, \u201CA study of things,\u201D J. Stuff, vol. 3, no. 2, pp. 1\u201310, 2020.",
    "B. Brown, \u201COn other things,\u201D J. Stuff, vol. 4, no. 1, pp. 11\u201320, 2021.",
    "C. Clark, \u201CThe last things,\u201D J. Stuff, vol. 5, no. 3, pp. 21\u201330, 2022.",
};
// Tests compare the fixed paper's text with these word for word, so an edit here changes what they
// expect.
inline const std::string APA_ENTRIES[] = {
    "Adams, J. (2019). A study of things. Journal of Stuff, 3(2), 1\u201310.",
    "Brown, K. (2020). On other things. Journal of Stuff, 4(1), 11\u201320.",
    "Clark, L. (2021). The last things. Journal of Stuff, 5(3), 21\u201330.",
};

// Level 0 of list 1 draws "1.", of list 2 "[1]".
inline const std::string NUMBERING =
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr>"
    "</w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"[%1]\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr>"
    "</w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"2\"/></w:num>";

// An aggregate filled by position: name, target and entries come first, and the defaulted fields
// can be left out or set afterwards. A field added in the middle would shift the values in
// existing initialisers.
struct RefPaper {
    std::string name;
    TargetProfile target;
    std::string entries;  // the paragraphs after the "References" heading
    // The runs of the body's last paragraph (where a paper cites), the
    // heading over the list ("" for none) and further paragraph styles.
    std::string citing = run("This is a sentence of body text in the paper, long enough to read as one.");
    std::string heading = "References";
    std::string extra_styles = {};
    // Puts the title, two fixed body paragraphs, the citing paragraph, the heading and the entries
    // in that order. The fixed paragraphs keep body text in the paper even when a test replaces
    // the citing one.
    void write(const std::string& path) const {
        const std::string body_text = "This is a sentence of body text in the paper, long enough to read as one.";
        std::string body = para(run("A Paper About Things"), "<w:jc w:val=\"center\"/>");
        for (int i = 0; i < 2; ++i) body += para(run(body_text));
        body += para(citing);
        if (!heading.empty()) body += para(run(heading), pstyle("Heading1"));
        body += entries;
        // The numbering goes into every paper, even one with typed markers, so entries made by
        // listed() always find their list.
        testing::DocxBuilder()
            .body(body)
            .styles(normal() + named_style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
                    extra_styles)
            .numbering(NUMBERING)
            .write(path);
    }
};

// The number is drawn by Word and is not part of the paragraph's text. num_id has to be 1 or 2,
// the lists NUMBERING defines; paragraphs sharing an id count on, so three calls with 2 draw [1],
// [2], [3].
inline std::string listed(const std::string& text, int num_id) {
    return para(run(text), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + std::to_string(num_id) +
                               "\"/></w:numPr>");
}

inline RefPaper word_numbered_plain_ieee() {
    std::string e;
    for (const std::string& t : IEEE_ENTRIES) e += listed(t, 1);
    return {"Word list drawing \"1.\" under IEEE", target_from_spec("IEEE-Conference"), e};
}
inline RefPaper word_numbered_bracket_ieee() {
    std::string e;
    for (const std::string& t : IEEE_ENTRIES) e += listed(t, 2);
    return {"Word list drawing \"[1]\" under IEEE", target_from_spec("IEEE-Conference"), e};
}
inline RefPaper word_numbered_apa() {
    std::string e;
    for (const std::string& t : APA_ENTRIES) e += listed(t, 1);
    return {"Word list under APA", target_from_spec("APA-Student"), e};
}
inline RefPaper unspaced_markers_ieee() {
    // Gives "(1)A. Author", "2.B. Brown" and a "3." parted from its entry by a tab. The third run
    // is written out by hand because the tab element has to stand between two w:t in one run.
    const std::string e = para(run("(1)" + IEEE_ENTRIES[0])) + para(run("2." + IEEE_ENTRIES[1])) +
                          para("<w:r><w:t>3.</w:t><w:tab/><w:t>" + IEEE_ENTRIES[2] + "</w:t></w:r>");
    return {"typed markers without a space under IEEE", target_from_spec("IEEE-Conference"), e};
}
inline RefPaper unspaced_markers_apa() {
    // The third entry opens with digits and a full stop too, but 2020 is a year belonging to the
    // entry, where (1) and 2. are list markers.
    const std::string e = para(run("(1)" + APA_ENTRIES[0])) + para(run("2." + APA_ENTRIES[1])) +
                          para(run("2020. Annual report of the board. Board Press."));
    return {"typed markers without a space under APA", target_from_spec("APA-Student"), e};
}
inline RefPaper zotero_list_ieee() {
    // One field spans all three paragraphs: it begins in the first and ends in the third, so the
    // middle one carries no field characters itself.
    const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">"
                              " ADDIN ZOTERO_BIBL {\"uncited\":[]} CSL_BIBLIOGRAPHY </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    const std::string e = para(begin + run(APA_ENTRIES[0])) + para(run(APA_ENTRIES[1])) + para(run(APA_ENTRIES[2]) + end);
    return {"a Zotero bibliography under IEEE", target_from_spec("IEEE-Conference"), e};
}

// Builds the papers anew on each call, so a caller can change its copies freely.
inline std::vector<RefPaper> all_papers() {
    return {word_numbered_plain_ieee(), word_numbered_bracket_ieee(), word_numbered_apa(),
            unspaced_markers_ieee(),    unspaced_markers_apa(),       zotero_list_ieee()};
}

}  // namespace mq::engine::fixer::test::refs
