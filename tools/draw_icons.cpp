// Draws the program's own interface icons and program icon: simple line
// designs, anti-aliased, on a transparent ground.
//
//   draw_icons <assets folder>
// writes <assets>/img/icons/<name>.png (64 x 64), <assets>/icon.png
// (256 x 256) and <assets>/icon.ico (256, 48 and 32 pixel PNG entries).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ui/services/png_image.h"

namespace {

using mq::ui::RgbaImage;

struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour INK{0x2f, 0x4a, 0x7a};     // deep blue lines
constexpr Colour ACCENT{0xc0, 0x7a, 0x2c};  // warm accent
constexpr Colour ON_BUTTON{0xff, 0xff, 0xff};  // button icons sit on the deep teal of a primary button

// A canvas in a 0..64 design space; shapes are signed distance functions.
class Canvas {
public:
    explicit Canvas(int size) : size_(size), acc_(static_cast<std::size_t>(size) * size * 4, 0.0) {}

    // Paints `colour` where the distance to the shape is within `half` (a
    // stroke) or negative (with half = 0, a filled shape).
    void paint(const std::function<double(double, double)>& dist, double half, Colour colour) {
        // Pixels per design unit: 4 on a 256-pixel canvas, 0.5 on a 32-pixel one. Scaling
        // distances by it keeps the soft edge one pixel wide at each size.
        const double k = size_ / 64.0;
        for (int py = 0; py < size_; ++py)
            for (int px = 0; px < size_; ++px) {
                double x = (px + 0.5) / k, y = (py + 0.5) / k;
                double d = (std::abs(dist(x, y)) - half) * k;
                // A fill needs the sign that abs() removed: with it, the whole interior gets full
                // cover instead of a hairline along the outline.
                if (half == 0) d = dist(x, y) * k;
                // Cover falls from 1 to 0 across the pixel that straddles the edge: d = -0.5 gives
                // 1, d = 0 gives 0.5 and d = 0.5 gives 0.
                double cover = std::clamp(0.5 - d, 0.0, 1.0);
                if (cover <= 0) continue;
                double* p = &acc_[(static_cast<std::size_t>(py) * size_ + px) * 4];
                // Source-over blending with colours stored unmultiplied by alpha, hence the
                // division by a. Half cover on an empty pixel gives a = 0.5 and (src * 0.5) / 0.5
                // = src, so soft edges keep the full colour and only alpha drops.
                double a = cover + p[3] * (1 - cover);
                for (int c = 0; c < 3; ++c) {
                    double src = c == 0 ? colour.r : c == 1 ? colour.g : colour.b;
                    p[c] = a > 0 ? (src * cover + p[c] * p[3] * (1 - cover)) / a : 0;
                }
                // Stored last because the colour loop still needs the old alpha.
                p[3] = a;
            }
    }

    RgbaImage image() const {
        RgbaImage img{size_, size_, {}};
        for (std::size_t i = 0; i < acc_.size(); i += 4) {
            for (int c = 0; c < 3; ++c) img.pixels.push_back(static_cast<std::uint8_t>(std::lround(acc_[i + c])));
            // Colours are held as 0..255 but alpha as 0..1, so only alpha is scaled.
            img.pixels.push_back(static_cast<std::uint8_t>(std::lround(acc_[i + 3] * 255)));
        }
        return img;
    }

private:
    int size_;
    std::vector<double> acc_;
};

using Sdf = std::function<double(double, double)>;

Sdf segment(double ax, double ay, double bx, double by) {
    return [=](double x, double y) {
        double dx = bx - ax, dy = by - ay;
        // t is the nearest point's position along the segment; clamping it to the two ends gives
        // strokes round caps. The ends must differ, since the squared length is the divisor.
        double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - ax - t * dx, y - ay - t * dy);
    };
}
Sdf circle(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}
Sdf box(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // Folds the point into one quadrant and measures from a core shrunk by the radius. For
        // box(4, 4, 60, 60, 12) the point (60, 32) gives qx = 28 - 16 = 12 and qy = -16, so the
        // result is 12 + 0 - 12 = 0, on the edge.
        double qx = std::abs(x - cx) - ((x1 - x0) / 2 - radius), qy = std::abs(y - cy) - ((y1 - y0) / 2 - radius);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
}
// The upper half of a circle (an arch).
Sdf arch(double cx, double cy, double r) {
    return [=](double x, double y) {
        // y grows downwards, so y <= cy is the upper half. Below it the nearest point is one of
        // the two feet, (21, 28) and (43, 28) for arch(32, 28, 11), which gives the stroke round
        // ends.
        if (y <= cy) return std::abs(std::hypot(x - cx, y - cy) - r);
        return std::min(std::hypot(x - (cx - r), y - cy), std::hypot(x - (cx + r), y - cy));
    };
}
Sdf polyline(std::vector<std::pair<double, double>> pts) {
    // The distance is never negative, so this shape is for strokes, and a closed outline must
    // repeat its first point at the end. Fewer than two points leave 1e9, which paints nothing.
    return [pts](double x, double y) {
        double d = 1e9;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, segment(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second)(x, y));
        return d;
    };
}

// A closed polygon, filled: negative inside (even-odd rule), so painting
// it with half = 0 fills it.
Sdf polygon(std::vector<std::pair<double, double>> pts) {
    Sdf edge = polyline(pts);
    return [pts, edge](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // Toggles for each edge crossed by a ray going right from the point. In program_icon's
            // sheet, (32, 32) crosses only the edge at x = 44, so it is inside. A horizontal edge
            // fails the first test, so yj - yi is never zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        double d = edge(x, y);
        return inside ? -d : d;
    };
}

// A full stroke is therefore 5.2 units wide, which is 2.6 pixels on the 32-pixel icon.
constexpr double W = 2.6;  // half the stroke width in design units

void page(Canvas& c) {
    c.paint(polyline({{16, 6}, {38, 6}, {48, 16}, {48, 58}, {16, 58}, {16, 6}}), W, INK);
    c.paint(polyline({{38, 6}, {38, 16}, {48, 16}}), W, INK);
}

void lines(Canvas& c, double x0, double x1, std::initializer_list<double> ys, Colour col = INK) {
    for (double y : ys) c.paint(segment(x0, y, x1, y), W * 0.8, col);
}

using Drawing = std::function<void(Canvas&)>;

// The first of each pair becomes the PNG's file name. Order matters within a drawing, as later
// shapes cover earlier ones.
const std::vector<std::pair<std::string, Drawing>> ICONS = {
    {"your_documents",
     [](Canvas& c) {
         c.paint(polyline({{10, 14}, {10, 54}, {42, 54}}), W, INK);
         c.paint(polyline({{20, 6}, {42, 6}, {52, 16}, {52, 46}, {20, 46}, {20, 6}}), W, INK);
         lines(c, 27, 45, {24, 31, 38}, ACCENT);
     }},
    {"paper",
     [](Canvas& c) {
         page(c);
         lines(c, 23, 41, {26, 34, 42, 50});
     }},
    {"citation_style",
     [](Canvas& c) {
         for (double x : {20.0, 42.0}) {
             c.paint(circle(x, 26, 7), 0, INK);
             c.paint(polyline({{x + 6, 28}, {x + 2, 42}, {x - 6, 48}}), W, INK);
         }
     }},
    {"university_template",
     [](Canvas& c) {
         c.paint(polyline({{6, 22}, {32, 8}, {58, 22}, {6, 22}}), W, INK);
         for (double x : {14.0, 26.0, 38.0, 50.0}) c.paint(segment(x, 28, x, 48), W, INK);
         c.paint(segment(6, 55, 58, 55), W, INK);
         c.paint(circle(32, 16, 2.5), 0, ACCENT);
     }},
    {"advanced_options",
     [](Canvas& c) {
         c.paint(circle(32, 32, 14), W, INK);
         c.paint(circle(32, 32, 5), W, ACCENT);
         for (int i = 0; i < 8; ++i) {
             double a = i * M_PI / 4;
             // Spokes run from radius 17 to 24; for i = 2 that is (32, 49) to (32, 56). Their
             // round caps reach back into the ring, whose outer edge is at 16.6, so no gap shows.
             c.paint(segment(32 + 17 * std::cos(a), 32 + 17 * std::sin(a), 32 + 24 * std::cos(a),
                             32 + 24 * std::sin(a)),
                     W * 1.4, INK);
         }
     }},
    {"review_and_fix",
     [](Canvas& c) {
         const double knobs[] = {22, 42, 30};
         for (int i = 0; i < 3; ++i) {
             double y = 16 + i * 16;
             c.paint(segment(8, y, 56, y), W, INK);
             c.paint(circle(knobs[i], y, 5.5), 0, ACCENT);
         }
     }},
    {"thesis_local_privacy",
     [](Canvas& c) {
         c.paint(box(14, 28, 50, 56, 4), W, INK);
         // The feet land on the box's top edge at y = 28, so the two strokes join.
         c.paint(arch(32, 28, 11), W, INK);
         c.paint(circle(32, 40, 3.5), 0, ACCENT);
         c.paint(segment(32, 40, 32, 48), W, ACCENT);
     }},
    {"built_academic",
     [](Canvas& c) {
         c.paint(polyline({{4, 24}, {32, 12}, {60, 24}, {32, 36}, {4, 24}}), W, INK);
         c.paint(polyline({{16, 30}, {16, 44}, {32, 52}, {48, 44}, {48, 30}}), W, INK);
         c.paint(polyline({{56, 26}, {56, 44}}), W, ACCENT);
         c.paint(circle(56, 46, 3), 0, ACCENT);
     }},
    {"questionnaire",
     [](Canvas& c) {
         c.paint(box(12, 10, 52, 58, 4), W, INK);
         c.paint(box(24, 5, 40, 14, 2), W, INK);
         for (double y : {26.0, 40.0}) {
             c.paint(box(19, y - 4, 27, y + 4, 1), W * 0.8, INK);
             c.paint(segment(32, y, 45, y), W * 0.8, INK);
         }
         c.paint(polyline({{19, 24}, {23, 29}, {30, 19}}), W * 0.9, ACCENT);
     }},
    {"import_config",
     [](Canvas& c) {
         c.paint(polyline({{8, 38}, {8, 56}, {56, 56}, {56, 38}}), W, INK);
         c.paint(segment(32, 6, 32, 40), W, ACCENT);
         c.paint(polyline({{20, 28}, {32, 40}, {44, 28}}), W, ACCENT);
     }},
    {"btn_check_formatting",
     [](Canvas& c) {
         c.paint(circle(27, 27, 16), W * 1.3, ON_BUTTON);
         c.paint(segment(39, 39, 56, 56), W * 1.9, ON_BUTTON);
     }},
    {"btn_fix_issues",
     [](Canvas& c) {
         c.paint(segment(14, 50, 38, 26), W * 2.0, ON_BUTTON);
         c.paint(arch(44, 20, 11), W * 1.4, ON_BUTTON);
         c.paint(circle(14, 50, 4), 0, ON_BUTTON);
     }},
};

// Redraws the design at the requested size instead of scaling a bitmap. The rounded box goes
// first, as the ground for the rest; the corners outside it stay transparent.
RgbaImage program_icon(int size) {
    Canvas c(size);
    c.paint(box(4, 4, 60, 60, 12), 0, INK);
    c.paint(polygon({{20, 12}, {37, 12}, {44, 19}, {44, 52}, {20, 52}}), 0, Colour{0xfb, 0xf8, 0xf1});
    lines(c, 25, 39, {24, 31}, INK);
    c.paint(polyline({{26, 40}, {31, 45}, {41, 34}}), W, ACCENT);
    return c.image();
}

bool write(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps newline translation from altering image bytes on Windows.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out) && !bytes.empty();
}

void put16(std::string& s, unsigned v) { s += char(v & 0xff), s += char((v >> 8) & 0xff); }
// Low byte first, as the .ico format requires: 0x12345678 is written 78 56 34 12.
void put32(std::string& s, unsigned v) { put16(s, v & 0xffff), put16(s, v >> 16); }

// An .ico file whose entries are PNG images.
std::string ico(const std::vector<std::string>& pngs, const std::vector<int>& sizes) {
    std::string s;
    put16(s, 0), put16(s, 1), put16(s, static_cast<unsigned>(pngs.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: 6 + 16 * 3 = 54
    // for three. Each entry advances the offset by its image's length, so the data must be
    // appended in entry order.
    unsigned offset = 6 + 16 * static_cast<unsigned>(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // Width and height have one byte each, and the format reads 0 as 256.
        s += char(sizes[i] >= 256 ? 0 : sizes[i]);
        s += char(sizes[i] >= 256 ? 0 : sizes[i]);
        s += char(0), s += char(0);
        put16(s, 1), put16(s, 32);
        put32(s, static_cast<unsigned>(pngs[i].size()));
        put32(s, offset);
        offset += static_cast<unsigned>(pngs[i].size());
    }
    for (const std::string& p : pngs) s += p;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: draw_icons <assets folder>\n";
        return 2;
    }
    std::filesystem::path assets(argv[1]);
    std::filesystem::create_directories(assets / "img" / "icons");
    bool ok = true;
    for (const auto& [name, draw] : ICONS) {
        Canvas c(64);
        draw(c);
        // write() stands left of && so that it still runs after an earlier failure.
        ok = write(assets / "img" / "icons" / (name + ".png"), mq::ui::encode_png(c.image())) && ok;
    }
    ok = write(assets / "icon.png", mq::ui::encode_png(program_icon(256))) && ok;
    std::vector<int> sizes{256, 48, 32};
    std::vector<std::string> pngs;
    // ico() pairs pngs[i] with sizes[i], so both lists must keep one order.
    for (int s : sizes) pngs.push_back(mq::ui::encode_png(program_icon(s)));
    ok = write(assets / "icon.ico", ico(pngs, sizes)) && ok;
    if (!ok) std::cerr << "draw_icons: could not write every file\n";
    return ok ? 0 : 1;
}
