/*
 * Formats the title and author lines of a title page and leaves one comment that sums up the
 * result. The wanted values are settled first, then the page is located and its lines are sorted
 * into title, author lines and abstract, and only then is anything written. All indices refer to
 * the one paragraph list read after the page is located. A title whose reading is unsure takes
 * neither rule, and the reason for the doubt goes into the comment.
 */
#include "engine/fixer/parts/title_page_format.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/heading_one.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/formatting/effective.h"
#include "engine/specs/lookup.h"
#include "engine/formatting/reading_basis.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer {

namespace {

// Keeps three states apart: unset gives no alignment at all, while false asks for "left".
std::optional<std::string> alignment_of(std::optional<bool> centered) {
    if (!centered) return std::nullopt;
    return std::string(*centered ? "center" : "left");
}

bool shown_centred(const docx::Paragraph& para) {
    return formatting::effective_alignment(para) == docx::Align::Center;
}

// A short line (under SHORT_CENTRED_CHARS) that Word shows centred.
bool keeps_cover_centring(const docx::Paragraph& para) {
    return shown_centred(para) && text::length(text::strip(para.text())) < SHORT_CENTRED_CHARS;
}

}  // namespace

std::vector<int> abstract_paragraphs(const std::vector<docx::Paragraph>& paras) {
    std::vector<int> out;
    try {
        const structure::AbstractSection abs = structure::find_abstract_section(paras);
        if (abs.heading) out.push_back(*abs.heading);
        out.insert(out.end(), abs.body.begin(), abs.body.end());
    } catch (const std::exception&) {
    }
    return out;
}

TitlePageFormatResult apply_title_page_format(docx::Document& doc, const TargetProfile& target,
                                              const specs::StyleSpec* spec, const DocumentProfile* prof) {
    TitlePageFormatResult result;
    // Points into `spec`, and stays null unless the guide has a title-page rule and is the
    // baseline; the steps below then work from the target's values alone.
    const specs::TitlePageFormat* rule =
        spec && spec->title_page && specs::spec_is_baseline(target) ? &*spec->title_page : nullptr;

    std::optional<bool> title_centered = target.title_page_title_centered;
    std::optional<bool> title_bold = target.title_page_title_bold;
    std::optional<bool> author_centered = target.title_page_author_centered;
    const std::optional<double> before = target.title_page_space_before_pt;
    const std::optional<double> after = target.title_page_space_after_pt;
    std::optional<double> size = target.title_page_title_size_pt;
    const std::optional<std::string> font = target.title_page_title_font;
    if (rule) {
        // Fills only what is unset: a target that says false for bold keeps false even when the
        // guide says true. Space before, space after and font have no fallback here.
        if (!title_centered) title_centered = rule->title_centered;
        if (!title_bold) title_bold = rule->title_bold;
        if (!author_centered) author_centered = rule->author_centered;
        if (!size) size = rule->title_size_pt;
    }
    // With nothing asked for, it returns before the search for a title page.
    if (!title_centered && !title_bold && !author_centered && !before && !after && !size && !font) return result;

    const std::optional<structure::TitlePageLocation> located = detect_title_page(doc);
    if (!located) return result;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::optional<structure::TitlePageBlock> block = structure::read_title_page_block(paras, *located);
    if (!block) return result;
    // Turns an index outside the list into nullopt, which lets -1 stand for "no title" below.
    auto at = [&](int i) -> std::optional<docx::Paragraph> {
        if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) return std::nullopt;
        return paras[static_cast<std::size_t>(i)];
    };
    // The title page's own lines other than the title take the author rule;
    // the abstract's lines are the abstract step's, wherever the block
    // reaches. A title read by one guess is left as it is, as one not told:
    // read so now, or on the paper before the fix set its title page apart.
    std::string why(formatting::unsure_reason(block->title_basis));
    // An earlier doubt counts only if both the index and the stripped text still match, so a
    // paragraph that has since moved into that position does not inherit it. On a match the
    // earlier reason replaces the present one.
    if (prof && block->title)
        for (const UnsureReading& u : prof->unsure_readings)
            if (u.part == "title" && u.idx == *block->title &&
                u.text == text::strip(paras[static_cast<std::size_t>(u.idx)].text()))
                why = u.why;
    const bool title_sure = block->title && why.empty();
    const int title_index = title_sure ? *block->title : -1;
    const std::vector<int> abstract = abstract_paragraphs(paras);
    std::vector<int> author_lines;
    // block->title is compared as well as title_index, because title_index is -1 for an unsure
    // title; without that test the line would be formatted as an author line.
    for (int i : block->own)
        if (i != title_index && i != block->title && std::find(abstract.begin(), abstract.end(), i) == abstract.end())
            author_lines.push_back(i);
    const std::optional<docx::Paragraph> title = at(title_index);
    // Where no title is sure, the comment hangs on the line the locator took for the title. This
    // is settled before any write, so no formatting happens without a place for the comment.
    const std::optional<docx::Paragraph> anchor = title ? title : at(located->title);
    if (!anchor) return result;

    specs::HeadingLevelFormat title_rule;
    title_rule.alignment = alignment_of(title_centered);
    title_rule.bold = title_bold;
    title_rule.space_before_pt = before;
    title_rule.space_after_pt = after;
    title_rule.size_pt = size;
    title_rule.font_family = font;
    specs::HeadingLevelFormat author_rule;
    author_rule.alignment = alignment_of(author_centered);
    author_rule.font_family = font;

    const bool title_changed = title && format_heading_one(*title, title_rule);
    bool changed = false;
    for (int i : author_lines) {
        const std::optional<docx::Paragraph> author = at(i);
        if (!author) continue;
        // A guide that sets its author lines flush left (MLA's heading block
        // above the title) leaves a cover's short centred lines under the
        // title centred: the cover's name, school and date.
        if (author_rule.alignment == "left" && i > title_index && keeps_cover_centring(*author)) {
            // Only the alignment is dropped from the copy; the font still applies. With the title
            // at 2 and author lines set left, a short centred line at 4 stays centred and a line
            // at 0 goes left. Without a sure title, title_index is -1 and every author line counts
            // as below it.
            specs::HeadingLevelFormat kept = author_rule;
            kept.alignment.reset();
            // The call stands before the "||" so that it runs for each line; the other way round,
            // the first change would stop all later formatting.
            changed = format_heading_one(*author, kept) || changed;
            continue;
        }
        changed = format_heading_one(*author, author_rule) || changed;
    }
    const bool authors_changed = changed;
    // A page that already has the wanted formatting gets no comment and returns zero counts.
    if (!title_changed && !authors_changed) return result;

    // No title was formatted where it could not be told: the summary claims
    // none. The comment names the parts that were written.
    result.title_formatted = title ? 1 : 0;
    result.comments = 1;
    std::vector<std::string> detail;
    if (title_changed) {
        if (title_centered.value_or(false)) detail.emplace_back("title centered");
        if (title_bold.value_or(false)) detail.emplace_back("title bold");
    }
    if (authors_changed && author_centered.value_or(false)) detail.emplace_back("author/affiliation centered");
    // The default is true here and false in the line above, so an unset value reports neither
    // centred nor flush left.
    if (authors_changed && !author_centered.value_or(true)) detail.emplace_back("author lines flush left");
    if (title_changed) {
        // %g drops trailing zeros: 12.0 reads "12 pt" and 13.5 reads "13.5 pt".
        if (before) detail.push_back(py_format("title space before %g pt", *before));
        if (after) detail.push_back(py_format("title space after %g pt", *after));
        if (size) detail.push_back(py_format("title %g pt", *size));
        if (font) detail.push_back("title font " + *font);
    } else if (!title && block->title) {
        // Reached when a title was read but is unsure; the next branch is for a block without a
        // title. A sure title that needed no change adds nothing to the list.
        detail.push_back("the first line left as it is, since it may not be the title: " + why);
    } else if (!title) {
        detail.emplace_back(
            "no line formatted as the title, since the first line reads as a name and it could not be told "
            "which line is the title");
    }
    comments::add_comment(doc, *anchor,
                          "Title page formatted per " + spec_label(spec) + ": " +
                              (detail.empty() ? std::string("no change") : text::join(detail, "; ")) + ".");
    return result;
}

}  // namespace mq::engine::fixer
