// A first line indented by a leading tab, as Word draws it.
//
// A paragraph whose text begins with a tab (before any visible character,
// at any depth of runs, hyperlinks, insertions and fields) draws its first
// line from the first tab stop: the document's default tab stop
// (w:settings/w:defaultTabStop, half an inch when none is written). Only
// a paragraph that writes no positive first-line indent of its own takes
// the tab's width; one that does already starts further in.
#pragma once

#include <optional>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::formatting {

// The default tab stop of the document; half an inch when none is written
// or it cannot be read.
docx::Emu default_tab_stop(const docx::Document& doc);

// The paragraph's text begins with a tab. Never fails.
bool begins_with_tab(const docx::Paragraph& para);

// The paragraph lays its text out with tabs: a tab stands between two
// visible characters, as in the rows of a typed table or log. A first-line
// indent would shift what those tabs align to. Never fails.
bool lays_out_with_tabs(const docx::Paragraph& para);

// Stores both answers above for the paragraph as it stands, found by a walk
// that read its runs for other answers.
void remember_tab_layout(const docx::Paragraph& para, bool begins, bool lays_out);

// The first-line indent as drawn: `written` (the effective first-line
// indent), or `tab_stop` when the paragraph begins with a tab and `written`
// is absent or not positive.
std::optional<docx::Emu> drawn_first_line_indent(const docx::Paragraph& para, std::optional<docx::Emu> written,
                                                 docx::Emu tab_stop);

}  // namespace mq::engine::formatting
