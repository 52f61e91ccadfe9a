#include "engine/fixer/driver/drawn_change.h"

#include <exception>
#include <string>

#include "core/numbers.h"
#include "docx/edit_marks.h"
#include "docx/opc.h"
#include "docx/styles.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/math_text.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/text_runs.h"
#include "engine/formatting/units_align.h"
#include "engine/fixer/writers/readings.h"

namespace mq::engine::fixer {

namespace {

template <class F>
Value read_or_none(F&& read) noexcept {
    try {
        return read();
    } catch (const std::exception&) {
        return Value();
    }
}

Value points(std::optional<docx::Emu> emu) {
    if (!emu) return Value();
    return round_to(docx::to_points(*emu), 2);
}

Value inches(std::optional<docx::Emu> emu) {
    if (!emu) return Value();
    return round_to(docx::to_inches(*emu), 3);
}

std::vector<docx::Run> shown_runs(const docx::Paragraph& para) {
    std::vector<docx::Run> out;
    formatting::for_each_text_run(para, [&](docx::Run run) {
        if (run.has_visible_text()) out.push_back(run);
    });
    return out;
}

// Calls `visit` with each run that shows text, walking the tree in place.
template <class Visit>
void for_each_shown_run(const docx::Paragraph& para, Visit&& visit) {
    formatting::for_each_text_run(para, [&](const docx::Run& run) {
        if (run.has_visible_text()) visit(run);
    });
}

// What the paragraph's style chain gives its runs, read at most once per
// paragraph: most runs of a paragraph inherit it alike.
template <class T>
class ChainOnce {
public:
    template <class Read>
    const std::optional<T>& get(Read&& read) {
        if (!done_) {
            value_ = read();
            done_ = true;
        }
        return value_;
    }

private:
    std::optional<T> value_;
    bool done_ = false;
};

// The font one run shows in, or nullopt for a run of math (which keeps its
// own font, no font of the text): its own w:rFonts, its character style,
// the paragraph's style chain, else the document default.
std::optional<std::optional<std::string>> text_run_font(const docx::Paragraph& para, const docx::Run& run,
                                                        const formatting::DocumentFonts& fonts,
                                                        ChainOnce<std::string>& chain) {
    if (formatting::in_office_math(run.element())) return std::nullopt;
    std::optional<std::string> own = formatting::run_font_name(run, fonts.theme);
    std::optional<std::string> character;
    if (!own) character = formatting::character_style_font_name(para, run, fonts.theme);
    if (formatting::is_math_font(own ? own : character)) return std::nullopt;
    if (own) return own;
    if (character) return character;
    if (const std::optional<std::string>& styled =
            chain.get([&] { return formatting::style_chain_font_name(para, fonts.theme); }))
        return styled;
    return fonts.default_font;
}

// The size one run draws in: its own w:sz, its character style, its
// paragraph's style chain, else the document default (none when unknown).
std::optional<double> run_size(const docx::Paragraph& para, const docx::Run& run, const DrawnDefaults& defaults,
                               ChainOnce<double>& chain) {
    if (const std::optional<docx::Emu> own = own_run_size(run)) return round_to(docx::to_points(*own), 2);
    if (auto character = formatting::character_style_size_pt(run, para)) return character;
    if (const std::optional<double>& styled = chain.get([&] { return formatting::style_chain_size_pt(para); }))
        return styled;
    return defaults.size_pt;
}

// The runs' values in one text, so a change of any run shows; a paragraph
// whose runs all agree reads as that one value.
Value of_runs(const std::vector<Value>& values) {
    if (values.empty()) return Value();
    bool same = true;
    for (const Value& v : values) same = same && v == values.front();
    if (same) return values.front();
    std::string joined;
    for (const Value& v : values) {
        if (!joined.empty()) joined += '|';
        joined += v.str();
    }
    return joined;
}

// of_runs of the values added in turn, without a list while they agree:
// most paragraphs' runs all draw alike.
class RunValues {
public:
    template <class... Args>
    void add(Args&&... args) {
        if (count_ == 0) {
            first_ = Value(std::forward<Args>(args)...);
            count_ = 1;
            return;
        }
        if (differ_.empty()) {
            Value v(std::forward<Args>(args)...);
            if (v == first_) {
                ++count_;
                return;
            }
            differ_.assign(count_, first_);
            differ_.push_back(std::move(v));
            return;
        }
        differ_.emplace_back(std::forward<Args>(args)...);
    }
    Value result() const {
        if (count_ == 0) return Value();
        return differ_.empty() ? first_ : of_runs(differ_);
    }

private:
    Value first_;
    std::size_t count_ = 0;
    std::vector<Value> differ_;  // every value, once one differs from the first
};

bool agrees(const std::vector<Value>& values) {
    for (const Value& v : values)
        if (!(v == values.front())) return false;
    return true;
}

// A run-joined text ("Arial|Calibri") is no value to show.
Value shown(const Value& v) {
    if (const std::string* t = v.as_text(); t && t->find('|') != std::string::npos) return Value();
    return v;
}

// The kinds of edit inside a paragraph that cannot change what the drawn
// value of `prop` reads of it: the breaks, sections, tables and comment
// marks for every one, and the properties it does not read.
docx::FormatEdits passed_over(DrawnProp prop) {
    namespace fe = docx::format_edit;
    const docx::FormatEdits layout = fe::keep | fe::page_break | fe::section | fe::table | fe::marks;
    const docx::FormatEdits paragraph = fe::spacing | fe::indent | fe::alignment | fe::tabs | fe::numbering;
    switch (prop) {
        case DrawnProp::font: return layout | paragraph | fe::run_size;
        case DrawnProp::size: return layout | paragraph | fe::run_font;
        case DrawnProp::bold: return layout | paragraph | fe::run_font | fe::run_size;
        case DrawnProp::line_spacing: return layout | fe::indent | fe::alignment | fe::tabs;
        case DrawnProp::alignment: return layout | fe::spacing | fe::indent | fe::tabs | fe::run_font | fe::run_size;
        case DrawnProp::first_line_indent: return layout | fe::spacing;
        case DrawnProp::space_before:
        case DrawnProp::space_after: return layout | fe::indent | fe::alignment | fe::tabs;
    }
    return 0;
}

// The mark of the parts a drawn value reads beside the paragraph's own
// tree: its style sheet, numbering, settings (the default tab stop), theme
// and font table.
std::vector<std::uint64_t> read_parts(const docx::Part& own) {
    namespace rt = docx::reltype;
    return docx::related_trees_mark(own.package(), own,
                                    {rt::styles, rt::numbering, rt::settings, rt::theme, rt::font_table});
}

}  // namespace

Map DrawnChange::record() const {
    return Map{{"count", changed}, {"of", of}, {"unit", std::string(unit)}, {"before", before}};
}

DrawnDefaults DrawnDefaults::of(const docx::Paragraph& para) {
    DrawnDefaults d;
    if (!para.part()) return d;
    try {
        d.fonts = formatting::DocumentFonts::of(para);
        const std::optional<std::string> half_points =
            docx::Styles(docx::styles_root(para.part()->package())).doc_default_size_text();
        if (const std::optional<double> value = half_points ? parse_float(*half_points) : std::nullopt)
            d.size_pt = round_to(*value / 2.0, 1);
    } catch (const std::exception&) {
    }
    return d;
}

Value drawn_value(const docx::Paragraph& para, DrawnProp prop, const DrawnDefaults& defaults) {
    return read_or_none([&]() -> Value {
        switch (prop) {
            case DrawnProp::font: {
                RunValues names;
                ChainOnce<std::string> chain;
                for_each_shown_run(para, [&](const docx::Run& run) {
                    std::optional<std::optional<std::string>> name = text_run_font(para, run, defaults.fonts, chain);
                    if (!name) return;
                    if (*name)
                        names.add(std::move(**name));
                    else
                        names.add();
                });
                return names.result();
            }
            case DrawnProp::size: {
                RunValues sizes;
                ChainOnce<double> chain;
                for_each_shown_run(para, [&](const docx::Run& run) {
                    const std::optional<double> size = run_size(para, run, defaults, chain);
                    if (size)
                        sizes.add(*size);
                    else
                        sizes.add();
                });
                return sizes.result();
            }
            case DrawnProp::bold: {
                const std::vector<docx::Run> runs = shown_runs(para);
                if (runs.empty()) return Value();
                const std::optional<bool> bold =
                    formatting::run_bool_with_style(runs, para, formatting::OnOffProp::Bold);
                return bold.value_or(false);
            }
            case DrawnProp::line_spacing: {
                // Two decimals, as the check reads it: 1.079 draws as 1.08.
                if (const std::optional<double> multiple = rendered_line_spacing(para)) return round_to(*multiple, 2);
                // An exact or at-least height: its written form.
                if (const auto raw = formatting::raw_line_pt(para)) return raw->line + "/" + raw->rule.value_or("");
                return Value();
            }
            case DrawnProp::alignment: {
                // The alignment words of the target: "justify" for w:jc "both".
                if (const std::optional<std::string> word = formatting::align_word(rendered_alignment(para)))
                    return *word;
                return formatting::effective_para_alignment(para);
            }
            case DrawnProp::first_line_indent: {
                // As the check reads it: a leading tab or typed spaces draw in.
                const std::optional<Emu> written = rendered_first_line_indent(para);
                if (!written) return Value();
                return inches(formatting::drawn_first_line_indent(para, written, formatting::default_tab_stop(para)));
            }
            case DrawnProp::space_before: return points(rendered_space(para, SpacingSide::Before));
            case DrawnProp::space_after: return points(rendered_space(para, SpacingSide::After));
        }
        return Value();
    });
}

DrawnBefore::DrawnBefore(const Paras& paras, DrawnProp prop) : prop_(prop) {
    // Each paragraph once, however many of the writer's lists hold it.
    ElementSet seen;
    for (const docx::Paragraph& p : paras)
        if (seen.insert(p.element()).second) paras_.push_back(p);
    if (!paras_.empty() && (prop_ == DrawnProp::font || prop_ == DrawnProp::size))
        defaults_ = DrawnDefaults::of(paras_.front());
    values_.reserve(paras_.size());
    for (const docx::Paragraph& p : paras_) values_.push_back(drawn_value(p, prop_, defaults_));
    // As read, each paragraph draws as it did: the first comparison reads
    // again only the paragraphs the write edited.
    changed_.assign(paras_.size(), false);
    read_at_.reserve(paras_.size());
    for (const docx::Paragraph& p : paras_) read_at_.push_back(p.element().tree_version().generation);
    if (const docx::Part* own = paras_.empty() ? nullptr : paras_.front().part()) rest_at_ = read_parts(*own);
}

DrawnChange DrawnBefore::compare() const {
    DrawnChange out;
    out.of = static_cast<int>(paras_.size());
    // A drawn value reads the paragraph and the parts beside its own tree
    // (styles, numbering, settings, theme): while neither changed since the
    // last comparison, what it found then holds.
    const docx::Part* own = paras_.empty() ? nullptr : paras_.front().part();
    std::optional<std::vector<std::uint64_t>> rest =
        own ? std::optional<std::vector<std::uint64_t>>(read_parts(*own)) : std::nullopt;
    const bool rest_kept = rest && rest_at_ == rest && changed_.size() == paras_.size();
    const docx::FormatEdits passed = passed_over(prop_);
    changed_.resize(paras_.size());
    read_at_.resize(paras_.size());
    std::vector<Value> befores;
    for (std::size_t i = 0; i < paras_.size(); ++i) {
        const docx::Paragraph& p = paras_[i];
        const bool kept =
            rest_kept && p.part() == own && docx::paragraph_edited_at(p.element(), passed) <= read_at_[i];
        if (!kept) changed_[i] = !(drawn_value(p, prop_, defaults_) == values_[i]);
        read_at_[i] = p.element().tree_version().generation;
        if (!changed_[i]) continue;
        ++out.changed;
        befores.push_back(values_[i]);
    }
    rest_at_ = std::move(rest);
    if (!befores.empty() && agrees(befores)) out.before = shown(befores.front());
    return out;
}

Value section_value(const docx::Section& section, SectionProp prop) {
    return read_or_none([&]() -> Value {
        auto twips = [&](SectionLength which) -> std::string {
            const std::optional<docx::Emu> v = section_length(section, which);
            return v ? std::to_string(*v / docx::EMU_PER_TWIP) : std::string("-");
        };
        switch (prop) {
            case SectionProp::margins:
                return twips(SectionLength::Top) + "/" + twips(SectionLength::Bottom) + "/" +
                       twips(SectionLength::Left) + "/" + twips(SectionLength::Right);
            case SectionProp::paper_size:
                return twips(SectionLength::PageWidth) + "x" + twips(SectionLength::PageHeight);
            case SectionProp::columns: {
                const std::optional<std::string> num = section.cols().attr(docx::w("num"));
                return num && !num->empty() ? *num : std::string("1");
            }
            case SectionProp::header_distance: return twips(SectionLength::Header);
        }
        return Value();
    });
}

SectionsBefore::SectionsBefore(const docx::Document& doc, SectionProp prop) : prop_(prop) {
    try {
        for (const docx::Section& section : doc.sections()) values_.push_back(section_value(section, prop_));
    } catch (const std::exception&) {
        values_.clear();
    }
}

DrawnChange SectionsBefore::compare(const docx::Document& doc) const {
    DrawnChange out;
    out.unit = "sections";
    std::vector<docx::Section> sections;
    try {
        sections = doc.sections();
    } catch (const std::exception&) {
        return out;
    }
    out.of = static_cast<int>(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // A section the write added is a change of the page.
        if (i < values_.size() && section_value(sections[i], prop_) == values_[i]) continue;
        ++out.changed;
    }
    return out;
}

}  // namespace mq::engine::fixer
