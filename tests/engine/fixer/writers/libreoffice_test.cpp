// Fixed copies open in LibreOffice: every fixture below is written by the
// writers, saved, and all of them are converted to PDF in one soffice run.
// The header fixture is rendered to an image that must show the logo (red)
// at the left and the page number (dark) at the right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/programs.h"
#include "docx/qname.h"
#include "engine/fixer/writers/equation_format.h"
#include "engine/fixer/writers/header_page_number.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/fixer/writers/three_line_tables.h"
#include "engine/specs/lookup.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;
using namespace fixtures;
using docx::HeaderFooterKind;

// Treats every header (or footer) part of every section for the page number.
void number_parts(docx::Document& doc, HeaderFooterKind kind, const char* align) {
    // Whether even pages have their own header is a setting of the whole document, so it is read
    // once and passed along with each section's index.
    auto sections = doc.sections();
    const bool even = even_pages_on(doc);
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const auto& part : parts_of(sections[i], kind, static_cast<int>(i), even))
            ensure_page_number_in_part(part, align);
}

// One row of the run: build makes the source document and fix runs the writer under test on the
// opened copy.
struct Fixture {
    // Also the stem of the files, so header_logo_number gives header_logo_number.docx and
    // header_logo_number.pdf in the same folder. Names must therefore differ and suit a file name.
    std::string name;
    std::function<testing::DocxBuilder()> build;
    std::function<void(docx::Document&)> fix;
};

// Ends with the section properties, which WordprocessingML wants as the last child of the body, so
// this goes at the end of a concatenation and nothing may follow it.
std::string body_text() { return para("Body text of the paper.") + sect_pr(); }

// The builders are stored as functions and run only after this function has returned. Whatever
// they use from here has to be captured by value, as the [=] of the table fixture does with
// grid_row and single.
std::vector<Fixture> fixtures_list() {
    // Returns a builder function for a one-section document with the given header content. The
    // inner lambda copies both strings because the parameters of the outer one are gone by the
    // time it is called.
    const auto header_with = [](std::string inner, std::string extra_sect = {}) {
        return [inner, extra_sect] {
            testing::DocxBuilder b;
            // The header part is added before the body because the section properties need its
            // relationship id.
            const std::string rid = b.header(inner);
            b.body(para("Body text of the paper.") + sect_pr(header_ref(rid) + extra_sect));
            return b;
        };
    };
    const auto footer_with = [](std::string inner) {
        return [inner] {
            testing::DocxBuilder b;
            const std::string rid = b.footer(inner);
            b.body(para("Body text of the paper.") + sect_pr(footer_ref(rid)));
            return b;
        };
    };
    const auto header_number = [](docx::Document& d) { number_parts(d, HeaderFooterKind::Header, "right"); };
    const auto footer_number = [](docx::Document& d) { number_parts(d, HeaderFooterKind::Footer, "center"); };
    const std::string cell = "<w:tc>" + para("v") + "</w:tc>";
    // Two cells a row, to match the two w:gridCol entries of the table fixture.
    const std::string grid_row = "<w:tr>" + cell + cell + "</w:tr>";
    // The leading space lets this follow an element name directly: "<w:top" + single + "/>" is a
    // complete border. Border sizes count eighths of a point, so 4 is half a point.
    const std::string single = " w:val=\"single\" w:sz=\"4\"";
    return {
        {"header_logo_number", header_with(para_xml(logo_run()) + para("Page 1")), header_number},
        {"footer_date_page",
         footer_with(para_xml(run("Printed ") + complex_field(" DATE ", "1 May") + run(" \u2013 page ") +
                              complex_field(" PAGE ", "1"))),
         footer_number},
        {"footer_content_control",
         footer_with("<w:sdt><w:sdtContent>" + para_xml(complex_field(" PAGE ", "1")) + "</w:sdtContent></w:sdt>"),
         footer_number},
        {"footer_typed_3", footer_with(para("3")), footer_number},
        {"inherited_title_even",
         [] {
             testing::DocxBuilder b;
             b.settings("<w:evenAndOddHeaders/>");
             const std::string rid = b.header(para(""));
             // The first section ends in the paragraph properties of an empty paragraph and holds
             // the only header reference. The second passes none, so it takes its header from the
             // first, and the page number has to work through that inheritance together with a
             // title page and even pages.
             b.body(para("First section.") + "<w:p><w:pPr>" + sect_pr(header_ref(rid) + "<w:titlePg/>") +
                    "</w:pPr></w:p>" + para("Second section.") + sect_pr());
             return b;
         },
         header_number},
        {"running_head_apa",
         [] {
             return testing::DocxBuilder().body(para("Coastal Communities", CENTRED) + para("Lena Hart", CENTRED) +
                                                para("Abstract", CENTRED) + body_text());
         },
         [](docx::Document& d) {
             TargetProfile t;
             // The profile's key and the spec handed to the writer name the same style; change
             // them together.
             t.spec_key = "APA-Professional";
             apply_running_head(d, t, specs::get_spec("APA-Professional"));
         }},
        {"three_line_table",
         [=] {
             // The table starts with all six borders drawn, outer edges and inside lines, and
             // three rows, so there is a first, a middle and a last row to treat.
             return testing::DocxBuilder().body(
                 "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top" + single + "/><w:left" +
                 single + "/><w:bottom" + single + "/><w:right" + single + "/><w:insideH" + single +
                 "/><w:insideV" + single + "/></w:tblBorders><w:tblLook w:val=\"04A0\"/></w:tblPr>"
                 "<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>" +
                 grid_row + grid_row + grid_row + "</w:tbl>" + body_text());
         },
         [](docx::Document& d) { apply_three_line_tables(d); }},
        {"equations",
         [] {
             // The same formula appears twice, once as a display equation in m:oMathPara and once
             // inline after text, so the three equation writers meet both forms in one document.
             const std::string math = "<m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath>";
             return testing::DocxBuilder().body(para_xml("<m:oMathPara>" + math + "</m:oMathPara>") +
                                                para_xml(run("inline ") + math) + body_text());
         },
         [](docx::Document& d) {
             apply_equation_alignment(d, "left");
             apply_equation_spacing(d, Value(6.0), Value(6.0));
             apply_equation_line_spacing(d, Value(1.5));
         }},
    };
}

// Pixels of a binary PPM (P6, maxval 255) as RGB triples, with its size.
struct Image {
    // A width of zero stands for an image that could not be read; the test asserts on it before it
    // looks at pixels.
    int width = 0, height = 0;
    std::string rgb;
};
// Any failed step of the read, from a missing file to a header token that does not parse or too
// few pixel bytes, leaves the stream in a failed state, and the last line then returns the empty
// image.
Image read_ppm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Image img;
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    // Extraction stops in front of the single whitespace byte that ends the header. Exactly one
    // byte is taken here: leaving it would shift every colour by one, and skipping all whitespace
    // could swallow pixels whose value looks like a space or newline.
    in.get();
    // The cast comes first so that the product is computed in std::size_t. A page of 510 by 660
    // pixels takes 510 * 660 * 3 = 1,009,800 bytes.
    img.rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
    in.read(img.rgb.data(), static_cast<std::streamsize>(img.rgb.size()));
    return magic == "P6" && maxval == 255 && in ? img : Image{};
}

TEST(WritersInLibreOffice, FixedCopiesOpenAndTheHeaderShowsLogoAndNumber) {
    const std::string soffice = ::mq::testing::program_on_path("soffice");
    if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH; conversion not tried";
    const fs::path dir = fs::path(testing::temp_path("copies")).parent_path();
    std::string files;
    const auto list = fixtures_list();
    for (const Fixture& f : list) {
        auto doc = docx::Document::open_bytes(f.build().bytes());
        f.fix(doc);
        const fs::path out = dir / (f.name + ".docx");
        doc.save(out.string());
        docx::Document::open(out.string());  // our own reader opens the copy
        // Each path is quoted and led by a space, so the list can be appended straight after the
        // output folder and a path with spaces stays one argument.
        files += " \"" + out.string() + "\"";
    }
    // The profile folder of its own keeps this run apart from a LibreOffice already open under the
    // user's profile, which could otherwise take over the call.
    const std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice +
                            "\" -env:UserInstallation=file://" + (dir / "lo-profile").string() +
                            " --headless --convert-to pdf --outdir \"" + dir.string() + "\"" + files +
                            " >/dev/null 2>&1";
    // The exit status speaks for the run as a whole, so each PDF is looked at separately below.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const Fixture& f : list) {
        SCOPED_TRACE(f.name);
        std::ifstream pdf(dir / (f.name + ".pdf"), std::ios::binary);
        // Filled with zero bytes: if the PDF is missing or shorter than five bytes, the read
        // leaves zeros behind and the comparison fails.
        std::string head(5, '\0');
        pdf.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
    }

    const std::string pdftoppm = ::mq::testing::program_on_path("pdftoppm");
    // The conversion checks above have already run by now; only the rendering is skipped.
    if (pdftoppm.empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not on PATH; header not rendered";
    const fs::path pdf = dir / "header_logo_number.pdf";
    const fs::path artifacts = fs::path(MQ_ARTIFACTS_DIR);
    fs::create_directories(artifacts);
    // With -singlefile the output name gets no page number, so the files are found under exactly
    // the names used below.
    const std::string png_cmd = ::mq::testing::with_test_fonts() + "\"" + pdftoppm +
                                "\" -r 60 -f 1 -l 1 -singlefile -png \"" + pdf.string() + "\" \"" +
                                (artifacts / "writers_header_logo_number").string() + "\"";
    const std::string ppm_cmd = ::mq::testing::with_test_fonts() + "\"" + pdftoppm +
                                "\" -r 60 -f 1 -l 1 -singlefile \"" + pdf.string() + "\" \"" +
                                (dir / "header").string() + "\"";
    ASSERT_EQ(std::system(png_cmd.c_str()), 0) << png_cmd;
    ASSERT_EQ(std::system(ppm_cmd.c_str()), 0) << ppm_cmd;
    EXPECT_GT(fs::file_size(artifacts / "writers_header_logo_number.png"), 0u);

    const Image img = read_ppm(dir / "header.ppm");
    // Stops here on an unreadable image; the loops would otherwise visit no pixel and the failure
    // would blame a missing logo.
    ASSERT_GT(img.width, 0);
    // The top eighth of the page holds the header: red logo pixels in its
    // left half, dark number pixels in its right half.
    int red_left = 0, dark_right = 0;
    for (int y = 0; y < img.height / 8; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Read as unsigned because plain char may be signed, where a red of 200 would become
            // -56 and fail the test for more than 150. At width 510 the pixel x=5, y=2 starts at
            // byte (2 * 510 + 5) * 3 = 3075.
            const auto* px = reinterpret_cast<const unsigned char*>(&img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3]);
            if (x < img.width / 2 && px[0] > 150 && px[1] < 80 && px[2] < 80) ++red_left;
            if (x > img.width / 2 && px[0] < 100 && px[1] < 100 && px[2] < 100) ++dark_right;
        }
    EXPECT_GT(red_left, 20) << "no logo in the rendered header";
    // The limit is low because a single digit at 60 dpi covers only a few pixels, and its blurred
    // edges may be too light to count.
    EXPECT_GT(dark_right, 3) << "no page number in the rendered header";
}

}  // namespace
}  // namespace mq::engine::fixer
