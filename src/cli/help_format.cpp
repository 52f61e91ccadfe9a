// Help screens and synopses.
//
//   usage: margentquire check [-h]
//                             [--spec {APA-Student,...}]
//                             ...
//                             docx
//
//   positional arguments:
//     docx                  Path to the Word document to check
//
//   options:
//     -h, --help            show this help message and exit
//
// Entries are indented by two (sub-command lines by four); help texts start
// at one column for the whole screen: two past the longest invocation and
// its indent, capped at 24 (less on narrow terminals). An invocation too
// wide for that column puts its help on the next line. A synopsis wider
// than the help width breaks between its elements, continuation lines
// aligned under the first element after the program name.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/arg_parser.h"
#include "cli/text_wrap.h"
#include "core/text.h"

namespace mq::cli {

namespace {

constexpr int kMaxHelpPosition = 24;
constexpr int kIndent = 2;

int len(std::string_view s) { return static_cast<int>(text::length(s)); }

std::string metavar_of(const Option& o) {
    if (!o.metavar.empty()) return o.metavar;
    if (!o.choices.empty()) return "{" + text::join(o.choices, ",") + "}";
    return text::upper(o.dest);
}

std::string invocation(const Option& o) {
    if (o.kind != OptionKind::Value) return text::join(o.flags, ", ");
    std::vector<std::string> parts;
    for (const auto& f : o.flags) parts.push_back(f + " " + metavar_of(o));
    return text::join(parts, ", ");
}

std::string usage_part(const Option& o) {
    std::string part = "[" + o.flags.front();
    if (o.kind == OptionKind::Value) part += " " + metavar_of(o);
    return part + "]";
}

// One entry under a heading: invocation, then its help text at the help
// column, wrapped to the help width.
struct Entry {
    std::string invocation;
    std::string help;
    int indent = kIndent;
};

void format_entry(std::string& out, const Entry& e, int help_position, int width) {
    const int help_width = std::max(width - help_position, 11);
    const int action_width = help_position - e.indent - 2;
    const std::string pad(static_cast<std::size_t>(e.indent), ' ');
    if (e.help.empty()) {
        out += pad + e.invocation + "\n";
        return;
    }
    const auto lines = wrap_text(e.help, help_width);
    int first_indent = 0;
    if (len(e.invocation) <= action_width) {
        out += pad + e.invocation +
               std::string(static_cast<std::size_t>(action_width - len(e.invocation) + 2), ' ');
    } else {
        out += pad + e.invocation + "\n";
        first_indent = help_position;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int indent = i == 0 ? first_indent : help_position;
        out += std::string(static_cast<std::size_t>(indent), ' ') + lines[i] + "\n";
    }
    if (lines.empty() && first_indent == 0) out += "\n";
}

// Greedy line filling of synopsis elements; continuation lines start with
// `indent`. With a prefix, the first line leaves room for it and carries no
// indent.
std::vector<std::string> synopsis_lines(const std::vector<std::string>& parts, const std::string& indent,
                                        const std::string* prefix, int text_width) {
    std::vector<std::string> lines;
    std::vector<std::string> line;
    const int indent_len = len(indent);
    int line_len = prefix ? len(*prefix) - 1 : indent_len - 1;
    for (const auto& part : parts) {
        if (line_len + 1 + len(part) > text_width && !line.empty()) {
            lines.push_back(indent + text::join(line, " "));
            line.clear();
            line_len = indent_len - 1;
        }
        line.push_back(part);
        line_len += len(part) + 1;
    }
    if (!line.empty()) lines.push_back(indent + text::join(line, " "));
    if (prefix && !lines.empty()) lines[0] = lines[0].substr(indent.size());
    return lines;
}

}  // namespace

std::string ArgParser::format_usage(int width) const {
    const std::string prefix = "usage: ";
    std::vector<std::string> opt_parts;
    for (const auto& o : options_) opt_parts.push_back(usage_part(o));
    std::vector<std::string> pos_parts;
    for (const auto& p : positionals_) pos_parts.push_back(p.dest);
    if (subcommand_dest_) {
        std::vector<std::string> names;
        for (const auto& s : subcommands_) names.push_back(s->name);
        pos_parts.push_back("{" + text::join(names, ",") + "}");
        pos_parts.push_back("...");
    }

    std::vector<std::string> all = {prog_};
    all.insert(all.end(), opt_parts.begin(), opt_parts.end());
    all.insert(all.end(), pos_parts.begin(), pos_parts.end());
    std::string usage = text::join(all, " ");

    if (len(prefix) + len(usage) > width) {
        std::vector<std::string> lines;
        if (4 * (len(prefix) + len(prog_)) <= 3 * width) {
            // Short program name: elements follow it, aligned after it.
            const std::string indent(static_cast<std::size_t>(len(prefix) + len(prog_) + 1), ' ');
            std::vector<std::string> first = {prog_};
            if (!opt_parts.empty()) {
                first.insert(first.end(), opt_parts.begin(), opt_parts.end());
                lines = synopsis_lines(first, indent, &prefix, width);
                auto more = synopsis_lines(pos_parts, indent, nullptr, width);
                lines.insert(lines.end(), more.begin(), more.end());
            } else if (!pos_parts.empty()) {
                first.insert(first.end(), pos_parts.begin(), pos_parts.end());
                lines = synopsis_lines(first, indent, &prefix, width);
            } else {
                lines = {prog_};
            }
        } else {
            // Long program name: it stands alone, the elements below it.
            const std::string indent(prefix.size(), ' ');
            std::vector<std::string> parts = opt_parts;
            parts.insert(parts.end(), pos_parts.begin(), pos_parts.end());
            lines = synopsis_lines(parts, indent, nullptr, width);
            if (lines.size() > 1) {
                lines = synopsis_lines(opt_parts, indent, nullptr, width);
                auto more = synopsis_lines(pos_parts, indent, nullptr, width);
                lines.insert(lines.end(), more.begin(), more.end());
            }
            lines.insert(lines.begin(), prog_);
        }
        usage = text::join(lines, "\n");
    }
    return prefix + usage + "\n";
}

std::string ArgParser::format_version(int width) const {
    return fill_text(version_, std::max(width, 11)) + "\n";
}

std::string ArgParser::format_help(int width) const {
    const int max_help_position = std::min(kMaxHelpPosition, std::max(width - 20, 2 * kIndent));

    std::vector<Entry> positional_entries;
    std::vector<Entry> option_entries;
    int longest = 0;
    if (subcommand_dest_) {
        std::vector<std::string> names;
        int widest = 0;
        for (const auto& s : subcommands_) {
            names.push_back(s->name);
            if (s->help) widest = std::max(widest, len(s->name));
        }
        Entry group{"{" + text::join(names, ",") + "}", {}, kIndent};
        longest = std::max(longest, std::max(len(group.invocation), widest) + kIndent);
        positional_entries.push_back(group);
        for (const auto& s : subcommands_)
            if (s->help) positional_entries.push_back({s->name, *s->help, 2 * kIndent});
    }
    for (const auto& p : positionals_) {
        positional_entries.push_back({p.dest, p.help, kIndent});
        longest = std::max(longest, len(p.dest) + kIndent);
    }
    for (const auto& o : options_) {
        option_entries.push_back({invocation(o), o.help, kIndent});
        longest = std::max(longest, len(option_entries.back().invocation) + kIndent);
    }
    const int help_position = std::min(longest + 2, max_help_position);

    std::string out = format_usage(width);
    if (!description_.empty()) out += "\n" + fill_text(description_, std::max(width, 11)) + "\n";
    if (!positional_entries.empty()) {
        out += "\npositional arguments:\n";
        for (const auto& e : positional_entries) format_entry(out, e, help_position, width);
    }
    if (!option_entries.empty()) {
        out += "\noptions:\n";
        for (const auto& e : option_entries) format_entry(out, e, help_position, width);
    }
    return out;
}

}  // namespace mq::cli
