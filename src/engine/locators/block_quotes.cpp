/*
 * Walks the body indices once with a cursor and puts each paragraph through three tests in order:
 * quote style, long prose set in on its own, then a run of short set-in lines below an introducing
 * line. The first test that holds takes the paragraph or the whole run and moves the cursor past
 * it, so the result keeps the order of `body`. Neighbours are looked up in `paras`, not `body`, so
 * a paragraph the caller left out still counts as one.
 */
#include "engine/locators/block_quotes.h"

#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/quote_style.h"
#include "engine/formatting/tab_indent.h"
#include "engine/locators/captions.h"

namespace mq::engine::locators {

namespace {

// An indent that is not set counts as zero, so it never reaches the minimum by itself.
double inches(std::optional<docx::Emu> v) {
    return v ? static_cast<double>(*v) / static_cast<double>(docx::EMU_PER_INCH) : 0.0;
}

// `is_heading(i)` tells whether paragraph i, `para`, is a heading.
bool excluded(const docx::Paragraph& para, std::size_t i, const std::function<bool(std::size_t)>& is_heading) {
    return formatting::draws_list_label(para) || is_heading(i) || is_caption_paragraph(para);
}

// Set in by its own left indent, its first line no further in.
bool prose_set_in(const docx::Paragraph& para) {
    if (inches(formatting::effective_left_indent(para)) < BLOCK_QUOTE_MIN_INDENT_IN) return false;
    // A hanging first line is negative and passes.
    return inches(formatting::effective_first_line_indent(para)) <= 0.0;
}

// Its first line drawn set in by 0.4 inch or more, by an indent or a typed
// tab or spaces.
bool line_set_in(const docx::Paragraph& para, docx::Emu tab_stop) {
    const double left = inches(formatting::effective_left_indent(para));
    const double first =
        inches(formatting::drawn_first_line_indent(para, formatting::effective_first_line_indent(para), tab_stop));
    // The sum is where the first line starts: a left indent of 0.5 with a hanging 0.5 gives 0 and
    // fails, while no indent and a first line drawn 0.5 in passes.
    return left + first >= BLOCK_QUOTE_MIN_INDENT_IN;
}

std::size_t word_count(const std::string& t) { return text::split(t).size(); }

bool introduces(const std::string& trimmed) {
    return !trimmed.empty() && (trimmed.back() == ':' || trimmed.back() == ',');
}

}  // namespace

std::vector<int> block_quote_lines(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body,
                                   docx::Emu tab_stop, const std::function<const std::string&(std::size_t)>& trimmed,
                                   const std::function<bool(std::size_t)>& is_heading) {
    std::vector<int> out;
    static const std::string unreadable;
    auto text_at = [&](std::size_t i) -> const std::string& {
        try {
            // A text that throws reads as empty, so the searches for neighbours below step over
            // that paragraph instead of giving up on the current one.
            return trimmed(i);
        } catch (const std::exception&) {
            return unreadable;
        }
    };
    std::size_t k = 0;
    while (k < body.size()) {
        const auto i = static_cast<std::size_t>(body[k]);
        if (i >= paras.size()) {
            ++k;
            continue;
        }
        try {
            const docx::Paragraph& para = paras[i];
            if (text_at(i).empty() || excluded(para, i, is_heading)) {
                ++k;
                continue;
            }
            if (formatting::in_quote_style(para)) {
                out.push_back(static_cast<int>(i));
                ++k;
                continue;
            }
            // Prose quoted at length, set in between paragraphs of text that
            // are not.
            if (prose_set_in(para) && word_count(text_at(i)) >= PROSE_QUOTE_MIN_WORDS) {
                auto neighbour_set_in = [&](std::ptrdiff_t step) {
                    // The index is signed so that stepping back from 0 gives -1 and ends the loop.
                    for (auto j = static_cast<std::ptrdiff_t>(i) + step;
                         j >= 0 && j < static_cast<std::ptrdiff_t>(paras.size()); j += step) {
                        const auto at = static_cast<std::size_t>(j);
                        if (text_at(at).empty()) continue;
                        return !is_heading(at) && prose_set_in(paras[at]);
                    }
                    // With no text on this side nothing is set in there, so a quotation can open
                    // or close the document.
                    return false;
                };
                if (!neighbour_set_in(-1) && !neighbour_set_in(1)) {
                    out.push_back(static_cast<int>(i));
                    ++k;
                    continue;
                }
            }
            // A run of short set-in lines under the sentence that introduces it.
            std::size_t end = k;
            while (end < body.size()) {
                const auto j = static_cast<std::size_t>(body[end]);
                // The run must be unbroken in `paras` too: with body 5, 6, 8 it stops after 6.
                if (j >= paras.size() || (end > k && j != static_cast<std::size_t>(body[end - 1]) + 1)) break;
                const std::string& t = text_at(j);
                if (t.empty() || text::length(t) > VERSE_LINE_MAX_CHARS || excluded(paras[j], j, is_heading) ||
                    !line_set_in(paras[j], tab_stop))
                    break;
                ++end;
            }
            // Ends one past the nearest paragraph with text: for i = 7 with 6 empty and 5 not,
            // `above` is 6 and paragraph 5 is the one tested.
            std::size_t above = i;
            while (above > 0 && text_at(above - 1).empty()) --above;
            if (end - k >= 2 && above > 0 && introduces(text_at(above - 1))) {
                for (std::size_t m = k; m < end; ++m) out.push_back(body[m]);
                k = end;
                continue;
            }
        } catch (const std::exception&) {
        }
        // A paragraph that throws and a run that is refused both advance by one, so the run's
        // later lines are each tried as a start of their own.
        ++k;
    }
    return out;
}

}  // namespace mq::engine::locators
