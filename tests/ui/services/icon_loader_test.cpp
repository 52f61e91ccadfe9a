/*
 * Checks PNG decoding, box fitting and Lanczos resizing on pictures built in memory, then runs
 * IconLoader against a temporary program tree with a Tk interpreter. The fixture builds that tree
 * and hands the loader a path source pointing into it; tests write PNG files there and compare the
 * sizes, pixels and image identities that come back. The last suite reads the real pictures below
 * MQ_SOURCE_DIR, so it depends on the source tree being present when the tests run.
 */
#include "ui/services/icon_loader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "ui/display_env.h"
#include "ui/services/png_image.h"

namespace mq::ui::icon_loader {
namespace {

namespace fs = std::filesystem;

// Pixels lie row by row, four bytes each, so pixel (x, y) starts at (y * w + x) * 4. The index
// sums further down rely on this.
RgbaImage solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    RgbaImage img{w, h, {}};
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b, a});
    return img;
}

// A PNG in another colour type, written by libpng's simplified API.
std::string encode_as(const std::vector<std::uint8_t>& pixels, int w, int h, png_uint_32 format) {
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = w;
    info.height = h;
    info.format = format;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed byte count in size; the second call then
    // writes into a string of that length.
    png_image_write_to_memory(&info, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&info, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

TEST(PngDecode, EveryColourTypeBecomesRgbaWithItsTransparency) {
    auto rgba = decode_png(encode_png(solid(3, 2, 10, 20, 30, 0)));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->width, 3);
    EXPECT_EQ(rgba->height, 2);
    EXPECT_EQ(rgba->pixels[3], 0);

    auto grey = decode_png(encode_as({0, 255}, 2, 1, PNG_FORMAT_GRAY));
    ASSERT_TRUE(grey);
    // Two grey samples become eight bytes: each is repeated for red, green and blue, and a missing
    // alpha channel reads as 255.
    EXPECT_EQ(std::vector<std::uint8_t>(grey->pixels.begin(), grey->pixels.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));

    auto grey_alpha = decode_png(encode_as({200, 128}, 1, 1, PNG_FORMAT_GA));
    ASSERT_TRUE(grey_alpha);
    EXPECT_EQ(grey_alpha->pixels[3], 128);
}

TEST(PngDecode, DamagedTruncatedOrOversizedFilesGiveNoImage) {
    std::string good = encode_png(solid(8, 8, 1, 2, 3, 255));
    std::string flipped = good;
    std::size_t idat = flipped.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Starting four bytes in skips the chunk's type letters, so signature and header stay valid
    // and only the compressed data is hit.
    for (std::size_t i = idat + 4; i < idat + 10 && i < flipped.size(); ++i) flipped[i] ^= 0x5a;  // broken data
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last case is a good picture with MAX_PNG_BYTES zero bytes behind it, so its total passes
    // the limit although the picture itself decodes, as the check after the loop shows.
    const Case cases[] = {
        {"empty", ""},
        {"not a picture", "GIF89a not a png at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupt data", flipped},
        {"too wide", encode_png(solid(MAX_PNG_SIDE + 1, 1, 0, 0, 0, 255))},
        {"too many bytes", good + std::string(MAX_PNG_BYTES, '\0')},
    };
    for (const Case& c : cases) EXPECT_FALSE(decode_png(c.bytes).has_value()) << c.name;
    EXPECT_TRUE(decode_png(good).has_value());
}

// The longer side is scaled to the box, upwards too (16x16 becomes 30x30). For 1000x1 in a box of
// 10 the short side comes to 0.01, which rounds to 0, so there is no size to return.
TEST(PngFit, LargestBoxSizeKeepingTheAspectRatio) {
    struct Case {
        int w, h, box;
        std::optional<std::pair<int, int>> out;
    };
    const Case cases[] = {
        {64, 32, 26, std::pair{26, 13}}, {32, 64, 26, std::pair{13, 26}}, {16, 16, 30, std::pair{30, 30}},
        {100, 50, 25, std::pair{25, 12}},  // 12.5 goes to the even neighbour
        {1000, 1, 10, std::nullopt},       // the short side would vanish
    };
    for (const Case& c : cases) EXPECT_EQ(fit_size(c.w, c.h, c.box), c.out) << c.w << "x" << c.h;
}

TEST(PngFit, LanczosKeepsFlatColoursAndLeavesNoFringeAtTransparentEdges) {
    auto red = resize_lanczos(solid(64, 64, 255, 0, 0, 255), 26, 26);
    ASSERT_TRUE(red);
    // A flat colour must come out unchanged up to the borders; filter weights adding up to less
    // than one would darken it.
    for (int i = 0; i < 26 * 26; ++i) ASSERT_EQ(red->pixels[i * 4 + 0], 255) << i;

    // White opaque left half, black fully transparent right half.
    RgbaImage half = solid(32, 32, 0, 0, 0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) std::memset(&half.pixels[(y * 32 + x) * 4], 255, 4);
    // The transparent half is black, so mixing colours without weighting them by alpha would pull
    // the edge towards grey.
    auto small = resize_lanczos(half, 10, 10);
    ASSERT_TRUE(small);
    for (int x = 0; x < 10; ++x) {
        const std::uint8_t* px = &small->pixels[(5 * 10 + x) * 4];
        // Nearly transparent pixels are left out, because their colour hardly shows and is coarse
        // after rounding to bytes.
        if (px[3] > 8) {
            EXPECT_GE(px[0], 250) << "dark fringe at x=" << x;  // visible pixels stay white
        }
    }
    EXPECT_EQ(small->pixels[(5 * 10 + 0) * 4 + 3], 255);
    EXPECT_EQ(small->pixels[(5 * 10 + 9) * 4 + 3], 0);
    EXPECT_FALSE(resize_lanczos(half, 0, 4).has_value());

    auto big = resize_lanczos(solid(16, 16, 0, 0, 255, 128), 30, 30);
    ASSERT_TRUE(big);
    // Pixel (15, 15) of the enlarged picture: half-transparent blue must keep full blue next to
    // alpha 128, not come out dimmed by its own alpha.
    EXPECT_EQ(big->pixels[(15 * 30 + 15) * 4 + 2], 255);
    EXPECT_EQ(big->pixels[(15 * 30 + 15) * 4 + 3], 128);
}

TEST(IconFolders, TreeRootFirstThenBesideTheProgram) {
    iconpath::ProcessPaths p{"/opt/app/run", true, "/opt/app/run", std::string("/")};
    // Start path and executable give the same folder, yet nothing is listed twice. The last entry
    // lies beside the program's folder, not in it.
    EXPECT_EQ(icon_dir_candidates(p), (std::vector<std::string>{"/opt/app/assets/img/icons",
                                                                "/opt/app/src/data/img/icons",
                                                                "/opt/app/img/icons", "/opt/assets/img/icons"}));
}

class IconLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and remove_all
        // clears what an aborted run with the same id left behind.
        root = fs::temp_directory_path() / ("mq_icons_" + std::to_string(getpid()));
        fs::remove_all(root);
        icons = root / "app" / "assets" / "img" / "icons";
        fs::create_directories(icons);
        { std::ofstream(root / "app" / "run") << "#!"; }
        std::string exe = (root / "app" / "run").string();
        // The lambda holds its own copy of the path, so it does not depend on the fixture's
        // members when the loader calls it.
        paths = [exe] { return iconpath::ProcessPaths{exe, true, exe, std::string("/")}; };
    }
    void TearDown() override { fs::remove_all(root); }
    // Without dir the picture goes to the first folder searched. An existing file is replaced, and
    // the temporary stream closes at the end of the statement, so the bytes are written before a
    // loader looks.
    void ship(const std::string& name, const std::string& bytes, const fs::path& dir = {}) {
        fs::path d = dir.empty() ? icons : dir;
        fs::create_directories(d);
        std::ofstream(d / (name + ".png"), std::ios::binary) << bytes;
    }
    int width(tk::Interp& tk, const std::shared_ptr<tk::Photo>& p) {
        return static_cast<int>(tk.call({"image", "width", p->name()}).as_int());
    }
    int height(tk::Interp& tk, const std::shared_ptr<tk::Photo>& p) {
        return static_cast<int>(tk.call({"image", "height", p->name()}).as_int());
    }
    fs::path root, icons;
    IconLoader::PathSource paths;
};

TEST_F(IconLoading, NamesSizesAndTheCache) {
    MQ_NEW_TK(tk);
    IconLoader loader(*tk, paths);
    EXPECT_TRUE(loader.preload_all().empty());
    ship("your_documents", encode_png(solid(64, 64, 0, 128, 0, 255)));
    ship("citation_style", encode_png(solid(64, 32, 0, 0, 0, 255)));
    ship("shield", encode_png(solid(40, 20, 0, 0, 0, 255)));

    auto doc = loader.load_icon("doc");
    ASSERT_TRUE(doc);
    EXPECT_EQ(width(*tk, doc), 30);
    EXPECT_EQ(loader.load_icon("your_documents"), doc);  // same cached image
    // Short name and PNG name lead to the same picture at the same default size, so one decode
    // serves both calls.
    EXPECT_EQ(loader.decode_count(), 1);
    auto doc22 = loader.load_icon("doc", 22);
    ASSERT_TRUE(doc22);
    EXPECT_NE(doc22, doc);
    EXPECT_EQ(width(*tk, doc22), 22);

    auto cite = loader.load_icon("citation_style");  // a PNG name passes directly
    ASSERT_TRUE(cite);
    // The default size is a box, not a width and height: 64x32 fitted into 26 gives 26x13.
    EXPECT_EQ(width(*tk, cite), 26);
    EXPECT_EQ(height(*tk, cite), 13);

    auto shield = loader.load_icon("shield");  // no default size: its own
    ASSERT_TRUE(shield);
    EXPECT_EQ(width(*tk, shield), 40);
    auto shield0 = loader.load_icon("shield", 0);
    ASSERT_TRUE(shield0);
    // Size 0 also means the picture's own size, but it is cached apart from a call that gives no
    // size.
    EXPECT_NE(shield0, shield);
    EXPECT_EQ(width(*tk, shield0), 40);
    EXPECT_FALSE(loader.load_icon("gear"));  // no picture shipped

    // Only pictures that have a default size and a file are returned, under their PNG names. The
    // shield file exists but has no default size, so two remain.
    auto all = loader.preload_all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "your_documents");
    EXPECT_EQ(all[0].second, doc);
    EXPECT_EQ(all[1].first, "citation_style");

    // The file is looked up before the cache is used, so removing it ends the icon even while doc
    // still holds the image.
    fs::remove(icons / "your_documents.png");
    EXPECT_FALSE(loader.load_icon("doc"));  // cached, but the file is gone
}

TEST_F(IconLoading, DamagedPictureFallsBackUntilReplacedAndEarliestFolderWins) {
    MQ_NEW_TK(tk);
    IconLoader loader(*tk, paths);
    // The signature is right but no valid chunk follows, so the failure comes from decoding and
    // not from a missing file.
    ship("paper", "\x89PNG\r\n\x1a\n damaged");
    EXPECT_FALSE(loader.load_icon("paper"));
    EXPECT_FALSE(loader.load_icon("paper"));
    EXPECT_EQ(loader.decode_count(), 2);  // failures are not cached
    ship("paper", encode_png(solid(MAX_PNG_SIDE + 1, 4, 0, 0, 0, 255)));
    EXPECT_FALSE(loader.load_icon("paper"));  // oversized
    ship("paper", encode_png(solid(26, 26, 255, 0, 0, 255)));
    auto paper = loader.load_icon("paper");
    ASSERT_TRUE(paper);
    EXPECT_EQ(tk->call({paper->name(), "get", 3, 3}).str(), "255 0 0");

    // Blue goes into a later folder and green into the first one, so the pixel read back tells
    // which file was loaded.
    ship("advanced_options", encode_png(solid(8, 8, 0, 0, 255, 255)), root / "app" / "img" / "icons");
    ship("advanced_options", encode_png(solid(8, 8, 0, 255, 0, 255)));  // the tree root's folder comes first
    // Size 8 is the picture's own side, so no scaling is needed to fit the box.
    auto gear = loader.load_icon("gear", 8);
    ASSERT_TRUE(gear);
    EXPECT_EQ(tk->call({gear->name(), "get", 0, 0}).str(), "0 255 0");
}

}  // namespace
}  // namespace mq::ui::icon_loader

namespace mq::ui::icon_loader {
namespace {

TEST(ShippedIcons, EveryNamedPictureAndTheProgramIconDecode) {
    std::string assets = std::string(MQ_SOURCE_DIR) + "/assets";
    for (const auto& row : ICON_DEFAULT_SIZE) {
        auto img = read_png_file(assets + "/img/icons/" + std::string(row.png) + ".png");
        ASSERT_TRUE(img) << row.png;
        // Fitting keeps the aspect ratio, so a picture that is not square would come out smaller
        // than its default size on one side.
        EXPECT_EQ(img->width, img->height) << row.png;
    }
    auto icon = read_png_file(assets + "/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 256);
    // The .ico file is only checked for being there; its content is not decoded.
    EXPECT_TRUE(std::filesystem::is_regular_file(assets + "/icon.ico"));
}

}  // namespace
}  // namespace mq::ui::icon_loader
