// PNG pictures as 8-bit RGBA pixels (libpng), and their Lanczos fit into a
// square box. Damaged, truncated or oversized files give no image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mq::ui {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, R G B A, alpha not premultiplied
};

// Interface pictures are small: a larger file or side is refused.
inline constexpr std::size_t MAX_PNG_BYTES = 4u << 20;
inline constexpr int MAX_PNG_SIDE = 1024;

// Any PNG colour type and depth, transparency carried into alpha.
std::optional<RgbaImage> decode_png(std::string_view bytes);
std::optional<RgbaImage> read_png_file(const std::string& path);

// The image as a PNG file's bytes (8-bit RGBA); empty on failure.
std::string encode_png(const RgbaImage& image);

// The largest size within a `box` x `box` square that keeps the aspect
// ratio; the computed side rounded half to even. Absent when a side would
// be below one pixel.
std::optional<std::pair<int, int>> fit_size(int width, int height, int box);

// Resampled to `width` x `height` with a Lanczos (a = 3) filter, in
// premultiplied alpha so transparent pixels leave no dark fringe. Absent
// for a target side below one pixel or an empty source.
std::optional<RgbaImage> resize_lanczos(const RgbaImage& src, int width, int height);

}  // namespace mq::ui
