#include "ui/widgets/icons.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "ui/widgets/theme.h"

namespace mq::ui {

namespace {

struct Pt {
    double x, y;
};

// The items of one call: the grid mapping and the shared stroke.
class Pen {
public:
    Pen(tk::Interp& tk, const std::string& cv, double cx, double cy, double size, const std::string& color, int width,
        const std::vector<std::string>& tags)
        : tk_(tk), cv_(cv), cx_(cx), cy_(cy), s_(size / 24.0), color_(color), width_(width) {
        std::vector<tk::Obj> t(tags.begin(), tags.end());
        tags_ = tk::Obj::list(t);
    }

    Pt P(double x, double y) const { return {cx_ + (x - 12.0) * s_, cy_ + (y - 12.0) * s_}; }

    void line(std::initializer_list<Pt> pts) {
        create("line", grid(pts), {"-fill", color_, "-width", width_, "-capstyle", "round", "-joinstyle", "round"});
    }
    void oval(double x0, double y0, double x1, double y1, std::string_view fill = "",
              std::optional<int> w = std::nullopt) {
        create("oval", grid({{x0, y0}, {x1, y1}}),
               {"-outline", color_, "-fill", fill, "-width", w.value_or(width_)});
    }
    void poly(std::initializer_list<Pt> pts, std::string_view fill = "",
              std::optional<std::string_view> outline = std::nullopt, std::optional<int> w = std::nullopt) {
        create("polygon", grid(pts),
               {"-fill", fill, "-outline", outline ? tk::Obj(*outline) : tk::Obj(color_), "-width",
                w.value_or(width_)});
    }
    // An item made with exactly the given options, besides the tags.
    void direct(const char* type, std::vector<Pt> canvas_pts, std::vector<tk::Obj> options) {
        std::vector<double> xy;
        for (Pt p : canvas_pts) xy.insert(xy.end(), {p.x, p.y});
        create(type, xy, std::move(options));
    }

    const std::string& color() const { return color_; }
    int width() const { return width_; }

private:
    std::vector<double> grid(std::initializer_list<Pt> pts) const {
        std::vector<double> xy;
        for (Pt p : pts) {
            Pt q = P(p.x, p.y);
            xy.insert(xy.end(), {q.x, q.y});
        }
        return xy;
    }
    void create(const char* type, const std::vector<double>& xy, std::vector<tk::Obj> options) {
        std::vector<tk::Obj> words{cv_, "create", type};
        for (double v : xy) words.emplace_back(v);
        words.insert(words.end(), options.begin(), options.end());
        words.insert(words.end(), {tk::Obj("-tags"), tags_});
        tk_.call(words);
    }

    tk::Interp& tk_;
    const std::string& cv_;
    double cx_, cy_, s_;
    std::string color_;
    int width_;
    tk::Obj tags_;
};

void draw_named(Pen& p, std::string_view name) {
    const std::string& S = p.color();
    const int W = p.width();
    const std::string surface(SURFACE);
    if (name == "doc") {
        p.poly({{7, 3.5}, {15.5, 3.5}, {19, 7}, {19, 20.5}, {7, 20.5}});
        p.line({{15, 3.8}, {15, 7.2}, {18.6, 7.2}});
        p.line({{10, 12}, {16, 12}});
        p.line({{10, 16}, {16, 16}});
    } else if (name == "quote") {
        for (double dx : {0.0, 7.5}) {
            p.oval(5.5 + dx, 8.5, 11 + dx, 14, S, 0);
            p.poly({{5.6 + dx, 13.4}, {8.4 + dx, 13.4}, {6.2 + dx, 17.6}}, S, "", 0);
        }
    } else if (name == "bank") {
        p.poly({{3, 10}, {12, 4}, {21, 10}});
        p.line({{3.5, 10.4}, {20.5, 10.4}});
        for (double x : {6.5, 10.0, 14.0, 17.5}) p.line({{x, 12.2}, {x, 18.6}});
        p.line({{3.5, 20.5}, {20.5, 20.5}});
    } else if (name == "code") {
        p.line({{9, 8}, {4.8, 12}, {9, 16}});
        p.line({{15, 8}, {19.2, 12}, {15, 16}});
    } else if (name == "gear") {
        p.oval(6.5, 6.5, 17.5, 17.5);
        p.oval(10.2, 10.2, 13.8, 13.8);
        const Pt teeth[] = {{12, 3.4}, {12, 20.6}, {3.4, 12}, {20.6, 12},
                            {5.9, 5.9}, {18.1, 5.9}, {5.9, 18.1}, {18.1, 18.1}};
        for (Pt t : teeth) {
            p.direct("line", {p.P(t.x, t.y), p.P(12 + (t.x - 12) * 0.72, 12 + (t.y - 12) * 0.72)},
                     {"-fill", S, "-width", W, "-capstyle", "round"});
        }
    } else if (name == "sliders") {
        const Pt knobs[] = {{8, 9.5}, {12, 15}, {16, 11}};  // (track y, knob x)
        for (Pt k : knobs) {
            p.line({{4, k.x}, {20, k.x}});
            p.oval(k.y - 2.2, k.x - 2.2, k.y + 2.2, k.x + 2.2, surface);
        }
    } else if (name == "bulb") {
        p.oval(8, 5.5, 16, 14);
        p.line({{9.6, 15.6}, {10.6, 17.4}, {13.4, 17.4}, {14.4, 15.6}});
        p.line({{10.4, 19.6}, {13.6, 19.6}});
        p.line({{12, 1.8}, {12, 3.6}});
        p.line({{4.6, 6.6}, {6.2, 8.2}});
        p.line({{19.4, 6.6}, {17.8, 8.2}});
    } else if (name == "shield") {
        p.poly({{12, 3}, {19.5, 6}, {19.5, 12}, {12, 21}, {4.5, 12}, {4.5, 6}});
        p.line({{9, 12}, {11.4, 14.4}, {15.4, 9.8}});
    } else if (name == "search") {
        p.oval(4, 4, 15, 15);
        p.line({{13.8, 13.8}, {19.5, 19.5}});
    } else if (name == "wrench") {
        p.line({{4.6, 19.4}, {13.4, 10.6}});
        p.oval(12.4, 3.6, 20.4, 11.6);
        p.poly({{18.6, 5.4}, {20.4, 8.4}, {17.4, 9.2}}, surface);
    } else if (name == "cloud") {
        p.oval(3.5, 11.5, 12.5, 20.5, S, 0);
        p.oval(8, 9, 18, 19, S, 0);
        p.oval(13, 12.5, 21, 20.5, S, 0);
        p.direct("rectangle", {p.P(3.5, 16), p.P(21, 20.5)}, {"-fill", S, "-outline", S});
        const int arrow = std::max(2, W);
        p.direct("line", {p.P(12, 18.4), p.P(12, 11.8)}, {"-fill", "#FFFFFF", "-width", arrow, "-capstyle", "round"});
        p.direct("line", {p.P(9.6, 14.2), p.P(12, 11.8), p.P(14.4, 14.2)},
                 {"-fill", "#FFFFFF", "-width", arrow, "-capstyle", "round", "-joinstyle", "round"});
    } else if (name == "mail") {
        p.poly({{3, 5.5}, {21, 5.5}, {21, 18.5}, {3, 18.5}});
        p.line({{3.4, 6.4}, {12, 13.2}, {20.6, 6.4}});
    } else if (name == "globe") {
        p.oval(3, 3, 21, 21);
        p.line({{3.4, 12}, {20.6, 12}});
        p.oval(8, 3, 16, 21);
    } else if (name == "chevron") {
        p.line({{9.5, 6}, {15.5, 12}, {9.5, 18}});
    } else if (name == "cap") {
        p.poly({{12, 4}, {22, 9}, {12, 14}, {2, 9}}, S, "", 0);
        p.poly({{7, 11.4}, {17, 11.4}, {15.4, 18.6}, {8.6, 18.6}}, S, "", 0);
        p.direct("line", {p.P(21.2, 9.6), p.P(21.2, 16.4)},
                 {"-fill", S, "-width", std::max(1, static_cast<int>(W * 0.8)), "-capstyle", "round"});
        p.oval(20, 15.6, 22.4, 18, S, 0);
    }
}

}  // namespace

bool draw_icon(tk::Interp& tk, const std::string& cv, std::string_view name, double cx, double cy, double size,
               const std::string& color, int width, const std::vector<std::string>& tags) {
    if (std::find(ICON_NAMES.begin(), ICON_NAMES.end(), name) == ICON_NAMES.end()) return false;
    try {
        Pen pen(tk, cv, cx, cy, size, color, width, tags);
        draw_named(pen, name);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace mq::ui
