// The font set pages are drawn with: a machine that holds a font the font
// set does not (here a font named like the one a paper asks for, which
// would replace its metric-compatible substitute) draws the same words at
// the same places.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "support/docx_builder.h"
#include "support/programs.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

namespace fs = std::filesystem;

std::uint32_t be32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}
std::uint16_t be16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) << 8 |
                                      static_cast<unsigned char>(s[at + 1]));
}
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v >> 8), s += static_cast<char>(v & 0xFF);
}
void set32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A TrueType font under another family name: its name table's family,
// full, PostScript and typographic family names rewritten, the rest of the
// font as it was. "" when `font` is no TrueType font with a name table.
std::string renamed_font(const std::string& font, const std::string& family) {
    if (font.size() < 12) return {};
    const std::uint16_t tables = be16(font, 4);
    std::size_t record = 0;
    for (std::size_t i = 0; i < tables; ++i)
        if (const std::size_t at = 12 + 16 * i; at + 16 <= font.size() && font.compare(at, 4, "name") == 0)
            record = at;
    if (record == 0) return {};
    const std::size_t start = be32(font, record + 8);
    if (start + 6 > font.size() || be16(font, start) != 0) return {};
    const std::uint16_t count = be16(font, start + 2), strings = be16(font, start + 4);
    std::string postscript;
    for (char c : family)
        if (c != ' ') postscript += c;
    std::string head, data;
    put16(head, 0), put16(head, count), put16(head, static_cast<std::uint16_t>(6 + 12 * count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t r = start + 6 + 12 * i;
        const std::uint16_t platform = be16(font, r), id = be16(font, r + 6);
        std::string text = font.substr(start + strings + be16(font, r + 10), be16(font, r + 8));
        if (id == 1 || id == 4 || id == 6 || id == 16) {
            const std::string ascii = id == 6 ? postscript : family;
            text.clear();
            for (char c : ascii) {
                if (platform != 1) text += '\0';  // UTF-16BE but on the Macintosh platform
                text += c;
            }
        }
        for (std::size_t k = 0; k < 4; ++k) put16(head, be16(font, r + 2 * k));
        put16(head, static_cast<std::uint16_t>(text.size())),
            put16(head, static_cast<std::uint16_t>(data.size()));
        data += text;
    }
    std::string out = font;
    out.resize((out.size() + 3) / 4 * 4, '\0');
    set32(out, record + 8, static_cast<std::uint32_t>(out.size()));
    set32(out, record + 12, static_cast<std::uint32_t>(head.size() + data.size()));
    return out + head + data;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two drawings differ first: a word's text, font or place (0.1 pt).
std::string first_difference(const Drawing& a, const Drawing& b) {
    if (a.pages.size() != b.pages.size())
        return std::to_string(a.pages.size()) + " pages against " + std::to_string(b.pages.size());
    for (std::size_t p = 0; p < a.pages.size(); ++p) {
        const auto& la = a.pages[p].lines;
        const auto& lb = b.pages[p].lines;
        if (la.size() != lb.size()) return "page " + std::to_string(p + 1) + ": another number of lines";
        for (std::size_t l = 0; l < la.size(); ++l) {
            if (la[l].words.size() != lb[l].words.size())
                return "“" + la[l].text() + "” against “" + lb[l].text() + "”";
            for (std::size_t w = 0; w < la[l].words.size(); ++w) {
                const Word &x = la[l].words[w], &y = lb[l].words[w];
                const bool moved = std::abs(x.box.x0 - y.box.x0) > 0.1 ||
                                   std::abs(x.box.x1 - y.box.x1) > 0.1 || std::abs(x.box.y0 - y.box.y0) > 0.1;
                if (x.text != y.text || x.font != y.font || moved)
                    return "“" + x.text + "” (" + x.font + " at " + std::to_string(x.box.x0) + ") against “" +
                           y.text + "” (" + y.font + " at " + std::to_string(y.box.x0) + ")";
            }
        }
    }
    return {};
}

TEST(RenderFonts, AFontTheMachineHasBesidesChangesNoDrawing) {
    if (!available()) GTEST_SKIP() << unavailable_reason();
    const fs::path installed = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core
    if (!fs::exists(installed)) GTEST_SKIP() << installed << " is missing: run scripts/setup";
    const fs::path dir = fs::path(temp_path("x")).parent_path();
    // A sans font named "Times New Roman" in the user's font folders, where
    // a desktop's fontconfig finds it: it would be drawn for a paper in Times
    // New Roman in place of Liberation Serif, its metric-compatible substitute.
    const std::string fake = renamed_font(read_file(installed), "Times New Roman");
    ASSERT_FALSE(fake.empty());
    const fs::path home = dir / "home";
    for (const fs::path& folder : {home / ".fonts", home / ".local" / "share" / "fonts"}) {
        fs::create_directories(folder);
        std::ofstream(folder / "times.ttf", std::ios::binary) << fake;
    }
    const std::string paper = (dir / "paper.docx").string();
    DocxBuilder()
        .body(
            "<w:p><w:r><w:t>Students who read for pleasure at least one hour a week rated their confidence "
            "higher than those who read less, in every year group.</w:t></w:r></w:p><w:p><w:r><w:t>Reading "
            "Habits</w:t></w:r></w:p>")
        .styles(
            "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
            "Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>")
        .write(paper);
    const std::vector<std::string> machine{"HOME=" + home.string(),
                                           "XDG_DATA_HOME=" + (home / ".local" / "share").string(),
                                           "XDG_CACHE_HOME=" + (home / ".cache").string()};
    std::vector<std::string> own_config = machine;
    own_config.push_back("FONTCONFIG_FILE=/etc/fonts/fonts.conf");  // what the machine would draw with
    const auto drawn = [&](const std::string& name, const std::vector<std::string>& environment) {
        const std::vector<std::string> pdfs = render_batch({paper}, (dir / name).string(), environment);
        if (pdfs.at(0).empty()) throw std::runtime_error("no PDF drawn " + name);
        return read_drawing(pdfs[0]);
    };
    const Drawing plain = drawn("plain", {}), with_font = drawn("with-font", machine);
    ASSERT_FALSE(plain.pages.empty());
    EXPECT_EQ(plain.pages[0].lines.at(0).words.at(0).font, "LiberationSerif");
    EXPECT_EQ(first_difference(plain, with_font), "");
    // The machine's own font configuration would have drawn the paper in the
    // font the machine holds besides.
    if (fs::exists("/etc/fonts/fonts.conf")) {
        const std::string moved = first_difference(plain, drawn("machine", own_config));
        EXPECT_NE(moved, "")
            << "the machine's own fonts.conf does not read the user's font folders: the font set is "
               "not shown to matter";
        std::cout << "[ fonts    ] with the machine's own fonts.conf: " << moved << "\n";
    }
}

// A paper in Calibri that embeds its own Calibri (a sans font under that
// name, obfuscated with its key as Word stores it) or asks for it only.
std::string calibri_paper(const std::string& own_font) {
    DocxBuilder b;
    if (!own_font.empty()) {
        const std::string key = "{6C4A2B1D-3E5F-4A7B-8C9D-0E1F2A3B4C5D}";
        std::string hex;
        for (char c : key)
            if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
        std::string odttf = own_font;
        for (std::size_t i = 0; i < 32; ++i)
            odttf[i] = static_cast<char>(odttf[i] ^ std::stoi(hex.substr(30 - 2 * (i % 16), 2), nullptr, 16));
        b.part("/word/fonts/font1.odttf", "application/vnd.openxmlformats-officedocument.obfuscatedFont",
               odttf);
        b.member("word/_rels/fontTable.xml.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/"
                 "package/2006/relationships\"><Relationship Id=\"rIdF1\" "
                 "Type=\"http://schemas.openxmlformats.org/"
                 "officeDocument/2006/relationships/font\" Target=\"fonts/font1.odttf\"/></Relationships>");
        b.part("/word/fontTable.xml",
               "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml",
               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:fonts ") + WORD_NAMESPACES +
                   "><w:font w:name=\"Calibri\"><w:embedRegular r:id=\"rIdF1\" w:fontKey=\"" + key +
                   "\"/></w:font></w:fonts>",
               "http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable");
        b.settings("<w:embedTrueTypeFonts/>");
    }
    return b
        .body(
            "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/></w:rPr><w:t>Reading habits "
            "of "
            "first-year students</w:t></w:r></w:p>")
        .bytes();
}

// LibreOffice keeps a document's own fonts for the rest of its run: a paper
// that embeds a font is drawn apart, so that the papers after it are drawn
// with the font set.
TEST(RenderFonts, APapersOwnFontsDrawThatPaperAlone) {
    if (!available()) GTEST_SKIP() << unavailable_reason();
    const fs::path installed = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(installed)) GTEST_SKIP() << installed << " is missing: run scripts/setup";
    const fs::path dir = fs::path(temp_path("x")).parent_path();
    const std::string fake = renamed_font(read_file(installed), "Calibri");
    ASSERT_FALSE(fake.empty());
    std::vector<std::string> papers;
    for (const std::string name : {"embeds", "asks", "asks-too"}) {
        papers.push_back((dir / (name + ".docx")).string());
        std::ofstream(papers.back(), std::ios::binary) << calibri_paper(name == "embeds" ? fake : "");
    }
    const std::vector<std::string> pdfs = render_batch(papers, (dir / "run").string());
    const auto font = [&](std::size_t i) {
        const Drawing d = read_drawing(pdfs.at(i));
        return d.pages.empty() || d.pages[0].lines.empty() ? std::string()
                                                           : d.pages[0].lines[0].words.at(0).font;
    };
    EXPECT_EQ(font(0), "Calibri");  // its own font
    EXPECT_EQ(font(1), "Carlito");
    EXPECT_EQ(font(2), "Carlito");
}

}  // namespace
}  // namespace mq::testing::render
