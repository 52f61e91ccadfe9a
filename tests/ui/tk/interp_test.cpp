/*
 * Exercises the C++ wrapper around Tcl/Tk with live interpreters and real widgets. Calls go in as
 * lists of separate words, and results, callbacks, variable traces and errors come back as C++
 * values or as TclError. Much of the testing is about lifetime: commands, timers, variables,
 * images and fonts are owned by handles, and the tests check what is left in Tcl once a handle,
 * its widget or the interpreter is gone. Work done by the event loop is checked only after the
 * loop has been pumped.
 */
#include "ui/tk/interp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ui/display_env.h"

namespace mq::ui::tk {
namespace {

namespace fs = std::filesystem;

// This file is the target of one hostile value, "[file delete ...]". If that text were ever
// evaluated, the file would be gone at the end of the test.
std::string canary_path() { return (fs::temp_directory_path() / "mq_tk_canary").string(); }

// "info commands" treats the name as a pattern and returns an empty string when nothing matches,
// so the name must be free of glob characters.
bool command_exists(Interp& tk, const std::string& name) {
    return !tk.call({"info", "commands", name}).str().empty();
}

// Texts that would run code, read variables or break quoting if they were
// ever spliced into script text.
std::vector<std::string> hostile_values() {
    return {"x[exec rm -rf ~].docx",
            "$HOME",
            "{",
            "}",
            "\"",
            "a\\",
            "[file delete " + canary_path() + "]",
            "x; destroy .",
            "%W %x",
            "论文 [set ::env(HOME)] .docx"};
}

TEST(TkInjection, HostileTextsStayLiteralInWidgetsCallbacksAndVariables) {
    MQ_NEW_TK(tk);
    { std::ofstream(canary_path()) << "alive"; }

    std::vector<std::string> received;
    // Records each argument separately. A value split at spaces would show up as extra entries.
    Command cb = tk->command([&](const Args& a) -> Obj {
        for (const Obj& o : a) received.push_back(o.str());
        return Obj();
    });
    Var text = tk->var();
    std::string traced;
    // Reads the variable from inside its own trace, which shows that the new value is already in
    // place when the trace runs.
    text.trace_write([&] { traced = text.get(); });
    tk->call({"label", ".l"});
    tk->call({"entry", ".e", "-textvariable", text.name()});
    tk->call({"pack", ".l", ".e"});

    for (const std::string& value : hostile_values()) {
        SCOPED_TRACE(value);
        // Cleared on each round so that the count below covers exactly two deliveries: the direct
        // call and the button.
        received.clear();
        tk->call({".l", "configure", "-text", value});
        EXPECT_EQ(tk->call({".l", "cget", "-text"}).str(), value);

        tk->call({cb.name(), value});  // a direct call with the value as one word
        // Tk evaluates -command as a script. Building it as a list quotes the value, so that it is
        // still one word after parsing; joining strings would let "$HOME" or "[...]" be
        // substituted.
        tk->call({"button", ".b", "-command", Obj::list({cb.name(), value})});
        tk->call({".b", "invoke"});  // a -command script built as a list
        // Frees the path .b for the button of the next round.
        tk->call({"destroy", ".b"});
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0], value);
        EXPECT_EQ(received[1], value);

        text.set(value);
        // The entry is linked to the variable, so the value must also survive the trip through
        // Tk's own link.
        EXPECT_EQ(tk->call({".e", "get"}).str(), value);
        EXPECT_EQ(traced, value);
    }
    // Handles pending events first, so that anything the values left scheduled would have run
    // before the checks. An evaluated "destroy ." would show in alive(), a run "file delete" in
    // the missing file.
    tk->call({"update"});
    EXPECT_TRUE(tk->alive());
    EXPECT_TRUE(fs::exists(canary_path()));
    tk->call({".l", "configure", "-text", "x[exec rm -rf ~].docx  $HOME  {"});
    tk->pump_for(100);
    mq::test::save_screenshot("tk_injection_label");
    fs::remove(canary_path());
}

TEST(TkErrors, ToolkitErrorsBecomeExceptionsWithTheirMessage) {
    MQ_NEW_TK(tk);
    // Caught by hand rather than with EXPECT_THROW, because the message and the trace are both
    // examined.
    try {
        tk->call({"no_such_command", "x"});
        FAIL() << "no exception";
    } catch (const TclError& e) {
        EXPECT_STREQ(e.what(), "invalid command name \"no_such_command\"");
        EXPECT_NE(e.trace().find("no_such_command"), std::string::npos);
    }
    tk->call({"label", ".l"});
    EXPECT_THROW(tk->call({".l", "configure", "-no-such-option", "1"}), TclError);
    // A failed conversion of a value reports the same exception type as a failed command.
    EXPECT_THROW(Obj("abc").as_int(), TclError);
    EXPECT_EQ(Obj("42").as_int(), 42);
}

TEST(TkErrors, CallbackExceptionsReachTheCallerOrTheBackgroundHandler) {
    MQ_NEW_TK(tk);
    std::vector<std::string> background;
    tk->set_background_error_handler(
        [&](const std::string& message, const std::string&) { background.push_back(message); });
    Command bad = tk->command([]() -> void { throw std::runtime_error("callback broke"); });

    // Called from C++: the exception comes back as a TclError.
    try {
        tk->call({bad.name()});
        FAIL() << "no exception";
    } catch (const TclError& e) {
        EXPECT_STREQ(e.what(), "callback broke");
    }
    // An error handed back to a direct caller must not be reported a second time to the handler.
    EXPECT_TRUE(background.empty());

    // Raised inside the event loop: a timer, a widget command and a
    // pure-Tcl error all go to the handler, never to a dialog.
    Timer t = tk->after(0, [] { throw std::logic_error("timer broke"); });
    tk->call({"button", ".b", "-command", bad.name()});
    tk->call({"after", "0", Obj::list({".b", "invoke"})});
    tk->call({"after", "0", Obj::list({"error", "plain tcl error"})});
    // Pumps until all three errors have arrived, with a limit of 200 rounds of 10 ms so that a
    // lost error fails the test instead of hanging it.
    for (int i = 0; i < 200 && background.size() < 3; ++i) tk->pump_for(10);
    // The order is fixed: all three are due at once, and Tcl runs such timers in the order they
    // were created.
    EXPECT_EQ(background, (std::vector<std::string>{"timer broke", "callback broke", "plain tcl error"}));
    // An error dialog would be a further child of the main window, so finding only .b shows that
    // none was opened.
    EXPECT_TRUE(tk->call({"winfo", "children", "."}).str() == ".b");
}

TEST(TkCallbacks, CommandsGoWithTheirHandleOrTheirWidget) {
    MQ_NEW_TK(tk);
    std::string name;
    {
        Command c = tk->command([] {});
        name = c.name();
        EXPECT_TRUE(command_exists(*tk, name));
        // Ownership moves with the handle. The command must survive the move and be deleted once
        // when the block ends, although two handle objects are destroyed there.
        Command moved = std::move(c);
        EXPECT_TRUE(command_exists(*tk, name));
    }
    EXPECT_FALSE(command_exists(*tk, name));

    // A command tied to a widget lives until the widget is destroyed, even a
    // command that destroys its own widget while it runs.
    tk->call({"frame", ".f"});
    tk->call({"button", ".f.b"});
    int runs = 0;
    Command self_destroying = tk->command([&] {
        ++runs;
        tk->call({"destroy", ".f"});
    });
    // Taken before the handle is moved into tie, since the name is still needed afterwards.
    std::string tied = self_destroying.name();
    tk->call({".f.b", "configure", "-command", tied});
    tk->tie(".f.b", std::move(self_destroying));
    tk->call({".f.b", "invoke"});
    // The callback destroyed the button's parent, and with it the button that was invoking it, yet
    // returned normally.
    EXPECT_EQ(runs, 1);
    // Idle tasks run before the check, so the command need not vanish while it is still executing.
    tk->call({"update", "idletasks"});
    EXPECT_FALSE(command_exists(*tk, tied));
    // Tying to a widget that does not exist is refused with an error.
    EXPECT_THROW(tk->tie(".gone", Command()), TclError);

    // A window's own <Destroy> binding, tied to it, still runs when its
    // parent goes (Tk calls it after the window's event handlers), and no
    // background error follows; a new window at the same path starts free.
    std::vector<std::string> background;
    tk->set_background_error_handler([&](const std::string& m, const std::string&) { background.push_back(m); });
    int destroyed = 0;
    tk->call({"frame", ".p"});
    tk->call({"label", ".p.l"});
    tk->tie(".p.l", tk->bind(".p.l", "<Destroy>", [&](const Event&) { ++destroyed; }, true));
    tk->call({"destroy", ".p"});
    tk->call({"frame", ".p"});
    tk->call({"label", ".p.l"});
    int second = 0;
    tk->tie(".p.l", tk->bind(".p.l", "<Destroy>", [&](const Event&) { ++second; }, true));
    // Lets late background errors arrive before the two checks below. The first label's handler
    // must have run once and must not be attached to the new label at the same path.
    tk->call({"update"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(background, std::vector<std::string>{});
    tk->call({"destroy", ".p"});
    // Only destroying the second label runs the second handler.
    EXPECT_EQ(second, 1);
}

TEST(TkCallbacks, BindingsGetEventFieldsAndBreakStopsLaterTags) {
    MQ_NEW_TK(tk);
    tk->call({"frame", ".f", "-width", 50, "-height", 40});
    tk->call({"pack", ".f"});
    tk->call({"update"});
    std::vector<Event> seen;
    int toplevel_calls = 0;
    bool stop = false;
    // A callback may return a Flow to say whether later bind tags still get the event; one that
    // returns nothing, like the one on "." below, lets it continue.
    Command own = tk->bind(".f", "<Button-1>", [&](const Event& e) {
        seen.push_back(e);
        return stop ? Flow::Break : Flow::Continue;
    });
    Command top = tk->bind(".", "<Button-1>", [&](const Event&) { ++toplevel_calls; });

    tk->call({"event", "generate", ".f", "<Button-1>", "-x", 7, "-y", 9});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].widget, ".f");
    EXPECT_EQ(seen[0].x, 7);
    EXPECT_EQ(seen[0].y, 9);
    EXPECT_EQ(seen[0].num, 1);
    EXPECT_FALSE(seen[0].width.has_value());  // "??" for a button event
    EXPECT_EQ(toplevel_calls, 1);  // "." is in the frame's bind tags

    stop = true;
    tk->call({"event", "generate", ".f", "<Button-1>", "-x", 1, "-y", 1});
    // The frame's own binding still ran, so Break holds back only the tags after it.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(toplevel_calls, 1);

    // A second binding added with "+" runs beside the first.
    int extra = 0;
    stop = false;
    Command more = tk->bind(".f", "<Button-1>", [&](const Event&) { ++extra; });
    tk->call({"event", "generate", ".f", "<Button-1>"});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(extra, 1);
}

TEST(TkTimers, TimersRunOnceAndAreCancelledWithTheirOwner) {
    MQ_NEW_TK(tk);
    std::vector<std::string> ran;
    Timer idle = tk->after_idle([&] { ran.push_back("idle"); });
    Timer soon = tk->after(10, [&] { ran.push_back("soon"); });
    Timer later;
    {
        // The timer is cancelled when its handle goes out of scope at the end of this block,
        // before the loop ever runs, so "dropped" must not appear.
        Timer dropped = tk->after(0, [&] { ran.push_back("dropped"); });
    }
    Timer cancelled = tk->after(5, [&] { ran.push_back("cancelled"); });
    // One timer cancels another from inside its callback.
    Timer canceller = tk->after(0, [&] { cancelled.cancel(); });
    EXPECT_TRUE(soon.pending());
    for (int i = 0; i < 200 && soon.pending(); ++i) tk->pump_for(10);  // a loaded machine may be slow
    // Gives a timer that was wrongly left alive the chance to run and spoil the list.
    tk->pump_for(20);
    std::sort(ran.begin(), ran.end());  // on a slow machine "soon" may be due before idle time
    EXPECT_EQ(ran, (std::vector<std::string>{"idle", "soon"}));
    EXPECT_FALSE(soon.pending());
    EXPECT_FALSE(cancelled.pending());
    // Nothing is left scheduled on the Tcl side either.
    EXPECT_EQ(tk->call({"after", "info"}).str(), "");
}

TEST(TkVariables, WriteTracesFollowEveryWriterAndGoOnRebuild) {
    MQ_NEW_TK(tk);
    Var v = tk->var(Obj("start"));
    int touches = 0, syncs = 0;
    v.trace_write([&] { ++touches; });
    v.trace_write([&] { ++syncs; });
    v.set(Obj("a"));
    tk->call({"entry", ".e", "-textvariable", v.name()});
    tk->call({".e", "insert", "end", "b"});  // a write by Tk itself
    EXPECT_EQ(v.get(), "ab");
    // Two writes, the set to "a" and Tk's insert of "b", and both traces ran for each.
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(syncs, 2);

    v.clear_traces();
    v.set(Obj("c"));
    EXPECT_EQ(touches, 2);

    // A trace may drop all traces of its variable while it runs.
    v.trace_write([&] {
        ++touches;
        v.clear_traces();
    });
    v.set(Obj("d"));
    v.set(Obj("e"));
    // The write of "d" raises the count from 2 to 3 and drops the trace, so "e" no longer counts.
    EXPECT_EQ(touches, 3);

    // A failing trace makes the write fail with its message.
    v.trace_write([] { throw std::runtime_error("no such value"); });
    EXPECT_THROW(v.set(Obj("f")), TclError);
    // Without this the throwing trace would also fail any later write.
    v.clear_traces();

    tk->call({"destroy", ".e"});  // an entry would set its variable again
    std::string name = v.name();
    { Var gone = std::move(v); }
    EXPECT_EQ(tk->call({"info", "exists", name}).as_int(), 0);
}

TEST(TkImages, PhotoFromRgbaKeepsColoursAndTransparency) {
    MQ_NEW_TK(tk);
    // Four bytes per pixel, row by row: opaque red and fully transparent blue on top,
    // half-transparent green and opaque (10, 20, 30) below. Hence pixel (1, 0) is the one reported
    // as transparent.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 128, 10, 20, 30, 255};
    std::string name;
    {
        Photo p = tk->photo(2, 2, rgba);
        name = p.name();
        EXPECT_EQ(tk->call({"image", "width", name}).as_int(), 2);
        EXPECT_EQ(tk->call({name, "get", 0, 0}).str(), "255 0 0");
        EXPECT_EQ(tk->call({name, "get", 1, 1}).str(), "10 20 30");
        EXPECT_EQ(tk->call({name, "transparency", "get", 1, 0}).as_int(), 1);
        EXPECT_EQ(tk->call({name, "transparency", "get", 0, 0}).as_int(), 0);
    }
    // The image was deleted in Tcl together with its handle.
    EXPECT_EQ(tk->call({"image", "names"}).str().find(name), std::string::npos);
    // A width of zero is refused.
    EXPECT_THROW(tk->photo(0, 1, rgba), TclError);
}

TEST(TkFonts, NamedFontResizesInPlaceForItsWidgets) {
    MQ_NEW_TK(tk);
    NamedFont f = tk->font("DejaVu Sans", 10, "bold");
    tk->call({"label", ".l", "-font", f.name(), "-text", "Margent Quire"});
    // Measured at size 10 and compared below with the width at size 20, so the test does not
    // depend on exact font metrics.
    long long narrow = tk->call({"font", "measure", f.name(), "Margent Quire"}).as_int();
    f.set_size(20);
    EXPECT_EQ(f.size(), 20);
    // The label still refers to the font by name, which is why resizing the font needs no change
    // to its widgets.
    EXPECT_EQ(tk->call({".l", "cget", "-font"}).str(), f.name());
    EXPECT_GT(tk->call({"font", "measure", f.name(), "Margent Quire"}).as_int(), narrow);
    EXPECT_EQ(tk->call({"font", "configure", f.name(), "-weight"}).str(), "bold");
    NamedFont plain = tk->font("", 9, "normal");
    EXPECT_EQ(plain.size(), 9);
}

TEST(TkLoop, MainloopEndsWithTheWindowAndHandlesOutliveTheInterpreter) {
    if (!mq::test::ensure_display()) GTEST_SKIP() << "no X display";
    // Declared outside the block so that these handles outlive the interpreter that filled them.
    Command cmd;
    Timer never;
    Var v;
    NamedFont font;
    {
        auto tk = Interp::create(true);
        cmd = tk->command([] {});
        never = tk->after(100000, [] {});
        v = tk->var(Obj("x"));
        font = tk->font("", 10, "normal");
        // Closes the main window from inside the loop; that is what makes mainloop return.
        Timer closer = tk->after(20, [&] { tk->call({"destroy", "."}); });
        tk->mainloop();
        EXPECT_FALSE(tk->alive());
    }
    // With the interpreter gone the handles turn inert: a timer is no longer pending and a
    // variable reads as empty.
    EXPECT_FALSE(never.pending());
    EXPECT_EQ(v.get(), "");
    cmd.reset();  // nothing to delete any more, and no crash
}

TEST(TkLoop, TwoWindowsHaveTheirOwnInterpreters) {
    MQ_NEW_TK(a);
    auto b = Interp::create(true);
    a->call({"label", ".only_in_a"});
    EXPECT_EQ(a->call({"winfo", "exists", ".only_in_a"}).as_int(), 1);
    // The same path is unknown in the second interpreter, so widget names need to be unique only
    // within one.
    EXPECT_EQ(b->call({"winfo", "exists", ".only_in_a"}).as_int(), 0);
}

}  // namespace
}  // namespace mq::ui::tk
