// The outline of every rounded shape the widgets draw: the vertices of a
// rectangle whose corners are sampled on true circular arcs, ready to be
// the coordinates of a canvas polygon (smoothing off) or, with the first
// vertex repeated, of a closed line.
#pragma once

#include <vector>

namespace mq::ui {

// Flat x, y, x, y, ... for the box (x0, y0)-(x1, y1), y growing downwards.
// The radius is clamped to [0, half the width, half the height] and
// `steps` (segments per corner) to at least 1. A radius of 0.5 or less
// gives the plain rectangle (4 vertices clockwise from the top left);
// otherwise 4 x (steps + 1) vertices, clockwise from (x1, y1 - r) through
// the bottom-right, bottom-left, top-left and top-right arcs, ending at
// (x1, y0 + r). Coincident vertices are kept.
std::vector<double> rounded_points(double x0, double y0, double x1, double y1, double r, int steps = 7);

}  // namespace mq::ui
