// The window toolkit, one interpreter per window.
//
// Every toolkit operation is a call of words (Interp::call), each word one
// Obj handed to Tcl_EvalObjv: data is never spliced into script text. C++
// closures become Tcl commands with generated names; the handles returned
// here (Command, Timer, Var, Photo, NamedFont) own what they name and remove
// it when they go, and they may outlive the interpreter safely (then they
// do nothing). Tcl errors surface as TclError.
//
//   auto app = Interp::create();
//   app->call({"label", ".l", "-text", file_name});
//   Command cb = app->command([&](const Args& a) { ...; return Obj(); });
//   app->call({"button", ".b", "-command", cb.name()});
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/tk/obj.h"

struct Tcl_Interp;

namespace mq::ui::tk {

// A Tcl error: the interpreter's result, with its error trace when known.
class TclError : public std::runtime_error {
public:
    explicit TclError(const std::string& message, std::string trace = {})
        : std::runtime_error(message), trace_(std::move(trace)) {}
    const std::string& trace() const noexcept { return trace_; }

private:
    std::string trace_;
};

// The words a command was called with, its own name left out.
using Args = std::vector<Obj>;
using Callback = std::function<Obj(const Args&)>;

// One event as a binding sees it. Fields the event type does not carry are
// empty ("??" in Tk's terms).
struct Event {
    std::string widget;                // %W
    std::optional<int> x, y;           // %x %y
    std::optional<int> x_root, y_root; // %X %Y
    std::optional<int> width, height;  // %w %h
    std::optional<int> num;            // %b
    std::string delta;                 // %D, as given (text or number)
    std::string keysym;                // %K
};

// What a binding tells Tk after it ran.
enum class Flow { Continue, Break };

struct Core;  // the live interpreter, shared with the handles

// A C++ closure registered as a Tcl command; deleting the handle deletes
// the command.
class Command {
public:
    Command() = default;
    Command(Command&&) noexcept;
    Command& operator=(Command&&) noexcept;
    ~Command();
    // The command's fully qualified name, for -command options and scripts.
    const std::string& name() const noexcept { return name_; }
    explicit operator bool() const noexcept { return !name_.empty(); }
    void reset();

private:
    friend class Interp;
    std::weak_ptr<Core> core_;
    std::string name_;
    void* token_ = nullptr;
};

// A pending `after` or `after idle` callback; cancelled when the handle
// goes, unless it has already run.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) noexcept;
    Timer& operator=(Timer&&) noexcept;
    ~Timer();
    void cancel();
    // True until the callback has run or the timer was cancelled.
    bool pending() const;

private:
    friend class Interp;
    std::weak_ptr<Core> core_;
    std::uint64_t id_ = 0;
};

// A global Tcl variable with a generated name, for -textvariable and the
// like. Its write traces and the variable itself are removed when the
// handle goes; clear_traces() removes the traces alone (a rebuild).
class Var {
public:
    Var() = default;
    Var(Var&&) noexcept;
    Var& operator=(Var&&) noexcept;
    ~Var();
    const std::string& name() const noexcept { return name_; }
    void set(const Obj& value);
    std::string get() const;  // "" when the variable is unset
    // Calls `on_write` after every write of the variable, by C++ or Tk.
    void trace_write(std::function<void()> on_write);
    void clear_traces();
    std::size_t trace_count() const noexcept { return traces_.size(); }

    struct Trace;  // internal

private:
    friend class Interp;
    std::weak_ptr<Core> core_;
    std::string name_;
    std::vector<std::shared_ptr<Trace>> traces_;
};

// A photo image owned by C++; `image delete` when the handle goes.
class Photo {
public:
    Photo() = default;
    Photo(Photo&&) noexcept;
    Photo& operator=(Photo&&) noexcept;
    ~Photo();
    const std::string& name() const noexcept { return name_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

private:
    friend class Interp;
    std::weak_ptr<Core> core_;
    std::string name_;
    int width_ = 0, height_ = 0;
};

// A named font owned by C++; `font delete` when the handle goes (Tk keeps
// it valid for widgets that still use it).
class NamedFont {
public:
    NamedFont() = default;
    NamedFont(NamedFont&&) noexcept;
    NamedFont& operator=(NamedFont&&) noexcept;
    ~NamedFont();
    const std::string& name() const noexcept { return name_; }
    int size() const;  // the configured size
    void set_size(int size);

private:
    friend class Interp;
    std::weak_ptr<Core> core_;
    std::string name_;
};

// Receives every error that no caller can take: errors of bindings, timers
// and widget commands raised while the event loop runs. `message` is the
// error, `trace` Tcl's error trace.
using BackgroundErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;

class Interp {
public:
    // A new interpreter with Tk and its main window "." (withdrawn when
    // `withdrawn`). Throws TclError when Tcl or Tk cannot start (no display).
    static std::unique_ptr<Interp> create(bool withdrawn = false);
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    Tcl_Interp* raw() const noexcept;

    // Runs one command; each word is one argument. Throws TclError.
    Obj call(std::initializer_list<Obj> words);
    Obj call(const std::vector<Obj>& words);
    // Runs a script that is a constant of the program. Never pass text that
    // holds data: use call().
    Obj eval_constant(std::string_view script);

    // A new name "<prefix><n>", unique in this interpreter.
    std::string unique_name(std::string_view prefix);

    // --- callbacks
    // A C++ closure as a Tcl command. Exceptions it throws become Tcl
    // errors with the exception's message (and so reach the caller or the
    // background error handler).
    Command command(Callback fn);
    Command command(std::function<void()> fn);
    // `bind widget sequence`; the callback receives the event fields. With
    // `add` the binding goes beside existing ones ("+"). A Break result stops
    // the bindings after it.
    // `fn` returns Flow, or nothing (Flow::Continue).
    template <class F>
    Command bind(const std::string& widget, const std::string& sequence, F&& fn, bool add = true) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const Event&>>) {
            return bind_flow(widget, sequence,
                             [fn = std::forward<F>(fn)](const Event& e) mutable {
                                 fn(e);
                                 return Flow::Continue;
                             },
                             add);
        } else {
            return bind_flow(widget, sequence, std::function<Flow(const Event&)>(std::forward<F>(fn)), add);
        }
    }
    Command bind_flow(const std::string& widget, const std::string& sequence, std::function<Flow(const Event&)> fn,
                      bool add);
    // Keeps `owned` alive until `widget` is destroyed (or the interpreter goes).
    void tie(const std::string& widget, std::shared_ptr<void> owned);
    template <class T>
    void tie(const std::string& widget, T&& handle) {
        tie(widget, std::static_pointer_cast<void>(std::make_shared<std::decay_t<T>>(std::forward<T>(handle))));
    }

    // --- timers
    Timer after(int ms, std::function<void()> fn);
    Timer after_idle(std::function<void()> fn);

    // --- variables, images, fonts
    Var var(const Obj& initial = Obj());
    // A photo image of `width` x `height` from RGBA bytes (row by row, 4 per
    // pixel, alpha kept as transparency). Throws TclError.
    Photo photo(int width, int height, const std::uint8_t* rgba);
    // `font create` with a family (omitted when empty), a size and a weight.
    NamedFont font(const std::string& family, int size, const std::string& weight);

    // --- errors
    void set_background_error_handler(BackgroundErrorHandler handler);

    // --- the event loop
    // Runs events until the main window is destroyed or quit() is called.
    void mainloop();
    void quit();
    // Processes the events that are ready now, without waiting; returns how
    // many ran.
    int pump();
    // Processes events for `ms` milliseconds (X round trips, timers).
    void pump_for(int ms);
    // True while the main window "." exists.
    bool alive() const noexcept;

private:
    Interp() = default;
    std::shared_ptr<Core> core_;
};

}  // namespace mq::ui::tk
