// The input rows: what each shows for the chosen inputs, the file pickers,
// dropped files, clearing an input with its "✕", and the one entry every
// input change goes through.
#include <filesystem>

#include "core/fs.h"
#include "engine/questionnaire/ai_file.h"
#include "ui/workflow/failure_text.h"
#include "ui/panels/panel_util.h"

namespace mq::ui {

using panel::manager_of;
using panel::pad;
using panel::s;

namespace {

constexpr std::string_view kTemplatePrefix = "●   ";

const std::vector<FileType> kWordTypes{{"Word", "*.docx"}, {"All files", "*.*"}};
const std::vector<FileType> kAiTypes{{"YAML", "*.yaml *.yml"}, {"JSON", "*.json"}, {"All files", "*.*"}};

// Folds ASCII letters only. The bytes of longer UTF-8 characters lie outside A to Z and pass
// through unchanged, whatever the locale.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool ends_with_docx(const std::string& path) {
    const std::string l = lower(path);
    // The length test comes first because size() - 5 would wrap around for shorter paths.
    // "Thesis.DOCX" passes, "a.doc" does not.
    return l.size() >= 5 && l.compare(l.size() - 5, 5, ".docx") == 0;
}

// Answers counted as the questionnaire row shows them: each heading level
// in place of the one "heading_formats" key.
std::size_t answer_count(const Map& data) {
    std::size_t n = data.size();
    if (const Value* hf = data.find("heading_formats")) {
        std::size_t levels = 0;
        if (const Map* m = hf->as_map()) levels = m->size();
        else if (const List* l = hf->as_list()) levels = l->size();
        // The key itself is already in n, hence the minus one: 6 keys with 3 heading levels give 6
        // + 3 - 1 = 8. An empty or differently typed value still counts as one answer.
        if (levels > 0) n += levels - 1;
    }
    return n;
}

}  // namespace

// Rewrites the rows from the input variables and then settles what depends on them: old results,
// the phase, the clear marks and the stamps for _watch_inputs. _sync_ui comes last so that it sees
// all of this done.
void App::_refresh_rows() {
    auto set = [&](const std::string& w, const std::string& text, std::string_view fg) {
        root.call({w, "configure", "-text", text, "-fg", s(fg)});
    };
    auto sel = [&](const std::string& lbl, const std::string& value, std::string_view none_key) {
        if (!value.empty()) {
            // The whole name is kept in _full_text and only the colour is set here;
            // _fit_field_label is left to put the text on the label.
            _full_text[lbl] = std::string(kTemplatePrefix) + basename(value);
            root.call({lbl, "configure", "-fg", s(PRIMARY)});
            _fit_field_label(lbl);
        } else {
            _full_text[lbl] = "";
            set(lbl, tr(none_key), TEXT_3);
        }
    };

    // The extension is tested before existence, so a path of the wrong type is reported as such
    // even when its file is gone.
    const std::string paper = docx_path.get();
    if (!paper.empty() && !ends_with_docx(paper)) {
        set(_paper_name, tr("st_paper_error"), ERROR);
        set(_paper_sub, tr("paper_support"), TEXT_3);
    } else if (!paper.empty() && isfile(paper)) {
        set(_paper_name, cut_middle(basename(paper), 40, 18), PRIMARY);
        std::string size = tr("paper_support");
        std::error_code ec;
        // The stored paths are UTF-8, which u8path states explicitly; a plain path would read them
        // in the native narrow encoding on Windows. If the size cannot be read, the line keeps the
        // supported-types text.
        const auto bytes = std::filesystem::file_size(std::filesystem::u8path(paper), ec);
        if (!ec) size = size_text(bytes);
        set(_paper_sub, size, TEXT_2);
    } else if (!paper.empty()) {
        // Picked, then deleted or moved away: no name and size of a file
        // that is gone.
        set(_paper_name, tr("st_paper_missing"), ERROR);
        set(_paper_sub, tr("paper_support"), TEXT_3);
    } else {
        set(_paper_name, tr("btn_select_doc"), PRIMARY);
        set(_paper_sub, tr("paper_support"), TEXT_3);
    }

    sel(_tpl_name, school_template.get(), "st_tpl_none");

    const std::size_t n = answer_count(questionnaire_data);
    if (n != 0)
        set(_q_name, tr("st_q_set_n", static_cast<long long>(n)), SUCCESS);
    else
        set(_q_name, tr("st_q_none"), TEXT_3);

    const std::string ai = ai_json.get();
    if (!ai.empty())
        set(_ai_name, tr("st_ai_set", cut_middle(basename(ai), 32, 14)), SUCCESS);
    else
        set(_ai_name, tr("st_ai_none"), TEXT_3);
    if (!_ai_error.empty()) {
        // Asked on every refresh, which is cheap as long as the file is unchanged:
        // _ai_file_problem then answers from its last check.
        const std::exception_ptr unusable = _ai_file_problem(ai);
        guarded([&] {
            const bool shown = manager_of(root, _ai_error) == "pack";
            if (unusable) {
                root.call({_ai_error, "configure", "-text", tr("st_ai_unreadable", failure_text(unusable, lang))});
                // -after puts the message right below the file row, whatever else the frame holds.
                // It is packed only when not yet shown, while its text is renewed each time.
                if (!shown) root.call({"pack", _ai_error, "-after", _ai_frame + ".row", "-fill", "x", "-pady", pad(2, 0)});
            } else if (shown) {
                root.call({"pack", "forget", _ai_error});
            }
        });
    }

    // Results belong to one paper. Any other path drops them, and so does an empty one after the
    // paper was cleared.
    if (!_checked_path.empty() && _checked_path != paper) _invalidate_results();
    // Only "idle" and "error" move on to "ready"; a refresh during any other phase leaves that
    // phase alone.
    if (!paper.empty() && isfile(paper) && (_phase == "idle" || _phase == "error")) _phase = "ready";

    _set_clear_visible(_paper_clear, !paper.empty());
    _set_clear_visible(_tpl_clear, !school_template.get().empty());
    _set_clear_visible(_ai_clear, !ai.empty());
    _paint_advanced_state();
    // Records the files as just shown, so the next _watch_inputs tick does not refresh again for a
    // change already on screen.
    _inputs_seen = _input_stamp();
    _sync_ui();
}

// Tries to read the AI file and returns the exception that reading threw, or null when it worked
// or no path is set. The outcome is kept for one path and stamp, so a new size or time leads to a
// new read. The exception is kept, not its text, so the caller can word it in the current
// language.
std::exception_ptr App::_ai_file_problem(const std::string& path) {
    if (path.empty()) return nullptr;
    // Taken before the read: if the file is rewritten meanwhile, the next stamp differs and the
    // file is read again.
    const FileStamp stamp = _file_stamp(path);
    if (_ai_checked && _ai_checked->path == path && _ai_checked->stamp == stamp) return _ai_checked->problem;
    std::exception_ptr problem;
    try {
        (void)engine::target_from_ai(path);
    } catch (...) {
        problem = std::current_exception();
    }
    _ai_checked = AiFileCheck{path, stamp, problem};
    return problem;
}

// Uses the error_code overloads, so a vanished file does not throw from these queries. An empty
// path, a folder or a missing file gives a stamp with just the path filled in.
App::FileStamp App::_file_stamp(const std::string& path) {
    FileStamp stamp;
    stamp.path = path;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::u8path(path);
    if (path.empty() || !std::filesystem::is_regular_file(p, ec)) return stamp;
    stamp.exists = true;
    stamp.size = std::filesystem::file_size(p, ec);
    stamp.time = std::filesystem::last_write_time(p, ec);
    return stamp;
}

std::vector<App::FileStamp> App::_input_stamp() const {
    // _watch_inputs compares stamps by position, so the order of paper, template and AI file must
    // stay fixed.
    return {_file_stamp(docx_path.get()), _file_stamp(school_template.get()), _file_stamp(ai_json.get())};
}

// Each run arms the timer for the next one; returning early on _closing ends the chain.
void App::_watch_inputs() {
    if (_closing) return;
    // A file chosen, then deleted, moved or rewritten outside the window is
    // shown as it now stands, without waiting for the next click; a path
    // the panel changed has refreshed the rows itself.
    const std::vector<FileStamp> now = _input_stamp();
    auto same_paths = [&] {
        if (now.size() != _inputs_seen.size()) return false;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i].path != _inputs_seen[i].path) return false;
        return true;
    };
    // New paths are only noted. A changed file under the same path refreshes the rows, but not
    // while _busy: _inputs_seen then stays old, so the first tick after the work still finds the
    // difference.
    if (!same_paths())
        _inputs_seen = now;
    else if (!_busy && now != _inputs_seen)
        guarded([&] { _refresh_rows(); });
    guarded([&] { _watch_timer = root.after(INPUT_WATCH_MS, [this] { _watch_inputs(); }); });
}

void App::_set_clear_visible(const std::string& btn, bool show) {
    if (btn.empty()) return;
    // The paper's mark is managed by place, the others by pack. Placing it again with the same
    // options changes nothing, so it needs no test of its present state.
    if (btn == _paper_clear) {
        if (show)
            root.call({"place", btn, "-relx", 1.0, "-rely", 0.0, "-x", -10, "-y", 8, "-anchor", "ne"});
        else
            root.call({"place", "forget", btn});
        return;
    }
    const auto chev = _chevron.find(btn);
    const bool packed = manager_of(root, btn) == "pack";
    if (show && !packed) {
        std::vector<tk::Obj> words{"pack", btn, "-side", "right", "-padx", btn == _ai_clear ? pad(0, 6) : pad(4, 0)};
        // With -side right, whatever comes earlier in the packing order sits further right.
        // -before puts the mark ahead of its chevron in that order, even when it is shown much
        // later.
        if (chev != _chevron.end()) {
            words.emplace_back("-before");
            words.emplace_back(chev->second);
        }
        root.call(words);
    } else if (!show && packed) {
        root.call({"pack", "forget", btn});
    }
}

// The outcome is cleared first, so the _sync_ui at the end of _refresh_rows already works without
// it.
void App::_on_input_changed() {
    _clear_outcome();
    _refresh_rows();
}

void App::_pick_docx() {
    const std::string path = services.dialogs->open_file(root, tr("row_paper_title"), kWordTypes);
    if (path.empty()) return;
    docx_path.set(path);
    _on_input_changed();
}

void App::_pick_template() {
    const std::string path = services.dialogs->open_file(root, tr("row_template_title"), kWordTypes);
    if (path.empty()) return;
    school_template.set(path);
    _on_input_changed();
}

void App::_pick_ai_config() {
    const std::string path = services.dialogs->open_file(root, tr("btn_ai_import"), kAiTypes);
    if (path.empty()) return;
    ai_json.set(path);
    // The file joins the recent list even when it cannot be read; the refresh that follows shows
    // the error under its row.
    _remember_ai(path);
    _on_input_changed();
}

void App::_on_dropped_files(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // Only the first of several dropped files is taken. Its type is not tested here: _refresh_rows
    // shows an error for anything but a .docx.
    docx_path.set(paths.front());
    _on_input_changed();
}

void App::_clear_input(std::string_view which) {
    // Inputs cannot be cleared while work is running. An unknown name returns below without
    // touching outcome or rows.
    if (_busy) return;
    if (which == "paper")
        docx_path.set("");
    else if (which == "template")
        school_template.set("");
    else if (which == "ai")
        ai_json.set("");
    else
        return;
    _clear_outcome();
    _refresh_rows();
}

}  // namespace mq::ui
