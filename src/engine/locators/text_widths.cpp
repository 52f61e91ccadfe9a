#include "engine/locators/text_widths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::locators::detail {

namespace {

// Advance widths in thousandths of an em: the printable ASCII characters
// (space to tilde), then the no-break space, en and em dash, the curly
// quotes and the ellipsis.
struct Widths {
    std::array<short, 95> ascii;
    std::array<short, 8> extra;
    short other;  // any other character: the face's average lower-case letter
};

constexpr char32_t EXTRA_CHARS[8] = {0xA0, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026};

constexpr Widths TIMES{
    {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
     500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
     556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
     722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
     278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541},
    {250, 500, 1000, 333, 333, 444, 444, 1000},
    459};

constexpr Widths ARIAL{
    {278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
     556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
     611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
     667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
     222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584},
    {278, 556, 1000, 222, 222, 333, 333, 1000},
    490};

constexpr Widths CALIBRI{
    {226, 326, 401, 498, 507, 715, 682, 221, 303, 303, 498, 498, 250, 306, 252, 386, 507, 507, 507,
     507, 507, 507, 507, 507, 507, 507, 268, 268, 498, 498, 498, 463, 894, 579, 544, 533, 615, 488,
     459, 631, 623, 252, 319, 520, 420, 855, 646, 662, 517, 673, 543, 459, 487, 642, 567, 890, 519,
     487, 468, 307, 386, 307, 498, 498, 291, 479, 525, 423, 525, 498, 305, 471, 525, 229, 239, 455,
     229, 799, 525, 527, 525, 525, 349, 391, 335, 525, 452, 715, 433, 453, 395, 314, 460, 314, 498},
    {226, 498, 905, 250, 250, 418, 418, 690},
    456};

constexpr Widths CAMBRIA{
    {220, 286, 393, 619, 506, 890, 687, 237, 382, 382, 427, 554, 205, 329, 206, 490, 517, 362, 472,
     461, 492, 475, 470, 470, 485, 478, 264, 264, 554, 554, 554, 422, 885, 599, 579, 519, 625, 540,
     509, 539, 696, 343, 304, 630, 501, 888, 693, 599, 533, 599, 613, 453, 557, 687, 598, 889, 571,
     557, 507, 350, 490, 350, 554, 371, 151, 470, 520, 421, 520, 441, 313, 459, 554, 277, 255, 525,
     271, 813, 558, 480, 520, 501, 396, 392, 325, 546, 470, 720, 483, 482, 428, 387, 316, 387, 712},
    {220, 500, 1000, 221, 221, 375, 375, 752},
    467};

// Word's default tab stops every half inch.
constexpr double TAB_STOP_PT = 36.0;
// The narrowest line the estimate sets text on.
constexpr double MIN_LINE_PT = 36.0;

// Wide characters of the East Asian scripts. They are drawn in a face of
// their own, whatever the Latin face is, and counted at the running average
// as text in an unknown face is: the page flow of East Asian papers is
// held to that average.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

std::string lower_squeezed(std::string_view name) {
    std::string out;
    for (char ch : name)
        if (ch != ' ') out.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
    return out;
}

// The document's fonts, read once for a package and its style sheet.
const formatting::DocumentFonts& document_fonts(const docx::Paragraph& para) {
    struct Known {
        const void* package = nullptr;
        const void* styles = nullptr;
        docx::TreeVersion version;
        formatting::DocumentFonts fonts;
    };
    thread_local Known known;
    const void* package = para.part() ? &para.part()->package() : nullptr;
    const docx::Element styles = formatting::detail::styles_of(para).root();
    const docx::TreeVersion version = styles.tree_version();
    if (!package || known.package != package || known.styles != styles.node() ||
        !(known.version == version) || version.serial == 0) {
        known = Known{package, styles.node(), version, formatting::DocumentFonts::of(para)};
    }
    return known.fonts;
}

// The face of the paragraph's first run with text.
Face face_of_paragraph(const docx::Paragraph& para) {
    std::optional<docx::Element> first;
    docx::for_each_shown_run(para.element(), [&](const docx::Element& r) {
        if (first) return;
        for (docx::Element c = r.first_child(); c; c = c.next_sibling())
            if (c.is(docx::w("t")) && !text::strip(c.text().value_or("")).empty()) {
                first = r;
                return;
            }
    });
    if (!first) return Face::unknown;
    const docx::Run run(*first, para.part());
    const std::optional<std::string> name = formatting::effective_font_name(para, run, document_fonts(para));
    return name ? face_of(*name) : Face::unknown;
}

double indent_pt(std::optional<docx::Emu> v) { return v ? docx::to_points(*v) : 0.0; }

}  // namespace

Face face_of(std::string_view font_name) {
    const std::string name = lower_squeezed(font_name);
    if (name == "timesnewroman" || name == "times" || name == "liberationserif" || name == "tinos")
        return Face::times;
    if (name == "arial" || name == "helvetica" || name == "liberationsans" || name == "arimo")
        return Face::arial;
    if (name == "calibri" || name == "carlito") return Face::calibri;
    if (name == "cambria" || name == "caladea") return Face::cambria;
    if (name == "couriernew" || name == "courier" || name == "liberationmono" || name == "cousine")
        return Face::courier;
    return Face::unknown;
}

double char_em(Face face, char32_t c) {
    if (wide(c)) return CHAR_WIDTH_EM;
    const Widths* table = nullptr;
    switch (face) {
        case Face::times:
            table = &TIMES;
            break;
        case Face::arial:
            table = &ARIAL;
            break;
        case Face::calibri:
            table = &CALIBRI;
            break;
        case Face::cambria:
            table = &CAMBRIA;
            break;
        case Face::courier:
            return 0.6;
        case Face::unknown:
            return CHAR_WIDTH_EM;
    }
    if (c >= 0x20 && c <= 0x7E) return table->ascii[c - 0x20] / 1000.0;
    for (std::size_t k = 0; k < std::size(EXTRA_CHARS); ++k)
        if (EXTRA_CHARS[k] == c) return table->extra[k] / 1000.0;
    return table->other / 1000.0;
}

namespace {

using AsciiEms = std::array<double, 95>;

AsciiEms ascii_ems(Face face) {
    AsciiEms out{};
    for (char32_t c = 0x20; c <= 0x7E; ++c) out[c - 0x20] = char_em(face, c);
    return out;
}

// The advances char_em gives the printable ASCII characters of `face`, read
// from a table while a text is walked.
const AsciiEms& ascii_ems_of(Face face) {
    static const std::array<AsciiEms, 6> known{ascii_ems(Face::unknown), ascii_ems(Face::times),
                                               ascii_ems(Face::arial),   ascii_ems(Face::calibri),
                                               ascii_ems(Face::cambria), ascii_ems(Face::courier)};
    return known[static_cast<std::size_t>(face)];
}

}  // namespace

double text_lines(std::string_view text, Face face, double size, double first, double rest) {
    first = std::max(MIN_LINE_PT, first);
    rest = std::max(MIN_LINE_PT, rest);
    if (face == Face::unknown)
        return std::max(1.0,
                        std::ceil(static_cast<double>(text::length(text)) * size * CHAR_WIDTH_EM / first));
    double lines = 1.0;
    double line = first;  // the width of the line being set
    double x = 0.0;       // where its text ends
    double word = 0.0;    // the word being read, not yet set
    const auto new_line = [&] {
        lines += 1.0;
        line = rest;
    };
    // Sets the word read so far where it fits: on this line, else on the
    // next, parted over lines where it is wider than a line.
    const auto set_word = [&] {
        if (word <= 0.0) return;
        if (x > 0.0 && x + word > line) {
            new_line();
            x = 0.0;
        }
        while (word > line) {
            word -= line;
            new_line();
        }
        x += word;
        word = 0.0;
    };
    const AsciiEms& ems = ascii_ems_of(face);
    const double space = char_em(face, U' ') * size;
    for (std::size_t pos = 0; pos < text.size();) {
        // A printable ASCII letter goes on the word being read at once.
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte > 0x20 && byte <= 0x7E) {
            word += ems[byte - 0x20] * size;
            ++pos;
            continue;
        }
        const char32_t c = text::decode_next(text, pos);
        if (c == U' ') {
            set_word();
            x += space;  // a space at a line's end hangs past it
        } else if (c == U'\t') {
            set_word();
            x = (std::floor(x / TAB_STOP_PT) + 1.0) * TAB_STOP_PT;
            if (x > line) {
                new_line();
                x = 0.0;
            }
        } else if (c == U'\n' || c == U'\r') {
            set_word();
            new_line();
            x = 0.0;
        } else if (wide(c)) {
            // East Asian text breaks between any two characters.
            set_word();
            word = char_em(face, c) * size;
            set_word();
        } else {
            word += char_em(face, c) * size;
        }
    }
    set_word();
    return lines;
}

namespace {

// How a paragraph sets its lines: its face, and how much its indents take
// from the text width on its first line and on the others.
struct LineSetting {
    Face face = Face::unknown;
    double first_off = 0.0;
    double rest_off = 0.0;
};

LineSetting line_setting(const docx::Paragraph& para) {
    LineSetting out;
    out.face = face_of_paragraph(para);
    if (out.face == Face::unknown) return out;
    const double left = indent_pt(formatting::effective_left_indent(para));
    const double right = indent_pt(formatting::effective_right_indent(para));
    out.rest_off = left + right;
    out.first_off = out.rest_off + indent_pt(formatting::effective_first_line_indent(para));
    return out;
}

// The setting of each paragraph, read once while its tree and the style
// sheet stay as they are.
LineSetting remembered_setting(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<LineSetting> memo;
    const docx::Element styles = formatting::detail::styles_of(para).root();
    const docx::Element el = para.element();
    return docx::recall_or_compute(
        memo, docx::MemoKey{el.node(), el.tree_version(), styles.node(), styles.tree_version()},
        [&] { return line_setting(para); });
}

}  // namespace

double paragraph_lines(const docx::Paragraph& para, std::string_view text, double size, double width) {
    try {
        const LineSetting set = remembered_setting(para);
        return text_lines(text, set.face, size, width - set.first_off, width - set.rest_off);
    } catch (const std::exception&) {
        return text_lines(text, Face::unknown, size, width, width);
    }
}

double line_width_pt(const docx::Paragraph& para, std::string_view text, double size) {
    Face face = Face::unknown;
    try {
        face = remembered_setting(para).face;
    } catch (const std::exception&) {
    }
    double width = 0.0;
    for (std::size_t pos = 0; pos < text.size();) width += char_em(face, text::decode_next(text, pos)) * size;
    return width;
}

}  // namespace mq::engine::locators::detail
