// The manual questionnaire: a modal form over every field of the
// questionnaire schema, in five folding sections (page layout, tables,
// headings with the per-level heading table, equations, references). It
// shows the answers saved earlier, pre-fills the blank reference fields
// from a built-in style guide when a reference style is picked (never a
// field the user set), and saves: every number must read as one, values
// outside their usual range are listed and confirmed, and the answers
// replace App::questionnaire_data whole.
//
// Controls hold display texts in the interface language; a shown text is
// turned back into an engine value only through the (value, text) pairs
// that produced it. A blank field, or a choice at the unset "—", states
// nothing: its key is left out of the answers. Every choice starts at "—"
// and every entry empty (its default shown as a grey hint) unless saved
// answers or the pre-fill set it; a newly picked reference style replaces
// what the previous one filled in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/questionnaire/schema.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/tk/interp.h"
#include "ui/widgets/modal_shell.h"

namespace mq::ui {

class App;

// Ordered (engine value, display text) pairs of one choice.
using OptPairs = std::vector<std::pair<Value, std::string>>;

// The engine value of the first pair whose text equals `disp` exactly;
// none when no pair matches.
Value _opt_val(const OptPairs& opts, std::string_view disp);

// The pairs of a schema choice field in `lang`: (value, its display name).
OptPairs choice_pairs(std::string_view lang, const engine::QuestionnaireField& field);

// The dialog's width: 840 px times the display scale (so the heading
// table fits on scaled displays), at most the screen width less 16 px.
int questionnaire_width(double scale, int screen_w);
// A left edge `x` for a dialog `width` wide moved to leave 8 px free on
// both sides of the screen where it can.
int clamp_dialog_x(int x, int screen_w, int width);

// One control of the form as the save and the pre-fill see it: a kind tag
// and the holder of its shown text.
struct QField {
    std::string kind;          // "cols", "tri", "bool" or "str"
    tk::Var* var = nullptr;    // "cols", "tri", "str": the control's text variable
    std::string combo;         // "bool": the drop-down itself, bound to no variable
    std::string get(tk::Interp& tk) const;
    void set(tk::Interp& tk, const std::string& text) const;
};

// The option lists of the heading table's choice cells.
struct HeadingOpts {
    OptPairs aligns, prefixes, tris;
};

// One level's row of the heading table.
struct HeadingTableRow {
    int lvl = 0;
    bool show = true;
    std::vector<std::string> widgets;       // fourteen, in column order
    std::map<std::string, tk::Var*> vars;   // "font", "size", "bold", ... by row key
};

// What the dialog hands back to the window. Unset members take the
// defaults named.
struct QuestionnaireHooks {
    MessageBoxes* boxes = nullptr;        // the toolkit's message boxes
    std::function<void()> remember;       // App::_remember_manual
    std::function<void()> input_changed;  // App::_on_input_changed
};

// The state of one open dialog; it lives as long as the dialog's window.
class QuestionnaireDialog : public std::enable_shared_from_this<QuestionnaireDialog> {
public:
    QuestionnaireDialog(App& app, QuestionnaireHooks hooks);
    ~QuestionnaireDialog();
    QuestionnaireDialog(const QuestionnaireDialog&) = delete;
    QuestionnaireDialog& operator=(const QuestionnaireDialog&) = delete;

    // Builds and shows the dialog (the window ties this state to it).
    void build();

    // The collapsible section: (content frame, outer frame).
    std::pair<std::string, std::string> _collapsible_section(const std::string& parent, const std::string& title,
                                                             bool opened = true, int pad = 0,
                                                             std::function<void()> on_toggle = {});
    // One schema field in `cell`: label, control, help line; registers it.
    void _q_field(const std::string& cell, const engine::QuestionnaireField& field);
    // A grey `text` over the empty `entry` (a default the form does not
    // set), hidden while the entry has focus or holds text.
    void _placeholder(const std::string& hint, const std::string& entry, tk::Var& var,
                      const std::string& text);
    // The per-level heading table under the heading section's fields.
    void _q_heading_table(const std::string& parent, tk::Var* lvl_var);
    void _sync_rows();

    void _note_touch(const std::string& key);
    std::optional<std::string> _ref_style_value();
    void _on_style_change();
    void _apply_spec_defaults(const std::string& style_key);
    void _show_prefill_hint(const std::string& style_key);
    void _save();

    App& app;
    tk::Interp& tk;
    QuestionnaireHooks hooks;
    int q_width = 840;
    std::unique_ptr<ModalShell> win;
    std::string body;
    Map saved;
    std::string one_txt, two_txt, none_txt;
    tk::Var* col_var = nullptr;
    std::map<std::string, QField> vars_;
    std::optional<HeadingOpts> hf_opts;
    std::optional<std::vector<HeadingTableRow>> heading_rows;
    tk::Var* lvl_var = nullptr;
    std::string heading_table;  // the table's frame
    std::string first_wrap;
    std::vector<std::string> sections;  // outer frames, in order
    bool prefilling = false;
    std::set<std::string> touched;
    std::string prefill_lbl;

private:
    void widen_for_table(int screen_w);
    tk::Var& new_var(const std::string& initial = {});
    std::vector<std::unique_ptr<tk::Var>> owned_vars_;
    TkMessageBoxes tk_boxes_;
};

// Opens a new, independent questionnaire dialog over the main window and
// returns at once. The input panel's questionnaire button calls it.
std::shared_ptr<QuestionnaireDialog> open_questionnaire_dialog(App& app, QuestionnaireHooks hooks = {});

}  // namespace mq::ui
