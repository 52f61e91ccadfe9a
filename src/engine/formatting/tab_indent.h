// A first line indented by typed white space, as Word draws it.
//
// A paragraph whose text begins with white space (before any visible
// character, at any depth of runs, hyperlinks, insertions and fields)
// draws its first line where that white space ends: from the written
// first-line indent, each space advances by its width (a quarter of the
// size, half of it in an East Asian font, a whole one for an ideographic
// space) and each tab to the next tab stop past it (the paragraph's own
// and its styles' stops, the left indent under a hanging first line, then
// every multiple of the document's default tab stop,
// w:settings/w:defaultTabStop, half an inch when none is written). White
// space counts as a typed indent when it holds a tab or two spaces or
// more; a stray space before the first word does not.
#pragma once

#include <optional>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::formatting {

// The default tab stop of the document; half an inch when none is written
// or it cannot be read.
docx::Emu default_tab_stop(const docx::Document& doc);

// The same, read from the package of the paragraph's part.
docx::Emu default_tab_stop(const docx::Paragraph& para);

// The paragraph's text begins with a tab. Never fails.
bool begins_with_tab(const docx::Paragraph& para);

// The paragraph lays its text out with tabs: a tab stands between two
// visible characters, as in the rows of a typed table or log. A first-line
// indent would shift what those tabs align to. Never fails.
bool lays_out_with_tabs(const docx::Paragraph& para);

// Stores both answers above for the paragraph as it stands, found by a walk
// that read its runs for other answers.
void remember_tab_layout(const docx::Paragraph& para, bool begins, bool lays_out);

// The positions of the tab stops the paragraph sets, its styles' (base
// styles first) and then its own, cleared ones taken out; ascending.
// Never fails: what cannot be read counts as no stop.
std::vector<docx::Emu> tab_stop_positions(const docx::Paragraph& para);

// Where a tab typed at `start` of the paragraph's first line takes the
// text: the first of its stops past `start`, else the next stop of the
// default grid `default_stop` apart.
docx::Emu leading_tab_reach(const docx::Paragraph& para, docx::Emu start, docx::Emu default_stop);

// The width of the typed spaces that open the paragraph's text; 0 unless
// there are two or more. Never fails.
docx::Emu typed_space_width(const docx::Paragraph& para);

// The paragraph's text begins with a typed indent (the rule above). Never
// fails.
bool begins_with_typed_indent(const docx::Paragraph& para);

// The first-line indent as drawn: `written` (the effective first-line
// indent) advanced past a typed indent by the rule above, with `tab_stop`
// the default tab stop; `written` where the text begins with none.
std::optional<docx::Emu> drawn_first_line_indent(const docx::Paragraph& para, std::optional<docx::Emu> written,
                                                 docx::Emu tab_stop);

}  // namespace mq::engine::formatting
