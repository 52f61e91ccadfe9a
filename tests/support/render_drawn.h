// Pages drawn by hand for the comparison's own tests: a line of words from
// x0 to x1 at height y, the words spread over it by their length.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/render.h"

namespace mq::testing::render::drawn {

// A line 12 pt high; `raised` is the one word set small and raised (a
// superscript), or -1.
struct Drawn {
    std::string text;
    double x0, y, x1;
    int raised = -1;
};

inline Line line_of(const Drawn& d) {
    std::vector<std::string> words;
    std::istringstream s(d.text);
    std::size_t chars = 0;
    for (std::string w; s >> w;) words.push_back(w), chars += w.size();
    const double gap = 3, per = (d.x1 - d.x0 - gap * static_cast<double>(words.size() - 1)) / static_cast<double>(chars);
    Line l;
    double x = d.x0;
    for (const std::string& w : words) {
        const double width = per * static_cast<double>(w.size());
        const bool up = static_cast<int>(l.words.size()) == d.raised;
        l.words.push_back({w, {x, up ? d.y - 2 : d.y, x + width, up ? d.y + 5 : d.y + 12}, "LiberationSerif"});
        x += width + gap;
    }
    l.box = {d.x0, d.y, d.x1, d.y + 12};
    return l;
}

}  // namespace mq::testing::render::drawn
