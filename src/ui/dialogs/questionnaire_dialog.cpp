// Opening the questionnaire: the shell and its width, the sections with
// their two-column field grids, the heading table, the edit tracking and
// the reference-style wiring, the actions and the final fit.
#include "ui/dialogs/questionnaire_dialog.h"

#include <algorithm>

#include "ui/app/app.h"
#include "ui/services/questionnaire_labels.h"

namespace mq::ui {

Value _opt_val(const OptPairs& opts, std::string_view disp) {
    for (const auto& [value, text] : opts)
        if (text == disp) return value;
    // A text outside the pairs ends here. The unset entry that _q_field puts in front of a
    // choice's texts is one: choice_pairs does not contain it, so it reads as no answer.
    return Value();
}

OptPairs choice_pairs(std::string_view lang, const engine::QuestionnaireField& field) {
    OptPairs pairs;
    // Keeps the schema's order, which becomes the order in the drop-down. Each value is stored as
    // text, and _q_field relies on that when it dereferences as_text().
    for (const std::string& value : field.options)
        pairs.emplace_back(Value(value), questionnaire_option(lang, field.key, value));
    return pairs;
}

// A scale of 1.5 on a 1920 px screen gives min(1260, 1904) = 1260; a scale of 2 on 1366 px gives
// min(1680, 1350) = 1350.
int questionnaire_width(double scale, int screen_w) {
    return std::min(static_cast<int>(840 * scale), screen_w - 16);
}

// For x = 1200, a 1366 px screen and a width of 840, the right limit is 518, so the result is 518.
// The outer max is applied last: a dialog too wide for both margins keeps the left one and runs
// over on the right.
int clamp_dialog_x(int x, int screen_w, int width) { return std::max(8, std::min(x, screen_w - width - 8)); }

std::string QField::get(tk::Interp& tk) const {
    if (var) return var->get();
    return tk.call({combo, "get"}).str();
}

// Writing through the variable fires its write traces, as typing does. The combobox's own set
// command raises no <<ComboboxSelected>>, so a "bool" control changed here does not report a
// touch.
void QField::set(tk::Interp& tk, const std::string& text) const {
    if (var) {
        var->set(text);
        return;
    }
    tk.call({combo, "set", text});
}

// The default hooks point back into this object, at tk_boxes_ and through `this`, so it must stay
// at one address; the header deletes copying.
QuestionnaireDialog::QuestionnaireDialog(App& a, QuestionnaireHooks h)
    : app(a), tk(a.root), hooks(std::move(h)), tk_boxes_(a.root) {
    if (!hooks.boxes) hooks.boxes = &tk_boxes_;
    if (!hooks.remember) hooks.remember = [this] { app._remember_manual(); };
    if (!hooks.input_changed) hooks.input_changed = [this] { app._on_input_changed(); };
}

QuestionnaireDialog::~QuestionnaireDialog() {
    // The variables' traces go before the widgets that show them.
    for (auto& v : owned_vars_) v->clear_traces();
}

// Each variable is allocated separately, so the returned reference and the raw pointers kept in
// vars_ stay valid as the vector grows, until the dialog is destroyed.
tk::Var& QuestionnaireDialog::new_var(const std::string& initial) {
    owned_vars_.push_back(std::make_unique<tk::Var>(tk.var(initial)));
    return *owned_vars_.back();
}

namespace {

struct Section {
    std::string_view group, title_key;
};
// Sets the order of the sections on screen. `group` is compared with the schema field's group: a
// section without fields is skipped, and a field whose group is not listed here gets no control.
constexpr Section SECTIONS[] = {{"page", "q_sec_page"},
                                {"table", "q_sec_table"},
                                {"heading", "q_sec_heading"},
                                {"equation", "q_sec_equations"},
                                {"reference", "q_sec_refs"}};

tk::Obj pad_pair(int a, int b) { return tk::Obj::list({a, b}); }

}  // namespace

// The order of steps matters: the saved answers and col_var come before the fields that read them,
// the fields before the heading table that looks one of them up, and the traces after all opening
// values are set.
void QuestionnaireDialog::build() {
    const double scale = app._ui_scale();
    const int screen_w = static_cast<int>(tk.call({"winfo", "screenwidth", "."}).as_int());
    q_width = questionnaire_width(scale, screen_w);
    const int wrap_px = static_cast<int>(620 * scale);

    ModalShellOptions options;
    options.width = q_width;
    options.height = 720;
    options.sticky_actions = true;
    win = std::make_unique<ModalShell>(tk, ".", app.tr("q_title"), options);
    app._track(win->path());
    guarded([&] {
        // Tk settles window positions when idle; without this, the coordinates read next could be
        // stale.
        tk.call({"update", "idletasks"});
        const int x = static_cast<int>(tk.call({"winfo", "x", win->path()}).as_int());
        const int y = static_cast<int>(tk.call({"winfo", "y", win->path()}).as_int());
        const int nx = clamp_dialog_x(x, screen_w, q_width);
        if (nx != x) tk.call({"wm", "geometry", win->path(), "+" + std::to_string(nx) + "+" + std::to_string(y)});
    });

    body = win->content();
    saved = app.questionnaire_data;

    const std::string hint = body + "." + tk.unique_name("hint");
    tk.call({"label", hint, "-text", app.tr("q_hint"), "-bg", SURFACE, "-fg", TEXT_2, "-font", (*app.F)[F_HELP],
             "-anchor", "w", "-justify", "left", "-wraplength", wrap_px});
    tk.call({"pack", hint, "-fill", "x", "-pady", pad_pair(0, 4)});

    one_txt = app.tr("review_one_column");
    two_txt = app.tr("review_two_column");
    none_txt = app.tr("q_none");
    std::string cols_text = none_txt;
    // str() lets the integer 2 and the text "2" match alike. A boolean or an unknown value leaves
    // the choice unset.
    if (const Value* c = saved.find("columns"); c && !c->is_bool()) {
        const std::string s = c->str();
        if (s == "2") cols_text = two_txt;
        if (s == "1") cols_text = one_txt;
    }
    col_var = &new_var(cols_text);

    const auto& schema = engine::questionnaire_schema();
    bool first = true;
    for (const Section& sec : SECTIONS) {
        std::vector<const engine::QuestionnaireField*> fields;
        for (const auto& f : schema)
            if (f.group == sec.group) fields.push_back(&f);
        if (fields.empty()) continue;
        // The toggle handler reads q_width when clicked, so it uses the width widen_for_table may
        // have raised since.
        auto [holder, wrap] = _collapsible_section(body, app.tr(sec.title_key), true, first ? 0 : SECTION_GAP,
                                                   [this] { app._fit_modal(*win, q_width); });
        if (first_wrap.empty()) first_wrap = wrap;
        first = false;
        sections.push_back(wrap);
        const std::string grid = holder + "." + tk.unique_name("grid");
        tk.call({"frame", grid, "-bg", SURFACE});
        tk.call({"pack", grid, "-fill", "x", "-pady", pad_pair(0, 4)});
        // Equal weights in one uniform group keep both columns equally wide whatever their
        // contents.
        for (int col : {0, 1}) tk.call({"grid", "columnconfigure", grid, col, "-weight", 1, "-uniform", "qcol"});
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string cell = grid + "." + tk.unique_name("cell");
            tk.call({"frame", cell, "-bg", SURFACE});
            // Fields fill the grid row by row: the field at index 3 lands in row 1, column 1.
            const int col = static_cast<int>(i % 2);
            tk.call({"grid", cell, "-row", static_cast<int>(i / 2), "-column", col, "-sticky", "new", "-padx",
                     col == 0 ? pad_pair(0, 14) : pad_pair(0, 0), "-pady", pad_pair(0, 10)});
            _q_field(cell, *fields[i]);
        }
        if (sec.group == "heading") {
            // Looked up after the loop above, when _q_field has registered the section's controls.
            // Without such a field the table gets a null variable.
            auto it = vars_.find("heading_levels");
            lvl_var = it != vars_.end() ? it->second.var : nullptr;
            _q_heading_table(holder, lvl_var);
        }
    }

    prefill_lbl = body + "." + tk.unique_name("prefill");
    tk.call({"label", prefill_lbl, "-text", "", "-bg", SURFACE, "-fg", PRIMARY, "-font", (*app.F)[F_FOOT], "-anchor",
             "w", "-justify", "left", "-wraplength", wrap_px});

    // Edit tracking starts only now, so the opening values are nobody's edits.
    for (auto& [key, entry] : vars_) {
        // Each handler carries its own copy of the key, since it runs long after this loop has
        // ended.
        guarded([&, key = key] {
            if (entry.var) {
                entry.var->trace_write([this, key] { _note_touch(key); });
            } else {
                tk.tie(entry.combo, tk.bind(entry.combo, "<<ComboboxSelected>>",
                                            [this, key](const tk::Event&) { _note_touch(key); }));
            }
        });
    }
    // Saved answers count as set by the user, so the pre-fill leaves them alone.
    for (const auto& [k, v] : saved)
        if (const std::string* key = k.as_text(); key && *key != "heading_formats") touched.insert(*key);
    // Attached after the opening value is in place, so showing a saved style does not start a
    // pre-fill; a later change does.
    if (auto it = vars_.find("reference_style"); it != vars_.end() && it->second.var)
        it->second.var->trace_write([this] { _on_style_change(); });

    win->add_primary_action(app.tr("q_save"), [this] { _save(); });
    win->add_cancel_action(app.tr("q_cancel"));
    // Goes before the fit, which takes the width this may have raised.
    widen_for_table(screen_w);
    app._fit_modal(*win, q_width);
}

// Where the interface font is wider than the one the width was chosen for,
// the heading table's last columns would fall outside the dialog: the
// dialog grows to hold the whole table, within the screen.
void QuestionnaireDialog::widen_for_table(int screen_w) {
    if (heading_table.empty()) return;
    guarded([&] {
        tk.call({"update", "idletasks"});
        auto q = [&](const char* what, const std::string& w) {
            return static_cast<int>(tk.call({"winfo", what, w}).as_int());
        };
        // What the shell takes around the content. With q_width 840 and a body of 792 the margins
        // are 48, so a table asking for 900 needs 948. A 1920 px screen grants that; a 900 px one
        // stops at 884. The result is never below the current width.
        const int margins = q_width - q("width", body);
        const int need = q("reqwidth", heading_table) + std::max(margins, 0);
        const int width = std::min(std::max(q_width, need), screen_w - 16);
        if (width == q_width) return;
        q_width = width;
        const int x = q("x", win->path());
        const int nx = clamp_dialog_x(x, screen_w, q_width);
        tk.call({"wm", "geometry", win->path(),
                 std::to_string(q_width) + "x" + std::to_string(q("height", win->path())) + "+" +
                     std::to_string(nx) + "+" + std::to_string(q("y", win->path()))});
    });
}

// The window's handlers hold a plain `this`, so the dialog must live as long as its window; the
// tie sees to that even if the caller drops the returned pointer. If build() fails before a window
// exists, nothing is tied and the dialog is freed as the exception passes on.
std::shared_ptr<QuestionnaireDialog> open_questionnaire_dialog(App& app, QuestionnaireHooks hooks) {
    auto dialog = std::make_shared<QuestionnaireDialog>(app, std::move(hooks));
    try {
        dialog->build();
    } catch (...) {
        // A dialog built up to the failure stays open and closes normally.
        if (dialog->win && dialog->win->exists()) app.root.tie(dialog->win->path(), dialog);
        throw;
    }
    app.root.tie(dialog->win->path(), dialog);
    return dialog;
}

}  // namespace mq::ui
