// Prints the paragraphs of a Word document as check and fix number them: the
// body paragraph list after soft breaks are split, one line a paragraph,
// with what its XML says of it (style, numbering, alignment, breaks) and its
// first words. Paragraphs the list does not hold but the page draws between
// them (inside a body-level content control, tables) are shown where they
// stand, marked, so that a reader labelling the drawn pages can place them.
//
//   build/release/paper_readings --paragraphs paper.docx
//
// Nothing here reads what a paragraph is: that is for the reader of the
// drawn pages to say.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/xml.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"

namespace {

using mq::docx::Element;
using mq::docx::Paragraph;
using mq::docx::w;

// The first `limit` characters of `text` (whole UTF-8 characters), white
// space folded.
std::string first_words(std::string_view text, std::size_t limit = 90) {
    std::string out;
    bool space = false;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if ((c & 0xC0) != 0x80) {
            if (chars == limit) {
                out += " …";
                return out;
            }
            if (space) out += ' ';
            space = false;
            ++chars;
        }
        out += static_cast<char>(c);
    }
    return out;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--paragraphs") {
        std::cerr << "usage: paper_readings --paragraphs <paper.docx>\n";
        return 2;
    }
    try {
        return list_paragraphs(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return 2;
    }
}
