/*
 * Settles bold or italic by passing from the runs' direct formatting to their character styles and
 * then to the paragraph's style chain, stopping at the first step with an answer. A stored false
 * is an answer too; only an empty optional passes the question on. The whole-text reading starts
 * from the group's answer and then asks again run by run. Nothing is kept between calls.
 */
#include "engine/formatting/bold_italic.h"

#include <exception>

#include "docx/values.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

docx::QName element_of(OnOffProp prop) { return docx::w(prop == OnOffProp::Bold ? "b" : "i"); }

// The owner's own w:b / w:i with the strict reading; unreadable counts as unset.
std::optional<bool> own_value(const docx::FontView& font, OnOffProp prop) {
    try {
        return prop == OnOffProp::Bold ? font.bold() : font.italic();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The first run whose character style, or a base of it (w:basedOn), writes
// the element decides, read leniently.
std::optional<bool> from_character_styles(const std::vector<docx::Run>& runs, const docx::Paragraph& para,
                                          OnOffProp prop) {
    if (!para.in_main_part()) return std::nullopt;
    for (const docx::Run& run : runs) {
        for (const docx::Style& style : detail::character_style_chain(run, para)) {
            docx::Element el = style.rpr().child(element_of(prop));
            if (el) return docx::read_on_off_lenient(el);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> run_bool_with_style(const std::vector<docx::Run>& runs, const docx::Paragraph& para,
                                        OnOffProp prop) {
    if (runs.empty()) return std::nullopt;
    bool all_false = true;
    for (const docx::Run& run : runs) {
        auto v = own_value(run.font(), prop);
        if (v == true) return true;
        // An unset run counts against "all off" as well: runs read as {false, unset} leave the
        // answer to the styles, which may still give true.
        if (v != false) all_false = false;
    }
    if (all_false) return false;

    try {
        if (auto v = from_character_styles(runs, para, prop)) return v;
    } catch (const std::exception&) {
        // The character-style step is abandoned; the paragraph style decides.
    }

    return style_chain_bool(para, prop);
}

std::optional<bool> run_bool_throughout(const std::vector<docx::Run>& runs, const docx::Paragraph& para,
                                        OnOffProp prop) {
    const std::optional<bool> group = run_bool_with_style(runs, para, prop);
    // A group reads true as soon as one run is on, so only that answer needs the check of each
    // run; false and nullopt pass through. With runs {true, unset} and silent styles, the second
    // run alone gives nullopt, so the result is false.
    if (group != true) return group;
    for (const docx::Run& run : runs)
        if (run_bool_with_style({run}, para, prop) != true) return false;
    return true;
}

std::optional<bool> style_chain_bool(const docx::Paragraph& para, OnOffProp prop) {
    std::vector<docx::Style> chain;
    try {
        chain = detail::style_chain(para);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const docx::Style& style : chain)
        if (auto v = own_value(style.font(), prop)) return v;
    return std::nullopt;
}

}  // namespace mq::engine::formatting
