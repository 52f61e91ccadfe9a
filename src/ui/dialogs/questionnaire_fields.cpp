// One field of the questionnaire (label, control by schema type, help
// line) and the folding section that holds a group of them.
#include <algorithm>

#include "ui/app/app.h"
#include "ui/dialogs/questionnaire_dialog.h"
#include "ui/services/questionnaire_labels.h"

namespace mq::ui {

namespace {

// Builds one list value, so an option text with spaces stays a single entry of the drop-down.
tk::Obj texts_obj(const std::vector<std::string>& texts) {
    std::vector<tk::Obj> words(texts.begin(), texts.end());
    return tk::Obj::list(words);
}

// The text a number or text answer shows in an entry: a whole float keeps
// ".0", an integer has none; none shows empty.
std::string entry_text(const Value& v) {
    if (v.is_none()) return {};
    return v.str();
}

}  // namespace

// Folding only unpacks the holder: its widgets and their values stay, so answers in a closed
// section still count. The caller fills the first path returned and uses the second to refer to
// the section as a whole.
std::pair<std::string, std::string> QuestionnaireDialog::_collapsible_section(const std::string& parent,
                                                                              const std::string& title, bool opened,
                                                                              int pad,
                                                                              std::function<void()> on_toggle) {
    const std::string wrap = parent + "." + tk.unique_name("sec");
    const std::string head = wrap + ".head", title_lbl = head + ".title", mark_lbl = head + ".mark";
    const std::string holder = wrap + ".body";
    const std::string& font = (*app.F)[F_LABEL];
    tk.call({"frame", wrap, "-bg", SURFACE});
    tk.call({"pack", wrap, "-fill", "x", "-pady", tk::Obj::list({pad, 2})});
    tk.call({"frame", head, "-bg", SURFACE, "-cursor", "hand2"});
    tk.call({"pack", head, "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({0, 4})});
    tk.call({"label", title_lbl, "-text", title, "-bg", SURFACE, "-fg", PRIMARY, "-font", font, "-anchor", "w",
             "-cursor", "hand2"});
    tk.call({"pack", title_lbl, "-side", "left"});
    tk.call({"label", mark_lbl, "-text", opened ? "▾" : "▸", "-bg", SURFACE, "-fg", PRIMARY, "-font", font, "-anchor",
             "e", "-cursor", "hand2"});
    tk.call({"pack", mark_lbl, "-side", "right"});
    tk.call({"frame", holder, "-bg", SURFACE});
    // A section that starts closed still gets its holder, so the caller can fill it; the first
    // click packs it.
    if (opened) tk.call({"pack", holder, "-fill", "x"});

    // The three bindings below each hold a copy of the handler. The shared flag gives them one
    // state; a bool captured by value would let title and mark disagree about whether the section
    // is open.
    auto open = std::make_shared<bool>(opened);
    auto toggle = [this, open, holder, mark_lbl, on_toggle](const tk::Event&) {
        *open = !*open;
        if (*open) {
            tk.call({"pack", holder, "-fill", "x"});
            tk.call({mark_lbl, "configure", "-text", "▾"});
        } else {
            tk.call({"pack", "forget", holder});
            tk.call({mark_lbl, "configure", "-text", "▸"});
        }
        // Called after the holder is packed or removed, so a refit measures the new layout.
        if (on_toggle) guarded(on_toggle);
        return tk::Flow::Break;
    };
    // A click on a label is not passed to the frame around it, so the strip, the title and the
    // mark each need the binding.
    for (const std::string& w : {head, title_lbl, mark_lbl}) tk.tie(w, tk.bind(w, "<Button-1>", toggle));
    return {holder, wrap};
}

// Picks the control by key for "columns" and by schema type otherwise, creates it under the one
// path `control`, and registers it in vars_. The edit tracking in build() goes through that map,
// so a control missing from it would go unnoticed.
void QuestionnaireDialog::_q_field(const std::string& cell, const engine::QuestionnaireField& field) {
    const std::string& key = field.key;
    const std::string& lang = app.lang;
    const std::string yes = app.tr("bool_yes"), no = app.tr("bool_no");

    const std::string label = cell + ".label";
    tk.call({"label", label, "-text", questionnaire_label(lang, field), "-bg", SURFACE, "-fg", TEXT_2, "-font",
             (*app.F)[F_FOOT], "-anchor", "w"});
    tk.call({"pack", label, "-fill", "x"});

    // Only a saved answer is a value; a default is shown as a grey hint
    // and states nothing, so an untouched form saves nothing.
    const Value* saved_value = saved.find(key);
    const Value cur = saved_value ? *saved_value : Value();

    const std::string control = cell + ".control";
    // Readonly limits the user to the listed texts, which lets a shown text be turned back into a
    // value by exact match. An empty `var_name` leaves the drop-down without a variable; its text
    // is then set and read on the widget.
    auto combo = [&](const std::string& var_name, const std::vector<std::string>& values) {
        std::vector<tk::Obj> words{"ttk::combobox", control};
        if (!var_name.empty()) {
            words.emplace_back("-textvariable");
            words.emplace_back(var_name);
        }
        for (tk::Obj w : {tk::Obj("-values"), texts_obj(values), tk::Obj("-state"), tk::Obj("readonly"),
                          tk::Obj("-width"), tk::Obj(16), tk::Obj("-font"), tk::Obj((*app.F)[F_SMALL])})
            words.push_back(w);
        tk.call(words);
    };

    // Tested before the type, because this field has its own texts and a variable that build() has
    // already set to the saved answer.
    if (key == "columns") {
        combo(col_var->name(), {none_txt, one_txt, two_txt});
        vars_[key] = QField{"cols", col_var, {}};
    } else if (field.type == engine::FieldType::Tri) {
        // Three states: no boolean shows the unset text, true shows yes and false shows no. A
        // saved false thus stays distinct from no answer.
        std::optional<bool> b = cur.as_bool();
        tk::Var& v = new_var(!b ? none_txt : (*b ? yes : no));
        combo(v.name(), {none_txt, yes, no});
        vars_[key] = QField{"tri", &v, {}};
    } else if (field.type == engine::FieldType::Bool) {
        // A yes/no answer states nothing until it is saved or picked.
        combo({}, {none_txt, yes, no});
        // With no variable to carry it, the opening text is written straight to the widget. The
        // saved pointer is tested before its value, so a saved false shows as no and a missing
        // answer as unset.
        tk.call({control, "set", saved_value ? (saved_value->truthy() ? yes : no) : none_txt});
        vars_[key] = QField{"bool", nullptr, control};
    } else if (field.type == engine::FieldType::Choice) {
        const OptPairs pairs = choice_pairs(lang, field);
        std::vector<std::string> shown{none_txt};
        for (const auto& p : pairs) shown.push_back(p.second);
        std::string init = none_txt;
        // Compared as text, so a saved number 12 finds an option "12". A saved value that is no
        // longer among the options leaves the field unset.
        if (saved_value && (saved_value->is_text() || saved_value->is_number())) {
            const std::string want = saved_value->str();
            for (const auto& p : pairs)
                if (*p.first.as_text() == want) {
                    init = p.second;
                    break;
                }
        }
        tk::Var& v = new_var(init);
        combo(v.name(), shown);
        vars_[key] = QField{"str", &v, {}};
    } else {
        // The entry receives the saved answer alone; the schema default goes to _placeholder and
        // never enters the variable.
        tk::Var& v = new_var(entry_text(cur));
        tk.call({"entry", control, "-textvariable", v.name(), "-font", (*app.F)[F_BODY], "-width", 18, "-bg", SURFACE,
                 "-fg", TEXT, "-highlightbackground", BORDER, "-highlightthickness", 1});
        vars_[key] = QField{"str", &v, {}};
        tk.call({"pack", control, "-fill", "x"});
        _placeholder(cell + ".hint", control, v, entry_text(field.default_value));
    }
    // winfo manager is empty for a widget not yet placed. That holds for the drop-downs; the plain
    // entry was packed in its own branch and is skipped.
    if (tk.call({"winfo", "manager", control}).str().empty()) tk.call({"pack", control, "-fill", "x"});

    const std::string help = cell + ".help";
    tk.call({"label", help, "-text", questionnaire_help(lang, field), "-bg", SURFACE, "-fg", TEXT_3, "-font",
             (*app.F)[F_FOOT], "-anchor", "w", "-justify", "left", "-wraplength", 262});
    tk.call({"pack", help, "-fill", "x", "-pady", tk::Obj::list({2, 0})});
}

// Lays a label over the entry instead of writing the default into it, so the variable stays empty
// and the field still reads as unanswered. No label is made when there is no default.
void QuestionnaireDialog::_placeholder(const std::string& hint, const std::string& entry, tk::Var& var,
                                       const std::string& text) {
    if (text.empty()) return;
    // Created after the entry and under the same parent, so it stacks above it and may be placed
    // inside it.
    tk.call({"label", hint, "-text", text, "-bg", SURFACE, "-fg", TEXT_3, "-font", (*app.F)[F_BODY], "-bd", 0,
             "-padx", 0, "-pady", 0, "-cursor", "xterm"});
    auto focused = std::make_shared<bool>(false);
    // Holds `var` by reference, so the variable must outlive these handlers. Those from new_var
    // belong to the dialog, which clears their traces when it ends.
    auto sync = [this, hint, entry, &var, focused] {
        guarded([&] {
            if (var.get().empty() && !*focused)
                tk.call({"place", hint, "-in", entry, "-x", 4, "-rely", 0.5, "-anchor", "w"});
            else
                tk.call({"place", "forget", hint});
        });
    };
    // Covers changes made by code too: a value filled in while the focus is elsewhere hides the
    // hint, and clearing it brings the hint back.
    var.trace_write(sync);
    tk.tie(entry, tk.bind(entry, "<FocusIn>", [focused, sync](const tk::Event&) {
        *focused = true;
        sync();
    }));
    tk.tie(entry, tk.bind(entry, "<FocusOut>", [focused, sync](const tk::Event&) {
        *focused = false;
        sync();
    }));
    // The label covers part of the entry and would swallow the click. Passing the focus on
    // triggers <FocusIn>, which removes the hint.
    tk.tie(hint, tk.bind(hint, "<Button-1>", [this, entry](const tk::Event&) {
        guarded([&] { tk.call({"focus", entry}); });
    }));
    // The trace reacts to later writes alone, so the opening state has to be drawn once by hand.
    sync();
}

}  // namespace mq::ui
