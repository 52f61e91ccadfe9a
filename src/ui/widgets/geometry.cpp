#include "ui/widgets/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mq::ui {

std::vector<double> rounded_points(double x0, double y0, double x1, double y1, double r, int steps) {
    r = std::max(0.0, std::min({r, (x1 - x0) / 2.0, (y1 - y0) / 2.0}));
    steps = std::max(1, steps);
    if (!(r > 0.5)) return {x0, y0, x1, y0, x1, y1, x0, y1};

    struct Corner {
        double cx, cy, a0;
    };
    const Corner corners[] = {
        {x1 - r, y1 - r, 0.0}, {x0 + r, y1 - r, 90.0}, {x0 + r, y0 + r, 180.0}, {x1 - r, y0 + r, 270.0}};
    std::vector<double> pts;
    pts.reserve(static_cast<std::size_t>(8 * (steps + 1)));
    for (const Corner& c : corners) {
        for (int i = 0; i <= steps; ++i) {
            double a = (c.a0 + 90.0 * i / steps) * std::numbers::pi / 180.0;
            pts.push_back(c.cx + r * std::cos(a));
            pts.push_back(c.cy + r * std::sin(a));
        }
    }
    return pts;
}

}  // namespace mq::ui
