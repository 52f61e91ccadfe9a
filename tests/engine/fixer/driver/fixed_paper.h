// A small paper built in code, fixed as `fix` fixes it, fixed again (the
// second fix must write nothing) and drawn by LibreOffice beside its
// original.
//
//   const Fixed f = fix(DocxBuilder().styles(NORMAL).body(body), target, {"first_line_indent"});
//   EXPECT_EQ(ind(f.paras[0], "firstLine"), "720");
//   expect_drawn_like_the_original(f);
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "driver_fixtures.h"
#include "engine/fixer/driver/fix_docx.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::engine::fixer::testing {

inline std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

inline std::string para_of(const std::string& content, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + content + "</w:p>";
}

inline std::string sentence(int n) {
    return "This is sentence number " + std::to_string(n) +
           " of the body, long enough to be read as running text by any reader of the paper.";
}

struct Fixed {
    std::vector<docx::Paragraph> paras;
    docx::Document doc;
    mq::Map applied;
    std::string in, out;
    mq::Map summary;
};

// Fixes the paper against `target` for `dimensions`; the copy and what the
// summary says was applied. A second fix of the copy must write nothing.
// With no dimensions given, the fix checks the paper itself.
inline Fixed fix(const mq::testing::DocxBuilder& paper, const TargetProfile& target,
                 const std::vector<std::string>& dimensions = {}) {
    const std::string in = mq::testing::temp_path("paper.docx");
    paper.write(in);
    std::vector<Finding> findings;
    // A heading finding names the levels it found wrong: here every one.
    for (const std::string& d : dimensions)
        findings.push_back(d == "heading" ? finding_for(d, Severity::warn, {1, 2, 3, 4, 5}) : finding_for(d));
    const std::vector<Finding>* given = dimensions.empty() ? nullptr : &findings;
    const std::string out = in + ".fixed.docx";
    const mq::Map summary = fix_docx(in, out, target, given);
    const mq::Map again = fix_docx(out, out + ".again.docx", target, given);
    EXPECT_TRUE(again.find("applied")->as_map()->empty()) << "a second fix wrote again";
    Fixed f{{}, docx::Document::open(out), *summary.find("applied")->as_map(), in, out, summary};
    f.paras = f.doc.paragraphs();
    return f;
}

// The copy as LibreOffice draws it holds the original's words, list labels,
// centred lines and pages; only what the fix reported may differ.
inline void expect_drawn_like_the_original(const Fixed& f) {
    namespace render = mq::testing::render;
    if (!render::available()) {
        std::cout << "[ skipped render ] " << render::unavailable_reason() << "\n";
        return;
    }
    const std::vector<render::Differences> diffs = render::render_and_compare(
        {{f.in, f.out, render::Allowances::from_summary(mq::to_ordered_json(mq::Value(f.summary)))}},
        mq::testing::temp_path("render"));
    EXPECT_TRUE(diffs.at(0).empty()) << diffs.at(0).describe();
}

inline std::optional<std::string> ind(const docx::Paragraph& p, const char* attr) {
    return p.ppr().child(docx::w("ind")).attr(docx::w(attr));
}

// The texts of every comment of the copy, in the order the comments part
// holds them.
inline std::vector<std::string> comment_texts(const docx::Document& doc) {
    std::vector<std::string> out;
    if (!doc.comments_part()) return out;
    for (const docx::Element& c : doc.comments_part()->root().children(docx::w("comment"))) {
        std::string text;
        for (const docx::Element& p : c.children(docx::w("p"))) {
            if (!text.empty()) text += "\n";
            for (const docx::Element& t : p.descendants(docx::w("t"))) text += t.text().value_or("");
        }
        out.push_back(text);
    }
    return out;
}

}  // namespace mq::engine::fixer::testing
