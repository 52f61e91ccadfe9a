// Parsing. Each level (the top level, then the chosen sub-command) first
// classifies its arguments as options, option-like texts it does not know,
// positionals or the "--" marker, then consumes them left to right. The
// top level hands everything after the sub-command name to that
// sub-command's parser and reports what neither level accepted.
#include "cli/arg_parser.h"

#include <utility>

#include "core/text.h"

namespace mq::cli {

// When exit is set it overrides the other two fields. The extras of a sub-command are passed up to
// the top level, so that one error can name the leftovers of both.
struct ArgParser::Level {
    ParsedArgs parsed;
    std::vector<std::string> extras;
    std::optional<ParseExit> exit;
};

namespace {

enum class ArgClass { Positional, Option, Unknown, EndMarker };

// The option points into the parser's options_, which must not change while this is in use. The
// flag is the full flag matched, not the abbreviation typed. An empty explicit_arg differs from an
// absent one: "--spec=" gives an empty value, "--spec" takes the next argument.
struct Classified {
    ArgClass cls = ArgClass::Positional;
    const Option* option = nullptr;
    std::string flag;
    std::optional<std::string> explicit_arg;
};

bool takes_value(const Option& o) { return o.kind == OptionKind::Value; }

std::string action_name(const Option& o) { return text::join(o.flags, "/"); }

// "-5", "-.5", "-1.25": read as positionals, since no option looks like one.
bool is_negative_number(const std::string& a) {
    if (a.size() < 2 || a[0] != '-') return false;
    std::size_t i = 1;
    std::size_t int_digits = 0;
    while (i < a.size() && a[i] >= '0' && a[i] <= '9') ++i, ++int_digits;
    // "-5" ends here with one digit. "-.5" goes on with none before the point, and "-5." fails at
    // the end for want of a digit after it.
    if (i == a.size()) return int_digits > 0;
    if (a[i] != '.') return false;
    ++i;
    std::size_t frac_digits = 0;
    while (i < a.size() && a[i] >= '0' && a[i] <= '9') ++i, ++frac_digits;
    return i == a.size() && frac_digits > 0;
}

std::string choice_error(const std::string& name, const std::string& value,
                         const std::vector<std::string>& choices) {
    return "argument " + name + ": invalid choice: " + text::repr(value) + " (choose from " +
           text::join(choices, ", ") + ")";
}

bool allowed(const Option& o, const std::string& value) {
    if (o.choices.empty()) return true;
    for (const auto& c : o.choices)
        if (c == value) return true;
    return false;
}

}  // namespace

int help_width_for(int columns) { return columns - 2; }

ArgParser::ArgParser(std::string prog, std::string description)
    : prog_(std::move(prog)), description_(std::move(description)) {}
// The moves and the destructor are defaulted here because they may have to delete a Subcommand,
// which is still incomplete inside the class: it holds an ArgParser by value.
ArgParser::ArgParser(ArgParser&&) noexcept = default;
ArgParser& ArgParser::operator=(ArgParser&&) noexcept = default;
ArgParser::~ArgParser() = default;

void ArgParser::add_option(Option option) { options_.push_back(std::move(option)); }
void ArgParser::add_positional(Positional positional) { positionals_.push_back(std::move(positional)); }
void ArgParser::set_version(std::string text) { version_ = std::move(text); }
void ArgParser::add_subcommands(std::string dest) { subcommand_dest_ = std::move(dest); }

ArgParser& ArgParser::add_subcommand(const std::string& name, std::optional<std::string> help) {
    // Each entry has its own allocation, so the parser reference returned stays valid when later
    // sub-commands make the vector grow. The joined name, such as "margentquire check", heads the
    // sub-command's own usage and error lines.
    subcommands_.push_back(std::make_unique<Subcommand>(
        Subcommand{name, std::move(help), ArgParser(prog_ + " " + name)}));
    return subcommands_.back()->parser;
}

// Takes no abbreviations; classify handles those. The result points into options_, so adding an
// option may invalidate it.
const Option* ArgParser::find_exact(const std::string& flag) const {
    for (const auto& o : options_)
        for (const auto& f : o.flags)
            if (f == flag) return &o;
    return nullptr;
}

// Uses this parser's synopsis and name, so a mistake inside a sub-command is reported with that
// sub-command's usage.
ParseExit ArgParser::error(const std::string& message, int width) const {
    return ParseExit{2, {}, format_usage(width) + prog_ + ": error: " + message + "\n"};
}

ParseResult ArgParser::parse(const std::vector<std::string>& args, int width) const {
    Level level = parse_level(args, 0, width);
    // The exit goes first: a help request or a specific usage error hides the unrecognized
    // arguments collected so far.
    if (level.exit) return *level.exit;
    if (!level.extras.empty())
        return error("unrecognized arguments: " + text::join(level.extras, " "), width);
    return std::move(level.parsed);
}

// Works in two passes over args from begin onwards: the first gives each argument a class, the
// second acts on the classes. The second pass needs them ahead of time, since an option must know
// whether the next argument can be its value. At a sub-command's name the top level calls this
// method on that sub-command's parser, starting one argument further on.
ArgParser::Level ArgParser::parse_level(const std::vector<std::string>& args, std::size_t begin,
                                        int width) const {
    Level out;
    const bool top = subcommand_dest_.has_value();

    // An option string with its possible abbreviations and "=" values; an
    // ambiguous prefix is an error.
    auto classify = [&](const std::string& a, std::string& err) -> Classified {
        Classified c;
        if (a.empty() || a[0] != '-') return c;
        // An exact match is tried before prefixes, so "--spec" stays usable even beside a longer
        // flag such as "--spec-file".
        if (const Option* o = find_exact(a)) return {ArgClass::Option, o, a, std::nullopt};
        if (a.size() == 1) return c;
        // Splits at the first "=", so "--spec=a=b" gives the value "a=b".
        if (auto eq = a.find('='); eq != std::string::npos) {
            std::string name = a.substr(0, eq);
            if (const Option* o = find_exact(name)) return {ArgClass::Option, o, name, a.substr(eq + 1)};
        }
        std::vector<Classified> matches;
        if (a[1] == '-') {
            auto eq = a.find('=');
            // Without "=", eq is npos and the prefix is the whole text. "--sp=MLA" gives the
            // prefix "--sp" and the value "MLA".
            std::string prefix = a.substr(0, eq);
            std::optional<std::string> value;
            if (eq != std::string::npos) value = a.substr(eq + 1);
            for (const auto& o : options_)
                for (const auto& f : o.flags)
                    if (text::startswith(f, prefix)) matches.push_back({ArgClass::Option, &o, f, value});
        } else {
            // "-hx": the short option -h followed by more text.
            std::string short_flag = a.substr(0, 2);
            for (const auto& o : options_)
                for (const auto& f : o.flags) {
                    // The remainder is not empty here, since a bare "-h" was matched exactly
                    // above. The other branch abbreviates longer flags that start with a single
                    // dash.
                    if (f == short_flag)
                        matches.push_back({ArgClass::Option, &o, f, a.substr(2)});
                    else if (text::startswith(f, a))
                        matches.push_back({ArgClass::Option, &o, f, std::nullopt});
                }
        }
        // Matches are counted by flag, not by option, so a prefix shared by two spellings of one
        // option is ambiguous too.
        if (matches.size() > 1) {
            std::vector<std::string> names;
            for (const auto& m : matches) names.push_back(m.flag);
            err = "ambiguous option: " + a + " could match " + text::join(names, ", ");
            return c;
        }
        if (matches.size() == 1) return matches.front();
        // Reached only when no flag matched. Numbers and texts with a space, such as "-5" or "-
        // draft", stay positionals, so they can serve as option values instead of being reported
        // as unknown.
        if (is_negative_number(a)) return c;
        if (a.find(' ') != std::string::npos) return c;
        c.cls = ArgClass::Unknown;
        return c;
    };

    // Classify everything this level reads: a sub-command's level reads all
    // its arguments, the top level only those before the sub-command name.
    std::vector<Classified> classes(args.size());
    bool positional_only = false;
    for (std::size_t i = begin; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (positional_only) continue;  // Positional by default
        // Only the first "--" is a marker. A second one falls under positional_only and is kept as
        // an ordinary positional.
        if (!top && a == "--") {
            classes[i].cls = ArgClass::EndMarker;
            positional_only = true;
            continue;
        }
        if (top && a == "--") {
            // Read as a sub-command name, unless nothing follows it.
            if (i + 1 == args.size()) classes[i].cls = ArgClass::Unknown;
            // When something follows, the class stays Positional, so the second pass looks "--" up
            // as a sub-command name.
            break;
        }
        std::string err;
        classes[i] = classify(a, err);
        // This ends the parse before any action runs, so an ambiguous option is reported even when
        // "--help" stands before it at the same level.
        if (!err.empty()) {
            out.exit = error(err, width);
            return out;
        }
        // The sub-command's options must not be judged against the top level's flags; its own
        // parser classifies them.
        if (top && classes[i].cls == ArgClass::Positional) break;
    }

    std::size_t next_positional = 0;
    for (std::size_t i = begin; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Classified& c = classes[i];
        // The other cases continue the outer loop or return. Only Option breaks out of the switch
        // and reaches the code below it.
        switch (c.cls) {
        case ArgClass::EndMarker:
            continue;
        case ArgClass::Unknown:
            out.extras.push_back(a);
            continue;
        case ArgClass::Positional:
            if (top) {
                const Subcommand* sub = nullptr;
                std::vector<std::string> names;
                // The loop runs on after a match because names must be complete for the error. It
                // includes sub-commands that the help list leaves out.
                for (const auto& s : subcommands_) {
                    names.push_back(s->name);
                    if (s->name == a) sub = s.get();
                }
                if (!sub) {
                    out.exit = error(choice_error(*subcommand_dest_, a, names), width);
                    return out;
                }
                Level inner = sub->parser.parse_level(args, i + 1, width);
                if (inner.exit) {
                    out.exit = std::move(inner.exit);
                    return out;
                }
                out.parsed.command = a;
                // merge keeps a key that is already present, so when both levels set the same
                // dest, the top level's value wins.
                out.parsed.values.merge(inner.parsed.values);
                out.parsed.flags.merge(inner.parsed.flags);
                out.extras.insert(out.extras.end(), inner.extras.begin(), inner.extras.end());
                // The inner level has read args to the end, so nothing is left for this loop.
                return out;
            }
            // Positionals are filled in the order they were added; those beyond the last one
            // become extras.
            if (next_positional < positionals_.size())
                out.parsed.values[positionals_[next_positional++].dest] = a;
            else
                out.extras.push_back(a);
            continue;
        case ArgClass::Option:
            break;
        }

        // Collect the actions of this argument (several for "-hV"-style
        // groups of short flags), then run them in order.
        std::vector<std::pair<const Option*, std::optional<std::string>>> actions;
        const Option* opt = c.option;
        std::string flag = c.flag;
        std::optional<std::string> explicit_arg = c.explicit_arg;
        // Each turn handles one flag. For "-hV", the flag "-h" has the explicit text "V": as -h
        // takes no value it is queued, and "V" becomes the flag "-V" with no text left. If a flag
        // in the group takes a value, all the remaining text is that value.
        while (true) {
            if (explicit_arg) {
                if (takes_value(*opt)) {
                    actions.emplace_back(opt, *explicit_arg);
                    break;
                }
                if (flag.size() > 1 && flag[1] != '-' && !explicit_arg->empty()) {
                    actions.emplace_back(opt, std::nullopt);
                    std::string first = text::char_at(*explicit_arg, 0);
                    std::string rest = explicit_arg->substr(first.size());
                    std::string next_flag = std::string(1, flag[0]) + first;
                    if (const Option* next = find_exact(next_flag)) {
                        opt = next;
                        flag = next_flag;
                        explicit_arg = rest.empty() ? std::nullopt : std::optional<std::string>(rest);
                        continue;
                    }
                }
                // Reached by a long flag given a value it does not take, by an empty value, or by
                // a group whose next letter is no flag. The queued actions are dropped, so "-hZ"
                // gives this error and not the help when "-Z" is unknown.
                out.exit = error("argument " + action_name(*opt) + ": ignored explicit argument " +
                                     text::repr(*explicit_arg),
                                 width);
                return out;
            }
            if (takes_value(*opt)) {
                // The next argument must be classed Positional, so another option, an unknown one
                // or "--" cannot serve as the value. One that starts with a dash can still be
                // given after "=", as in "--spec=-x".
                if (i + 1 >= args.size() || classes[i + 1].cls != ArgClass::Positional) {
                    out.exit = error("argument " + action_name(*opt) + ": expected one argument", width);
                    return out;
                }
                // Advancing i keeps the loop from reading the value again as a positional or a
                // sub-command name.
                actions.emplace_back(opt, args[++i]);
            } else {
                actions.emplace_back(opt, std::nullopt);
            }
            break;
        }

        for (const auto& [o, value] : actions) {
            switch (o->kind) {
            case OptionKind::Help:
                // Returning here skips the later arguments and the check for missing positionals,
                // so help works without them.
                out.exit = ParseExit{0, format_help(width), {}};
                return out;
            case OptionKind::Version:
                out.exit = ParseExit{0, format_version(width), {}};
                return out;
            case OptionKind::Flag:
                out.parsed.flags.insert(o->dest);
                break;
            case OptionKind::Value:
                // A Value action holds a value in both places that queue one, so the dereference
                // is valid. Every occurrence is checked, even one that a later occurrence would
                // replace.
                if (!allowed(*o, *value)) {
                    out.exit = error(choice_error(action_name(*o), *value, o->choices), width);
                    return out;
                }
                out.parsed.values[o->dest] = *value;
                break;
            }
        }
    }

    // Positionals fill from the front, so the missing ones are the tail: with two declared and one
    // given, the second is named.
    if (next_positional < positionals_.size()) {
        std::vector<std::string> missing;
        for (std::size_t k = next_positional; k < positionals_.size(); ++k)
            missing.push_back(positionals_[k].dest);
        out.exit = error("the following arguments are required: " + text::join(missing, ", "), width);
    }
    return out;
}

}  // namespace mq::cli
