// An owning reference to one Tcl value. Every value that reaches Tcl from
// C++ travels as an Obj, one word of a command, so no text of ours is ever
// parsed as script: a file name like "x[exec rm -rf ~].docx" stays a file
// name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct Tcl_Obj;

namespace mq::ui::tk {

class Obj {
public:
    Obj();  // the empty text
    Obj(std::string_view text);
    Obj(const std::string& text) : Obj(std::string_view(text)) {}
    Obj(const char* text) : Obj(std::string_view(text)) {}
    Obj(int value);
    Obj(long value) : Obj(static_cast<long long>(value)) {}
    Obj(long long value);
    Obj(double value);
    // Takes a reference to an existing Tcl value (nullptr gives the empty text).
    static Obj borrow(Tcl_Obj* obj);
    // A Tcl list of the given elements: a single word, never re-parsed.
    static Obj list(const std::vector<Obj>& elements);
    static Obj list(std::initializer_list<Obj> elements);

    Obj(const Obj& other);
    Obj(Obj&& other) noexcept;
    Obj& operator=(const Obj& other);
    Obj& operator=(Obj&& other) noexcept;
    ~Obj();

    // The value as UTF-8 text.
    std::string str() const;
    // Conversions in Tcl's own rules; they throw TclError when the value
    // has no such form.
    long long as_int() const;
    double as_double() const;
    bool as_bool() const;
    std::vector<Obj> elements() const;

    Tcl_Obj* get() const noexcept { return obj_; }

private:
    explicit Obj(Tcl_Obj* obj, bool) noexcept;
    Tcl_Obj* obj_;
};

}  // namespace mq::ui::tk
