// The per-level heading table: nine rows of thirteen cells under the
// heading-levels field, of which the field's count (at least two) show.
#include <algorithm>
#include <cmath>

#include "ui/app/app.h"
#include "ui/dialogs/questionnaire_dialog.h"

namespace mq::ui {

namespace {

// Builds the heading table as Tk labels, entries and comboboxes, one variable per editable cell,
// and fills them from the saved "heading_formats" answer. _q_heading_table creates every row up
// front and stores them in heading_rows; _sync_rows then grids or hides each row by the level
// count, at the end of the build and on each write to the levels variable. A row's show flag and
// its variables, keyed by row_key, are what _save reads later, and hf_opts lets it turn a
// chooser's text back into a value.
constexpr std::string_view FONT_SUGGESTIONS[] = {"Times New Roman", "Arial",  "Calibri", "Cambria", "Georgia",
                                                 "SimSun",          "SimHei", "KaiTi",   "FangSong"};

enum class Cell { Entry, Tris, Aligns, Prefixes };

// row_key names the cell's variable in HeadingTableRow::vars, which _save looks up; engine_key
// names the value inside a saved level. They can differ, as with "upper" and "uppercase", so a
// renamed row_key must change in the save tables too.
struct Column {
    std::string_view header_key, row_key, engine_key;
    Cell cell;
    int width;
};
// Columns 2 to 13; column 0 is the level label and column 1 the font.
constexpr Column COLUMNS[] = {
    {"q_h_size", "size", "size_pt", Cell::Entry, 4},
    {"q_h_bold", "bold", "bold", Cell::Tris, 5},
    {"q_h_italic", "italic", "italic", Cell::Tris, 5},
    {"q_h_pagebreak", "page_break_before", "page_break_before", Cell::Tris, 6},
    {"q_h_align", "align", "alignment", Cell::Aligns, 7},
    {"q_h_indent", "indent", "indent_in", Cell::Entry, 4},
    {"q_h_num", "num", "number_prefix", Cell::Prefixes, 7},
    {"q_h_upper", "upper", "uppercase", Cell::Tris, 5},
    {"q_h_runin", "runin", "run_in", Cell::Tris, 5},
    {"q_h_before", "space_before", "space_before_pt", Cell::Entry, 4},
    {"q_h_after", "space_after", "space_after_pt", Cell::Entry, 4},
    {"q_h_lsp", "line_spacing", "line_spacing", Cell::Entry, 4},
};

// A value that matches no option shows the first option's text. Each list here starts with the
// unset choice, so an unknown saved alignment reads as unset and is left out at the next save.
std::string _disp(const OptPairs& opts, const Value& value) {
    for (const auto& [v, text] : opts)
        if (v == value) return text;
    return opts.empty() ? std::string() : opts.front().second;
}

// The level a saved key names, or absent.
std::optional<int> saved_level(const Value& key) {
    // Tested before the number branches: a boolean key names no level, whatever number it might
    // convert to.
    if (key.is_bool()) return std::nullopt;
    if (auto i = key.as_int()) return static_cast<int>(*i);
    // A fractional key is cut toward zero, so 2.7 names level 2. NaN and infinity are turned away
    // first because they have no integer to cast to.
    if (auto d = key.as_float(); d && std::isfinite(*d)) return static_cast<int>(*d);
    if (const std::string* s = key.as_text())
        if (auto i = parse_int(*s)) return static_cast<int>(*i);
    return std::nullopt;
}

void grid_cell(tk::Interp& tk, const std::string& w, int row, int col, int below) {
    tk.call({"grid", w, "-row", row, "-column", col, "-sticky", "w", "-padx", tk::Obj::list({0, 8}), "-pady",
             tk::Obj::list({0, below})});
}

}  // namespace

void QuestionnaireDialog::_q_heading_table(const std::string& parent, tk::Var* levels) {
    auto tr = [this](std::string_view key) { return app.tr(key); };
    HeadingOpts opts;
    // The unset choice must stay first in all three lists, since _disp falls back to the front
    // entry.
    opts.aligns = {{Value(), tr("q_none")},
                   {Value("left"), tr("q_align_left")},
                   {Value("center"), tr("q_align_center")},
                   {Value("right"), tr("q_align_right")},
                   {Value("justify"), tr("q_align_justify")}};
    opts.prefixes = {{Value(), tr("q_none")},
                     {Value("number"), tr("q_prefix_number")},
                     {Value("roman"), tr("q_prefix_roman")},
                     {Value("upper_letter"), tr("q_prefix_upper_letter")},
                     {Value("lower_letter"), tr("q_prefix_lower_letter")},
                     {Value("lower_roman"), tr("q_prefix_lower_roman")},
                     {Value("number_paren"), tr("q_prefix_number_paren")}};
    opts.tris = {{Value(), tr("q_none")}, {Value(true), tr("bool_yes")}, {Value(false), tr("bool_no")}};
    // Kept for _save, which matches the shown texts against these same lists; texts from another
    // language would not match.
    hf_opts = opts;

    const std::string hint = parent + "." + tk.unique_name("hfhint");
    tk.call({"label", hint, "-text", tr("q_h_table_hint"), "-bg", SURFACE, "-fg", TEXT_3, "-font", (*app.F)[F_FOOT],
             "-anchor", "w", "-justify", "left", "-wraplength", static_cast<int>(620 * app._ui_scale())});
    tk.call({"pack", hint, "-fill", "x", "-pady", tk::Obj::list({2, 6})});
    const std::string table = parent + "." + tk.unique_name("hftable");
    heading_table = table;
    tk.call({"frame", table, "-bg", SURFACE});
    tk.call({"pack", table, "-fill", "x", "-pady", tk::Obj::list({0, 6})});

    // Header i goes to grid column i + 1, which leaves column 0 blank above the level labels.
    std::vector<std::string_view> headers{"q_h_font"};
    for (const Column& c : COLUMNS) headers.push_back(c.header_key);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const std::string h = table + ".h" + std::to_string(i + 1);
        tk.call({"label", h, "-text", tr(headers[i]), "-bg", SURFACE, "-fg", TEXT_3, "-font", (*app.F)[F_FOOT],
                 "-anchor", "w"});
        grid_cell(tk, h, 0, static_cast<int>(i + 1), 2);
    }

    // Different keys can name one level, such as 2 and "2"; the one met later replaces the
    // earlier. An empty value also counts and clears the level, while a value of another type is
    // ignored.
    std::map<int, Map> by_level;
    if (const Value* hf = saved.find("heading_formats"); hf && hf->as_map()) {
        for (const auto& [k, v] : *hf->as_map()) {
            auto level = saved_level(k);
            if (!level) continue;
            if (v.is_none() || (v.is_text() && v.as_text()->empty())) {
                by_level[*level] = Map();
            } else if (const Map* m = v.as_map()) {
                by_level[*level] = *m;
            }
        }
    }

    std::vector<std::string> fonts(std::begin(FONT_SUGGESTIONS), std::end(FONT_SUGGESTIONS));
    std::vector<tk::Obj> font_words(fonts.begin(), fonts.end());
    std::vector<HeadingTableRow> rows;
    for (int lvl = 1; lvl <= 9; ++lvl) {
        // operator[] adds an empty map for a level with nothing saved, so its cells start unset.
        const Map& values = by_level[lvl];
        HeadingTableRow row;
        row.lvl = lvl;
        const std::string stem = table + ".r" + std::to_string(lvl) + "c";

        const std::string lab = stem + "0";
        tk.call({"label", lab, "-text", app.tr("q_h_lvl", lvl), "-bg", SURFACE, "-fg", TEXT_2, "-font",
                 (*app.F)[F_SMALL], "-anchor", "w"});
        row.widgets.push_back(lab);

        const Value* font = values.find("font_family");
        // The font box is not readonly: the suggestions are a help, and a saved or typed font
        // outside them is kept.
        tk::Var& font_var = new_var(font && !font->is_none() ? font->str() : std::string());
        const std::string font_cb = stem + "1";
        tk.call({"ttk::combobox", font_cb, "-textvariable", font_var.name(), "-width", 10, "-font",
                 (*app.F)[F_SMALL], "-values", tk::Obj::list(font_words)});
        row.widgets.push_back(font_cb);
        row.vars["font"] = &font_var;

        for (std::size_t i = 0; i < std::size(COLUMNS); ++i) {
            const Column& c = COLUMNS[i];
            // Columns 0 and 1 are taken, so COLUMNS[1], bold, becomes cell 3: on level 3 its path
            // ends in ".r3c3".
            const std::string w = stem + std::to_string(i + 2);
            const Value* found = values.find(c.engine_key);
            const Value value = found ? *found : Value();
            if (c.cell == Cell::Entry) {
                tk::Var& v = new_var(value.is_none() ? std::string() : value.str());
                tk.call({"entry", w, "-textvariable", v.name(), "-font", (*app.F)[F_SMALL], "-width", c.width, "-bg",
                         SURFACE, "-fg", TEXT, "-highlightbackground", BORDER, "-highlightthickness", 1});
                row.vars[std::string(c.row_key)] = &v;
            } else {
                const OptPairs& list =
                    c.cell == Cell::Tris ? opts.tris : c.cell == Cell::Aligns ? opts.aligns : opts.prefixes;
                tk::Var& v = new_var(_disp(list, value));
                std::vector<tk::Obj> shown;
                for (const auto& p : list) shown.emplace_back(p.second);
                // Readonly keeps the user to the listed texts, the ones that can be mapped back to
                // values.
                tk.call({"ttk::combobox", w, "-textvariable", v.name(), "-state", "readonly", "-width", c.width,
                         "-font", (*app.F)[F_SMALL], "-values", tk::Obj::list(shown)});
                row.vars[std::string(c.row_key)] = &v;
            }
            // Widgets are pushed in column order because _sync_rows uses the index in this vector
            // as the grid column.
            row.widgets.push_back(w);
        }
        rows.push_back(std::move(row));
    }
    // Stored once all rows are complete; until then _sync_rows finds no rows and returns.
    heading_rows = std::move(rows);
    if (levels) guarded([&] { levels->trace_write([this] { _sync_rows(); }); });
    // The row widgets have been created but not placed yet; this first call grids them.
    _sync_rows();
}

// Can run on every keystroke in the count field, so it accepts any text. Hiding a row leaves its
// variables alone, and its values come back when the row does.
void QuestionnaireDialog::_sync_rows() {
    if (!heading_rows) return;
    int wanted = 0;
    if (lvl_var) {
        // "3.9" gives 3 and "1e9" is clamped to 100, which shows all nine rows. Clamping comes
        // before the cast so that a huge number never reaches int; text that does not parse leaves
        // 0.
        if (auto d = parse_float(lvl_var->get()); d && std::isfinite(*d))
            wanted = static_cast<int>(std::clamp(std::trunc(*d), -1.0, 100.0));
    }
    const int visible = std::max(wanted, 2);
    for (HeadingTableRow& row : *heading_rows) {
        // _save skips rows whose flag is false, so this decides what is stored as well as what is
        // seen.
        row.show = row.lvl <= visible;
        for (std::size_t col = 0; col < row.widgets.size(); ++col) {
            if (row.show) {
                grid_cell(tk, row.widgets[col], row.lvl, static_cast<int>(col), 3);
            } else {
                tk.call({"grid", "remove", row.widgets[col]});
            }
        }
    }
}

}  // namespace mq::ui
