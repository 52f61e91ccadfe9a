// What the program reads the paragraphs of a Word document to be, and the
// paragraphs themselves as check and fix number them.
//
//   build/release/paper_readings paper.docx [--spec <guide>]
//       the program's own readings, one paragraph a line in the form a
//       paper's labels take (title page, cover, title, front matter,
//       headings at the levels the fix formats them, abstract, keywords,
//       contents, reference list, captions, list items, ...), under the
//       guide given (else the one the paper's file name names, else
//       APA-Student);
//   build/release/paper_readings --paragraphs paper.docx
//       the body paragraph list after soft breaks are split, one line a
//       paragraph, with what its XML says of it (style, numbering,
//       alignment, breaks) and its first words. Paragraphs the list does
//       not hold but the page draws between them (inside a body-level
//       content control, tables) are shown where they stand, marked, so
//       that a reader labelling the drawn pages can place them. Nothing
//       there reads what a paragraph is: that is for the reader of the
//       drawn pages to say.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/xml.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/paper_readings.h"
#include "engine/questionnaire/build_target.h"
#include "engine/specs/catalogue.h"

namespace {

using mq::docx::Element;
using mq::docx::Paragraph;
using mq::docx::w;

using mq::engine::fixer::first_words;

std::string style_name(const Paragraph& p) {
    try {
        if (auto s = p.style()) return s->name().value_or(s->style_id().value_or("?"));
    } catch (const std::exception&) {
    }
    return "";
}

// What the paragraph's own XML says of its look: numbering, alignment,
// outline level, a page break before or in it, a section end.
std::string own_facts(const Element& p) {
    std::string out;
    const Element ppr = p.child(w("pPr"));
    if (ppr.child(w("numPr"))) out += " num";
    if (auto jc = ppr.child(w("jc")).attr(w("val"))) out += " jc=" + *jc;
    if (auto lvl = ppr.child(w("outlineLvl")).attr(w("val"))) out += " outline=" + *lvl;
    if (ppr.child(w("pageBreakBefore"))) out += " break-before";
    for (const Element& br : p.descendants(w("br")))
        if (br.attr(w("type")).value_or("") == "page") {
            out += " page-break";
            break;
        }
    if (ppr.child(w("sectPr"))) out += " section-end";
    if (!p.descendants(w("drawing")).empty() || !p.descendants(w("pict")).empty()) out += " picture";
    return out;
}

void print_paragraph(const std::string& index, const Paragraph& p) {
    const std::string text = p.text();
    std::cout << index << "\t[" << style_name(p) << "]" << own_facts(p.element()) << "\t| "
              << (text.find_first_not_of(" \t") == std::string::npos ? "(empty)" : first_words(text)) << "\n";
}

// The paragraphs of a body-level content control, marked c0, c1, … in the
// order of the document.
void print_content_control(const Element& sdt, mq::docx::Part* part, int& next) {
    for (const Element& child : sdt.child(w("sdtContent")).children()) {
        if (child.is(w("p")))
            print_paragraph("c" + std::to_string(next++), Paragraph(child, part));
        else if (child.is(w("sdt")))
            print_content_control(child, part, next);
        else if (child.is(w("tbl")))
            std::cout << "-\t(table in a content control)\n";
    }
}

int list_paragraphs(const std::string& path) {
    mq::docx::Document doc = mq::engine::open_docx_package(path);
    mq::engine::split_body_soft_breaks(doc);
    const std::vector<Paragraph> paras = doc.paragraphs();
    std::cout << "# " << path << ": " << paras.size()
              << " body paragraphs, numbered as check and fix number them\n";
    std::size_t next = 0;
    int control = 0;
    for (const Element& child : doc.body_children()) {
        if (child.is(w("p"))) {
            if (next < paras.size()) print_paragraph(std::to_string(next), paras[next]);
            ++next;
        } else if (child.is(w("tbl"))) {
            std::cout << "-\t(table, " << child.children(w("tr")).size() << " rows)\n";
        } else if (child.is(w("sdt"))) {
            print_content_control(child, &doc.main_part(), control);
        }
    }
    return 0;
}

// The guide a corpus file name names ("paper__MLA__essay.docx"), when it
// names one.
std::optional<std::string> guide_of(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.rfind("paper__", 0) != 0) return std::nullopt;
    const std::size_t end = name.find("__", 7);
    if (end == std::string::npos) return std::nullopt;
    return name.substr(7, end - 7);
}

int print_readings(const std::string& path, const std::string& guide) {
    if (std::find(mq::specs::SPEC_ORDER.begin(), mq::specs::SPEC_ORDER.end(), guide) ==
        mq::specs::SPEC_ORDER.end()) {
        std::cerr << "Error: no style guide named " << guide << "\n";
        return 2;
    }
    mq::engine::TargetSources sources;
    sources.spec_key = guide;
    const mq::engine::TargetProfile target = mq::engine::build_target(sources);
    const std::string readings = mq::engine::fixer::in_label_form(mq::engine::fixer::read_paper_readings(path, target));
    std::cout << "# " << path << " read under " << guide << "\n" << readings;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--paragraphs") return list_paragraphs(args[1]);
        if (args.size() == 1 && args[0].rfind("--", 0) != 0)
            return print_readings(args[0], guide_of(args[0]).value_or("APA-Student"));
        if (args.size() == 3 && args[0].rfind("--", 0) != 0 && args[1] == "--spec") return print_readings(args[0], args[2]);
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "usage: paper_readings <paper.docx> [--spec <guide>]\n"
                 "       paper_readings --paragraphs <paper.docx>\n";
    return 2;
}
