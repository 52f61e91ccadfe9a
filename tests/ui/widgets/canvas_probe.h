// Reading a canvas back in widget tests: its items, their types, options
// and coordinates, through the interpreter.
#pragma once

#include <string>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::test {

struct CanvasProbe {
    ui::tk::Interp& tk;
    std::string cv;

    std::vector<std::string> items(const std::string& tag = "all") const {
        std::vector<std::string> out;
        for (const auto& o : tk.call({cv, "find", "withtag", tag}).elements()) out.push_back(o.str());
        return out;
    }
    std::string type(const std::string& item) const { return tk.call({cv, "type", item}).str(); }
    std::string cget(const std::string& item, const std::string& option) const {
        return tk.call({cv, "itemcget", item, option}).str();
    }
    std::vector<double> coords(const std::string& item) const {
        std::vector<double> out;
        for (const auto& o : tk.call({cv, "coords", item}).elements()) out.push_back(o.as_double());
        return out;
    }
    // The items of one type, in display order.
    std::vector<std::string> of_type(const std::string& t) const {
        std::vector<std::string> out;
        for (const auto& i : items())
            if (type(i) == t) out.push_back(i);
        return out;
    }
};

// Lets Tk lay out and draw everything pending.
inline void settle(ui::tk::Interp& tk) {
    tk.call({"update"});
    tk.call({"update", "idletasks"});
}

}  // namespace mq::test
