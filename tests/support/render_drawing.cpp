// Rendering papers with LibreOffice and reading the pages back with poppler.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "docx/zip.h"
#include "support/programs.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

namespace fs = std::filesystem;

// One soffice run converts a whole batch; a fresh profile alone takes a few
// seconds, a long paper a few more.
constexpr int kSofficeLimitSeconds = 600;

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int run_shell(const std::string& cmd) {
    const int raw = std::system(cmd.c_str());
    if (raw == -1 || !WIFEXITED(raw)) return -1;
    return WEXITSTATUS(raw);
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct XmlFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlFree>;

XmlDoc parse_xml(const std::string& bytes, const std::string& what) {
    xmlDoc* d = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                              XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d) throw std::runtime_error("cannot parse " + what);
    return XmlDoc(d);
}

bool named(const xmlNode* n, const char* local) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(local)) == 0;
}

std::string attr(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string out(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
}

double num(const xmlNode* n, const char* name) {
    const std::string v = attr(n, name);
    return v.empty() ? 0.0 : std::strtod(v.c_str(), nullptr);
}

std::string content(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    std::string out(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
}

template <class F>
void each_descendant(xmlNode* n, const char* local, F&& f) {
    for (xmlNode* c = n->children; c; c = c->next) {
        if (named(c, local))
            f(c);
        else if (c->type == XML_ELEMENT_NODE)
            each_descendant(c, local, f);
    }
}

// "BAAAAA+LiberationSerif-BoldItalic" -> family "LiberationSerif", bold, italic.
struct FontName {
    std::string family;
    bool bold = false, italic = false;
    double size = 0;
};
FontName split_font(std::string name) {
    FontName f;
    if (auto plus = name.find('+'); plus != std::string::npos && plus == 6) name.erase(0, plus + 1);
    std::string style;
    if (auto cut = name.find_first_of("-,"); cut != std::string::npos) {
        style = name.substr(cut + 1);
        name.erase(cut);
    }
    std::string lower;
    for (char c : style) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    f.bold = lower.find("bold") != std::string::npos || lower.find("black") != std::string::npos ||
             lower.find("heavy") != std::string::npos;
    f.italic = lower.find("italic") != std::string::npos || lower.find("oblique") != std::string::npos;
    for (const char* tail : {"PSMT", "MT", "PS"})
        if (name.size() > std::string_view(tail).size() && name.ends_with(tail)) {
            name.erase(name.size() - std::string_view(tail).size());
            break;
        }
    f.family = name;
    return f;
}

struct Span {
    Box box;
    FontName font;
};

struct Spans {
    std::vector<std::vector<Span>> text;
    std::vector<std::vector<Box>> pictures;
};

// pdftohtml's text spans per page, each with its font, and its images: a
// picture is at least half an inch both ways and less than the whole page
// (a rule, an icon or a page's background is none).
Spans read_spans(const std::string& xml) {
    Spans out;
    std::vector<std::vector<Span>>& pages = out.text;
    XmlDoc doc = parse_xml(xml, "pdftohtml output");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return out;
    std::vector<std::pair<std::string, FontName>> fonts;
    for (xmlNode* page = root->children; page; page = page->next) {
        if (!named(page, "page")) continue;
        auto& spans = pages.emplace_back();
        auto& pictures = out.pictures.emplace_back();
        const double width = num(page, "width"), height = num(page, "height");
        for (xmlNode* c = page->children; c; c = c->next) {
            if (named(c, "image")) {
                const Box b{num(c, "left"), num(c, "top"), num(c, "left") + num(c, "width"), num(c, "top") + num(c, "height")};
                if (b.width() >= 36 && b.height() >= 36 && !(b.width() >= 0.9 * width && b.height() >= 0.9 * height))
                    pictures.push_back(b);
            }
            if (named(c, "fontspec")) {
                FontName f = split_font(attr(c, "family"));
                f.size = num(c, "size");
                fonts.emplace_back(attr(c, "id"), std::move(f));
            }
            if (!named(c, "text")) continue;
            Span s;
            s.box.x0 = num(c, "left");
            s.box.y0 = num(c, "top");
            s.box.x1 = s.box.x0 + num(c, "width");
            s.box.y1 = s.box.y0 + num(c, "height");
            const std::string id = attr(c, "font");
            for (const auto& [fid, f] : fonts)
                if (fid == id) s.font = f;
            each_descendant(c, "b", [&](xmlNode*) { s.font.bold = true; });
            each_descendant(c, "i", [&](xmlNode*) { s.font.italic = true; });
            spans.push_back(s);
        }
    }
    return out;
}

// The font of the span that holds the word's middle (spans are rounded to
// whole points, so a little slack).
void give_font(Word& w, const std::vector<Span>& spans) {
    const double x = w.box.mid_x(), y = w.box.mid_y();
    for (const Span& s : spans)
        if (x >= s.box.x0 - 1 && x <= s.box.x1 + 1 && y >= s.box.y0 - 1 && y <= s.box.y1 + 1) {
            w.font = s.font.family;
            w.bold = s.font.bold;
            w.italic = s.font.italic;
            w.size = s.font.size;
            return;
        }
}

Box box_of(const xmlNode* n) { return {num(n, "xMin"), num(n, "yMin"), num(n, "xMax"), num(n, "yMax")}; }

// The fonts a .docx holds of its own (word/fonts/…), by name and size; ""
// for none. A ZIP archive stores its members' names as they are, so a paper
// without them is told from its bytes without inflating it.
std::string own_fonts(const fs::path& docx) {
    const std::string bytes = read_file(docx);
    if (bytes.find("word/fonts/") == std::string::npos) return {};
    std::string key;
    try {
        for (const docx::zip::Member& m : docx::zip::read_archive(bytes))
            if (m.name.starts_with("word/fonts/")) key += m.name + ":" + std::to_string(m.data.size()) + ";";
    } catch (const std::exception&) {
        return docx.string();  // unreadable here: drawn alone, LibreOffice says what it makes of it
    }
    return key;
}

}  // namespace

bool available() { return unavailable_reason().empty(); }

std::string unavailable_reason() {
    std::string missing;
    for (const char* p : {"soffice", "pdftotext", "pdftohtml"})
        if (program_on_path(p).empty()) missing += std::string(missing.empty() ? "" : ", ") + p;
    return missing.empty() ? "" : missing + " not on PATH; nothing rendered";
}

std::vector<std::string> render_batch(const std::vector<std::string>& docx_paths, const std::string& work_dir,
                                      const std::vector<std::string>& environment) {
    const fs::path work = fs::absolute(work_dir);
    const fs::path in = work / "render-in", out = work / "render-pdf", profile = work / "render-profile";
    fs::create_directories(in);
    fs::create_directories(out);
    // Each paper under a name of its own, so that papers of the same file
    // name in other folders do not overwrite each other's PDF.
    std::vector<std::string> staged, pdfs;
    for (std::size_t i = 0; i < docx_paths.size(); ++i) {
        staged.push_back((in / (std::to_string(i) + ".docx")).string());
        fs::copy_file(docx_paths[i], staged.back(), fs::copy_options::overwrite_existing);
        pdfs.push_back((out / (std::to_string(i) + ".pdf")).string());
        fs::remove(pdfs.back());
    }
    const auto missing = [&] {
        std::vector<std::size_t> gone;
        for (std::size_t i = 0; i < pdfs.size(); ++i) {
            std::error_code ec;
            if (!fs::exists(pdfs[i], ec) || fs::file_size(pdfs[i], ec) == 0) gone.push_back(i);
        }
        return gone;
    };
    const auto convert = [&](const std::vector<std::size_t>& which) {
        std::string assignments = with_test_fonts();
        for (const std::string& a : environment)
            if (const std::size_t eq = a.find('='); eq != std::string::npos)
                assignments += a.substr(0, eq + 1) + shell_quoted(a.substr(eq + 1)) + " ";
        std::string cmd = assignments + "timeout -k 10 " + std::to_string(kSofficeLimitSeconds) + " " +
                          shell_quoted(program_on_path("soffice")) + " " +
                          shell_quoted("-env:UserInstallation=file://" + profile.string()) +
                          " --headless --norestore --convert-to pdf --outdir " + shell_quoted(out.string());
        for (std::size_t i : which) cmd += " " + shell_quoted(staged[i]);
        cmd += " >>" + shell_quoted((work / "soffice.log").string()) + " 2>&1";
        const int status = run_shell(cmd);
        if (status == 124 || status == 137) throw std::runtime_error("soffice outlived its limit: " + cmd);
        if (status != 0) throw std::runtime_error("soffice failed (" + std::to_string(status) + "): " + cmd);
    };
    // LibreOffice keeps the fonts a document embeds for the rest of its run:
    // a paper that embeds Calibri would have every later paper asking for
    // Calibri drawn in it. Such a paper is drawn in a run of its own, with
    // the papers that embed the same fonts (its fixed copies).
    std::map<std::string, std::vector<std::size_t>> runs;
    for (std::size_t i = 0; i < pdfs.size(); ++i) runs[own_fonts(staged[i])].push_back(i);
    for (const auto& [fonts, which] : runs) convert(which);
    // A paper LibreOffice failed to load under a busy machine gets one more try.
    for (std::size_t i : missing()) convert({i});
    for (std::size_t i : missing()) pdfs[i].clear();
    return pdfs;
}

std::string Line::text() const {
    std::string out;
    for (const Word& w : words) out += (out.empty() ? "" : " ") + w.text;
    return out;
}

Drawing read_drawing(const std::string& pdf_path) {
    const fs::path pdf = fs::absolute(pdf_path);
    const fs::path bbox = pdf.string() + ".bbox.html";
    if (run_shell(with_test_fonts() + "pdftotext -q -bbox-layout " + shell_quoted(pdf.string()) + " " +
                  shell_quoted(bbox.string()) + " >/dev/null 2>&1") != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.string());
    // The images pdftohtml writes beside its XML go into a folder of their
    // own, removed once read: only their boxes count.
    const fs::path images = pdf.string() + ".images";
    fs::create_directories(images);
    const fs::path fonts = images / "page";
    if (run_shell(with_test_fonts() + "pdftohtml -q -xml -zoom 1 -fontfullname " +
                  shell_quoted(pdf.string()) + " " + shell_quoted(fonts.string()) + " >/dev/null 2>&1") != 0)
        throw std::runtime_error("pdftohtml cannot read " + pdf.string());
    const Spans read = read_spans(read_file(fonts.string() + ".xml"));
    std::error_code ignored;
    fs::remove_all(images, ignored);
    const std::vector<std::vector<Span>>& spans = read.text;

    Drawing d;
    XmlDoc doc = parse_xml(read_file(bbox), "pdftotext output");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) throw std::runtime_error("empty pdftotext output for " + pdf.string());
    each_descendant(root, "page", [&](xmlNode* p) {
        Page& page = d.pages.emplace_back();
        page.width = num(p, "width");
        page.height = num(p, "height");
        const std::size_t index = d.pages.size() - 1;
        if (index < read.pictures.size()) page.pictures = read.pictures[index];
        each_descendant(p, "block", [&](xmlNode* b) {
          const std::size_t first = page.lines.size();
          each_descendant(b, "line", [&](xmlNode* l) {
            Line line;
            line.box = box_of(l);
            each_descendant(l, "word", [&](xmlNode* w) {
                Word word{content(w), box_of(w), {}, false, false, 0};
                if (index < spans.size()) give_font(word, spans[index]);
                if (!word.text.empty()) line.words.push_back(std::move(word));
            });
            if (!line.words.empty()) page.lines.push_back(std::move(line));
          });
          for (std::size_t i = first; i < page.lines.size(); ++i) page.lines[i].block_lines = page.lines.size() - first;
        });
    });
    mark_furniture(d);
    return d;
}

}  // namespace mq::testing::render
