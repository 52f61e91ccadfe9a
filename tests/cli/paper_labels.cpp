/*
 * Checks the labels written for a paper's paragraphs against the roles the program reads for them.
 * Label text is parsed into index, role and words, and bad lines are gathered as errors without
 * stopping the parse. The comparison first settles which paragraph each label belongs to, then
 * turns both sides' roles into kinds through one table and reports where the kinds differ, and
 * last compares heading levels. Texts gathered from content controls resolve the "cN" indices, so
 * they must be at hand before comparing. The resulting disagreements can then be held against a
 * list of known ones.
 */
#include "paper_labels.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/xml.h"
#include "engine/docx_reader/read_docx.h"

namespace mq::cli::labels {

namespace {

using engine::fixer::PaperReadings;

// Strips "\r" as well, so a label file with CRLF line ends parses like one with LF. Blank input
// gives an empty string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The words as the labels and the paragraph list give them: white space
// folded (a no-break space too, which a reader of the page cannot tell
// from a space), a closing " …" of a cut left out.
std::string folded(const std::string& text) {
    std::string spaced = text;
    // The search resumes at the same spot because the replacement is one byte shorter, so the
    // second of two adjacent no-break spaces now starts at or just after it.
    for (std::size_t at = spaced.find("\xC2\xA0"); at != std::string::npos; at = spaced.find("\xC2\xA0", at))
        spaced.replace(at, 2, " ");
    std::string out = engine::fixer::first_words(spaced, 100000);
    // Four bytes: the space and the three that "…" takes in UTF-8.
    if (out.size() >= 4 && out.ends_with(" …")) out.erase(out.size() - 4);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The paragraph list writes "(empty)" for a paragraph without text (a
// picture's, a blank line's): such a label opens only a paragraph whose
// text is blank.
bool opens_with(const std::string& text, const std::string& words) {
    const std::string t = folded(text), w = folded(words);
    if (w == "(empty)") return t.empty();
    // A label without words fits any paragraph, so it stays at the index it was given.
    return w.empty() || t.rfind(w, 0) == 0;
}

// The readings compared, each by the kind a role gives under it: the same
// words name the labels' roles and the program's readings.
using KindOf = std::optional<std::string> (*)(const std::string& role);

std::optional<std::string> title_kind(const std::string& r) {
    return r == "title" ? std::optional<std::string>("title") : std::nullopt;
}
// A title counts as front matter too. A paragraph labelled "title" but read as "front name" thus
// agrees under this reading and differs under the title reading alone. What follows "front " is
// dropped, so two different sorts of front matter agree.
std::optional<std::string> front_kind(const std::string& r) {
    return r == "title" || r == "front" || starts_with(r, "front ") ? std::optional<std::string>("front")
                                                                      : std::nullopt;
}
std::optional<std::string> cover_kind(const std::string& r) {
    return r == "cover" ? std::optional<std::string>("cover") : std::nullopt;
}
// The level is dropped here, so "heading 1" against "heading 3" is no disagreement of kind;
// compare judges levels in a separate pass. The space in the prefix keeps out longer words that
// merely begin with "heading".
std::optional<std::string> heading_kind(const std::string& r) {
    return r == "heading" || starts_with(r, "heading ") ? std::optional<std::string>("heading") : std::nullopt;
}
// Returns the role itself, so its three roles are told apart: "abstract" against "keywords" is a
// disagreement, unlike two roles that share one kind under the front matter reading.
std::optional<std::string> abstract_kind(const std::string& r) {
    return r == "abstract-heading" || r == "abstract" || r == "keywords" ? std::optional<std::string>(r)
                                                                          : std::nullopt;
}
std::optional<std::string> reference_kind(const std::string& r) {
    return r == "reference-heading" || r == "reference" || r == "reference-more" || r == "annotation" ||
                   r == "group-heading"
               ? std::optional<std::string>(r)
               : std::nullopt;
}
std::optional<std::string> caption_kind(const std::string& r) {
    return r == "caption" ? std::optional<std::string>("caption") : std::nullopt;
}
std::optional<std::string> list_kind(const std::string& r) {
    return r == "list" || starts_with(r, "list ") ? std::optional<std::string>("list") : std::nullopt;
}

struct Reading {
    const char* name;
    KindOf kind;
};
// The order here is the order in which compare reports. The function pointer also identifies the
// reading: tolerated and is_part_role compare it with heading_kind, abstract_kind and list_kind,
// so two readings that shared a function would share those special cases.
constexpr Reading READINGS[] = {
    {"title", title_kind},         {"front matter", front_kind}, {"cover", cover_kind},
    {"heading", heading_kind},     {"abstract", abstract_kind},  {"references", reference_kind},
    {"caption", caption_kind},     {"list", list_kind},
};

// The role's kind under any reading but the list's.
bool is_part_role(const std::string& role) {
    for (const Reading& r : READINGS)
        if (r.kind != list_kind && r.kind(role)) return true;
    return false;
}

// The first role with a kind wins, so the order of a paragraph's roles matters:
// {"abstract-heading", "abstract"} gives "abstract-heading" under the abstract reading, the case
// tolerated makes allowance for.
std::optional<std::string> kind_among(const std::vector<std::string>& roles, KindOf kind) {
    for (const std::string& role : roles)
        if (std::optional<std::string> k = kind(role)) return k;
    return std::nullopt;
}

// No roles gives "body", the same word compare uses for an unlabelled paragraph.
std::string joined(const std::vector<std::string>& roles) {
    if (roles.empty()) return "body";
    std::string out;
    for (const std::string& r : roles) out += (out.empty() ? "" : ", ") + r;
    return out;
}

// A program reading the labels bear out though the kinds differ.
bool tolerated(const Reading& reading, const std::string& label_role, const std::optional<std::string>& program,
               const std::vector<std::string>& program_roles) {
    if (reading.kind == heading_kind)
        // A matter title the heading writer formats at a level of its own.
        return program && (label_role == "abstract-heading" || label_role == "reference-heading" ||
                           label_role == "contents-heading");
    if (reading.kind == abstract_kind)
        // A run-in abstract: its label opens its first paragraph.
        return program == "abstract-heading" && label_role == "abstract" &&
               std::find(program_roles.begin(), program_roles.end(), "abstract") != program_roles.end();
    // Without this, a reference labelled "reference" but read as a list item would be reported
    // twice, under references and again under list. The second half covers the reverse, where the
    // label says list and the program's first role is another part.
    if (reading.kind == list_kind)
        // A list item read as another part, or another part read as one,
        // is that part's disagreement.
        return (program && is_part_role(label_role)) || (!program && !program_roles.empty() && is_part_role(program_roles.front()));
    return false;
}

// "heading 2" gives 2. A role without a space, or with a word after it as in "front name", gives
// 0, which compare takes as no level stated.
int level_of(const std::string& role) {
    const std::size_t space = role.find(' ');
    return space == std::string::npos ? 0 : std::atoi(role.c_str() + space + 1);
}

// Rank of `level` among `levels` (ascending, distinct): 1 for the highest.
int rank_of(const std::set<int>& levels, int level) {
    return 1 + static_cast<int>(std::distance(levels.begin(), levels.find(level)));
}

}  // namespace

LabelFile parse_labels(const std::string& text) {
    LabelFile file;
    std::istringstream in(text);
    int number = 0;
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are skipped, so errors and labels carry the
        // line's real place in the file.
        ++number;
        if (const auto note = line.find("  #"); note != std::string::npos) line.erase(note);
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto error = [&](const std::string& why) {
            file.errors.push_back("line " + std::to_string(number) + ": " + why + ": " + line);
        };
        // These lines speak of the paper as a whole. If a key is repeated the last good value
        // stands, and an unknown key or value becomes an error without touching what was set
        // before.
        if (line[0] == '@') {
            std::istringstream words(line);
            std::string key, value;
            words >> key >> value;
            if (key == "@title-page" && (value == "own" || value == "shared" || value == "none"))
                file.title_page = value;
            else if (key == "@cover" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
                file.cover = std::atoi(value.c_str());
            else if (key == "@title-elsewhere" && (value == "header" || value == "textbox" || value == "table"))
                file.title_elsewhere = value;
            else
                error("not a known @ line");
            continue;
        }
        // Splits at the first bar, so the words may hold further ones. "12 heading 2 | Method"
        // gives index "12", role "heading 2" and words "Method".
        const std::size_t bar = line.find(" | ");
        const std::string head = trim(bar == std::string::npos ? line : line.substr(0, bar));
        Label label;
        label.line = number;
        label.words = bar == std::string::npos ? "" : trim(line.substr(bar + 3));
        const std::size_t space = head.find(' ');
        label.index = head.substr(0, space);
        label.role = space == std::string::npos ? "" : trim(head.substr(space + 1));
        const std::string digits = label.index.substr(label.index[0] == 'c' ? 1 : 0);
        // compare hands the index to std::stol and std::stoul, which throw on text that does not
        // start with a number, so a bare "c" or a word is turned away here.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            error("no paragraph index");
            continue;
        }
        if (label.role.empty()) {
            error("no role");
            continue;
        }
        // The first label for an index is kept. "3" and "c3" are different keys, as they count in
        // different lists.
        if (!seen.insert(label.index).second) {
            error("a second label for paragraph " + label.index);
            continue;
        }
        file.labels.push_back(std::move(label));
    }
    return file;
}

// The position in the result is the N of "cN", counted from 0 through all the controls together.
// Nested controls are followed in place; paragraphs inside other elements of a control, such as a
// table, are not collected and take no number.
std::vector<ControlParagraph> content_control_texts(const std::string& docx_path) {
    using docx::Element;
    using docx::w;
    std::vector<ControlParagraph> out;
    docx::Document doc = engine::open_docx_package(docx_path);
    const std::vector<docx::Paragraph> body = doc.paragraphs();
    auto body_index = [&](const Element& p) -> std::optional<int> {
        for (std::size_t i = 0; i < body.size(); ++i)
            if (body[i].element() == p) return static_cast<int>(i);
        return std::nullopt;
    };
    // A lambda cannot name itself, so it is passed to itself as an argument in order to recurse.
    auto walk = [&](auto&& self, const Element& sdt) -> void {
        for (const Element& child : sdt.child(w("sdtContent")).children()) {
            if (child.is(w("p")))
                out.push_back({docx::Paragraph(child, &doc.main_part()).text(), body_index(child)});
            else if (child.is(w("sdt")))
                self(self, child);
        }
    };
    for (const Element& child : doc.body_children())
        if (child.is(w("sdt"))) walk(walk, child);
    return out;
}

// Reports in a fixed order: labels that could not be placed, title page, cover, each reading of
// READINGS in turn, then heading levels.
std::vector<Disagreement> compare(const LabelFile& file, const PaperReadings& readings,
                                  const std::vector<ControlParagraph>& control_texts) {
    std::vector<Disagreement> out;
    const std::map<int, std::vector<std::string>> program = engine::fixer::roles_by_paragraph(readings);
    // An index past the end gives empty text, which fits a label without words or with "(empty)";
    // other words then count as not found there.
    auto text_of = [&](const std::string& index) -> std::string {
        if (index[0] == 'c') {
            const std::size_t n = std::stoul(index.substr(1));
            return n < control_texts.size() ? control_texts[n].text : std::string();
        }
        const std::size_t n = std::stoul(index);
        return n < readings.texts.size() ? readings.texts[n] : std::string();
    };
    auto words_of = [&](const std::string& index) { return engine::fixer::first_words(text_of(index), 60); };

    // The labels by paragraph, each placed where its words are.
    std::map<std::string, const Label*> labelled;
    for (const Label& l : file.labels) {
        std::string index = l.index;
        // A paragraph of a content control that the body list holds (a
        // bibliography's) is read under its body index.
        if (index[0] == 'c') {
            const std::size_t n = std::stoul(index.substr(1));
            if (n < control_texts.size() && control_texts[n].body_index)
                index = std::to_string(*control_texts[n].body_index);
        }
        if (!opens_with(text_of(index), l.words)) {
            // The paragraph moved: the nearest one its words open.
            std::optional<std::size_t> found;
            // The search runs over the body texts by distance from the given index. If the words
            // open paragraphs 10 and 15 and the label says 12, 10 is taken; on a tie the earlier
            // one stays. Paragraphs that already hold a label are passed over, so labels with
            // repeated words do not pile up on one. A "cN" label outside the body list has no body
            // position to measure from and is not searched for.
            if (index[0] != 'c') {
                const long at = std::stol(index);
                long best = -1;
                for (std::size_t i = 0; i < readings.texts.size(); ++i)
                    if (opens_with(readings.texts[i], l.words) && !labelled.count(std::to_string(i)) &&
                        (best < 0 || std::labs(static_cast<long>(i) - at) < best))
                        found = i, best = std::labs(static_cast<long>(i) - at);
            }
            if (!found) {
                out.push_back({"words", l.index, l.role + " | " + l.words, "no paragraph opens with these words",
                               words_of(l.index)});
                // The label is not placed, so its paragraph counts as "body" in the passes below.
                continue;
            }
            index = std::to_string(*found);
        }
        labelled[index] = &l;
    }
    auto label_role = [&](const std::string& index) -> std::string {
        auto it = labelled.find(index);
        return it == labelled.end() ? "body" : it->second->role;
    };
    // Static and empty, so that program_roles can return a reference to it when a paragraph has no
    // roles.
    static const std::vector<std::string> none;
    auto program_roles = [&](const std::string& index) -> const std::vector<std::string>& {
        if (index[0] == 'c') return none;
        auto it = program.find(std::stoi(index));
        return it == program.end() ? none : it->second;
    };

    if (file.title_page && *file.title_page != readings.title_page)
        out.push_back({"title page", "-", *file.title_page, readings.title_page, ""});
    if (file.cover && *file.cover != readings.cover_pages)
        out.push_back({"cover", "-", std::to_string(*file.cover) + " pages",
                       std::to_string(readings.cover_pages) + " pages", ""});

    // Every paragraph either side names, in order: body indices, then the
    // content controls'.
    std::vector<std::string> indices;
    {
        // Integer sets sort by number; the string keys of labelled would put "10" before "9".
        std::set<int> body;
        std::set<int> controls;
        for (const auto& [index, label] : labelled)
            (index[0] == 'c' ? controls.insert(std::stoi(index.substr(1))) : body.insert(std::stoi(index)));
        for (const auto& [index, roles] : program) body.insert(index);
        for (int i : body) indices.push_back(std::to_string(i));
        for (int i : controls) indices.push_back("c" + std::to_string(i));
    }
    // One paragraph can be reported under several readings. Labelled "title" and read as "heading
    // 1", it differs under title, front matter and heading.
    for (const Reading& reading : READINGS)
        for (const std::string& index : indices) {
            const std::string role = label_role(index);
            const std::vector<std::string>& roles = program_roles(index);
            const std::optional<std::string> said = reading.kind(role);
            const std::optional<std::string> read = kind_among(roles, reading.kind);
            if (said == read || tolerated(reading, role, read, roles)) continue;
            out.push_back({reading.name, index, role, joined(roles), words_of(index)});
        }

    // Levels, as the paper's own hierarchy: the rank of each level among
    // those the headings both sides take have.
    std::vector<std::pair<std::string, std::pair<int, int>>> both;
    // Ranks are compared instead of raw numbers, so labels at levels 1 and 2 agree with readings
    // at 2 and 3. Headings one side alone takes are left out, since they would shift the ranks of
    // the rest; kind disagreements cover them.
    std::set<int> said_levels, read_levels;
    for (const std::string& index : indices) {
        const std::string role = label_role(index);
        if (!heading_kind(role) || level_of(role) <= 0) continue;
        for (const std::string& r : program_roles(index))
            if (heading_kind(r)) {
                both.push_back({index, {level_of(role), level_of(r)}});
                said_levels.insert(level_of(role));
                read_levels.insert(level_of(r));
                break;
            }
    }
    for (const auto& [index, levels] : both) {
        const int said = rank_of(said_levels, levels.first), read = rank_of(read_levels, levels.second);
        if (said != read)
            out.push_back({"heading level", index, label_role(index),
                           "heading " + std::to_string(levels.second) + " (the paper's level " + std::to_string(read) +
                               ")",
                           words_of(index)});
    }
    return out;
}

std::string describe(const Disagreement& d) {
    std::string out = d.reading + " " + d.index + ": labels \"" + d.label + "\", program \"" + d.program + "\"";
    if (!d.words.empty()) out += " | " + d.words;
    return out;
}

// Rows for one paragraph claim their disagreements first, and rows with a count are matched
// against what remains. The stale entries point into known, so that vector must outlive the
// result.
KnownMatch match_known(const std::string& document, const std::vector<Disagreement>& found,
                       const std::vector<Known>& known) {
    KnownMatch m;
    std::vector<bool> used(found.size(), false);
    std::vector<const Known*> counts;
    for (const Known& k : known) {
        if (document != k.document) continue;
        const std::string at = k.index_or_count;
        if (at.ends_with(" rows")) {
            counts.push_back(&k);
            continue;
        }
        bool seen = false;
        // One row claims all matching disagreements at that index, so a second identical row finds
        // nothing left and is stale.
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!used[i] && found[i].reading == k.reading && found[i].index == at) used[i] = seen = true;
        if (!seen) m.stale.push_back(&k);
    }
    for (const Known* k : counts) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!used[i] && found[i].reading == k->reading) ++n;
        // The count must match exactly; std::atoi reads "3 rows" as 3. With two or four left, the
        // row is stale and those disagreements all stay unlisted, so a change in either direction
        // shows.
        if (n == static_cast<std::size_t>(std::atoi(k->index_or_count))) {
            for (std::size_t i = 0; i < found.size(); ++i)
                if (!used[i] && found[i].reading == k->reading) used[i] = true;
        } else {
            m.stale.push_back(k);
        }
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!used[i]) m.unlisted.push_back(found[i]);
    return m;
}

}  // namespace mq::cli::labels
