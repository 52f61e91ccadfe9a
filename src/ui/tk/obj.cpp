/*
 * Gives Tcl's reference-counted values C++ ownership. An Obj holds one count on its value, taken
 * through retained() or carried over by a move, and gives it back on destruction or reassignment.
 * A moved-from Obj holds null: it reads as empty text, and the conversions throw on it.
 */
#include "ui/tk/obj.h"

#include "ui/tk/tcl_compat.h"

#include <climits>

#include "ui/tk/interp.h"

namespace mq::ui::tk {

namespace {

Tcl_Obj* retained(Tcl_Obj* obj) noexcept {
    Tcl_IncrRefCount(obj);
    return obj;
}

// Conversions need an interpreter only for their error text.
[[noreturn]] void conversion_failed(const Obj& obj, const char* kind) {
    throw TclError("expected " + std::string(kind) + " but got \"" + obj.str() + "\"");
}

}  // namespace

Obj::Obj() : obj_(retained(Tcl_NewObj())) {}
Obj::Obj(std::string_view text)
    : obj_(retained(Tcl_NewStringObj(text.data(), static_cast<Tcl_Size>(text.size())))) {}
Obj::Obj(int value) : obj_(retained(Tcl_NewIntObj(value))) {}
Obj::Obj(long long value) : obj_(retained(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(value)))) {}
Obj::Obj(double value) : obj_(retained(Tcl_NewDoubleObj(value))) {}
// The bool is only a tag that selects this overload. The pointer must not be null, which borrow()
// checks first.
Obj::Obj(Tcl_Obj* obj, bool) noexcept : obj_(retained(obj)) {}

Obj Obj::borrow(Tcl_Obj* obj) { return obj ? Obj(obj, true) : Obj(); }

Obj Obj::list(const std::vector<Obj>& elements) {
    // A new list has a count of zero and appending adds a count to each element, so the final Obj
    // becomes the list's sole owner.
    Tcl_Obj* l = Tcl_NewListObj(0, nullptr);
    for (const Obj& e : elements) Tcl_ListObjAppendElement(nullptr, l, e.get());
    return Obj(l, true);
}

Obj Obj::list(std::initializer_list<Obj> elements) { return list(std::vector<Obj>(elements)); }

Obj::Obj(const Obj& other) : obj_(retained(other.obj_)) {}
Obj::Obj(Obj&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }

Obj& Obj::operator=(const Obj& other) {
    if (this != &other) {
        Tcl_Obj* old = obj_;
        // Retain before release: the old value may be a list that holds the new one, and freeing
        // it first could free both.
        obj_ = retained(other.obj_);
        if (old) Tcl_DecrRefCount(old);
    }
    return *this;
}

Obj& Obj::operator=(Obj&& other) noexcept {
    if (this != &other) {
        if (obj_) Tcl_DecrRefCount(obj_);
        obj_ = other.obj_;
        other.obj_ = nullptr;
    }
    return *this;
}

Obj::~Obj() {
    if (obj_) Tcl_DecrRefCount(obj_);
}

std::string Obj::str() const {
    if (!obj_) return {};
    Tcl_Size len = 0;
    const char* s = Tcl_GetStringFromObj(obj_, &len);
    return std::string(s, static_cast<std::size_t>(len));
}

long long Obj::as_int() const {
    Tcl_WideInt v = 0;
    // The null test comes first because Tcl would dereference the pointer. It covers moved-from
    // objects here and in the conversions below.
    if (!obj_ || Tcl_GetWideIntFromObj(nullptr, obj_, &v) != TCL_OK) conversion_failed(*this, "integer");
    return static_cast<long long>(v);
}

double Obj::as_double() const {
    double v = 0;
    if (!obj_ || Tcl_GetDoubleFromObj(nullptr, obj_, &v) != TCL_OK) conversion_failed(*this, "number");
    return v;
}

bool Obj::as_bool() const {
    int v = 0;
    if (!obj_ || Tcl_GetBooleanFromObj(nullptr, obj_, &v) != TCL_OK) conversion_failed(*this, "boolean");
    return v != 0;
}

std::vector<Obj> Obj::elements() const {
    Tcl_Size n = 0;
    Tcl_Obj** items = nullptr;
    if (!obj_ || Tcl_ListObjGetElements(nullptr, obj_, &n, &items) != TCL_OK) conversion_failed(*this, "list");
    std::vector<Obj> out;
    out.reserve(static_cast<std::size_t>(n));
    // The items array belongs to the list's internal form, so each element gets its own count and
    // outlives the list.
    for (Tcl_Size i = 0; i < n; ++i) out.push_back(borrow(items[i]));
    return out;
}

}  // namespace mq::ui::tk
