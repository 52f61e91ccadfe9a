// Font and paragraph-format views.
#include "docx/formats.h"

#include <cmath>

#include "core/errors.h"
#include "docx/schema_order.h"

namespace mq::docx {

namespace {

// Adds a property container to its owner at the schema place.
Element get_or_add_container(Element owner, QName name) {
    // The owner's kind decides the place. In w:style and w:pPr other children can come before the
    // container, so an order table places it; in a run or a paragraph the properties stand first.
    if (owner.is(m("r"))) {
        // In a math run w:rPr goes directly after m:rPr, else first.
        if (Element existing = owner.child(name)) return existing;
        // Reached only when the run has no w:rPr yet; insert_after would otherwise give it a
        // second one.
        if (Element math_props = owner.child(m("rPr"))) return math_props.insert_after(owner.make(name));
        return owner.get_or_add_first(name);
    }
    if (owner.is(w("style"))) return owner.get_or_add(name, order::style());
    // This is the case of a font view over a w:pPr, whose w:rPr formats the paragraph mark and
    // comes late among its children.
    if (owner.is(w("pPr"))) return owner.get_or_add(name, order::ppr());
    return owner.get_or_add_first(name);
}

std::optional<std::string> val_of(const Element& e) { return e.attr(w("val")); }

}  // namespace

// ---- FontView

Element FontView::rpr() const { return owner_.child(w("rPr")); }

Element FontView::get_or_add_rpr() { return get_or_add_container(owner_, w("rPr")); }

// Nullopt means the owner itself says nothing, which differs from an explicit off. Values
// inherited from styles are not looked up here.
std::optional<bool> FontView::bold() const { return read_on_off(rpr().child(w("b"))); }
std::optional<bool> FontView::italic() const { return read_on_off(rpr().child(w("i"))); }
std::optional<bool> FontView::small_caps() const { return read_on_off(rpr().child(w("smallCaps"))); }

// On is written as the bare element, which means true without w:val. Off keeps the element with
// "0", because removing it would let a style's setting show through again.
void FontView::set_on_off(QName name, bool on) {
    Element e = get_or_add_rpr().get_or_add(name, order::rpr());
    if (on)
        e.remove_attr(w("val"));
    else
        e.set_attr(w("val"), "0");
}

void FontView::set_bold(bool on) { set_on_off(w("b"), on); }
void FontView::set_italic(bool on) { set_on_off(w("i"), on); }
void FontView::set_small_caps(bool on) { set_on_off(w("smallCaps"), on); }

std::optional<std::string> FontView::underline() const { return val_of(rpr().child(w("u"))); }

std::optional<Emu> FontView::size() const {
    auto v = val_of(rpr().child(w("sz")));
    if (!v) return std::nullopt;
    // w:sz counts half-points: "24" is 12 pt, or 152400 EMU.
    return unless_out_of_range(parse_hps_measure, *v);
}

// The text is written unchecked, so the caller must pass a valid half-point count, such as "21"
// for 10.5 pt.
void FontView::set_size_text(const std::string& half_points) {
    get_or_add_rpr().get_or_add(w("sz"), order::rpr()).set_attr(w("val"), half_points);
}

// Complex-script text takes its size from w:szCs, which set_size_text leaves alone; changing both
// sizes takes both calls.
void FontView::set_complex_size_text(const std::string& half_points) {
    get_or_add_rpr().get_or_add(w("szCs"), order::rpr()).set_attr(w("val"), half_points);
}

std::optional<std::string> FontView::name() const { return rpr().child(w("rFonts")).attr(w("ascii")); }

void FontView::set_name(const std::string& name) {
    Element fonts = get_or_add_rpr().get_or_add(w("rFonts"), order::rpr());
    // w:ascii is the one name() reads back; w:hAnsi covers Latin characters beyond ASCII and is
    // set to match. The East Asian and complex-script fonts stay as they are.
    fonts.set_attr(w("ascii"), name);
    fonts.set_attr(w("hAnsi"), name);
}

std::optional<std::string> FontView::vert_align() const { return val_of(rpr().child(w("vertAlign"))); }
std::optional<std::string> FontView::style_id() const {
    // Most runs name no style: they are answered without an attribute search.
    const Element style = rpr().child(w("rStyle"));
    if (!style) return std::nullopt;
    return val_of(style);
}

// ---- ParagraphFormat

Element ParagraphFormat::ppr() const { return owner_.child(w("pPr")); }

Element ParagraphFormat::get_or_add_ppr() { return get_or_add_container(owner_, w("pPr")); }

std::optional<Align> ParagraphFormat::alignment() const { return read_jc(ppr().child(w("jc"))); }

void ParagraphFormat::set_alignment(std::optional<Align> align) {
    if (!align) {
        // Removing w:jc lets the style's alignment apply again. The lookup uses ppr(), so clearing
        // never creates a w:pPr.
        if (Element jc = ppr().child(w("jc"))) jc.remove();
        return;
    }
    get_or_add_ppr().get_or_add(w("jc"), order::ppr()).set_attr(w("val"), alignment_value(*align));
}

std::optional<Emu> ParagraphFormat::ind_twips(QName attr, bool is_signed) const {
    auto v = ppr().child(w("ind")).attr(attr);
    if (!v) return std::nullopt;
    // Left and right indents may be negative and use the signed parser; w:hanging and w:firstLine
    // are read as unsigned, their direction being told by the attribute's name.
    return unless_out_of_range(is_signed ? parse_signed_twips_measure : parse_twips_measure, *v);
}

// w:start and w:end are the ISO names of w:left and w:right (Strict
// documents and newer Word write them).
std::optional<Emu> ParagraphFormat::left_indent() const {
    // w:start is consulted only when w:left yields no value, so w:left wins where both are
    // present.
    if (auto v = ind_twips(w("left"), true)) return v;
    return ind_twips(w("start"), true);
}
std::optional<Emu> ParagraphFormat::right_indent() const {
    if (auto v = ind_twips(w("right"), true)) return v;
    return ind_twips(w("end"), true);
}

std::optional<Emu> ParagraphFormat::first_line_indent() const {
    // A hanging indent is reported as a negative first-line indent: w:hanging "360" gives -228600
    // EMU. It is asked first, so it wins over a w:firstLine beside it.
    if (auto hanging = ind_twips(w("hanging"), false)) return -*hanging;
    return ind_twips(w("firstLine"), false);
}

void ParagraphFormat::set_left_indent(std::optional<Emu> value) {
    if (!value) {
        ppr().child(w("ind")).remove_attr(w("left"));
        return;
    }
    // Written as w:left, which left_indent() asks before w:start, so the new value is the one read
    // back.
    get_or_add_ppr().get_or_add(w("ind"), order::ppr()).set_attr(w("left"), twips_text(*value));
}

void ParagraphFormat::set_right_indent(std::optional<Emu> value) {
    if (!value) {
        ppr().child(w("ind")).remove_attr(w("right"));
        return;
    }
    get_or_add_ppr().get_or_add(w("ind"), order::ppr()).set_attr(w("right"), twips_text(*value));
}

void ParagraphFormat::set_first_line_indent(std::optional<Emu> value) {
    // Either attribute can hold the first-line indent, so clearing removes both.
    if (!value) {
        Element ind = ppr().child(w("ind"));
        ind.remove_attr(w("firstLine"));
        ind.remove_attr(w("hanging"));
        return;
    }
    Element ind = get_or_add_ppr().get_or_add(w("ind"), order::ppr());
    // The sign picks the attribute and the other one is removed; a leftover w:hanging would hide a
    // new w:firstLine from first_line_indent(). For example, -228600 EMU becomes w:hanging "360",
    // while zero is written as w:firstLine.
    if (*value < 0) {
        ind.remove_attr(w("firstLine"));
        ind.set_attr(w("hanging"), twips_text(-*value));
    } else {
        ind.remove_attr(w("hanging"));
        ind.set_attr(w("firstLine"), twips_text(*value));
    }
}

std::optional<LineSpacing> ParagraphFormat::line_spacing() const {
    Element spacing = ppr().child(w("spacing"));
    auto line = spacing.attr(w("line"));
    if (!line) return std::nullopt;
    LineRule rule = read_line_rule(spacing.attr(w("lineRule")));
    const std::optional<Emu> read = unless_out_of_range(parse_signed_twips_measure, *line);
    if (!read) return std::nullopt;
    const Emu length = *read;
    // Under the auto rule w:line counts 240ths of a line, though it was parsed as twips. "360"
    // parses to 228600 EMU, and dividing by 240 twips (152400 EMU) gives 1.5 lines.
    if (rule == LineRule::Auto) return LineSpacing{static_cast<double>(length) / static_cast<double>(240 * EMU_PER_TWIP), rule};
    return LineSpacing{length, rule};
}

void ParagraphFormat::set_line_spacing(const LineSpacing& spacing) {
    Element e = get_or_add_ppr().get_or_add(w("spacing"), order::ppr());
    if (spacing.is_multiple()) {
        double lines = std::get<double>(spacing.value);
        // Rounds before the cast, which would cut toward zero: 1.15 lines is 276, even if the
        // product falls slightly below it.
        e.set_attr(w("line"), std::to_string(static_cast<long long>(std::nearbyint(lines * 240.0))));
        e.set_attr(w("lineRule"), "auto");
    } else {
        e.set_attr(w("line"), twips_text(std::get<Emu>(spacing.value)));
        // The rule is rewritten with every value because it sets the unit of w:line; an old
        // "exact" would turn 240ths of a line into twips. A length goes out as "exact" unless the
        // rule is AtLeast.
        e.set_attr(w("lineRule"), spacing.rule == LineRule::AtLeast ? "atLeast" : "exact");
    }
}

std::optional<Emu> ParagraphFormat::space_before() const {
    auto v = ppr().child(w("spacing")).attr(w("before"));
    if (!v) return std::nullopt;
    return unless_out_of_range(parse_twips_measure, *v);
}

std::optional<Emu> ParagraphFormat::space_after() const {
    auto v = ppr().child(w("spacing")).attr(w("after"));
    if (!v) return std::nullopt;
    return unless_out_of_range(parse_twips_measure, *v);
}

void ParagraphFormat::set_spacing_attr(QName attr, std::optional<Emu> value) {
    if (!value) {
        ppr().child(w("spacing")).remove_attr(attr);
        return;
    }
    // The readers parse these attributes as unsigned, so a negative value is refused. The throw
    // comes before w:spacing is created, leaving the paragraph unchanged.
    if (*value < 0) throw ValueError("value must be non-negative, got " + std::to_string(*value));
    get_or_add_ppr().get_or_add(w("spacing"), order::ppr()).set_attr(attr, twips_text(*value));
}

void ParagraphFormat::set_space_before(std::optional<Emu> value) { set_spacing_attr(w("before"), value); }
void ParagraphFormat::set_space_after(std::optional<Emu> value) { set_spacing_attr(w("after"), value); }

std::optional<bool> ParagraphFormat::page_break_before() const {
    return read_on_off(ppr().child(w("pageBreakBefore")));
}

void ParagraphFormat::set_page_break_before(bool on) {
    // Off is written as "0" and not by removal, so it also overrides a page break that the style
    // asks for.
    Element e = get_or_add_ppr().get_or_add(w("pageBreakBefore"), order::ppr());
    if (on)
        e.remove_attr(w("val"));
    else
        e.set_attr(w("val"), "0");
}

std::vector<TabStop> ParagraphFormat::tab_stops() const {
    std::vector<TabStop> out;
    // Lists the stops in tree order without filtering, so a "clear" entry appears like any other.
    // A stop without w:pos stays in the list with no position, and the element handle lets the
    // caller edit the stop.
    for (Element tab : ppr().child(w("tabs")).children(w("tab"))) {
        TabStop t;
        t.alignment = tab.attr(w("val"));
        if (auto pos = tab.attr(w("pos"))) t.position = unless_out_of_range(parse_signed_twips_measure, *pos);
        t.leader = tab.attr(w("leader"));
        t.element = tab;
        out.push_back(std::move(t));
    }
    return out;
}

Element ParagraphFormat::add_tab_stop(Emu position, const std::string& alignment,
                                      const std::optional<std::string>& leader) {
    Element tabs = get_or_add_ppr().get_or_add(w("tabs"), order::ppr());
    // The new stop stays outside w:tabs until it is inserted below, so the loop does not meet it
    // among the existing ones.
    Element tab = tabs.make(w("tab"));
    tab.set_attr(w("val"), alignment);
    if (leader) tab.set_attr(w("leader"), *leader);
    tab.set_attr(w("pos"), twips_text(position));
    for (Element existing : tabs.children(w("tab"))) {
        auto pos = existing.attr(w("pos"));
        // Inserting before the first stop that lies strictly further right keeps ascending order.
        // With stops at 720 and 2160 twips, 1440 goes between them, and a second 720 goes after
        // the first. Stops without w:pos are stepped over.
        if (pos && parse_signed_twips_measure(*pos) > position) return existing.insert_before(tab);
    }
    return tabs.append(tab);
}

}  // namespace mq::docx
