#include "engine/fixer/writers/page_field.h"

#include <exception>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/locators/page_fields.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

Element make_fld_char(const Element& context, const char* type) {
    Element e = context.make(w("fldChar"));
    e.set_attr(w("fldCharType"), type);
    return e;
}

// A free PAGE field run of the tree of `context`.
Element make_page_field_run(const Element& context) {
    Element r = context.make(w("r"));
    r.append(make_fld_char(r, "begin"));
    Element instr = r.append_new(w("instrText"));
    instr.set_attr(docx::xml("space"), "preserve");
    instr.set_text(PAGE_FIELD_INSTRUCTION);
    r.append(make_fld_char(r, "separate"));
    r.append_new(w("t")).set_text("1");
    r.append(make_fld_char(r, "end"));
    return r;
}

// Children that a typed page number is made of; a run holding anything else
// (a drawing, a picture, an object, a symbol, a note reference) is kept.
bool is_text_child(const Element& c) {
    return c.is(w("rPr")) || c.is(w("t")) || c.is(w("tab")) || c.is(w("ptab")) || c.is(w("br")) ||
           c.is(w("cr")) || c.is(w("noBreakHyphen")) || c.is(w("softHyphen")) ||
           c.is(w("lastRenderedPageBreak"));
}

struct Candidate {
    Element run;
    bool in_field = false;  // part of a complex field, begin to end
};

// Direct runs and runs of direct hyperlinks, in document order, with their
// complex-field state.
std::vector<Candidate> text_runs(const Element& p) {
    std::vector<Candidate> out;
    bool in_field = false;
    auto visit = [&](const Element& r) {
        bool field_here = in_field;
        for (const Element& c : r.children()) {
            if (c.is(w("fldChar"))) {
                field_here = true;
                auto type = c.attr(w("fldCharType"));
                if (type == "begin") in_field = true;
                else if (type == "end") in_field = false;
            } else if (c.is(w("instrText"))) {
                field_here = true;
            }
        }
        out.push_back({r, field_here});
    };
    for (const Element& c : p.children()) {
        if (c.is(w("r"))) visit(c);
        else if (c.is(w("hyperlink")))
            for (const Element& r : c.children(w("r"))) visit(r);
    }
    return out;
}

}  // namespace

docx::Run write_page_field(docx::Paragraph& para) {
    Element p = para.element();
    return docx::Run(p.append(make_page_field_run(p)), para.part());
}

void restore_run_fmt(docx::Run& run, const std::optional<std::string>& name, std::optional<docx::Emu> size,
                     std::optional<bool> bold) {
    docx::FontView font = run.font();
    if (name && !name->empty()) {
        font.set_name(*name);
        Element fonts = font.rpr().child(w("rFonts"));
        for (const char* slot : {"ascii", "hAnsi", "cs", "eastAsia"})
            if (!fonts.attr(w(slot))) fonts.set_attr(w(slot), *name);
    }
    if (size) font.set_size_text(std::to_string(*size / docx::EMU_PER_HALF_POINT));
    if (bold) font.set_bold(*bold);
}

bool replace_static_page_number(docx::Paragraph& para) {
    Element p = para.element();
    if (!p || !locators::detect_static_page_number(para.text())) return false;

    const std::vector<Candidate> runs = text_runs(p);
    std::string typed;
    for (const Candidate& c : runs)
        if (!c.in_field) typed += docx::run_text(c.run);
    // The number must lie in the typed runs themselves: a paragraph whose
    // digits are the cached result of another field is left alone.
    const auto number = locators::detect_static_page_number(typed);
    if (!number) return false;

    std::optional<std::string> name;
    std::optional<docx::Emu> size;
    std::optional<bool> bold;
    for (const Candidate& c : runs) {
        if (c.in_field || text::strip(docx::run_text(c.run)).empty()) continue;
        const docx::FontView font(c.run);
        try {
            name = font.name();
            size = font.size();
            bold = font.bold();
        } catch (const std::exception&) {
        }
        break;
    }

    std::vector<Element> fresh;
    auto text_run = [&](const std::string& s) {
        docx::Run run(p.make(w("r")), para.part());
        run.set_text(s);
        restore_run_fmt(run, name, size, bold);
        fresh.push_back(run.element());
    };
    if (!number->prefix.empty()) text_run(number->prefix);
    docx::Run field(make_page_field_run(p), para.part());
    restore_run_fmt(field, name, size, bold);
    fresh.push_back(field.element());
    if (!number->suffix.empty()) text_run(number->suffix);

    // Where the new runs go: before the first run that goes whole, or after
    // the first run that only loses its characters; a run inside a
    // hyperlink places them beside the hyperlink.
    Element anchor;
    bool before = true;
    std::vector<Element> drop;
    std::vector<Element> strip;
    for (const Candidate& c : runs) {
        if (c.in_field) continue;
        bool keeper = false;
        for (const Element& child : c.run.children())
            if (!is_text_child(child)) keeper = true;
        if (keeper && docx::run_text(c.run).empty()) continue;
        if (!anchor) {
            anchor = c.run.parent() == p ? c.run : c.run.parent();
            before = !keeper || !(c.run.parent() == p);
        }
        (keeper ? strip : drop).push_back(c.run);
    }
    if (!anchor) {
        for (Element e : fresh) p.append(e);
    } else if (before) {
        for (Element e : fresh) anchor.insert_before(e);
    } else {
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) anchor.insert_after(*it);
    }
    for (Element r : drop) r.remove();
    for (Element r : strip)
        for (Element child : r.children())
            if (is_text_child(child) && !child.is(w("rPr"))) child.remove();
    return true;
}

}  // namespace mq::engine::fixer
