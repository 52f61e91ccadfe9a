/*
 * Converts between PNG bytes and RGBA pixels through libpng's simplified API, and scales pixels
 * with a separable filter. read_png_file only gathers bytes and leaves all checking of the format
 * to decode_png. fit_size works out target dimensions that a caller can hand to resize_lanczos,
 * which runs one horizontal and one vertical pass using the weight tables from taps. No state is
 * shared between calls, and failures come back as an empty result.
 */
#include "ui/services/png_image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace mq::ui {

std::optional<RgbaImage> decode_png(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > MAX_PNG_BYTES) return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        // libpng may hold read state from the begin call on, so each early return releases it. The
        // successful path needs no such call because png_image_finish_read cleans up itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // The sides come from the file's header and are checked before the pixel buffer is sized from
    // them. At 1024 by 1024 the buffer takes 4 MiB.
    if (image.width < 1 || image.height < 1 || image.width > MAX_PNG_SIDE || image.height > MAX_PNG_SIDE) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Setting the format before PNG_IMAGE_SIZE matters twice: it makes libpng convert every source
    // type to four 8-bit channels, and it makes the computed size match that layout.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<RgbaImage> read_png_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buf[65536];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // that tail from being lost. The following read delivers nothing and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.append(buf, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MAX_PNG_BYTES) return std::nullopt;
    }
    return decode_png(bytes);
}

std::string encode_png(const RgbaImage& image) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second writes the data. A
    // row stride of 0 means tightly packed rows, which is the layout the pixel count check above
    // assumes.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&info, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

// The longer side becomes `box` and the other follows, so small pictures are enlarged too. 200x100
// in a box of 64 gives 64x32; 1000x1 gives a height of 0.064, which rounds to 0 and yields no
// size.
std::optional<std::pair<int, int>> fit_size(int width, int height, int box) {
    if (width < 1 || height < 1 || box < 1) return std::nullopt;
    int w = box, h = box;
    if (width > height) h = static_cast<int>(std::nearbyint(static_cast<double>(box) * height / width));
    else if (height > width) w = static_cast<int>(std::nearbyint(static_cast<double>(box) * width / height));
    if (w < 1 || h < 1) return std::nullopt;
    return std::pair{w, h};
}

namespace {

constexpr double LANCZOS_A = 3.0;

double lanczos(double x) {
    // The formula below would divide zero by zero here; 1 is its limit.
    if (x == 0.0) return 1.0;
    if (x <= -LANCZOS_A || x >= LANCZOS_A) return 0.0;
    const double pi_x = M_PI * x;
    return LANCZOS_A * std::sin(pi_x) * std::sin(pi_x / LANCZOS_A) / (pi_x * pi_x);
}

// For each output index, the first source index and the normalised weights.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};

Taps taps(int in, int out) {
    Taps t;
    const double scale = static_cast<double>(in) / out;
    // When shrinking, the filter is widened by the scale so that every source pixel contributes;
    // when enlarging it keeps its natural width. From 100 to 50 pixels, output 10 has center 21
    // and support 6, so it reads source pixels 15 to 26.
    const double filter_scale = std::max(scale, 1.0);
    const double support = LANCZOS_A * filter_scale;
    for (int o = 0; o < out; ++o) {
        const double center = (o + 0.5) * scale;
        int lo = std::max(0, static_cast<int>(std::floor(center - support)));
        int hi = std::min(in, static_cast<int>(std::ceil(center + support)));
        std::vector<double> w;
        double sum = 0;
        for (int i = lo; i < hi; ++i) {
            double v = lanczos((i + 0.5 - center) / filter_scale);
            w.push_back(v);
            sum += v;
        }
        // Windows cut off at the picture's edge lose part of their weight. Dividing by the sum
        // makes the weights add up to 1, so a flat colour keeps its brightness there.
        if (sum != 0)
            for (double& v : w) v /= sum;
        t.first.push_back(lo);
        t.weights.push_back(std::move(w));
    }
    return t;
}

}  // namespace

std::optional<RgbaImage> resize_lanczos(const RgbaImage& src, int width, int height) {
    if (width < 1 || height < 1 || src.width < 1 || src.height < 1 ||
        src.pixels.size() < static_cast<std::size_t>(src.width) * src.height * 4)
        return std::nullopt;
    // Premultiplied floating-point copy.
    const std::size_t n = static_cast<std::size_t>(src.width) * src.height;
    std::vector<double> pre(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        double a = src.pixels[i * 4 + 3] / 255.0;
        for (int c = 0; c < 3; ++c) pre[i * 4 + c] = src.pixels[i * 4 + c] * a;
        pre[i * 4 + 3] = src.pixels[i * 4 + 3];
    }
    // Horizontal pass: src.height rows of `width`.
    Taps h = taps(src.width, width);
    // Starts at zero because the pass below accumulates into it. Values stay unrounded doubles
    // between the passes, so rounding happens once, at the end.
    std::vector<double> mid(static_cast<std::size_t>(width) * src.height * 4, 0.0);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < width; ++x)
            for (std::size_t k = 0; k < h.weights[x].size(); ++k) {
                const double* p = &pre[(static_cast<std::size_t>(y) * src.width + h.first[x] + k) * 4];
                double* q = &mid[(static_cast<std::size_t>(y) * width + x) * 4];
                for (int c = 0; c < 4; ++c) q[c] += p[c] * h.weights[x][k];
            }
    // Vertical pass.
    Taps v = taps(src.height, height);
    RgbaImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < v.weights[y].size(); ++k) {
                const double* p = &mid[((v.first[y] + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * v.weights[y][k];
            }
            // The filter has negative lobes, so sums can fall below 0 or rise above 255 near sharp
            // edges. Alpha is clamped before the colours are divided by it.
            double a = std::clamp(acc[3], 0.0, 255.0);
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication: colour 200 at alpha 128 was stored as about 100.4
                // and comes back as 200. Fully transparent pixels get colour 0, which avoids a
                // division by zero.
                double value = a > 0 ? acc[c] / (a / 255.0) : 0.0;
                q[c] = static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0, 255.0)));
            }
            q[3] = static_cast<std::uint8_t>(std::nearbyint(a));
        }
    return out;
}

}  // namespace mq::ui
