// A first line indented by what its author typed before the text, as Word
// draws it.
//
// A paragraph whose text begins with a tab (before any visible character,
// at any depth of runs, hyperlinks, insertions and fields) draws its first
// line from the first tab stop past the line's start: the paragraph's own
// stops and those of its styles, else the next stop of the document's
// default grid (w:settings/w:defaultTabStop, half an inch when none is
// written). Only a paragraph that writes no positive first-line indent of
// its own takes the tab's width; one that does already starts further in.
//
// A paragraph whose text begins with two or more typed spaces (plain,
// no-break, en, em or ideographic) draws its first line in by their width
// on top of its first-line indent: a quarter of the text's size for a
// space, half for an en space, the whole size for an em or ideographic
// one.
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

// The first-line indent as drawn: `written` (the effective first-line
// indent), or where the paragraph's leading tab takes the text when the
// paragraph begins with one and `written` is absent or not positive, or
// `written` (none counting as 0) and the width of its leading typed
// spaces. `tab_stop` is the document's default tab stop.
std::optional<docx::Emu> drawn_first_line_indent(const docx::Paragraph& para, std::optional<docx::Emu> written,
                                                 docx::Emu tab_stop);

}  // namespace mq::engine::formatting
