// Variables with write traces, photo images from RGBA pixels, named fonts.
#include "ui/tk/core.h"

namespace mq::ui::tk {

// --- Var

struct Var::Trace : std::enable_shared_from_this<Var::Trace> {
    std::function<void()> fn;
    std::string error;  // the text Tcl shows when a trace failed
};

namespace {

char* var_traced(ClientData data, Tcl_Interp*, const char*, const char*, int) {
    // This is the raw pointer that trace_write() registered; the owning shared_ptr sits in
    // traces_.
    auto* raw = static_cast<Var::Trace*>(data);
    auto trace = raw->shared_from_this();  // survives clear_traces() mid-call
    // An exception must not unwind through Tcl's C frames. Null reports success, while a returned
    // text makes Tcl fail the write.
    try {
        trace->fn();
        return nullptr;
    } catch (const std::exception& e) {
        trace->error = e.what();
    } catch (...) {
        trace->error = "unknown C++ exception";
    }
    return trace->error.data();
}

// Tcl removes a trace only when flags, procedure and client data match those it was added with, so
// adding and removing share this constant.
constexpr int TRACE_FLAGS = TCL_TRACE_WRITES | TCL_GLOBAL_ONLY;

}  // namespace

Var::Var(Var&& o) noexcept : core_(std::move(o.core_)), name_(std::move(o.name_)), traces_(std::move(o.traces_)) {
    // A moved-from string has no guaranteed content. The empty name tells the destructor that
    // there is no variable to unset.
    o.name_.clear();
}

Var& Var::operator=(Var&& o) noexcept {
    if (this != &o) {
        // The former variable moves into a local, whose destructor drops its traces and unsets it
        // once the new state is in place.
        Var old(std::move(*this));
        core_ = std::move(o.core_);
        name_ = std::move(o.name_);
        traces_ = std::move(o.traces_);
        o.name_.clear();
    }
    return *this;
}

Var::~Var() {
    // Removing traces needs both core_ and name_, so this runs first and the two are cleared last.
    clear_traces();
    if (auto core = live(core_); core && !name_.empty())
        Tcl_UnsetVar2(core->interp, name_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    core_.reset();
    name_.clear();
}

void Var::set(const Obj& value) {
    auto core = live(core_);
    if (!core) throw TclError("the window's interpreter is gone");
    Obj name(name_);
    // A failing write trace also makes this return null, so an exception thrown by an on_write
    // callback surfaces here as a Tcl error.
    if (!Tcl_ObjSetVar2(core->interp, name.get(), nullptr, value.get(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
        throw core->error();
}

std::string Var::get() const {
    auto core = live(core_);
    // A lost interpreter and an unset variable both read as empty text, whereas set() throws when
    // the interpreter is gone.
    if (!core) return {};
    Tcl_Obj* v = Tcl_GetVar2Ex(core->interp, name_.c_str(), nullptr, TCL_GLOBAL_ONLY);
    return v ? Obj::borrow(v).str() : std::string();
}

void Var::trace_write(std::function<void()> on_write) {
    auto core = live(core_);
    if (!core) return;
    auto trace = std::make_shared<Trace>();
    trace->fn = std::move(on_write);
    // Tcl keeps the bare address. It stays valid when traces_ grows or the Var is moved, because
    // the Trace lives on the heap and only its shared_ptr moves.
    if (Tcl_TraceVar2(core->interp, name_.c_str(), nullptr, TRACE_FLAGS, var_traced, trace.get()) != TCL_OK)
        throw core->error();
    traces_.push_back(std::move(trace));
}

void Var::clear_traces() {
    if (auto core = live(core_)) {
        for (auto& trace : traces_)
            Tcl_UntraceVar2(core->interp, name_.c_str(), nullptr, TRACE_FLAGS, var_traced, trace.get());
    }
    traces_.clear();
}

Var Interp::var(const Obj& initial) {
    Var v;
    v.core_ = core_;
    // The counter is raised before use: with next_name at 4 the variable is ::mq::v5. Tcl can
    // create it only if the ::mq namespace exists.
    v.name_ = "::mq::v" + std::to_string(++core_->next_name);
    v.set(initial);
    return v;
}

// --- Photo

Photo::Photo(Photo&& o) noexcept
    : core_(std::move(o.core_)), name_(std::move(o.name_)), width_(o.width_), height_(o.height_) {
    o.name_.clear();
}

Photo& Photo::operator=(Photo&& o) noexcept {
    if (this != &o) {
        Photo old(std::move(*this));
        core_ = std::move(o.core_);
        name_ = std::move(o.name_);
        width_ = o.width_;
        height_ = o.height_;
        o.name_.clear();
    }
    return *this;
}

Photo::~Photo() {
    if (auto core = live(core_); core && !name_.empty()) {
        // A destructor must not throw, so a failed delete is ignored.
        try {
            core->run({"image", "delete", name_});
        } catch (...) {
        }
    }
    core_.reset();
    name_.clear();
}

Photo Interp::photo(int width, int height, const std::uint8_t* rgba) {
    if (width < 1 || height < 1 || !rgba) throw TclError("a photo needs at least one pixel");
    Photo p;
    std::string name = unique_name("mq_img");
    call({"image", "create", "photo", name, "-width", width, "-height", height});
    // From here p owns the image, so a throw further down deletes it through the destructor.
    p.core_ = core_;
    p.name_ = name;
    p.width_ = width;
    p.height_ = height;
    Tk_PhotoHandle handle = Tk_FindPhoto(core_->interp, name.c_str());
    if (!handle) throw TclError("photo image " + name + " vanished");
    Tk_PhotoImageBlock block{};
    // Tk's block takes a non-const pointer but only reads from it. The pixels are copied by
    // Tk_PhotoPutBlock, so the caller's buffer need not outlive this call.
    block.pixelPtr = const_cast<unsigned char*>(rgba);
    block.width = width;
    block.height = height;
    // Rows are packed without padding: at width 3 the second row starts at byte 12, and a 3 by 2
    // image needs 24 bytes.
    block.pitch = width * 4;
    block.pixelSize = 4;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = 3;
    // COMPOSITE_SET replaces the target pixels, alpha included, where overlaying would blend them.
    if (Tk_PhotoPutBlock(core_->interp, handle, &block, 0, 0, width, height, TK_PHOTO_COMPOSITE_SET) != TCL_OK)
        throw core_->error();
    return p;
}

// --- NamedFont

NamedFont::NamedFont(NamedFont&& o) noexcept : core_(std::move(o.core_)), name_(std::move(o.name_)) {
    o.name_.clear();
}

NamedFont& NamedFont::operator=(NamedFont&& o) noexcept {
    if (this != &o) {
        NamedFont old(std::move(*this));
        core_ = std::move(o.core_);
        name_ = std::move(o.name_);
        o.name_.clear();
    }
    return *this;
}

NamedFont::~NamedFont() {
    if (auto core = live(core_); core && !name_.empty()) {
        try {
            core->run({"font", "delete", name_});
        } catch (...) {
        }
    }
    core_.reset();
    name_.clear();
}

int NamedFont::size() const {
    auto core = live(core_);
    if (!core) throw TclError("the window's interpreter is gone");
    // Tk gives points as a positive number and pixels as a negative one, so the sign matters to
    // callers that scale the size.
    return static_cast<int>(core->run({"font", "configure", name_, "-size"}).as_int());
}

void NamedFont::set_size(int size) {
    auto core = live(core_);
    if (!core) throw TclError("the window's interpreter is gone");
    core->run({"font", "configure", name_, "-size", size});
}

NamedFont Interp::font(const std::string& family, int size, const std::string& weight) {
    std::string name = unique_name("mq_font");
    std::vector<Obj> words{"font", "create", name};
    // Without -family Tk picks its default family.
    if (!family.empty()) {
        words.emplace_back("-family");
        words.emplace_back(family);
    }
    words.insert(words.end(), {Obj("-size"), Obj(size), Obj("-weight"), Obj(weight)});
    // If creation throws, no NamedFont has taken the name yet, so nothing tries to delete a font
    // that was never made.
    call(words);
    NamedFont f;
    f.core_ = core_;
    f.name_ = name;
    return f;
}

}  // namespace mq::ui::tk
