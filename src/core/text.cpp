/*
 * Works on UTF-8 text by code point, with results close to those of Python's str methods:
 * counting, slicing, stripping, splitting, case, character classes and quoting. The walks over
 * text go through one strict decoder, reached mostly by decode_next, which turns each byte it
 * can't use into U+FFFD and moves on by that byte alone. Counts, offsets and cuts therefore agree
 * with each other even on malformed input. ASCII runs take shortcuts that read eight or thirty-two
 * bytes at once and must give the same answer as the slow path. ICU supplies character properties
 * and the non-ASCII case mappings. No state is kept between calls, and texts are returned as new
 * strings.
 */
#include "core/text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "core/errors.h"

namespace mq::text {
namespace {

// Stands in for a byte that can't be decoded, and for a value that append_utf8 can't encode. A
// text may also hold a real U+FFFD, so code that must tell the two apart looks at ok or at the
// number of bytes consumed.
constexpr char32_t kReplacement = 0xFFFD;

bool is_cont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the sequence at pos; ok is false (and one byte consumed) when the
// bytes there are not a well-formed sequence.
char32_t decode(std::string_view s, std::size_t& pos, bool& ok) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    const unsigned char b0 = p[pos];
    ok = true;
    // The caller guarantees pos < s.size(); the lead byte is read without a check.
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t len = 0;
    // The second byte alone decides whether a sequence is overlong, a surrogate or above U+10FFFF,
    // so narrowing its range for four lead bytes is enough; later bytes need only be continuation
    // bytes.
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    char32_t cp = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they fall
    // through to the malformed case, as a stray continuation byte does.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        // E0 80 80 would be an overlong U+0000; with lo at 0xA0 the smallest three-byte value is
        // E0 A0 80, which is U+0800.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        // The same idea for four bytes: F0 90 starts at U+10000, and F4 8F ends at U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ok = false;
        ++pos;
        return kReplacement;
    }
    // The length test comes first, so a sequence cut off at the end of the text is rejected before
    // p[pos + 1] is read.
    if (pos + len > n || p[pos + 1] < lo || p[pos + 1] > hi) {
        ok = false;
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < len; ++i) {
        if (!is_cont(p[pos + i])) {
            ok = false;
            // Only the lead byte is consumed, not the good bytes after it. E2 82 41 gives U+FFFD
            // for E2, U+FFFD for 82 and then "A", so a following character is never swallowed.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (p[pos + i] & 0x3F);
    }
    pos += len;
    return cp;
}

// A linear search, meant for the short sets of characters handed to the strip functions.
bool in_set(char32_t cp, const std::u32string& set) { return set.find(cp) != std::u32string::npos; }

// s without leading (lead) and trailing (trail) code points for which
// drop() holds, decoded from the start.
template <class Pred>
std::string strip_forward(std::string_view s, bool lead, bool trail, Pred drop) {
    std::size_t pos = 0;
    std::size_t begin = 0;  // first kept code point
    std::size_t end = 0;    // just past the last kept code point
    bool found = false;
    while (pos < s.size()) {
        // The start of the code point has to be saved before decode_next moves pos, since it
        // becomes begin when this is the first one kept.
        const std::size_t here = pos;
        if (drop(decode_next(s, pos))) continue;
        if (!found) begin = here;
        found = true;
        end = pos;
    }
    // A text made up only of dropped code points gives "" whichever end was asked for.
    if (!found) return {};
    if (!lead) begin = 0;
    if (!trail) end = s.size();
    return std::string(s.substr(begin, end - begin));
}

// The same, decoding only the two ends. Backward, the last code point is a
// well-formed sequence from the nearest lead byte at most three continuation
// bytes before its end: a decoding from the start (which consumes one byte
// per ill-formed one) stops at that lead byte too. When the sequence there
// is not well formed up to the end, that decoding ends in a replacement;
// should that be one to drop, the whole text is decoded from the start.
template <class Pred>
std::string strip_by(std::string_view s, bool lead, bool trail, Pred drop) {
    std::size_t begin = 0;
    if (lead) {
        while (begin < s.size()) {
            // Decoding moves a copy of the position, so begin stays in front of the first code
            // point that is kept.
            std::size_t next = begin;
            if (!drop(decode_next(s, next))) break;
            begin = next;
        }
    }
    std::size_t end = s.size();
    if (trail) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        // begin is the lower limit here and in the step back, so the backward walk never enters
        // what the front loop has dropped.
        while (end > begin) {
            std::size_t at = end - 1;
            while (at > begin && end - at < 4 && is_cont(p[at])) --at;
            std::size_t pos = at;
            bool ok = false;
            const char32_t cp = decode(s, pos, ok);
            // For "A" followed by a stray 0x80 the walk steps back to "A", which decodes well but
            // ends one byte short of end. The last character is then the stray byte, that is
            // U+FFFD, and not "A".
            if (!ok || pos != end) {
                if (drop(kReplacement)) return strip_forward(s, lead, trail, drop);
                // U+FFFD is to be kept, so the text ends here and the exact extent of the
                // malformed part doesn't matter.
                break;
            }
            if (!drop(cp)) break;
            end = at;
        }
    }
    if (begin >= end) return {};
    return std::string(s.substr(begin, end - begin));
}

// The top bit of each byte in a word; a word that has none of them set is eight ASCII characters.
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// The eight bytes at `p`, in one load.
std::uint64_t word_at(const char* p) {
    // memcpy allows any alignment and breaks no aliasing rule, which a cast to a uint64_t pointer
    // would. The caller makes sure that eight bytes are there.
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

bool is_ascii_only(std::string_view s) {
    // Thirty-two bytes at a time, then eight: every text test starts here,
    // over whole paragraphs.
    const char* p = s.data();
    std::size_t i = 0;
    for (; i + 32 <= s.size(); i += 32)
        if ((word_at(p + i) | word_at(p + i + 8) | word_at(p + i + 16) | word_at(p + i + 24)) & HIGH_BITS)
            return false;
    for (; i + 8 <= s.size(); i += 8)
        if (word_at(p + i) & HIGH_BITS) return false;
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

std::string from_unicode(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// True when pred holds for each code point. An empty text gives false, as Python's isdigit and its
// relatives do, so callers need no separate test for "".
template <class Pred>
bool all_of_text(std::string_view s, Pred pred) {
    if (s.empty()) return false;
    std::size_t pos = 0;
    while (pos < s.size())
        if (!pred(decode_next(s, pos))) return false;
    return true;
}

// Titlecase letters such as U+01C5 are neither upper nor lower case; the text forms of isupper and
// islower reject them through this test.
bool is_titlecase(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_TITLECASE_LETTER; }

// The line boundaries of Python's str.splitlines, which are more than "\n" and "\r". The pair
// "\r\n" is joined by splitlines itself.
bool is_line_break(char32_t cp) {
    switch (cp) {
        case '\n': case '\r': case 0x0B: case 0x0C: case 0x1C: case 0x1D: case 0x1E:
        case 0x85: case 0x2028: case 0x2029:
            return true;
        default:
            return false;
    }
}

// Writes exactly digits lower-case hex digits, highest first and padded with zeros: 0x200B with 4
// digits gives "200b". Higher bits are dropped, so the caller picks a width that fits cp.
void append_hex(std::string& out, char32_t cp, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) out += kHex[(cp >> (4 * i)) & 0xF];
}

bool printable(char32_t cp) {
    // The plain space belongs to the space separators rejected below, so it has to be let through
    // first.
    if (cp == ' ') return true;
    switch (u_charType(static_cast<UChar32>(cp))) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SPACE_SEPARATOR:
            return false;
        default:
            return true;
    }
}

template <class Parts>
std::string join_parts(const Parts& parts, std::string_view sep) {
    std::string out;
    bool first = true;
    for (const auto& p : parts) {
        // A flag and not out.empty() decides on the separator, because the first part may be
        // empty: "" and "a" joined by "," give ",a".
        if (!first) out += sep;
        out += p;
        first = false;
    }
    return out;
}

}  // namespace

// ---- UTF-8 ----------------------------------------------------------------------

bool is_valid_utf8(std::string_view s) {
    std::size_t pos = 0;
    bool ok = true;
    while (pos < s.size()) {
        decode(s, pos, ok);
        // The test is on ok and not on the code point, so a properly encoded U+FFFD in the text
        // counts as valid. An empty text is valid too.
        if (!ok) return false;
    }
    return true;
}

// Reads one code point and moves pos past it. pos must be below s.size(). It moves by at least one
// byte, so loops that run until the end of the text do finish.
char32_t decode_next(std::string_view s, std::size_t& pos) {
    // Most code points the readings step over are ASCII.
    if (const auto b = static_cast<unsigned char>(s[pos]); b < 0x80) {
        ++pos;
        return b;
    }
    // ok is dropped on purpose: readers of text take U+FFFD for a bad byte and go on.
    bool ok;
    return decode(s, pos, ok);
}

void append_utf8(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no UTF-8 form; replacing them first keeps what is
    // appended well formed.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC goes this way: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string to_utf8(char32_t cp) {
    std::string out;
    append_utf8(out, cp);
    return out;
}

std::string to_utf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) append_utf8(out, cp);
    return out;
}

std::u32string to_u32(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so this is enough room and the loop never
    // reallocates.
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) out += decode_next(s, pos);
    return out;
}

// ---- Counting, cutting and slicing ------------------------------------------------

std::size_t length(std::string_view s) {
    // ASCII is counted a byte at a time, eight at a time where it runs on;
    // only the other sequences are decoded (a malformed one counts as one
    // character per byte it takes, as decoding reads it).
    std::size_t count = 0;
    std::size_t pos = 0;
    const char* p = s.data();
    while (pos < s.size()) {
        // The blocks start wherever pos stands, not at multiples of 32. After a non-ASCII
        // character the single steps below move on until a whole block or word is ASCII again.
        if (pos + 32 <= s.size() &&
            !((word_at(p + pos) | word_at(p + pos + 8) | word_at(p + pos + 16) | word_at(p + pos + 24)) & HIGH_BITS)) {
            pos += 32;
            count += 32;
            continue;
        }
        if (pos + 8 <= s.size() && !(word_at(p + pos) & HIGH_BITS)) {
            pos += 8;
            count += 8;
            continue;
        }
        if (static_cast<unsigned char>(s[pos]) < 0x80)
            ++pos;
        else
            decode_next(s, pos);
        ++count;
    }
    return count;
}

// Same answer as length(s) > n, but mostly from the byte count. A code point takes one to four
// bytes, so with n = 10 a text of 10 bytes can't be longer and one of 41 bytes must be; only sizes
// between are counted.
bool longer_than(std::string_view s, std::size_t n) {
    if (s.size() <= n) return false;
    if (s.size() > 4 * n) return true;
    return length(s) > n;
}

// The number of code points before byte_pos, which is capped at the end of the text. byte_pos
// should stand on a character boundary: inside a sequence the cut-off bytes count one each, so
// byte 2 of a lone U+20AC gives 2.
std::size_t cp_index(std::string_view s, std::size_t byte_pos) {
    return length(s.substr(0, std::min(byte_pos, s.size())));
}

// The inverse of cp_index. A cp_pos past the end gives s.size(), which lets head and slice pass
// large values.
std::size_t byte_offset(std::string_view s, std::size_t cp_pos) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < cp_pos && pos < s.size(); ++i) decode_next(s, pos);
    return pos;
}

// Python's s[start:stop]. Negative positions count from the end, and those out of range are
// clamped rather than refused. "hello" with 1 and -1 gives b = 1 and e = 4, so "ell".
std::string slice(std::string_view s, std::int64_t start, std::optional<std::int64_t> stop) {
    const auto n = static_cast<std::int64_t>(length(s));
    auto clamp = [n](std::int64_t i) {
        if (i < 0) i += n;
        return std::clamp<std::int64_t>(i, 0, n);
    };
    const std::int64_t b = clamp(start);
    const std::int64_t e = stop ? clamp(*stop) : n;
    if (e <= b) return {};
    const std::size_t bb = byte_offset(s, static_cast<std::size_t>(b));
    // Measured from bb, so the part before the slice isn't decoded a second time.
    const std::size_t eb = bb + byte_offset(s.substr(bb), static_cast<std::size_t>(e - b));
    return std::string(s.substr(bb, eb - bb));
}

std::string head(std::string_view s, std::size_t n) { return std::string(s.substr(0, byte_offset(s, n))); }

std::string tail(std::string_view s, std::size_t n) {
    const std::size_t len = length(s);
    // Returning early also keeps len - n from wrapping around, both being unsigned.
    if (n >= len) return std::string(s);
    return std::string(s.substr(byte_offset(s, len - n)));
}

std::string char_at(std::string_view s, std::int64_t i) {
    const auto n = static_cast<std::int64_t>(length(s));
    if (i < 0) i += n;
    // This must come before slice, which would take a position that is still negative as counted
    // from the end once more: -7 in a text of 5 becomes -2, and slice would return the fourth
    // character instead of "".
    if (i < 0 || i >= n) return {};
    return slice(s, i, i + 1);
}

// n limits the kept text only; the ellipsis comes on top, so a result that was cut is longer than
// n by the ellipsis.
std::string cut(std::string_view s, std::size_t n, std::string_view ellipsis) {
    if (length(s) <= n) return std::string(s);
    return head(s, n) + std::string(ellipsis);
}

// ---- White space ----------------------------------------------------------------------

bool is_wide_space(char32_t cp) {
    switch (cp) {
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
        case 0x3000:
            return true;
        default:
            // The range ends at U+200A; the zero width space U+200B is not white space here.
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

bool is_ascii(std::string_view s) { return is_ascii_only(s); }

bool isspace(std::string_view s) { return all_of_text(s, [](char32_t c) { return isspace(c); }); }

std::string strip(std::string_view s) {
    // An ASCII byte is a whole code point wherever it stands, so the ASCII
    // white space at the ends goes first; when both ends then hold ASCII,
    // that is the answer, and no byte between them is read.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t begin = 0, end = s.size();
    while (begin < end && p[begin] < 0x80 && isspace(static_cast<char32_t>(p[begin]))) ++begin;
    while (end > begin && p[end - 1] < 0x80 && isspace(static_cast<char32_t>(p[end - 1]))) --end;
    // When a non-ASCII byte is left at either end, the work starts again on the whole of s,
    // because ASCII and wide white space can alternate: in space, U+00A0, space, "x" the loop
    // above stops at U+00A0 with another space behind it.
    if (begin == end || (p[begin] < 0x80 && p[end - 1] < 0x80)) return std::string(s.substr(begin, end - begin));
    // Otherwise only the ends are decoded.
    return strip_by(s, true, true, [](char32_t c) { return isspace(c); });
}
std::string lstrip(std::string_view s) {
    return strip_by(s, true, false, [](char32_t c) { return isspace(c); });
}
std::string rstrip(std::string_view s) {
    return strip_by(s, false, true, [](char32_t c) { return isspace(c); });
}
// chars is a set of code points, not a prefix or suffix, and its order doesn't matter. An empty
// set strips nothing. A malformed byte in chars puts U+FFFD into the set, which then strips
// malformed bytes from s as well.
std::string strip(std::string_view s, std::string_view chars) {
    const std::u32string set = to_u32(chars);
    return strip_by(s, true, true, [&](char32_t c) { return in_set(c, set); });
}
std::string lstrip(std::string_view s, std::string_view chars) {
    const std::u32string set = to_u32(chars);
    return strip_by(s, true, false, [&](char32_t c) { return in_set(c, set); });
}
std::string rstrip(std::string_view s, std::string_view chars) {
    const std::u32string set = to_u32(chars);
    return strip_by(s, false, true, [&](char32_t c) { return in_set(c, set); });
}

// Splits at runs of white space and never returns an empty piece: "  a b " gives "a" and "b", and
// a blank text gives an empty list.
std::vector<std::string> split(std::string_view s) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    std::size_t piece = std::string_view::npos;  // start of the current piece
    while (pos < s.size()) {
        const std::size_t here = pos;
        const char32_t cp = decode_next(s, pos);
        if (isspace(cp)) {
            // piece is npos between words, so the second and later spaces of a run add nothing.
            if (piece != std::string_view::npos) out.emplace_back(s.substr(piece, here - piece));
            piece = std::string_view::npos;
        } else if (piece == std::string_view::npos) {
            piece = here;
        }
    }
    if (piece != std::string_view::npos) out.emplace_back(s.substr(piece));
    return out;
}

// Cuts at each sep, at most maxsplit times, or without limit when it is negative. Unlike the
// white-space form it keeps empty pieces and returns at least one: "" gives one empty piece, and
// "a,b,c" with maxsplit 1 gives "a" and "b,c".
std::vector<std::string> split(std::string_view s, std::string_view sep, std::int64_t maxsplit) {
    // find would report an empty separator at start each time without moving on, so the loop below
    // would not end.
    if (sep.empty()) throw ValueError("empty separator");
    std::vector<std::string> out;
    std::size_t start = 0;
    std::int64_t cuts = 0;
    while (maxsplit < 0 || cuts < maxsplit) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) break;
        out.emplace_back(s.substr(start, at - start));
        start = at + sep.size();
        ++cuts;
    }
    out.emplace_back(s.substr(start));
    return out;
}

std::vector<std::string> splitlines(std::string_view s, bool keepends) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    std::size_t line = 0;
    while (pos < s.size()) {
        const std::size_t here = pos;
        const char32_t cp = decode_next(s, pos);
        if (!is_line_break(cp)) continue;
        // "\r\n" is one break; without this step the "\n" would add an empty line.
        if (cp == '\r' && pos < s.size() && s[pos] == '\n') ++pos;
        // here is the start of the break and pos its end, which is all that keepends changes.
        out.emplace_back(s.substr(line, (keepends ? pos : here) - line));
        line = pos;
    }
    // A break at the very end opens no further line: "a\n" gives one line, "a\n\n" gives "a" and
    // "".
    if (line < s.size()) out.emplace_back(s.substr(line));
    return out;
}

// ---- Case ---------------------------------------------------------------------------

std::string lower(std::string_view s) {
    // ASCII lowers to ASCII letter by letter under the root locale.
    if (is_ascii_only(s)) return ascii_lower(s);
    // ICU's full mapping looks at context (a capital sigma at the end of a word becomes the final
    // form) and can change the length of the text. Malformed bytes come back as U+FFFD.
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    return from_unicode(u.toLower(icu::Locale::getRoot()));
}

// The result may have more characters than s: U+00DF becomes "SS". Offsets into s don't hold for
// it.
std::string upper(std::string_view s) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    return from_unicode(u.toUpper(icu::Locale::getRoot()));
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    char* p = out.data();
    const std::size_t n = out.size();
    std::size_t i = 0;
    // Eight bytes at a time where none is above 0x7F: a byte's high bit,
    // after adding 0x3F (0x80 - 'A') and 0x25 (0x80 - 'Z' - 1) apart, says
    // whether it is at least 'A' and above 'Z'; no sum carries into the
    // next byte. The bit 0x20 goes into the bytes from 'A' to 'Z'.
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = word_at(p + i);
        // From the first word with a non-ASCII byte the loop below does the rest byte by byte.
        // Bytes of multi-byte sequences lie outside "A" to "Z" and stay as they are.
        if (word & HIGH_BITS) break;
        // "A" is 0x41 and 0x41 + 0x3F = 0x80 sets the bit; "Z" is 0x5A and 0x5A + 0x25 = 0x7F
        // doesn't yet, while "[" reaches 0x80 and is ruled out. The largest sum, 0x7F + 0x3F =
        // 0xBE, still fits into a byte.
        const std::uint64_t upper = (word + ONES * 0x3F) & ~(word + ONES * 0x25) & HIGH_BITS;
        if (!upper) continue;
        // 0x80 shifted right by 2 is 0x20, the distance from an upper-case to a lower-case ASCII
        // letter.
        const std::uint64_t lowered = word | (upper >> 2);
        std::memcpy(p + i, &lowered, sizeof lowered);
    }
    for (; i < n; ++i)
        if (p[i] >= 'A' && p[i] <= 'Z') p[i] = static_cast<char>(p[i] - 'A' + 'a');
    return out;
}

// ---- Character properties -------------------------------------------------------

bool isdigit(char32_t cp) {
    const auto t = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_NUMERIC_TYPE);
    return t == U_NT_DECIMAL || t == U_NT_DIGIT;
}
bool isdigit(std::string_view s) { return all_of_text(s, [](char32_t c) { return isdigit(c); }); }

bool isdecimal(char32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_DECIMAL_DIGIT_NUMBER; }
bool isdecimal(std::string_view s) { return all_of_text(s, [](char32_t c) { return isdecimal(c); }); }

bool isnumeric(char32_t cp) {
    return u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}
bool isnumeric(std::string_view s) { return all_of_text(s, [](char32_t c) { return isnumeric(c); }); }

// Goes by general category, so combining marks and Roman numeral characters such as U+2167 are not
// letters.
bool isalpha(char32_t cp) {
    switch (u_charType(static_cast<UChar32>(cp))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
            return true;
        default:
            return false;
    }
}
bool isalpha(std::string_view s) { return all_of_text(s, [](char32_t c) { return isalpha(c); }); }

bool isalnum(char32_t cp) { return isalpha(cp) || isdecimal(cp) || isdigit(cp) || isnumeric(cp); }
bool isalnum(std::string_view s) { return all_of_text(s, [](char32_t c) { return isalnum(c); }); }

// The number of pieces split(s) would return, without building them: a word is counted at its
// first character after white space or the start.
int count_words(std::string_view s) {
    int words = 0;
    bool in_word = false;
    for (std::size_t pos = 0; pos < s.size();) {
        const bool space = isspace(decode_next(s, pos));
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return words;
}

int count_letters(std::string_view s) {
    int letters = 0;
    for (std::size_t pos = 0; pos < s.size();)
        if (isalpha(decode_next(s, pos))) ++letters;
    return letters;
}

bool isupper(char32_t cp) { return u_isUUppercase(static_cast<UChar32>(cp)); }
bool islower(char32_t cp) { return u_isULowercase(static_cast<UChar32>(cp)); }

// Needs at least one upper-case character and no lower-case or titlecase one. Characters without
// case are ignored, so "A1" is upper case but "12" and "" are not.
bool isupper(std::string_view s) {
    bool cased = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char32_t cp = decode_next(s, pos);
        if (islower(cp) || is_titlecase(cp)) return false;
        if (isupper(cp)) cased = true;
    }
    return cased;
}

// The mirror image of isupper; a text without cased characters is neither.
bool islower(std::string_view s) {
    bool cased = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char32_t cp = decode_next(s, pos);
        if (isupper(cp) || is_titlecase(cp)) return false;
        if (islower(cp)) cased = true;
    }
    return cased;
}

// ---- Searching, joining, replacing ------------------------------------------------

namespace {

// `n` bytes at `a` and `b` are the same. The texts compared are mostly a few
// bytes long and differ at once, where a library call costs more than the
// comparison.
bool same_bytes(const char* a, const char* b, std::size_t n) {
    // Neither text is checked for length here; startswith and endswith compare the sizes first.
    if (n > 16) return std::memcmp(a, b, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

// Compares bytes, without decoding or case folding. An empty prefix matches any text, as does an
// empty suffix in endswith.
bool startswith(std::string_view s, std::string_view prefix) noexcept {
    return s.size() >= prefix.size() && same_bytes(s.data(), prefix.data(), prefix.size());
}
bool endswith(std::string_view s, std::string_view suffix) noexcept {
    return s.size() >= suffix.size() && same_bytes(s.data() + s.size() - suffix.size(), suffix.data(), suffix.size());
}
bool contains(std::string_view s, std::string_view part) noexcept {
    return s.find(part) != std::string_view::npos;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) { return join_parts(parts, sep); }
std::string join(const std::vector<std::string_view>& parts, std::string_view sep) {
    return join_parts(parts, sep);
}
std::string join(std::initializer_list<std::string_view> parts, std::string_view sep) {
    return join_parts(parts, sep);
}

// Replaces from left to right without overlap, at most count times, or all when count is negative.
// Inserted text isn't searched again: "aaa" with "aa" replaced by "b" gives "ba".
std::string replace(std::string_view s, std::string_view old, std::string_view replacement, std::int64_t count) {
    std::string out;
    std::int64_t done = 0;
    auto more = [&] { return count < 0 || done < count; };
    // An empty old matches before each code point and at the end: "ab" with "-" gives "-a-b-", and
    // with count 2 "-a-b". Stepping by decode_next keeps the insertions out of the middle of a
    // character.
    if (old.empty()) {
        std::size_t pos = 0;
        while (true) {
            if (more()) {
                out += replacement;
                ++done;
            }
            if (pos >= s.size()) break;
            const std::size_t here = pos;
            decode_next(s, pos);
            // Copies the original bytes rather than the decoded value, so malformed ones pass
            // through unchanged.
            out += s.substr(here, pos - here);
        }
        return out;
    }
    std::size_t start = 0;
    while (more()) {
        const std::size_t at = s.find(old, start);
        if (at == std::string_view::npos) break;
        out += s.substr(start, at - start);
        out += replacement;
        start = at + old.size();
        ++done;
    }
    out += s.substr(start);
    return out;
}

// ---- Quoted form ---------------------------------------------------------------------

std::string repr(std::string_view s) {
    const bool has_single = s.find('\'') != std::string_view::npos;
    const bool has_double = s.find('"') != std::string_view::npos;
    // Python's choice: double quotes only when the text has single quotes and no double ones. With
    // both present, single quotes enclose it and those inside are escaped.
    const char quote = (has_single && !has_double) ? '"' : '\'';
    std::string out;
    out.reserve(s.size() + 2);
    out += quote;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t here = pos;
        const char32_t cp = decode_next(s, pos);
        if (cp == static_cast<char32_t>(quote) || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (printable(cp)) {
            // One byte consumed means a malformed byte, written as an encoded U+FFFD so that the
            // result is valid UTF-8. A real U+FFFD took three bytes and is copied below.
            if (cp == kReplacement && pos - here == 1)
                append_utf8(out, cp);  // an undecodable byte
            else
                out += s.substr(here, pos - here);
        } else if (cp <= 0xFF) {
            out += "\\x";
            append_hex(out, cp, 2);
        } else if (cp <= 0xFFFF) {
            out += "\\u";
            append_hex(out, cp, 4);
        } else {
            out += "\\U";
            append_hex(out, cp, 8);
        }
    }
    out += quote;
    return out;
}

// An absent text gives None without quotes, which keeps it apart from the text "None", shown as
// 'None'.
std::string repr_optional(const std::optional<std::string>& s) { return s ? repr(*s) : std::string("None"); }

// ---- Time ----------------------------------------------------------------------------

std::string utc_timestamp(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of gmtime_r.
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    char buf[32];
    // A four-digit year gives 20 characters, such as 1970-01-01T00:00:00Z for t = 0. strftime
    // returns 0 when the result doesn't fit, and the text is then empty.
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return std::string(buf, n);
}

std::string utc_timestamp_now() {
    return utc_timestamp(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

}  // namespace mq::text
