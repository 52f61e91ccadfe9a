// Pages of a paper and its copy drawn at 50 dpi and set side by side in
// one PNG, for a developer to look at what a reader sees.
#include <libdeflate.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <cctype>
#include "support/programs.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

namespace fs = std::filesystem;

// Pixels lie row by row from the top, three bytes each with no padding, so pixel (x, y) begins at
// byte (y * width + x) * 3. The copying and the PNG writing below both count on this.
struct Image {
    std::size_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// Makes one shell word of any path: inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// pdftoppm's binary PPM ("P6 w h 255\n" and the pixels).
std::optional<Image> read_ppm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    Image img;
    int max = 0;
    if (!(in >> magic >> img.width >> img.height >> max) || magic != "P6" || max != 255) return std::nullopt;
    // Takes the single whitespace byte that ends the header. Left in, it would shift each colour
    // value by one byte and leave the last one unread.
    in.get();
    img.rgb.resize(img.width * img.height * 3);
    if (!in.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()))) return std::nullopt;
    return img;
}

// `scratch` is a path without suffix: pdftoppm adds ".ppm", and -singlefile keeps it from adding a
// page number as well, so the name read back is known. The file is removed once read because the
// next call uses the same name.
std::optional<Image> draw_page(const std::string& pdf, int page, const fs::path& scratch) {
    const std::string cmd = with_test_fonts() + quoted(program_on_path("pdftoppm")) +
                            " -r 50 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                            " " + quoted(pdf) + " " + quoted(scratch.string()) + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code: the code may be taken out only after
    // WIFEXITED holds.
    if (raw == -1 || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return std::nullopt;
    auto img = read_ppm(scratch.string() + ".ppm");
    fs::remove(scratch.string() + ".ppm");
    return img;
}

// The two pages beside each other on grey, a gap between them.
Image side_by_side(const std::optional<Image>& left, const std::optional<Image>& right) {
    constexpr std::size_t gap = 12;
    Image out;
    // A page that could not be drawn has no width, yet the gap stays. Two Letter pages at 50 dpi,
    // 425 by 550 each, give 425 + 12 + 425 = 862 by 550.
    const std::size_t lw = left ? left->width : 0, rw = right ? right->width : 0;
    out.width = lw + gap + rw;
    out.height = std::max(left ? left->height : 0, right ? right->height : 0);
    out.rgb.assign(out.width * out.height * 3, 160);
    const auto put = [&](const Image& img, std::size_t x0) {
        for (std::size_t y = 0; y < img.height; ++y)
            std::copy_n(img.rgb.begin() + static_cast<std::ptrdiff_t>(y * img.width * 3), img.width * 3,
                        out.rgb.begin() + static_cast<std::ptrdiff_t>((y * out.width + x0) * 3));
    };
    if (left) put(*left, 0);
    if (right) put(*right, lw + gap);
    return out;
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data.
void chunk(std::string& png, const char* type, const std::string& data) {
    const auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    be32(libdeflate_crc32(0, body.data(), body.size()));
}

bool write_png(const Image& img, const fs::path& file) {
    std::string raw;
    raw.reserve(img.height * (img.width * 3 + 1));
    for (std::size_t y = 0; y < img.height; ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(img.rgb.data() + y * img.width * 3), img.width * 3);
    }
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(libdeflate_alloc_compressor(6),
                                                                              libdeflate_free_compressor);
    if (!c) return false;
    std::string packed(libdeflate_zlib_compress_bound(c.get(), raw.size()), '\0');
    // The compressor returns the size used, or 0 on failure, which leaves `packed` empty for the
    // check below.
    packed.resize(libdeflate_zlib_compress(c.get(), raw.data(), raw.size(), packed.data(), packed.size()));
    if (packed.empty()) return false;
    std::string header;
    for (std::size_t v : {img.width, img.height})
        for (int s = 24; s >= 0; s -= 8) header += static_cast<char>((v >> s) & 0xFF);
    // The length 5 is given because the bytes include zeros, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    std::ofstream out(file, std::ios::binary);
    out << png;
    return static_cast<bool>(out);
}

// Reads the count from pdfinfo's "Pages:" line, atoi skipping the blanks before the number. 0
// means it could not be had.
int page_count(const std::string& pdf) {
    const std::string cmd =
        with_test_fonts() + quoted(program_on_path("pdfinfo")) + " " + quoted(pdf) + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p) return 0;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p.get()))
        if (std::string line(buf.data()); line.starts_with("Pages:")) return std::atoi(line.c_str() + 6);
    return 0;
}

}  // namespace

std::vector<std::string> write_side_by_side(const std::string& original_pdf, const std::string& copy_pdf,
                                            std::vector<int> pages, const std::string& prefix) {
    std::vector<std::string> written;
    if (program_on_path("pdftoppm").empty() || program_on_path("pdfinfo").empty()) return written;
    const int in_original = page_count(original_pdf), in_copy = page_count(copy_pdf);
    // The first page is wanted whatever the caller asks for; the set then sorts the pages and
    // drops repeats.
    pages.push_back(1);
    const std::set<int> wanted(pages.begin(), pages.end());
    fs::create_directories(fs::path(prefix).parent_path());
    const fs::path scratch = prefix + ".scratch";
    for (int page : wanted) {
        // Pages are counted in the copy. With a count of 0, page 1 is still tried.
        if (page < 1 || page > std::max(in_copy, 1)) continue;
        // Past the original's end its last page is shown again: with 3 pages against the copy's 5,
        // page 5 stands beside page 3.
        const auto left = draw_page(original_pdf, std::min(page, std::max(in_original, 1)), scratch);
        const auto right = draw_page(copy_pdf, page, scratch);
        if (!left && !right) continue;
        const std::string file = prefix + "-page" + std::to_string(page) + ".png";
        if (write_png(side_by_side(left, right), file)) written.push_back(file);
    }
    return written;
}

std::vector<int> pages_named(const Differences& d) {
    std::set<int> out;
    for (const auto& items : d.items)
        for (const std::string& item : items)
            for (std::size_t at = item.find("page "); at != std::string::npos; at = item.find("page ", at + 5)) {
                // Skips a longer word that ends in "page", such as "homepage 3".
                if (at > 0 && std::isalpha(static_cast<unsigned char>(item[at - 1]))) continue;
                std::size_t end = at + 5;
                while (end < item.size() && std::isdigit(static_cast<unsigned char>(item[end]))) ++end;
                if (end > at + 5) out.insert(std::atoi(item.c_str() + at + 5));
            }
    return {out.begin(), out.end()};
}

}  // namespace mq::testing::render
